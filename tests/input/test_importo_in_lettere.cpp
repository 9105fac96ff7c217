// Amounts in words, as payment certificates and the price-list report state them.

#include "input/ImportoInLettere.h"

#include <gtest/gtest.h>

namespace lvx {
namespace {

TEST(ImportoInLettere, Parole) {
    const struct {
        // qint64 holds the twelve-digit case below, which is beyond a 32-bit int.
        qint64 numero;
        // The expected words are joined with no spaces. Vowels are not elided ("centouno",
        // "centoottanta"), one million is "unmilione", and zero gives the empty text.
        const char* parole;
    } casi[] = {
        {0, ""},
        {1, "uno"},
        {17, "diciassette"},
        {21, "ventuno"},
        {28, "ventotto"},
        {30, "trenta"},
        {100, "cento"},
        {101, "centouno"},
        {180, "centoottanta"},
        {1000, "mille"},
        {1001, "milleuno"},
        {1100, "millecento"},
        {2000, "duemila"},
        {2521, "duemilacinquecentoventuno"},
        {17000, "diciassettemila"},
        {20001, "ventimilauno"},
        {21000, "ventunomila"},
        {101000, "centounomila"},
        {1000000, "unmilione"},
        {1000001, "unmilioneuno"},
        {1001000, "unmilionemille"},
        {2500000, "duemilionicinquecentomila"},
        {31000000, "trentunomilioni"},
        {1000000000, "unmiliardo"},
        {2147483647, "duemiliardicentoquarantasettemilioniquattrocentoottantatremilaseicentoquarantasette"},
        {999999999999, "novecentonovantanovemiliardinovecentonovantanovemilioninovecentonovantanovemila"
                       "novecentonovantanove"},
    };
    // Streaming the number names the failing case.
    for (const auto& caso : casi)
        EXPECT_EQ(ImportoInLettere(caso.numero).toStdString(), caso.parole) << caso.numero;
}

TEST(ImportoInLettere, FuoriIntervallo) {
    // Negative numbers, the value just above massimoImportoInLettere and a far larger one all give
    // an empty text rather than words.
    for (qint64 numero : {qint64(-1), qint64(-21), massimoImportoInLettere + 1, qint64(1000000000000000)})
        EXPECT_TRUE(ImportoInLettere(numero).isEmpty()) << numero;
}

} // namespace
} // namespace lvx

// The rows of an XPWE bill as lines of the bill of quantities: dimensions in either decimal convention
// and in the other programs' syntax become one expression of ours, a deduction is counted once whatever
// marks it, and a cell our expressions cannot hold keeps the file's quantity and its text as a comment.
#include "input/Espressione.h"
#include "quantities/RigheXpwe.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

TEST(RigheXpwe, DalleCelleAllEspressione) {
    const struct {
        std::array<const char*, 4> dimensioni;
        const char* quantita;
        qint64 flags;
        std::optional<double> riferita;
        const char* espressione; // nullptr: a text line
        double valore;
        bool rifiutata;
    } casi[] = {
        {{"", " ", "", ""}, "", 0, {}, nullptr, 0, false},
        {{"2", "3,5", "", "1.2"}, "8.4", 0, {}, "2*3,5*1,2", 8.4, false},
        {{"1.5", "2,5", "", ""}, "", 0, {}, "1,5*2,5", 3.75, false},
        {{"1.234,5", "2", "", ""}, "", 0, {}, "1234,5*2", 2469, false},
        {{"2(3+4)", "", "", ""}, "", 0, {}, "2*(3+4)", 14, false},
        {{"(1+2)(3)", "", "", ""}, "", 0, {}, "(1+2)*(3)", 9, false},
        {{"3+4", "2", "", ""}, "", 0, {}, "(3+4)*2", 14, false},
        {{"3+4", "", "", ""}, "", 0, {}, "3+4", 7, false},
        // A deduction by its bit, by a negative Quantita, by a negative dimension, by all three: once.
        {{"2", "3", "", ""}, "6", 1, {}, "0-(2*3)", -6, false},
        {{"2", "3", "", ""}, "-6", 0, {}, "0-(2*3)", -6, false},
        {{"-2", "3", "", ""}, "6", 0, {}, "0-(2*3)", -6, false},
        {{"-2", "3", "", ""}, "-6", 1, {}, "0-(2*3)", -6, false},
        // A partial subtotal is the writer's sum, not a measurement.
        {{"2", "3", "", ""}, "6", 2, {}, nullptr, 0, false},
        // "Vedi voce": the named item's quantity times the row's dimensions, its sign counted once.
        {{"2", "", "", ""}, "", 32768, 12.5, "12,5*2", 25, false},
        {{"", "", "", ""}, "", 32769, 4, "0-(4)", -4, false},
        {{"", "", "", ""}, "", 32768, -4, "0-(4)", -4, false},
        // Cells our expressions cannot hold: the file's quantity, the cells as the comment.
        {{"2x3", "", "", ""}, "6", 0, {}, "6 <2x3>", 6, true},
        {{"1.234,5,6", "2", "", ""}, "7,5", 1, {}, "0-7,5 <1.234,5,6 * 2>", -7.5, true},
        {{"-2+3", "", "", ""}, "1", 0, {}, "1 <-2+3>", 1, true},
        {{"2 3", "", "", ""}, "6", 0, {}, "6 <2 3>", 6, true},
        {{"2x3", "", "", ""}, "sei", 0, {}, "0 <2x3>", 0, true},
    };
    for (const auto& c : casi) {
        RigaXpwe riga;
        for (size_t i = 0; i < 4; ++i)
            riga.dimensioni[i] = t(c.dimensioni[i]);
        riga.quantita = t(c.quantita);
        riga.flags = c.flags;
        riga.quantitaRiferita = c.riferita;
        SCOPED_TRACE(testing::Message() << c.dimensioni[0] << " | " << c.dimensioni[1] << " flags " << c.flags);
        const LineaXpwe linea = lineaDaRigaXpwe(riga);
        if (!c.espressione) {
            EXPECT_TRUE(linea.testo);
            continue;
        }
        EXPECT_FALSE(linea.testo);
        EXPECT_EQ(linea.espressione, t(c.espressione));
        EXPECT_DOUBLE_EQ(linea.quantita, c.valore);
        EXPECT_EQ(linea.rifiutata, c.rifiutata) << linea.motivo.toStdString();
        EXPECT_EQ(linea.rifiutata, !linea.motivo.isEmpty());
        // What is written is a correct expression of ours, with no sign in front of a number.
        EXPECT_TRUE(CalcolaEspressione(linea.espressione).corretta()) << linea.espressione.toStdString();
        EXPECT_FALSE(linea.espressione.startsWith(u'-'));
    }
}

} // namespace

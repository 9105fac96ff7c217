/*
 * Tests three date helpers. dataInTesto writes a date as day/month/year with zero padding, or an
 * empty text for a null date. testoInData accepts only that exact form, and only for a real
 * calendar date. Neither depends on Qt's default locale. completaData puts the slashes into a date
 * typed as digits, or refuses it.
 */
#include "input/Date.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace lvx {
namespace {

TEST(Date, ScritteGiornoMeseAnno) {
    EXPECT_EQ(dataInTesto(QDate(2011, 12, 25)), QStringLiteral("25/12/2011"));
    EXPECT_EQ(dataInTesto(QDate(2003, 2, 1)), QStringLiteral("01/02/2003"));
    // The year is padded to four digits, so 987 is written as 0987.
    EXPECT_EQ(dataInTesto(QDate(987, 6, 5)), QStringLiteral("05/06/0987"));
    // A default-constructed QDate is null and gives an empty text, not a placeholder.
    EXPECT_EQ(dataInTesto(QDate()), QString());
}

TEST(Date, LetteSoloNellaFormaGiornoMeseAnno) {
    // Each text is paired with the date it must give; std::nullopt means testoInData refuses it.
    // Refusals cover impossible dates, one- or two-digit parts, other orders or separators, and a
    // trailing blank.
    const struct {
        const char* testo;
        std::optional<QDate> data;
    } casi[] = {
        {"25/12/2011", QDate(2011, 12, 25)},
        {"01/02/2003", QDate(2003, 2, 1)}, // never read as 2 January
        {"29/02/2012", QDate(2012, 2, 29)},
        {"29/02/2011", std::nullopt},
        {"31/04/2011", std::nullopt},
        {"13/13/2011", std::nullopt},
        {"00/01/2011", std::nullopt},
        {"01/01/0000", std::nullopt},
        {"1/2/2011", std::nullopt},
        {"25/12/11", std::nullopt},
        {"2011/12/25", std::nullopt},
        {"25-12-2011", std::nullopt},
        {"25/12/2011 ", std::nullopt},
        {"2a/12/2011", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(testoInData(QString::fromLatin1(c.testo)), c.data);
    }
}

TEST(Date, NonDipendonoDallaLocalizzazioneDiQt) {
    // A default-constructed QLocale holds the current default, so it can be restored afterwards.
    const QLocale prima;
    // A US locale would read 01/02 as month first, so the expectations show that the conversions
    // ignore it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(dataInTesto(QDate(2003, 2, 1)), QStringLiteral("01/02/2003"));
    EXPECT_EQ(testoInData(u"01/02/2003"), QDate(2003, 2, 1));
    // The default is process-wide. EXPECT_EQ does not abort the test, so this restore always runs.
    QLocale::setDefault(prima);
}

TEST(Date, CompletamentoDellaCasellaData) {
    const struct {
        const char* testo;
        // std::nullopt means completaData refuses the text. An empty QString means there was
        // nothing to check.
        std::optional<QString> risultato;
    } casi[] = {
        {"25122011", QStringLiteral("25/12/2011")},
        {"01022003", QStringLiteral("01/02/2003")},
        {"25/12/2011", QStringLiteral("25/12/2011")},
        {"25/122011", QStringLiteral("25/12/2011")},
        {"2512/2011", QStringLiteral("25/12/2011")},
        {"", QString()}, // blank: nothing to check
        {"   ", QStringLiteral("   ")},
        {"1/2/2011", std::nullopt}, // becomes 1//2//2011
        {"1022003", std::nullopt},  // the day needs two digits
        {"31022011", std::nullopt},
        {"251220111", std::nullopt},
        {"2512", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(completaData(QString::fromLatin1(c.testo)), c.risultato);
    }
}

} // namespace
} // namespace lvx

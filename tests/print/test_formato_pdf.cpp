// The pieces of PDF syntax: numbers whatever the locale, strings, dates with their UTC offset, ASCII85.
#include "print/FormatoPdf.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

using namespace lvx::pdf;

namespace {

TEST(FormatoPdf, NumeriConPuntoDecimaleETreDecimali) {
    const std::pair<double, const char*> casi[] = {
        {595.2, "595.2"},
        {842, "842"},
        {0.5, "0.5"},
        {-1.25, "-1.25"},
        {1.23456, "1.235"},
        {0.0004, "0"},
        {-0.0004, "0"},
        {1000000, "1000000"},
        {72.0 / 2.54, "28.346"},
        {1e-9, "0"},
        // Near and at half a thousandth the value's exact binary form decides: 1.0005 is a little below
        // its half, 0.0005 a little above; exact halves go away from zero.
        {1.0005, "1"},
        {0.0005, "0.001"},
        {-0.0005, "-0.001"},
        {2.0625, "2.063"},
        {-2.0625, "-2.063"},
        {0.1875, "0.188"},
        {123456.7895, "123456.789"},
        {999999.9995, "1000000"},
        {8191.9375, "8191.938"},
        // Large values keep all their digits.
        {1234567.25, "1234567.25"},
        {1e15 + 0.5, "1000000000000000.5"},
    };
    // An Italian default locale (decimal comma) must not reach the file.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    for (const auto& [valore, atteso] : casi)
        EXPECT_EQ(numero(valore), QByteArray(atteso)) << valore;
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(prima);
}

TEST(FormatoPdf, StringheConCaratteriSpeciali) {
    EXPECT_EQ(escapeStringa("a(b)c\\d"), QByteArray("a\\(b\\)c\\\\d"));
    EXPECT_EQ(escapeStringa("riga\r\nnuova"), QByteArray("riga\\r\\nnuova"));
    EXPECT_EQ(escapeStringa("\x80 \xE8"), QByteArray("\x80 \xE8"));
    // In a long string each special character is escaped wherever it stands, long plain runs included.
    for (const char speciale : {'(', ')', '\\', '\r', '\n'}) {
        for (const int posizione : {0, 7, 15, 16, 17, 31, 32, 47}) {
            QByteArray testo(48, 'x');
            testo[posizione] = speciale;
            QByteArray atteso(48, 'x');
            const char dopoBarra = speciale == '\r' ? 'r' : speciale == '\n' ? 'n' : speciale;
            atteso.replace(posizione, 1, QByteArray("\\") + dopoBarra);
            EXPECT_EQ(escapeStringa(testo), atteso) << int(speciale) << " at " << posizione;
        }
    }
}

TEST(FormatoPdf, TestoDelTitolo) {
    EXPECT_EQ(stringaTesto(QStringLiteral("Computo (rev. 2)")), QByteArray("(Computo \\(rev. 2\\))"));
    // Anything but printable ASCII goes as UTF-16BE with its byte order mark.
    EXPECT_EQ(stringaTesto(QStringLiteral("Città €")), QByteArray("<FEFF004300690074007400E0002020AC>"));
}

TEST(FormatoPdf, DataConLoScartoDaUtc) {
    const QDate giorno(2024, 3, 15);
    const QTime ora(10, 30, 5);
    const std::pair<int, const char*> casi[] = {
        {3600, "D:20240315103005+01'00'"},
        {7200, "D:20240315103005+02'00'"},
        {-(5 * 3600 + 30 * 60), "D:20240315103005-05'30'"},
        {0, "D:20240315103005Z"},
    };
    for (const auto& [scarto, atteso] : casi)
        EXPECT_EQ(data(QDateTime(giorno, ora, Qt::OffsetFromUTC, scarto)), QByteArray(atteso));
}

TEST(FormatoPdf, Ascii85) {
    const std::pair<QByteArray, QByteArray> casi[] = {
        {"", "~>"},
        {"Man ", "9jqo^~>"},
        {"Man", "9jqo~>"},
        {QByteArray(4, '\0'), "z~>"},
        {QByteArray(5, '\0'), "z!!~>"}, // a partial group of zeros is never "z"
        {QByteArray("\xFF\xFF\xFF\xFF"), "s8W-!~>"},
    };
    for (const auto& [dati, atteso] : casi)
        EXPECT_EQ(ascii85(dati), atteso) << dati.toHex().constData();
    // Long data is broken into lines the reader skips.
    const QByteArray lungo = ascii85(QByteArray(400, 'x'));
    EXPECT_TRUE(lungo.contains("\r\n"));
    for (const QByteArray& riga : lungo.split('\n'))
        EXPECT_LE(riga.size(), 81);
}

} // namespace

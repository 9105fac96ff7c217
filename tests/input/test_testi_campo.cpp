/*
 * Checks the text helpers for numbers and grid cells. NumeroInVista gives the display form,
 * grouped by threes with blanks and a decimal point, from a value or from typed text.
 * NumeroInModifica and NumeroDaUtente move between the editing form (point) and the user's form
 * (comma). TestoPerGriglia blanks out control characters. The round-trip test chains display,
 * editing and user form, and requires leggiNumero to read the same number from the shown text as
 * from the original.
 */
#include "input/Numeri.h"
#include "input/TestiCampo.h"

#include <gtest/gtest.h>

namespace lvx {
namespace {

// Display keeps at most four decimals, and a value that rounds to zero shows as an empty text.
// Ties go to the even digit, so 0.00015 and 0.00025 both show as 0.0002.
TEST(NumeroInVista, RaggruppaATreConBlanchiEScriveIlPunto) {
    const struct {
        double valore;
        const char* vista;
    } casi[] = {
        {0.0, ""},
        {1234567.891, "1 234 567.891"},
        {1234.5, "1 234.5"},
        {0.25, "0.25"},
        {-1234.5, "-1 234.5"},
        {-0.25, "-0.25"},
        {123.0, "123"},
        {1000.0, "1 000"},
        {100000.0, "100 000"},
        {2.123456, "2.1235"},
        {0.00004, ""},       // rounds to zero
        {0.00015, "0.0002"}, // halves go to the even digit
        {0.00025, "0.0002"},
    };
    for (const auto& c : casi) {
        // The trace carries the value, so a failing row of the table names its own case.
        SCOPED_TRACE(testing::Message() << c.valore);
        EXPECT_EQ(NumeroInVista(c.valore), QString::fromLatin1(c.vista));
    }
}

// A box's text goes through editing and display and back without changing the number it holds.
TEST(NumeroInVista, IlTestoDellaCasellaTornaAlloStessoNumero) {
    const struct {
        const char* testo;
        const char* vista;
        const char* inModifica;
        const char* daUtente;
    } casi[] = {
        {"1234,5", "1 234.5", "1234.5", "1234,5"},
        {"1.234,500", "1 234.5", "1234.5", "1234,5"},
        {",25", "0.25", "0.25", "0,25"},
        {"-7", "-7", "-7", "-7"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        // The text overload reads the comma as the decimal mark and the point as a thousands mark:
        // "1.234,500" is 1234.5, shown as "1 234.5" with the trailing zeros gone.
        const QString vista = NumeroInVista(QString::fromLatin1(c.testo));
        EXPECT_EQ(vista, QString::fromLatin1(c.vista));
        const QString inModifica = NumeroInModifica(vista);
        EXPECT_EQ(inModifica, QString::fromLatin1(c.inModifica));
        EXPECT_EQ(NumeroDaUtente(inModifica), QString::fromLatin1(c.daUtente));
        // Grouping blanks and the point in the shown text must not change the number that
        // leggiNumero reads from it.
        EXPECT_EQ(leggiNumero(vista), leggiNumero(QString::fromLatin1(c.testo)));
    }
    // Blank text gives a null QString, not "0".
    EXPECT_EQ(NumeroInVista(u"  "), QString());
    EXPECT_EQ(NumeroInVista(u"12-3"), QStringLiteral("12-3")); // left for the validation to refuse
}

TEST(TestiCampo, ConversioniDiSeparatori) {
    const struct {
        // All converters share the QStringView-to-QString signature, so one table of function
        // pointers covers NumeroInModifica, NumeroDaUtente and PuntoInVirgola.
        QString (*funzione)(QStringView);
        const char* testo;
        const char* atteso;
    } casi[] = {
        {NumeroInModifica, "1 234,5", "1234.5"},
        {NumeroInModifica, "1,2,3", "1.2,3"}, // only the first comma
        {NumeroInModifica, "", ""},
        {NumeroDaUtente, "1 234.5", "1234,5"},
        {NumeroDaUtente, ".5", "0,5"},
        {NumeroDaUtente, "1.2.3", "1,2.3"}, // only the first point
        {NumeroDaUtente, "-.5", "-,5"},     // only a separator in first place gets the zero
        {NumeroDaUtente, "", ""},
        {PuntoInVirgola, "2.5*3.1", "2,5*3,1"},
        {PuntoInVirgola, "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(c.funzione(QString::fromLatin1(c.testo)), QString::fromLatin1(c.atteso));
    }
}

// DEL and the C0 and C1 control ranges become one blank each, so CR LF gives two blanks. The
// no-break space, the euro sign and accented letters pass through unchanged.
TEST(TestoPerGriglia, IControlliDiventanoBlanchiLeLettereAccentateRestano) {
    const struct {
        QString testo;
        QString atteso;
    } casi[] = {
        {QStringLiteral("a\tb\r\nc"), QStringLiteral("a b  c")},
        {QStringLiteral("perché è già così"), QStringLiteral("perché è già così")},
        {QStringLiteral("x\x7fy"), QStringLiteral("x y")},
        {QStringView(u"a\u0080b\u009fc\u00a0d\u20ac").toString(),
         QStringView(u"a b c\u00a0d\u20ac").toString()},
        {QString(), QString()},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TestoPerGriglia(c.testo), c.atteso);
}

} // namespace
} // namespace lvx

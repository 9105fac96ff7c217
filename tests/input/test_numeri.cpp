// Formatting, rounding, the legacy number texts and the reading of number text, each table run in the C
// locale, with Qt's default locale set to Italian and with the C library's locale set to Italian: the
// results must never change.

#include "input/Decimale.h"
#include "input/Numeri.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

namespace lvx {
namespace {

enum class Ambiente { C, QLocaleItaliano, SetlocaleItaliano };

std::string nomeAmbiente(const testing::TestParamInfo<Ambiente>& info) {
    switch (info.param) {
    case Ambiente::C:
        return "C";
    case Ambiente::QLocaleItaliano:
        return "QLocaleItaliano";
    case Ambiente::SetlocaleItaliano:
        return "SetlocaleItaliano";
    }
    return {};
}

// Puts the process in the environment of the parameter and restores it afterwards. It also checks that
// the environment really has the decimal comma, so that a locale-dependent conversion would show.
class InOgniAmbiente : public testing::TestWithParam<Ambiente> {
protected:
    void SetUp() override {
        if (GetParam() == Ambiente::QLocaleItaliano) {
            QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
            ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
        } else if (GetParam() == Ambiente::SetlocaleItaliano) {
            if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr)
                GTEST_SKIP() << "la localizzazione it_IT.UTF-8 non è generata su questa macchina "
                                "(aggiungere \"it_IT.UTF-8 UTF-8\" a /etc/locale.gen ed eseguire locale-gen)";
            ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        }
    }
    void TearDown() override {
        std::setlocale(LC_ALL, localeC_.c_str());
        QLocale::setDefault(qlocale_);
    }

private:
    std::string localeC_ = std::setlocale(LC_ALL, nullptr);
    QLocale qlocale_;
};

INSTANTIATE_TEST_SUITE_P(Ambienti, InOgniAmbiente,
                         testing::Values(Ambiente::C, Ambiente::QLocaleItaliano, Ambiente::SetlocaleItaliano),
                         nomeAmbiente);

struct CasoFormato {
    double valore;
    const char* modello;
    const char* testo;  // formatta
    double arrotondato; // arrotondaConModello
};

// Every pattern the program uses, figures from its windows and printed documents, and the legacy
// formatter's quirks.
const CasoFormato casiFormato[] = {
    // Halves on the decimal form, though the doubles lie just below them.
    {2.675, "#######0.00", "2,68", 2.68},
    {1.005, "#######0.00", "1,01", 1.01},
    {-2.675, "#######0.00", "-2,68", -2.68},
    {1.2345, "######0.000", "1,235", 1.235},
    {2.0004, "######0.000", "2,000", 2.0},
    // Offered price 10,005 times quantity 1,235: 12,36 printed, 12,356 when calculating.
    {10.005 * 1.235, "#######0.00", "12,36", 12.36},
    {10.005 * 1.235, "#######0.000", "12,356", 12.356},
    // List price 12,50 with a 20 % discount, the factor in single precision.
    {12.5 * static_cast<double>(1.0f - 20.0f / 100.0f), "#######0.000", "10,000", 10.0},
    {100.0 / 3.0, "#######0.000", "33,333", 33.333},
    {0.333 * 1.0, "#######0.00", "0,33", 0.33},
    {1234.56, "#######0.00", "1234,56", 1234.56},
    {12.5, "#######0.000", "12,500", 12.5},
    {0.5, "#######0.000", "0,500", 0.5},
    {7.0, "#######0.000", "7,000", 7.0},
    {1234.5, "########0.000", "1234,500", 1234.5},
    {1234.567, "########0.00", "1234,57", 1234.57},
    {0.0, "#######0.00", "0,00", 0.0},
    // The sign is taken before rounding.
    {-0.001, "#######0.00", "-0,00", 0.0},
    // Thousands grouping.
    {1234.5, "#,##0.000", "1.234,500", 1234.5},
    {1234567.891, "#,##0.00", "1.234.567,89", 1234567.89},
    {-1234.5, "#,##0.00", "-1.234,50", -1234.5},
    {0.0, "#,##0.00", "0,00", 0.0},
    {123.0, "#,##0.00", "123,00", 123.0},
    {1234.56785, "#,##0.0000", "1.234,5679", 1234.5679},
    {999.9995, "#,##0.000", "1.000,000", 1000.0},
    {1e20, "#,##0", "100.000.000.000.000.000.000", 1e20},
    // "#" alone before the point writes no integer digit below 1.
    {0.5, "#,###.000", ",500", 0.5},
    {1234.5, "#,###.000", "1.234,500", 1234.5},
    {0.0, "#,###.000", ",000", 0.0},
    {12.5, ".00", "12,50", 12.5},
    // Optional decimals: trailing zeros go, the comma stays.
    {5.0, "0.###", "5,", 5.0},
    {1.5, "0.###", "1,5", 1.5},
    {12.3456, "0.###", "12,346", 12.346},
    {0.0004, "0.###", "0,", 0.0},
    {5.0, "0.", "5,", 5.0},
    // Percentages and discounts.
    {100.0, "##0.00000", "100,00000", 100.0},
    {12.345, "##0.00000", "12,34500", 12.345},
    {0.1234567, "0.00000", "0,12346", 0.12346},
    {12.345678, "######0.00000", "12,34568", 12.34568},
    {33.33333, "##0.0", "33,3", 33.3},
    {33.33333, "##0.00", "33,33", 33.33},
    {33.33333, "##0.000", "33,333", 33.333},
    {3.00005, "##0.0000", "3,0001", 3.0001},
    // Whole numbers.
    {5.0, "000", "005", 5.0},
    {1234.0, "000", "1234", 1234.0},
    {0.0, "#", "", 0.0},
    {0.4, "#", "", 0.0},
    {7.5, "#", "8", 8.0},
    // The general format.
    {12.6, "", "12,6", 12.6},
    {4.2 * 3.0, "", "12,6", 12.6},
    {1.0 / 3.0, "", "0,333333333333333", 0.333333333333333},
    {-3.0, "", "-3", -3.0},
    {1e15, "", "1E+15", 1e15},
    {0.00001, "", "1E-05", 0.00001},
    // The rest of the pattern language: sections, literals, percent, thousands scaling, names.
    {-5.0, "0.00;(0.00)", "(5,00)", -5.0},
    {0.0, "0.00;(0.00);\"zero\"", "zero", 0.0},
    {-5.0, "0.00;", "-5,00", -5.0},
    {1234.5, "#,##0.00 \"€\"", "1.234,50 €", 1234.5},
    {0.1234, "0.0%", "12,3%", 0.123},
    {1234567.0, "#,##0,", "1.235", 1235000.0},
    {1234.5, "Standard", "1.234,50", 1234.5},
};

TEST_P(InOgniAmbiente, FormattaEArrotondaConIModelli) {
    for (const CasoFormato& c : casiFormato) {
        SCOPED_TRACE(testing::Message() << "valore " << c.valore << ", modello \"" << c.modello << '"');
        EXPECT_EQ(formatta(c.valore, QString::fromUtf8(c.modello)), QString::fromUtf8(c.testo));
        const double arrotondato = arrotondaConModello(c.valore, QString::fromUtf8(c.modello));
        EXPECT_EQ(arrotondato, c.arrotondato);
        EXPECT_FALSE(std::signbit(arrotondato) && arrotondato == 0) << "zero negativo";
    }
}

TEST_P(InOgniAmbiente, ModelliUsatiAGiroInPiuDiQuantiNeRicorda) {
    // The patterns read last are kept; many patterns used in turn, more than are kept, and named
    // patterns among them, must each still give its own text.
    QStringList modelli{QStringLiteral("Standard"), QStringLiteral("General Number")};
    QStringList attesi{QStringLiteral("1,50"), QStringLiteral("1,5")};
    for (int decimali = 1; decimali <= 20; ++decimali) {
        modelli << QStringLiteral("0.") + QString(decimali, QLatin1Char('0'));
        attesi << QStringLiteral("1,5") + QString(decimali - 1, QLatin1Char('0'));
    }
    for (int giro = 0; giro < 3; ++giro)
        for (qsizetype i = 0; i < modelli.size(); ++i)
            EXPECT_EQ(formatta(1.5, modelli[i]), attesi[i]) << modelli[i].toStdString() << " giro " << giro;
}

TEST_P(InOgniAmbiente, StrECStr) {
    const struct {
        double valore;
        const char* str;
        const char* cstr;
    } casi[] = {
        {7.0, " 7", "7"},
        {0.0, " 0", "0"},
        {-3.0, "-3", "-3"},
        {0.5, " .5", "0,5"},
        {-0.5, "-.5", "-0,5"},
        {1234.5, " 1234.5", "1234,5"},
        {4.2 * 3.0, " 12.6", "12,6"},
        {0.1 + 0.2, " .3", "0,3"},
        {12500.0, " 12500", "12500"},
        {123456789012345.0, " 123456789012345", "123456789012345"},
        {1234567890123456.0, " 1.23456789012346E+15", "1,23456789012346E+15"},
        {1e20, " 1E+20", "1E+20"},
        {0.0001, " .0001", "0,0001"},
        {1.0 / 3000000.0, " 3.33333333333333E-07", "3,33333333333333E-07"},
        {-1.5e-7, "-1.5E-07", "-1,5E-07"},
        {1e100, " 1E+100", "1E+100"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "valore " << c.valore);
        EXPECT_EQ(numeroInTestoConSegno(c.valore), QString::fromLatin1(c.str));
        EXPECT_EQ(numeroInTesto(c.valore), QString::fromLatin1(c.cstr));
        EXPECT_EQ(formatta(c.valore, u""), QString::fromLatin1(c.cstr));
    }
}

TEST_P(InOgniAmbiente, LeggeITestiDeiNumeri) {
    const struct {
        const char* testo;
        std::optional<double> numero;
    } casi[] = {
        {"12,6", 12.6},
        {" 7 ", 7.0},
        {"1 000,5", 1000.5},
        {"-3", -3.0},
        {"+5", 5.0},
        {"1.234,500", 1234.5}, // "#,##0.000"
        {"1.234.567,25", 1234567.25},
        {"1.234.567", 1234567.0},
        {"1 234.5", 1234.5}, // a numeric box's display
        {"1234.5", 1234.5},  // a box being edited
        {" .5", 0.5},        // numeroInTestoConSegno
        {"-,5", -0.5},
        {",500", 0.5}, // "#,###.000"
        {"5,", 5.0},   // "0.###"
        {"3,33333333333333E-07", 3.33333333333333e-07},
        {"1E+20", 1e20},
        {"1,5e3", 1500.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"2,5,1", std::nullopt},
        {"1,234.5", std::nullopt},
        {"12.34.5", std::nullopt},
        {"1.2,5", std::nullopt},
        {",", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"3x", std::nullopt},
        {"12-3", std::nullopt},
        {"1E", std::nullopt},
        {"1E400", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << '"' << c.testo << '"');
        EXPECT_EQ(leggiNumero(QString::fromLatin1(c.testo)), c.numero);
    }
}

TEST(TestoInNumero, IlTestoVuotoValeZeroEIlResto) {
    EXPECT_EQ(TestoInNumero(u""), 0.0);
    EXPECT_EQ(TestoInNumero(u"  "), 0.0);
    EXPECT_EQ(TestoInNumero(u" 7 "), 7.0);
    EXPECT_EQ(TestoInNumero(u"12,6"), 12.6);
    EXPECT_EQ(TestoInNumero(u"2,5,1"), std::nullopt);
    const auto meno0 = TestoInNumero(u"-0");
    ASSERT_TRUE(meno0.has_value());
    EXPECT_FALSE(std::signbit(*meno0));
}

TEST(Arrotondamenti, MetaPariEMetaLontanoDaZeroSullaFormaDecimale) {
    const struct {
        double valore;
        int decimali;
        double pari;
        double lontano;
    } casi[] = {
        {2.5, 0, 2.0, 3.0},
        {3.5, 0, 4.0, 4.0},
        {-2.5, 0, -2.0, -3.0},
        {0.5, 0, 0.0, 1.0},
        {2.675, 2, 2.68, 2.68}, // the decimal form is a half; 8 is even
        {2.665, 2, 2.66, 2.67},
        {1.00005, 4, 1.0, 1.0001},
        {1.00015, 4, 1.0002, 1.0002},
        {1.000151, 4, 1.0002, 1.0002},      // above the half
        {2.0005 * 1000, 0, 2000.0, 2001.0}, // whole thousandths of a quantity
        {12.5 * 1000, 0, 12500.0, 12500.0},
        {999.5, 0, 1000.0, 1000.0},
        {0.0004, 3, 0.0, 0.0},
        {-0.0004, 3, 0.0, 0.0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.valore << " a " << c.decimali << " decimali");
        EXPECT_EQ(arrotondaPari(c.valore, c.decimali), c.pari);
        EXPECT_EQ(arrotondaDecimali(c.valore, c.decimali), c.lontano);
        EXPECT_FALSE(std::signbit(arrotondaPari(c.valore, c.decimali)) && c.pari == 0);
    }
}

// Rounding with a pattern is the number its text stands for: reading the printed text back gives it.
TEST(Arrotondamenti, ArrotondareConUnModelloERileggereIlTesto) {
    for (const char* modello : {"#######0.000", "#######0.00", "#,##0.00", "0.###", "#,###.000", ""}) {
        for (const double valore : {0.0, 0.5, 1.0005, -2.675, 1234.5678, 99999.9996, 1e-9}) {
            SCOPED_TRACE(testing::Message() << valore << " con \"" << modello << '"');
            const QString testo = formatta(valore, QString::fromLatin1(modello));
            EXPECT_EQ(TestoInNumero(testo), arrotondaConModello(valore, QString::fromLatin1(modello)));
        }
    }
}

// The same for the amounts the books make (a quantity to three decimals times a price to three, many of
// them on a half cent) and for values of every size: the quick rounding never decides otherwise than
// the printed text.
TEST(Arrotondamenti, MoltiImportiComeIlTestoStampato) {
    std::mt19937_64 caso(20261214);
    std::uniform_int_distribution<long long> millesimi(0, 99999999);
    std::uniform_real_distribution<double> esponente(-6, 12);
    for (const char* modello : {"#,##0.00", "#######0.000", "0.0000", "0"}) {
        const QString m = QString::fromLatin1(modello);
        int diversi = 0;
        for (int i = 0; i < 20000; ++i) {
            const double importo = (double(millesimi(caso) % 100000) / 1000) * (double(millesimi(caso)) / 1000);
            const double qualunque = std::pow(10.0, esponente(caso)) * (i % 2 ? 1 : -1);
            for (const double v : {importo, qualunque, double(i) / 200})
                if (TestoInNumero(formatta(v, m)).value_or(-1) != arrotondaConModello(v, m) && ++diversi <= 5)
                    ADD_FAILURE() << modello << ": " << std::setprecision(17) << v;
        }
        EXPECT_EQ(diversi, 0) << modello;
    }
}

// A total of rounded amounts is the decimal sum of the printed figures: ten thousand times 0,10 is
// 1.000,00 where adding the doubles gives 999,9999999998; negative terms and the order change nothing;
// each pattern counts in its own last decimal.
TEST(SommaEsatta, TotaleDegliImportiArrotondati) {
    SommaEsatta centesimi(u"#,##0.00");
    double doppio = 0;
    for (int i = 0; i < 10000; ++i) {
        centesimi += 0.1;
        doppio += 0.1;
    }
    EXPECT_NE(doppio, 1000.0);
    EXPECT_EQ(centesimi.valore(), 1000.0);

    const struct {
        const char* modello;
        std::vector<double> importi;
        double totale;
    } casi[] = {
        {"#######0.00", {0.29, 0.57, -0.86}, 0.0},
        {"#######0.00", {1234567.89, 0.01, -0.9}, 1234567.0},
        {"#######0.000", {0.001, 0.002, 0.003, 10.335}, 10.341},
        {"#######0.000", {}, 0.0},
        {"0", {2.0, 3.0, -7.0}, -2.0},
        {"#,##0.00", {4302.66, 1096.09, 9000.0, 500.0}, 14898.75},
    };
    for (const auto& c : casi) {
        SommaEsatta somma(QString::fromLatin1(c.modello));
        SommaEsatta rovescia(QString::fromLatin1(c.modello));
        for (const double v : c.importi)
            somma += v;
        for (auto v = c.importi.rbegin(); v != c.importi.rend(); ++v)
            rovescia += *v;
        EXPECT_EQ(somma.valore(), c.totale) << c.modello;
        EXPECT_EQ(rovescia.valore(), somma.valore()) << c.modello;
        EXPECT_FALSE(std::signbit(somma.valore()) && somma.valore() == 0) << c.modello;
    }
    // Sums of sums: two partial totals added give the total of all their terms.
    SommaEsatta prima(u"#######0.00"), seconda(u"#######0.00");
    prima += 0.7;
    seconda += 0.1;
    seconda += 0.2;
    prima += seconda;
    EXPECT_EQ(prima.valore(), 1.0);
    EXPECT_EQ(decimaliModello(u"#,##0.00"), 2);
    EXPECT_EQ(decimaliModello(u"0.###"), 3);
    EXPECT_EQ(decimaliModello(u"#,##0"), 0);
}

} // namespace
} // namespace lvx

using namespace lvx;

namespace {

TEST(Numeri, SuTuttoLIntervalloDeiDouble) {
    // Written and read back, rounded: the extremes of the double range behave like any other number.
    const double casi[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(), 1E+308, -1E+308, 1E-308, 1.5, -1234.5};
    for (const double v : casi) {
        SCOPED_TRACE(testing::Message() << v);
        const double quindiciCifre = Decimale::da(v).valore();
        ASSERT_TRUE(std::isfinite(quindiciCifre));
        EXPECT_NE(quindiciCifre, 0.0);
        EXPECT_EQ(std::signbit(quindiciCifre), std::signbit(v));
        // The 15-digit form is the value itself, up to the 15th digit.
        EXPECT_LE(std::fabs(quindiciCifre - v), std::fabs(v) * 5e-15);
        for (const QString& testo : {numeroInTesto(v), numeroInTestoConSegno(v), formatta(v, {})}) {
            const auto letto = leggiNumero(testo);
            ASSERT_TRUE(letto) << testo.toStdString();
            EXPECT_EQ(*letto, quindiciCifre) << testo.toStdString();
        }
        EXPECT_EQ(arrotondaConModello(v, {}), quindiciCifre);
        EXPECT_EQ(arrotondaPari(v, 2), arrotondaDecimali(v, 2)) << "no half here";
        if (std::fabs(v) > 1) {
            EXPECT_EQ(arrotondaDecimali(v, 2), quindiciCifre);
        }
    }
    // Beyond the largest double is not a number the program can hold.
    EXPECT_FALSE(leggiNumero(QStringLiteral("1,8E+308")));
    EXPECT_FALSE(leggiNumero(QStringLiteral("-1E+309")));
    EXPECT_EQ(leggiNumero(QStringLiteral("1E-400")), 0.0);
}

TEST(Arrotondamenti, SoloIModelliCheScrivonoUnNumeroArrotondano) {
    // A rounding format is accepted exactly when what it writes reads back as the value it rounded to.
    const struct {
        const char* modello;
        const char* errore; // a word of the reason, or nullptr for a valid pattern
    } casi[] = {
        {"#######0.000", nullptr}, {"#######0.00", nullptr}, {"#,##0.00", nullptr}, {"0.###", nullptr},
        {"0", nullptr},            {"Standard", nullptr},    {"#.00", nullptr},     {"0.0000000000", nullptr},
        {"", "vuoto"},             {"   ", "vuoto"},        {"0.00;(0.00)", "sezioni"}, {"0.00%", "cento"},
        {"0.00\"EUR\"", "EUR"},   {"0.00 ", "\" \""},      {"abc", "\"a\""},       {"#,.00", "mille"},
        {"0,.00", "mille"},        {"0.00000000000", "10 decimali"}, {"Percent", "cento"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.modello);
        const QString modello = QString::fromUtf8(caso.modello);
        const auto errore = erroreModelloArrotondamento(modello);
        if (!caso.errore) {
            EXPECT_FALSE(errore) << errore->toStdString();
            for (const double v : {1234.5675, -0.5, 0.0, 98765432.125}) {
                const auto riletto = leggiNumero(formatta(v, modello));
                ASSERT_TRUE(riletto);
                EXPECT_EQ(*riletto + 0.0, arrotondaConModello(v, modello));
            }
        } else {
            ASSERT_TRUE(errore);
            EXPECT_TRUE(errore->contains(QString::fromUtf8(caso.errore))) << errore->toStdString();
        }
    }
}

} // namespace

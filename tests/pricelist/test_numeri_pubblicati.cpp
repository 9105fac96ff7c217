#include "pricelist/NumeriPubblicati.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

using Stato = NumeroPubblicato::Stato;
using Sep = SeparatoreDecimale;

constexpr TipoNumero prezzo = TipoNumero::Prezzo;
constexpr TipoNumero percentuale = TipoNumero::Percentuale;

} // namespace

TEST(NumeriPubblicati, LeFormeDeiListiniSiLeggono) {
    const struct {
        const char* testo;
        TipoNumero tipo;
        double valore;
        Sep separatore; // what the text shows of its decimal separator
    } casi[] = {
        {"1.234,56", prezzo, 1234.56, Sep::Virgola},
        {"1234,56", prezzo, 1234.56, Sep::Virgola},
        {"1.234.567,89", prezzo, 1234567.89, Sep::Virgola},
        {"1,234.56", prezzo, 1234.56, Sep::Punto},
        {"13.63", prezzo, 13.63, Sep::Punto},
        {"1,5", prezzo, 1.5, Sep::Virgola},
        {"0,125", prezzo, 0.125, Sep::Virgola}, // three decimals after 0: never a thousands group
        {",50", prezzo, 0.5, Sep::Virgola},
        {"1234", prezzo, 1234, Sep::Sconosciuto},
        {"0", prezzo, 0, Sep::Sconosciuto},
        {"0,00", prezzo, 0, Sep::Virgola},
        {"-0,00", prezzo, 0, Sep::Virgola},
        {"€ 1 826,34", prezzo, 1826.34, Sep::Virgola},
        {"1 826,34 €", prezzo, 1826.34, Sep::Virgola},
        {"1\u00A0826,34", prezzo, 1826.34, Sep::Virgola},
        {"1\u202F826\u202F000", prezzo, 1826000, Sep::Sconosciuto},
        {"1 826.345", prezzo, 1826.345, Sep::Punto}, // blanks group, so the point is decimal
        {"EUR 12,00", prezzo, 12, Sep::Virgola},
        {"€12", prezzo, 12, Sep::Sconosciuto},
        {"  +7,25  ", prezzo, 7.25, Sep::Virgola},
        {"8.6300000000000008", prezzo, 8.63, Sep::Punto},
        {"0.30000000000000004", prezzo, 0.3, Sep::Punto},
        {"1E+3", prezzo, 1000, Sep::Sconosciuto},
        {"1,5E-02", prezzo, 0.015, Sep::Virgola},
        {"2.5e2", prezzo, 250, Sep::Punto},
        {"29,62%", percentuale, 29.62, Sep::Virgola},
        {"29.62 %", percentuale, 29.62, Sep::Punto},
        {"100", percentuale, 100, Sep::Sconosciuto},
        {"0,00%", percentuale, 0, Sep::Virgola},
    };
    for (const char* locale : {"C", "it_IT.UTF-8"}) {
        std::setlocale(LC_ALL, locale); // a missing locale leaves the current one: the cases still hold
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.testo) + " / " + locale);
            const NumeroPubblicato n = leggiNumeroPubblicato(QString::fromUtf8(c.testo), c.tipo);
            EXPECT_EQ(n.stato, Stato::Letto) << n.motivo.toStdString();
            EXPECT_EQ(n.valore, c.valore);
            EXPECT_FALSE(std::signbit(n.valore));
            EXPECT_EQ(n.separatore, c.separatore);
            EXPECT_TRUE(n.motivo.isEmpty());
        }
    }
    std::setlocale(LC_ALL, "C");
}

TEST(NumeriPubblicati, IlVuotoNonEUnErrore) {
    for (const char* testo : {"", "   ", "\t", "\u00A0"}) {
        SCOPED_TRACE(testo);
        const NumeroPubblicato n = leggiNumeroPubblicato(QString::fromUtf8(testo));
        EXPECT_EQ(n.stato, Stato::Vuoto);
        EXPECT_TRUE(n.motivo.isEmpty());
    }
}

TEST(NumeriPubblicati, CioCheNonSiLeggeConCertezzaVieneSegnalato) {
    const struct {
        const char* testo;
        TipoNumero tipo;
    } casi[] = {
        {"15.403.443", prezzo}, // thousands, or a decimal a spreadsheet has mangled
        {"1.234.567", prezzo},  // several points and no comma, regular groups or not
        {"1,234,567", prezzo},   {"1,234,5", prezzo},     {"1.234", prezzo}, // thousands or decimals, nothing
                                                                             // in the text tells
        {"12,500", prezzo},      {"1.234,5,6", prezzo},                      // the decimal separator twice
        {"1,234.567,8", prezzo},                          // grouping after the decimal separator
        {"12.34.567,8", prezzo},                          // a group of two
        {"1234.567,8", prezzo},                           // a first group of four
        {"1 23,5", prezzo},      {"1 234.567,8", prezzo}, // blanks and a separator both grouping
        {"1  234", prezzo},      {"5,", prezzo},          {"(3,50)", prezzo},      {"-3,5", prezzo},
        {"€ -3,50", prezzo},     {"-2%", percentuale},    {"100,01", percentuale}, {"12%", prezzo},
        {"€ 12", percentuale},   {"?", prezzo},           {"n.d.", prezzo},        {"-", prezzo},
        {"12a", prezzo},         {"1O,5", prezzo}, // a letter O for a zero
        {"3,50-", prezzo},       {"1E", prezzo},          {"1.234,5E2", prezzo},   {"1 000E3", prezzo},
        {"1E+400", prezzo},      {"inf", prezzo},         {"nan", prezzo},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const NumeroPubblicato n = leggiNumeroPubblicato(QString::fromUtf8(c.testo), c.tipo);
        EXPECT_EQ(n.stato, Stato::Dubbio);
        EXPECT_EQ(n.valore, 0);
        // The reason names the text, so the flagged row can be found in the file.
        EXPECT_TRUE(n.motivo.contains(QString::fromUtf8(c.testo).trimmed())) << n.motivo.toStdString();
        EXPECT_GT(n.motivo.indexOf(QLatin1Char(':')), 0) << n.motivo.toStdString();
    }
}

TEST(NumeriPubblicati, IlContestoDecideSoloICasiAmbigui) {
    const struct {
        const char* testo;
        Sep contesto;
        Stato stato;
        double valore;
    } casi[] = {
        {"1.234", Sep::Sconosciuto, Stato::Dubbio, 0},
        {"1.234", Sep::Punto, Stato::Letto, 1.234},
        {"1.234", Sep::Virgola, Stato::Letto, 1234},
        {"12,500", Sep::Sconosciuto, Stato::Dubbio, 0},
        {"12,500", Sep::Virgola, Stato::Letto, 12.5},
        {"12,500", Sep::Punto, Stato::Letto, 12500},
        {"€ 999.000", Sep::Virgola, Stato::Letto, 999000},
        // A figure that shows its separator is read by it whatever the file has shown.
        {"13.63", Sep::Virgola, Stato::Letto, 13.63},
        {"1,5", Sep::Punto, Stato::Letto, 1.5},
        {"1.234,56", Sep::Punto, Stato::Letto, 1234.56},
        {"1234.567", Sep::Sconosciuto, Stato::Letto, 1234.567},
        // Several separators of one kind stay doubtful in any file.
        {"15.403.443", Sep::Virgola, Stato::Dubbio, 0},
        {"1,234,567", Sep::Punto, Stato::Dubbio, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.testo) + " / " + std::to_string(static_cast<int>(c.contesto)));
        const NumeroPubblicato n = leggiNumeroPubblicato(QString::fromUtf8(c.testo), prezzo, c.contesto);
        EXPECT_EQ(n.stato, c.stato) << n.motivo.toStdString();
        EXPECT_EQ(n.valore, c.valore);
        EXPECT_EQ(n.motivo.isEmpty(), c.stato == Stato::Letto);
    }
    // Settled by the context only: the figure teaches the importer nothing about the file.
    EXPECT_EQ(leggiNumeroPubblicato(u"1.234", prezzo, Sep::Punto).separatore, Sep::Sconosciuto);
}

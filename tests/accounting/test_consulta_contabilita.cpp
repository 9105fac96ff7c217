// The accounting browser's list and its filters, and the analysis on codings: exact grids and totals.
#include "accounting/ConsultaContabilita.h"
#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"

#include <gtest/gtest.h>
#include <vector>

using namespace lvx;

namespace {

// Reads each literal as UTF-8, so accented text comes through unchanged.
QString t(const char* testo) { return QString::fromUtf8(testo); }

class Contabilita : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(t("B.LVX"))));
        ASSERT_TRUE(db);
    }
    // Starts from test::rigaMisura's row for the book, number, section and item, then overwrites
    // the quantity, amount and labour fields; an empty QVariant leaves that field null.
    void misura(TipoLibretto tipo, int libretto, int numero, const char* sezione, const char* voce, QVariant quant,
                QVariant importo, QVariant mdo, const char* codifica2 = "") {
        QVariantList v = test::rigaMisura(libretto, numero, t(sezione), t(voce));
        v[campi::libretto::Quant.indice()] = quant;
        v[campi::libretto::Importo.indice()] = importo;
        v[campi::libretto::MdO.indice()] = mdo;
        // Tests only the first character, so the default empty literal leaves Codifica2 as
        // rigaMisura built it.
        if (*codifica2)
            v[campi::libretto::Codifica2.indice()] = t(codifica2);
        ASSERT_TRUE(db->aggiungi(tabellaLibretto(tipo), v));
    }
    // Adds an offered price for the item in section 1; in AnalisiPerCodice, Y with id 1 is listed
    // before X with id 2 within book 1.
    void offerta(const char* voce, int id) {
        ASSERT_TRUE(db->aggiungi(tabelle::PrezziOfferti, {t("1"), t(voce), QVariant(), QVariant(), QVariant(), t("m"),
                                                          1.0, QVariant(), QVariant(), QVariant(), t("A"), id}));
    }

    // Declared before db, so the archive is destroyed first and closed before the temporary folder
    // is removed.
    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
};

// Book 1 of the measured works gets numbers 1-5 stored out of order, a null amount, an item with a
// leading space, one with an apostrophe and a zero line. Book 2 and the lump-sum table get one
// line each, to exercise the book and table filters.
TEST_F(Contabilita, FiltriDelBrowser) {
    misura(TipoLibretto::Misura, 1, 3, "1", "A.01", 1.0, 0.1, 0.01);
    misura(TipoLibretto::Misura, 1, 1, "b", "a.02", 2.0, 0.2, 0.02);
    misura(TipoLibretto::Misura, 1, 2, "1", " A.03", 3.0, QVariant(), QVariant());
    misura(TipoLibretto::Misura, 1, 4, "B", "B'1", 4.0, 1234.5, 0.5);
    misura(TipoLibretto::Misura, 1, 5, "1", "A", 5.0, 0.0, 0.0);
    misura(TipoLibretto::Misura, 2, 1, "1", "A.01", 6.0, 6.0, 6.0);
    misura(TipoLibretto::Corpo, 1, 1, "1", "A.01", 7.0, 7.0, 7.0);
    struct Caso {
        TipoLibretto tipo;
        int libretto;
        const char *sezione, *voce;
        std::vector<const char*> misure; // in key order
        const char *lavori, *manodopera;
    };
    // For all of book 1, works are 0,1 + 0,2 + 1234,5 + 0 = 1.234,80, with the null amount counted
    // as zero, and labour is 0,53. The item filter is a case-insensitive prefix that also matches
    // the stored " A.03", and "a.0" drops the bare "A". Quotes in the filter are matched as plain
    // characters: "b'" finds B'1, and the long quoted text finds nothing. The section filter
    // matches b and B alike, and a book with no lines gives an empty list and zero totals.
    const Caso casi[] = {
        {TipoLibretto::Misura, 1, "", "", {"1", "2", "3", "4", "5"}, "1.234,80", "0,53"},
        {TipoLibretto::Misura, 1, "", "a", {"1", "2", "3", "5"}, "0,30", "0,03"},
        {TipoLibretto::Misura, 1, "", " a", {"1", "2", "3", "5"}, "0,30", "0,03"}, // the trimmed text and length
        {TipoLibretto::Misura, 1, "", "a.0", {"1", "2", "3"}, "0,30", "0,03"},
        {TipoLibretto::Misura, 1, "", "b'", {"4"}, "1.234,50", "0,50"},
        {TipoLibretto::Misura, 1, "", "x' OR '1'='1", {}, "0,00", "0,00"},
        {TipoLibretto::Misura, 1, "b - Sezione B", "", {"1", "4"}, "1.234,70", "0,52"},
        {TipoLibretto::Misura, 2, "", "", {"1"}, "6,00", "6,00"},
        {TipoLibretto::Misura, 3, "", "", {}, "0,00", "0,00"},
        {TipoLibretto::Corpo, 1, "1 - LAVORAZIONI", "A", {"1"}, "7,00", "7,00"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(testing::Message() << k.libretto << " | " << k.sezione << " | " << k.voce);
        // The filter is the table type, the book number, the section and the item prefix, in that
        // order.
        const auto e = RicercaContabilita(*db, {k.tipo, k.libretto, t(k.sezione), t(k.voce)});
        ASSERT_TRUE(e) << test::errore(e);
        QStringList numeri, attesi;
        for (const QStringList& r : e->righe)
            numeri << r.value(0);
        for (const char* m : k.misure)
            attesi << t(m);
        EXPECT_EQ(numeri, attesi);
        // The totals come back as numbers; formatting them gives dot thousands and comma decimals.
        EXPECT_EQ(formatta(e->lavori, t("#,##0.00")), t(k.lavori));
        EXPECT_EQ(formatta(e->manodopera, t("#,##0.00")), t(k.manodopera));
    }
}

// The same record goes into both tables, so the two column layouts can be compared cell by cell.
TEST_F(Contabilita, CelleDelleDueDisposizioni) {
    QVariantList v = test::rigaMisura(1, 7, t("1"), t("A.01"));
    namespace cl = campi::libretto;
    // The stored year-month-day text shows as day/month/year in both layouts.
    v[cl::DataMisura.indice()] = t("2026-03-05");
    v[cl::Annotazioni.indice()] = t("nota\r\nsu due righe");
    // Tabs inside the details become single spaces, and each CRLF, like the one in the notes,
    // becomes two spaces, so each grid cell stays on one line.
    v[cl::Sviluppi.indice()] = t("Scavo\t2*3\t6,000\r\n");
    v[cl::CategoriaOpere.indice()] = t("A");
    v[cl::PaginaLibretto.indice()] = 12.0;
    v[cl::Quant.indice()] = 1234.5;
    v[cl::Importo.indice()] = 9876.543;
    v[cl::Codifica3.indice()] = t("M");
    ASSERT_TRUE(db->aggiungi(tabelle::LibrettoMisure, v));
    ASSERT_TRUE(db->aggiungi(tabelle::LavoriACorpo, v));
    const auto misura = RicercaContabilita(*db, {TipoLibretto::Misura, 1, {}, {}});
    ASSERT_TRUE(misura && misura->righe.size() == 1);
    // Quantity 1234.5 shows with three decimals as 1.234,500, amount 9876.543 with two as
    // 9.876,54, and page 12.0 drops its decimals.
    EXPECT_EQ(misura->righe[0], (QStringList{t("7"), t("05/03/2026"), t("1"), t("A.01"), t("nota  su due righe"),
                                             t("Scavo 2*3 6,000  "), QString(), QString(), t("A"), QString(), QString(),
                                             t("12"), QString(), t("1.234,500"), t("9.876,54"), QString(), QString(), t("M"),
                                             QString()}));
    EXPECT_EQ(layoutContabilita(TipoLibretto::Misura).colonne(), 19);
    const auto corpo = RicercaContabilita(*db, {TipoLibretto::Corpo, 1, {}, {}});
    ASSERT_TRUE(corpo && corpo->righe.size() == 1);
    // The lump-sum layout puts the category second, after the number, and the notes after the
    // details.
    EXPECT_EQ(corpo->righe[0], (QStringList{t("7"), t("A"), t("05/03/2026"), t("1"), t("A.01"), t("Scavo 2*3 6,000  "),
                                            QString(), t("nota  su due righe"), QString(), t("12"), QString(),
                                            t("1.234,500"), t("9.876,54"), QString(), QString(), t("M"), QString()}));
    EXPECT_EQ(layoutContabilita(TipoLibretto::Corpo).colonne(), 17);
    // Header index 1 is the category column, which the row above fills with A.
    EXPECT_EQ(layoutContabilita(TipoLibretto::Corpo).intestazioni.value(1), t("Cat."));
}

// Rows are grouped by book, section and item. Book 1 Y adds quantities 3 + 4 + 0,5 = 7,500, but
// only its B line puts 30,50 and 3,00 under B. Book 1 X joins "X" and "x", and their codes "A" and
// "a", into 30,00 and 3,00. The B total is 30,50 + 50,25 = 80,75, and C stays 0,00 because its
// only line is in the lump-sum table.
TEST_F(Contabilita, AnalisiPerCodice) {
    offerta("Y", 1);
    offerta("X", 2);
    misura(TipoLibretto::Misura, 1, 1, "1", "X", 1.0, 10.0, 1.0, "A");
    misura(TipoLibretto::Misura, 1, 2, "1", "x", 2.0, 20.0, 2.0, "a"); // the same item and code, in lower case
    misura(TipoLibretto::Misura, 1, 3, "1", "Y", 3.0, 30.5, 3.0, "B");
    misura(TipoLibretto::Misura, 1, 4, "1", "Y", 4.0, 40.0, 4.0);      // no code: quantity only
    misura(TipoLibretto::Misura, 1, 5, "1", "Y", 0.5, 99.0, 9.0, "Z"); // a code not in the list: quantity only
    misura(TipoLibretto::Misura, 2, 1, "1", "X", 5.0, 50.25, 5.0, "B");
    misura(TipoLibretto::Corpo, 1, 1, "1", "X", 8.0, 80.0, 8.0, "C");
    TabellaTesto codici;
    for (const char* codice : {"A", "B", "C"}) {
        // Rows are numbered from 1, so righe() + 1 appends after the last one.
        const int r = codici.righe() + 1;
        codici.imposta(1, r, t(codice));
        codici.imposta(2, r, t("descrizione"));
    }
    // Joins the headers and each row with '|', so a whole grid compares as one string list.
    const auto grid = [](const TabellaAnalisi& a) {
        QStringList righe{a.layout.intestazioni.join(QLatin1Char('|'))};
        for (const QStringList& r : a.righe)
            righe << r.join(QLatin1Char('|'));
        return righe;
    };
    // The amount columns use two decimals, while quantities still show three, as 7,500.
    const QString formato = t("#######0.00");
    auto a = AnalisiCodifiche(*db, TipoLibretto::Misura, 0, 0, codici, formato);
    ASSERT_TRUE(a) << test::errore(a);
    EXPECT_EQ(grid(*a), (QStringList{t("Lib.|Sez|Voce|Quant.|A(Imp)|A(MdO)|B(Imp)|B(MdO)|C(Imp)|C(MdO)"),
                                     t("1|1|Y|7,500|||30,50|3,00||"), t("1|1|X|3,000|30,00|3,00||||"),
                                     t("2|1|X|5,000|||50,25|5,00||"), t("||TOTALI||30,00|3,00|80,75|8,00|0,00|0,00")}));
    // One alignment for each of the ten headers.
    EXPECT_EQ(a->layout.allineamenti.size(), 10);

    // Book 2 alone: its single line is listed, and A's totals drop to 0,00.
    a = AnalisiCodifiche(*db, TipoLibretto::Misura, 2, 0, codici, formato);
    ASSERT_TRUE(a);
    EXPECT_EQ(grid(*a).mid(1), (QStringList{t("2|1|X|5,000|||50,25|5,00||"), t("||TOTALI||0,00|0,00|50,25|5,00|0,00|0,00")}));

    // No coding linked: book, section, item and quantity alone.
    a = AnalisiCodifiche(*db, TipoLibretto::Misura, 1, 0, TabellaTesto{}, formato);
    ASSERT_TRUE(a);
    // With an empty code list, only the four fixed columns remain, and the total row has an empty
    // quantity cell.
    EXPECT_EQ(grid(*a), (QStringList{t("Lib.|Sez|Voce|Quant."), t("1|1|Y|7,500"), t("1|1|X|3,000"), t("||TOTALI|")}));

    // The lump-sum works are analysed from their own table.
    a = AnalisiCodifiche(*db, TipoLibretto::Corpo, 0, 0, codici, formato);
    ASSERT_TRUE(a);
    // The lump-sum line's code C fills the last two columns with 80,00 and 8,00.
    EXPECT_EQ(grid(*a).mid(1), (QStringList{t("1|1|X|8,000|||||80,00|8,00"), t("||TOTALI||0,00|0,00|0,00|0,00|80,00|8,00")}));

    // The labour coding reads Codifica3: nothing is coded there.
    a = AnalisiCodifiche(*db, TipoLibretto::Misura, 2, 1, codici, formato);
    ASSERT_TRUE(a);
    // The row stays, but every code column is blank and every code total is 0,00.
    EXPECT_EQ(grid(*a).mid(1), (QStringList{t("2|1|X|5,000||||||"), t("||TOTALI||0,00|0,00|0,00|0,00|0,00|0,00")}));
}

// Each cell, empty ones included, is followed by a tab, and each line, the header first, ends with
// CRLF. Two rows and a header give three line ends and six tabs per line.
TEST(CopiaGriglia, TabulazioniEFineRiga) {
    const QString testo = testoCopiaGriglia({t("a"), t("b"), t("c"), t("d"), t("e"), t("f")},
                                            {{t("1"), t("2"), t("3"), t("4"), t("5"), t("6")},
                                             {QString(), QString(), t("TOTALI"), QString(), t("1,00"), t("2,00")}});
    EXPECT_EQ(testo.count(QStringLiteral("\r\n")), 3);
    for (const QString& riga : testo.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        EXPECT_EQ(riga.count(QLatin1Char('\t')), 6);
    EXPECT_TRUE(testo.startsWith(t("a\tb\tc\td\te\tf\t\r\n1\t")));
    EXPECT_TRUE(testo.endsWith(t("\t\tTOTALI\t\t1,00\t2,00\t\r\n")));
}

} // namespace

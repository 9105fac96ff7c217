// The bill as the hub lists it, with its filters and totals, and the recalculation of every line against
// the job's price list.
#include "archive/Archivio.h"
#include "input/Espressione.h"
#include "quantities/ConsultaComputo.h"
#include "quantities/MisureComputo.h"
#include "quantities/Ricalcolo.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;
namespace cm = lvx::colonneMisure;

namespace {

// Decodes the literal as UTF-8, so accented text in the source reaches Qt intact.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Fills an Epu row in column order: the price goes at position 6, labour at 9, group at 10 and ID
// at 11, with "sub" and "m" as fixed texts and the other columns null.
QVariantList voceEpu(const char* sezione, const char* voce, const char* descrizione, double prezzo, double manodopera,
                     const char* gruppo, double id) {
    return {t(sezione), t(voce), t(descrizione), QVariant(), t("sub"), t("m"), prezzo, QVariant(), QVariant(), manodopera,
            t(gruppo), id};
}

class ComputoDiProva : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(t("L.LVX"))));
        ASSERT_TRUE(db);
        // Unit prices and calculated amounts use three decimals and printed amounts two, which is
        // why 3.3333 is used as 3.333 in the expected rows.
        formati.App_PU_Cal = formati.App_PU_Sta = formati.App_Imp_Cal = t("#######0.000");
        formati.App_Imp_Sta = t("#######0.00");
        // A.01 and S.01 share ID 2 while B.02 has ID 1, so listing in ID order puts B.02 first.
        for (const QVariantList& v : {voceEpu("1", "A.01", "Muratura", 12.5, 3.3333, "1", 2),
                                      voceEpu("1", "B.02", "Intonaco", 10, 0, "2", 1),
                                      voceEpu("2", "S.01", "Ponteggio", 4, 1, "1", 2)})
            ASSERT_TRUE(db->aggiungi(tabelle::Epu, v));
        ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, {12, t("SECONDO"), QVariant(), 2.0}));
        misure(1, "1", "A.01", {"2*3,5", "1/3"});
        // The lowercase "a.01" in block 12 is still priced as A.01: 10 × 12.5 gives 125,00, and 10
        // × 3.333 gives labour 33,33.
        misure(12, "1", "a.01", {"10"});
        misure(1, "1", "B.02", {"4"});
        // Z.99 has no price-list entry, and "2*(3" cannot be evaluated, so this pair of lines
        // produces all three expected problems.
        misure(1, "1", "Z.99", {"5", "2*(3"});
        misure(1, "2", "S.01", {"1"});
    }
    void misure(int blocco, const char* sezione, const char* voce, std::initializer_list<const char*> espressioni) {
        QList<QStringList> righe;
        for (const char* e : espressioni) {
            // The expression columns are numbered from 1, hence the −1 when indexing the list of
            // cm::numero cells.
            QStringList r(cm::numero);
            r[cm::Descrizione - 1] = t("riga");
            r[cm::Espressione - 1] = t(e);
            righe << r;
        }
        ASSERT_TRUE(MemorizzaMisure(*db, {blocco, t(sezione), t(voce)}, righe, std::nullopt));
    }
    // Block, item, quantity, amount and labour of each hub row.
    std::string elenco(const FiltroComputo& filtro, double* lavori = nullptr) {
        const auto e = RicercaComputo(*db, filtro);
        EXPECT_TRUE(e) << test::errore(e);
        QStringList righe;
        for (const QStringList& r : e.valoreOppure({}).righe)
            righe << QStringList{r[0], r[2], r[8], r[9], r[10]}.join(QLatin1Char('|'));
        if (lavori)
            *lavori = e.valoreOppure({}).lavori;
        return righe.join(QLatin1Char('\n')).toStdString();
    }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    FormatiNumerici formati;
};

TEST_F(ComputoDiProva, RicalcoloSecondoIPrezziDelLavoroEIProblemiInUnSoloElenco) {
    QList<std::pair<int, int>> avanzamenti;
    const auto r = Ricalcola(*db, formati, [&](int fatte, int totali) {
        avanzamenti << std::pair{fatte, totali};
        return true;
    });
    ASSERT_TRUE(r) << test::errore(r);
    // Seven lines in total: two for A.01, one each for a.01, B.02 and S.01, and two for Z.99.
    EXPECT_EQ(r->righe, 7);
    EXPECT_EQ(r->cambiate, 7);
    EXPECT_EQ(avanzamenti.back(), (std::pair{7, 7}));
    // The problems come in line order; the second Z.99 line reports both the missing price and its
    // expression, and its quantity counts as 0, which leaves Z.99 at 5.
    EXPECT_EQ(r->problemi, QStringList({t("Manca Prezzo unitario per voce - Z.99 (blocco 1, sezione 1, voce Z.99, riga 1)"),
                                        t("Manca Prezzo unitario per voce - Z.99 (blocco 1, sezione 1, voce Z.99, riga 2)"),
                                        t("Espressione non corretta (blocco 1, sezione 1, voce Z.99, riga 2): ") +
                                            CalcolaEspressione(t("2*(3")).motivo}))
        << r->problemi.join(QLatin1Char('\n')).toStdString();
    // Quantities to thousandths; amounts at the prices rounded with App_PU_Cal (3.3333 is 3.333).
    EXPECT_EQ(elenco({}), "1|Z.99|5,0000|0,00|0,00\n"
                          "1|B.02|4,0000|40,00|0,00\n"
                          "1|A.01|7,3330|91,66|24,44\n"
                          "12|a.01|10,0000|125,00|33,33\n"
                          "1|S.01|1,0000|4,00|1,00");
    const std::string prima = test::tabellaInTesto(*db, tabelle::Computo);
    // A second recalculation over already recalculated lines changes none of them and leaves the
    // table text identical.
    const auto ancora = Ricalcola(*db, formati);
    ASSERT_TRUE(ancora);
    EXPECT_EQ(ancora->cambiate, 0);
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Computo), prima);
}

TEST_F(ComputoDiProva, UnRicalcoloFermatoOSenzaElencoPrezzi) {
    const std::string prima = test::tabellaInTesto(*db, tabelle::Computo);
    // Returning false from the progress callback stops the run with Annullato and rolls back every
    // line written so far.
    const auto fermato = Ricalcola(*db, formati, [](int, int) { return false; });
    ASSERT_FALSE(fermato);
    EXPECT_EQ(fermato.errore().numero, Errore::Annullato);
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Computo), prima);

    // A job price list without items: every line at 0, and nothing to say about prices.
    ASSERT_TRUE(db->svuota(tabelle::Epu));
    const auto r = Ricalcola(*db, formati);
    ASSERT_TRUE(r);
    // With an empty price list no missing price is reported; only the malformed expression of Z.99
    // remains.
    EXPECT_EQ(r->problemi.size(), 1) << "only the expression that is not correct";
    double lavori = -1;
    elenco({}, &lavori);
    EXPECT_EQ(lavori, 0);
}

TEST_F(ComputoDiProva, IFiltriDellElencoEIloroTotali) {
    ASSERT_TRUE(Ricalcola(*db, formati));
    // The filter fields are block, section, group and item. Section and item texts are trimmed,
    // and the item matches case-insensitively as a substring: " a.0 " finds A.01 and a.01, 91.66 +
    // 125 = 216.66.
    const struct {
        FiltroComputo filtro;
        const char* righe;
        double lavori;
    } casi[] = {
        {{t("12"), {}, {}, {}}, "12|a.01|10,0000|125,00|33,33", 125},
        {{{}, t(" 2 "), {}, {}}, "1|S.01|1,0000|4,00|1,00", 4},
        {{{}, {}, t("2"), {}}, "1|B.02|4,0000|40,00|0,00", 40},
        {{{}, {}, {}, t(" a.0 ")}, "1|A.01|7,3330|91,66|24,44\n12|a.01|10,0000|125,00|33,33", 216.66},
        {{t("1"), t("1"), {}, t("A")}, "1|A.01|7,3330|91,66|24,44", 91.66}, // the rows as shown: 91,663 is 91,66
        {{{}, {}, {}, t("X' OR 'A'='A")}, "", 0},
        {{{}, t("' OR 1=1 --"), {}, {}}, "", 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.righe);
        double lavori = -1;
        EXPECT_EQ(elenco(caso.filtro, &lavori), caso.righe);
        EXPECT_NEAR(lavori, caso.lavori, 1e-9);
    }
    const auto riga = RicercaComputo(*db, {t("1"), {}, {}, t("A.01")});
    ASSERT_TRUE(riga && riga->righe.size() == 1);
    // The full row shows the price and labour price with three decimals and the comma as
    // separator, and the group in its last cell.
    EXPECT_EQ(riga->righe[0], QStringList({t("1"), t("1"), t("A.01"), t("Muratura"), t("sub"), t("m"), t("12,500"),
                                           t("3,333"), t("7,3330"), t("91,66"), t("24,44"), t("1")}));

    // The filter boxes and the job price-list window.
    EXPECT_EQ(blocchiLavoro(*db).valoreOppure({}), QStringList({t("1 - UNICA"), t("12 - SECONDO")}));
    // Filtering the price list by section 1 returns B.02 and A.01 in ID order; position 6 of A.01
    // holds its price, 12,500.
    const auto epu = RicercaEpuComputo(*db, {{}, t("1"), {}, {}});
    ASSERT_TRUE(epu);
    ASSERT_EQ(epu->size(), 2);
    EXPECT_EQ((*epu)[0].value(1), t("B.02")) << "in ID order";
    EXPECT_EQ((*epu)[1].value(6), t("12,500"));
}

} // namespace

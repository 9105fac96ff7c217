// Measurement lines of the bill: the two valuations with their rounding, and the lines of one item in one
// block read, saved and deleted as exactly what the grid holds.
#include "archive/Archivio.h"
#include "input/Espressione.h"
#include "quantities/MisureComputo.h"
#include "support/Archivi.h"
#include "support/ElencoDiProva.h"

#include <gtest/gtest.h>
#include <limits>

using namespace lvx;
namespace cm = lvx::colonneMisure;

namespace {

// Literals are read as UTF-8 so that accented texts such as "quantità" keep their characters.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// A grid row: description, expression, then the other columns as given (the rest empty).
QStringList riga(const char* descrizione, const char* espressione, std::initializer_list<std::pair<int, const char*>> altre = {}) {
    // Column constants count from 1, hence each "- 1"; the cells not given stay empty strings.
    QStringList celle(cm::numero);
    celle[cm::Descrizione - 1] = t(descrizione);
    celle[cm::Espressione - 1] = t(espressione);
    for (const auto& [colonna, testo] : altre)
        celle[colonna - 1] = t(testo);
    return celle;
}

// A new job's formats: three decimals for unit prices and computed amounts, two for shown amounts;
// the recalculation column below rounds by these.
FormatiNumerici formatiNuovoLavoro() {
    FormatiNumerici f;
    f.App_PU_Cal = f.App_PU_Sta = f.App_Imp_Cal = t("#######0.000");
    f.App_Imp_Sta = t("#######0.00");
    return f;
}

TEST(ValutazioneMisure, InScritturaQuattroDecimaliInRicalcoloTreEIFormatiDelLavoro) {
    // Price 12.5, labour 3.3333. Typing keeps four decimals on the quantity and multiplies by the
    // raw prices; recalculation first rounds labour to 3.333. For "2*3,5": 7 × 3.3333 = 23.3331
    // shows "23,333", but 7 × 3.333 = 23.331. For "1/3": 0.3333 typed; recalculated 0.333 × 12.5 =
    // 4.1625 becomes 4.163.
    const PrezziVoce p{12.5, 3.3333};
    const struct {
        const char* espressione;
        const char* q, *importo, *manodopera; // while typing
        double qR, importoR, manodoperaR;     // at recalculation
    } casi[] = {
        {"2*3,5", "7", "87,5", "23,333", 7, 87.5, 23.331},
        {"10", "10", "125,", "33,333", 10, 125, 33.33},
        {"10-12", "-2", "-25,", "-6,667", -2, -25, -6.666},
        {"1/3", "0,3333", "4,166", "1,111", 0.333, 4.163, 1.11},
        // Halves: to the even digit on the quantity, away from zero on the amounts.
        {"0,00005", "0", "0,", "0,", 0, 0, 0},
        {"0,00015", "0,0002", "0,003", "0,001", 0, 0, 0},
        {"0,0025", "0,0025", "0,031", "0,008", 0.002, 0.025, 0.007},
    };
    const FormatiNumerici f = formatiNuovoLavoro();
    const PrezziVoce arrotondati = prezziPerRicalcolo(p.prezzo, p.manodopera, f);
    EXPECT_EQ(arrotondati.manodopera, 3.333);
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.espressione);
        const double valore = CalcolaEspressione(t(caso.espressione)).numero();
        const CelleValutazione celle = valutaInScrittura(valore, p);
        EXPECT_EQ(celle.quantita, t(caso.q));
        EXPECT_EQ(celle.importo, t(caso.importo));
        EXPECT_EQ(celle.manodopera, t(caso.manodopera));
        const ValoriRiga v = valutaInRicalcolo(valore, arrotondati, f);
        EXPECT_EQ(v.quantita, caso.qR);
        EXPECT_EQ(v.importo, caso.importoR);
        EXPECT_EQ(v.manodopera, caso.manodoperaR);
    }
    // A Null price counts 0; the formats of the job decide the rounding.
    FormatiNumerici dueDecimali = f;
    dueDecimali.App_PU_Cal = dueDecimali.App_Imp_Cal = t("0.00");
    // A Null price counts as zero. With two-decimal formats, labour 2.675 rounds to 2.68, and 1.5
    // × 2.675 = 4.0125 gives 4.01.
    EXPECT_EQ(prezziPerRicalcolo(QVariant(), 2.675, dueDecimali).prezzo, 0);
    EXPECT_EQ(prezziPerRicalcolo(QVariant(), 2.675, dueDecimali).manodopera, 2.68);
    EXPECT_EQ(valutaInRicalcolo(1.5, {2.675, 0}, dueDecimali).importo, 4.01);
    // The limit falls between these values: 999999999999.999 passes, while 1e12 and infinity are
    // errors.
    EXPECT_FALSE(erroreQuantita(999999999999.999));
    EXPECT_TRUE(erroreQuantita(1e12));
    EXPECT_TRUE(erroreQuantita(std::numeric_limits<double>::infinity()));
}

// Each test gets a new job and a sample price list in a temporary folder. c is declared first, so
// it is destroyed after both archives are closed.
class MisureComputo : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(t("L.LVX"))));
        elenco = test::apri(test::creaElencoDiProva(c.percorso(t("E.EPU"))));
        ASSERT_TRUE(db && elenco);
    }
    // Keeps the first cm::ID cells of each row read back, the ID column included, joined by "|". A
    // failed read yields an empty text after reporting the error.
    std::string righe(const VoceComputo& v) {
        const auto lette = LetturaMisure(*db, v);
        EXPECT_TRUE(lette) << test::errore(lette);
        QStringList testo;
        for (const QStringList& r : lette.valoreOppure({}))
            testo << r.mid(0, cm::ID).join(QLatin1Char('|'));
        return testo.join(QLatin1Char('\n')).toStdString();
    }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    std::unique_ptr<Archivio> elenco;
};

TEST_F(MisureComputo, LeRigheMemorizzateSonoQuelleDellaGriglia) {
    // Block 1, section "A", item code "A.01.001.a".
    const VoceComputo voce{1, t("A"), t("A.01.001.a")};
    // The saved count is the number of lines written: 3.
    ASSERT_EQ(MemorizzaMisure(*db, voce, {riga("uno", "1", {{cm::Quantita, "1"}}), riga("due", "2", {{cm::Quantita, "2"}}),
                                          riga("tre", "3", {{cm::Quantita, "3"}})},
                              std::nullopt)
                  .valoreOppure(-1),
              3);
    // An empty row inserted at the top and the second row emptied: the two lines left are renumbered, no
    // line is duplicated and none is left behind.
    const auto salvate = MemorizzaMisure(*db, voce, {riga("", ""), riga("uno", "1", {{cm::Quantita, "1"}}), riga(" ", " "),
                                                     riga("tre", "3", {{cm::Quantita, "3"}, {cm::ID, "7,5"}})},
                                         std::nullopt);
    ASSERT_TRUE(salvate) << test::errore(salvate);
    EXPECT_EQ(*salvate, 2);
    // The ID cell comes back exactly as typed, "7,5".
    EXPECT_EQ(righe(voce), "uno|1|1|||\ntre|3|3|||7,5");
    // The first stored line starts with block, section and code.
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Computo).substr(0, 14), "1|A|A.01.001.a");
    // The code typed in another case finds the same lines.
    EXPECT_EQ(righe({1, t("a"), t("a.01.001.A")}), righe(voce));
}

TEST_F(MisureComputo, UnCodiceOstileEUnBloccoOltreLeDueCifreToccanoSoloLeLoroRighe) {
    // Block 150 has more than two digits; altra has the same code in block 1, so a delete must
    // tell them apart by block.
    const VoceComputo voce{150, t("A"), t("A.01.001")};
    const VoceComputo altra{1, t("A"), t("A.01.001")};
    ASSERT_TRUE(MemorizzaMisure(*db, voce, {riga("centocinquanta", "1")}, std::nullopt));
    ASSERT_TRUE(MemorizzaMisure(*db, altra, {riga("uno", "1")}, std::nullopt));
    EXPECT_EQ(righe(voce), "centocinquanta|1||||");

    // A code made of quotes and OR matches no line: nothing is deleted, and both lines stay.
    const auto ostile = EliminaMisure(*db, {1, t("A"), t("X' OR 'A'='A")});
    ASSERT_TRUE(ostile) << test::errore(ostile);
    EXPECT_EQ(*ostile, 0);
    EXPECT_EQ(db->contaRighe(tabelle::Computo).valoreOppure(-1), 2);

    // Deleting block 150 removes its single line and leaves block 1's line.
    EXPECT_EQ(EliminaMisure(*db, voce).valoreOppure(-1), 1);
    EXPECT_EQ(righe(voce), "");
    EXPECT_EQ(righe(altra), "uno|1||||");
}

TEST_F(MisureComputo, OgniCodiceNellaColonnaDellaSuaCodifica) {
    // Coding 2 not defined: the code of coding 3 still lands in "Cod 3".
    const VoceComputo voce{1, t("A"), t("A.01.001")};
    // Codings 1, 3 and 10 are given, and coding 2 is skipped.
    ASSERT_TRUE(MemorizzaMisure(*db, voce, {riga("r", "1", {{cm::codice(1), "A"}, {cm::codice(3), "C"}, {cm::codice(10), "Z"}})},
                                std::nullopt));
    const auto r = db->primoRecord(tabelle::Computo);
    ASSERT_TRUE(r && *r);
    EXPECT_EQ((*r)->valore(campi::computo::campoCodice(1)).toString(), t("A"));
    // The coding never given stays Null rather than an empty string.
    EXPECT_TRUE((*r)->valore(campi::computo::campoCodice(2)).isNull());
    EXPECT_EQ((*r)->valore(campi::computo::campoCodice(3)).toString(), t("C"));
    EXPECT_EQ((*r)->valore(campi::computo::campoCodice(10)).toString(), t("Z"));
    EXPECT_EQ(LetturaMisure(*db, voce).valoreOppure({}).value(0).value(cm::codice(3) - 1), t("C"));
}

TEST_F(MisureComputo, UnaRigaCheNonSiPuoMemorizzareNonScriveNulla) {
    const VoceComputo voce{1, t("A"), t("A.01.001")};
    ASSERT_TRUE(MemorizzaMisure(*db, voce, {riga("prima", "1", {{cm::Quantita, "1"}})}, std::nullopt));
    const std::string prima = test::tabellaInTesto(*db, tabelle::Computo);
    // Each case saves a valid row followed by a bad one. The error names row 2 and its column, and
    // the table must be exactly as before, so one bad row stops the whole save.
    const struct {
        QStringList riga;
        const char* parole;
    } casi[] = {
        {riga("q", "1E+13", {{cm::Quantita, "1E+13"}}), "Riga 2: la quantità"},
        {riga("id", "1", {{cm::ID, "uno"}}), "Riga 2: ID"},
        {riga("codice", "1", {{cm::codice(2), "AB"}}), "Riga 2: Cod 2"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.parole);
        // The first row is valid, so any refusal comes from the second.
        const auto salvate = MemorizzaMisure(*db, voce, {riga("ok", "2"), caso.riga}, std::nullopt);
        ASSERT_FALSE(salvate);
        EXPECT_TRUE(salvate.errore().descrizione.startsWith(t(caso.parole))) << salvate.errore().descrizione.toStdString();
        EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Computo), prima);
    }
}

TEST_F(MisureComputo, GuardareUnaVoceNonLaAggiungeMemorizzarneUnaRigaSi) {
    // A.01.001.a is only in the price list: its descriptions are its family's.
    const auto vista = cercaVoce(*db, elenco.get(), t("A"), t("a.01.001.A"));
    ASSERT_TRUE(vista) << test::errore(vista);
    ASSERT_TRUE(vista->epu);
    EXPECT_TRUE(vista->daAggiungere);
    EXPECT_EQ(vista->epu->valore(campi::epu::DescRidotta).toString(), t("Scavo"));
    EXPECT_EQ(vista->epu->valore(campi::epu::DescEstesa).toString(), t("Scavo a sezione obbligata"));
    EXPECT_EQ(vista->epu->valore(campi::epu::Descrizione).toString(), t("in terra"));
    EXPECT_EQ(vista->prezzi().prezzo, 20);
    EXPECT_EQ(vista->prezzi().manodopera, 12.5);
    // Looking the item up writes nothing into the job.
    EXPECT_EQ(db->contaRighe(tabelle::Epu).valoreOppure(-1), 0);

    const VoceComputo voce{1, t("A"), t("A.01.001.a")};
    ASSERT_TRUE(MemorizzaMisure(*db, voce, {riga("", "")}, vista->epu)); // no line: the item does not join
    EXPECT_EQ(db->contaRighe(tabelle::Epu).valoreOppure(-1), 0);
    ASSERT_TRUE(MemorizzaMisure(*db, voce, {riga("scavo", "2")}, vista->epu));
    // The first saved line with content adds the item to the job's Epu.
    EXPECT_EQ(db->contaRighe(tabelle::Epu).valoreOppure(-1), 1);
    const auto dopo = cercaVoce(*db, elenco.get(), t("A"), t("A.01.001.a"));
    ASSERT_TRUE(dopo && dopo->epu);
    // The job now holds the item itself, so it is no longer marked to add.
    EXPECT_FALSE(dopo->daAggiungere);
    // Saved again with the same item: it is not added twice.
    ASSERT_TRUE(MemorizzaMisure(*db, voce, {riga("scavo", "3")}, vista->epu));
    EXPECT_EQ(db->contaRighe(tabelle::Epu).valoreOppure(-1), 1);

    // An item neither the job nor the price list has: no row, no prices.
    const auto assente = cercaVoce(*db, elenco.get(), t("A"), t("Z.99"));
    ASSERT_TRUE(assente);
    EXPECT_FALSE(assente->epu);
    // Without an Epu record, prezzi() gives price 0.
    EXPECT_EQ(assente->prezzi().prezzo, 0);
}

} // namespace

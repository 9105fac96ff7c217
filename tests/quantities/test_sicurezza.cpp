// Safety costs: the percentage tables at their bounds, the general-expense charges, the cost summary,
// the labour share, the squads and men-days; the amount table by section and group; the inputs kept in
// the job's "Sicurezza" table.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "input/Numeri.h"
#include "quantities/Sicurezza.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;
namespace sc = lvx::sicurezza;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

TEST(SicurezzaTabelle, ClasseEPercentualeDiBaseAiConfiniPerTipologia) {
    struct Caso {
        double il;
        int tipologia;
        int classe;
        double t1;
        const char* riferimento;
    };
    const Caso casi[] = {
        {0, 0, 1, 40.0, "A1/1"},
        {149999.99, 1, 1, 34.0, "A2/1"},
        {150000, 1, 2, 29.3, "A2/2"},
        {499999.99, 2, 2, 24.9, "B/2"},
        {500000, 3, 3, 15.5, "C/3"},
        {1499999.99, 4, 3, 13.2, "D/3"},
        {1500000, 4, 4, 8.8, "D/4"},
        {5000000, 5, 4, 7.5, "E/4"},
        {5000000.01, 0, 5, 12.6, "A1/5"},
        {5000000.01, 5, 5, 5.6, "E/5"},
        {1000000, -1, 3, 0, ""}, // no typology chosen
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.il << " tipologia " << c.tipologia);
        const int classe = sc::classeImporto(c.il);
        EXPECT_EQ(classe, c.classe);
        EXPECT_DOUBLE_EQ(sc::percentualeBase(classe, c.tipologia), c.t1);
        EXPECT_EQ(sc::riferimentoBase(classe, c.tipologia), t(c.riferimento));
    }
}

TEST(SicurezzaTabelle, IncrementiPerCantiereRischioECondizioni) {
    // Table 2: nature (rows) by site (columns); no choice in either list gives 0.
    const double atteso[2][4] = {{10, 8, 5, 2}, {7, 5, 3, 1}};
    for (int n = 0; n < 2; ++n)
        for (int d = 0; d < 4; ++d)
            EXPECT_DOUBLE_EQ(sc::incrementoDifficolta(n, d), atteso[n][d]) << n << "/" << d;
    EXPECT_DOUBLE_EQ(sc::incrementoDifficolta(-1, 0), 0);
    EXPECT_DOUBLE_EQ(sc::incrementoDifficolta(0, -1), 0);

    const std::pair<int, double> rischi[] = {{-1, 0}, {0, 5}, {1, 10}, {2, 15}};
    for (const auto& [r, t3] : rischi)
        EXPECT_DOUBLE_EQ(sc::incrementoRischio(r), t3) << r;

    struct Condizioni {
        bool a, d, p;
        double t4;
    };
    const Condizioni condizioni[] = {{false, false, false, 0}, {true, false, false, 10}, {false, true, true, 20},
                                     {true, true, true, 30}};
    for (const Condizioni& c : condizioni)
        EXPECT_DOUBLE_EQ(sc::incrementoCondizioni(c.a, c.d, c.p), c.t4);
}

TEST(SicurezzaTabelle, PsgSpeseGeneraliOneriEPercentuale) {
    struct Caso {
        double t1, t2, t3, t4;
        double psg;
    };
    const Caso casi[] = {
        {21.5, 8, 10, 10, 27.52},          // A2 class 3, Edili/B, Medio, one condition
        {18.3, 3, 15, 20, 18.3 * 1.38},    // B class 3, Stradali/C, Alto, two conditions
        {40, 0, 0, 0, 40},                 // nothing but the typology
        {0, 10, 15, 30, 0},                // no typology: nothing at all
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(sc::psg(c.t1, c.t2, c.t3, c.t4), c.psg, 1e-12) << c.t1;

    const double sg = sc::speseGenerali(1000000);
    EXPECT_EQ(formatta(sg, u"#,##0.00"), t("118.577,08"));
    const double oneri = sc::oneri(sg, 27.52);
    EXPECT_EQ(formatta(oneri, u"#,##0.00"), t("32.632,41"));
    EXPECT_EQ(formatta(sc::percentualeOneri(oneri, 1000000), u"##0.00000"), t("3,26324"));
    // Works of 0: no charges, and a share of 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(sc::speseGenerali(0), 0);
    EXPECT_DOUBLE_EQ(sc::percentualeOneri(0, 0), 0);
    EXPECT_DOUBLE_EQ(sc::percentualeOneri(5, 0), 0);
}

TEST(SicurezzaTabelle, QuadroEconomico) {
    struct Caso {
        double lavori, manodopera, oneri, sicurezza;
        std::optional<double> ribasso;
        double base, d, netto, contratto;
    };
    const Caso casi[] = {
        {1000000, 200000, 32632.41, 20000, 10, 767367.59, 76736.759, 690630.831, 943263.241},
        {1000000, 200000, 32632.41, 20000, std::nullopt, 767367.59, 0, 767367.59, 1020000},
        {0, 0, 0, 5000, 12.5, 0, 0, 0, 5000},
    };
    for (const Caso& c : casi) {
        const sc::Quadro q = sc::quadroEconomico(c.lavori, c.manodopera, c.oneri, c.sicurezza, c.ribasso);
        EXPECT_NEAR(q.base, c.base, 1e-6);
        EXPECT_NEAR(q.ribasso, c.d, 1e-6);
        EXPECT_NEAR(q.netto, c.netto, 1e-6);
        EXPECT_NEAR(q.contratto, c.contratto, 1e-6);
    }
}

TEST(SicurezzaTabelle, PercentualeManodoperaTolleranzaESoglia) {
    struct Caso {
        double mdoLavori, mdoSicurezza, lavori, sicurezza;
        double p;
    };
    const Caso casi[] = {
        {200000, 5000, 1000000, 25000, 20},
        {0, 0, 0, 0, 0},         // nothing to divide by
        {100, 0, 0, 0, 0},
        {0, 300, 0, 1000, 30},   // safety only
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(sc::percentualeManodopera(c.mdoLavori, c.mdoSicurezza, c.lavori, c.sicurezza), c.p, 1e-12);
    EXPECT_DOUBLE_EQ(sc::tolleranza(20), 5);
    EXPECT_DOUBLE_EQ(sc::sogliaMinima(20), 15);
}

sc::Ingressi squadra(std::initializer_list<std::pair<std::optional<int>, std::optional<double>>> righe) {
    sc::Ingressi i;
    int l = 0;
    for (const auto& [n, c] : righe)
        i.squadra[l++] = {n, c};
    return i;
}

TEST(SicurezzaSquadra, CostoConOneriEDieciQuandoNulla) {
    struct Caso {
        sc::Ingressi ingressi;
        double edile, impianti;
        int componentiEdili, componentiImpianti;
    };
    const Caso casi[] = {
        {squadra({{1, 20}, {2, 18}, {1, 15}, {2, 22}, {1, 19}}), 71 * 1.265, 63 * 1.265, 4, 3},
        {squadra({}), 10, 10, 0, 0},
        // Workers without a cost, or costs without workers: the squad costs nothing, valued at 10.
        {squadra({{3, std::nullopt}, {std::nullopt, 18}, {0, 15}, {2, 0}}), 10, 10, 3, 2},
    };
    for (const Caso& c : casi) {
        EXPECT_NEAR(sc::costoSquadra(c.ingressi, true), c.edile, 1e-9);
        EXPECT_NEAR(sc::costoSquadra(c.ingressi, false), c.impianti, 1e-9);
        EXPECT_EQ(sc::componentiSquadra(c.ingressi, true), c.componentiEdili);
        EXPECT_EQ(sc::componentiSquadra(c.ingressi, false), c.componentiImpianti);
    }
    EXPECT_NEAR(sc::costoOrario({2, 18}), 45.54, 1e-9);
}

TEST(SicurezzaSquadra, UominiGiornoArrotondatiPerEccesso) {
    struct Caso {
        double manodopera, costoSquadra;
        int componenti, uomini;
    };
    const Caso casi[] = {
        {800, 10, 1, 10},       // exactly ten days
        {800.09, 10, 1, 11},    // just above (a thousandth of a day and more): one more
        {800.07, 10, 1, 10},    // below a thousandth of a day over: not counted
        {800, 10, 3, 30},
        {0, 10, 3, 0},          // no labour
        {1000, 89.815, 4, 6},   // 1000 / 718,52 = 1,39 days x 4 = 5,57
        {500, 10, 0, 0},        // no workers
    };
    for (const Caso& c : casi)
        EXPECT_EQ(sc::uominiGiorno(c.manodopera, c.costoSquadra, c.componenti), c.uomini) << c.manodopera;
}

// The amount table: each sum rounded, rows that fall on one cell added, the totals per section.
TEST(SicurezzaImporti, RigheSenzaPosizioneSiSommanoEITotaliComprendonoTutto) {
    const QStringList sezioni{t("1"), t("2"), t("3")};
    const QStringList gruppi{t("E"), t("I")};
    const QList<sc::RigaImporti> righe{
        {t("1"), t("e"), 100.004, 30.006}, // group compared without regard to case
        {t("1"), t("I"), 50, 10},
        {t("1"), QString(), 7, 1},         // item without a group (or missing from the price list)
        {t("1"), t("Z"), 3, 2},            // a group not in the list: the same cell
        {t("X"), t("E"), 11, 0},           // a section not in the list
        {t("Y"), QString(), 4, 0},
        {t("2"), t("E"), 20, 5},
    };
    const sc::TabellaImporti tab = sc::accumulaImporti(sezioni, gruppi, righe, t("#,##0.00"));
    EXPECT_DOUBLE_EQ(tab(1, 1, 1), 100);
    EXPECT_DOUBLE_EQ(tab(2, 1, 1), 30.01);
    EXPECT_DOUBLE_EQ(tab(1, 1, 2), 50);
    EXPECT_DOUBLE_EQ(tab(1, 1, 0), 100 + 50 + 7 + 3);
    EXPECT_NEAR(tab(2, 1, 0), 43.01, 1e-9);
    EXPECT_DOUBLE_EQ(tab(1, 0, 1), 11);
    EXPECT_DOUBLE_EQ(tab(1, 0, 0), 15);
    EXPECT_DOUBLE_EQ(tab(1, 2, 0), 20);
    EXPECT_DOUBLE_EQ(tab(1, 3, 0), 0);
    EXPECT_DOUBLE_EQ(tab(1, 4, 0), 0); // outside the table
}

// A job made by hand: sections, groups, price list and bill lines.
class LavoroSicurezza : public ::testing::Test {
protected:
    void SetUp() override {
        percorso = test::creaLavoro(c.percorso(t("S.LVX")));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
    }
    void voce(const char* sezione, const char* codice, const char* gruppo) {
        ASSERT_TRUE(db->aggiungi(tabelle::Epu, {t(sezione), t(codice), t("voce"), QVariant(), QVariant(), t("m"), 1.0,
                                                QVariant(), QVariant(), QVariant(), *gruppo ? QVariant(t(gruppo)) : QVariant(),
                                                1.0}));
    }
    void riga(const char* sezione, const char* codice, int progr, double importo, double manodopera) {
        QVariantList v{1, t(sezione), t(codice), progr, t("riga"), t("1"), 1.0, importo, manodopera, double(progr)};
        for (int k = 1; k <= 10; ++k)
            v << QVariant();
        ASSERT_TRUE(db->aggiungi(tabelle::Computo, v));
    }

    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<Archivio> db;
    std::unique_ptr<FileIni> ini;
};

TEST_F(LavoroSicurezza, ImportiPerPosizioneNellaListaEVociMancantiSoloNeiComplessivi) {
    voce("1", "A", "1");
    voce("1", "B", "2");
    voce("2", "S", "1");
    riga("1", "A", 1, 100000, 20000);
    riga("1", "A", 2, 50000.004, 0);
    riga("1", "B", 1, 30000, 6000);
    riga("1", "MANCA", 1, 1000, 100); // not in the job's price list
    riga("2", "S", 1, 4000, 400);
    auto letti = sc::leggiImporti(*db, t("#,##0.00"));
    ASSERT_TRUE(letti) << test::errore(letti);
    const sc::TabellaImporti& tab = letti->tabella;
    EXPECT_DOUBLE_EQ(tab(1, 1, 1), 150000);
    EXPECT_DOUBLE_EQ(tab(1, 1, 2), 30000);
    EXPECT_DOUBLE_EQ(tab(1, 1, 0), 181000);
    EXPECT_DOUBLE_EQ(tab(2, 1, 0), 26100);
    EXPECT_DOUBLE_EQ(tab(1, 2, 0), 4000);
    const QStringList info = sc::righeInformazione(*letti);
    ASSERT_EQ(info.size(), 4);
    EXPECT_EQ(info[0], t("SETTORE EDILE : Lavori (Lav=150000 | MdO=20000) - Sicurezza (Lav=4000 | MdO=400)"));
    EXPECT_EQ(info[2], QString(26, u'-'));
    EXPECT_EQ(info[3], t("COMPLESSIVI : Lavori (Lav=181000 | MdO=26100) - Sicurezza (Lav=4000 | MdO=400)"));

    // The works are the section listed first, whatever its code: with "2" moved before "1" the
    // works are 4.000 and the class follows them.
    ASSERT_TRUE(db->esegui(t("UPDATE Sezioni SET ID = 5 WHERE Sezione = '1'")));
    letti = sc::leggiImporti(*db, t("#,##0.00"));
    ASSERT_TRUE(letti);
    sc::Ingressi i;
    i.tipologia = 0;
    const sc::Calcolo calc = sc::calcola(i, letti->tabella, t("#,##0.00"));
    EXPECT_DOUBLE_EQ(calc.lavori, 4000);
    EXPECT_EQ(calc.riferimentoT1, t("A1/1"));
    EXPECT_DOUBLE_EQ(calc.sicurezza, 0); // section "3" has no lines
}

TEST_F(LavoroSicurezza, ClasseDallImportoStampatoNonDallaSommaGrezza) {
    voce("1", "A", "1");
    // 149.999,996 prints as 150.000,00: class 2, as the summary beside it says.
    riga("1", "A", 1, 149999.996, 0);
    const auto letti = sc::leggiImporti(*db, t("#,##0.00"));
    ASSERT_TRUE(letti);
    sc::Ingressi i;
    i.tipologia = 1;
    const sc::Calcolo calc = sc::calcola(i, letti->tabella, t("#,##0.00"));
    EXPECT_DOUBLE_EQ(calc.il, 150000);
    EXPECT_EQ(calc.classe, 2);
    EXPECT_EQ(calc.riferimentoT1, t("A2/2"));
}

TEST_F(LavoroSicurezza, PrimaAperturaCreaLaTabellaConIPredefinitiDelFileDiImpostazioni) {
    ASSERT_TRUE(ini->ScriviIni(t("Sicurezza"), t("OpSpecN"), t("2")));
    ASSERT_TRUE(ini->ScriviIni(t("Sicurezza"), t("OpSpecC"), t("25,5")));
    ASSERT_TRUE(ini->ScriviIni(t("Sicurezza"), t("L3C"), t("19.1")));
    ASSERT_TRUE(ini->ScriviIni(t("Sicurezza"), t("L5N"), t("molti"))); // not a number: left empty
    ASSERT_TRUE(ini->ScriviIni(t("Sicurezza"), t("ManSpecN"), t("1E+30"))); // no count: left empty
    ASSERT_FALSE(db->haTabella(tabelle::Sicurezza).valore());

    const auto letti = sc::FindTabSicurezza(*db, *ini);
    ASSERT_TRUE(letti) << test::errore(letti);
    EXPECT_EQ(letti->squadra[sc::OpSpec], (sc::Operaio{2, 25.5}));
    EXPECT_EQ(letti->squadra[sc::L3], (sc::Operaio{std::nullopt, 19.1}));
    EXPECT_EQ(letti->squadra[sc::L5], sc::Operaio{});
    EXPECT_EQ(letti->squadra[sc::ManSpec], sc::Operaio{});
    EXPECT_EQ(letti->tipologia, -1);
    // Closing with No: the table stays with its one empty record.
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Sicurezza),
              "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL");

    // Opened again: the table exists, its empty record gives empty inputs, not the defaults.
    const auto ancora = sc::FindTabSicurezza(*db, *ini);
    ASSERT_TRUE(ancora);
    EXPECT_EQ(*ancora, sc::Ingressi{});
    EXPECT_EQ(db->contaRighe(tabelle::Sicurezza).valoreOppure(-1), 1);
}

TEST_F(LavoroSicurezza, MemorizzaNelPrimoRecordEAggiungeQuandoManca) {
    sc::Ingressi i;
    i.ribasso = 12.345;
    i.tipologia = 1;
    i.natura = 0;
    i.difficolta = 3;
    i.rischio = 2;
    i.demolizioni = true;
    i.squadra[sc::ManSpec] = {3, 17.2};
    i.squadra[sc::L5] = {1, std::nullopt};

    // A table emptied by hand: the save adds the record.
    ASSERT_TRUE(sc::FindTabSicurezza(*db, *ini));
    ASSERT_TRUE(db->svuota(tabelle::Sicurezza));
    EXPECT_EQ(*sc::FindTabSicurezza(*db, *ini), sc::Ingressi{});
    ASSERT_TRUE(sc::memorizza(*db, i));
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Sicurezza),
              "12.345|1|0|3|2|0|1|0|NULL|NULL|NULL|NULL|3|17.2|1|NULL|NULL|NULL");
    EXPECT_EQ(*sc::FindTabSicurezza(*db, *ini), i);

    // Saved again: the same record changes, no second one; nothing chosen is stored as -1.
    i.tipologia = -1;
    i.ribasso.reset();
    ASSERT_TRUE(sc::memorizza(*db, i));
    EXPECT_EQ(db->contaRighe(tabelle::Sicurezza).valoreOppure(-1), 1);
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Sicurezza),
              "NULL|-1|0|3|2|0|1|0|NULL|NULL|NULL|NULL|3|17.2|1|NULL|NULL|NULL");
}

TEST_F(LavoroSicurezza, LavoroInSolaLetturaNonSiTocca) {
    db.reset();
    auto sola = test::apri(percorso, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(sola);
    ASSERT_TRUE(ini->ScriviIni(t("Sicurezza"), t("OpQualN"), t("4")));
    const auto letti = sc::FindTabSicurezza(*sola, *ini);
    ASSERT_TRUE(letti) << test::errore(letti);
    EXPECT_EQ(letti->squadra[sc::OpQual].numero, 4);
    EXPECT_FALSE(sola->haTabella(tabelle::Sicurezza).valore());
}

} // namespace

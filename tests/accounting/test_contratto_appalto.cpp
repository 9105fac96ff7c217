// The contract's figures: the reader of "Appalto", the discount mode as the window shows it, the derived
// totals and the net amount of the measured works in each discount mode.
#include "accounting/ContrattoAppalto.h"
#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Reads each literal as UTF-8.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Unit prices and amounts are figured at three decimals and printed amounts at two with thousands
// dots; NettoLavoriMisura rounds its parts by these.
FormatiNumerici formati() {
    FormatiNumerici f;
    f.App_PU_Cal = f.App_Imp_Cal = t("#######0.000");
    f.App_PU_Sta = t("#######0.000");
    f.App_Imp_Sta = t("#,##0.00");
    return f;
}

// Only the trimmed texts "1" and "2" pick a mode. Null, empty, other numbers, decimals and words
// all fall back to VociAlNettoSicurezza.
TEST(ModoRibasso, IlModoCheLaFinestraMostra) {
    const struct {
        QVariant valore;
        ModoRibasso modo;
    } casi[] = {{t("1"), ModoRibasso::VociRibassate},
                {t("2"), ModoRibasso::RibassoGenerale},
                {t(" 3 "), ModoRibasso::VociAlNettoSicurezza},
                {QVariant(), ModoRibasso::VociAlNettoSicurezza},
                {t(""), ModoRibasso::VociAlNettoSicurezza},
                {t("0"), ModoRibasso::VociAlNettoSicurezza},
                {t("4"), ModoRibasso::VociAlNettoSicurezza},
                {t("2,5"), ModoRibasso::VociAlNettoSicurezza},
                {t("Ribasso generale"), ModoRibasso::VociAlNettoSicurezza}};
    for (const auto& c : casi)
        EXPECT_EQ(modoRibasso(c.valore), c.modo) << c.valore.toString().toStdString();
}

// The net amount in each mode, its rounded parts and their exact sum; a division by zero only matters
// when there is something to share.
TEST(NettoLavoriMisura, PerModoDiRibasso) {
    // General discount: quota = 11000 × 1000 / (9000 + 1000) = 1100, subject = 11000 − 1100 =
    // 9900, discounted = 9900 × 0,9 = 8910, net = 1100 + 8910 = 10010. With thousandths, 100,006 /
    // 3 rounds to 33,34. The subject keeps the exact rest, 66,666, and 66,666 × 0,9 = 59,9994
    // rounds to 60,00.
    const struct {
        const char* nome;
        CifreContratto contratto;
        QList<ImportoSezione> sezioni;
        double quota, soggetto, ribassati, netto;
    } casi[] = {
        {"voci ribassate: la somma delle sezioni",
         {.modo = ModoRibasso::VociRibassate}, {{4302.66, 800}, {1096.09, 0}, {0.25, 0}}, 0, 0, 0, 5399.0},
        {"ribasso generale: S 11000, netto 9000, sicurezza 1000, 10 %",
         {.misuraRibasso = 10, .misuraLavoriNetto = 9000, .misuraCostiSicur = 1000, .modo = ModoRibasso::RibassoGenerale},
         {{11000, 0}}, 1100, 9900, 8910, 10010},
        {"ribasso generale a prezzi di elenco con i millesimi",
         {.misuraRibasso = 10, .misuraLavoriNetto = 2, .misuraCostiSicur = 1, .modo = ModoRibasso::RibassoGenerale},
         {{100.004, 0}, {0.002, 0}}, 33.34, 66.666, 60.0, 93.34},
        {"ribasso generale senza sicurezza",
         {.misuraRibasso = 20, .misuraLavoriNetto = 5000, .modo = ModoRibasso::RibassoGenerale}, {{1000, 0}}, 0, 1000,
         800, 800},
        {"voci al netto della sicurezza: A1 10000, M1 2000, IL+MDO+SG 100000, SG 1000, 10 %, A2 500",
         {.importoLavori = 97000, .misuraRibasso = 10, .misuraManodopera = 2000, .misuraOnSicSpGen = 1000},
         {{10000, 2000}, {500, 0}, {321, 0}}, 100, 7900, 7110, 9710},
        {"voci al netto della sicurezza: la metà del centesimo va oltre lo zero",
         {.importoLavori = 1000, .misuraRibasso = 10}, {{10000.05, 0}}, 0, 10000.05, 9000.05, 9000.05},
        {"voci al netto della sicurezza senza lavori: nulla da ripartire",
         {}, {}, 0, 0, 0, 0},
        {"ribasso generale senza importi nel contratto e senza misure",
         {.modo = ModoRibasso::RibassoGenerale}, {{0, 0}}, 0, 0, 0, 0},
    };
    // In the net-of-safety mode the denominator is 97000 + 2000 + 1000 = 100000. The first
    // section's quota is 10000 × 1000 / 100000 = 100, and its subject is 10000 − 2000 − 100 =
    // 7900. In the half-cent case, 9000,045 rounds away from zero to 9000,05.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto n = NettoLavoriMisura(c.contratto, c.sezioni, formati());
        ASSERT_TRUE(n) << test::errore(n);
        EXPECT_EQ(n->modo, c.contratto.modo);
        // EXPECT_DOUBLE_EQ allows only a few ulps, so the rounded parts must land on the expected
        // cents.
        EXPECT_DOUBLE_EQ(n->quotaSicurezza, c.quota);
        EXPECT_DOUBLE_EQ(n->soggettoARibasso, c.soggetto);
        EXPECT_DOUBLE_EQ(n->ribassati, c.ribassati);
        // The net amount is compared as printed, in cents.
        EXPECT_EQ(formatta(n->netto, u"#,##0.00"), formatta(c.netto, u"#,##0.00"));
        // The parts a document prints add up, in cents, to the net amount.
        SommaEsatta parti(u"#,##0.00");
        // In the discounted-items mode the printed part is the works figure alone; the other modes
        // print the four parts summed below.
        if (n->modo == ModoRibasso::VociRibassate)
            parti += n->lavori;
        else
            for (const double p : {n->quotaSicurezza, n->ribassati, n->manodopera, n->costiSicurezza})
                parti += p;
        EXPECT_EQ(parti.valore(), n->netto);
    }
}

// A zero denominator with amounts to share is an error naming the field. avvisoQuotaSicurezza
// gives the same text from the figures alone, and nothing for the discounted-items mode or once
// the denominator has a nonzero term.
TEST(NettoLavoriMisura, DivisionePerZeroSegnalata) {
    const struct {
        const char* nome;
        CifreContratto contratto;
        const char* motivo;
    } casi[] = {
        {"ribasso generale", {.misuraRibasso = 10, .modo = ModoRibasso::RibassoGenerale}, "\"Costi sicurezza\""},
        {"voci al netto della sicurezza", {.misuraRibasso = 10}, "\"On.Sic. in spese generali\""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // There is one section with amounts, so the zero denominator has something to share.
        const auto n = NettoLavoriMisura(c.contratto, {{1000, 100}}, formati());
        ASSERT_FALSE(n);
        EXPECT_TRUE(n.errore().descrizione.startsWith(t("Impossibile calcolare la quota")));
        EXPECT_TRUE(n.errore().descrizione.contains(t(c.motivo))) << n.errore().descrizione.toStdString();
        EXPECT_EQ(avvisoQuotaSicurezza(c.contratto), n.errore().descrizione);
    }
    EXPECT_FALSE(avvisoQuotaSicurezza({.modo = ModoRibasso::VociRibassate}));
    EXPECT_FALSE(avvisoQuotaSicurezza({.misuraLavoriNetto = 1, .modo = ModoRibasso::RibassoGenerale}));
    EXPECT_FALSE(avvisoQuotaSicurezza({.importoLavori = 1}));
}

TEST(CifreContratto, LetturaDellAppaltoConINullAZero) {
    test::CartellaTemporanea c;
    const QString percorso = test::creaLavoro(c.percorso(t("C.LVX")));
    auto db = test::apri(percorso);
    ASSERT_TRUE(db);
    {
        // An empty Appalto table still succeeds, with presente false, the default mode and work
        // type 0.
        const auto vuoto = leggiCifreContratto(*db);
        ASSERT_TRUE(vuoto) << test::errore(vuoto);
        EXPECT_FALSE(vuoto->presente);
        EXPECT_EQ(vuoto->modo, ModoRibasso::VociAlNettoSicurezza);
        EXPECT_EQ(vuoto->tipoLavori(), 0);
    }
    // Written by the fields' own names, so a constant pointing at the wrong field fails.
    ASSERT_TRUE(db->esegui(t("INSERT INTO Appalto (\"Importo lavori\", Misura_ribasso, Misura_lavori_netto, "
                             "Misura_manodopera, Misura_on_sic_sp_gen, Misura_costi_sicur, Base_d_asta1, Oneri_sicur1, "
                             "Ribasso1, \"Importo contratto\", \"Somme a disposizione\", Anticipazione, Appl_ribasso) "
                             "VALUES (97000, ?, 80000.004, 2000, NULL, 1000.004, 0, 50, 3.5, 99000, 1500, 700, '2')"),
                           {static_cast<double>(12.345f)}));
    const auto letto = leggiCifreContratto(*db);
    ASSERT_TRUE(letto) << test::errore(letto);
    const CifreContratto& k = *letto;
    EXPECT_TRUE(k.presente);
    EXPECT_EQ(k.importoLavori, 97000);
    EXPECT_EQ(k.misuraRibasso, 12.345); // a single-precision field reads as typed
    EXPECT_EQ(formatta(k.misuraRibasso, u"0.00000"), t("12,34500"));
    EXPECT_EQ(k.misuraLavoriNetto, 80000.004);
    EXPECT_EQ(k.misuraManodopera, 2000);
    // The NULL field reads as 0.
    EXPECT_EQ(k.misuraOnSicSpGen, 0);
    EXPECT_EQ(k.misuraCostiSicur, 1000.004);
    EXPECT_EQ(k.oneriSicur1, 50);
    EXPECT_EQ(k.ribasso1, 3.5);
    EXPECT_EQ(k.importoContratto, 99000);
    EXPECT_EQ(k.sommeADisposizione, 1500);
    EXPECT_EQ(k.anticipazione, 700);
    // The text '2' picks the general discount, as modoRibasso does.
    EXPECT_EQ(k.modo, ModoRibasso::RibassoGenerale);
    EXPECT_EQ(k.tipoLavori(), 3);
    // The totals are the sums of the terms as printed: 1.000,00 + 0,00, not 1.000,004 rounded up.
    EXPECT_EQ(k.totaleSicurezza(t("#,##0.00")), 1000.0);
    // 83000 comes from adding the terms at two decimals, 80.000,00 of net works among them, not
    // 80000,004.
    EXPECT_EQ(k.importoContrattoNetto(t("#,##0.00")), 83000.0);
}

} // namespace

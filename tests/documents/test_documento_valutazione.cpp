// The lump-sum valuation on its page records: the aliquot page, the planned items with their incidence
// and the measurements settled against them agree with the lump-sum incidence of the book; a category
// without amount, items that cannot be credited and contracts without a lump-sum coding.
#include "accounting/IncidenzaLavori.h"
#include "accounting/LibriMisure.h"
#include "base/FileIni.h"
#include "documents/DocumentoValutazione.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"
#include "support/PagineSpool.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

// Every text of a page joined by blanks, in row order.
QString testoPagina(const stampa::SpoolStampa& spool, int pagina) {
    QStringList testi;
    for (const test::RigaTesti& r : test::righePagina(spool, pagina))
        for (const auto& [colonna, testo] : r.testi)
            testi << testo.trimmed();
    return testi.join(u' ');
}

class Valutazione : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(t("V.LVX"))));
        ASSERT_TRUE(db);
        ini = std::make_unique<FileIni>(t(":/lvx.ini"));
        // Categories: code, description, amount A, aliquota P (Part of the contract).
        const char* righe[][4] = {{"C", "Strutture", "1000", "40"}, {"D", "Senza importo", "0", "10"},
                                  {"f", "Finiture", "500", "50"}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                categorie.imposta(k + 1, r + 1, t(righe[r][k]));
        // The bill, coding 2: C plans X (60, 600: W 24) and Y (10, 400: W 16); D plans Z; f plans X (30, 500: W 50).
        riga("X", 40, 400, "C");
        riga("X", 20, 200, "C");
        riga("Y", 10, 400, "C");
        riga("Z", 5, 100, "D");
        riga("X", 30, 500, "F");
        offerta("X", t("Getto di calcestruzzo\tarmato, è così"));
        // Book 2: 30 of X in C (two measurements), Z in D (incidence 0: notice), 15 of X in f.
        misura(2, 1, "C", "X", 10);
        misura(2, 2, "c", "x", 20);
        misura(2, 3, "D", "Z", 1);
        misura(2, 4, "F", "X", 15);
        misura(1, 1, "C", "X", 77); // another book
        codifica(2);
    }
    void riga(const char* voce, double quantita, double importo, const char* codice) {
        QVariantList v{1, t("1"), t(voce), ++progr, QVariant(), t("1"), quantita, importo, importo / 10, QVariant()};
        for (int k = 1; k <= 10; ++k)
            v << (k == 2 ? QVariant(t(codice)) : QVariant());
        ASSERT_TRUE(db->aggiungi(tabelle::Computo, v));
    }
    void offerta(const char* voce, const QString& descrizione) {
        namespace po = campi::prezziOfferti;
        QVariantList v(14);
        v[po::Sezione.indice()] = t("1");
        v[po::Voce.indice()] = t(voce);
        v[po::DescRidotta.indice()] = t("Getto");
        v[po::Descrizione.indice()] = descrizione;
        v[po::UM.indice()] = t("m³");
        ASSERT_TRUE(db->aggiungi(tabelle::PrezziOfferti, v));
    }
    void misura(int libretto, int numero, const char* categoria, const char* voce, double quantita) {
        QVariantList v = test::rigaMisura(libretto, numero, t("1"), t(voce));
        v[campi::libretto::CategoriaOpere.indice()] = t(categoria);
        v[campi::libretto::DataMisura.indice()] = QDate(2026, 5, numero);
        v[campi::libretto::Sviluppi.indice()] = sviluppiDaRighe({{t("getto"), t("1"), testoParziale(quantita)}});
        ASSERT_TRUE(db->aggiungi(tabelle::LavoriACorpo, v));
    }
    void codifica(QVariant k) {
        ASSERT_TRUE(db->svuota(tabelle::Appalto));
        QVariantList v(tabelle::Appalto.definizione()->campi.size());
        v[campi::appalto::Codifica1.indice()] = k;
        v[campi::appalto::BaseDAsta1.indice()] = 1500.0;
        ASSERT_TRUE(db->aggiungi(tabelle::Appalto, v));
    }
    ContestoDocumento contesto() {
        QStringList testi(testoDocumento::Quanti);
        testi[testoDocumento::Numero] = t("2");
        testi[testoDocumento::DataStampa] = t("31/05/2026");
        testi[testoDocumento::Titolo] = t("Ampliamento");
        testi[testoDocumento::FirmaCentro] = t("Il R.U.P.");
        FormatiNumerici f;
        f.App_PU_Cal = f.App_PU_Sta = f.App_Imp_Cal = t("#######0.000");
        f.App_Imp_Sta = t("#######0.00");
        auto letto = leggiContestoDocumento(*db, 2, testi, false, f);
        EXPECT_TRUE(letto) << test::errore(letto);
        ContestoDocumento ctx = letto.valoreOppure(ContestoDocumento{});
        ctx.tabelle.CategorieCorpo = categorie;
        return ctx;
    }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    std::unique_ptr<FileIni> ini;
    TabellaTesto categorie;
    int progr = 0;
};

TEST_F(Valutazione, TreSezioniConcordiConLIncidenza) {
    const ContestoDocumento ctx = contesto();
    const auto incidenza = CalcoloIncidenzaLavori(*db, categorie, 2, 2, ctx.formati);
    ASSERT_TRUE(incidenza);
    stampa::SpoolStampa spool;
    const auto avvisi = StampaValutazioneCorpo(spool, *db, ctx, *ini);
    ASSERT_TRUE(avvisi) << test::errore(avvisi);
    EXPECT_EQ(*avvisi, incidenza->avvisi);
    EXPECT_EQ(*avvisi, QStringList{t("Quantità non trovata per l'articolo 1Z categoria D")});
    ASSERT_EQ(spool.numeroPagine(), 3);
    EXPECT_EQ(test::fuoriAreaStampabile(spool), QStringList());

    // Section 1: each category's aliquota and executed aliquota, the fixed contract total.
    const QString aliquote = testoPagina(spool, 0);
    for (const char* atteso : {"ALIQUOTE DELLE LAVORAZIONI ESEGUITE AL S.A.L. N. 2  DATA 31/05/2026",
                               "C Strutture 40,00000 % 12,00000 %", "D Senza importo 10,00000 % 0,00000 %",
                               "f Finiture 50,00000 % 25,00000 %", "TOTALE 100,00000 % 37,00000 %"})
        EXPECT_TRUE(aliquote.contains(t(atteso))) << atteso << "\n" << aliquote.toStdString();

    // Section 2: the items with their incidence; a category amount of 0 gives incidence 0; accents kept,
    // the tab blanked.
    const QString prospetto = testoPagina(spool, 1);
    for (const char* atteso : {"PROSPETTO RIASSUNTIVO DELLE CATEGORIE E SOTTOCATEGORIE LAVORI", "Pagina n. 1",
                               "calcestruzzo armato, è così", "60,000 24,00000", "10,000 16,00000", "5,000 0,00000",
                               "30,000 50,00000", "TOTALE 40,00000", "Il R.U.P."})
        EXPECT_TRUE(prospetto.contains(t(atteso))) << atteso << "\n" << prospetto.toStdString();
    EXPECT_FALSE(prospetto.contains(u'\t'));

    // Section 3: the measurements of book 2 grouped by item, settled against the plan; each category's
    // executed total is section 1's.
    const QString eseguite = testoPagina(spool, 2);
    for (const char* atteso : {"LAVORAZIONI ESEGUITE", "Pagina n. 2", "01/05/2026", "02/05/2026",
                               "Totale sottocategoria al S.A.L. n. 2 30,000 60,000 12,00000",
                               "TOTALE 40,00000 12,00000", "Totale sottocategoria al S.A.L. n. 2 15,000 30,000 25,00000",
                               "TOTALE 50,00000 25,00000", "TOTALE 10,00000 0,00000"})
        EXPECT_TRUE(eseguite.contains(t(atteso))) << atteso << "\n" << eseguite.toStdString();
    EXPECT_FALSE(eseguite.contains(t("77,000"))) << "a measurement of another book";
}

// No lump-sum coding (Null, 0, beyond ten): no category has planned items, the items section is left
// out and nothing prints a coding number.
TEST_F(Valutazione, SenzaCodificaACorpo) {
    for (const QVariant& k : {QVariant(), QVariant(0), QVariant(11)}) {
        SCOPED_TRACE(k.toString().toStdString());
        codifica(k);
        stampa::SpoolStampa spool;
        const auto avvisi = StampaValutazioneCorpo(spool, *db, contesto(), *ini);
        ASSERT_TRUE(avvisi) << test::errore(avvisi);
        EXPECT_TRUE(avvisi->isEmpty());
        QString tutto;
        for (int p = 0; p < spool.numeroPagine(); ++p)
            tutto += testoPagina(spool, p);
        EXPECT_FALSE(tutto.contains(t("PROSPETTO RIASSUNTIVO")));
        EXPECT_FALSE(tutto.contains(t("Cod ")));
        EXPECT_TRUE(tutto.contains(t("TOTALE 100,00000 % 0,00000 %"))) << tutto.toStdString();
    }
}

TEST_F(Valutazione, SoloLavoriAMisuraRifiutata) {
    ASSERT_TRUE(db->esegui(t("UPDATE Appalto SET Base_d_asta1 = 0, Misura_lavori_netto = 1000")));
    stampa::SpoolStampa spool;
    const auto avvisi = StampaValutazioneCorpo(spool, *db, contesto(), *ini);
    ASSERT_FALSE(avvisi);
    EXPECT_TRUE(avvisi.errore().descrizione.contains(t("soltanto lavori a misura")));
}

TEST(ValutazioneCorpo, TestoDelleVoci) {
    EXPECT_EQ(testoVoceValutazione(t("Scavo\tin è\r\nroccia à")), t("Scavo in è  roccia à"));
}

} // namespace

// The payment certificate: its amounts from the books and the earlier certificates (the statement's net
// amount, the retention, the deductions), kept when nothing changed, saved and read back as printed, the
// amount in words, and the one page it prints.
#include "documents/CertificatoPagamento.h"
#include "documents/Contabilita.h"

#include <gtest/gtest.h>

using namespace lvx;
namespace sc = campi::stampaCertificati;

namespace {

using test::contabilita::formati;
using test::contabilita::t;

// The statements' fixture, with the contract of the net amount's examples in the mode whose prices are
// discounted item by item.
class Certificato : public test::contabilita::Contabilita {
protected:
    void SetUp() override {
        Contabilita::SetUp();
        appalto(ModoRibasso::VociRibassate);
    }
    void offerta(const char* sezione, const char* voce, double prezzo, double manodopera, double offerto) {
        Contabilita::offerta(sezione, voce, QVariant(), prezzo, manodopera, offerto);
    }
    void misura(int libretto, int numero, const char* sezione, const char* voce, const char* quantita) {
        Contabilita::misura(libretto, numero, sezione, voce, {t(quantita)});
    }
    CifreContratto contratto() {
        auto c = leggiCifreContratto(*db);
        EXPECT_TRUE(c);
        return c.valoreOppure(CifreContratto{});
    }
    CertificatoPagamento ricerca(int numero) {
        auto c = RicercaCertificato(*db, numero, contratto(), formati());
        EXPECT_TRUE(c) << test::errore(c);
        return c.valoreOppure(CertificatoPagamento{});
    }
    void salva(const CertificatoPagamento& c) { ASSERT_TRUE(SalvaCertificato(*db, c, formati().App_Imp_Sta)); }
    static QString cella(const CertificatoPagamento& c, int colonna, int riga) { return c.importi.cella(colonna, riga); }
};

// Measurements worth 10 000,00: the first certificate deducts the retention alone; the third deducts the
// first two; a retention typed by hand survives a reopening while nothing changed, and a new measurement
// brings the figures up to date.
TEST_F(Certificato, ImportiDaiLibriEDaiCertificati) {
    offerta("1", "A", 100, 0, 100);
    misura(1, 1, "1", "A", "100");
    CertificatoPagamento primo = ricerca(1);
    EXPECT_TRUE(primo.ricalcolato);
    const struct {
        int colonna, riga;
        const char* atteso;
    } righe[] = {{2, 1, "10.000,00"}, {3, 5, "10.000,00"}, {2, 7, "50,00"}, {2, 12, "0,00"},
                 {3, 13, "50,00"},    {3, 15, "9.950,00"}, {3, 17, "9.950,00"}, {3, 21, "9.950,00"}};
    for (const auto& r : righe)
        EXPECT_EQ(cella(primo, r.colonna, r.riga), t(r.atteso)) << r.riga;
    salva(primo);
    EXPECT_DOUBLE_EQ(ricerca(1).campi[sc::ImportoCertificato.indice()].toDouble(), 9950);

    // Certificate 2 (books 1-2: 5 000 more) then certificate 3.
    misura(2, 1, "1", "A", "50");
    CertificatoPagamento secondo = ricerca(2);
    EXPECT_EQ(cella(secondo, 2, 12), t("9.950,00"));
    EXPECT_EQ(cella(secondo, 3, 21), t("4.975,00")) << "15 000 - 75 - 9 950";
    salva(secondo);
    misura(3, 1, "1", "A", "10");
    const CertificatoPagamento terzo = ricerca(3);
    EXPECT_EQ(cella(terzo, 2, 12), t("14.925,00"));
    EXPECT_EQ(cella(terzo, 3, 21), t("995,00")) << "16 000 - 80 - 14 925";

    // A retention typed by hand stays while the books and the certificates stay as they were.
    CertificatoPagamento modificato = ricerca(2);
    EXPECT_FALSE(modificato.ricalcolato);
    modificato.importi.imposta(2, 7, t("10,00"));
    CalcCert(modificato.importi, formati().App_Imp_Sta);
    salva(modificato);
    EXPECT_FALSE(ricerca(2).ricalcolato);
    EXPECT_EQ(cella(ricerca(2), 2, 7), t("10,00"));
    misura(2, 2, "1", "A", "1");
    const CertificatoPagamento aggiornato = ricerca(2);
    EXPECT_TRUE(aggiornato.ricalcolato);
    EXPECT_EQ(cella(aggiornato, 2, 1), t("15.100,00"));
    EXPECT_EQ(cella(aggiornato, 2, 7), t("75,50"));
}

// Row 1 is the statement's net amount for the contract's mode: 10 010,00 with the general discount,
// 9 710,00 with the items net of safety (retention 48,55, instalment 9 661,45).
TEST_F(Certificato, ImportoLavoriPerModo) {
    offerta("1", "A.01", 105, 21, 100);
    offerta("2", "S.01", 500, 0, 500);
    misura(1, 1, "1", "A.01", "100");
    misura(1, 2, "2", "S.01", "1");
    const struct {
        ModoRibasso modo;
        const char *lavori, *ritenuta, *credito;
    } casi[] = {{ModoRibasso::VociRibassate, "10.500,00", "52,50", "10.447,50"},
                {ModoRibasso::RibassoGenerale, "10.010,00", "50,05", "9.959,95"},
                {ModoRibasso::VociAlNettoSicurezza, "9.710,00", "48,55", "9.661,45"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(static_cast<int>(c.modo));
        appalto(c.modo);
        const CertificatoPagamento cert = ricerca(1);
        EXPECT_EQ(cella(cert, 2, 1), t(c.lavori));
        EXPECT_EQ(cella(cert, 2, 7), t(c.ritenuta));
        EXPECT_EQ(cella(cert, 3, 21), t(c.credito));
    }
    // Without the figures for the safety share the amount typed stays, and the reason is given.
    ASSERT_TRUE(db->esegui(t("UPDATE Appalto SET Misura_lavori_netto = 0, Misura_costi_sicur = 0, Appl_ribasso = '2'")));
    CertificatoPagamento cert = ricerca(1);
    EXPECT_FALSE(cert.cifre.lavori);
    EXPECT_TRUE(cert.cifre.avvisoLavori.startsWith(t("Impossibile calcolare la quota")));
    cert.importi.imposta(2, 1, t("1.234,00"));
    salva(cert);
    EXPECT_EQ(cella(ricerca(1), 2, 1), t("1.234,00"));
}

TEST(CertificatoInLettere, Importi) {
    const struct {
        double importo;
        const char* modello;
        const char* atteso;
    } casi[] = {{1234.56, "#######0.00", "milleduecentotrentaquattro / 56"},
                {0.5, "#######0.00", "zero / 50"},
                {1234.29, "#,##0.00", "milleduecentotrentaquattro / 29"},
                {17, "#######0.00", "diciassette / 00"},
                {-5, "#######0.00", "meno cinque / 00"},
                {17.456, "#######0", "diciassette / 00"},
                {2.005, "#######0.000", "due / 005"}};
    for (const auto& c : casi)
        EXPECT_EQ(importoCertificatoInLettere(c.importo, t(c.modello)), t(c.atteso)) << c.importo;
}

// Saved and read again, the amounts table is the one shown; the page keeps inside the printable area
// with forty earlier certificates, and prints the amount due in words.
TEST_F(Certificato, SalvataggioEPagina) {
    offerta("1", "A", 1234.56, 0, 1234.56);
    misura(1, 1, "1", "A", "1");
    for (int n = 1; n <= 40; ++n) {
        CertificatoPagamento c = ricerca(n);
        c.campi[sc::Rata.indice()] = QStringLiteral("rata %1").arg(n);
        c.campi[sc::Data.indice()] = QDate(2026, 1, 1).addDays(n);
        if (n > 1) {
            // Nothing more measured: each later certificate pays a fixed amount typed in row 18.
            c.importi.imposta(1, 18, t("Acconto"));
            c.importi.imposta(3, 18, t("10"));
            CalcCert(c.importi, formati().App_Imp_Sta);
        }
        salva(c);
    }
    const CertificatoPagamento ultimo = ricerca(41);
    CertificatoPagamento riletto = ultimo;
    salva(riletto);
    EXPECT_EQ(ricerca(41).importi, ultimo.importi);
    EXPECT_EQ(ultimo.cifre.certificati.size(), 40);

    const auto testi = leggiTestiAppaltoCertificato(*db, formati().App_Imp_Sta);
    ASSERT_TRUE(testi);
    stampa::SpoolStampa spool;
    ASSERT_TRUE(StampaCertificatoPagamento(spool, ricerca(1), *testi, formati()));
    ASSERT_EQ(spool.numeroPagine(), 1);
    EXPECT_EQ(test::fuoriAreaStampabile(spool), QStringList());
    QString tutto;
    for (const test::RigaTesti& r : test::righePagina(spool, 0))
        for (const auto& [colonna, testo] : r.testi)
            tutto += testo + u' ';
    EXPECT_TRUE(tutto.contains(t("CERTIFICATO DI PAGAMENTO")));
    EXPECT_TRUE(tutto.contains(t("milleduecentoventotto / 39"))) << tutto.toStdString();

    stampa::SpoolStampa molti;
    ASSERT_TRUE(StampaCertificatoPagamento(molti, ultimo, *testi, formati()));
    EXPECT_EQ(molti.numeroPagine(), 1);
    EXPECT_EQ(test::fuoriAreaStampabile(molti), QStringList());
}

} // namespace

// The accounts register and the progress and final statements on their page records: their totals
// agree with each other, with the books and, mode by mode, with the net amount of the contract; pages
// carry their totals; the lump-sum works are valued with the executed aliquotas of the books.
#include "accounting/ContrattoAppalto.h"
#include "accounting/IncidenzaLavori.h"
#include "accounting/LibriMisure.h"
#include "archive/TestoGriglia.h"
#include "base/FileIni.h"
#include "documents/CertificatoPagamento.h"
#include "documents/Contabilita.h"
#include "documents/DocumentoRegistro.h"
#include "documents/DocumentoSal.h"
#include "documents/MisureContabili.h"
#include "input/Numeri.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"
#include "support/PagineSpool.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::test::contabilita;

namespace {

// Mode by mode: the register's totals to date are the statement's "SOMMANO" and the books' valuation;
// the register's statement total is the difference of two totals to date; the statement's net amount
// is the contract's routine's and the payment certificate's; the final balance is the net amount less
// the certificates.
TEST_F(Contabilita, RegistroEStatiConcordiPerModo) {
    treLibretti();
    certificato(1, 5000.0);
    certificato(2, 3000.0);
    certificato(3, 1500.0);
    const struct {
        ModoRibasso modo;
        const char* aData[3];     // amount to date of books 1, 2, 3
        const char* manodopera;   // labour to date of book 3
        const char* netto;        // the net amount of statement 3
        const char* residuo;      // net amount less certificates 1-3
    } casi[] = {
        {ModoRibasso::VociRibassate, {"6.500,00", "9.500,00", "10.500,00"}, "2.000,00", "10.500,00", "1.000,00"},
        {ModoRibasso::RibassoGenerale, {"6.800,00", "9.950,00", "11.000,00"}, "2.000,00", "10.010,00", "510,00"},
        {ModoRibasso::VociAlNettoSicurezza, {"6.500,00", "9.500,00", "10.500,00"}, "2.000,00", "9.710,00", "210,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(static_cast<int>(c.modo));
        appalto(c.modo);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            stampa::SpoolStampa reg;
            registro(reg, n);
            const auto aData = righeCon(reg, t("SOMMANO I LAVORI A MISURA A TUTTO IL 30/06/2026"));
            ASSERT_EQ(aData.size(), 1);
            EXPECT_EQ(aData[0].dopo.value(0), t(c.aData[n - 1]));
            // The statement's own total is what the books added since the previous statement.
            const auto delSal = righeCon(reg, t("SOMMANO I LAVORI A MISURA DEL S.A.L."));
            ASSERT_EQ(delSal.size(), 1);
            const double precedente = n == 1 ? 0 : TestoInNumero(t(c.aData[n - 2])).value_or(-1);
            EXPECT_EQ(delSal[0].dopo.value(0),
                      formatta(TestoInNumero(t(c.aData[n - 1])).value_or(-1) - precedente, u"#,##0.00"));

            stampa::SpoolStampa stato;
            sal(stato, n);
            const auto sommano = righeCon(stato, t("SOMMANO PER LAVORI A MISURA"));
            ASSERT_EQ(sommano.size(), 1);
            EXPECT_EQ(sommano[0].dopo, aData[0].dopo);
            // The same figures as the books' valuation, and as the certificate's routine gets them.
            const auto totale = TotaleMisureContabili(*db, 1, n, basePrezzoDocumento(contesto(n).contratto), formati());
            ASSERT_TRUE(totale);
            EXPECT_EQ(formatta(totale->importo, u"#,##0.00"), t(c.aData[n - 1]));
        }
        stampa::SpoolStampa stato;
        sal(stato, 3);
        EXPECT_EQ(righeCon(stato, t("SOMMANO PER LAVORI A MISURA")).value(0).dopo.value(1), t(c.manodopera));
        const auto stati = CalcolaStatoLavori(*db, 3, basePrezzoDocumento(contesto(3).contratto), formati());
        ASSERT_TRUE(stati);
        const auto netto = NettoLavoriMisura(contesto(3).contratto, stati->importiPerNetto, formati());
        ASSERT_TRUE(netto);
        EXPECT_EQ(formatta(netto->netto, u"#,##0.00"), t(c.netto));
        // Statement 3 lists certificates 1 and 2 under a partial total.
        EXPECT_EQ(righeCon(stato, t("CERTIFICATO N.")).size(), 2);
        EXPECT_EQ(righeCon(stato, t("TOTALE PARZIALE")).value(0).dopo, (QStringList{t("euro"), t("8.000,00")}));
        EXPECT_TRUE(righeCon(stato, t("Resta un residuo di")).isEmpty());
        if (c.modo == ModoRibasso::VociAlNettoSicurezza) {
            EXPECT_EQ(righeCon(stato, t("IMPORTO S.A.L. AL NETTO DEL RIBASSO")).value(0).dopo.value(0), t(c.netto));
            EXPECT_EQ(righeCon(stato, t("LAVORI S.A.L. SOGGETTO A RIBASSO")).value(0).dopo.value(0), t("7.900,00"));
        } else {
            EXPECT_TRUE(righeCon(stato, t("IMPORTO S.A.L. AL NETTO DEL RIBASSO")).isEmpty());
        }
        // The final statement of book 3: certificates 1-3 under "SOMMANO", the balance from the net amount.
        stampa::SpoolStampa finale;
        sal(finale, 3, true);
        EXPECT_EQ(righeCon(finale, t("CERTIFICATO N.")).size(), 3);
        EXPECT_EQ(righeCon(finale, t("SOMMANO")).last().dopo, (QStringList{t("euro"), t("9.500,00")}));
        EXPECT_EQ(righeCon(finale, t("Importo lavori al netto del ribasso d'asta")).value(0).dopo.value(1), t(c.netto));
        EXPECT_EQ(righeCon(finale, t("Resta un residuo di")).value(0).dopo.value(1), t(c.residuo));
        // The payment certificate of statement 3 starts from the same net amount and deducts what the
        // statement lists as paid.
        const auto certificato = RicercaCertificato(*db, 3, contesto(3).contratto, formati());
        ASSERT_TRUE(certificato) << test::errore(certificato);
        EXPECT_EQ(certificato->importi.cella(2, 1), t(c.netto));
        EXPECT_EQ(certificato->importi.cella(2, 12), t("8.000,00"));
        EXPECT_TRUE(testiPagina(finale, 0).contains(t("STATO FINALE DEI LAVORI")));
        EXPECT_FALSE(testiPagina(finale, 0).join(u' ').contains(t("per lavori a tutto il")));
    }
}

// The totals of earlier books are kept with the archive between documents: each change of a
// measurement or a price, through this connection or another program's, is in the next register's
// totals to date; what a transaction wrote and took back is not.
TEST_F(Contabilita, TotaliADataSeguonoLeModifiche) {
    treLibretti();
    const auto chiave = [](int libretto) { return *chiaveMisura(libretto, 1); };
    const auto sviluppi = [](const char* parziale) { return sviluppiDaRighe({{QString(), t(parziale), t(parziale)}}); };
    const QString misuraSql = t("UPDATE \"Libretto delle misure\" SET \"Sviluppi\" = ? WHERE \"Chiave\" = ?");
    const QString prezzoSql = t("UPDATE \"Prezzi Offerti\" SET \"Prezzo offerto\" = ? WHERE \"Voce\" = 'A.01'");
    auto altro = Archivio::apri(db->percorso(), Archivio::Modo::LetturaScrittura);
    ASSERT_TRUE(altro) << test::errore(altro);
    const struct {
        const char* caso;
        std::function<void()> modifica;
        const char* aDataLibro2; // the register 3's amount of books 1-2
    } casi[] = {
        {"nessuna modifica", [] {}, "9.500,00"},
        // Book 1's A.01 measured 70 instead of 60.
        {"misura del libretto 1", [&] { ASSERT_TRUE(db->esegui(misuraSql, {sviluppi("70"), chiave(1)})); }, "10.500,00"},
        {"prezzo offerto", [&] { ASSERT_TRUE(db->esegui(prezzoSql, {110.0})); }, "11.500,00"},
        {"altro programma", [&] { ASSERT_TRUE((*altro)->esegui(misuraSql, {sviluppi("40"), chiave(2)})); }, "12.600,00"},
        {"transazione annullata",
         [&] {
             Archivio::Transazione annullata(*db);
             ASSERT_TRUE(db->esegui(misuraSql, {sviluppi("1000"), chiave(2)}));
             const auto dentro = TotaleMisureContabili(*db, 1, 2, BasePrezzo::Offerto, formati());
             ASSERT_TRUE(dentro);
             EXPECT_EQ(formatta(dentro->importo, u"#,##0.00"), t("118.200,00"));
         },
         "12.600,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        c.modifica();
        stampa::SpoolStampa reg;
        registro(reg, 3);
        const auto totale = TotaleMisureContabili(*db, 1, 3, BasePrezzo::Offerto, formati());
        ASSERT_TRUE(totale);
        const auto libro3 = TotaleMisureContabili(*db, 3, 3, BasePrezzo::Offerto, formati());
        ASSERT_TRUE(libro3);
        EXPECT_EQ(formatta(totale->importo - libro3->importo, u"#,##0.00"), t(c.aDataLibro2));
        EXPECT_EQ(righeCon(reg, t("SOMMANO I LAVORI A MISURA A TUTTO IL 30/06/2026")).value(0).dopo.value(0),
                  formatta(totale->importo, u"#,##0.00"));
        // A range wider than any contract's books is read as it is, to the same total.
        const auto oltre = TotaleMisureContabili(*db, 1, 2'000'000'000, BasePrezzo::Offerto, formati());
        ASSERT_TRUE(oltre);
        EXPECT_EQ(oltre->importo, totale->importo);
    }
}

// The statement's lines: items by section and article number (missing items first), an item typed in
// two cases once, quantities of all books, the unit price of the mode, every body page's footnote with
// the general discount.
TEST_F(Contabilita, VociDelloStato) {
    treLibretti();
    for (const ModoRibasso modo : {ModoRibasso::VociAlNettoSicurezza, ModoRibasso::RibassoGenerale}) {
        SCOPED_TRACE(static_cast<int>(modo));
        appalto(modo);
        stampa::SpoolStampa stato;
        sal(stato, 3);
        ASSERT_GE(stato.numeroPagine(), 3);
        const QString corpo = testiPagina(stato, 1).join(u'|');
        const qsizetype mancante = corpo.indexOf(t("[Z.99]"));
        const qsizetype prima = corpo.indexOf(t("[A.01] Voce A.01"));
        const qsizetype sicurezza = corpo.indexOf(t("[S.01] Voce S.01"));
        EXPECT_TRUE(mancante >= 0 && mancante < prima && prima < sicurezza) << corpo.toStdString();
        EXPECT_EQ(corpo.count(t("A.01]")), 1) << "a.01 and A.01 are one item";
        const bool generale = modo == ModoRibasso::RibassoGenerale;
        EXPECT_TRUE(corpo.contains(t("100,000|") + (generale ? t("105,000") : t("100,000")))) << corpo.toStdString();
        EXPECT_EQ(righeCon(stato, t("Totale sezione 1 - LAVORAZIONI")).value(0).dopo,
                  (QStringList{generale ? t("10.500,00") : t("10.000,00"), t("2.000,00")}));
        EXPECT_EQ(righeCon(stato, t("Totale sezione 2 - COSTI SICUREZZA")).value(0).dopo,
                  (QStringList{t("500,00"), t("0,00")}));
        const QString nota = t("(*) N.B. I prezzi indicati sono al lordo del ribasso d'asta e della sicurezza");
        // Every page with the table (the body pages) ends with the footnote in the general discount.
        for (int p = 1; p < stato.numeroPagine(); ++p) {
            if (testiPagina(stato, p).contains(t("DESIGNAZIONE DEI LAVORI"))) {
                EXPECT_EQ(testiPagina(stato, p).contains(nota), generale) << p;
            }
        }
        stampa::SpoolStampa reg;
        registro(reg, 1);
        for (int p = 1; p < reg.numeroPagine(); ++p)
            EXPECT_EQ(testiPagina(reg, p).contains(nota), generale) << p;
    }
}

// Amounts are added as rounded: two measurements of 0,333 at 1,00 give 0,66. A section adding up to 0
// prints no total; every section of the list has its own total and name, a code the list lacks totals
// under its code; the statement writes nothing.
TEST_F(Contabilita, SommeESezioni) {
    offerta("1", "P", 1, 1, 0, 1.0);
    misura(1, 1, "1", "P", {t("0,333")});
    misura(1, 2, "1", "P", {t("0,333")});
    ASSERT_TRUE(db->svuota(tabelle::SezioniLavoro));
    for (int s = 0; s < 11; ++s) {
        const QString codice(QChar(u'A' + s));
        ASSERT_TRUE(db->aggiungi(tabelle::SezioniLavoro, {codice, QStringLiteral("Sezione %1").arg(codice), double(s + 2)}));
        offerta(codice.toLatin1().constData(), "V", 10 + s, 10, 0, 10.0);
        misura(1, 10 + s, codice.toLatin1().constData(), "V", {QString::number(s + 1)});
    }
    offerta("B", "ZERO", 50, 0, 0, QVariant());
    misura(1, 40, "Q", "X", {t("3")}); // not in the list, nor priced: totals 0, no line
    offerta("R", "Y", 51, 7, 0, 7.0);
    misura(1, 41, "R", "Y", {t("1")}); // not in the list
    appalto(ModoRibasso::VociRibassate);
    const std::string prima = test::tabellaInTesto(*db, tabelle::LibrettoMisure.nome());

    stampa::SpoolStampa stato;
    sal(stato, 1);
    // Section "1" is not in the list: it totals under its code.
    EXPECT_EQ(righeCon(stato, t("Totale sezione 1")).value(0).dopo.value(0), t("0,66"));
    for (int s = 0; s < 11; ++s) {
        const QString codice(QChar(u'A' + s));
        EXPECT_EQ(righeCon(stato, QStringLiteral("Totale sezione %1 - Sezione %1").arg(codice)).value(0).dopo.value(0),
                  formatta(10.0 * (s + 1), u"#,##0.00"))
            << s;
    }
    EXPECT_EQ(righeCon(stato, t("Totale sezione R")).value(0).dopo.value(0), t("7,00"));
    EXPECT_TRUE(righeCon(stato, t("Totale sezione Q")).isEmpty());
    EXPECT_EQ(righeCon(stato, t("SOMMANO PER LAVORI A MISURA")).value(0).dopo.value(0), t("667,66"));
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::LibrettoMisure.nome()), prima);
}

// The statement carries the running total of the section in progress, never the previous sections':
// with items of 1 000 in section 1 and of 1 in section 2, every carried amount is a whole number of
// thousands (section 1) or under 1 000 (section 2), and each "Riporto" repeats the "A riportare" before it.
TEST_F(Contabilita, RiportiDellaSezione) {
    for (int i = 1; i <= 60; ++i) {
        const QByteArray voce = QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        offerta("1", voce.constData(), i, 1000, 0, 1000.0);
        offerta("2", voce.constData(), 100 + i, 1, 0, 1.0);
        misura(1, i, "1", voce.constData(), {t("1")});
        misura(1, 100 + i, "2", voce.constData(), {t("1")});
    }
    appalto(ModoRibasso::VociRibassate);
    stampa::SpoolStampa stato;
    sal(stato, 1);
    const auto portati = righeCon(stato, aRiportare);
    const auto ripresi = righeCon(stato, riporto);
    ASSERT_EQ(portati.size(), ripresi.size());
    bool nellaSeconda = false;
    for (qsizetype k = 0; k < portati.size(); ++k) {
        EXPECT_EQ(ripresi[k].dopo, portati[k].dopo) << k;
        const double valore = TestoInNumero(portati[k].dopo.value(0)).value_or(-1);
        EXPECT_TRUE(valore > 0 && (std::fmod(valore, 1000) == 0 || valore < 1000)) << valore;
        nellaSeconda = nellaSeconda || valore < 1000;
    }
    EXPECT_TRUE(nellaSeconda) << "section 2 runs over a page";
    EXPECT_EQ(righeCon(stato, t("Totale sezione 2 - COSTI SICUREZZA")).value(0).dopo.value(0), t("60,00"));

    // Whatever the number of items before it, a page turned right after a section total carries nothing.
    ASSERT_TRUE(db->esegui(t("DELETE FROM \"Libretto delle misure\" WHERE Sezione = '2' AND Misura > 101")));
    bool voltataDopoIlTotale = false;
    for (int ultima = 60; ultima >= 15; --ultima) {
        SCOPED_TRACE(ultima);
        ASSERT_TRUE(db->esegui(t("DELETE FROM \"Libretto delle misure\" WHERE Sezione = '1' AND Misura > ?"), {ultima}));
        stampa::SpoolStampa prova;
        sal(prova, 1);
        const auto totale = righeCon(prova, t("Totale sezione 1"));
        const auto seconda = righeCon(prova, t("[V01]"));
        ASSERT_EQ(totale.size(), 1);
        ASSERT_EQ(seconda.size(), 2);
        voltataDopoIlTotale = voltataDopoIlTotale || seconda[1].pagina > totale[0].pagina;
        for (const RigaStampata& r : righeCon(prova, aRiportare))
            EXPECT_FALSE(r.pagina == totale[0].pagina && r.riga > totale[0].riga) << r.dopo.join(u' ').toStdString();
        EXPECT_TRUE(righeCon(prova, riporto).size() == righeCon(prova, aRiportare).size());
    }
    EXPECT_TRUE(voltataDopoIlTotale);
}

// A register longer than a page carries its running totals: "A riportare" at the foot of page k is the
// "Riporto" of page k + 1 and the sum of the lines printed so far; a register of one page has neither.
// Printing with numbering writes each entry's number in print order.
TEST_F(Contabilita, RegistroSuPiuPagine) {
    offerta("1", "A", 1, 1.25, 0.5, 1.25);
    misura(1, 1, "1", "A", {t("1")});
    {
        stampa::SpoolStampa reg;
        registro(reg, 1, true);
        EXPECT_EQ(reg.numeroPagine(), 2);
        EXPECT_TRUE(righeCon(reg, aRiportare).isEmpty());
        EXPECT_EQ(campo(1, 1, cl::NumeroCont).toInt(), 1);
    }
    for (int n = 2; n <= 90; ++n)
        misura(1, n, "1", "A", {QString::number(n)});
    stampa::SpoolStampa reg;
    registro(reg, 1, true);
    const auto portati = righeCon(reg, aRiportare);
    const auto ripresi = righeCon(reg, riporto);
    ASSERT_GE(portati.size(), 2);
    ASSERT_EQ(portati.size(), ripresi.size());
    for (qsizetype k = 0; k < portati.size(); ++k) {
        EXPECT_EQ(portati[k].dopo, ripresi[k].dopo) << k;
        EXPECT_EQ(ripresi[k].pagina, portati[k].pagina + 1);
        // The lines printed up to there: entries 1..m with m the last entry number on that page.
        int ultima = 0;
        for (const test::RigaTesti& r : test::righePagina(reg, portati[k].pagina))
            if (r.testi.size() > 1 && r.testi[1].second.contains(u'/'))
                ultima = std::max(ultima, r.testi.first().second.toInt());
        const double somma = 1.25 * ultima * (ultima + 1) / 2;
        EXPECT_EQ(portati[k].dopo.value(0), formatta(somma, u"#,##0.00")) << k;
    }
    for (int n = 1; n <= 90; ++n)
        EXPECT_EQ(campo(1, n, cl::NumeroCont).toInt(), n);
}

// An empty book still has its body page: the table, 0 for the statement, the totals of the earlier
// books to date, the signatures on the page. A run the spool stops writes no numbers.
TEST_F(Contabilita, RegistroVuotoEFallito) {
    treLibretti();
    ASSERT_TRUE(db->esegui(t("DELETE FROM \"Libretto delle misure\" WHERE Libretto = 2")));
    appalto(ModoRibasso::VociRibassate);
    stampa::SpoolStampa reg;
    registro(reg, 2);
    ASSERT_EQ(reg.numeroPagine(), 2);
    const QStringList pagina = testiPagina(reg, 1);
    for (const char* atteso : {"Pagina n. 1", "REGISTRO DI CONTABILITA' S.A.L. N. 2  (A MISURA)", "DESIGNAZIONE DEI LAVORI",
                               "Il Direttore dei Lavori", "L'Impresa"})
        EXPECT_TRUE(pagina.contains(t(atteso))) << atteso << pagina.join(u'|').toStdString();
    EXPECT_EQ(righeCon(reg, t("SOMMANO I LAVORI A MISURA DEL S.A.L.")).value(0).dopo.value(0), t("0,00"));
    EXPECT_EQ(righeCon(reg, t("SOMMANO I LAVORI A MISURA A TUTTO IL")).value(0).dopo.value(0), t("6.500,00"));

    stampa::SpoolStampa guasto({}, cartella.percorso(t("non/esiste")));
    EXPECT_FALSE(GeneraRegistro(guasto, *db, contesto(1), *ini, true));
    EXPECT_TRUE(campo(1, 1, cl::NumeroCont).isNull());
}

// Any number of certificates, the payments going on over pages; a final statement without certificates still gives
// the balance; a net amount that cannot be worked out is said, never printed as a number.
TEST_F(Contabilita, PagamentiENetto) {
    treLibretti();
    for (int n = 1; n <= 120; ++n)
        certificato(n, n == 7 ? QVariant() : QVariant(100.0));
    appalto(ModoRibasso::VociRibassate);
    stampa::SpoolStampa stato;
    sal(stato, 121);
    const auto certificati = righeCon(stato, t("CERTIFICATO N."));
    ASSERT_EQ(certificati.size(), 120);
    EXPECT_GT(certificati.last().pagina, certificati.first().pagina);
    EXPECT_EQ(certificati[6].dopo, QStringList{t("euro")}) << "a certificate without amount";
    EXPECT_EQ(righeCon(stato, t("TOTALE PARZIALE")).value(0).dopo.value(1), t("11.900,00"));

    ASSERT_TRUE(db->svuota(tabelle::StampaCertificati));
    stampa::SpoolStampa finale;
    sal(finale, 3, true);
    EXPECT_TRUE(righeCon(finale, t("CERTIFICATO N.")).isEmpty());
    EXPECT_EQ(righeCon(finale, t("Precedenti acconti già liquidati")).value(0).dopo.value(1), t("0,00"));
    EXPECT_EQ(righeCon(finale, t("Resta un residuo di")).value(0).dopo.value(1), t("10.500,00"));

    // Mode 3 with IL + MDO + SG = 0: the share of the safety charges cannot be worked out.
    appalto(ModoRibasso::VociAlNettoSicurezza, 0);
    stampa::SpoolStampa senza;
    sal(senza, 3, true);
    QString tutto;
    for (int p = 0; p < senza.numeroPagine(); ++p)
        tutto += testiPagina(senza, p).join(u' ') + u' ';
    EXPECT_TRUE(tutto.contains(t("non calcolabile"))) << tutto.toStdString();
    EXPECT_FALSE(tutto.contains(t("inf")) || tutto.contains(t("nan")));
    EXPECT_TRUE(righeCon(senza, t("Resta un residuo di")).isEmpty());
}

// The lump-sum works on the example of the incidence: category C, aliquota 40, items X (60 planned,
// incidence 24) and Y; book 1 measures 30 of X (T 12), book 2 carries them and adds 15 (T 18). With a
// lump sum of 100 000 the register of statement 2 prints 18 000 to date, 12 000 before, 6 000 for the
// statement; T is the valuation's executed aliquota.
TEST_F(Contabilita, LavoriACorpo) {
    appalto(ModoRibasso::VociAlNettoSicurezza, 0, 100000, 0);
    TabellaTesto categorie;
    for (int k = 1; k <= 4; ++k)
        categorie.imposta(k, 1, QStringList{t("C"), t("Strutture"), t("1000"), t("40")}[k - 1]);
    ASSERT_TRUE(db->esegui(t("UPDATE Appalto SET Categorie1 = ?"), {ScriviGriglia(categorie, 1, 1, 1, 4)}));
    int progr = 0;
    for (const auto& [voce, quantita, importo] : {std::tuple{"X", 60.0, 600.0}, std::tuple{"Y", 10.0, 400.0}}) {
        QVariantList v{1, t("1"), t(voce), ++progr, QVariant(), t("1"), quantita, importo, 0.0, QVariant()};
        for (int k = 1; k <= 10; ++k)
            v << (k == 2 ? QVariant(t("C")) : QVariant());
        ASSERT_TRUE(db->aggiungi(tabelle::Computo, v));
    }
    const auto corpo = [&](int libretto, int numero, double quantita) {
        QVariantList v = test::rigaMisura(libretto, numero, t("1"), t("X"));
        v[cl::CategoriaOpere.indice()] = t("C");
        v[cl::Sviluppi.indice()] = sviluppiDaRighe({{QString(), t("1"), testoParziale(quantita)}});
        ASSERT_TRUE(db->aggiungi(tabelle::LavoriACorpo, v));
    };
    corpo(1, 1, 30);
    corpo(2, 1, 30);
    corpo(2, 2, 15);

    const ContestoDocumento ctx = contesto(2);
    ASSERT_EQ(ctx.tipoLavori(), 1);
    const auto incidenza = CalcoloIncidenzaLavori(*db, ctx.tabelle.CategorieCorpo, 2, 2, ctx.formati);
    ASSERT_TRUE(incidenza);
    ASSERT_EQ(incidenza->categorie.size(), 1);
    EXPECT_DOUBLE_EQ(incidenza->categorie[0].eseguita, 18);

    stampa::SpoolStampa reg;
    registro(reg, 2);
    EXPECT_EQ(righeCon(reg, t("Strutture")).value(0).dopo,
              (QStringList{t("40,00000"), t("18,00000"), t("18.000,00"), t("12.000,00")}));
    EXPECT_EQ(righeCon(reg, t("SOMMANO I LAVORI A CORPO A TUTTO IL")).value(0).dopo, QStringList{t("18.000,00")});
    EXPECT_EQ(righeCon(reg, t("LAVORI S.A.L. PRECEDENTE")).value(0).dopo, QStringList{t("12.000,00")});
    EXPECT_EQ(righeCon(reg, t("SOMMANO I LAVORI A CORPO DEL S.A.L.")).value(0).dopo, QStringList{t("6.000,00")});

    stampa::SpoolStampa stato;
    sal(stato, 2);
    EXPECT_EQ(righeCon(stato, t("SOMMANO PER LAVORI A CORPO")).value(0).dopo, QStringList{t("18.000,00")});
    EXPECT_EQ(righeCon(stato, t("TOTALE LAVORI A CORPO ALLA DATA DEL 30/06/2026")).value(0).dopo.value(0), t("18.000,00"));
    // Statement 1: no previous statement.
    stampa::SpoolStampa primo;
    registro(primo, 1);
    EXPECT_EQ(righeCon(primo, t("SOMMANO I LAVORI A CORPO DEL S.A.L.")).value(0).dopo, QStringList{t("12.000,00")});
}

} // namespace

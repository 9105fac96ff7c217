// The progress summaries and the register summary: their figures agree with the register of the same
// number; amounts whose code is outside the list are not lost; long tables and long detail lines go on
// to further pages; an item's figures never leak into the next item's.
#include "accounting/LibriMisure.h"
#include "documents/Contabilita.h"
#include "documents/MisureContabili.h"
#include "documents/RiepiloghiSal.h"
#include "documents/SommarioRegistro.h"
#include "quantities/StampeLavoro.h"
#include "state/AperturaDocumenti.h"

#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::test::contabilita;

namespace {

namespace ca = campi::appalto;
namespace cc = campi::computo;

QString importo(double valore) { return formatta(valore, u"#,##0.00"); }
QString quantita(double valore) { return formatta(valore, u"######0.000"); }

// The summary's walk as a list of events, and its subtotals and totals by item.
class Registrazione : public LettoreSommario {
public:
    Esito voce(const MisuraContabile& prima) override {
        eventi << QStringLiteral("voce ") + prima.voce;
        voceCorrente_ = chiaveVoce(prima.sezione.trimmed(), prima.voce.trimmed());
        return {};
    }
    Esito misura(const MisuraContabile& m) override {
        eventi << QStringLiteral("misura %1/%2 %3").arg(m.libretto).arg(m.chiave.mid(4).trimmed(), quantita(m.valore.quantita));
        return {};
    }
    void totaleLibretto(int libretto, const QVariant&, const FigureSommario& f) override {
        eventi << QStringLiteral("libretto %1 %2 %3").arg(libretto).arg(quantita(f.quantita), importo(f.importo));
        subtotali << std::tuple{voceCorrente_, libretto, f.importo};
    }
    void totaleVoce(const FigureSommario& f) override {
        eventi << QStringLiteral("totale ") + importo(f.importo);
        totali << f.importo;
    }

    QStringList eventi;
    QList<std::tuple<QString, int, double>> subtotali; // item, book, amount up to the book
    QList<double> totali;

private:
    QString voceCorrente_;
};

class Riepiloghi : public Contabilita {
protected:
    Registrazione percorri(int numero) {
        Registrazione r;
        const auto fatto = PercorriSommario(*db, contesto(numero), r);
        EXPECT_TRUE(fatto) << lvx::test::errore(fatto);
        return r;
    }
    void sommario(stampa::SpoolStampa& spool, int numero, bool sviluppi) {
        const auto fatto = StampaSommarioRegistro(spool, *db, contesto(numero, sviluppi), *ini);
        ASSERT_TRUE(fatto) << lvx::test::errore(fatto);
        EXPECT_EQ(lvx::test::fuoriAreaStampabile(spool), QStringList());
    }
    RiepilogoSal calcola(int numero, int modo) {
        const auto r = CalcolaRiepilogoSal(*db, contesto(numero), *definizioneRiepilogoSal(modo));
        EXPECT_TRUE(r) << lvx::test::errore(r);
        return r.valoreOppure(RiepilogoSal{});
    }
    void riepilogo(stampa::SpoolStampa& spool, int numero, int modo) {
        const auto fatto = StampaRiepilogoSal(spool, *db, contesto(numero), *ini, *definizioneRiepilogoSal(modo));
        ASSERT_TRUE(fatto) << lvx::test::errore(fatto);
        EXPECT_EQ(lvx::test::fuoriAreaStampabile(spool), QStringList());
    }
    void campoAppalto(const CampoSchema& campo, const QVariant& valore) {
        ASSERT_TRUE(db->esegui(QStringLiteral("UPDATE Appalto SET [%1] = ?").arg(campo.nome()), {valore}));
    }
    // Coding k with its title and its code list (grid text), in "Dati Generali".
    void codifica(int k, const QVariant& titolo, const QVariant& codici) {
        ASSERT_TRUE(db->esegui(QStringLiteral("UPDATE [Dati Generali] SET [%1] = ?, [%2] = ?")
                                   .arg(campi::datiGenerali::titoloCodifica(k), campi::datiGenerali::codiciCodifica(k)),
                               {titolo, codici}));
    }
    // A line of the bill of quantities with its stored amount and its code in coding k.
    void rigaComputo(int progr, double importo, int k, const QVariant& codice) {
        QVariantList v(tabelle::Computo.definizione()->campi.size());
        v[cc::Blocco.indice()] = 1;
        v[cc::Sezione.indice()] = t("1");
        v[cc::Voce.indice()] = t("A.01");
        v[cc::Progr.indice()] = progr;
        v[cc::Importo.indice()] = importo;
        v[cc::ID.indice()] = double(progr);
        v[cc::campoCodice(k)] = codice;
        ASSERT_TRUE(db->aggiungi(tabelle::Computo, v));
    }
    // The texts of the row whose text starts with the label, after it; empty when no row has it.
    static QStringList riga(const stampa::SpoolStampa& spool, const QString& etichetta) {
        return righeCon(spool, etichetta).value(0).dopo;
    }
};

// ---- Register summary -------------------------------------------------------------------------

// Mode by mode, the items' totals add up to register N's total to date, and each item's "Totale al
// S.A.L. B" is what registers 1..B credited it with.
TEST_F(Riepiloghi, SommarioConcordaConIRegistri) {
    treLibretti();
    for (const ModoRibasso modo :
         {ModoRibasso::VociRibassate, ModoRibasso::RibassoGenerale, ModoRibasso::VociAlNettoSicurezza}) {
        SCOPED_TRACE(static_cast<int>(modo));
        appalto(modo);
        const Registrazione r = percorri(3);
        stampa::SpoolStampa reg;
        registro(reg, 3);
        SommaEsatta totali(u"#,##0.00");
        for (const double v : r.totali)
            totali += v;
        EXPECT_EQ(importo(totali.valore()),
                  righeCon(reg, t("SOMMANO I LAVORI A MISURA A TUTTO IL")).value(0).dopo.value(0));

        ASSERT_FALSE(r.subtotali.isEmpty());
        for (const auto& subtotale : r.subtotali) {
            const QString voce = std::get<0>(subtotale);
            const int libretto = std::get<1>(subtotale);
            SommaEsatta atteso(u"#,##0.00");
            LetturaMisure lettura;
            lettura.ultimo = libretto;
            lettura.base = basePrezzoDocumento(contesto(3).contratto);
            ASSERT_TRUE(PercorriMisureContabili(*db, lettura, formati(), [&](const MisuraContabile& m) -> Esito {
                if (chiaveVoce(m.sezione.trimmed(), m.voce.trimmed()) == voce)
                    atteso += m.valore.importo;
                return {};
            }));
            EXPECT_EQ(importo(std::get<2>(subtotale)), importo(atteso.valore())) << voce.toStdString() << " " << libretto;
        }
    }
}

// Items in article-number order across sections (those without one first); a subtotal after each book,
// the last book's left out when its amount is 0; no total for an item worth nothing, whose quantity
// never reaches the next item; within a book the register's entry order, then the key.
TEST_F(Riepiloghi, SommarioVociELibretti) {
    offerta("1", "N.01", QVariant(), 4, 0, 4.0);
    offerta("1", "Z.00", 1, 0, 0, 0.0);
    offerta("2", "P.01", 2, 10, 1, 10.0);
    misura(1, 5, "2", "P.01", {t("3")});
    misura(1, 2, "2", "P.01", {t("2")});
    misura(3, 1, "2", "p.01", {t("1")});
    misura(4, 1, "2", "P.01", {t("0")});
    misura(1, 1, "1", "Z.00", {t("7")});
    misura(2, 1, "1", "N.01", {t("2,5")});
    const QStringList attesi{
        t("voce N.01"),         t("misura 2/1 2,500"),  t("libretto 2 2,500 10,00"), t("totale 10,00"),
        t("voce Z.00"),         t("misura 1/1 7,000"),  t("voce P.01"),              t("misura 1/2 2,000"),
        t("misura 1/5 3,000"),  t("libretto 1 5,000 50,00"), t("misura 3/1 1,000"),  t("libretto 3 6,000 60,00"),
        t("misura 4/1 0,000"),  t("totale 60,00")};
    EXPECT_EQ(percorri(4).eventi, attesi);

    // Once the register has numbered them, its entry numbers order the measurements of a book.
    ASSERT_TRUE(ScriviNumeriContabili(*db, {{*chiaveMisura(1, 5), 1}, {*chiaveMisura(1, 2), 2}}));
    QStringList numerati = attesi;
    numerati[7] = t("misura 1/5 3,000");
    numerati[8] = t("misura 1/2 2,000");
    EXPECT_EQ(percorri(4).eventi, numerati);
}

// The pages: the cover of the general discount, the footnote on every body page, the figures at the
// list price, the entry numbers; the detail lines do not change a quantity.
TEST_F(Riepiloghi, SommarioStampato) {
    treLibretti();
    appalto(ModoRibasso::RibassoGenerale);
    stampa::SpoolStampa reg;
    ASSERT_TRUE(GeneraRegistro(reg, *db, contesto(1), *ini, true)); // numbers book 1's entries 1-3
    stampa::SpoolStampa senza;
    sommario(senza, 3, false);
    const QStringList copertina = testiPagina(senza, 0);
    for (const char* atteso : {"SOMMARIO DEL REGISTRO DI CONTABILITA' N. 3", "per lavori a tutto il 30/06/2026",
                               "A BASE D'APPALTO"})
        EXPECT_TRUE(copertina.contains(t(atteso))) << atteso;
    EXPECT_EQ(righeCon(senza, t("(*) N.B.")).size(), senza.numeroPagine() - 1);
    EXPECT_EQ(righeCon(senza, t("SOMMARIO DEL REGISTRO DI CONTABILITA'  (A MISURA)")).size(), senza.numeroPagine() - 1);
    const auto totali = righeCon(senza, t("Totale art. arrotondato"));
    ASSERT_EQ(totali.size(), 2);
    EXPECT_EQ(totali[0].dopo, (QStringList{t("10.500,00"), t("2.000,00")})); // A.01 at 105, labour 20 a unit
    EXPECT_EQ(totali[1].dopo, (QStringList{t("500,00"), t("0,00")}));
    // A.01's first book: its last measurement's date, its figures to book 1; its entry, number 1.
    EXPECT_EQ(riga(senza, t("01/01/2026  Totale al S.A.L. 1")), (QStringList{t("60,000"), t("6.300,00"), t("1.200,00")}));
    EXPECT_EQ(riga(senza, t("01/02/2026  Totale al S.A.L. 2")), (QStringList{t("90,000"), t("9.450,00"), t("1.800,00")}));
    EXPECT_TRUE(testiPagina(senza, 1).contains(t("euro 105,000 / m")));
    bool voceNumerata = false;
    for (int p = 1; p < senza.numeroPagine(); ++p)
        for (const lvx::test::RigaTesti& r : lvx::test::righePagina(senza, p)) {
            QStringList testi;
            for (const auto& [colonna, testo] : r.testi)
                testi << testo.trimmed();
            voceNumerata |= testi == QStringList{t("1"), t("60,000"), t("6.300,00"), t("1.200,00")};
        }
    EXPECT_TRUE(voceNumerata);

    // With the detail lines: more rows, the same figures.
    stampa::SpoolStampa con;
    sommario(con, 3, true);
    EXPECT_EQ(righeCon(con, t("Totale art. arrotondato")).size(), 2);
    for (const char* etichetta : {"Totale art. arrotondato", "01/01/2026  Totale al S.A.L. 1", "02/01/2026  Totale al S.A.L. 1",
                                  "01/02/2026  Totale al S.A.L. 2"}) {
        QList<QStringList> a, b;
        for (const auto& r : righeCon(senza, t(etichetta)))
            a << r.dopo;
        for (const auto& r : righeCon(con, t(etichetta)))
            b << r.dopo;
        EXPECT_EQ(a, b) << etichetta;
    }
}

// Detail lines longer than a page go on to the next pages under the heading, none dropped; the
// measurement line follows them. No measured works: the cover alone.
TEST_F(Riepiloghi, SommarioDettagliSuPiuPagine) {
    stampa::SpoolStampa vuoto;
    sommario(vuoto, 1, true);
    EXPECT_EQ(vuoto.numeroPagine(), 1);

    offerta("1", "A.01", 1, 2, 0, 2.0);
    QList<QStringList> righe;
    for (int i = 1; i <= 150; ++i)
        righe << QStringList{QStringLiteral("Tratto %1 della condotta di adduzione").arg(i), t("1"), t("1")};
    QVariantList v = lvx::test::rigaMisura(1, 1, t("1"), t("A.01"));
    v[cl::Sviluppi.indice()] = sviluppiDaRighe(righe);
    ASSERT_TRUE(db->aggiungi(tabelle::LibrettoMisure, v));
    stampa::SpoolStampa spool;
    sommario(spool, 1, true);
    EXPECT_GE(spool.numeroPagine(), 4);
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(righeCon(spool, QStringLiteral("Tratto %1 della").arg(i)).size(), 1) << i;
    EXPECT_EQ(righeCon(spool, t("Totale art. arrotondato")).value(0).dopo.value(0), t("300,00"));
    EXPECT_EQ(righeCon(spool, t("SOMMARIO DEL REGISTRO DI CONTABILITA'  (A MISURA)")).size(), spool.numeroPagine() - 1);
}

// ---- Progress summaries -----------------------------------------------------------------------

// The variation check: contract categories matched without regard to case; amounts of an unlisted or
// empty category on "non codificato"; the lines add up to register N's total to date.
TEST_F(Riepiloghi, ControlloVariazioni) {
    offerta("1", "A.01", 1, 105, 20, 100.0);
    offerta("2", "S.01", 2, 500, 0, 500.0);
    const auto cat = [](const char* c) { return QList<std::pair<const CampoSchema*, QVariant>>{{&cl::CategoriaOpere, t(c)}}; };
    misura(1, 1, "1", "A.01", {t("40")}, cat("A"));
    misura(2, 1, "1", "A.01", {t("30")}, cat("A"));
    misura(2, 2, "2", "S.01", {t("1")}, cat("s"));
    misura(3, 1, "1", "A.01", {t("10")}, cat("X"));
    misura(3, 2, "1", "A.01", {t("5")});
    for (const ModoRibasso modo : {ModoRibasso::VociRibassate, ModoRibasso::VociAlNettoSicurezza}) {
        SCOPED_TRACE(static_cast<int>(modo));
        appalto(modo);
        campoAppalto(ca::Categorie, t("a\tScavi\t6000,5\r\nS\tSicurezza\t1000\r\n\tSenza codice\t5\r\n"));
        const RiepilogoSal r = calcola(3, modoSal::VariazioniDL);
        ASSERT_EQ(r.righe.size(), 2);
        EXPECT_EQ(r.righe[0].previsto, 6000.5);
        EXPECT_EQ(r.righe[0].eseguito, 7000);
        EXPECT_EQ(r.righe[1].eseguito, 500);
        EXPECT_EQ(r.nonCodificato.eseguito, 1500);
        stampa::SpoolStampa reg;
        registro(reg, 3);
        EXPECT_EQ(importo(r.righe[0].eseguito + r.righe[1].eseguito + r.nonCodificato.eseguito),
                  righeCon(reg, t("SOMMANO I LAVORI A MISURA A TUTTO IL")).value(0).dopo.value(0));

        stampa::SpoolStampa spool;
        riepilogo(spool, 3, modoSal::VariazioniDL);
        ASSERT_EQ(spool.numeroPagine(), 1);
        const QStringList testi = testiPagina(spool, 0);
        EXPECT_TRUE(testi.contains(t("STATO AVANZAMENTO LAVORI N. 3")));
        EXPECT_TRUE(testi.contains(t("Lavori stradali")));
        EXPECT_FALSE(testi.join(u' ').contains(t("Pagina n.")));
        EXPECT_EQ(riga(spool, t("Scavi")), (QStringList{t("6.000,50"), t("7.000,00")}));
        EXPECT_EQ(riga(spool, t("non codificato")), (QStringList{t("0,00"), t("1.500,00")}));
        EXPECT_FALSE(testi.contains(t("Senza codice")));
    }
    // Up to book 2 every amount has a listed category: no "non codificato" line.
    stampa::SpoolStampa spool;
    riepilogo(spool, 2, modoSal::VariazioniDL);
    EXPECT_TRUE(righeCon(spool, t("non codificato")).isEmpty());
    EXPECT_EQ(riga(spool, t("Scavi")), (QStringList{t("6.000,50"), t("7.000,00")}));
}

// The financing summary of statement 3: the bill's amounts by code foreseen; executed, the measured
// works of books 1-3 and the lump-sum works of book 3 alone (book 2's are carried into it); a list line
// without a code is skipped; unlisted and empty codes on "non codificato".
TEST_F(Riepiloghi, AndamentoFinanziamento) {
    offerta("1", "A.01", 1, 105, 20, 100.0);
    campoAppalto(ca::Codifica2, 3);
    codifica(3, t("Finanziamento"), t("1\tStato\r\n2\tRegione\r\n3\tComune\r\n\tSenza codice\r\n5\tPrivati\r\n"));
    const auto cod = [](const char* c) { return QList<std::pair<const CampoSchema*, QVariant>>{{&cl::Codifica2, t(c)}}; };
    misura(1, 1, "1", "A.01", {t("10")}, cod("1"));
    misura(3, 1, "1", "A.01", {t("5")}, cod("2"));
    misura(2, 1, "1", "A.01", {t("3")}, cod(""));
    misura(2, 1, "1", "A.01", {t("4")}, cod("5"), TipoLibretto::Corpo);
    misura(3, 1, "1", "A.01", {t("6")}, cod("5"), TipoLibretto::Corpo);
    rigaComputo(1, 2000, 3, t("1"));
    rigaComputo(2, 1500, 3, t("2"));
    rigaComputo(3, 800, 3, t("5"));
    rigaComputo(4, 100, 3, QVariant());
    rigaComputo(5, 50, 3, t("9"));

    const RiepilogoSal r = calcola(3, modoSal::Finanziamento);
    QStringList righe;
    for (const RigaRiepilogoSal& l : r.righe)
        righe << QStringLiteral("%1 %2 %3 %4").arg(l.codice, l.descrizione, importo(l.previsto), importo(l.eseguito));
    EXPECT_EQ(righe, (QStringList{t("1 Stato 2.000,00 1.000,00"), t("2 Regione 1.500,00 500,00"), t("3 Comune 0,00 0,00"),
                                  t("5 Privati 800,00 600,00")}));
    EXPECT_EQ(r.nonCodificato.previsto, 150);
    EXPECT_EQ(r.nonCodificato.eseguito, 300);

    stampa::SpoolStampa spool;
    riepilogo(spool, 3, modoSal::Finanziamento);
    EXPECT_EQ(riga(spool, t("Privati")), (QStringList{t("800,00"), t("600,00")}));
    EXPECT_EQ(riga(spool, t("non codificato")), (QStringList{t("150,00"), t("300,00")}));
    EXPECT_TRUE(righeCon(spool, t("Senza codice")).isEmpty());
}

// No coding chosen (Null, 0, past the ten codings) or a coding without a code list: the heading and an
// empty table, never "Codici 0"; a list longer than a page goes on under the same heading.
TEST_F(Riepiloghi, CodificheMancantiELunghe) {
    codifica(3, t("Finanziamento"), t("1\tStato\r\n"));
    codifica(4, t("Manodopera"), QVariant());
    misura(1, 1, "1", "A.01", {t("10")});
    for (const QVariant& scelta : {QVariant(), QVariant(0), QVariant(11), QVariant(4)}) {
        SCOPED_TRACE(scelta.toString().toStdString());
        campoAppalto(ca::Codifica2, scelta);
        const RiepilogoSal r = calcola(1, modoSal::Finanziamento);
        EXPECT_TRUE(r.senzaElenco);
        EXPECT_TRUE(r.righe.isEmpty());
        stampa::SpoolStampa spool;
        riepilogo(spool, 1, modoSal::Finanziamento);
        ASSERT_EQ(spool.numeroPagine(), 1);
        const QString testi = testiPagina(spool, 0).join(u'|');
        EXPECT_TRUE(testi.contains(t("STATO AVANZAMENTO LAVORI N. 1")));
        EXPECT_FALSE(testi.contains(t("Codici"))) << testi.toStdString();
        EXPECT_FALSE(testi.contains(t("non codificato")));
    }

    QString codici;
    for (int i = 1; i <= 60; ++i)
        codici += QStringLiteral("C%1\tCodice %1 di finanziamento\r\n").arg(i);
    codifica(3, t("Finanziamento"), codici);
    campoAppalto(ca::Codifica4, 3);
    stampa::SpoolStampa spool;
    riepilogo(spool, 1, modoSal::Supplementare);
    EXPECT_EQ(spool.numeroPagine(), 2);
    EXPECT_EQ(righeCon(spool, t("STATO AVANZAMENTO LAVORI N. 1")).size(), 2);
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(righeCon(spool, QStringLiteral("Codice %1 di finanziamento").arg(i)).size(), 1) << i;
}

} // namespace

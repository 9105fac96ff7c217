// The measured-works book on its page records: the cover with the contract summary, the entries with
// their partials and totals, the notes, descriptions continued across pages, the signatures, the stamps.
#include "accounting/LibriMisure.h"
#include "base/FileIni.h"
#include "documents/DocumentoLibretto.h"
#include "input/Numeri.h"
#include "print/Anteprima.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"
#include "support/PagineSpool.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lvx;
namespace td = testoDocumento;
namespace cl = campi::libretto;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

FormatiNumerici formati() {
    FormatiNumerici f;
    f.App_Q_Sta = t("#######0.000");
    f.App_PU_Cal = t("#######0.000");
    f.App_PU_Sta = t("#######0.000");
    f.App_Imp_Cal = t("#######0.000");
    f.App_Imp_Sta = t("#,##0.00");
    return f;
}

// Every text of a page, in row order, trimmed (a justified line keeps the blank it starts with).
QStringList testiPagina(const stampa::SpoolStampa& spool, int pagina) {
    QStringList testi;
    for (const test::RigaTesti& r : test::righePagina(spool, pagina))
        for (const auto& [colonna, testo] : r.testi)
            testi << testo.trimmed();
    return testi;
}

class Libretto : public ::testing::Test {
protected:
    void SetUp() override {
        percorso = test::creaLavoro(cartella.percorso(t("Scuola.LVX")));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
        ini = std::make_unique<FileIni>(t(":/lvx.ini"));
        appalto(80000, 0);
    }
    void appalto(double lavoriNetto, double baseCorpo) {
        ASSERT_TRUE(db->svuota(tabelle::Appalto));
        ASSERT_TRUE(db->esegui(
            t("INSERT INTO Appalto (\"Lavori di\", \"Ente appaltante\", \"Ditta app\", \"Sede ditta\", Contratto, "
              "\"Importo lavori\", Misura_ribasso, Misura_lavori_netto, Misura_manodopera, Misura_on_sic_sp_gen, "
              "Misura_costi_sicur, Base_d_asta1, Appl_ribasso) VALUES ('Ampliamento della scuola', 'Comune di Forlì', "
              "'Edil Srl', 'Via Roma 1', 'Rep. 12/2026', 97000, 12.5, ?, 2000, 1000.004, 3000.004, ?, '3')"),
            {lavoriNetto, baseCorpo}));
    }
    void offerta(const char* voce, QVariant id, const QString& descrizione) {
        namespace po = campi::prezziOfferti;
        QVariantList v(14);
        v[po::Sezione.indice()] = t("1");
        v[po::Voce.indice()] = t(voce);
        v[po::DescRidotta.indice()] = t("Scavo");
        v[po::Descrizione.indice()] = descrizione;
        v[po::UM.indice()] = t("m³");
        v[po::ID.indice()] = id;
        v[po::PrezzoOfferto.indice()] = 10.0;
        ASSERT_TRUE(db->aggiungi(tabelle::PrezziOfferti, v));
    }
    void misura(int libretto, int numero, const char* voce, const QList<QStringList>& righe, const char* nota = nullptr) {
        QVariantList v = test::rigaMisura(libretto, numero, t("1"), t(voce));
        v[cl::Sviluppi.indice()] = sviluppiDaRighe(righe);
        v[cl::DataMisura.indice()] = QDate(2026, 3, 1).addDays(numero - 1);
        if (nota)
            v[cl::Annotazioni.indice()] = t(nota);
        ASSERT_TRUE(db->aggiungi(tabelle::LibrettoMisure, v));
    }
    ContestoDocumento contesto(int numero) {
        QStringList testi(td::Quanti);
        testi[td::Numero] = QString::number(numero);
        testi[td::DataStampa] = t("31/03/2026");
        testi[td::Titolo] = t("Lavori di ampliamento");
        testi[td::FirmaSinistra] = t("Il Direttore dei Lavori");
        testi[td::NomeSinistra] = t("ing. Bianchi");
        testi[td::FirmaDestra] = t("L'Impresa");
        auto c = leggiContestoDocumento(*db, numero, testi, false, formati());
        EXPECT_TRUE(c) << test::errore(c);
        return c.valoreOppure(ContestoDocumento{});
    }
    QVariant campo(int libretto, int numero, const CampoSchema& c) {
        const auto r = db->cerca(tabelle::LibrettoMisure.nome(), {*chiaveMisura(libretto, numero)});
        return r && *r ? (*r)->valore(c) : QVariant(QStringLiteral("mancante"));
    }

    test::CartellaTemporanea cartella;
    QString percorso;
    std::unique_ptr<Archivio> db;
    std::unique_ptr<FileIni> ini;
};

TEST_F(Libretto, CopertinaVociNoteEFirme) {
    offerta("A.01", 7, t("Scavo di sbancamento"));
    misura(1, 1, "A.01", {{t("Plinto"), t("1.2345"), t("1,2345")}, {t("Trave"), t("2,0004"), t("2,0004")}},
           "Prima annotazione");
    misura(1, 2, "B.99", {{t(""), t("2*3"), t("6")}}, "Seconda annotazione");
    misura(2, 1, "A.01", {{t(""), t("5"), t("5")}});
    stampa::SpoolStampa spool;
    ASSERT_TRUE(GeneraLibretto(spool, *db, contesto(1), *ini, QDate(2026, 4, 1)));
    ASSERT_EQ(spool.numeroPagine(), 3); // cover, body, notes
    EXPECT_EQ(test::fuoriAreaStampabile(spool), QStringList());

    const QStringList copertina = testiPagina(spool, 0);
    for (const char* atteso : {"LIBRETTO DELLE MISURE", "EMESSO S.A.L. n.1 per lavori a tutto il 31/03/2026",
                               "Comune di Forlì", "Ampliamento della scuola", "Edil Srl", "Via Roma 1", "Rep. 12/2026",
                               "97.000,00", "12,50000 %", "80.000,00", "2.000,00", "1.000,00", "3.000,00", "86.000,00"})
        EXPECT_TRUE(copertina.contains(t(atteso))) << atteso << "\n" << copertina.join(u'|').toStdString();
    // The safety total is printed beside its items and again in the contract column.
    EXPECT_EQ(copertina.count(t("4.000,00")), 2);

    const QStringList corpo = testiPagina(spool, 1);
    for (const char* atteso : {"Pagina n. 1", "LIBRETTO DELLE MISURE S.A.L. 1  (A MISURA)", "Lavori di ampliamento",
                               "7", "01/03/2026", "[A.01] Scavo", "Scavo di sbancamento", "Plinto", "1,2345",
                               "1,235", "2,000", "3,235", "Totale m³", "(1)", "[B.99]", "6,000", "(2)",
                               "EMESSO S.A.L. n.1 per lavori a tutto il 31/03/2026", "ing. Bianchi"})
        EXPECT_TRUE(corpo.contains(t(atteso))) << atteso << "\n" << corpo.join(u'|').toStdString();
    EXPECT_FALSE(corpo.contains(t("5,000"))) << "a measurement of another book";
    // Input 4 signs on the left, input 8 on the right.
    for (const test::RigaTesti& r : test::righePagina(spool, 1))
        if (r.contiene(t("Il Direttore dei Lavori"))) {
            EXPECT_EQ(r.testi.first().second, t("Il Direttore dei Lavori"));
            EXPECT_EQ(r.testi.last().second, t("L'Impresa"));
        }

    const QString note = testiPagina(spool, 2).join(u' ');
    EXPECT_TRUE(note.contains(t("ANNOTAZIONI")));
    EXPECT_LT(note.indexOf(t("(1) Prima annotazione")), note.indexOf(t("(2) Seconda annotazione"))) << note.toStdString();
    EXPECT_FALSE(note.contains(t("Pagina n."))) << "note pages carry no number";

    // Both measurements of book 1 stamped with the date and the page of their heading; book 2 untouched.
    for (const int numero : {1, 2}) {
        EXPECT_EQ(dataDaArchivio(campo(1, numero, cl::DataStampa)), QDate(2026, 4, 1));
        EXPECT_EQ(campo(1, numero, cl::PaginaLibretto).toInt(), 1);
    }
    EXPECT_TRUE(campo(2, 1, cl::DataStampa).isNull());
}

// Descriptions that reach the bottom of a page, and a detail description longer than a page, go on after
// the next page's heading: the words read over the pages are the source's, in order, and each measurement
// is stamped with the page of its heading.
TEST_F(Libretto, DescrizioniSuPiuPagine) {
    QStringList parole, dettaglio;
    for (int v = 1; v <= 40; ++v) {
        QStringList descrizione;
        for (int p = 1; p <= 30; ++p)
            descrizione << QStringLiteral("d%1x%2").arg(v, 2, 10, QLatin1Char('0')).arg(p, 2, 10, QLatin1Char('0'));
        parole << descrizione;
        const QByteArray voce = QStringLiteral("V%1").arg(v).toLatin1();
        offerta(voce.constData(), v, descrizione.join(u' '));
        QList<QStringList> righe{{QString(), t("1"), t("1")}};
        if (v == 20) {
            for (int i = 1; i <= 700; ++i)
                dettaglio << QStringLiteral("riga%1").arg(i);
            righe << QStringList{dettaglio.join(u' '), t("2"), t("2")};
        }
        misura(1, v, voce.constData(), righe);
    }
    stampa::SpoolStampa spool;
    ASSERT_TRUE(GeneraLibretto(spool, *db, contesto(1), *ini, QDate(2026, 4, 1)));
    ASSERT_GE(spool.numeroPagine(), 5);
    EXPECT_EQ(test::fuoriAreaStampabile(spool), QStringList());
    const QRegularExpression parolaDescrizione(QStringLiteral("^d\\d\\dx\\d\\d$"));
    QStringList letti, righeLette;
    for (int p = 1; p < spool.numeroPagine(); ++p) {
        SCOPED_TRACE(p);
        const QStringList testi = testiPagina(spool, p);
        EXPECT_TRUE(testi.contains(QStringLiteral("Pagina n. %1").arg(p)));
        // Every body page closes with the signatures.
        EXPECT_TRUE(testi.contains(t("Il Direttore dei Lavori")));
        for (const QString& testo : testi)
            for (const QString& parola : testo.split(u' ', Qt::SkipEmptyParts)) {
                if (parolaDescrizione.match(parola).hasMatch())
                    letti << parola;
                else if (parola.startsWith(t("riga")))
                    righeLette << parola;
            }
    }
    EXPECT_EQ(letti, parole);
    EXPECT_EQ(righeLette, dettaglio);
    // The stamps are the pages of the headings: rising from 1, and the measurement after the long detail
    // description starts at least two pages after the one before it.
    int precedente = 1;
    for (int v = 1; v <= 40; ++v) {
        const int pagina = campo(1, v, cl::PaginaLibretto).toInt();
        EXPECT_GE(pagina, precedente) << v;
        precedente = pagina;
    }
    EXPECT_EQ(campo(1, 1, cl::PaginaLibretto).toInt(), 1);
    EXPECT_GE(campo(1, 21, cl::PaginaLibretto).toInt(), campo(1, 20, cl::PaginaLibretto).toInt() + 2);
}

TEST_F(Libretto, SoloLavoriACorpoEFallimenti) {
    offerta("A.01", 1, t("Scavo"));
    misura(1, 1, "A.01", {{t(""), t("2"), t("2")}});
    // Lump-sum works only: the cover alone, nothing stamped.
    appalto(0, 50000);
    {
        stampa::SpoolStampa spool;
        ASSERT_TRUE(GeneraLibretto(spool, *db, contesto(1), *ini, QDate(2026, 4, 1)));
        EXPECT_EQ(spool.numeroPagine(), 1);
        EXPECT_TRUE(campo(1, 1, cl::DataStampa).isNull());
    }
    // A spool that cannot work and a missing layout leave the book as it was.
    appalto(80000, 0);
    {
        stampa::SpoolStampa spool({}, cartella.percorso(t("non/esiste")));
        EXPECT_FALSE(GeneraLibretto(spool, *db, contesto(1), *ini, QDate(2026, 4, 1)));
    }
    {
        FileIni vuoto(cartella.percorso(t("vuoto.ini")));
        ASSERT_TRUE(vuoto.ScriviIni(t("Libretto delle Misure"), t("Ncol"), t("3")));
        stampa::SpoolStampa spool;
        EXPECT_FALSE(GeneraLibretto(spool, *db, contesto(1), vuoto, QDate(2026, 4, 1)));
    }
    EXPECT_TRUE(campo(1, 1, cl::DataStampa).isNull());
    EXPECT_TRUE(campo(1, 1, cl::PaginaLibretto).isNull());
    // A book without measurements: the cover alone.
    stampa::SpoolStampa spool;
    ASSERT_TRUE(GeneraLibretto(spool, *db, contesto(7), *ini, std::nullopt));
    EXPECT_EQ(spool.numeroPagine(), 1);
}

// Without an "Appalto" row the book prints with empty texts and zero amounts.
TEST_F(Libretto, SenzaAppalto) {
    ASSERT_TRUE(db->svuota(tabelle::Appalto));
    stampa::SpoolStampa spool;
    ASSERT_TRUE(GeneraLibretto(spool, *db, contesto(1), *ini, std::nullopt));
    const QStringList copertina = testiPagina(spool, 0);
    EXPECT_TRUE(copertina.contains(t("0,00000 %")));
    EXPECT_EQ(copertina.count(t("0,00")), 8) << copertina.join(u'|').toStdString();
}

TEST(DocumentiContabili, NomePdf) {
    EXPECT_EQ(nomePdf(t("/lavori/Scuola.LVX"), t("_Libretto.pdf")), t("/lavori/Scuola_Libretto.pdf"));
}

} // namespace

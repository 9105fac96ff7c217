/*
 * Shared fixture and helpers for the tests of the accounting documents. SetUp creates and opens a
 * job database in a temporary folder, loads settings from the resource lvx.ini and writes a
 * contract; appalto, offerta, misura and certificato then add rows, and treLibretti builds a fixed
 * set of measurements across three books. contesto reads the document context from the database,
 * registro and sal print into a spool and check the printable area, and righeCon and testiPagina
 * read the printed texts back.
 */
#pragma once

// The contract the accounting documents' tests print from: a job with its contract in each discount
// mode, offered prices, measurements of several books, issued certificates, and the helpers that read
// the printed rows back.
#include "accounting/ContrattoAppalto.h"
#include "accounting/LibriMisure.h"
#include "base/FileIni.h"
#include "documents/ContestoDocumento.h"
#include "documents/DocumentoRegistro.h"
#include "documents/DocumentoSal.h"
#include "input/Numeri.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"
#include "support/PagineSpool.h"

#include <QDate>
#include <gtest/gtest.h>

namespace lvx::test::contabilita {

namespace td = testoDocumento;
namespace cl = campi::libretto;
namespace po = campi::prezziOfferti;

inline QString t(const char* testo) { return QString::fromUtf8(testo); }

// The carried-forward labels as printed, with letters spaced out; righeCon matches them as
// prefixes.
inline const QString aRiportare = t("A   r i p o r t a r e");
inline const QString riporto = t("R i p o r t o");

// A printed row: its page and the texts after the one that begins with the label.
struct RigaStampata {
    // Stays -1 until a row is found; riga holds the row's vertical position as righePagina reports
    // it.
    int pagina = -1;
    double riga = 0;
    QStringList dopo;
};

// Every row of the document with a text beginning with the label, in page order.
inline QList<RigaStampata> righeCon(const stampa::SpoolStampa& spool, const QString& etichetta) {
    QList<RigaStampata> trovate;
    for (int p = 0; p < spool.numeroPagine(); ++p)
        for (const lvx::test::RigaTesti& r : lvx::test::righePagina(spool, p))
            for (qsizetype i = 0; i < r.testi.size(); ++i)
                if (r.testi[i].second.trimmed().startsWith(etichetta)) {
                    // Only the first text of a row that starts with the label counts, and the
                    // break stops further matches in that row; the texts after it are kept,
                    // trimmed, in the row's order.
                    RigaStampata riga{p, r.riga, {}};
                    for (qsizetype j = i + 1; j < r.testi.size(); ++j)
                        riga.dopo << r.testi[j].second.trimmed();
                    trovate << riga;
                    break;
                }
    return trovate;
}

inline QStringList testiPagina(const stampa::SpoolStampa& spool, int pagina) {
    QStringList testi;
    for (const lvx::test::RigaTesti& r : lvx::test::righePagina(spool, pagina))
        for (const auto& [colonna, testo] : r.testi)
            testi << testo.trimmed();
    return testi;
}

inline FormatiNumerici formati() {
    FormatiNumerici f;
    // Quantities, unit prices and computed amounts keep three decimals without grouping; printed
    // amounts group the thousands and show two decimals.
    f.App_Q_Sta = f.App_PU_Cal = f.App_PU_Sta = f.App_Imp_Cal = t("#######0.000");
    f.App_Imp_Sta = t("#,##0.00");
    return f;
}

class Contabilita : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh job file; if it cannot be opened the ASSERT leaves SetUp early.
        // The contract then starts in the mode net of safety costs.
        db = lvx::test::apri(lvx::test::creaLavoro(cartella.percorso(t("Strada.LVX"))));
        ASSERT_TRUE(db);
        ini = std::make_unique<FileIni>(t(":/lvx.ini"));
        appalto(ModoRibasso::VociAlNettoSicurezza);
    }
    // The contract of the statements' net-amount examples: IL + MDO + SG 100 000, SG 1 000, r 10 %,
    // net works 9 000 and safety costs 1 000 for the general discount.
    void appalto(ModoRibasso modo, double importoLavori = 97000, double baseCorpo = 0, double lavoriNetto = 9000) {
        // Emptying the table first leaves a single contract row, so each call replaces the
        // contract: 97 000 + 2 000 labour + 1 000 overheads make the 100 000 of the examples.
        ASSERT_TRUE(db->svuota(tabelle::Appalto));
        namespace ca = campi::appalto;
        QVariantList v(tabelle::Appalto.definizione()->campi.size());
        v[ca::LavoriDi.indice()] = t("Sistemazione della strada");
        v[ca::EnteAppaltante.indice()] = t("Comune di Cesena");
        v[ca::ImportoLavori.indice()] = importoLavori;
        v[ca::MisuraRibasso.indice()] = 10.0;
        v[ca::MisuraLavoriNetto.indice()] = lavoriNetto;
        // A zero works amount also zeroes the labour and the overheads, leaving only the safety
        // costs.
        v[ca::MisuraManodopera.indice()] = importoLavori == 0 ? 0.0 : 2000.0;
        v[ca::MisuraOnSicSpGen.indice()] = importoLavori == 0 ? 0.0 : 1000.0;
        v[ca::MisuraCostiSicur.indice()] = 1000.0;
        v[ca::BaseDAsta1.indice()] = baseCorpo;
        // The mode is stored as the text of its integer value.
        v[ca::ApplRibasso.indice()] = QString::number(static_cast<int>(modo));
        v[ca::Codifica1.indice()] = 2;
        ASSERT_TRUE(db->aggiungi(tabelle::Appalto, v));
    }
    void offerta(const char* sezione, const char* voce, QVariant id, double prezzo, double manodopera, QVariant offerto) {
        // The id may be a null QVariant when the caller has none to give.
        QVariantList v(14);
        v[po::Sezione.indice()] = t(sezione);
        v[po::Voce.indice()] = t(voce);
        v[po::DescRidotta.indice()] = QStringLiteral("Voce %1").arg(t(voce));
        v[po::UM.indice()] = t("m");
        v[po::ID.indice()] = id;
        v[po::Prezzo.indice()] = prezzo;
        v[po::Manodopera.indice()] = manodopera;
        v[po::PrezzoOfferto.indice()] = offerto;
        ASSERT_TRUE(db->aggiungi(tabelle::PrezziOfferti, v));
    }
    // A measurement whose detail lines have the partials as expressions; campi sets further fields (its
    // category, its codes).
    void misura(int libretto, int numero, const char* sezione, const char* voce, const QStringList& parziali,
                const QList<std::pair<const CampoSchema*, QVariant>>& campi = {},
                TipoLibretto tipo = TipoLibretto::Misura) {
        QVariantList v = lvx::test::rigaMisura(libretto, numero, t(sezione), t(voce));
        QList<QStringList> righe;
        // Each partial becomes a detail line with an empty first column and the expression in both
        // of the next two.
        for (const QString& p : parziali)
            righe << QStringList{QString(), p, p};
        v[cl::Sviluppi.indice()] = sviluppiDaRighe(righe);
        // The day of the month is the measurement's number and the month is the book's, so book 2,
        // measurement 3 falls on day 3 of month 2.
        v[cl::DataMisura.indice()] = QDate(2026, libretto, 1).addDays(numero - 1);
        // The extra fields are applied last, so they override what rigaMisura set.
        for (const auto& [campo, valore] : campi)
            v[campo->indice()] = valore;
        ASSERT_TRUE(db->aggiungi(tabellaLibretto(tipo), v));
    }
    void certificato(int numero, QVariant importo) {
        QVariantList v(tabelle::StampaCertificati.definizione()->campi.size());
        v[campi::stampaCertificati::Certificato.indice()] = numero;
        // Certificate n is dated n months after the first day of the fixture's year, so higher
        // numbers always come later.
        v[campi::stampaCertificati::Data.indice()] = QDate(2026, 1, 1).addMonths(numero);
        v[campi::stampaCertificati::ImportoCertificato.indice()] = importo;
        ASSERT_TRUE(db->aggiungi(tabelle::StampaCertificati, v));
    }
    // Three books, two sections, an item missing from the offered prices, an item typed in another case:
    // A.01 (list 105, offered 100, labour 20 per unit at the offered price) 60 + 30 + 10; S.01 (500) 1 in
    // section 2; Z.99, missing, 5.
    void treLibretti() {
        offerta("1", "A.01", 1, 105, 21, 100.0);
        offerta("2", "S.01", 2, 500, 0, 500.0);
        // Book 1's first measurement has two detail lines, 40 and 20.
        misura(1, 1, "1", "A.01", {t("40"), t("20")});
        misura(1, 2, "2", "S.01", {t("1")});
        misura(1, 3, "1", "Z.99", {t("5")});
        misura(2, 1, "1", "A.01", {t("30")});
        misura(3, 1, "1", "a.01", {t("10")});
    }
    ContestoDocumento contesto(int numero, bool finale = false) {
        QStringList testi(td::Quanti);
        testi[td::Numero] = QString::number(numero);
        testi[td::DataStampa] = t("30/06/2026");
        testi[td::Titolo] = t("Lavori stradali");
        testi[td::FirmaSinistra] = t("Il Direttore dei Lavori");
        testi[td::NomeSinistra] = t("ing. Rossi");
        testi[td::FirmaCentro] = t("Il Responsabile del Procedimento");
        testi[td::FirmaDestra] = t("L'Impresa");
        auto c = leggiContestoDocumento(*db, numero, testi, finale, formati());
        // A failed read is reported with its error, and an empty context is returned so the test
        // can carry on.
        EXPECT_TRUE(c) << lvx::test::errore(c);
        return c.valoreOppure(ContestoDocumento{});
    }
    void registro(stampa::SpoolStampa& spool, int numero, bool numerare = false) {
        ASSERT_TRUE(GeneraRegistro(spool, *db, contesto(numero), *ini, numerare));
        // fuoriAreaStampabile is expected to find nothing printed outside the printable area.
        EXPECT_EQ(lvx::test::fuoriAreaStampabile(spool), QStringList());
    }
    void sal(stampa::SpoolStampa& spool, int numero, bool finale = false) {
        const auto fatto = StampaStatoAvanzamento(spool, *db, contesto(numero, finale), *ini);
        ASSERT_TRUE(fatto) << lvx::test::errore(fatto);
        EXPECT_EQ(lvx::test::fuoriAreaStampabile(spool), QStringList());
    }
    QVariant campo(int libretto, int numero, const CampoSchema& c) {
        const auto r = db->cerca(tabelle::LibrettoMisure.nome(), {*chiaveMisura(libretto, numero)});
        // If the lookup fails or finds no row, the text mancante comes back instead, so a
        // comparison with it fails visibly.
        return r && *r ? (*r)->valore(c) : QVariant(QStringLiteral("mancante"));
    }

    // Declared before db, so it is destroyed after it: the database closes before the temporary
    // folder goes.
    lvx::test::CartellaTemporanea cartella;
    std::unique_ptr<Archivio> db;
    std::unique_ptr<FileIni> ini;
};

} // namespace lvx::test::contabilita

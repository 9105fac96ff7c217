// The document window on screen: the number list with its last entry chosen, the texts of a number,
// saving, and the questions: a changed report is offered for saving before another number is shown and
// when the window closes; a changed signature alone is not.
#include "accounting/LibriMisure.h"
#include "base/FileIni.h"
#include "documents/windows/FinestraStampaDocumento.h"
#include "input/windows/CampiFinestra.h"
#include "state/AperturaDocumenti.h"
#include "state/StatoProgramma.h"
#include "support/AnteprimaDiProva.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"
#include "support/MisureDiProva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace lvx;
namespace td = testoDocumento;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

class FinestraDocumento : public ::testing::Test {
protected:
    void SetUp() override {
        const QString percorso = test::creaLavoro(c.percorso(t("Scuola.LVX")));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        ASSERT_TRUE(ini->ScriviIni(t("Firme Libretto"), t("destra"), t("Il D.L.")));
        for (const auto& [tipo, libretto] : {std::pair{TipoLibretto::Misura, 1}, {TipoLibretto::Misura, 5},
                                            {TipoLibretto::Corpo, 3}})
            ASSERT_TRUE(stato.DbLavoro->aggiungi(tabellaLibretto(tipo), test::rigaMisura(libretto, 1, t("1"), t("A"))));
    }
    std::unique_ptr<FinestraStampaDocumento> finestra(TipoDocumento tipo, int modoSAL = modoSal::Stato) {
        auto f = std::make_unique<FinestraStampaDocumento>(stato, interazione, ini.get(), tipo, modoSAL);
        f->show();
        return f;
    }
    static QString testo(FinestraStampaDocumento& f, int i) { return GestoreCampi::testo(f.dato(i)); }
    // A text typed into input i (the report's edit signals the change, as typing does).
    static void imposta(FinestraStampaDocumento& f, int i, const char* valore) {
        if (auto* testo = qobject_cast<QPlainTextEdit*>(f.dato(i)))
            testo->setPlainText(t(valore));
        else
            GestoreCampi::impostaTesto(f.dato(i), t(valore));
    }
    QVariant campoSalvato(const TabellaSchema& tabella, int numero, int campo) {
        const auto r = stato.DbLavoro->cerca(tabella.nome(), {numero});
        return r && *r ? (*r)->valori.value(campo) : QVariant(t("mancante"));
    }

    test::CartellaTemporanea c;
    StatoProgramma stato;
    test::InterazioneFinta interazione;
    std::unique_ptr<FileIni> ini;
};

TEST_F(FinestraDocumento, NumeriTestiESalvataggio) {
    auto f = finestra(TipoDocumento::Libretto);
    EXPECT_EQ(f->windowTitle(), t("Stampa Libretto delle Misure"));
    ASSERT_EQ(f->numeri()->count(), 3);
    EXPECT_EQ(f->numeri()->itemText(1), t("3"));
    EXPECT_EQ(f->numero(), 5);
    EXPECT_EQ(f->schede()->tabText(1), t("FIRME"));
    EXPECT_EQ(testo(*f, td::FirmaSinistra), t("Il D.L."));
    EXPECT_FALSE(f->opzione());

    imposta(*f, td::Titolo, "Scuola media");
    imposta(*f, td::NomeSinistra, "ing. Rossi");
    interazione.risposte = {true};
    EXPECT_EQ(f->Memorizza(), FinestraStampaDocumento::Esito::Salvato);
    EXPECT_EQ(interazione.domande, QStringList{t("Vuoi salvare i cambiamenti?")});
    EXPECT_EQ(campoSalvato(tabelle::StampaLibretti, 5, td::Titolo).toString(), t("Scuola media"));
    EXPECT_EQ(campoSalvato(tabelle::StampaLibretti, 5, td::FirmaSinistra).toString(), t("Il D.L."));

    // A signature changed and the window closed: no question, nothing saved.
    imposta(*f, td::NomeSinistra, "ing. Verdi");
    interazione.domande.clear();
    f->close();
    EXPECT_TRUE(interazione.domande.isEmpty());
    EXPECT_EQ(campoSalvato(tabelle::StampaLibretti, 5, td::NomeSinistra).toString(), t("ing. Rossi"));
}

TEST_F(FinestraDocumento, RelazioneModificataChiedePrimaDiCambiareNumero) {
    auto f = finestra(TipoDocumento::Libretto);
    imposta(*f, td::Relazione, "Relazione del libretto 5");
    EXPECT_TRUE(f->modificato());
    // No: the text typed for book 5 is dropped, never carried to book 1 nor saved there.
    interazione.risposte = {false};
    f->numeri()->setCurrentIndex(0);
    EXPECT_EQ(interazione.domande, QStringList{t("Vuoi salvare i cambiamenti?")});
    EXPECT_EQ(f->numero(), 1);
    EXPECT_EQ(testo(*f, td::Relazione), QString());
    EXPECT_FALSE(f->modificato());
    EXPECT_EQ(campoSalvato(tabelle::StampaLibretti, 5, td::Relazione).toString(), t("mancante"));

    // Yes: saved under the number it was typed for.
    imposta(*f, td::Relazione, "Relazione del libretto 1");
    interazione.risposte = {true};
    f->numeri()->setCurrentIndex(2);
    EXPECT_EQ(campoSalvato(tabelle::StampaLibretti, 1, td::Relazione).toString(), t("Relazione del libretto 1"));
    EXPECT_EQ(campoSalvato(tabelle::StampaLibretti, 5, td::Relazione).toString(), t("mancante"));

    // Closing with a changed report asks too.
    imposta(*f, td::Relazione, "Ultima");
    interazione.domande.clear();
    interazione.risposte = {true};
    f->close();
    EXPECT_EQ(interazione.domande, QStringList{t("Vuoi salvare i cambiamenti?")});
    EXPECT_EQ(campoSalvato(tabelle::StampaLibretti, 5, td::Relazione).toString(), t("Ultima"));
}

TEST_F(FinestraDocumento, AltriDocumenti) {
    struct Caso {
        TipoDocumento tipo;
        const char* titolo;
        const char* opzione;
    };
    const Caso casi[] = {
        {TipoDocumento::Registro, "Stampa Registro di Contabilità", "Stato Finale Lavori"},
        {TipoDocumento::Sal, "Stampa Stato Avanzamento Lavori", "Stato Finale Lavori"},
        {TipoDocumento::Sommario, "Stampa Sommario del Registro di contabilità", "Stampa sviluppi"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.titolo);
        auto f = finestra(caso.tipo);
        EXPECT_EQ(f->windowTitle().toLower(), t(caso.titolo).toLower());
        ASSERT_TRUE(f->opzione());
        EXPECT_EQ(f->opzione()->text(), t(caso.opzione));
        ASSERT_EQ(f->numeri()->count(), 5);
        EXPECT_EQ(f->numero(), 5);
        interazione.messaggi.clear();
        ASSERT_TRUE(f->pulsante(t("Stampa")));
        // The register, the statement and the summary of number 5 go to the preview.
        int pagine = 0;
        EXPECT_TRUE(test::inAnteprima([&] { f->pulsante(t("Stampa"))->click(); },
                                      [&](stampa::FinestraAnteprima& a) { pagine = a.stato().pagine(); }));
        EXPECT_GE(pagine, 2);
        EXPECT_TRUE(interazione.messaggi.isEmpty()) << interazione.messaggi.join(u'\n').toStdString();
        // Printing the register numbers its entries; the statement writes nothing.
        const auto misura = stato.DbLavoro->cerca(tabelle::LibrettoMisure.nome(), {*chiaveMisura(5, 1)});
        ASSERT_TRUE(misura && *misura);
        EXPECT_EQ((*misura)->valore(campi::libretto::NumeroCont).toInt(), 1);
    }
}

// The statement's window opened from the summaries' entries: the variation check with its own caption
// and no saving; each mode prints its one-page summary, and closing forgets the mode.
TEST_F(FinestraDocumento, ModiDelloStatoAvanzamento) {
    struct Caso {
        int modo;
        const char* titolo;
        bool memorizza;
    };
    const Caso casi[] = {
        {modoSal::VariazioniDL, "Controllo variazioni ordinate dal D.L.", false},
        {modoSal::Finanziamento, "Stampa Stato Avanzamento Lavori", true},
        {modoSal::Supplementare, "Stampa Stato Avanzamento Lavori", true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.modo);
        auto f = finestra(TipoDocumento::Sal, caso.modo);
        EXPECT_EQ(f->windowTitle().toLower(), t(caso.titolo).toLower());
        EXPECT_EQ(f->pulsante(t("BtMem"))->isEnabled(), caso.memorizza);
        int pagine = 0;
        interazione.messaggi.clear();
        EXPECT_TRUE(test::inAnteprima([&] { f->pulsante(t("Stampa"))->click(); },
                                      [&](stampa::FinestraAnteprima& a) { pagine = a.stato().pagine(); }));
        EXPECT_EQ(pagine, 1);
        EXPECT_TRUE(interazione.messaggi.isEmpty()) << interazione.messaggi.join(u'\n').toStdString();
    }
    EXPECT_EQ(finestra(TipoDocumento::Sal)->modoSAL(), modoSal::Stato);
    EXPECT_EQ(finestra(TipoDocumento::Registro, modoSal::VariazioniDL)->modoSAL(), modoSal::Stato);
}

} // namespace

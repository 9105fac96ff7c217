/*
 * These tests drive the main window the way a user does. They trigger actions found by object
 * name, and handle modal windows with zero-delay timers that fire inside those windows' event
 * loops. Each window is built from a settings path in the test folder and owns the fake
 * interaction; the fixture keeps a raw pointer to that fake so it can queue files and answers and
 * read the messages. The cases cover first start and saved recent files, buttons that need a job,
 * the accounting and quantities browsers and the windows they open, exit with and without saving
 * settings, a child window that refuses to close, files passed in by another start, restored
 * placement, help, print preview, the price-list browser and the two imports.
 */
#include "accounting/windows/FinestraAnalisi.h"
#include "accounting/windows/FinestraConsultaCONT.h"
#include "accounting/windows/FinestraLibretto.h"
#include "accounting/windows/FinestraPrezziOfferti.h"
#include "archive/Archivio.h"
#include "documents/windows/FinestraStampaDocumento.h"
#include "input/ModelloGriglia.h"
#include "input/windows/GrigliaModifica.h"
#include "base/FileIni.h"
#include "shell/GestioneLavori.h"
#include "print/windows/FinestraAnteprima.h"
#include "shell/windows/FinestraGuida.h"
#include "shell/windows/FinestraPrincipale.h"
#include "quantities/windows/FinestraConsultaLVX.h"
#include "quantities/windows/FinestraSicurezza.h"
#include "pricelist/windows/FinestraConsultaEPU.h"
#include "pricelist/windows/FinestraImportaElenco.h"
#include "quantities/windows/FinestraImportaComputo.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"
#include "support/InterazioneFinta.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// A child window with unsaved changes whose save question is answered "keep me open".
class FinestraCheRifiuta : public QWidget {
protected:
    // Ignoring the close event keeps this child window open, so both closing the main window and
    // switching jobs run into a window that will not close.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

class FinestraPrincipaleTest : public ::testing::Test {
protected:
    // The fake's ownership moves into the window. dialoghi stays valid only while that window
    // lives, and the next call to avvia points it at a new fake.
    std::unique_ptr<FinestraPrincipale> avvia() {
        auto finta = std::make_unique<test::InterazioneFinta>();
        dialoghi = finta.get();
        auto f = std::make_unique<FinestraPrincipale>(percorsoIni(), std::move(finta));
        f->show();
        // Events are processed so the maximised state and visibility are settled before anything
        // is checked.
        QApplication::processEvents();
        return f;
    }
    QString percorsoIni() const { return cartella.percorso(QStringLiteral("lvx.ini")); }
    // The failed expectation names the missing action, so a renamed object name shows up by name.
    static QAction* azione(FinestraPrincipale& f, const char* nome) {
        QAction* a = f.findChild<QAction*>(QString::fromLatin1(nome));
        EXPECT_NE(a, nullptr) << nome;
        return a;
    }
    QString nuovo(FinestraPrincipale& f, const char* nome) {
        const QString p = cartella.percorso(QString::fromUtf8(nome));
        dialoghi->file.push_back(p);
        azione(f, "azioneNuovoLavoro")->trigger();
        // The returned path assumes the program adds ".LVX" to a name given without an extension.
        return p + QStringLiteral(".LVX");
    }

    test::CartellaTemporanea cartella;
    test::InterazioneFinta* dialoghi = nullptr;
};

TEST_F(FinestraPrincipaleTest, PrimoAvvioNuovoLavoroERecentiDopoLaRiapertura) {
    QString primo, secondo;
    {
        auto f = avvia();
        EXPECT_EQ(f->windowTitle(), GestioneLavori::didascaliaIniziale());
        EXPECT_TRUE(f->windowState().testFlag(Qt::WindowMaximized));
        for (int i = 1; i <= 4; ++i)
            EXPECT_FALSE(azione(*f, QStringLiteral("azioneRecente%1").arg(i).toLatin1().constData())->isVisible());
        EXPECT_TRUE(f->stato().formati.App_PU_Cal.isEmpty());

        primo = nuovo(*f, "Primo");
        EXPECT_EQ(f->windowTitle(), QStringLiteral("LVX - ") + primo);
        EXPECT_EQ(f->testoPannello(3), QStringLiteral("Codice lavoro: ") + primo);
        EXPECT_EQ(f->stato().formati.App_PU_Cal, QStringLiteral("#######0.000"));
        // The "&" in this name checks that captions double it and that opening from the caption
        // still finds the file.
        secondo = nuovo(*f, "Secondo & C");
        QAction* recente2 = azione(*f, "azioneRecente2");
        EXPECT_TRUE(recente2->isVisible());
        EXPECT_EQ(recente2->text(), QStringLiteral("&2 ") + primo);
        EXPECT_EQ(azione(*f, "azioneRecente1")->text(), QStringLiteral("&1 ") + QString(secondo).replace(QLatin1Char('&'), QStringLiteral("&&")));

        recente2->trigger();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Lvx - ") + primo);
        EXPECT_EQ(f->stato().CodiceLavoro, primo);
        // Leaving through azioneUscita writes the settings file. The first job, reopened last, is
        // saved as File1 ahead of the second, and "2" is saved as Stato for the maximised window.
        azione(*f, "azioneUscita")->trigger();
        EXPECT_FALSE(f->isVisible());
    }
    FileIni ini(percorsoIni());
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Main"), QStringLiteral("File1")), primo);
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Main"), QStringLiteral("File2")), secondo);
    // Only two jobs were opened, so no File3 key is written.
    EXPECT_FALSE(ini.LeggiIni(QStringLiteral("Main"), QStringLiteral("File3")));
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Main"), QStringLiteral("Stato")), QStringLiteral("2"));

    auto f = avvia();
    EXPECT_EQ(azione(*f, "azioneRecente2")->text(), QStringLiteral("&2 ") + QString(secondo).replace(QLatin1Char('&'), QStringLiteral("&&")));
    azione(*f, "azioneRecente2")->trigger(); // "&" in a path opens the right file
    EXPECT_EQ(f->stato().CodiceLavoro, secondo);
}

TEST_F(FinestraPrincipaleTest, PulsantiDelLavoroChiedonoPrimaUnLavoro) {
    auto f = avvia();
    // The fake has no queued file, so the job request counts as cancelled and neither a message
    // nor a window follows.
    azione(*f, "pulsanteLVX")->trigger(); // dialog cancelled: nothing else happens
    EXPECT_EQ(dialoghi->richiesteFile.size(), 1);
    EXPECT_EQ(dialoghi->richiesteFile[0].titolo, QStringLiteral("Selezionare codice computo"));
    EXPECT_TRUE(dialoghi->messaggi.isEmpty());

    const QString lavoro = test::creaLavoro(cartella.percorso(QStringLiteral("Esistente.LVX")));
    dialoghi->file.push_back(lavoro);
    // The accounting button first asks for a job, here the queued one, and then opens its browser.
    azione(*f, "pulsanteContab")->trigger();
    EXPECT_EQ(f->stato().CodiceLavoro, lavoro);
    // The accounting browser, brought forward when asked for again; its "EPU" opens the offered prices
    // as a child window, once; a document not built yet says so.
    azione(*f, "pulsanteContab")->trigger();
    // A second press finds the browser already open and adds no second one.
    ASSERT_EQ(f->findChildren<FinestraConsultaCONT*>().size(), 1);
    FinestraConsultaCONT* cont = f->consultaCont();
    ASSERT_TRUE(cont);
    cont->findChild<QAction*>(QStringLiteral("EPU"))->trigger();
    cont->findChild<QAction*>(QStringLiteral("EPU"))->trigger();
    EXPECT_EQ(f->findChildren<FinestraPrezziOfferti*>().size(), 1);
    EXPECT_TRUE(dialoghi->messaggi.isEmpty()) << dialoghi->messaggi.join(u'|').toStdString();
    // The print menu's entries open their document windows, modal; the summaries' entries open the
    // statement's window in their mode.
    const auto apriDocumento = [&](const char* voce) {
        std::pair<QString, int> aperta;
        QTimer::singleShot(0, [&] {
            if (auto* documento = qobject_cast<FinestraStampaDocumento*>(QApplication::activeModalWidget())) {
                aperta = {documento->windowTitle(), documento->modoSAL()};
                documento->reject();
            }
        });
        cont->findChild<QAction*>(QString::fromLatin1(voce))->trigger();
        return aperta;
    };
    EXPECT_EQ(apriDocumento("Libretto"), std::pair(QStringLiteral("Stampa Libretto delle Misure"), 0));
    // The expected SAL modes are 0 for the booklet, 3 for AndFin and 1 for VarDL.
    EXPECT_EQ(apriDocumento("AndFin"), std::pair(QStringLiteral("Stampa Stato Avanzamento Lavori"), 3));
    EXPECT_EQ(apriDocumento("VarDL"), std::pair(QStringLiteral("Controllo variazioni ordinate dal D.L."), 1));
    EXPECT_TRUE(dialoghi->messaggi.isEmpty()) << dialoghi->messaggi.join(u'|').toStdString();
    dialoghi->beep_ = 0;
    cont->findChild<QAction*>(QStringLiteral("Analisi"))->trigger();
    EXPECT_EQ(f->findChildren<FinestraAnalisi*>().size(), 1);

    // A double-click opens the measurement in the measured-works window; a line added and saved moves the
    // browser's totals.
    ASSERT_TRUE(f->stato().DbLavoro->aggiungi(
        tabelle::PrezziOfferti, {QStringLiteral("1"), QStringLiteral("A.01"), QVariant(), QVariant(), QVariant(),
                                 QStringLiteral("m"), 2.5, QVariant(), QVariant(), 1.0, QStringLiteral("A"), 1}));
    // One booklet line for A.01 with amount 5.0 and labour 2.0 gives the browser a total of 5,00
    // once RicercaDocumenti reloads it.
    QVariantList misura = test::rigaMisura(1, 1, QStringLiteral("1"), QStringLiteral("A.01"));
    misura[campi::libretto::Sviluppi.indice()] = QStringLiteral("riga\t2\t2,000\r\n");
    misura[campi::libretto::Importo.indice()] = 5.0;
    misura[campi::libretto::MdO.indice()] = 2.0;
    ASSERT_TRUE(f->stato().DbLavoro->aggiungi(tabelle::LibrettoMisure, misura));
    cont->RicercaDocumenti();
    EXPECT_EQ(cont->totaleLavori(), QStringLiteral("LAVORI = 5,00"));
    cont->apriRiga(0);
    FinestraLibretto* libretto = f->libretto(TipoLibretto::Misura);
    ASSERT_TRUE(libretto);
    EXPECT_EQ(qobject_cast<QLineEdit*>(libretto->casella(caselleMisura::Voce))->text(), QStringLiteral("A.01"));
    libretto->modello()->aggiungiRiga();
    // Quantity 4 is typed into the new row, and the cell is confirmed through the grid's signal
    // before saving with a "yes" answer.
    libretto->modello()->impostaCella(1, 2, QStringLiteral("4"));
    Q_EMIT libretto->griglia()->cellaConfermata(1, 2);
    dialoghi->risposte = {true};
    EXPECT_EQ(libretto->Memorizza(), FinestraLibretto::Esito::Salvato);
    cont->RicercaDocumenti();
    // Adding 4 at the offered price 2.5 adds 10, so the works total goes from 5,00 to 15,00 and
    // labour reaches 6,00.
    EXPECT_EQ(cont->totaleLavori(), QStringLiteral("LAVORI = 15,00"));
    EXPECT_EQ(cont->totaleManodopera(), QStringLiteral("MANODOPERA = 6,00"));
    EXPECT_TRUE(dialoghi->messaggi.isEmpty()) << dialoghi->messaggi.join(u'|').toStdString();
    azione(*f, "pulsanteEPU")->trigger(); // the price list is asked for, job or not; cancelled here
    EXPECT_TRUE(dialoghi->messaggi.isEmpty());
    // Three requests in all: the cancelled job request, the one answered when accounting opened
    // the job, and the price list. The second accounting press asked for nothing.
    ASSERT_EQ(dialoghi->richiesteFile.size(), 3);
    EXPECT_EQ(dialoghi->richiesteFile[2].titolo, QStringLiteral("Selezionare Elenco Prezzi"));
    EXPECT_EQ(f->stato().DbElenco, nullptr);
}

TEST_F(FinestraPrincipaleTest, IlMenuComputoApreLeTabelleEIDatiGeneraliDelLavoro) {
    auto f = avvia();
    // With no job, the Blocchi command asks for one; cancelling it opens nothing.
    azione(*f, "azioneBlocchi")->trigger(); // no job: one is asked for; cancelled, nothing opens
    ASSERT_EQ(dialoghi->richiesteFile.size(), 1);
    EXPECT_EQ(dialoghi->richiesteFile[0].titolo, QStringLiteral("Selezionare codice computo"));

    dialoghi->file.push_back(test::creaLavoro(cartella.percorso(QStringLiteral("Menu.LVX"))));
    QStringList aperte;
    // Every command needs its own timer armed first, because each singleShot closes only the one
    // modal window open when it fires.
    const auto chiudiLaModale = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                aperte << w->windowTitle();
                w->close();
            }
        });
    };
    chiudiLaModale();
    azione(*f, "azioneGruppi")->trigger();
    chiudiLaModale();
    azione(*f, "azioneDatiGenerali")->trigger();
    EXPECT_EQ(aperte, QStringList({QStringLiteral("Tabelle LVX - Gruppi"), QStringLiteral("Dati generali")}));
    // Gruppi opened the queued job and Dati generali reused it, so only one more request was made.
    EXPECT_EQ(dialoghi->richiesteFile.size(), 2) << "the job opened once is used by the next command";
    EXPECT_TRUE(dialoghi->messaggi.isEmpty());
}

TEST_F(FinestraPrincipaleTest, IlPulsanteLvxApreIlComputoEDaLiLElencoPrezziDelLavoro) {
    auto f = avvia();
    dialoghi->file.push_back(test::creaLavoro(cartella.percorso(QStringLiteral("Hub.LVX"))));
    azione(*f, "pulsanteLVX")->trigger();
    ASSERT_NE(f->consultaLvx(), nullptr);
    // The job's quantities browser is the only child window, and asking again brings it forward
    // instead of adding another.
    EXPECT_TRUE(f->consultaLvx()->windowTitle().endsWith(QStringLiteral(" - LVX")));
    azione(*f, "pulsanteLVX")->trigger(); // brought forward, not opened twice
    EXPECT_EQ(f->areaFinestre()->subWindowList().size(), 1);
    f->consultaLvx()->findChild<QAction*>(QStringLiteral("EPU"))->trigger();
    // The browser's EPU action adds the job price list as a second child window.
    EXPECT_EQ(f->areaFinestre()->subWindowList().size(), 2);
    // "Sicurezza" opens the project cost summary modally, as the measured works' caller.
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<FinestraSicurezza*>(QApplication::activeModalWidget());
        ASSERT_TRUE(s);
        vista = true;
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Quadro Economico dell'Opera"));
        EXPECT_EQ(s->chiamante(), QStringLiteral("A Misura"));
        // A "No" is queued just before reject(), ready for a cancellable question that comes up
        // while the summary closes.
        dialoghi->risposteAnnullabili.push_back(Interazione::Risposta::No);
        s->reject();
    });
    f->consultaLvx()->findChild<QAction*>(QStringLiteral("Sicurezza"))->trigger();
    EXPECT_TRUE(vista);
    EXPECT_TRUE(dialoghi->messaggi.isEmpty());
}

TEST_F(FinestraPrincipaleTest, UscitaDallaBarraNonScriveLeImpostazioni) {
    test::scriviFile(percorsoIni(), "[Main]\n; a mano\nStato=0\n");
    const QByteArray prima = test::contenuto(percorsoIni());
    auto f = avvia();
    nuovo(*f, "Lavoro");
    azione(*f, "pulsanteUscita")->trigger();
    EXPECT_FALSE(f->isVisible());
    // Leaving through the toolbar button leaves the hand-written settings file byte for byte as it
    // was, even after a job was created.
    EXPECT_EQ(test::contenuto(percorsoIni()), prima);
}

TEST_F(FinestraPrincipaleTest, UnaFinestraCheNonSiChiudeFermaLUscita) {
    auto f = avvia();
    auto* figlia = f->areaFinestre()->addSubWindow(new FinestraCheRifiuta);
    figlia->show();
    // The refusing window blocks a new job: the program only shows the open-windows message.
    nuovo(*f, "Bloccato");
    EXPECT_EQ(dialoghi->messaggi, QStringList(QStringLiteral("Chiudere finestre aperte prima di selezionale un altro lavoro")));
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    // Neither the refused close nor the exit button writes a settings file.
    EXPECT_FALSE(QFile::exists(percorsoIni()));
    azione(*f, "pulsanteUscita")->trigger();
    EXPECT_TRUE(f->isVisible());
}

// A file handed over by a later start: a job opens once the open windows have closed (one that refuses
// keeps the job in place), a price list opens in its browser, an empty path only shows the window.
TEST_F(FinestraPrincipaleTest, FileConsegnatoDaUnAltroAvvio) {
    auto f = avvia();
    const QString primo = nuovo(*f, "Primo");
    const QString secondo = test::creaLavoro(cartella.percorso(QStringLiteral("Secondo.LVX")));
    ASSERT_EQ(f->stato().CodiceLavoro, primo);

    auto* ostinata = f->areaFinestre()->addSubWindow(new FinestraCheRifiuta);
    ostinata->show();
    // The child window refuses to close, so the job passed in is not opened and the first job
    // stays open. It is then deleted so it does not block the next steps.
    f->apriConsegnato(secondo);
    EXPECT_EQ(f->stato().CodiceLavoro, primo);
    delete ostinata;

    // A plain child window closes, so the switch goes ahead and leaves no child windows.
    f->areaFinestre()->addSubWindow(new QWidget)->show();
    f->apriConsegnato(secondo);
    EXPECT_EQ(f->stato().CodiceLavoro, secondo);
    EXPECT_TRUE(f->areaFinestre()->subWindowList().isEmpty());

    // An empty path only shows the window and keeps the current job.
    f->apriConsegnato(QString());
    EXPECT_EQ(f->stato().CodiceLavoro, secondo);
    const QString elenco = cartella.percorso(QStringLiteral("Esempio.EPU"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LVX_SORGENTI "/resources/esempi/Esempio.EPU"), elenco));
    // QFile::copy keeps the source file's permissions, so the copied archive is made writable for
    // its owner.
    ASSERT_TRUE(QFile::setPermissions(elenco, QFile::ReadOwner | QFile::WriteOwner));
    f->apriConsegnato(elenco);
    ASSERT_NE(f->consultaEpu(), nullptr);
    EXPECT_EQ(f->stato().NomeElenco, elenco);
    // A price list passed in opens in its own browser without changing the open job.
    EXPECT_EQ(f->stato().CodiceLavoro, secondo);
    EXPECT_TRUE(dialoghi->messaggi.isEmpty()) << dialoghi->messaggi.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FinestraPrincipaleTest, CollocazioneRidottaOFuoriSchermoNonSiRipete) {
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored state is 1, the size is large, and the top-left corner is set far below and to
    // the right of the available screen.
    test::scriviFile(percorsoIni(), QStringLiteral("[Main]\nStato=1\nAltezza=6000\nLarghezza=9000\nAlto=%1\nSinistra=%2\n")
                                        .arg((schermo.bottom() + 5000) * 15)
                                        .arg((schermo.right() + 5000) * 15)
                                        .toLatin1());
    auto f = avvia();
    EXPECT_FALSE(f->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(schermo.intersects(f->geometry())) << f->geometry().x() << "," << f->geometry().y();
    // The window is not minimised, is placed where it overlaps the screen, and falls back to
    // 600×400 instead of the stored size.
    EXPECT_EQ(f->size(), QSize(600, 400));
}

TEST_F(FinestraPrincipaleTest, GuidaMostraContenutiEUtilizzo) {
    auto f = avvia();
    f->MostraGuida(FinestraGuida::Contenuti);
    auto* guida = f->findChild<FinestraGuida*>();
    ASSERT_NE(guida, nullptr);
    EXPECT_TRUE(guida->isVisible());
    EXPECT_EQ(guida->paginaCorrente(), QStringLiteral("indice.html"));
    f->MostraGuida(FinestraGuida::UtilizzoGuida);
    EXPECT_EQ(guida->paginaCorrente(), QStringLiteral("uso_guida.html"));
    f->close();
    // Closing the main window also hides the help window.
    EXPECT_FALSE(guida->isVisible()); // the help closes with the program
}

TEST_F(FinestraPrincipaleTest, ProvaDiStampaNellAnteprima) {
    auto f = avvia();
    QString didascalia;
    bool pdf = false;
    QTimer::singleShot(0, [&] {
        // The preview is searched among top-level widgets instead of through activeModalWidget; it
        // must show "Pagina 1" and offer the PDF button.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<stampa::FinestraAnteprima*>(w)) {
                didascalia = a->didascaliaNavigatore();
                pdf = a->pulsantePdf()->isVisibleTo(a);
                a->reject();
            }
    });
    azione(*f, "azioneProvaStampa")->trigger();
    EXPECT_EQ(didascalia, QStringLiteral("Pagina 1"));
    EXPECT_TRUE(pdf);
    EXPECT_TRUE(dialoghi->messaggi.isEmpty());
}

} // namespace

namespace {

TEST_F(FinestraPrincipaleTest, IlPulsanteEpuApreLElencoFinoAllaChiusuraDellaConsultazione) {
    auto f = avvia();
    const QString elenco = cartella.percorso(QStringLiteral("Esempio.EPU"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LVX_SORGENTI "/resources/esempi/Esempio.EPU"), elenco));
    ASSERT_TRUE(QFile::setPermissions(elenco, QFile::ReadOwner | QFile::WriteOwner));
    dialoghi->file.push_back(elenco);
    azione(*f, "pulsanteEPU")->trigger();
    ASSERT_EQ(dialoghi->richiesteFile.size(), 1);
    // The filter string is exactly the one passed to the file dialog.
    EXPECT_EQ(dialoghi->richiesteFile[0].filtro, QStringLiteral("Elenco Prezzi (*.EPU)|*.epu"));
    ASSERT_NE(f->consultaEpu(), nullptr);
    ASSERT_NE(f->stato().DbElenco, nullptr);
    EXPECT_EQ(f->stato().NomeElenco, elenco);
    EXPECT_EQ(f->consultaEpu()->windowTitle(), QStringLiteral("EPU - ") + elenco);
    EXPECT_EQ(f->testoPannello(4), QStringLiteral("Elenco corrente = ") + elenco);
    EXPECT_TRUE(dialoghi->messaggi.isEmpty()) << dialoghi->messaggi.join(QLatin1Char('\n')).toStdString();

    // Open already: the button brings it forward without asking again.
    azione(*f, "pulsanteEPU")->trigger();
    // Still one request: a browser that is already open is brought forward without asking for a
    // file.
    EXPECT_EQ(dialoghi->richiesteFile.size(), 1);

    // A browser open counts as an open window: no job can be opened over it.
    EXPECT_FALSE(f->areaFinestre()->subWindowList().isEmpty());

    f->areaFinestre()->closeAllSubWindows();
    // Events are processed so the closed browser is gone before the state is checked.
    QApplication::processEvents();
    EXPECT_EQ(f->consultaEpu(), nullptr);
    EXPECT_EQ(f->stato().DbElenco, nullptr);
    EXPECT_TRUE(f->stato().NomeElenco.isEmpty());
    // Closing the browser also releases the price-list archive, its name and the panel text.
    EXPECT_TRUE(f->testoPannello(4).isEmpty());

    // A job archive chosen as a price list is refused with a message; nothing is opened.
    dialoghi->file.push_back(test::creaLavoro(cartella.percorso(QStringLiteral("L.LVX"))));
    azione(*f, "pulsanteEPU")->trigger();
    ASSERT_EQ(dialoghi->messaggi.size(), 1);
    // A job archive is refused as a price list with a message.
    EXPECT_TRUE(dialoghi->messaggi[0].contains(QStringLiteral("non è un elenco prezzi")));
    EXPECT_EQ(f->stato().DbElenco, nullptr);
}

// An import from the File menu while another price list is browsed: the window imports, the list browsed is
// closed with its archive and the new one opens in the browser. The browser's own "Importa..." opens the
// same window.
TEST_F(FinestraPrincipaleTest, LElencoImportatoSiApreInConsultazione) {
    auto f = avvia();
    const QString esempio = cartella.percorso(QStringLiteral("Esempio.EPU"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LVX_SORGENTI "/resources/esempi/Esempio.EPU"), esempio));
    ASSERT_TRUE(QFile::setPermissions(esempio, QFile::ReadOwner | QFile::WriteOwner));
    dialoghi->file.push_back(esempio);
    azione(*f, "pulsanteEPU")->trigger();
    ASSERT_NE(f->consultaEpu(), nullptr);

    const QString nuovo = cartella.percorso(QStringLiteral("Importato.EPU"));
    bool vista = false;
    // The import window is found among top-level widgets. It is given the CSV file and a
    // destination, and its import button is clicked.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* finestra = qobject_cast<FinestraImportaElenco*>(w)) {
                vista = true;
                finestra->impostaFile(QStringLiteral(LVX_SORGENTI "/tests/pricelist/dati/elenco.csv"));
                finestra->impostaDestinazione(nuovo);
                finestra->findChild<QPushButton*>(QStringLiteral("importa"))->click();
            }
    });
    azione(*f, "azioneImportaElenco")->trigger();
    ASSERT_TRUE(vista);
    EXPECT_TRUE(dialoghi->messaggi.isEmpty()) << dialoghi->messaggi.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(f->consultaEpu(), nullptr);
    EXPECT_EQ(f->stato().NomeElenco, nuovo);
    EXPECT_EQ(f->consultaEpu()->windowTitle(), QStringLiteral("EPU - ") + nuovo);
    // The old list's browser was replaced, not added to: one child window shows the imported list.
    EXPECT_EQ(f->areaFinestre()->subWindowList().size(), 1);

    bool dalBrowser = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* finestra = qobject_cast<FinestraImportaElenco*>(w)) {
                dalBrowser = true;
                finestra->reject();
            }
    });
    // The browser's Importa action opens the same import window; rejecting it leaves the current
    // list in place.
    f->consultaEpu()->findChild<QAction*>(QStringLiteral("Importa"))->trigger();
    EXPECT_TRUE(dalBrowser);
    EXPECT_EQ(f->stato().NomeElenco, nuovo); // nothing imported: the list browsed stays
}

// "Importa computo XPWE..." from the File menu: the bill becomes a new job beside the file, which then opens
// as the job of the program.
TEST_F(FinestraPrincipaleTest, IlComputoImportatoSiApreComeLavoro) {
    auto f = avvia();
    const QString computo = cartella.percorso(QStringLiteral("Scuola.xpwe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LVX_SORGENTI "/tests/quantities/dati/computo.xpwe"), computo));
    bool vista = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* finestra = qobject_cast<FinestraImportaComputo*>(w)) {
                vista = true;
                finestra->impostaFile(computo);
                // Without the prefix a code would be too long and the import would be refused; F5
                // applies the typed prefix to the preview before the button is clicked.
                finestra->findChild<QLineEdit*>(QStringLiteral("prefisso"))->setText(QStringLiteral("PRJ_"));
                QTest::keyClick(finestra, Qt::Key_F5);
                finestra->findChild<QPushButton*>(QStringLiteral("importa"))->click();
            }
    });
    azione(*f, "azioneImportaComputo")->trigger();
    ASSERT_TRUE(vista);
    EXPECT_TRUE(dialoghi->messaggi.isEmpty()) << dialoghi->messaggi.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(f->stato().lavoroAperto());
    EXPECT_EQ(f->stato().CodiceLavoro, cartella.percorso(QStringLiteral("Scuola.LVX")));
    // The imported job opens as the program's job, at Scuola.LVX next to the XPWE file, with its 8
    // measured rows.
    EXPECT_EQ(f->stato().DbLavoro->contaRighe(QStringLiteral("Computo")).valore(), 8);
}

} // namespace

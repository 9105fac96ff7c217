/*
 * Builds the program's main window: an MDI area for the child windows, a menu, a toolbar and a
 * four-panel status bar. It owns the settings file, the Interazione, the program state and a
 * GestioneLavori, which opens and closes jobs and signals lavoroCambiato so that aggiornaLavoro
 * can refresh the title, the panels and the recent-jobs menu. Each child window is held by a
 * guarded pointer, so a second request brings the open one forward instead of making another.
 * Closing the window first closes every child, any of which may refuse, then closes the help,
 * writes the settings unless told not to, and closes the job.
 */
#include "shell/windows/FinestraPrincipale.h"

#include "accounting/windows/FinestraAnalisi.h"
#include "accounting/windows/FinestraConsultaCONT.h"
#include "accounting/windows/FinestraLibretto.h"
#include "accounting/windows/FinestraPrezziOfferti.h"

#include "base/Collocazione.h"
#include "documents/windows/FinestraCertificato.h"
#include "documents/windows/FinestraStampaDocumento.h"
#include "shell/GestioneLavori.h"
#include "pricelist/AperturaElenco.h"
#include "pricelist/windows/FinestraConsultaEPU.h"
#include "pricelist/windows/FinestraImportaElenco.h"
#include "quantities/windows/FinestraImportaComputo.h"
#include "pricelist/windows/FinestraListaArchivi.h"
#include "print/Anteprima.h"
#include "quantities/windows/FinestraConsultaLVX.h"
#include "quantities/windows/FinestraDatiGenerali.h"
#include "quantities/windows/FinestraEpuComputo.h"
#include "quantities/windows/FinestraTabelleLavoro.h"
#include "print/EsportazionePdf.h"
#include "print/ProvaDiStampa.h"
#include "print/SpoolStampa.h"
#include "print/windows/FinestraAnteprima.h"
#include "base/windows/CollocazioneFinestra.h"
#include "shell/windows/FinestraGuida.h"
#include "shell/windows/FinestraInformazioni.h"
#include "base/windows/InterazioneQt.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace lvx {

namespace {
// Settings section under which the main window's placement is read at start-up and written on
// exit.
const QString sezioneMain = QStringLiteral("Main");
// Indexes into pannelli_, in status-bar order: status text, date, job, price list.
constexpr int pannelloStato = 0;
constexpr int pannelloData = 1;
constexpr int pannelloLavoro = 2;
constexpr int pannelloElenco = 3;
} // namespace

FinestraPrincipale::FinestraPrincipale(const QString& percorsoIni, std::unique_ptr<Interazione> interazione,
                                       QWidget* parent)
    : QMainWindow(parent), ini_(percorsoIni), interazione_(std::move(interazione)) {
    setObjectName(QStringLiteral("FinestraPrincipale"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/lvx.svg")));
    // The default Interazione writes status text into the first panel, and the panels exist only
    // after creaBarraStato, so nothing may report status before that call. repaint paints the text
    // at once, so it shows during long work that does not return to the event loop.
    if (!interazione_)
        interazione_ = std::make_unique<InterazioneQt>(this, [this](const QString& testo) {
            pannelli_[pannelloStato]->setText(testo);
            pannelli_[pannelloStato]->repaint();
        });
    gestione_ = std::make_unique<GestioneLavori>(stato_, ini_, *interazione_);
    // GestioneLavori learns through this callback whether any child window is open; the callback
    // reads area_, so it must not run before the MDI area is created below.
    gestione_->impostaControlloFinestre([this] { return !area_->subWindowList().isEmpty(); });
    connect(gestione_.get(), &GestioneLavori::lavoroCambiato, this, &FinestraPrincipale::aggiornaLavoro);

    area_ = new QMdiArea(this);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    guida_ = new FinestraGuida(this);

    creaBarraStato();
    creaMenu();
    creaBarraStrumenti();
    // With an application-wide context, F3 opens the archive list while any window of the program
    // is active, dialogs included.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this, this, &FinestraPrincipale::apriListaArchivi);
    f3->setContext(Qt::ApplicationShortcut);

    // Start-up: placement, formats, backup flag, recent jobs, separators, table slots.
    resize(800, 600);
    ripristinaCollocazione(this, ini_, sezioneMain, Collocazione::chiaviPrincipale(), Collocazione::Ingrandita);
    gestione_->leggiImpostazioni();
    // The separators stay the state's own "," and ".": the program writes and reads numbers with the
    // decimal comma on every machine, whatever the system's settings.
    const auto cartella = preparaCartellaProgramma();
    // A folder failure is reported and start-up goes on with cartellaProgramma left as it was; a
    // failed copy of the sample list is only reported.
    if (cartella) {
        stato_.cartellaProgramma = *cartella;
        if (const auto esempio = copiaElencoDiEsempio(*cartella); !esempio)
            interazione_->MostraErrore(esempio.errore());
    } else {
        interazione_->MostraErrore(cartella.errore());
    }
    stato_.NomiTabelle = nomiTabellePredefiniti();
    // Clears the status text once start-up is done.
    interazione_->MostraStato(QString(), false);
}

FinestraPrincipale::~FinestraPrincipale() {
    // The child windows go while the state they use lives: the browser's end closes its price list in
    // stato_, which the members' destruction would otherwise have freed first.
    qDeleteAll(area_->subWindowList());
}

Interazione& FinestraPrincipale::interazione() { return *interazione_; }

void FinestraPrincipale::creaMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* nuovo = file->addAction(QStringLiteral("&Nuovo lavoro"), this, [this] { gestione_->nuovoLavoro(); });
    nuovo->setObjectName(QStringLiteral("azioneNuovoLavoro"));
    nuovo->setShortcut(QKeySequence::New);
    QAction* apri = file->addAction(QStringLiteral("&Apri lavoro esistente"), this,
                                    [this] { gestione_->apriLavoroEsistente(); });
    apri->setObjectName(QStringLiteral("azioneApriLavoro"));
    apri->setShortcut(QKeySequence::Open);
    file->addSeparator();
    for (int i = 0; i < ElencoRecenti::massimo; ++i) {
        // The slots start empty and hidden until aggiornaLavoro fills them; slot i passes a
        // 1-based number, so the first entry calls apriRecente(1).
        recenti_[i] = file->addAction(QString(), this, [this, i] { gestione_->apriRecente(i + 1); });
        recenti_[i]->setObjectName(QStringLiteral("azioneRecente%1").arg(i + 1));
        recenti_[i]->setVisible(false);
    }
    separatoreRecenti_ = file->addSeparator();
    QAction* importa = file->addAction(QStringLiteral("&Importa elenco prezzi..."), this,
                                       &FinestraPrincipale::importaElencoPrezzi);
    importa->setObjectName(QStringLiteral("azioneImportaElenco"));
    QAction* importaComputo = file->addAction(QStringLiteral("Importa &computo XPWE..."), this,
                                              &FinestraPrincipale::importaComputoXpwe);
    importaComputo->setObjectName(QStringLiteral("azioneImportaComputo"));
    file->addSeparator();
    // Stays hidden until aggiornaLavoro finds at least one recent job.
    separatoreRecenti_->setVisible(false);
    // Exiting from this menu reaches closeEvent with the settings flag still set, so the settings
    // are written.
    QAction* uscita = file->addAction(QStringLiteral("&Uscita"), this, &QWidget::close);
    uscita->setObjectName(QStringLiteral("azioneUscita"));
    uscita->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));

    // The job's tables and general data, until the bill-of-quantities window gives them their buttons.
    QMenu* computo = menuBar()->addMenu(QStringLiteral("&Computo"));
    computo->setObjectName(QStringLiteral("menuComputo"));
    const struct {
        const char* tabella;
        const char* voce;
    } tabelleLavoro[] = {{"Blocchi", "&Blocchi..."}, {"Sezioni", "&Sezioni..."}, {"Gruppi", "&Gruppi..."}};
    for (const auto& t : tabelleLavoro) {
        const QString tabella = QString::fromUtf8(t.tabella);
        // The table name is captured by value, so each entry opens its own table; "Blocchi" also
        // gives the object name "azioneBlocchi".
        QAction* a = computo->addAction(QString::fromUtf8(t.voce), this, [this, tabella] { apriTabellaLavoro(tabella); });
        a->setObjectName(QStringLiteral("azione") + tabella);
    }
    computo->addSeparator();
    QAction* dati = computo->addAction(QStringLiteral("&Dati generali..."), this, &FinestraPrincipale::apriDatiGenerali);
    dati->setObjectName(QStringLiteral("azioneDatiGenerali"));

    QMenu* aiuto = menuBar()->addMenu(QStringLiteral("&?"));
    aiuto->setObjectName(QStringLiteral("menuAiuto"));
    QAction* contenuti = aiuto->addAction(QStringLiteral("Contenuti della &Guida"), this,
                                          [this] { MostraGuida(FinestraGuida::Contenuti); });
    contenuti->setShortcut(QKeySequence::HelpContents);
    aiuto->addAction(QStringLiteral("&Utilizzo della guida"), this, [this] { MostraGuida(FinestraGuida::UtilizzoGuida); });
    aiuto->addSeparator();
    QAction* prova = aiuto->addAction(QStringLiteral("Prova di &stampa ..."), this, &FinestraPrincipale::provaDiStampa);
    prova->setObjectName(QStringLiteral("azioneProvaStampa"));
    aiuto->addSeparator();
    aiuto->addAction(QStringLiteral("&About LVX ..."), this, [this] {
        // The dialog lives on the stack and runs modally, so it is destroyed when exec returns.
        FinestraInformazioni informazioni(*interazione_, this);
        informazioni.exec();
    });
}

void FinestraPrincipale::creaBarraStrumenti() {
    QToolBar* barra = addToolBar(QStringLiteral("Strumenti"));
    barra->setObjectName(QStringLiteral("barraStrumenti"));
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(32, 32));
    struct Pulsante {
        const char* chiave;
        const char* icona;
        const char* suggerimento;
        void (FinestraPrincipale::*comando)();
    };
    // Each row gives the action's text, the icon file under :/icons (uscita gives uscita.svg), the
    // tooltip and the member run on click, and a separator follows the first button only. The exit
    // button runs terminaSenzaImpostazioni, so leaving from the toolbar skips writing the
    // settings.
    const Pulsante pulsanti[] = {
        {"Uscita", "uscita", "Termina il programma", &FinestraPrincipale::terminaSenzaImpostazioni},
        {"EPU", "epu", "Elenco Prezzi Unitari", &FinestraPrincipale::apriElencoPrezzi},
        {"LVX", "lvx", "Computo Metrico", &FinestraPrincipale::apriComputo},
        {"Contab", "contab", "Contabilità Lavori", &FinestraPrincipale::apriContabilita},
    };
    for (const auto& p : pulsanti) {
        QAction* a = barra->addAction(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(p.icona))),
                                      QString::fromUtf8(p.chiave), this, p.comando);
        a->setObjectName(QStringLiteral("pulsante") + QString::fromUtf8(p.chiave));
        a->setToolTip(QString::fromUtf8(p.suggerimento));
        if (&p == &pulsanti[0])
            barra->addSeparator();
    }
}

void FinestraPrincipale::creaBarraStato() {
    for (int i = 0; i < 4; ++i) {
        pannelli_[i] = new QLabel(this);
        pannelli_[i]->setObjectName(QStringLiteral("pannello%1").arg(i + 1));
        // The status and job panels take stretch 1 and the others 0, so spare width goes to those
        // two.
        statusBar()->addWidget(pannelli_[i], i == pannelloStato || i == pannelloLavoro ? 1 : 0);
    }
    // The date is set once at start-up and is not refreshed while the program runs.
    pannelli_[pannelloData]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

QString FinestraPrincipale::testoPannello(int pannello) const {
    // Panel numbers are 1-based, so 2 gives the date; anything outside 1 to 4 gives an empty
    // string.
    return pannello >= 1 && pannello <= 4 ? pannelli_[pannello - 1]->text() : QString();
}

void FinestraPrincipale::aggiornaLavoro() {
    setWindowTitle(gestione_->didascalia());
    pannelli_[pannelloLavoro]->setText(gestione_->pannelloLavoro());
    pannelli_[pannelloElenco]->setText(stato_.NomeElenco.isEmpty() ? QString()
                                                                  : QStringLiteral("Elenco corrente = ") + stato_.NomeElenco);
    const ElencoRecenti& recenti = gestione_->recenti();
    for (int i = 0; i < ElencoRecenti::massimo; ++i) {
        recenti_[i]->setText(recenti.didascalia(i + 1));
        // Each recent action keeps its path as data and is shown only when that path is non-empty.
        recenti_[i]->setData(recenti.percorso(i + 1));
        recenti_[i]->setVisible(!recenti.percorso(i + 1).isEmpty());
    }
    separatoreRecenti_->setVisible(!recenti.vuoto());
}

namespace {

// The suffix test ignores case: "lista.epu" matches, "lista.epu.bak" does not.
bool eElencoPrezzi(const QString& percorso) { return percorso.endsWith(QStringLiteral(".EPU"), Qt::CaseInsensitive); }

} // namespace

bool FinestraPrincipale::apriAllAvvio(const QString& percorso) {
    if (eElencoPrezzi(percorso)) {
        apriElencoPrezzi(percorso);
        // apriElencoPrezzi returns nothing, so success is judged by whether the state now holds an
        // archive.
        return stato_.DbElenco != nullptr;
    }
    return gestione_->apriFile(percorso);
}

void FinestraPrincipale::apriConsegnato(const QString& percorso) {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // The path is compared as text with the open job code and the price list name; a match only
    // brings the window forward.
    if (percorso.isEmpty() || percorso == stato_.CodiceLavoro || percorso == stato_.NomeElenco)
        return;
    // A dialog waiting for an answer holds the program: the file is not opened behind its back.
    if (QWidget* modale = QApplication::activeModalWidget()) {
        interazione_->messaggio(QStringLiteral("Chiudere la finestra «%1» e aprire di nuovo «%2».")
                                    .arg(modale->windowTitle(), QDir::toNativeSeparators(percorso)),
                                Interazione::Icona::Avviso);
        return;
    }
    // A price list replaces only the browser, so the other child windows stay open. A job first
    // needs every child closed, and one refusal cancels the opening.
    if (eElencoPrezzi(percorso)) {
        apriElencoPrezzi(percorso);
        return;
    }
    if (!chiudiFinestreFiglie())
        return;
    gestione_->apriFile(percorso);
}

void FinestraPrincipale::MostraGuida(int tipo) { guida_->MostraGuida(tipo); }

void FinestraPrincipale::provaDiStampa() {
    stampa::FinestraAnteprima::Impostazioni impostazioni;
    // With a job open the PDF is named from the job code; otherwise it goes into the program
    // folder. The job archive is passed only while a job is open.
    impostazioni.nomePdf = stato_.lavoroAperto() ? nomePdf(stato_.CodiceLavoro, QStringLiteral("_ProvaStampa.pdf"))
                                                 : QDir(stato_.cartellaProgramma).filePath(QStringLiteral("Prova_di_stampa.pdf"));
    impostazioni.fileLogo = stampa::fileLogo(stato_.cartellaProgramma);
    impostazioni.stampante = &stato_.stampante;
    impostazioni.pdfA = stato_.pdfA;
    impostazioni.lavoro = stato_.lavoroAperto() ? stato_.DbLavoro.get() : nullptr;
    // The lambda fills the spool through stampa::provaDiStampa, which reads the settings file.
    stampa::FinestraAnteprima::genera(*interazione_, QStringLiteral("Preparazione della prova di stampa"),
                                      [this](stampa::SpoolStampa& spool) { return stampa::provaDiStampa(spool, ini_); },
                                      impostazioni, this);
}

void FinestraPrincipale::apriListaArchivi() {
    // An open list is only brought forward, so there is never a second one.
    if (listaArchivi_) {
        listaArchivi_->raise();
        listaArchivi_->activateWindow();
        return;
    }
    // Asked from a modal window (the item window), the list belongs to it: a window of the main window
    // would be shut out by the modal one and could not be used.
    QWidget* proprietario = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    auto* lista = new FinestraListaArchivi(stato_, *interazione_, proprietario);
    listaArchivi_ = lista;
    lista->show();
}

void FinestraPrincipale::comandoNonDisponibile(const QString& funzione) {
    interazione_->messaggio(messaggioNonDisponibile(funzione), Interazione::Icona::Informazione);
}

void FinestraPrincipale::apriElencoPrezzi() {
    // With a browser already open, its frame is activated in the MDI area and no file is asked
    // for.
    if (consultaEpu_) {
        if (QWidget* cornice = consultaEpu_->parentWidget())
            area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(cornice));
        consultaEpu_->show();
        consultaEpu_->raise();
        return;
    }
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Apri;
    r.titolo = QStringLiteral("Selezionare Elenco Prezzi");
    r.filtro = QStringLiteral("Elenco Prezzi (*.EPU)|*.epu");
    // The file dialog starts in the job's folder when a job is open, else in the program folder; a
    // cancelled choice returns an empty path and nothing happens.
    r.cartellaIniziale = stato_.lavoroAperto() ? stato_.CartellaLavoro : stato_.cartellaProgramma;
    r.deveEsistere = true;
    const QString percorso = interazione_->ScegliFile(r);
    if (!percorso.isEmpty())
        apriElencoPrezzi(percorso);
}

void FinestraPrincipale::apriElencoPrezzi(const QString& percorso) {
    if (consultaEpu_) {
        // One price list is browsed at a time: the one open is closed (and its archive with it) first.
        QWidget* cornice = consultaEpu_->parentWidget();
        (cornice ? cornice : consultaEpu_.data())->close();
        // The frame deletes itself on close through a posted deferred delete. Delivering those
        // events now destroys the browser at once, and its destroyed handler releases the archive.
        // If the pointer still lives, the close was refused and the new list is not opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (consultaEpu_) {
            interazione_->messaggio(QStringLiteral("Chiudere l'elenco prezzi in consultazione prima di aprire '%1'.")
                                        .arg(percorso),
                                    Interazione::Icona::Avviso);
            return;
        }
    }
    // The lambda runs at once and bounds the Attesa, so the wait notice lasts only as long as the
    // opening itself.
    auto aperto = [&] {
        Attesa attesa(*interazione_, QStringLiteral("Apertura dell'elenco prezzi"));
        return lvx::apriElencoPrezzi(percorso);
    }();
    if (!aperto) {
        interazione_->MostraErrore(aperto.errore());
        return;
    }
    // prepara runs on the new archive while aperto still holds it, before the archive moves into
    // the state.
    FinestraConsultaEPU::prepara(**aperto, *interazione_, this);
    stato_.DbElenco = std::move(*aperto);
    stato_.NomeElenco = percorso;
    auto* consulta = new FinestraConsultaEPU(*stato_.DbElenco, *interazione_, &ini_, [this] { apriListaArchivi(); });
    consultaEpu_ = consulta;
    connect(consulta, &FinestraConsultaEPU::importaRichiesto, this, &FinestraPrincipale::importaElencoPrezzi);
    // The archive is closed once the browser is gone, never while a window of it may still use it.
    connect(consulta, &QObject::destroyed, this, [this] {
        // Releasing the archive and name and then refreshing the panels clears "Elenco corrente"
        // from the status bar.
        stato_.DbElenco.reset();
        stato_.NomeElenco.clear();
        aggiornaLavoro();
    });
    QMdiSubWindow* cornice = area_->addSubWindow(consulta);
    // Closing the frame deletes it and the browser with it, which is what fires the cleanup above.
    cornice->setAttribute(Qt::WA_DeleteOnClose);
    consulta->show();
    aggiornaLavoro();
}

FinestraConsultaEPU* FinestraPrincipale::consultaEpu() const { return consultaEpu_; }

FinestraConsultaLVX* FinestraPrincipale::consultaLvx() const { return consultaLvx_; }

void FinestraPrincipale::importaElencoPrezzi() {
    FinestraImportaElenco finestra(*interazione_, &ini_,
                                   stato_.lavoroAperto() ? stato_.CartellaLavoro : stato_.cartellaProgramma, this);
    // A cancelled dialog, or one that imported nothing, leaves the current list alone; otherwise
    // the new list replaces the one being browsed.
    if (finestra.exec() != QDialog::Accepted || finestra.percorsoImportato().isEmpty())
        return;
    apriElencoPrezzi(finestra.percorsoImportato());
}

void FinestraPrincipale::importaComputoXpwe() {
    FinestraImportaComputo finestra(*interazione_, &ini_,
                                    stato_.lavoroAperto() ? stato_.CartellaLavoro : stato_.cartellaProgramma, this);
    if (finestra.exec() != QDialog::Accepted || finestra.percorsoImportato().isEmpty())
        return;
    // The new job opens as one chosen from "Apri lavoro esistente" does.
    gestione_->apriFile(finestra.percorsoImportato());
}

bool FinestraPrincipale::lavoroPronto() {
    // With no job open the user is asked to open one; the result tells whether a job is open
    // afterwards, so a cancelled choice gives false.
    if (!stato_.lavoroAperto())
        gestione_->apriLavoroEsistente();
    return stato_.lavoroAperto();
}

void FinestraPrincipale::apriTabellaLavoro(const QString& tabella) {
    if (lavoroPronto())
        apriTabelleLavoro(*stato_.DbLavoro, tabella, *interazione_, &ini_, this);
}

void FinestraPrincipale::apriDatiGenerali() {
    if (lavoroPronto())
        FinestraDatiGenerali::DatiGenerali(stato_, *interazione_, &ini_, this);
}

void FinestraPrincipale::apriComputo() {
    if (!lavoroPronto())
        return;
    // There is one bill-of-quantities window at a time: an open one is activated instead of a
    // second being made.
    if (consultaLvx_) {
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(consultaLvx_->parentWidget()))
            area_->setActiveSubWindow(cornice);
        consultaLvx_->show();
        consultaLvx_->raise();
        return;
    }
    auto* consulta = new FinestraConsultaLVX(stato_, *interazione_, &ini_, [this] { apriListaArchivi(); });
    consultaLvx_ = consulta;
    connect(consulta, &FinestraConsultaLVX::nonDisponibile, this, &FinestraPrincipale::comandoNonDisponibile);
    connect(consulta, &FinestraConsultaLVX::epuRichiesto, this, &FinestraPrincipale::apriEpuComputo);
    QMdiSubWindow* cornice = area_->addSubWindow(consulta);
    cornice->setAttribute(Qt::WA_DeleteOnClose);
    consulta->show();
}

// Shared opener for child windows that are built from the state, the Interazione, the settings and
// an archive-list callback, and that have a nonDisponibile signal. Unlike the callers that use
// lavoroPronto, it returns quietly when no job is open.
template <class Finestra>
void FinestraPrincipale::apriFiglia(QPointer<Finestra>& aperta) {
    if (!stato_.lavoroAperto())
        return;
    if (aperta) {
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(aperta->parentWidget()))
            area_->setActiveSubWindow(cornice);
        aperta->show();
        aperta->raise();
        return;
    }
    auto* finestra = new Finestra(stato_, *interazione_, &ini_, [this] { apriListaArchivi(); });
    aperta = finestra;
    connect(finestra, &Finestra::nonDisponibile, this, &FinestraPrincipale::comandoNonDisponibile);
    QMdiSubWindow* cornice = area_->addSubWindow(finestra);
    cornice->setAttribute(Qt::WA_DeleteOnClose);
    finestra->show();
}

// Reached from the bill-of-quantities window's request without asking for a job, so nothing
// happens when none is open.
void FinestraPrincipale::apriEpuComputo() { apriFiglia(epuComputo_); }

void FinestraPrincipale::apriPrezziOfferti() {
    if (lavoroPronto())
        apriFiglia(prezziOfferti_);
}

void FinestraPrincipale::apriContabilita() {
    if (!lavoroPronto())
        return;
    if (consultaCont_) {
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(consultaCont_->parentWidget()))
            area_->setActiveSubWindow(cornice);
        consultaCont_->show();
        consultaCont_->raise();
        return;
    }
    auto* consulta = new FinestraConsultaCONT(stato_, *interazione_, &ini_, [this] { apriListaArchivi(); }, this);
    consultaCont_ = consulta;
    connect(consulta, &FinestraConsultaCONT::nonDisponibile, this, &FinestraPrincipale::comandoNonDisponibile);
    // The window's requests for offered prices, analyses and measures are routed to the matching
    // openers below.
    connect(consulta, &FinestraConsultaCONT::prezziOffertiRichiesti, this, &FinestraPrincipale::apriPrezziOfferti);
    connect(consulta, &FinestraConsultaCONT::analisiRichiesta, this, &FinestraPrincipale::apriAnalisi);
    connect(consulta, &FinestraConsultaCONT::misuraRichiesta, this, &FinestraPrincipale::apriLibretto);
    QMdiSubWindow* cornice = area_->addSubWindow(consulta);
    cornice->setAttribute(Qt::WA_DeleteOnClose);
    consulta->show();
}

void FinestraPrincipale::apriAnalisi() {
    if (lavoroPronto())
        apriFiglia(analisi_);
}

void FinestraPrincipale::apriLibretto(TipoLibretto tipo, int libretto, qint64 misura) {
    if (!stato_.lavoroAperto())
        return;
    // There are two slots: index 1 for the Corpo type and 0 for any other, so each type has its
    // own book window.
    QPointer<FinestraLibretto>& aperta = libretti_[tipo == TipoLibretto::Corpo ? 1 : 0];
    if (!aperta) {
        auto* finestra = new FinestraLibretto(stato_, *interazione_, &ini_, tipo, [this] { apriListaArchivi(); });
        aperta = finestra;
        QMdiSubWindow* cornice = area_->addSubWindow(finestra);
        cornice->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(aperta->parentWidget()))
        area_->setActiveSubWindow(cornice);
    aperta->show();
    aperta->raise();
    // Every call hands the book and measure to the window, whether it was just made or was already
    // open.
    aperta->consegna(libretto, misura);
}

FinestraConsultaCONT* FinestraPrincipale::consultaCont() const { return consultaCont_; }

FinestraLibretto* FinestraPrincipale::libretto(TipoLibretto tipo) const {
    // Uses the same slot choice as apriLibretto; null when that window is not open.
    return libretti_[tipo == TipoLibretto::Corpo ? 1 : 0];
}

void FinestraPrincipale::apriDocumento(const VoceStampaContabilita& voce) {
    if (!lavoroPronto())
        return;
    // Libretto stays if the document matches none of the cases below.
    TipoDocumento tipo = TipoDocumento::Libretto;
    switch (voce.documento) {
    case DocumentoContabile::Libretto:
        tipo = TipoDocumento::Libretto;
        break;
    case DocumentoContabile::Registro:
        tipo = TipoDocumento::Registro;
        break;
    case DocumentoContabile::Sommario:
        tipo = TipoDocumento::Sommario;
        break;
    case DocumentoContabile::Sal:
        // The summaries and the variation check print from the same window in their own modes.
        tipo = TipoDocumento::Sal;
        break;
    case DocumentoContabile::Certificato: {
        // The certificate has its own modal window and does not go through the print window below.
        FinestraCertificato finestra(stato_, *interazione_, &ini_, [this] { apriListaArchivi(); }, this);
        finestra.exec();
        return;
    }
    }
    FinestraStampaDocumento finestra(stato_, *interazione_, &ini_, tipo, voce.modoSAL, [this] { apriListaArchivi(); },
                                     this);
    finestra.exec();
}

bool FinestraPrincipale::chiudiFinestreFiglie() {
    // Each window runs its own save question; one that refuses to close stops the exit.
    area_->closeAllSubWindows();
    // Success is judged by the MDI area's list being empty afterwards.
    return area_->subWindowList().isEmpty();
}

void FinestraPrincipale::terminaSenzaImpostazioni() {
    scriviImpostazioniUscendo_ = false;
    // If the close is refused, the flag is set back so that a later exit still writes the
    // settings.
    if (!close())
        scriviImpostazioniUscendo_ = true;
}

void FinestraPrincipale::scriviImpostazioni() {
    const bool posizione = salvaCollocazione(this, ini_, sezioneMain, Collocazione::chiaviPrincipale());
    const bool recenti = gestione_->scriviRecenti();
    // Both writes are tried before the check, so a failed placement does not skip the recent jobs;
    // either failure is shown as one disk error carrying the settings file's write message.
    if (!posizione || !recenti)
        interazione_->MostraErrore(Errore{Errore::ErroreDisco, ini_.erroreScrittura()});
}

void FinestraPrincipale::closeEvent(QCloseEvent* evento) {
    // A child that refuses to close keeps the main window open, and nothing below runs.
    if (!chiudiFinestreFiglie()) {
        evento->ignore();
        return;
    }
    guida_->close();
    if (scriviImpostazioniUscendo_)
        scriviImpostazioni();
    gestione_->chiudiLavoro();
    evento->accept();
}

} // namespace lvx

/*
 * Builds two windows over the same price-list item panel. The browser has a toolbar for the
 * classification tables and for import, and a choice in its panel opens the item window. The
 * picker is modal: a choice in its panel is stored and accepts the dialog. Both read grid column
 * widths from the settings when built, restore their placement once on first show, and write
 * placement and widths back on closing. prepara is static and drives a cancellable progress dialog
 * from the callback it gives preparaElenco.
 */
#include "pricelist/windows/FinestraConsultaEPU.h"

#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/windows/FinestraTabelleElenco.h"
#include "pricelist/windows/FinestraVociElenco.h"
#include "pricelist/windows/PannelloVociElenco.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace lvx {

namespace {

// The settings sections of the browser and of the picker; both store column widths under the same
// key prefix.
const QString sezioneConsulta = QStringLiteral("ConsultaEPU");
const QString sezioneSelezione = QStringLiteral("VociEPU");
const QString prefissoLarghezze = QStringLiteral("Richieste");

// The browser keeps its size and state, not its position (a child window opens where the frame puts it).
Collocazione::Chiavi chiaviConsulta() {
    return {QStringLiteral("Height"), QStringLiteral("Width"), {}, {}, QStringLiteral("State")};
}

} // namespace

FinestraConsultaEPU::FinestraConsultaEPU(Archivio& elenco, Interazione& interazione, FileIni* ini,
                                         std::function<void()> listaArchivi, QWidget* parent)
    : QWidget(parent), elenco_(elenco), interazione_(interazione), ini_(ini), listaArchivi_(std::move(listaArchivi)) {
    setObjectName(QStringLiteral("ConsultaEPU"));
    setWindowTitle(QStringLiteral("EPU - ") + elenco_.percorso() +
                   (elenco_.solaLettura() ? QStringLiteral(" (sola lettura)") : QString()));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 600);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barraConsultaEPU"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action's lambda captures its own table name for apriTabella; all four actions are
    // disabled when the list is read-only.
    for (const char* tabella : {"Sezioni", "Gruppi", "Capitoli", "Tipi"}) {
        const QString nome = QString::fromLatin1(tabella);
        QAction* a = barra->addAction(nome, this, [this, nome] { apriTabella(nome); });
        a->setObjectName(nome);
        a->setToolTip(QStringLiteral("Tabella %1 dell'elenco prezzi").arg(nome));
        a->setEnabled(!elenco_.solaLettura());
    }
    barra->addSeparator();
    // The action's trigger emits importaRichiesto directly, so the import itself is left to
    // whoever listens for that signal.
    QAction* importa = barra->addAction(QStringLiteral("Importa..."), this, &FinestraConsultaEPU::importaRichiesto);
    importa->setObjectName(QStringLiteral("Importa"));
    importa->setToolTip(QStringLiteral("Importa un elenco prezzi pubblicato (SIX, XPWE, CSV) in un nuovo archivio"));

    // Built with an empty section list, where the picker passes the caller's sections.
    pannello_ = new PannelloVociElenco(elenco_, interazione_, {}, this);
    // ini_ may be null throughout: widths are then neither read here nor written on closing.
    if (ini_)
        pannello_->griglia()->leggiLarghezze(*ini_, sezioneConsulta, prefissoLarghezze);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    // Stretch factor 1 gives the panel all the height the toolbar does not take.
    layout->addWidget(pannello_, 1);
    connect(pannello_, &PannelloVociElenco::voceScelta, this, &FinestraConsultaEPU::apriVoce);
}

void FinestraConsultaEPU::prepara(Archivio& elenco, Interazione& interazione, QWidget* parent) {
    QProgressDialog avanzamento(QStringLiteral("Preparazione dell'elenco prezzi per la consultazione..."),
                                QStringLiteral("Annulla"), 0, 100, parent);
    avanzamento.setWindowTitle(QStringLiteral("Elenco prezzi"));
    avanzamento.setWindowModality(Qt::WindowModal);
    // A preparation that ends within 400 ms never shows the dialog.
    avanzamento.setMinimumDuration(400);
    Attesa attesa(interazione, QStringLiteral("Preparazione dell'elenco prezzi"));
    const auto pronto = preparaElenco(elenco, [&](qint64 fatte, qint64 totale) {
        // QProgressDialog takes int, so the total is clamped to 1..INT_MAX: a total of 0 becomes
        // 1, and 5,000,000,000 becomes 2,147,483,647.
        avanzamento.setMaximum(static_cast<int>(std::clamp<qint64>(totale, 1, std::numeric_limits<int>::max())));
        // The count done is capped at that maximum, so a total cut down by the clamp never sets a
        // value beyond the range.
        avanzamento.setValue(static_cast<int>(std::min<qint64>(fatte, avanzamento.maximum())));
        // Preparation runs on this thread: without this the dialog would not repaint and Annulla
        // could not be pressed.
        QApplication::processEvents();
        // The callback's answer: false once the user has pressed Annulla.
        return !avanzamento.wasCanceled();
    });
    // Hides the dialog before any error box is shown.
    avanzamento.reset();
    if (!pronto)
        interazione.MostraErrore(pronto.errore());
}

void FinestraConsultaEPU::apriVoce(const QString& sezione, const QString& codice) {
    // Checked before building the item window, so a read-only list only shows an information
    // message.
    if (elenco_.solaLettura()) {
        interazione_.messaggio(QStringLiteral("L'elenco prezzi è in sola lettura: le voci si possono consultare ma non modificare."),
                               Interazione::Icona::Informazione);
        return;
    }
    FinestraVociElenco::Apertura a;
    a.modo = ModoElenco::Epu;
    a.sezione = sezione;
    a.codice = codice;
    a.sezioni = pannello_->vociSezioni();
    a.gruppi = pannello_->vociGruppi();
    a.listaArchivi = listaArchivi_;
    // Runs modally; the item window lives on the stack and is destroyed when exec returns.
    FinestraVociElenco voce(elenco_, a, interazione_, ini_, this);
    voce.exec();
}

void FinestraConsultaEPU::apriTabella(const QString& tabella) {
    apriTabelleElenco(elenco_, tabella, pannello_->vociSezioni(), pannello_->vociGruppi(), interazione_, ini_, this);
}

void FinestraConsultaEPU::showEvent(QShowEvent* evento) {
    // Placed once, on the child frame the main window puts it in (or on itself when it has none).
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the frame again, and this window with it.
        collocata_ = true;
        // Placement goes to the frame holding this window, because the frame is what the user sees
        // and sizes.
        QWidget* cornice = parentWidget() ? parentWidget() : this;
        ripristinaCollocazione(cornice, *ini_, sezioneConsulta, chiaviConsulta(), Collocazione::Normale);
    }
    collocata_ = true;
    QWidget::showEvent(evento);
}

void FinestraConsultaEPU::closeEvent(QCloseEvent* evento) {
    // Settings are written before accept and before chiusa, so listeners receive chiusa only after
    // the frame placement and column widths have been saved.
    salvaFinestraConGriglia(parentWidget() ? parentWidget() : this, *pannello_->griglia(), ini_, sezioneConsulta,
                            prefissoLarghezze, chiaviConsulta(), interazione_);
    evento->accept();
    Q_EMIT chiusa();
}

void FinestraConsultaEPU::keyPressEvent(QKeyEvent* evento) {
    // Only plain F3, and only when an archive-list callback was given; Shift+F3 and every other
    // key get the default handling.
    if (evento->key() == Qt::Key_F3 && !(evento->modifiers() & Qt::ShiftModifier) && listaArchivi_) {
        listaArchivi_();
        return;
    }
    QWidget::keyPressEvent(evento);
}

FinestraSelezionaVoce::FinestraSelezionaVoce(Archivio& elenco, const QStringList& sezioni, int sceltaCorrente,
                                             Interazione& interazione, FileIni* ini, QWidget* parent)
    : QDialog(parent), interazione_(interazione), ini_(ini) {
    setObjectName(QStringLiteral("SelezionaVoce"));
    setWindowTitle(QStringLiteral("Seleziona voce elenco prezzi - ") + elenco.percorso());
    resize(1000, 560);
    pannello_ = new PannelloVociElenco(elenco, interazione, sezioni, this);
    // An index out of range, such as -1, leaves the panel's own selection.
    if (sceltaCorrente >= 0 && sceltaCorrente < pannello_->listaSezioni()->count())
        pannello_->listaSezioni()->setCurrentIndex(sceltaCorrente);
    if (ini_)
        pannello_->griglia()->leggiLarghezze(*ini_, sezioneSelezione, prefissoLarghezze);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pannello_);
    // The choice is stored before accept, so scelta() still holds it after exec returns; any other
    // way of closing leaves it empty.
    connect(pannello_, &PannelloVociElenco::voceScelta, this, [this](const QString& sezione, const QString& codice) {
        scelta_ = Scelta{sezione, codice};
        accept();
    });
}

std::optional<FinestraSelezionaVoce::Scelta> FinestraSelezionaVoce::seleziona(Archivio& elenco, const QStringList& sezioni,
                                                                              int sceltaCorrente, Interazione& interazione,
                                                                              FileIni* ini, QWidget* parent) {
    FinestraSelezionaVoce finestra(elenco, sezioni, sceltaCorrente, interazione, ini, parent);
    finestra.exec();
    // An empty result when the dialog was closed without choosing an item.
    return finestra.scelta();
}

void FinestraSelezionaVoce::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the window again, and this handler with it.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneSelezione, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraSelezionaVoce::done(int risultato) {
    // done is reached by Esc and the window frame as well as by accept, so placement and widths
    // are saved on every way of closing.
    salvaFinestraConGriglia(this, *pannello_->griglia(), ini_, sezioneSelezione, prefissoLarghezze,
                            Collocazione::chiaviFinestra(), interazione_);
    QDialog::done(risultato);
}

} // namespace lvx

/*
 * Builds the job's general-data dialog: at construction three tabs of boxes are made, each
 * general-data box registered with a GestoreCampi whose text changes set modificato_ unless
 * caricamento_ is on. The static DatiGenerali constructs the window, fills it with carica() and
 * runs it modally only when loading succeeded. Boxes sit in caselle_ by datiGenerali box index,
 * the coding code lists in codici_ (they have no box), and the formats in formati_ with one
 * example label each in esempi_. Saving runs Memorizza, then validaCaselle, then a question, then
 * dg::memorizza, and done() sends closing through Memorizza when something changed.
 */
#include "quantities/windows/FinestraDatiGenerali.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/Numeri.h"
#include "input/windows/CampiFinestra.h"
#include "pricelist/DettaglioCodifica.h"
#include "pricelist/windows/FinestraDettCodif.h"
#include "quantities/DatiGenerali.h"
#include "state/FormatiLavoro.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace lvx {

namespace dg = datiGenerali;

namespace {

const QString sezioneIni = QStringLiteral("Dati generali");
// Index of the "Parametri" tab in schede_, fixed by the order of addTab in the constructor;
// validaCaselle jumps to it on a format error, so it must follow any change to that order.
constexpr int schedaParametri = 2;
// The value every format's example writes: its halves show how the pattern rounds.
constexpr double valoreEsempio = 12345.6785;
constexpr int lunghezzaFormato = 50; // the field of "Parametri"

} // namespace

FinestraDatiGenerali::FinestraDatiGenerali(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini) {
    setObjectName(QStringLiteral("DatiGenerali"));
    // A missing job counts as read-only, so the window can only show its boxes.
    const bool solaLettura = !stato_.DbLavoro || stato_.DbLavoro->solaLettura();
    setWindowTitle(solaLettura ? QStringLiteral("Dati generali (sola lettura)") : QStringLiteral("Dati generali"));
    // caselle_ gets a slot for every box index, so the slots of the code lists stay nullptr;
    // codici_ holds one list per coding, coding k at index k-1.
    caselle_.resize(dg::numeroCaselle);
    codici_.resize(campi::datiGenerali::numeroCodifiche);
    gestore_ = new GestoreCampi(this);
    // caricamento_ keeps the filling done by carica and impostaTesti from marking the window as
    // changed.
    connect(gestore_, &GestoreCampi::testoModificato, this, [this] {
        if (!caricamento_)
            modificato_ = true;
    });

    schede_ = new QTabWidget(this);
    schede_->addTab(creaGenerale(), QStringLiteral("Generale"));
    schede_->addTab(creaCodifiche(), QStringLiteral("Codifiche"));
    schede_->addTab(creaParametri(), QStringLiteral("Parametri"));

    const PulsantiRecord pulsanti = creaPulsantiRecord(this);
    btMem_ = pulsanti.memorizza;
    btCanc_ = pulsanti.elimina;
    // The click discards Memorizza's result; the window stays open either way.
    connect(btMem_, &QPushButton::clicked, this, [this] { Memorizza(); });
    connect(btCanc_, &QPushButton::clicked, this, &FinestraDatiGenerali::Elimina);
    // Chiudi goes through reject to done(), which offers the save.
    connect(pulsanti.chiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schede_, 1);
    layout->addLayout(pulsanti.riga);

    if (solaLettura) {
        // The nullptr slots of the code lists are skipped, since qobject_cast of nullptr gives
        // nullptr.
        for (QWidget* c : caselle_) {
            if (auto* riga = qobject_cast<QLineEdit*>(c))
                riga->setReadOnly(true);
            else if (auto* testo = qobject_cast<QPlainTextEdit*>(c))
                testo->setReadOnly(true);
        }
        for (QLineEdit* f : formati_)
            f->setReadOnly(true);
        btMem_->setEnabled(false);
        btCanc_->setEnabled(false);
    }
    resize(640, 480);
}

QWidget* FinestraDatiGenerali::creaGenerale() {
    auto* pagina = new QWidget(this);
    auto* modulo = new QFormLayout(pagina);
    const struct {
        int casella;
        const char* didascalia;
    } righe[] = {{dg::Descrizione, " Descrizione"}, {dg::DataInizio, " Data inizio"},
                 {dg::UltimaRevisione, " Ultima revisione"}, {dg::Note, " Note"}};
    // Every single-line box on this tab is given the width of a date and the placeholder
    // "gg/mm/aaaa"; multi-line boxes get neither.
    for (const auto& r : righe) {
        const CampoRecord c = dg::casella(r.casella);
        QWidget* casella;
        if (c.etichetta.multiriga()) {
            casella = new QPlainTextEdit(pagina);
        } else {
            auto* riga = new QLineEdit(pagina);
            riga->setMaxLength(c.lunghezzaMassima);
            // The width is that of "00/00/00000" in the box's font plus 12 pixels of margin.
            riga->setMaximumWidth(riga->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
            riga->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
            casella = riga;
        }
        // The object name "Dati<index>" follows the same scheme as the coding titles on
        // "Codifiche".
        casella->setObjectName(QStringLiteral("Dati%1").arg(r.casella));
        if (r.casella == dg::Note)
            casella->setToolTip(QStringLiteral("Al massimo %1 caratteri").arg(dg::lunghezzaNote));
        auto* didascalia = new QLabel(QString::fromUtf8(r.didascalia), pagina);
        didascalia->setBuddy(casella);
        modulo->addRow(didascalia, casella);
        gestore_->aggiungi(casella, c.etichetta, false);
        caselle_[r.casella] = casella;
    }
    return pagina;
}

QWidget* FinestraDatiGenerali::creaCodifiche() {
    auto* pagina = new QWidget(this);
    auto* griglia = new QGridLayout(pagina);
    auto* guida = new QLabel(QStringLiteral("F6 o doppio clic sul titolo di una codifica apre l'elenco dei suoi codici."), pagina);
    guida->setWordWrap(true);
    griglia->addWidget(guida, 0, 0, 1, 3);
    // Row 0 holds the guide, so coding k sits on grid row k; codiciDefiniti_ is appended in the
    // same order, so index k-1 finds coding k's label.
    for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
        const int i = dg::titoloCodifica(k);
        const CampoRecord c = dg::casella(i);
        auto* titolo = new QLineEdit(pagina);
        titolo->setObjectName(QStringLiteral("Dati%1").arg(i));
        titolo->setMaxLength(c.lunghezzaMassima);
        titolo->setToolTip(QStringLiteral("F6 o doppio clic: elenco dei codici"));
        auto* didascalia = new QLabel(QStringLiteral(" Codifica %1").arg(k), pagina);
        didascalia->setBuddy(titolo);
        auto* definiti = new QLabel(pagina);
        definiti->setObjectName(QStringLiteral("Ombra%1").arg(i));
        griglia->addWidget(didascalia, k, 0);
        griglia->addWidget(titolo, k, 1);
        griglia->addWidget(definiti, k, 2);
        gestore_->aggiungi(titolo, c.etichetta, false);
        // Through this filter eventFilter turns F6 and a double-click on the title into
        // apriCodifica.
        titolo->installEventFilter(this);
        caselle_[i] = titolo;
        codiciDefiniti_ << definiti;
    }
    griglia->setColumnStretch(1, 1);
    // The stretch on the row after the last coding keeps the rows packed at the top.
    griglia->setRowStretch(campi::datiGenerali::numeroCodifiche + 1, 1);
    return pagina;
}

QWidget* FinestraDatiGenerali::creaParametri() {
    auto* pagina = new QWidget(this);
    auto* layout = new QVBoxLayout(pagina);
    auto* guida = new QLabel(QStringLiteral("Formati di arrotondamento del lavoro. Nel formato: <b>0</b> cifra sempre scritta, "
                                            "<b>#</b> cifra facoltativa, <b>.</b> posizione della virgola decimale, "
                                            "<b>,</b> fra le cifre intere separatore delle migliaia.<br>"
                                            "Ad esempio <b>#######0.000</b> arrotonda a tre decimali, <b>#,##0.00</b> a due "
                                            "con il punto delle migliaia."),
                             pagina);
    guida->setTextFormat(Qt::RichText);
    guida->setWordWrap(true);
    layout->addWidget(guida);
    auto* modulo = new QFormLayout;
    // formati_ and esempi_ follow the order of formatiLavoro(), which carica and formatiScritti
    // rely on to map index i back to its FormatiNumerici member.
    for (const FormatoLavoro& f : formatiLavoro()) {
        // Taken before the append, so it equals the index this box and its example will have.
        const int i = static_cast<int>(formati_.size());
        auto* formato = new QLineEdit(pagina);
        formato->setObjectName(f.campo->nome());
        formato->setMaxLength(lunghezzaFormato);
        auto* esempio = new QLabel(pagina);
        esempio->setObjectName(QStringLiteral("Esempio") + f.campo->nome());
        auto* colonna = new QVBoxLayout;
        colonna->addWidget(formato);
        colonna->addWidget(esempio);
        auto* didascalia = new QLabel(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(f.descrizione), f.campo->nome()), pagina);
        didascalia->setBuddy(formato);
        modulo->addRow(didascalia, colonna);
        // textChanged also fires on the setText in carica, so the example is refreshed on loading
        // while caricamento_ leaves modificato_ untouched.
        connect(formato, &QLineEdit::textChanged, this, [this, i] {
            aggiornaEsempio(i);
            if (!caricamento_)
                modificato_ = true;
        });
        formati_ << formato;
        esempi_ << esempio;
    }
    layout->addLayout(modulo);
    layout->addStretch(1);
    return pagina;
}

bool FinestraDatiGenerali::carica() {
    if (!stato_.DbLavoro)
        return false;
    Archivio& lavoro = *stato_.DbLavoro;
    // A read error shows and aborts before any box is touched, so the window is then never opened.
    const auto testi = dg::leggi(lavoro);
    if (!testi) {
        interazione_.MostraErrore(testi.errore());
        return false;
    }
    const auto delLavoro = leggiFormatiLavoro(lavoro, stato_.formati);
    if (!delLavoro) {
        interazione_.MostraErrore(delLavoro.errore());
        return false;
    }
    // A job with no formats of its own shows the program's current formats, which a save then
    // writes into the job.
    const FormatiNumerici formati = delLavoro->value_or(stato_.formati);
    caricamento_ = true;
    impostaTesti(*testi);
    for (int i = 0; i < formati_.size(); ++i)
        formati_[i]->setText(formati.*formatiLavoro()[static_cast<size_t>(i)].formato);
    caricamento_ = false;
    modificato_ = false;
    return true;
}

void FinestraDatiGenerali::impostaTesti(const QStringList& testi) {
    // The previous value is restored at the end because carica calls this with the flag already
    // on, and Elimina with it off.
    const bool prima = caricamento_;
    caricamento_ = true;
    for (int i = 0; i < caselle_.size(); ++i) {
        if (!caselle_[i])
            continue;
        // A title stored longer than its box (written by another program) is shown whole, never cut by
        // the box: the save then says it is too long and the user decides what to keep.
        if (auto* riga = qobject_cast<QLineEdit*>(caselle_[i]))
            riga->setMaxLength(std::max(dg::casella(i).lunghezzaMassima, static_cast<int>(testi.value(i).size())));
        GestoreCampi::impostaTesto(caselle_[i], testi.value(i));
    }
    for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
        // The code lists travel in the same list of texts, at codiciCodifica(k), but are kept in
        // codici_ instead of a box.
        codici_[k - 1] = testi.value(dg::codiciCodifica(k));
        aggiornaCodici(k);
    }
    caricamento_ = prima;
}

QStringList FinestraDatiGenerali::testi() const {
    // Sized to every box index; the nullptr slots stay empty until the code lists fill their own
    // positions.
    QStringList t(dg::numeroCaselle);
    for (int i = 0; i < caselle_.size(); ++i)
        if (caselle_[i])
            t[i] = GestoreCampi::testo(caselle_[i]);
    for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k)
        t[dg::codiciCodifica(k)] = codici_[k - 1];
    return t;
}

FormatiNumerici FinestraDatiGenerali::formatiScritti() const {
    // Starting from stato_.formati keeps any member that formatiLavoro() does not list.
    FormatiNumerici f = stato_.formati;
    for (int i = 0; i < formati_.size(); ++i)
        f.*formatiLavoro()[static_cast<size_t>(i)].formato = formati_[i]->text();
    return f;
}

void FinestraDatiGenerali::aggiornaEsempio(int i) {
    const QString modello = formati_[i]->text();
    // An invalid pattern shows its error in red instead of the example; a valid one clears that
    // colour.
    if (const auto errore = erroreModelloArrotondamento(modello)) {
        esempi_[i]->setText(*errore);
        esempi_[i]->setStyleSheet(QStringLiteral("color: #b00000;"));
        return;
    }
    esempi_[i]->setText(QStringLiteral("Esempio: %1 diventa %2").arg(numeroInTesto(valoreEsempio), formatta(valoreEsempio, modello)));
    esempi_[i]->setStyleSheet(QString());
}

void FinestraDatiGenerali::aggiornaCodici(int k) {
    int definiti = 0;
    // Counts the rows whose first column is not blank: a list of three rows, one with a blank
    // code, shows "2 codici".
    for (const QStringList& riga : LeggiCodifica(codici_[k - 1]))
        if (!riga.value(0).trimmed().isEmpty())
            ++definiti;
    codiciDefiniti_[k - 1]->setText(definiti == 0   ? QStringLiteral("nessun codice")
                                    : definiti == 1 ? QStringLiteral("1 codice")
                                                    : QStringLiteral("%1 codici").arg(definiti));
}

bool FinestraDatiGenerali::validaCaselle() {
    // The first box that is not valid is shown on its tab, with the focus in it.
    for (int i = 0; i < caselle_.size(); ++i) {
        QWidget* c = caselle_[i];
        if (!c)
            continue;
        // The tab is switched before gestore_->valida, so the box it reports on is visible; the
        // box's parent is the tab page built in creaGenerale or creaCodifiche.
        if (!ValidaCampo(dg::casella(i).etichetta, GestoreCampi::testo(c)))
            schede_->setCurrentWidget(c->parentWidget());
        if (!gestore_->valida(c))
            return false;
    }
    // The formats are checked as a set; the focus goes to the first one whose own pattern is
    // wrong, and when the error lies in no single pattern only the tab changes.
    if (const auto formati = controllaFormatiLavoro(formatiScritti()); !formati) {
        schede_->setCurrentIndex(schedaParametri);
        for (QLineEdit* f : formati_)
            if (erroreModelloArrotondamento(f->text())) {
                f->setFocus(Qt::OtherFocusReason);
                break;
            }
        interazione_.MostraErrore(formati.errore());
        return false;
    }
    return true;
}

FinestraDatiGenerali::Esito FinestraDatiGenerali::Memorizza() {
    // A read-only or missing job fails without a message, which keeps done() from closing on a
    // changed window.
    if (!stato_.DbLavoro || stato_.DbLavoro->solaLettura())
        return Esito::Fallito;
    if (!validaCaselle())
        return Esito::Fallito;
    // Answering no gives Rinunciato, which done() takes as closing without saving.
    if (!interazione_.domanda(QStringLiteral("Vuoi salvare i cambiamenti?")))
        return Esito::Rinunciato;
    const FormatiNumerici formati = formatiScritti();
    // Attesa lives only inside the lambda, so the wait indicator is gone before any error is
    // shown.
    const auto salvato = [&] {
        Attesa attesa(interazione_, QStringLiteral("Memorizzazione dei dati generali"));
        return dg::memorizza(*stato_.DbLavoro, testi(), formati);
    }();
    if (!salvato) {
        interazione_.MostraErrore(salvato.errore());
        return Esito::Fallito;
    }
    // The formats apply to the open job from now on, as they will at its next opening.
    stato_.formati = formati;
    // Cleared only after a successful save, so a later close does not ask again.
    modificato_ = false;
    return Esito::Salvato;
}

void FinestraDatiGenerali::Elimina() {
    if (!stato_.DbLavoro || stato_.DbLavoro->solaLettura())
        return;
    if (!interazione_.domanda(QStringLiteral("Confermi eliminazione dati?")))
        return;
    // On failure the boxes keep their texts.
    if (const auto eliminato = dg::elimina(*stato_.DbLavoro); !eliminato) {
        interazione_.MostraErrore(eliminato.errore());
        return;
    }
    // An empty list of numeroCaselle texts empties every box and every code list; the formats are
    // left as they are.
    impostaTesti(QStringList(dg::numeroCaselle));
    modificato_ = false;
}

void FinestraDatiGenerali::apriCodifica(int k) {
    // A read-only or missing job only beeps, since the edited codes could not be saved.
    if (!stato_.DbLavoro || stato_.DbLavoro->solaLettura()) {
        interazione_.beep();
        return;
    }
    const QString titolo = GestoreCampi::testo(caselle_[dg::titoloCodifica(k)]).trimmed();
    // The editor is titled with the coding's title, or "Codifica k" when it is blank.
    const EsitoDettCodif esito = FinestraDettCodif::DettCodif(
        titolo.isEmpty() ? QStringLiteral("Codifica %1").arg(k) : titolo, codici_[k - 1], interazione_, ini_, this);
    // The returned codes always replace the stored ones; only the editor's own flag marks the
    // window changed.
    codici_[k - 1] = esito.codici;
    if (esito.modificato)
        modificato_ = true;
    aggiornaCodici(k);
}

bool FinestraDatiGenerali::eventFilter(QObject* oggetto, QEvent* evento) {
    // Only F6 presses and double-clicks on a coding title are taken; every other event goes on to
    // QDialog.
    const bool f6 = evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F6;
    if (f6 || evento->type() == QEvent::MouseButtonDblClick)
        for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k)
            if (oggetto == caselle_[dg::titoloCodifica(k)]) {
                apriCodifica(k);
                return true;
            }
    return QDialog::eventFilter(oggetto, evento);
}

void FinestraDatiGenerali::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the window again, and this handler with it.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraDatiGenerali::done(int risultato) {
    // Every way of closing (Esc, "&Chiudi", the frame) first offers to save what changed; a save that
    // fails keeps the window, and what was typed, open.
    if (modificato_ && Memorizza() == Esito::Fallito)
        return;
    // The position is saved only once closing is decided; failing to save it only warns.
    if (ini_ && !salvaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra()))
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    QDialog::done(risultato);
}

void FinestraDatiGenerali::closeEvent(QCloseEvent* evento) {
    // QDialog turns a close into reject(), which reaches done().
    evento->ignore();
    done(QDialog::Rejected);
}

void FinestraDatiGenerali::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter moves between boxes; it never closes the window
    QDialog::keyPressEvent(evento);
}

void FinestraDatiGenerali::DatiGenerali(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QWidget* parent) {
    // Without an open job nothing happens; when carica fails the window is destroyed without being
    // shown.
    if (!stato.lavoroAperto())
        return;
    FinestraDatiGenerali finestra(stato, interazione, ini, parent);
    if (finestra.carica())
        finestra.exec();
}

} // namespace lvx

/*
 * Implements the record window. aggiungiCampo creates each box with its caption and companion
 * label, and registers it both with the LegameRecord, which knows the field, and with the
 * GestoreCampi, which gives it its filter and validation. The handler's signals drive the window:
 * leaving a key box reads the record, leaving another box refreshes its companion label, and
 * editing a non-key box marks the record changed. Save and delete ask their questions through
 * Interazione and hand the box texts, in box order, to the LegameRecord. caricamento_ mutes these
 * reactions while a record's texts are being loaded.
 */
#include "input/windows/FinestraRecord.h"

#include "archive/Archivio.h"
#include "input/windows/CampiFinestra.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace lvx {

FinestraRecord::FinestraRecord(Archivio& archivio, Interazione& interazione, const TabellaSchema& tabella,
                               LegameRecord::Disposizione disposizione, FileIni* ini, QString sezione, QWidget* parent)
    : QWidget(parent), archivio_(archivio), interazione_(interazione), legame_(tabella, disposizione), ini_(ini),
      sezione_(std::move(sezione)) {
    gestore_ = new GestoreCampi(this);
    modulo_ = new QFormLayout;
    // creaPulsantiRecord also makes the close button; only its click is connected here, so no
    // member keeps it.
    const PulsantiRecord pulsanti = creaPulsantiRecord(this);
    btMem_ = pulsanti.memorizza;
    btCanc_ = pulsanti.elimina;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modulo_);
    layout->addStretch(1);
    layout->addLayout(pulsanti.riga);

    connect(btMem_, &QPushButton::clicked, this, [this] { ScriviRecord(); });
    connect(btCanc_, &QPushButton::clicked, this, &FinestraRecord::CancellaRecord);
    connect(pulsanti.chiudi, &QPushButton::clicked, this, &QWidget::close);
    // A box's position in campi_ is also its field index in legame_, because both grow together in
    // aggiungiCampo. A negative index means a box not added here.
    connect(gestore_, &GestoreCampi::campoLasciato, this, [this](QWidget* casella) {
        const int i = static_cast<int>(campi_.indexOf(casella));
        if (i < 0 || caricamento_)
            return;
        if (legame_.eCampoChiave(i))
            LeggiRecord();
        else
            ombre_[i]->setText(legame_.ombra(archivio_, i, testi()));
    });
    // Going back to the key of a changed record first runs the save step, with its question: a new key
    // would load another record over what was typed. Declining counts the record as unchanged.
    connect(gestore_, &GestoreCampi::campoEntrato, this, [this](QWidget* casella) {
        const int i = static_cast<int>(campi_.indexOf(casella));
        // salvataggio_ keeps the save step from starting again while its own question or focus
        // changes re-enter a key box.
        if (i < 0 || !legame_.eCampoChiave(i) || !modificato_ || salvataggio_)
            return;
        if (ScriviRecord() == EsitoScrittura::Rinunciato)
            modificato_ = false;
    });
    // Edits to key boxes never mark the record changed: a key chooses which record to load, not
    // data to save.
    connect(gestore_, &GestoreCampi::testoModificato, this, [this](QWidget* casella) {
        const int i = static_cast<int>(campi_.indexOf(casella));
        if (!caricamento_ && i >= 0 && !legame_.eCampoChiave(i))
            modificato_ = true;
    });
}

FinestraRecord::~FinestraRecord() = default;

QWidget* FinestraRecord::aggiungiCampo(const QString& etichettaVisibile, const QString& campo, bool chiave,
                                       const QString& tag, int lunghezza) {
    // The index returned matches the box's position in campi_ and ombre_, since all three lists
    // are appended in the same call.
    const int indice = legame_.aggiungi(campo, chiave, tag, lunghezza);
    const CampoRecord& descrizione = legame_.campi()[indice];
    const Etichetta& etichetta = descrizione.etichetta;
    QWidget* casella = nullptr;
    if (etichetta.multiriga()) {
        auto* testo = new QPlainTextEdit(this);
        // Four text lines tall, plus 10 pixels for the frame and margins.
        testo->setFixedHeight(testo->fontMetrics().lineSpacing() * 4 + 10);
        casella = testo;
    } else {
        auto* riga = new QLineEdit(this);
        // A maximum length of 0 or less leaves the QLineEdit's own limit.
        if (descrizione.lunghezzaMassima > 0)
            riga->setMaxLength(descrizione.lunghezzaMassima);
        if (etichetta.numerica())
            riga->setAlignment(Qt::AlignRight);
        // Boxes of type Visualizza show a value but cannot be typed in.
        riga->setReadOnly(etichetta.tipo() == TipoDato::Visualizza);
        casella = riga;
    }
    // Names carry the index: the first box and its label are "Dati0" and "Ombra0".
    casella->setObjectName(QStringLiteral("Dati%1").arg(indice));
    auto* didascalia = new QLabel(etichettaVisibile, this);
    // The buddy lets the caption's & shortcut move the focus to the box.
    didascalia->setBuddy(casella);
    // The companion label beside the box: windows show there what the box's code stands for.
    auto* ombra = new QLabel(this);
    ombra->setObjectName(QStringLiteral("Ombra%1").arg(indice));
    auto* riga = new QHBoxLayout;
    riga->addWidget(casella, 1);
    riga->addWidget(ombra);
    modulo_->addRow(didascalia, riga);
    // Each box follows the previous one in tab order, so the tab order is the declaration order.
    if (!campi_.isEmpty())
        setTabOrder(campi_.last(), casella);
    campi_ << casella;
    ombre_ << ombra;
    gestore_->aggiungi(casella, etichetta, legame_.eCampoChiave(indice));
    // The buttons' state depends on the fields declared so far, so it is recomputed after each
    // field.
    aggiornaPulsanti();
    return casella;
}

// The texts in box order: this is the list the LegameRecord reads and fills, index for index.
QStringList FinestraRecord::testi() const {
    QStringList t;
    for (const QWidget* c : campi_)
        t << GestoreCampi::testo(c);
    return t;
}

void FinestraRecord::impostaTesti(const QStringList& testi) {
    // While caricamento_ is set, the edits made here neither mark the record changed nor trigger a
    // read. testi.value(i) gives an empty string for any box past the end of the list.
    caricamento_ = true;
    for (int i = 0; i < campi_.size(); ++i)
        GestoreCampi::impostaTesto(campi_[i], testi.value(i));
    caricamento_ = false;
}

void FinestraRecord::aggiornaOmbre() {
    const QStringList t = testi();
    for (int i = 0; i < ombre_.size(); ++i)
        ombre_[i]->setText(legame_.ombra(archivio_, i, t));
}

void FinestraRecord::aggiornaPulsanti() {
    btMem_->setEnabled(legame_.memorizzaAbilitato());
    btCanc_->setEnabled(legame_.eliminaAbilitato());
}

void FinestraRecord::mostraErrore(const Errore& e) {
    // An empty key only beeps, since leaving a key box empty is routine; any other error is shown
    // in full.
    if (e.numero == LegameRecord::erroreChiaveVuota)
        interazione_.beep();
    else
        interazione_.MostraErrore(e);
}

void FinestraRecord::LeggiRecord() {
    QStringList t = testi();
    // The LegameRecord fills t in place with the texts of the record it read.
    const auto esito = legame_.LeggiRecord(archivio_, t);
    if (!esito) {
        mostraErrore(esito.errore());
        return;
    }
    // With an empty key the boxes stay as typed. Otherwise they take the loaded texts, the
    // companion labels are recomputed from them, and the record counts as unchanged.
    if (*esito != LegameRecord::Esito::ChiaveVuota) {
        impostaTesti(t);
        aggiornaOmbre();
        modificato_ = false;
    }
    // Refreshed on every successful read, including an empty key, since the LegameRecord's state
    // after the read decides which buttons are enabled.
    aggiornaPulsanti();
}

bool FinestraRecord::ValidaTutti(bool convalida) {
    // Without convalida nothing is validated, and the result is always true.
    if (!convalida) {
        for (QLabel* o : ombre_)
            o->clear();
        return true;
    }
    // Stops at the first invalid box; valida has already beeped and given it the focus.
    for (QWidget* c : campi_)
        if (!gestore_->valida(c))
            return false;
    return true;
}

FinestraRecord::EsitoScrittura FinestraRecord::ScriviRecord() {
    // The rollback holds salvataggio_ true for the whole step and restores its earlier value on
    // every return.
    const QScopedValueRollback<bool> inCorso(salvataggio_, true);
    if (!ValidaTutti(true))
        return EsitoScrittura::Fallito;
    // The empty key is checked before the question, so nothing is asked about a record without a
    // key.
    if (legame_.chiave(testi()).vuota) {
        interazione_.beep();
        return EsitoScrittura::Fallito;
    }
    // Rinunciato leaves modificato_ untouched; each caller decides what declining means.
    if (!interazione_.domanda(QStringLiteral("Confermi memorizzazione modifiche?")))
        return EsitoScrittura::Rinunciato;
    if (const auto scritto = legame_.ScriviRecord(archivio_, testi()); !scritto) {
        mostraErrore(scritto.errore());
        return EsitoScrittura::Fallito;
    }
    modificato_ = false;
    aggiornaPulsanti();
    // After a save, the focus goes to the first enabled box, ready for the next record.
    for (QWidget* c : campi_)
        if (c->isEnabled()) {
            c->setFocus(Qt::OtherFocusReason);
            break;
        }
    return EsitoScrittura::Salvato;
}

void FinestraRecord::CancellaRecord() {
    if (!interazione_.domanda(QStringLiteral("Confermi eliminazione dati?")))
        return;
    QStringList t = testi();
    // On success, t holds the texts the boxes show after the deletion.
    if (const auto cancellato = legame_.CancellaRecord(archivio_, t); !cancellato) {
        mostraErrore(cancellato.errore());
        return;
    }
    impostaTesti(t);
    aggiornaOmbre();
    modificato_ = false;
    aggiornaPulsanti();
    // An empty window or a disabled first box leaves the focus where it is.
    if (!campi_.isEmpty() && campi_.first()->isEnabled())
        campi_.first()->setFocus(Qt::OtherFocusReason);
}

void FinestraRecord::showEvent(QShowEvent* evento) {
    // The placement is put back once, before the window is first seen.
    if (!collocata_ && ini_ && !sezione_.isEmpty()) {
        // Set first: applying a maximised state shows the window again, and this handler with it.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezione_, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QWidget::showEvent(evento);
}

void FinestraRecord::closeEvent(QCloseEvent* evento) {
    // Unsaved changes run the save step with its question; a save that fails keeps the window open with
    // what was typed, so nothing is lost.
    if (modificato_ && ScriviRecord() == EsitoScrittura::Fallito) {
        evento->ignore();
        return;
    }
    // Failing to store the placement is reported but does not stop the close.
    if (ini_ && !sezione_.isEmpty() && !salvaCollocazione(this, *ini_, sezione_, Collocazione::chiaviFinestra()))
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    evento->accept();
}

void FinestraRecord::keyPressEvent(QKeyEvent* evento) {
    // Esc goes through close(), so closeEvent's save step runs as it does for any other close.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace lvx

#include "input/windows/FinestraRecord.h"

#include "archive/Archivio.h"
#include "input/windows/CampiFinestra.h"
#include "base/Interazione.h"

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

FinestraRecord::FinestraRecord(Archivio& archivio, Interazione& interazione, QString tabella, int ultimaPosizioneChiave,
                               LegameRecord::Disposizione disposizione, QWidget* parent)
    : QWidget(parent), archivio_(archivio), interazione_(interazione), tabella_(std::move(tabella)),
      ultimaPosizioneChiave_(ultimaPosizioneChiave), disposizione_(disposizione) {
    gestore_ = new GestoreCampi(this);
    modulo_ = new QFormLayout;
    btMem_ = new QPushButton(QStringLiteral("&Memorizza"), this);
    btMem_->setObjectName(QStringLiteral("BtMem"));
    btCanc_ = new QPushButton(QStringLiteral("&Elimina"), this);
    btCanc_->setObjectName(QStringLiteral("BtCanc"));
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("BtUscita"));
    // The buttons never take the focus from a box: a click acts on what the boxes hold.
    for (QPushButton* b : {btMem_, btCanc_, chiudi}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(btMem_);
    pulsanti->addWidget(btCanc_);
    pulsanti->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modulo_);
    layout->addStretch(1);
    layout->addLayout(pulsanti);

    connect(btMem_, &QPushButton::clicked, this, [this] { ScriviRecord(); });
    connect(btCanc_, &QPushButton::clicked, this, &FinestraRecord::CancellaRecord);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(gestore_, &GestoreCampi::campoLasciato, this, [this](QWidget* casella) {
        const int i = static_cast<int>(campi_.indexOf(casella));
        if (i >= 0 && descrizioni_[i].posizioneTab <= ultimaPosizioneChiave_ && !caricamento_)
            LeggiRecord();
    });
    // Going back to the key of a changed record first runs the save step, with its question: a new key
    // would load another record over what was typed. Declining counts the record as unchanged.
    connect(gestore_, &GestoreCampi::campoEntrato, this, [this](QWidget* casella) {
        const int i = static_cast<int>(campi_.indexOf(casella));
        if (i < 0 || descrizioni_[i].posizioneTab > ultimaPosizioneChiave_ || !modificato_ || salvataggio_)
            return;
        if (ScriviRecord() == EsitoScrittura::Rinunciato)
            modificato_ = false;
    });
    connect(gestore_, &GestoreCampi::testoModificato, this, [this](QWidget* casella) {
        const int i = static_cast<int>(campi_.indexOf(casella));
        if (!caricamento_ && i >= 0 && descrizioni_[i].posizioneTab > ultimaPosizioneChiave_)
            modificato_ = true;
    });
}

FinestraRecord::~FinestraRecord() = default;

QWidget* FinestraRecord::aggiungiCampo(const QString& etichettaVisibile, const QString& tag, int lunghezza) {
    const Etichetta etichetta(tag);
    const int indice = static_cast<int>(campi_.size());
    QWidget* casella = nullptr;
    if (etichetta.multiriga()) {
        auto* testo = new QPlainTextEdit(this);
        testo->setFixedHeight(testo->fontMetrics().lineSpacing() * 4 + 10);
        casella = testo;
    } else {
        auto* riga = new QLineEdit(this);
        if (lunghezza > 0)
            riga->setMaxLength(lunghezza);
        if (etichetta.numerica())
            riga->setAlignment(Qt::AlignRight);
        riga->setReadOnly(etichetta.tipo() == TipoDato::Visualizza);
        casella = riga;
    }
    casella->setObjectName(QStringLiteral("Dati%1").arg(indice));
    auto* didascalia = new QLabel(etichettaVisibile, this);
    didascalia->setBuddy(casella);
    // The companion label beside the box: windows show there what the box's code stands for.
    auto* ombra = new QLabel(this);
    ombra->setObjectName(QStringLiteral("Ombra%1").arg(indice));
    auto* riga = new QHBoxLayout;
    riga->addWidget(casella, 1);
    riga->addWidget(ombra);
    modulo_->addRow(didascalia, riga);
    descrizioni_ << CampoRecord{etichetta, lunghezza, indice};
    campi_ << casella;
    ombre_ << ombra;
    gestore_->aggiungi(casella, etichetta, indice <= ultimaPosizioneChiave_);
    return casella;
}

void FinestraRecord::completa() {
    legame_ = std::make_unique<LegameRecord>(tabella_, descrizioni_, ultimaPosizioneChiave_, disposizione_);
    for (int i = 1; i < campi_.size(); ++i)
        setTabOrder(campi_[i - 1], campi_[i]);
    aggiornaPulsanti();
}

QStringList FinestraRecord::testi() const {
    QStringList t;
    for (const QWidget* c : campi_)
        t << GestoreCampi::testo(c);
    return t;
}

void FinestraRecord::impostaTesti(const QStringList& testi) {
    caricamento_ = true;
    for (int i = 0; i < campi_.size(); ++i)
        GestoreCampi::impostaTesto(campi_[i], testi.value(i));
    caricamento_ = false;
}

void FinestraRecord::aggiornaPulsanti() {
    btMem_->setEnabled(legame_ && legame_->memorizzaAbilitato());
    btCanc_->setEnabled(legame_ && legame_->eliminaAbilitato());
}

void FinestraRecord::mostraErrore(const Errore& e) {
    if (e.numero == LegameRecord::erroreChiaveVuota)
        interazione_.beep();
    else
        interazione_.MostraErrore(e);
}

void FinestraRecord::LeggiRecord() {
    QStringList t = testi();
    Errore e;
    const auto esito = legame_->LeggiRecord(archivio_, t, &e);
    if (esito == LegameRecord::Esito::Errore) {
        mostraErrore(e);
        return;
    }
    if (esito != LegameRecord::Esito::ChiaveVuota) {
        impostaTesti(t);
        modificato_ = false;
    }
    aggiornaPulsanti();
}

bool FinestraRecord::ValidaTutti(bool convalida) {
    if (!convalida) {
        for (QLabel* o : ombre_)
            o->clear();
        return true;
    }
    for (QWidget* c : campi_)
        if (!gestore_->valida(c))
            return false;
    return true;
}

FinestraRecord::EsitoScrittura FinestraRecord::ScriviRecord() {
    const QScopedValueRollback<bool> inCorso(salvataggio_, true);
    if (!ValidaTutti(true))
        return EsitoScrittura::Fallito;
    if (legame_->chiave(testi()).vuota) {
        interazione_.beep();
        return EsitoScrittura::Fallito;
    }
    if (!interazione_.domanda(QStringLiteral("Confermi memorizzazione modifiche?")))
        return EsitoScrittura::Rinunciato;
    Errore e;
    if (!legame_->ScriviRecord(archivio_, testi(), &e)) {
        mostraErrore(e);
        return EsitoScrittura::Fallito;
    }
    modificato_ = false;
    aggiornaPulsanti();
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
    Errore e;
    if (!legame_->CancellaRecord(archivio_, t, &e)) {
        mostraErrore(e);
        return;
    }
    impostaTesti(t);
    modificato_ = false;
    aggiornaPulsanti();
    if (!campi_.isEmpty() && campi_.first()->isEnabled())
        campi_.first()->setFocus(Qt::OtherFocusReason);
}

void FinestraRecord::closeEvent(QCloseEvent* evento) {
    // Unsaved changes run the save step with its question; a save that fails keeps the window open with
    // what was typed, so nothing is lost.
    if (modificato_ && ScriviRecord() == EsitoScrittura::Fallito) {
        evento->ignore();
        return;
    }
    evento->accept();
}

void FinestraRecord::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace lvx

/*
 * Builds the common frame of the accounting document dialogs in one vertical layout: a number
 * combo, a tab widget beneath it, and a button row added on demand at the bottom. Subclasses fill
 * the pages returned by `scheda`, add buttons through `aggiungiPulsante` and fill the list with
 * `riempiNumeri`. `riempiNumeri` raises `inCaricamento_` so that their own change handlers can
 * ignore the fill. The placement is restored on the first show and written by `salvaPosizione`,
 * and `anteprima` runs a report generator into the preview with settings taken from the shared
 * program state.
 */
#include "documents/windows/FinestraDocumentoContabile.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/windows/CampiFinestra.h"
#include "print/Anteprima.h"
#include "print/EsportazionePdf.h"
#include "print/windows/FinestraAnteprima.h"
#include "state/StatoProgramma.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lvx {

FinestraDocumentoContabile::FinestraDocumentoContabile(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                                       std::function<void()> listaArchivi, QString sezioneFinestra,
                                                       const QString& titolo, const QString& etichettaNumero,
                                                       const QString& nomeLista, const QStringList& schede,
                                                       QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini), listaArchivi_(std::move(listaArchivi)),
      sezioneFinestra_(std::move(sezioneFinestra)) {
    // The object name is the settings section, so each document window has a name of its own.
    setObjectName(sezioneFinestra_);
    setWindowTitle(titolo);
    principale_ = new QVBoxLayout(this);
    auto* rigaNumero = new QHBoxLayout;
    numeri_ = new QComboBox(this);
    numeri_->setObjectName(nomeLista);
    numeri_->setEditable(false);
    ignoraRotellaSenzaFuoco(numeri_);
    auto* etichetta = new QLabel(etichettaNumero, this);
    etichetta->setBuddy(numeri_);
    rigaNumero->addWidget(etichetta);
    rigaNumero->addWidget(numeri_);
    rigaNumero->addStretch(1);
    principale_->addLayout(rigaNumero);
    schede_ = new QTabWidget(this);
    // Tabs are added as empty pages in the given order, and `scheda(i)` returns them by that same
    // index.
    for (const QString& s : schede)
        schede_->addTab(new QWidget(schede_), s);
    principale_->addWidget(schede_, 1);
}

QWidget* FinestraDocumentoContabile::scheda(int i) const { return schede_->widget(i); }

QPushButton* FinestraDocumentoContabile::pulsante(const QString& nome) const {
    for (QPushButton* p : elencoPulsanti_)
        if (p->objectName() == nome)
            return p;
    return nullptr;
}

int FinestraDocumentoContabile::numero() const {
    // Each item's data is the int that `riempiNumeri` stored. With nothing selected (an empty
    // list) the result is 0, which callers treat as no number.
    return numeri_->currentIndex() >= 0 ? numeri_->currentData().toInt() : 0;
}

QPushButton* FinestraDocumentoContabile::aggiungiPulsante(const QString& testo, const QString& nome,
                                                          const std::function<void()>& azione) {
    // The row is created with the first button and appended after whatever the subclass has
    // already added to the main layout. A widget added before the first button therefore sits
    // above the row.
    if (!pulsanti_) {
        pulsanti_ = new QHBoxLayout;
        principale_->addLayout(pulsanti_);
    }
    auto* p = new QPushButton(testo, this);
    p->setObjectName(nome);
    // With auto-default off, Enter in the dialog does not press whichever button has the focus.
    p->setAutoDefault(false);
    connect(p, &QPushButton::clicked, this, azione);
    pulsanti_->addWidget(p);
    elencoPulsanti_.append(p);
    return p;
}

void FinestraDocumentoContabile::aggiungiSpazioPulsanti() {
    // Called before any button exists, this does nothing.
    if (pulsanti_)
        pulsanti_->addStretch(1);
}

// Numbers are appended to the list without clearing it. An empty list leaves the index at -1, so
// `numero()` stays 0.
void FinestraDocumentoContabile::riempiNumeri(const QList<int>& numeri) {
    inCaricamento_ = true;
    for (const int n : numeri)
        numeri_->addItem(QString::number(n), n);
    numeri_->setCurrentIndex(numeri_->count() - 1);
    inCaricamento_ = false;
}

void FinestraDocumentoContabile::anteprima(const QString& attesa, const QString& suffissoPdf,
                                           const std::function<Esito(stampa::SpoolStampa&)>& generatore) {
    stampa::FinestraAnteprima::Impostazioni impostazioni;
    // The PDF name is built from the job code and the per-report suffix.
    impostazioni.nomePdf = lvx::nomePdf(stato_.CodiceLavoro, suffissoPdf);
    impostazioni.fileLogo = stampa::fileLogo(stato_.cartellaProgramma);
    impostazioni.stampante = &stato_.stampante;
    impostazioni.pdfA = stato_.pdfA;
    impostazioni.lavoro = stato_.DbLavoro.get();
    stampa::FinestraAnteprima::genera(interazione_, attesa, generatore, impostazioni, this);
}

void FinestraDocumentoContabile::salvaPosizione() {
    if (ini_ && !salvaCollocazione(this, *ini_, sezioneFinestra_, Collocazione::chiaviFinestra()))
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
}

void FinestraDocumentoContabile::showEvent(QShowEvent* evento) {
    // Restored only on the first show, so showing the window again does not undo a move the user
    // made.
    if (!collocata_ && ini_) {
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneFinestra_, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraDocumentoContabile::keyPressEvent(QKeyEvent* evento) {
    // F3 without Shift opens the archive list when a callback was given; any other key gets the
    // dialog's default handling.
    if (evento->key() == Qt::Key_F3 && !(evento->modifiers() & Qt::ShiftModifier) && listaArchivi_) {
        listaArchivi_();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

/*
 * Implements the table-in-a-grid dialog. The constructor builds a ModelloGriglia from the
 * Definizione's layout and columns, shows it in a GrigliaModifica, and applies the starting widths
 * followed by those saved in the settings section. LetturaTabella and MemorizzaTabella run the
 * Definizione's read and write functions under an Attesa and keep the model's changed flag in
 * step. Every way of closing goes through done(), which saves first, stays open if the save fails,
 * and then stores the column widths and placement.
 */
#include "input/windows/FinestraTabellaGriglia.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/windows/GrigliaModifica.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace lvx {

namespace {
const QString prefissoLarghezze = QStringLiteral("Richieste");
// The minimum size is kept in twips and converted to pixels when applied.
constexpr int larghezzaMinima = 4000; // twips
constexpr int altezzaMinima = 6000;
} // namespace

FinestraTabellaGriglia::Definizione FinestraTabellaGriglia::Definizione::da(const TabellaInGriglia& tabella) {
    Definizione d;
    d.layout = tabella.griglia;
    d.colonne = tabella.colonne;
    d.larghezze = tabella.larghezze;
    return d;
}

FinestraTabellaGriglia::FinestraTabellaGriglia(Definizione definizione, Interazione& interazione, FileIni* ini,
                                               QWidget* parent)
    : QDialog(parent), definizione_(std::move(definizione)), interazione_(interazione), ini_(ini) {
    setWindowTitle(definizione_.titolo);
    setMinimumSize(Collocazione::pixelDaTwips(larghezzaMinima), Collocazione::pixelDaTwips(altezzaMinima));
    resize(720, 480);
    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(definizione_.layout);
    modello_->impostaColonne(definizione_.colonne);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Richieste"));
    griglia_->impostaModello(modello_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(griglia_);
    // Widths in characters come first; saved widths from the settings file then override them
    // where present.
    if (!definizione_.larghezze.isEmpty())
        griglia_->impostaLarghezzeInCaratteri(definizione_.larghezze);
    if (ini_)
        griglia_->leggiLarghezze(*ini_, definizione_.sezioneIni, prefissoLarghezze);
}

bool FinestraTabellaGriglia::LetturaTabella() {
    // The Attesa lives only inside the lambda, so the wait indicator ends as soon as the read
    // returns, before any error is shown.
    auto righe = [&] {
        Attesa attesa(interazione_, QStringLiteral("Lettura della tabella"));
        return definizione_.leggi();
    }();
    if (!righe) {
        interazione_.MostraErrore(righe.errore());
        // A failed read leaves an empty grid marked unchanged, so closing does not ask to save it.
        modello_->caricaRighe({});
        modello_->impostaModificato(false);
        return false;
    }
    modello_->caricaRighe(*righe);
    modello_->impostaModificato(false);
    return true;
}

bool FinestraTabellaGriglia::MemorizzaTabella() {
    // A cell still being edited is written into the model first, so a typed but unconfirmed value
    // is counted and saved.
    griglia_->confermaEditor();
    if (!modello_->modificato())
        return true;
    // Declining counts as success: done() then closes the window and the changes are dropped.
    if (!interazione_.domanda(QStringLiteral("Confermi memorizzazione modifiche?")))
        return true;
    QList<QStringList> righe;
    // The rows are passed in model order, each as the list of its cell texts.
    for (int r = 0; r < modello_->rowCount(); ++r)
        righe << modello_->riga(r);
    const auto salvato = [&] {
        Attesa attesa(interazione_, QStringLiteral("Memorizzazione della tabella"));
        return definizione_.memorizza(righe);
    }();
    if (!salvato) {
        interazione_.MostraErrore(salvato.errore());
        return false;
    }
    modello_->impostaModificato(false);
    return true;
}

void FinestraTabellaGriglia::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the window again, and this handler with it.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, definizione_.sezioneIni, Collocazione::chiaviFinestra(),
                               Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraTabellaGriglia::done(int risultato) {
    // Every way of closing (Esc, the frame's button, the program closing) goes through the save step; a
    // save that fails keeps the window, and what was typed, open.
    if (!MemorizzaTabella())
        return;
    // Reached only when there was nothing to save or the save succeeded.
    salvaFinestraConGriglia(this, *griglia_, ini_, definizione_.sezioneIni, prefissoLarghezze,
                            Collocazione::chiaviFinestra(), interazione_);
    QDialog::done(risultato);
}

void FinestraTabellaGriglia::closeEvent(QCloseEvent* evento) {
    // QDialog turns a close into reject(), which reaches done().
    evento->ignore();
    done(QDialog::Rejected);
}

void FinestraTabellaGriglia::keyPressEvent(QKeyEvent* evento) {
    // Swallowing Enter here keeps QDialog from treating it as a default-button press.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter moves in the grid; it never closes the window
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

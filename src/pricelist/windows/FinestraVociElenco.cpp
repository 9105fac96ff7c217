/*
 * The editing window for one item of a price list or job archive, chosen by section and code, with
 * its descriptions, id and a grid of rows, working as apertura_.modo decides. LetturaDati loads
 * the item whose code is typed, and SalvaVoce asks for confirmation and writes it back. Four flags
 * keep them apart: caricamento_ stops loads from counting as edits, modificato_ tracks typed
 * changes, salvataggio_ blocks a save inside a save, and codiceCaricato_ remembers the loaded key.
 * Leaving the code box, changing section or closing runs the save step first whenever something is
 * changed.
 */
#include "pricelist/windows/FinestraVociElenco.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>


namespace lvx {

namespace {
const QString sezioneIni = QStringLiteral("Voci");
const QString prefissoLarghezze = QStringLiteral("Colonna");
const Etichetta etichettaCodice(QStringLiteral("AOL"));
const Etichetta etichettaDescrizione(QStringLiteral("MOL"));
const Etichetta etichettaId(QStringLiteral("DOL"));
constexpr int lunghezzaCodice = 20;
constexpr int lunghezzaId = 14;
} // namespace

FinestraVociElenco::FinestraVociElenco(Archivio& archivio, Apertura apertura, Interazione& interazione, FileIni* ini,
                                       QWidget* parent)
    : QDialog(parent), archivio_(archivio), apertura_(std::move(apertura)), interazione_(interazione), ini_(ini),
      layout_(layoutVoci(apertura_.modo)) {
    setObjectName(QStringLiteral("VociElencoPrezzi"));
    setWindowTitle(layout_.titolo);
    resize(900, 560);
    // Tracks the boxes added below and signals when their text changes and when focus enters or
    // leaves them.
    gestore_ = new GestoreCampi(this);

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Ctrl+S runs the same save step as the button.
    QAction* memorizza = barra->addAction(QStringLiteral("&Memorizza"), this, [this] { SalvaVoce(); });
    memorizza->setObjectName(QStringLiteral("Memorizza"));
    memorizza->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* elimina = barra->addAction(QStringLiteral("&Elimina"), this, &FinestraVociElenco::CancellaVoce);
    elimina->setObjectName(QStringLiteral("Elimina"));

    listaSezioni_ = new QComboBox(this);
    listaSezioni_->setObjectName(QStringLiteral("Sezione"));
    listaSezioni_->addItems(apertura_.sezioni);
    codice_ = new QLineEdit(this);
    codice_->setObjectName(QStringLiteral("Dati1"));
    codice_->setMaxLength(lunghezzaCodice);
    ridotta_ = new QPlainTextEdit(this);
    ridotta_->setObjectName(QStringLiteral("Dati2"));
    ridotta_->setTabChangesFocus(true);
    // About three lines of text plus a margin; the extended description gets seven.
    ridotta_->setMaximumHeight(ridotta_->fontMetrics().lineSpacing() * 3 + 12);
    estesa_ = new QPlainTextEdit(this);
    estesa_->setObjectName(QStringLiteral("Dati3"));
    estesa_->setTabChangesFocus(true);
    estesa_->setMaximumHeight(estesa_->fontMetrics().lineSpacing() * 7 + 12);
    id_ = new QLineEdit(this);
    id_->setObjectName(QStringLiteral("Dati4"));
    id_->setMaxLength(lunghezzaId);
    gestore_->aggiungi(codice_, etichettaCodice, true);
    gestore_->aggiungi(ridotta_, etichettaDescrizione, false);
    // Both descriptions use the same label.
    gestore_->aggiungi(estesa_, etichettaDescrizione, false);
    gestore_->aggiungi(id_, etichettaId, false);

    auto* modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("Se&zione"), listaSezioni_);
    modulo->addRow(QStringLiteral("&Voce"), codice_);
    modulo->addRow(QStringLiteral("&Ridotta"), ridotta_);
    modulo->addRow(QStringLiteral("E&stesa"), estesa_);
    modulo->addRow(QStringLiteral("&ID"), id_);
    // The family's sort position belongs to the price list only.
    modulo->setRowVisible(id_, apertura_.modo == ModoElenco::Epu);

    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(layout_.griglia);
    QList<ColonnaGriglia> colonne = layout_.colonne;
    constexpr int colonnaGruppo = 8; // column 9
    // layout_.colonne must hold at least nine columns for this index.
    colonne[colonnaGruppo].voci = apertura_.gruppi;
    modello_->impostaColonne(colonne);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Richieste"));
    griglia_->impostaModello(modello_);
    griglia_->impostaMenuRighe(layout_.piuRighe);
    // Widths until the user sets his own: room for what each column holds.
    griglia_->impostaLarghezzeInCaratteri({4, 13, 34, 6, 10, 6, 6, 10, 4, 6, 10, 6});
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneIni, prefissoLarghezze);

    auto* principale = new QVBoxLayout(this);
    principale->setMenuBar(barra);
    principale->addLayout(modulo);
    principale->addWidget(griglia_, 1);

    connect(listaSezioni_, &QComboBox::activated, this, &FinestraVociElenco::scegliSezione);
    // Only a change to true counts: the model's flag going back to false after a load or save
    // leaves modificato_ alone.
    connect(modello_, &ModelloGriglia::modificatoCambiato, this, [this](bool m) {
        if (m)
            segnaModificato();
    });
    connect(modello_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int primo, int ultimo) {
                for (int r = primo; r <= ultimo; ++r)
                    completaRigaNuova(r);
            });
    connect(gestore_, &GestoreCampi::testoModificato, this, [this](QWidget* casella) {
        // The code is the item's key, not its data, so typing it marks nothing changed.
        if (casella != codice_)
            segnaModificato();
    });
    connect(gestore_, &GestoreCampi::campoLasciato, this, [this](QWidget* casella) {
        if (casella != codice_ || caricamento_)
            return;
        // The typed code is replaced by its normalised form before it is compared or loaded.
        if (codiceDaAprire(apertura_.modo, codice_->text()) != codice_->text())
            codice_->setText(codiceDaAprire(apertura_.modo, codice_->text()));
        // Changes still in the window (a save that failed or declined rows) are never read over: with the
        // same code they stay; with another one they are saved under it first, or given up when the user
        // says so.
        if (modificato_) {
            if (codice_->text().trimmed().compare(codiceCaricato_, Qt::CaseInsensitive) == 0)
                return;
            const EsitoSalvataggio esito = SalvaVoce();
            // Stops on a failed save, or on a save with declined rows. After a declined
            // confirmation the new code loads and what was typed is lost.
            if (esito == EsitoSalvataggio::Fallito || (esito == EsitoSalvataggio::Salvato && modificato_))
                return;
        }
        LetturaDati();
    });
    // Going back to the key of a changed item first runs the save step: a new key would load another
    // item over what was typed. Declining counts the item as unchanged.
    connect(gestore_, &GestoreCampi::campoEntrato, this, [this](QWidget* casella) {
        // salvataggio_ stops this from running again while SalvaVoce's own questions move the
        // focus.
        if (casella != codice_ || !modificato_ || salvataggio_)
            return;
        if (SalvaVoce() == EsitoSalvataggio::Rinunciato)
            modificato_ = false;
    });

    // Opening: the opener's row; in mode Epu its family.
    sezione_ = apertura_.sezione.trimmed().left(1);
    for (int i = 0; i < listaSezioni_->count(); ++i)
        if (!sezione_.isEmpty() && listaSezioni_->itemText(i).startsWith(sezione_, Qt::CaseInsensitive)) {
            listaSezioni_->setCurrentIndex(i);
            break;
        }
    // When no entry starts with that letter, or the section is empty, the combo shows no
    // selection.
    if (listaSezioni_->itemText(listaSezioni_->currentIndex()).left(1).compare(sezione_, Qt::CaseInsensitive) != 0)
        listaSezioni_->setCurrentIndex(-1);
    codice_->setText(codiceDaAprire(apertura_.modo, apertura_.codice));
    LetturaDati();
}

void FinestraVociElenco::segnaModificato() {
    if (!caricamento_)
        modificato_ = true;
}

// Only empty cells are filled: column 1 gets the section and column 2 the trimmed code, so values
// pasted into the row are kept.
void FinestraVociElenco::completaRigaNuova(int riga) {
    if (caricamento_)
        return;
    // A new row starts with the item's section and code.
    if (modello_->cella(riga, 1).isEmpty())
        modello_->impostaCella(riga, 1, sezione_);
    if (modello_->cella(riga, 2).isEmpty())
        modello_->impostaCella(riga, 2, codice_->text().trimmed());
}

void FinestraVociElenco::scegliSezione(int indice) {
    if (indice < 0 || caricamento_)
        return;
    // Entries are compared by their first letter only, so picking the section already loaded does
    // nothing.
    const QString scelta = listaSezioni_->itemText(indice).left(1);
    if (scelta.compare(sezione_, Qt::CaseInsensitive) == 0)
        return;
    if (modificato_) {
        const EsitoSalvataggio esito = SalvaVoce();
        // The combo goes back to the entry of sezione_, and caricamento_ stays raised so
        // scegliSezione ignores that change.
        if (esito == EsitoSalvataggio::Fallito || (esito == EsitoSalvataggio::Salvato && modificato_)) {
            // What was typed stays with its section.
            QScopedValueRollback carica(caricamento_, true);
            for (int i = 0; i < listaSezioni_->count(); ++i)
                if (listaSezioni_->itemText(i).startsWith(sezione_, Qt::CaseInsensitive))
                    listaSezioni_->setCurrentIndex(i);
            return;
        }
    }
    sezione_ = scelta;
    LetturaDati();
}

void FinestraVociElenco::LetturaDati() {
    // The rollback lowers caricamento_ again when the method returns.
    QScopedValueRollback carica(caricamento_, true);
    const auto dati = lvx::LetturaDati(archivio_, apertura_.modo, sezione_, codice_->text());
    DatiVoce vuota;
    // On a read error the error is shown and an empty item is loaded, still counted as unchanged.
    if (!dati)
        interazione_.MostraErrore(dati.errore());
    const DatiVoce& d = dati ? *dati : vuota;
    // The key as loaded. Leaving the code box compares the typed code with it, ignoring case.
    codiceCaricato_ = codice_->text().trimmed();
    GestoreCampi::impostaTesto(ridotta_, d.ridotta);
    GestoreCampi::impostaTesto(estesa_, d.estesa);
    GestoreCampi::impostaTesto(id_, d.id);
    modello_->caricaRighe(d.righe);
    modello_->impostaModificato(false);
    modificato_ = false;
}

FinestraVociElenco::EsitoSalvataggio FinestraVociElenco::SalvaVoce() {
    // Gives Rinunciato to a call made during a save.
    if (salvataggio_)
        return EsitoSalvataggio::Rinunciato;
    QScopedValueRollback inCorso(salvataggio_, true);
    // Commits any cell still being edited, so its value is part of the rows saved.
    griglia_->confermaEditor();
    if (!interazione_.domanda(QStringLiteral("Confermi memorizzazione modifiche?")))
        return EsitoSalvataggio::Rinunciato;
    VoceDaSalvare voce{sezione_,
                       codice_->text(),
                       GestoreCampi::testo(ridotta_),
                       GestoreCampi::testo(estesa_),
                       apertura_.modo == ModoElenco::Epu ? id_->text() : QString(),
                       {}};
    for (int r = 0; r < modello_->rowCount(); ++r)
        voce.righe << modello_->riga(r);
    const auto avvisi = [&] {
        Attesa attesa(interazione_, QStringLiteral("Memorizzazione della voce"));
        return lvx::SalvaVoce(archivio_, apertura_.modo, voce);
    }();
    if (!avvisi) {
        interazione_.MostraErrore(avvisi.errore());
        return EsitoSalvataggio::Fallito;
    }
    for (const QString& avviso : *avvisi)
        interazione_.messaggio(avviso, Interazione::Icona::Avviso);
    // Declined rows were not written: the window stays changed, so closing asks again.
    modificato_ = !avvisi->isEmpty();
    modello_->impostaModificato(modificato_);
    return EsitoSalvataggio::Salvato;
}

void FinestraVociElenco::CancellaVoce() {
    griglia_->confermaEditor();
    if (!interazione_.domanda(QStringLiteral("Confermi eliminazione Voce?")))
        return;
    if (const auto eliminata = lvx::CancellaVoce(archivio_, apertura_.modo, sezione_, codice_->text()); !eliminata) {
        interazione_.MostraErrore(eliminata.errore());
        return;
    }
    {
        // The code is cleared with caricamento_ raised, then an empty key is loaded.
        QScopedValueRollback carica(caricamento_, true);
        codice_->clear();
    }
    codice_->setFocus();
    LetturaDati();
}

bool FinestraVociElenco::chiusuraConsentita() {
    griglia_->confermaEditor();
    // Both flags are checked, since a grid change marks the model and not always modificato_.
    if (!modificato_ && !modello_->modificato())
        return true;
    const EsitoSalvataggio esito = SalvaVoce();
    // A failed save, or rows declined with a warning, keep the window open with what was typed.
    return esito == EsitoSalvataggio::Rinunciato || (esito == EsitoSalvataggio::Salvato && !modificato_);
}

void FinestraVociElenco::done(int risultato) {
    // Every way of closing ends here, so a refused close keeps the window and skips saving its
    // geometry and widths.
    if (!chiusuraConsentita())
        return;
    salvaFinestraConGriglia(this, *griglia_, ini_, sezioneIni, prefissoLarghezze, Collocazione::chiaviFinestra(),
                            interazione_);
    QDialog::done(risultato);
}

void FinestraVociElenco::closeEvent(QCloseEvent* evento) {
    // Ignored here: done() decides whether to close, and closes the dialog itself.
    evento->ignore();
    done(QDialog::Rejected);
}

void FinestraVociElenco::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the window again, and this handler with it.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraVociElenco::keyPressEvent(QKeyEvent* evento) {
    // F3 without Shift opens the archive list when the opener gave a way to; otherwise the key
    // goes to the dialog.
    if (evento->key() == Qt::Key_F3 && !(evento->modifiers() & Qt::ShiftModifier) && apertura_.listaArchivi) {
        apertura_.listaArchivi();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter moves between boxes and cells; it never closes the window
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

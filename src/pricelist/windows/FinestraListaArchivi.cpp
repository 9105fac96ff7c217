/*
 * Two dialogs, one after the other. FinestraListaArchivi lists the tables and keeps each row's
 * slot in slot_, at the same index. Activating a row makes scegli act on the action
 * azioneListaArchivi picks for it. For a price-list table that action opens FinestraSceltaElenco,
 * which lists the price-list files of the program folder, opens the chosen one in the archive pool
 * and browses its table. It records the pool's current archive when it is built and puts it back
 * when destroyed. Both dialogs delete themselves on close.
 */
#include "pricelist/windows/FinestraListaArchivi.h"

#include "state/ListaArchivi.h"
#include "pricelist/windows/FinestraConsultaTabella.h"
#include "base/Collocazione.h"
#include "base/Interazione.h"
#include "state/StatoProgramma.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace lvx {

namespace {

// Moves finestra so that its frame, placed at posizione, is kept inside the main window's frame by
// tenutoDentro; without a main window tenutoDentro gets no bounds.
void collocaDentro(QWidget* finestra, QPoint posizione, const QWidget* principale) {
    const QRect r = tenutoDentro(QRect(posizione, finestra->frameGeometry().size()),
                                 principale ? std::optional<QRect>(principale->frameGeometry()) : std::nullopt);
    finestra->move(r.topLeft());
}

// The label and the list are stacked in a new layout set on finestra, and the label's shortcut
// focuses the list.
QListWidget* nuovaLista(QDialog* finestra, const QString& intestazione) {
    auto* etichetta = new QLabel(intestazione, finestra);
    auto* lista = new QListWidget(finestra);
    etichetta->setBuddy(lista);
    auto* layout = new QVBoxLayout(finestra);
    layout->addWidget(etichetta);
    layout->addWidget(lista);
    return lista;
}

} // namespace

FinestraListaArchivi::FinestraListaArchivi(StatoProgramma& stato, Interazione& interazione, QWidget* principale)
    : QDialog(principale), stato_(stato), interazione_(interazione) {
    setWindowTitle(QStringLiteral("Lista Archivi"));
    setAttribute(Qt::WA_DeleteOnClose);
    lista_ = nuovaLista(this, QStringLiteral("&Tabelle"));
    // slot_ grows alongside the list, so row i belongs to slot_[i].
    for (const VoceListaArchivi& v : vociListaArchivi(stato_, stato_.DbLavoro.get())) {
        lista_->addItem(v.tabella);
        slot_ << v.slot;
    }
    // On an empty list there is no row 0 and nothing is selected.
    lista_->setCurrentRow(0);
    resize(260, 300);
    connect(lista_, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { scegli(lista_->row(i)); });
    if (principale) {
        // Centres the dialog's frame on the main window, then keeps it inside.
        QRect r = frameGeometry();
        r.moveCenter(principale->frameGeometry().center());
        collocaDentro(this, r.topLeft(), principale);
    }
}

void FinestraListaArchivi::scegli(int riga) {
    // Rejects -1 (no item) and any row past slot_.
    if (riga < 0 || riga >= slot_.size())
        return;
    const int slot = slot_[riga];
    const QString tabella = stato_.NomiTabelle[slot];
    switch (azioneListaArchivi(slot, stato_.lavoroAperto())) {
    // Nothing to browse for this table: the list just closes.
    case AzioneListaArchivi::Nessuna:
        close();
        return;
    case AzioneListaArchivi::SceltaElenco: {
        // Parented to the main window, not the list. The list is passed only to place the new
        // dialog beside it.
        auto* scelta = new FinestraSceltaElenco(stato_, interazione_, tabella, this, parentWidget());
        scelta->show();
        return;
    }
    case AzioneListaArchivi::ConsultaLavoro:
        FinestraConsultaTabella::consulta(*stato_.DbLavoro, tabella, interazione_, parentWidget());
        return;
    }
}

FinestraSceltaElenco::FinestraSceltaElenco(StatoProgramma& stato, Interazione& interazione, QString tabella,
                                           QWidget* lista, QWidget* principale)
    : QDialog(principale), stato_(stato), interazione_(interazione), tabella_(std::move(tabella)),
      precedente_(stato.pool.corrente()) {
    setWindowTitle(QStringLiteral("Seleziona elenco"));
    setAttribute(Qt::WA_DeleteOnClose);
    elenchi_ = nuovaLista(this, QStringLiteral("&Elenchi:"));
    elenchi_->addItems(elenchiNellaCartella(stato_.cartellaProgramma));
    elenchi_->setCurrentRow(0);
    resize(280, 300);
    connect(elenchi_, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { scegli(elenchi_->row(i)); });
    if (lista) {
        // To the right of the archive list, level with its middle.
        const QRect l = lista->frameGeometry();
        // For example, a list whose frame ends at x = 300 with its middle at y = 400, and elenchi_
        // at y = 20, puts the dialog at (307, 380).
        collocaDentro(this, QPoint(l.right() + 7, l.center().y() - elenchi_->y()), principale);
    }
}

FinestraSceltaElenco::~FinestraSceltaElenco() { stato_.pool.impostaCorrente(precedente_); }

void FinestraSceltaElenco::scegli(int riga) {
    if (riga < 0 || riga >= elenchi_->count())
        return;
    // The listed name is joined to the program folder to give the path.
    const QString percorso = QDir(stato_.cartellaProgramma).filePath(elenchi_->item(riga)->text());
    Errore errore;
    switch (stato_.pool.apri(percorso, &errore)) {
    case PoolArchivi::Esito::Aperto:
        // Once opened, the file is the pool's current archive, so corrente() is dereferenced here.
        FinestraConsultaTabella::consulta(*stato_.pool.corrente(), tabella_, interazione_, parentWidget());
        return;
    case PoolArchivi::Esito::NomeVuoto:
        // An empty name only beeps.
        interazione_.beep();
        return;
    case PoolArchivi::Esito::NonTrovato:
    case PoolArchivi::Esito::Rifiutato:
    case PoolArchivi::Esito::Pieno:
        // The file was listed a moment ago: say why it cannot be read (damaged, locked, not readable).
        interazione_.MostraErrore(errore);
        return;
    }
}

} // namespace lvx

/*
 * An editable grid. DelegatoGriglia builds each cell's editor from its ModelloGriglia column: a
 * drop-down list when the column has entries, otherwise a line box filtered by the column's tag.
 * Its event filter decides where the current cell moves when an editor closes. GrigliaModifica
 * stores that move in spostamentoDopoEditor_ and applies it in closeEditor, so Enter, Up and Down
 * commit and then move. cellaSuccessiva steps right, then to the next row, then optionally appends
 * a row. confermaEditor commits an open editor before hiding, saving or a context menu. The free
 * functions keep column widths in twips in a settings section, one key per column counted from a
 * chosen first column.
 */
#include "input/windows/GrigliaModifica.h"

#include "input/windows/CampiFinestra.h"
#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace lvx {


DelegatoGriglia::DelegatoGriglia(GrigliaModifica* griglia) : QStyledItemDelegate(griglia), griglia_(griglia) {}

QWidget* DelegatoGriglia::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& indice) const {
    const ColonnaGriglia colonna = griglia_->modello()->colonna(indice.column());
    // A column with entries gets a list; the first character of each entry is the code stored in
    // the cell.
    if (!colonna.voci.isEmpty()) {
        auto* lista = new QComboBox(parent);
        lista->setObjectName(QStringLiteral("Coeff"));
        lista->addItems(colonna.voci);
        // Choosing an entry writes its code into the cell at once; the list opens as soon as it shows.
        auto* delegato = const_cast<DelegatoGriglia*>(this); // signals are emitted on the delegate itself
        // activated fires on a user's choice, not when setEditorData sets the index, so only a
        // real choice commits and closes the editor.
        connect(lista, &QComboBox::activated, delegato, [delegato, lista] {
            Q_EMIT delegato->commitData(lista);
            Q_EMIT delegato->closeEditor(lista, NoHint);
        });
        // The zero delay waits until the view has placed and shown the editor. If the list is not
        // visible by then, no popup opens.
        QTimer::singleShot(0, lista, [lista] {
            if (lista->isVisible())
                lista->showPopup();
        });
        return lista;
    }
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("Text2"));
    editor->setFrame(false);
    if (colonna.lunghezza > 0)
        editor->setMaxLength(colonna.lunghezza);
    // The validator is parented to the editor and goes away with it.
    editor->setValidator(new ValidatoreCampo(Etichetta(colonna.tag), editor, ValidatoreCampo::Uso::CellaGriglia));
    return editor;
}

void DelegatoGriglia::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    const QString testo = indice.data(Qt::EditRole).toString();
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        // The entry whose code (first character) is the cell's, without regard to case.
        for (int i = 0; i < lista->count(); ++i)
            if (!testo.isEmpty() && lista->itemText(i).startsWith(testo.left(1), Qt::CaseInsensitive)) {
                lista->setCurrentIndex(i);
                return;
            }
        // With no entry selected, setModelData writes nothing unless the user picks one.
        lista->setCurrentIndex(-1);
        return;
    }
    auto* riga = static_cast<QLineEdit*>(editor);
    riga->setText(testo);
    // The caret goes to the end without selecting the text.
    riga->end(false);
}

void DelegatoGriglia::setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const {
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        // Only the chosen entry's first character is stored; with no choice the cell keeps its
        // value.
        if (lista->currentIndex() >= 0)
            modello->setData(indice, lista->currentText().left(1), Qt::EditRole);
        return;
    }
    modello->setData(indice, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void DelegatoGriglia::paint(QPainter* pittore, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const {
    // Even data rows are shaded, column 0 excepted, so long rows stay easy to follow.
    if (indice.column() > 0 && indice.row() % 2 == 1)
        pittore->fillRect(opzioni.rect, opzioni.palette.button());
    QStyledItemDelegate::paint(pittore, opzioni, indice);
}

bool DelegatoGriglia::eventFilter(QObject* oggetto, QEvent* evento) {
    auto* editor = qobject_cast<QWidget*>(oggetto);
    // The base delegate installs this filter on each editor. Keys handled here return true, so
    // neither the editor nor the view sees them.
    if (editor && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        switch (tasto->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The move is stored before closeEditor is emitted, because
            // GrigliaModifica::closeEditor reads and clears it.
            griglia_->spostamentoDopoEditor_ = GrigliaModifica::Spostamento::CellaSuccessiva;
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, NoHint);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // For a list, break passes Up and Down on to the base filter, so the arrows change the
            // entry instead.
            if (qobject_cast<QComboBox*>(editor))
                break; // the arrows choose in the list
            griglia_->spostamentoDopoEditor_ =
                tasto->key() == Qt::Key_Up ? GrigliaModifica::Spostamento::RigaSopra : GrigliaModifica::Spostamento::RigaSotto;
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, NoHint);
            return true;
        case Qt::Key_Escape:
            // RevertModelCache closes without commitData, so the cell keeps its old value and
            // closeEditor emits no cellaConfermata.
            griglia_->spostamentoDopoEditor_ = GrigliaModifica::Spostamento::Nessuno;
            Q_EMIT closeEditor(editor, RevertModelCache);
            return true;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(oggetto, evento);
}

GrigliaModifica::GrigliaModifica(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new DelegatoGriglia(this));
    // Typing opens an editor; edit() below limits which keys and columns do.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // One line per row, as tall as the text: long texts are cut at the cell's edge, not wrapped.
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the same fixed height: the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void GrigliaModifica::impostaModello(ModelloGriglia* modello) {
    modello_ = modello;
    setModel(modello);
    // Column 0 holds the row number: as wide as " 00 ".
    setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral(" 00 ")) + 6);
    // Column 1, the first data column, of the first row starts as the current cell.
    if (modello->rowCount() > 0 && modello->columnCount() > 1)
        setCurrentIndex(modello->index(0, 1));
}

void GrigliaModifica::impostaLarghezzeInCaratteri(const QList<int>& caratteri) {
    const int carattere = fontMetrics().averageCharWidth();
    // Example: widths {10, 5} with an average character width of 7 give column 1 82 pixels and
    // column 2 47. Entries beyond the model's columns are ignored.
    for (int c = 1; c <= caratteri.size() && c < model()->columnCount(); ++c)
        setColumnWidth(c, caratteri[c - 1] * carattere + 12);
}

bool GrigliaModifica::editorAperto() const { return state() == QAbstractItemView::EditingState; }

void GrigliaModifica::confermaEditor() {
    if (!editorAperto())
        return;
    // If the view returns no editor for the index, the focused widget is tried. It is accepted
    // only when it is a child of the viewport, where the view places its editors.
    QWidget* editor = indexWidget(currentIndex());
    if (!editor)
        editor = QApplication::focusWidget();
    if (editor && editor->parentWidget() == viewport()) {
        // Set to Nessuno so committing from here does not move the current cell.
        spostamentoDopoEditor_ = Spostamento::Nessuno;
        itemDelegate()->setModelData(editor, model(), currentIndex());
        // The base closeEditor is called, not this class's, so the focus is not pulled back to the
        // grid; cellaConfermata is emitted just below.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        Q_EMIT cellaConfermata(currentIndex().row(), currentIndex().column());
    }
}

bool GrigliaModifica::edit(const QModelIndex& indice, EditTrigger trigger, QEvent* evento) {
    // A non-empty colonneDaTastiera_ limits typing and F2 to the listed columns; a double-click
    // still edits any column.
    if ((trigger == AnyKeyPressed || trigger == EditKeyPressed) && !colonneDaTastiera_.isEmpty() &&
        !colonneDaTastiera_.contains(indice.column()))
        return false;
    // A printable key the column refuses opens the editor on the cell's own text.
    if (trigger == AnyKeyPressed && evento && evento->type() == QEvent::KeyPress && modello_) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const QString testo = tasto->text();
        // A key with no printable text opens nothing, and false leaves the key to the view.
        if (testo.isEmpty() || !testo.at(0).isPrint())
            return false;
        const ColonnaGriglia colonna = modello_->colonna(indice.column());
        // Example: a letter in a numeric column opens the editor on the cell's current text with
        // the caret at the end, and the letter itself is dropped.
        if (colonna.voci.isEmpty() && !testoAmmessoInGriglia(Etichetta(colonna.tag), testo)) {
            const bool aperto = QTableView::edit(indice, EditKeyPressed, nullptr);
            if (auto* riga = qobject_cast<QLineEdit*>(indexWidget(indice)))
                riga->end(false);
            return aperto;
        }
        // An accepted key opens the editor, and its text is replaced by that key alone, as when
        // typing over a cell.
        const bool aperto = QTableView::edit(indice, trigger, evento);
        if (aperto && colonna.voci.isEmpty())
            if (auto* riga = qobject_cast<QLineEdit*>(indexWidget(indice) ? indexWidget(indice) : QApplication::focusWidget())) {
                riga->setText(QString());
                riga->insert(testo);
                return false; // the key is consumed by the editor already
            }
        return aperto;
    }
    const bool aperto = QTableView::edit(indice, trigger, evento);
    // F2 and a double-click start on the cell's own text with the caret at its end, not selected.
    if (aperto && trigger != AnyKeyPressed)
        if (auto* riga = qobject_cast<QLineEdit*>(indexWidget(indice)))
            riga->end(false);
    return aperto;
}

void GrigliaModifica::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QModelIndex indice = currentIndex();
    // The index is taken before the base closes the editor, so the move starts from the cell that
    // was edited.
    QTableView::closeEditor(editor, hint);
    if (hint != QAbstractItemDelegate::RevertModelCache)
        Q_EMIT cellaConfermata(indice.row(), indice.column());
    // Read and reset before moving, so each stored move is applied only once.
    const Spostamento spostamento = spostamentoDopoEditor_;
    spostamentoDopoEditor_ = Spostamento::Nessuno;
    // The focus returns to the grid so keyboard navigation carries on from the cell.
    setFocus(Qt::OtherFocusReason);
    if (spostamento == Spostamento::CellaSuccessiva)
        cellaSuccessiva();
    else if (spostamento == Spostamento::RigaSopra && indice.row() > 0)
        setCurrentIndex(model()->index(indice.row() - 1, indice.column()));
    else if (spostamento == Spostamento::RigaSotto && indice.row() < model()->rowCount() - 1)
        setCurrentIndex(model()->index(indice.row() + 1, indice.column()));
}

bool GrigliaModifica::cellaSuccessiva() {
    const QModelIndex i = currentIndex();
    const int colonne = model()->columnCount();
    const int righe = model()->rowCount();
    // Hidden columns (the codes of codings a job does not define) are passed over.
    const auto visibileDa = [&](int c) {
        while (c < colonne && isColumnHidden(c))
            ++c;
        return c;
    };
    // Example: with 4 columns and column 2 hidden, Enter in column 1 goes to column 3. From column
    // 3 it goes to the next row's first visible column from 1, never to the row number in column
    // 0.
    if (const int c = visibileDa(i.column() + 1); c < colonne) {
        setCurrentIndex(model()->index(i.row(), c));
        return true;
    }
    if (i.row() < righe - 1) {
        setCurrentIndex(model()->index(i.row() + 1, visibileDa(1)));
        return true;
    }
    if (aggiungiInFondo_ && modello_) {
        modello_->aggiungiRiga();
        // righe is the row count before the append, so it is the index of the new last row.
        setCurrentIndex(model()->index(righe, visibileDa(1)));
        return true;
    }
    // At the end of the last row, with no row appended, the focus moves to the next widget and
    // false is returned.
    focusNextChild();
    return false;
}

void GrigliaModifica::keyPressEvent(QKeyEvent* evento) {
    // Enter with no editor open moves just as Enter does inside an editor.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !editorAperto()) {
        cellaSuccessiva();
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GrigliaModifica::hideEvent(QHideEvent* evento) {
    // A window that closes or hides its grid keeps what was being typed in a cell.
    confermaEditor();
    QTableView::hideEvent(evento);
}

void GrigliaModifica::contextMenuEvent(QContextMenuEvent* evento) {
    // No menu is shown without a model, with editing switched off, or without menuRighe_.
    if (!modello_ || editTriggers() == NoEditTriggers || !menuRighe_)
        return;
    confermaEditor();
    const QModelIndex sotto = indexAt(evento->pos());
    if (sotto.isValid())
        setCurrentIndex(sotto);
    // With no current cell, insert and delete act on row 0.
    const int riga = currentIndex().isValid() ? currentIndex().row() : 0;
    QMenu menu(this);
    // The numbers the rows will have: the new last row, the current one.
    QAction* aggiungi = menu.addAction(QStringLiteral("Aggiungi riga %1").arg(modello_->rowCount() + 1));
    QAction* inserisci = menu.addAction(QStringLiteral("Inserisci riga %1").arg(riga + 1));
    QAction* elimina = menu.addAction(QStringLiteral("Elimina riga %1").arg(riga + 1));
    QAction* scelta = menu.exec(evento->globalPos());
    if (scelta == aggiungi)
        modello_->aggiungiRiga();
    else if (scelta == inserisci)
        modello_->inserisciRiga(riga);
    else if (scelta == elimina)
        modello_->eliminaRiga(riga);
}

void GrigliaModifica::nascondiNumeroRiga() {
    // Once column 0 is hidden, width keys count from column 1, so key 0 belongs to column 1.
    primaColonnaLarghezze_ = 1;
    setColumnHidden(0, true);
}

void GrigliaModifica::leggiLarghezze(const FileIni& ini, const QString& sezione, const QString& prefisso) {
    // Read widths are applied with a minimum of 0 twips.
    leggiLarghezzeColonne(*this, ini, sezione, prefisso, 0, primaColonnaLarghezze_);
}

bool GrigliaModifica::scriviLarghezze(FileIni& ini, const QString& sezione, const QString& prefisso, int minimo) const {
    return scriviLarghezzeColonne(*this, ini, sezione, prefisso, minimo, primaColonnaLarghezze_);
}

void leggiLarghezzeColonne(QTableView& tabella, const FileIni& ini, const QString& sezione, const QString& prefisso,
                           int minimo, int primaColonna) {
    for (int c = primaColonna; c < tabella.model()->columnCount(); ++c)
        if (const auto twips = ini.leggiIntero(sezione, prefisso + QString::number(c - primaColonna)); twips && *twips >= 0)
            tabella.setColumnWidth(c, Collocazione::pixelDaTwips(std::max(minimo, *twips)));
}

bool scriviLarghezzeColonne(const QTableView& tabella, FileIni& ini, const QString& sezione, const QString& prefisso,
                            int minimo, int primaColonna) {
    bool ok = true;
    for (int c = primaColonna; c < tabella.model()->columnCount(); ++c)
        ok = ini.ScriviIni(sezione, prefisso + QString::number(c - primaColonna),
                           QString::number(std::max(minimo, Collocazione::twipsDaPixel(tabella.columnWidth(c))))) &&
             ok;
    return ok;
}

void salvaFinestraConGriglia(const QWidget* finestra, const GrigliaModifica& griglia, FileIni* ini,
                             const QString& sezione, const QString& prefissoLarghezze,
                             const Collocazione::Chiavi& chiavi, Interazione& interazione) {
    // Without a settings file, nothing is stored and nothing is reported.
    if (!ini)
        return;
    // Widths and placement are both written before checking, and a single message covers either
    // one failing.
    const bool larghezze = griglia.scriviLarghezze(*ini, sezione, prefissoLarghezze);
    const bool posto = salvaCollocazione(finestra, *ini, sezione, chiavi);
    if (!larghezze || !posto)
        interazione.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                              Interazione::Icona::Avviso);
}

} // namespace lvx

#pragma once

#include "base/Collocazione.h"
#include "input/ModelloGriglia.h"

#include <QStyledItemDelegate>
#include <QTableView>

namespace lvx {

class FileIni;
class Interazione;

// The program's grid: a heading row, the row number in column 0, even rows shaded, a floating editor
// over the cell (opened by typing, a double-click or F2; filtered by the column's box tag), a code list
// for code columns, Enter moving to the next cell, the arrows leaving the editor up and down, Esc
// restoring the cell, the row menu ("Aggiungi riga", "Inserisci riga", "Elimina riga") and column widths
// remembered in the settings file. Every editable grid of the program is one of these.
class GrigliaModifica : public QTableView {
    Q_OBJECT
public:
    explicit GrigliaModifica(QWidget* parent = nullptr);

    void impostaModello(ModelloGriglia* modello);
    ModelloGriglia* modello() const { return modello_; }

    // Enter on the last cell of the last row: add a row (contract and coding windows) or leave the grid.
    void impostaAggiungiInFondo(bool aggiungi) { aggiungiInFondo_ = aggiungi; }

    // The row menu; off where the grid stands for one record (nothing to add or delete).
    void impostaMenuRighe(bool menu) { menuRighe_ = menu; }

    // The only columns typing or F2 opens the editor on (a double-click opens it on any editable one),
    // where codes and amounts a table was built from are better not changed by a stray key. Empty: all.
    void impostaColonneDaTastiera(const QList<int>& colonne) { colonneDaTastiera_ = colonne; }

    // Commits an open cell editor: called before any save, close, command or window switch.
    void confermaEditor();
    bool editorAperto() const;

    // Starting widths of columns 1.. in characters of the grid's font (column 0, the row number, is sized
    // by the grid itself); the widths the user set, read afterwards, take their place.
    void impostaLarghezzeInCaratteri(const QList<int>& caratteri);

    // Lists whose first column is data (a measurement number, a book) show no row numbers: column 0 is
    // hidden, and the width keys count the columns shown from 0.
    void nascondiNumeroRiga();

    // Column widths in twips from keys prefisso + column number of the section (each only when present),
    // and back (at least minimo twips each).
    void leggiLarghezze(const FileIni& ini, const QString& sezione, const QString& prefisso);
    bool scriviLarghezze(FileIni& ini, const QString& sezione, const QString& prefisso, int minimo = 0) const;

    // Moves to the next cell as Enter does; false when there is none (the grid is left).
    bool cellaSuccessiva();

Q_SIGNALS:
    // A cell editor closed with its text written to the cell (after the model took it).
    void cellaConfermata(int riga, int colonna);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& indice, EditTrigger trigger, QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    friend class DelegatoGriglia;
    ModelloGriglia* modello_ = nullptr;
    bool aggiungiInFondo_ = false;
    bool menuRighe_ = true;
    int primaColonnaLarghezze_ = 0; // the column whose width key is number 0
    QList<int> colonneDaTastiera_;
    // Where the current cell goes once the editor closes.
    enum class Spostamento { Nessuno, CellaSuccessiva, RigaSopra, RigaSotto };
    Spostamento spostamentoDopoEditor_ = Spostamento::Nessuno;
};

// Column widths of any table in twips, from keys prefisso + column number of a settings section (each
// only when present, at least minimo), and back (at least minimo each). Columns before primaColonna have
// no key; primaColonna's is number 0. False when the file could not be written.
void leggiLarghezzeColonne(QTableView& tabella, const FileIni& ini, const QString& sezione, const QString& prefisso,
                           int minimo = 0, int primaColonna = 0);
bool scriviLarghezzeColonne(const QTableView& tabella, FileIni& ini, const QString& sezione, const QString& prefisso,
                            int minimo = 0, int primaColonna = 0);

// When a grid window closes: its placement and its grid's column widths written to its settings section
// (nothing without a settings file); a file that cannot be written is said once, as a warning.
void salvaFinestraConGriglia(const QWidget* finestra, const GrigliaModifica& griglia, FileIni* ini,
                             const QString& sezione, const QString& prefissoLarghezze,
                             const Collocazione::Chiavi& chiavi, Interazione& interazione);

// The cell editors of the grid: a line editor filtered by the column's tag, or a code list.
class DelegatoGriglia : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegatoGriglia(GrigliaModifica* griglia);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override;
    void paint(QPainter* pittore, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    GrigliaModifica* griglia_;
};

} // namespace lvx

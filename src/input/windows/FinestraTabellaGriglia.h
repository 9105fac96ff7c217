#pragma once

#include "base/Risultato.h"
#include "input/ModelloGriglia.h"
#include "input/SalvataggioGriglia.h"

#include <QDialog>
#include <functional>

namespace lvx {

class FileIni;
class GrigliaModifica;
class Interazione;

// A whole table edited as one grid, saved when the window closes: the price list's classification
// tables and the job's own. The window is given what the table is (layout, cell editors) and how to read
// and write it (core functions); it adds the rest: the grid kit, the save question on close, a save that
// fails keeping the window open with what was typed, column widths and placement kept in one settings
// section, Esc to close.
class FinestraTabellaGriglia : public QDialog {
    Q_OBJECT
public:
    struct Definizione {
        QString titolo;
        LayoutGriglia layout;
        QList<ColonnaGriglia> colonne; // columns 1..
        QList<int> larghezze;          // starting widths of columns 1.. in characters (none: the grid's own)
        QString sezioneIni;            // widths ("Richieste" + column) and placement
        std::function<Risultato<QList<QStringList>>()> leggi;
        std::function<Risultato<void>(const QList<QStringList>&)> memorizza;

        // The layout, editors and widths of a table declared for a grid; the rest is the caller's.
        static Definizione da(const TabellaInGriglia& tabella);
    };

    FinestraTabellaGriglia(Definizione definizione, Interazione& interazione, FileIni* ini, QWidget* parent = nullptr);

    // `LetturaTabella`: fills the grid; a failure is shown and leaves the grid empty.
    bool LetturaTabella();
    // `MemorizzaTabella`: when the grid was changed, asks "Confermi memorizzazione modifiche?" and saves.
    // False only when the save failed (the error was shown): the changes are still in the grid.
    bool MemorizzaTabella();

    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void done(int risultato) override;

private:
    Definizione definizione_;
    Interazione& interazione_;
    FileIni* ini_;
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    bool collocata_ = false;
};

} // namespace lvx

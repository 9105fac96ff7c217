#pragma once

#include "state/ListaArchivi.h"

#include <QDialog>

namespace lvx {

class Archivio;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// "Elenco codici": a whole table of an archive, read-only, at most 2000 rows numbered from 1. F2 shows
// the current cell's whole text; Esc closes.
class FinestraConsultaTabella : public QDialog {
    Q_OBJECT
public:
    FinestraConsultaTabella(const TabellaConsultata& tabella, QWidget* parent = nullptr);

    // Reads the table (with the wait pointer) and shows it modally; a table that cannot be read gives the
    // error box instead.
    static void consulta(Archivio& archivio, const QString& tabella, Interazione& interazione, QWidget* parent);

    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
};

} // namespace lvx

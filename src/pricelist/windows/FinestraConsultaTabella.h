#pragma once

#include "archive/ListaArchivi.h"

#include <QDialog>

class QTableWidget;

namespace lvx {

class Archivio;
class Interazione;

// "Elenco codici": a whole table of an archive, read-only, at most 2000 rows numbered from 1. F2 shows
// the current cell's whole text; Esc closes.
class FinestraConsultaTabella : public QDialog {
    Q_OBJECT
public:
    static constexpr int massimoRighe = 2000;

    FinestraConsultaTabella(Archivio& archivio, const QString& sql, Interazione& interazione, QWidget* parent = nullptr);

    QTableWidget* griglia() const { return griglia_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QTableWidget* griglia_;
    Interazione& interazione_;
};

} // namespace lvx

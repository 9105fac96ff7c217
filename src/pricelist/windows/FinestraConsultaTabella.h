#pragma once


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
    static constexpr int massimoRighe = 2000;

    FinestraConsultaTabella(Archivio& archivio, const QString& sql, Interazione& interazione, QWidget* parent = nullptr);

    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    Interazione& interazione_;
};

} // namespace lvx

#pragma once

#include "state/StatoProgramma.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lvx {

class FileIni;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// `EPUcomputo`, "<job> - EPU computo": the job's own price list, filtered by section, group and the
// beginning of the item code, in ID order. A click on a row shows the item's extended description in the
// status bar (a double-click there shows it whole); a double-click, or Enter, on a row opens the item in
// the item window; the toolbar opens the job's sections and groups. A child of the main window.
class FinestraEpuComputo : public QWidget {
    Q_OBJECT
public:
    FinestraEpuComputo(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                       std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);

    // `RicercaDocumenti`: the items for the filters set, and the empty last row.
    void RicercaDocumenti();
    // The item window on row r (the empty last row: a new item), modally; the list is read again after.
    void apriVoce(int riga);

    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }
    QComboBox* listaSezioni() const { return sezioni_; }
    QComboBox* listaGruppi() const { return gruppi_; }
    QLineEdit* casellaVoce() const { return voce_; }
    QLabel* descrizioneEstesa() const { return estesa_; }

Q_SIGNALS:
    void nonDisponibile(const QString& funzione);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void caricaFiltri();
    void mostraEstesa(int riga);

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    std::function<void()> listaArchivi_;
    QComboBox* sezioni_;
    QComboBox* gruppi_;
    QLineEdit* voce_;
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    QLabel* estesa_;
    bool collocata_ = false;
};

} // namespace lvx

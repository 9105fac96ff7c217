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

// `ConsultaLVX`, "<job> - LVX": the bill of quantities of the open job, one row per block, section and
// item with its summed quantity, amount and labour, filtered by block, section, group and the beginning
// of the item code, with the totals of the rows listed ("LAVORI = ", "MANODOPERA = "). Its toolbar opens
// the job's tables, the general data, the job's price list and "Ricalcola"; a double-click (or Enter) on
// a row opens that item's measurement lines, the empty last row a new item. A child of the main window.
class FinestraConsultaLVX : public QWidget {
    Q_OBJECT
public:
    FinestraConsultaLVX(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                        std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);

    // `RicercaDocumenti`: the rows for the filters set, the totals, the empty last row made current.
    void RicercaDocumenti();
    // The measurement window on row r of the list (the empty last row: a new item), modally; the list is
    // read again afterwards, on the same row.
    void apriMisure(int riga);
    // "Ricalcola": asks, then values every line again with a progress bar; the lines that could not be
    // valued as they should are named together at the end.
    void Ricalcola();

    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }
    QComboBox* listaBlocchi() const { return blocchi_; }
    QComboBox* listaSezioni() const { return sezioni_; }
    QComboBox* listaGruppi() const { return gruppi_; }
    QLineEdit* casellaVoce() const { return voce_; }
    QString totaleLavori() const;
    QString totaleManodopera() const;

Q_SIGNALS:
    // The toolbar's "EPU": the job price-list window, which the main window opens or brings forward.
    void epuRichiesto();
    // A command whose window is not part of this version: the main window says so.
    void nonDisponibile(const QString& funzione);

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void caricaFiltri();
    QStringList vociSenzaVuota(const QComboBox* lista) const;

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    std::function<void()> listaArchivi_;
    QComboBox* blocchi_;
    QComboBox* sezioni_;
    QComboBox* gruppi_;
    QLineEdit* voce_;
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    QLabel* lavori_;
    QLabel* manodopera_;
    bool collocata_ = false;
    bool apertura_ = true;
};

} // namespace lvx

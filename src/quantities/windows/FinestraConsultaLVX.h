#pragma once

#include "quantities/windows/FinestraElencoLavoro.h"

class QComboBox;
class QLabel;

namespace lvx {

// `ConsultaLVX`, "<job> - LVX": the bill of quantities of the open job, one row per block, section and
// item with its summed quantity, amount and labour, filtered by block, section, group and the beginning
// of the item code, with the totals of the rows listed ("LAVORI = ", "MANODOPERA = "). Its toolbar opens
// the job's tables, the general data, the job's price list, "Ricalcola" and the XPWE export; opening a row
// shows that item's measurement lines, the empty last row a new item.
class FinestraConsultaLVX : public FinestraElencoLavoro {
    Q_OBJECT
public:
    FinestraConsultaLVX(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                        std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);

    void RicercaDocumenti() override;
    // "Ricalcola": asks, then values every line again with a progress bar; the lines that could not be
    // valued as they should are named together at the end.
    void Ricalcola();
    // "Stampa Computo" (and the toolbar's "Stampa") or, with variante, "Stampa Perizia di Variante", which
    // first asks for the earlier version of the job: the report window, modally.
    void StampaComputo(bool variante);
    // "Quadro comparativo": asks for the reference version of the job, then the comparison window,
    // modally.
    void quadroComparativo();
    // "Esporta computo XPWE...": asks for the file (beside the job, its name with ".xpwe"; an existing one
    // only replaced when the user agrees), writes it with a progress bar that can stop it, then says what
    // was written and what the file cannot carry.
    void esportaXpwe();

    QComboBox* listaBlocchi() const { return blocchi_; }
    QComboBox* listaSezioni() const { return sezioni_; }
    QComboBox* listaGruppi() const { return gruppi_; }
    QString totaleLavori() const;
    QString totaleManodopera() const;

Q_SIGNALS:
    // The toolbar's "EPU": the job price-list window, which the main window opens or brings forward.
    void epuRichiesto();

protected:
    // The measurement window on the row's item, modally.
    void apri(int riga) override;

private:
    // Asks for the earlier version of the job ("Selezionare computo originario") and opens it read-only
    // as DbConfronto, in place of the last one. False when nothing was chosen or the file was refused
    // (the error is shown; no reference is left open).
    bool scegliRiferimento();

    QComboBox* blocchi_;
    QComboBox* sezioni_;
    QComboBox* gruppi_;
    QLabel* lavori_;
    QLabel* manodopera_;
};

} // namespace lvx

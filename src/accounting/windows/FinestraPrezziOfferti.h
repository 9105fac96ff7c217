#pragma once

#include "accounting/PrezziOfferti.h"
#include "quantities/windows/FinestraElencoLavoro.h"

class QComboBox;
class QLabel;

namespace lvx {

// "CONT - Prezzi Offerti": the contract's price list, filtered by section, group and the beginning of the
// item code, in article (ID) order. "Recupera" copies into it every item the bill uses, with a discount
// (or increase) for all; "Rinumera" numbers the listed articles 1, 2, ... (and the hidden ones after
// them); "Sezioni" and "Gruppi" open the job's tables. A click on a row shows the item's extended
// description in the status bar (a double-click there shows it whole); opening a row shows the item in the
// item window in its accounting mode, where its offered price is typed. The logic is in
// accounting/PrezziOfferti.
class FinestraPrezziOfferti : public FinestraElencoLavoro {
    Q_OBJECT
public:
    FinestraPrezziOfferti(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                          std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);

    void RicercaDocumenti() override;
    // "Recupera" and "Rinumera", each with its questions; the list is read again after a change.
    void Recupera();
    void Rinumera();

    FiltroPrezziOfferti filtro() const;
    QComboBox* listaSezioni() const { return sezioni_; }
    QComboBox* listaGruppi() const { return gruppi_; }
    QLabel* descrizioneEstesa() const { return estesa(); }

protected:
    // The item window on the row's item, in the accounting mode, modally.
    void apri(int riga) override;

private:
    void mostraEstesa(int riga);
    bool modificabile();

    QComboBox* sezioni_;
    QComboBox* gruppi_;
    QList<Record> righe_; // the rows the list shows, for the status bar
};

} // namespace lvx

#pragma once

#include "quantities/windows/FinestraElencoLavoro.h"

class QComboBox;
class QLabel;

namespace lvx {

// `EPUcomputo`, "<job> - EPU computo": the job's own price list, filtered by section, group and the
// beginning of the item code, in ID order. A click on a row shows the item's extended description in the
// status bar (a double-click there shows it whole); opening a row shows the item in the item window; the
// toolbar opens the job's sections and groups and the price-list report.
class FinestraEpuComputo : public FinestraElencoLavoro {
    Q_OBJECT
public:
    FinestraEpuComputo(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                       std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);

    void RicercaDocumenti() override;

    QComboBox* listaSezioni() const { return sezioni_; }
    QComboBox* listaGruppi() const { return gruppi_; }
    QLabel* descrizioneEstesa() const { return estesa(); }

    // "Stampa": the price-list report window `Sta_EPU`, modally.
    void stampaElenco();

protected:
    // The item window on the row's item, in the job's mode, modally.
    void apri(int riga) override;

private:
    void mostraEstesa(int riga);

    QComboBox* sezioni_;
    QComboBox* gruppi_;
};

} // namespace lvx

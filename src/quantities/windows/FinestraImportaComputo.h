#pragma once

#include "base/windows/FinestraImportazione.h"
#include "quantities/ImportazioneComputoXpwe.h"

#include <optional>

namespace lvx {

template <typename S>
class ModelloSegnalazioni;

// "Importa computo XPWE": another program's bill of quantities into a new job. The preview shows the
// examination: counts, and everything the job will not hold as the file has it (items missing from the
// price list, codes too long or doubled, texts cut, unreadable figures, refused expressions, references to
// nothing, quantities that do not add up, what is not carried), filtered by kind. While a code does not fit
// its field, nothing can be imported: a prefix to drop is typed, or taken from the proposal. The new job's
// name is proposed beside the file; the job is built with a progress bar that can stop it (leaving no
// file), and the caller opens percorsoImportato().
class FinestraImportaComputo : public FinestraImportazione {
    Q_OBJECT
public:
    FinestraImportaComputo(Interazione& interazione, FileIni* ini, QString cartellaIniziale, QWidget* parent = nullptr);
    ~FinestraImportaComputo() override;

    const std::optional<LavoroXpwe>& esame() const { return esame_; }

protected:
    QString nomeProposto(const QString& file) const override;
    void esamina() override;
    void filtra(int genere) override;
    std::optional<QString> nonImportabile() const override;
    Risultato<void> importaIn(const QString& destinazione) override;

private:
    void mostraEsame();

    std::optional<LavoroXpwe> esame_;
    ModelloSegnalazioni<SegnalazioneXpwe>* modello_;
};

} // namespace lvx

#pragma once

#include "base/windows/FinestraImportazione.h"
#include "pricelist/ImportazioneElenco.h"

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace lvx {

template <typename S>
class ModelloSegnalazioni;

// "Importa elenco prezzi": a published price list (SIX, XPWE, CSV) into a new price-list archive. The
// user chooses the file; the window shows what it found (shape, encoding, the SIX price levels, the CSV
// separator and the columns of each field, which the user may change and save as a named mapping) and
// the examination of the file with those choices: counts, and the rows left out or flagged, each with
// its reason, filtered by kind. The new archive's name is proposed beside the file and never names an
// existing file. "&Importa" builds it with a progress bar that can stop it (leaving no file); the window
// then closes and percorsoImportato() gives the new archive, which the caller opens for browsing.
class FinestraImportaElenco : public FinestraImportazione {
    Q_OBJECT
public:
    FinestraImportaElenco(Interazione& interazione, FileIni* ini, QString cartellaIniziale, QWidget* parent = nullptr);
    ~FinestraImportaElenco() override;

    const std::optional<ResocontoImportazione>& esame() const { return esame_; }

protected:
    bool apriFile(const QString& file) override;
    QString nomeProposto(const QString& file) const override;
    void esamina() override;
    void filtra(int genere) override;
    std::optional<QString> nonImportabile() const override;
    Risultato<void> importaIn(const QString& destinazione) override;

private:
    void mostraProfilo();
    void mostraEsame();
    OpzioniImportazione opzioni() const;
    void sceltaCambiata();
    void applicaMappaSalvata();
    void salvaMappa();
    void aggiornaMappeSalvate();

    std::optional<ProfiloFile> profilo_;
    std::optional<ResocontoImportazione> esame_;
    bool caricamento_ = false; // the controls are being filled: their changes are not the user's

    QComboBox* formato_;
    QComboBox* codifica_;
    QComboBox* listino_;
    QComboBox* separatore_;
    QGroupBox* gruppoColonne_;
    std::array<QComboBox*, numeroCampiElenco> colonne_{}; // "colonna_" + the field's name
    QComboBox* mappe_;
    QPushButton* applicaMappa_;
    ModelloSegnalazioni<Segnalazione>* modello_;
};

} // namespace lvx

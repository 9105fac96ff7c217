#pragma once

#include "quantities/MisureComputo.h"
#include "state/StatoProgramma.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lvx {

class FileIni;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// `Computo`, "Computo Metrico Estimativo": the measurement lines of one item in one block. The keys are
// the block and the section (chosen from the hub's lists) and the item code (typed, or chosen in the
// picker of the price list being browsed with a double-click); the item's descriptions, unit, price and
// labour come from the job's price list, or from the price list being browsed when the job lacks it.
// Each line's expression is valued as it is committed; one code column per coding the job defines.
// "Memorizza" writes the lines, "Elimina" deletes them; changing item, or closing, with lines not saved
// offers to save them first, and a save that fails keeps the window and the lines. The logic is in
// quantities/MisureComputo and ValutazioneMisure.
class FinestraComputo : public QDialog {
    Q_OBJECT
public:
    // blocchi and sezioni: the hub's "code - description" entries (without the empty one); voce: the
    // hub's current row (block 0 and empty codes: a new item).
    FinestraComputo(StatoProgramma& stato, Interazione& interazione, FileIni* ini, const QStringList& blocchi,
                    const QStringList& sezioni, const VoceComputo& voce, QWidget* parent = nullptr);

    // `LetturaDati`: the item and its lines for the keys shown.
    void LetturaDati();
    // `MemorizzaMisure` with its question; false when the save was refused or failed.
    enum class Esito { Salvato, Rinunciato, Fallito };
    Esito MemorizzaMisure();
    // `EliminaMisure` with its question.
    void EliminaMisure();

    VoceComputo voce() const;
    bool modificato() const;
    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }
    QComboBox* listaBlocchi() const { return blocchi_; }
    QComboBox* listaSezioni() const { return sezioni_; }
    QLineEdit* casellaVoce() const { return codice_; }
    QLabel* descrizioneVoce() const { return descrizione_; }
    QLabel* pannello(int i) const { return pannelli_[static_cast<size_t>(i)]; }

protected:
    void done(int risultato) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void impostaColonne();
    void mostraVoce();
    void valutaRiga(int riga);
    // Before the keys change: the lines not saved are offered for saving. False: stay on this item.
    bool lasciaVoce();
    void chiaveCambiata();
    void scegliVoce();

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    QComboBox* blocchi_;
    QComboBox* sezioni_;
    QLineEdit* codice_;
    QLabel* descrizione_;
    std::array<QLabel*, 3> pannelli_{};
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    CodificheComputo codifiche_;
    VoceComputo mostrata_;  // the keys whose lines the grid holds
    VoceValutata valutata_; // their item
    bool caricamento_ = false;
};

} // namespace lvx

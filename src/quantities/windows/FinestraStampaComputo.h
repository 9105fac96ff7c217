#pragma once

#include "quantities/StampaComputo.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace lvx {

class FileIni;
class Interazione;
struct StatoProgramma;

// `Sta_LVX`, "Stampa COMPUTO": the options of the bill-of-quantities report on the tab "Generale".
// "&Anteprima" checks the page list, lays the report out (StampaComputo) and shows the preview, from which
// it is printed or exported as PDF; "&Chiudi" or Esc closes, F3 opens the archive list. In variant mode
// (an earlier version open as DbConfronto) the caption is "Stampa Perizia di Variante" and "Stima" and
// "Stampa riepiloghi" stay ticked and disabled. The options start from their defaults at every opening.
class FinestraStampaComputo : public QDialog {
    Q_OBJECT
public:
    // The checks, numbered as the window has always numbered them.
    enum Scelta {
        FincaturaOrizzontale = 0, FincaturaVerticale, Stima, ArticoliEstesi, NumerazioneArticoli, Riepiloghi,
        Completa, Copertina, Definizione, CodiceElenco, ComputoIntero, SenzaImporti, NumeroScelte
    };

    FinestraStampaComputo(StatoProgramma& stato, Interazione& interazione, FileIni* ini, bool variante,
                          std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);

    QLineEdit* campo(int i) const { return campi_.value(i); }
    QCheckBox* scelta(int i) const { return scelte_.value(i); }
    QComboBox* blocchi() const { return combo1_; }

    // The options as the window holds them (the chosen block read from the list's entry).
    OpzioniComputo opzioni() const;
    // "&Anteprima": false, and the window stays open, when the page list is wrong or the report fails.
    bool Anteprima();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    bool variante_;
    std::function<void()> listaArchivi_;
    QList<QLineEdit*> campi_;
    QList<QCheckBox*> scelte_;
    QComboBox* combo1_;
    bool collocata_ = false;
};

} // namespace lvx

#pragma once

#include "quantities/StampaElencoPrezzi.h"
#include "state/StatoProgramma.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace lvx {

class FileIni;
class GestoreCampi;
class Interazione;

// `Sta_EPU`, "Stampa elenco prezzi": the options of the job's price-list report on the tab "Generale",
// each opening from the defaults. "&Anteprima" lays the list out and shows it in the preview, or with
// "Stampa su file" writes it to a text file the user chooses; a page list or revaluation that cannot be
// read is reported and the window stays open. "&Chiudi" or Esc closes it, F3 opens the archive list.
// The report itself is quantities/StampaElencoPrezzi.
class FinestraStampaElenco : public QDialog {
    Q_OBJECT
public:
    // The checks, by the numbers the options have always had.
    enum Casella {
        ArticoliEstesi = 0,
        FincaturaVerticale = 1,
        SenzaPrezzi = 2,
        PrezziInLettere = 3,
        NumerazioneArticoli = 4,
        StampaSuFile = 5,
        Copertina = 7,
        CodiceElenco = 9,
        InteroComputo = 10,
    };
    // The boxes: first page number, revaluation %, pages.
    enum Campo { PrimaPagina = 0, Rivalutazione = 1, Pagine = 2 };

    FinestraStampaElenco(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                         std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);

    // The options as the window holds them.
    OpzioniElencoPrezzi opzioni() const;
    // "&Anteprima": true when the list was shown or written (the window then closes).
    bool Anteprima();

    QLineEdit* campo(Campo c) const { return campi_.value(c); }
    QCheckBox* casella(Casella c) const { return caselle_.value(c); }
    QComboBox* blocchi() const { return blocchi_; }
    QTabWidget* schede() const { return schede_; }
    QPushButton* pulsanteAnteprima() const { return anteprima_; }
    QPushButton* pulsanteChiudi() const { return chiudi_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void caricaBlocchi();
    bool scriviFile(const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& opzioni);
    bool mostraAnteprima(const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& opzioni);

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    std::function<void()> listaArchivi_;
    GestoreCampi* gestore_;
    QTabWidget* schede_;
    QList<QLineEdit*> campi_;
    QList<QCheckBox*> caselle_; // by Casella; nullptr for the numbers not used
    QComboBox* blocchi_;
    QPushButton* anteprima_;
    QPushButton* chiudi_;
    bool collocata_ = false;
};

} // namespace lvx

#pragma once

#include "state/StatoProgramma.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace lvx {

class FileIni;
class GestoreCampi;
class Interazione;

// `DatiGenerali`, "Dati generali": the job's general data on the tab "Generale" (description, start date,
// last revision, notes), the titles of its ten codings on "Codifiche" (F6 or a double-click on a title
// opens its code list in the coding detail editor) and its four rounding formats on "Parametri", each
// checked as it is typed with an example of what it writes. "&Memorizza" saves them all at once and the
// formats apply to the open job at once; "&Elimina" empties the general data; closing with changes asks
// to save them. The logic is in quantities/DatiGenerali.
class FinestraDatiGenerali : public QDialog {
    Q_OBJECT
public:
    FinestraDatiGenerali(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QWidget* parent = nullptr);

    // Reads the job's record and formats into the boxes; false (the error shown) when they cannot be read.
    bool carica();

    // Opens the window modally on the open job.
    static void DatiGenerali(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QWidget* parent);

    enum class Esito { Salvato, Rinunciato, Fallito };
    // "&Memorizza": asks "Vuoi salvare i cambiamenti?", then saves general data and formats.
    Esito Memorizza();
    // "&Elimina": asks "Confermi eliminazione dati?", then empties the general data.
    void Elimina();
    // The coding detail editor for coding k (1-10).
    void apriCodifica(int k);

    bool modificato() const { return modificato_; }
    QTabWidget* schede() const { return schede_; }
    // Box i of the general data (datiGenerali::Casella, titoloCodifica(k)); nullptr for the code lists,
    // which have no box.
    QWidget* casella(int i) const { return caselle_.value(i); }
    QLineEdit* formato(int i) const { return formati_.value(i); }
    QLabel* esempio(int i) const { return esempi_.value(i); }
    QLabel* codiciDefiniti(int k) const { return codiciDefiniti_.value(k - 1); }
    QStringList testi() const;

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* creaGenerale();
    QWidget* creaCodifiche();
    QWidget* creaParametri();
    void impostaTesti(const QStringList& testi);
    void aggiornaEsempio(int i);
    void aggiornaCodici(int k);
    FormatiNumerici formatiScritti() const;
    bool validaCaselle();

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    GestoreCampi* gestore_;
    QTabWidget* schede_;
    QList<QWidget*> caselle_;       // by datiGenerali box index; nullptr for the code lists
    QStringList codici_;            // the code lists of the ten codings, as the editor handed them back
    QList<QLineEdit*> formati_;
    QList<QLabel*> esempi_;
    QList<QLabel*> codiciDefiniti_;
    QPushButton* btMem_;
    QPushButton* btCanc_;
    bool modificato_ = false;
    bool caricamento_ = false;
    bool collocata_ = false;
};

} // namespace lvx

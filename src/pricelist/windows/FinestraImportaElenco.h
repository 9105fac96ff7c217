#pragma once

#include "pricelist/ImportazioneElenco.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QGroupBox;
class QFormLayout;

namespace lvx {

class FileIni;
class Interazione;
template <typename S>
class ModelloSegnalazioni;

// "Importa elenco prezzi": a published price list (SIX, XPWE, CSV) into a new price-list archive. The
// user chooses the file; the window shows what it found (shape, encoding, the SIX price levels, the CSV
// separator and the columns of each field, which the user may change and save as a named mapping) and
// the examination of the file with those choices: counts, and the rows left out or flagged, each with
// its reason, filtered by kind. The new archive's name is proposed beside the file and never names an
// existing file. "&Importa" builds it with a progress bar that can stop it (leaving no file); the window
// then closes and percorsoImportato() gives the new archive, which the caller opens for browsing.
class FinestraImportaElenco : public QDialog {
    Q_OBJECT
public:
    FinestraImportaElenco(Interazione& interazione, FileIni* ini, QString cartellaIniziale, QWidget* parent = nullptr);
    ~FinestraImportaElenco() override;

    // Chooses the file to import as "Sfoglia..." does, without asking: profile and examination.
    void impostaFile(const QString& file);
    void impostaDestinazione(const QString& percorso);
    // Builds the archive as "&Importa" does; true when it was made.
    bool importa();

    const QString& percorsoImportato() const { return percorsoImportato_; }
    const std::optional<ResocontoImportazione>& esame() const { return esame_; }
    QTableView* segnalazioni() const { return vistaSegnalazioni_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void scegliFile();
    void scegliDestinazione();
    void mostraProfilo();
    void esamina();
    void mostraEsame();
    OpzioniImportazione opzioni() const;
    void sceltaCambiata();
    void applicaMappaSalvata();
    void salvaMappa();
    void aggiornaMappeSalvate();

    Interazione& interazione_;
    FileIni* ini_;
    QString cartellaIniziale_;
    QString file_;
    std::optional<ProfiloFile> profilo_;
    std::optional<ResocontoImportazione> esame_;
    QString percorsoImportato_;
    bool caricamento_ = false; // the controls are being filled: their changes are not the user's

    QLineEdit* casellaFile_;
    QComboBox* formato_;
    QComboBox* codifica_;
    QComboBox* listino_;
    QComboBox* separatore_;
    QGroupBox* gruppoColonne_;
    std::array<QComboBox*, numeroCampiElenco> colonne_{}; // "colonna_" + the field's name
    QComboBox* mappe_;
    QPushButton* applicaMappa_;
    QLineEdit* prefisso_;
    QPushButton* usaPrefisso_;
    QFormLayout* conteggi_;
    QComboBox* filtroSegnalazioni_;
    QTableView* vistaSegnalazioni_;
    ModelloSegnalazioni<Segnalazione>* modello_;
    QLineEdit* destinazione_;
    QPushButton* pulsanteImporta_;
    bool collocata_ = false;
};

} // namespace lvx

#pragma once

#include "quantities/ImportazioneComputoXpwe.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lvx {

class FileIni;
class Interazione;
template <typename S>
class ModelloSegnalazioni;

// "Importa computo XPWE": another program's bill of quantities into a new job. The user chooses the file;
// the window shows the examination: counts, and everything the job will not hold as the file has it
// (items missing from the price list, codes too long or doubled, texts cut, unreadable figures, refused
// expressions, references to nothing, quantities that do not add up, what is not carried), filtered by
// kind. A prefix to drop from the codes can be typed, or taken from the proposal when codes are too long;
// while one does not fit, nothing can be imported. The new job's name is proposed beside the file and never
// names an existing file. "&Importa" builds it with a progress bar that can stop it (leaving no file); the
// window then closes and percorsoImportato() gives the new job, which the caller opens.
class FinestraImportaComputo : public QDialog {
    Q_OBJECT
public:
    FinestraImportaComputo(Interazione& interazione, FileIni* ini, QString cartellaIniziale, QWidget* parent = nullptr);
    ~FinestraImportaComputo() override;

    // Chooses the file as "Sfoglia..." does, without asking, and examines it.
    void impostaFile(const QString& file);
    void impostaDestinazione(const QString& percorso);
    // Builds the job as "&Importa" does; true when it was made.
    bool importa();

    const QString& percorsoImportato() const { return percorsoImportato_; }
    const std::optional<LavoroXpwe>& esame() const { return esame_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void scegliFile();
    void scegliDestinazione();
    void esamina();
    void mostraEsame();

    Interazione& interazione_;
    FileIni* ini_;
    QString cartellaIniziale_;
    QString file_;
    std::optional<LavoroXpwe> esame_;
    QString percorsoImportato_;

    QLineEdit* casellaFile_;
    QLineEdit* prefisso_;
    QPushButton* usaPrefisso_;
    QFormLayout* conteggi_;
    QComboBox* filtroSegnalazioni_;
    QTableView* vistaSegnalazioni_;
    ModelloSegnalazioni<SegnalazioneXpwe>* modello_;
    QLineEdit* destinazione_;
    QPushButton* pulsanteImporta_;
    bool collocata_ = false;
};

} // namespace lvx

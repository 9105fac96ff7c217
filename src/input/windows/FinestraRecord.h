#pragma once

#include "input/LegameRecord.h"

#include <QList>
#include <QWidget>
#include <memory>

class QFormLayout;
class QLabel;
class QPushButton;

namespace lvx {

class Archivio;
class GestoreCampi;
class Interazione;

// The base of every record window: a column of captioned input boxes (`Dati`), each with its companion
// label (`Ombra`, where a window shows what a code stands for), bound
// to one table through a LegameRecord, and the buttons "&Memorizza" (`BtMem`) and "&Elimina" (`BtCanc`).
// A window declares its boxes with aggiungiCampo and gets from here the key filter, Enter as Tab, the
// validation when a box is left, reading the record when the key boxes are left, saving and deleting
// with their questions, the enabled state of the buttons, Esc to close and the save question on close.
class FinestraRecord : public QWidget {
    Q_OBJECT
public:
    FinestraRecord(Archivio& archivio, Interazione& interazione, QString tabella, int ultimaPosizioneChiave,
                   LegameRecord::Disposizione disposizione, QWidget* parent = nullptr);
    ~FinestraRecord() override;

    // Adds box i (in declaration order, which is also the tab order) with its label; lunghezza is the
    // box's maximum length (0: none). Returns the box (a QLineEdit, or a QPlainTextEdit for "M" tags).
    QWidget* aggiungiCampo(const QString& etichettaVisibile, const QString& tag, int lunghezza);
    // Call once every box is declared.
    void completa();

    QWidget* campo(int i) const { return campi_.value(i); }
    QLabel* ombra(int i) const { return ombre_.value(i); }
    QPushButton* pulsanteMemorizza() const { return btMem_; }
    QPushButton* pulsanteElimina() const { return btCanc_; }
    QStringList testi() const;
    bool modificato() const { return modificato_; }

    void LeggiRecord();
    // Validates the boxes, asks "Confermi memorizzazione modifiche?" and saves.
    enum class EsitoScrittura { Salvato, Rinunciato, Fallito };
    EsitoScrittura ScriviRecord();
    void CancellaRecord();
    // `ValidaTutti`: validates every box (con true) or empties every label (con false).
    bool ValidaTutti(bool convalida);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void impostaTesti(const QStringList& testi);
    void aggiornaPulsanti();
    void mostraErrore(const Errore& e);

    Archivio& archivio_;
    Interazione& interazione_;
    QString tabella_;
    int ultimaPosizioneChiave_;
    LegameRecord::Disposizione disposizione_;
    std::unique_ptr<LegameRecord> legame_;
    QList<CampoRecord> descrizioni_;
    QList<QWidget*> campi_;
    QList<QLabel*> ombre_;
    GestoreCampi* gestore_;
    QFormLayout* modulo_;
    QPushButton* btMem_;
    QPushButton* btCanc_;
    bool modificato_ = false;
    bool caricamento_ = false;
    bool salvataggio_ = false; // the save step is asking or writing
};

} // namespace lvx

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
class FileIni;
class GestoreCampi;
class Interazione;

// The base of every record window: a column of captioned input boxes (`Dati`), each with its companion
// label (`Ombra`, where a window shows what a code stands for), bound to one table through a
// LegameRecord, and the buttons "&Memorizza" (`BtMem`) and "&Elimina" (`BtCanc`).
// A window declares its boxes by field name with aggiungiCampo, sets its hooks on legame().ganci(), and
// gets from here the key filter, Enter as Tab, the validation when a box is left, the companion labels,
// reading the record when the key boxes are left, saving and deleting with their questions, the enabled
// state of the buttons, Esc to close, the save question on close, and its placement kept in its own
// section of the settings file.
class FinestraRecord : public QWidget {
    Q_OBJECT
public:
    // sezione: the settings section that keeps the window's placement (none when ini is null).
    FinestraRecord(Archivio& archivio, Interazione& interazione, const TabellaSchema& tabella,
                   LegameRecord::Disposizione disposizione, FileIni* ini, QString sezione, QWidget* parent = nullptr);
    ~FinestraRecord() override;

    // Adds box i (in declaration order, which is also the tab order; key boxes first) for the named
    // field, with its caption; tag and length come from the field unless given. Returns the box (a
    // QLineEdit, or a QPlainTextEdit for "M" tags).
    QWidget* aggiungiCampo(const QString& etichettaVisibile, const QString& campo, bool chiave = false,
                           const QString& tag = {}, int lunghezza = -1);
    LegameRecord& legame() { return legame_; }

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
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void impostaTesti(const QStringList& testi);
    void aggiornaOmbre();
    void aggiornaPulsanti();
    void mostraErrore(const Errore& e);

    Archivio& archivio_;
    Interazione& interazione_;
    LegameRecord legame_;
    FileIni* ini_;
    QString sezione_;
    bool collocata_ = false;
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

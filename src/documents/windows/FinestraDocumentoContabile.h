#pragma once

#include "base/Risultato.h"

#include <QDialog>
#include <QList>
#include <functional>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace lvx {

namespace stampa {
class SpoolStampa;
}

class FileIni;
class Interazione;
struct StatoProgramma;

// What the accounting documents' windows share: the document number's list above the tabs, the row of
// buttons, the window's placement kept in its settings section, F3 for the archive list, and the report
// run into the preview with the job's PDF name. Each window adds its inputs, its buttons and its rules.
class FinestraDocumentoContabile : public QDialog {
    Q_OBJECT
public:
    QComboBox* numeri() const { return numeri_; }
    QTabWidget* schede() const { return schede_; }
    QPushButton* pulsante(const QString& nome) const;
    // The number chosen (0 when none).
    int numero() const;

protected:
    // sezioneFinestra: the settings section of the placement; etichettaNumero and nomeLista: the number
    // list's caption and object name; schede: the tabs' titles.
    FinestraDocumentoContabile(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                               std::function<void()> listaArchivi, QString sezioneFinestra, const QString& titolo,
                               const QString& etichettaNumero, const QString& nomeLista, const QStringList& schede,
                               QWidget* parent);

    QVBoxLayout* principale() const { return principale_; }
    QWidget* scheda(int i) const;
    // A button of the row at the bottom (the row is added to the window with the first one).
    QPushButton* aggiungiPulsante(const QString& testo, const QString& nome, const std::function<void()>& azione);
    void aggiungiSpazioPulsanti();
    // The numbers of the list, the last one chosen, without the list's change being handled.
    void riempiNumeri(const QList<int>& numeri);
    // A report run into the preview, exported as the job's name with the suffix.
    void anteprima(const QString& attesa, const QString& suffissoPdf,
                   const std::function<Esito(stampa::SpoolStampa&)>& generatore);
    // The placement written to the settings section (a file that cannot be written is said, as a warning).
    void salvaPosizione();

    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

    StatoProgramma& stato_;
    Interazione& interazione_;
    FileIni* ini_;
    bool inCaricamento_ = false;

private:
    std::function<void()> listaArchivi_;
    QString sezioneFinestra_;
    QVBoxLayout* principale_ = nullptr;
    QComboBox* numeri_ = nullptr;
    QTabWidget* schede_ = nullptr;
    QHBoxLayout* pulsanti_ = nullptr;
    QList<QPushButton*> elencoPulsanti_;
    bool collocata_ = false;
};

} // namespace lvx

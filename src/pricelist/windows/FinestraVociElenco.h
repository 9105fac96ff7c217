#pragma once

#include "pricelist/VociElenco.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace lvx {

class Archivio;
class FileIni;
class GestoreCampi;
class GrigliaModifica;
class Interazione;
class ModelloGriglia;

// "Voci Elenco Prezzi": one item edited in the place its mode names (see VociElenco.h): the section list
// and code box (the key), the short and extended descriptions, the family's ID (mode Epu only) and the
// grid of its priced items; "Memorizza" and "Elimina" on the toolbar, Esc to close, F3 for the archive
// list. Going back to the key of a changed item, and closing, run the save step with its question; a
// save that fails, or that declined rows with a warning, keeps what was typed in the window.
class FinestraVociElenco : public QDialog {
    Q_OBJECT
public:
    struct Apertura {
        ModoElenco modo = ModoElenco::Epu;
        QString sezione; // the opener's current row: section and item code
        QString codice;
        QStringList sezioni; // the opener's entries ("code - description"), without an "all" entry
        QStringList gruppi;
        std::function<void()> listaArchivi; // F3
    };

    FinestraVociElenco(Archivio& archivio, Apertura apertura, Interazione& interazione, FileIni* ini,
                       QWidget* parent = nullptr);

    // `LetturaDati` for the key the boxes hold; a failure is shown and leaves an empty item.
    void LetturaDati();
    // `SalvaVoce` with its question. Salvato also when the save declined rows (warnings shown).
    enum class EsitoSalvataggio { Salvato, Rinunciato, Fallito };
    EsitoSalvataggio SalvaVoce();
    void CancellaVoce();

    bool modificato() const { return modificato_; }
    QString sezione() const { return sezione_; }
    QLineEdit* casellaCodice() const { return codice_; }
    QPlainTextEdit* casellaRidotta() const { return ridotta_; }
    QPlainTextEdit* casellaEstesa() const { return estesa_; }
    QLineEdit* casellaId() const { return id_; }
    QComboBox* listaSezioni() const { return listaSezioni_; }
    GrigliaModifica* griglia() const { return griglia_; }
    ModelloGriglia* modello() const { return modello_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void done(int risultato) override;

private:
    void scegliSezione(int indice);
    void segnaModificato();
    void completaRigaNuova(int riga);
    bool chiusuraConsentita();

    Archivio& archivio_;
    Apertura apertura_;
    Interazione& interazione_;
    FileIni* ini_;
    const LayoutVoci& layout_;
    QString sezione_;
    QString codiceCaricato_; // the code whose item the window holds
    GestoreCampi* gestore_;
    QComboBox* listaSezioni_;
    QLineEdit* codice_;
    QPlainTextEdit* ridotta_;
    QPlainTextEdit* estesa_;
    QLineEdit* id_;
    GrigliaModifica* griglia_;
    ModelloGriglia* modello_;
    bool modificato_ = false;
    bool caricamento_ = false;
    bool salvataggio_ = false;
    bool collocata_ = false;
};

} // namespace lvx

#pragma once

#include "documents/ContestoDocumento.h"
#include "documents/TestiDocumento.h"
#include "documents/windows/FinestraDocumentoContabile.h"

#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace lvx {

namespace stampa {
class SpoolStampa;
}

class FileIni;
class GestoreCampi;
class Interazione;
struct StatoProgramma;

// `StampaLibretto`, `StampaRegistro`, `StampaSAL`, `StampaSommario`: one window for the four documents,
// set up by its kind. The number list `LIBR`, the tabs "Generale" (print date, title, report) and
// "FIRME" (three captions with their signatories), the check box of the register, statement and
// summary, the document's print buttons, "&Memorizza" and "&Chiudi". The progress-statement window
// opened for the variation check takes its caption and keeps "&Memorizza" disabled. Choosing a number shows its texts
// (after offering to save a changed report); only a change of the report marks the window as changed,
// and closing then asks to save. Esc closes, F3 opens the archive list. Printing uses the texts shown,
// saved or not.
class FinestraStampaDocumento : public FinestraDocumentoContabile {
    Q_OBJECT
public:
    // modoSAL: what the progress-statement window prints in this opening (`ModoSAL`, modoSal::): the
    // statement, the variation check or a summary by code.
    FinestraStampaDocumento(StatoProgramma& stato, Interazione& interazione, FileIni* ini, TipoDocumento tipo,
                            int modoSAL = 0, std::function<void()> listaArchivi = {}, QWidget* parent = nullptr);
    ~FinestraStampaDocumento() override;

    TipoDocumento tipo() const { return testi_.tipo(); }
    // Input i (1-9) of the texts.
    QWidget* dato(int i) const { return dati_.value(i); }
    QCheckBox* opzione() const { return opzione_; }
    bool modificato() const { return modificato_; }

    // The ten texts as the window holds them.
    QStringList testiMostrati() const;

    // `RicercaStampa` for the number selected.
    void RicercaStampa();
    enum class Esito { Salvato, Rinunciato, Fallito };
    // "&Memorizza": asks "Vuoi salvare i cambiamenti?", then saves the texts under the number shown.
    Esito Memorizza();
    // "&Stampa Libretto": the book of the number shown, previewed; its measurements stamped.
    void StampaLibretto();
    // "Stampa &Valut.": the lump-sum valuation of the number shown, previewed; the items that could not
    // be credited named in one message.
    void StampaValutazione();
    // "&Stampa" of the register: the register of the number shown, previewed; its entries numbered.
    void StampaRegistro();
    // "&Stampa" of the progress statement: in the statement's mode the statement (the final one with the
    // check box), in the other modes the variation check or the summary, previewed.
    void StampaSAL();
    // "&Stampa" of the register summary, previewed; with the check box the detail lines.
    void StampaSommario();
    int modoSAL() const { return modoSAL_; }

protected:
    void done(int risultato) override;

private:
    void creaCaselle(QWidget* generale, QWidget* firme);
    void creaPulsanti();
    void numeroScelto();
    void mostraTesti(const QStringList& testi);
    // The document context of the number and texts shown (nothing, with the beep or the error shown).
    std::optional<ContestoDocumento> contesto();
    // A report run of the document into the preview, with the layouts of the settings file.
    void anteprimaDocumento(const QString& attesa, const QString& suffissoPdf,
                            const std::function<lvx::Esito(stampa::SpoolStampa&, const FileIni&)>& generatore);

    TestiDocumento testi_;
    int modoSAL_ = 0;
    QList<QWidget*> dati_; // index 1-9; 0 unused
    QCheckBox* opzione_ = nullptr;
    GestoreCampi* gestore_ = nullptr;
    int numeroMostrato_ = 0;
    QStringList testiCaricati_; // the texts as read or saved for the number shown
    bool modificato_ = false;
};

} // namespace lvx

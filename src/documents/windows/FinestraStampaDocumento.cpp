/*
 * Edits and prints the texts of one accounting document type, chosen by number: the measurements
 * book, the accounts register, the progress statement or the register summary. The texts travel as
 * a `QStringList` indexed by `td` positions. The `Numero` slot holds the number, and slots 1 to
 * Quanti-1 are bound to inputs built from the binder of `testi_`; `testiMostrati` and
 * `mostraTesti` move the texts between the inputs and the list. `RicercaStampa` fills the list
 * from the archive and `Memorizza` writes it back. Each print action builds a `ContestoDocumento`
 * through `contesto`, then runs its generator through `anteprimaDocumento`. Only the report text
 * sets `modificato_`.
 */
#include "documents/windows/FinestraStampaDocumento.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "documents/ContestoDocumento.h"
#include "documents/DocumentoLibretto.h"
#include "documents/DocumentoRegistro.h"
#include "documents/DocumentoSal.h"
#include "documents/DocumentoValutazione.h"
#include "documents/RiepiloghiSal.h"
#include "documents/SommarioRegistro.h"
#include "input/windows/CampiFinestra.h"
#include "state/AperturaDocumenti.h"
#include "state/StatoProgramma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lvx {

namespace td = testoDocumento;

namespace {

// The captions of the inputs, in input order; their tags and lengths are the binder's, field by field.
const char* const didascalie[td::Quanti] = {"",       " Data stampa",    " Titolo", " Relazione",     " Firma sinistra",
                                            " Nome",  " Firma centrale", " Nome",   " Firma destra", " Nome"};

} // namespace

FinestraStampaDocumento::FinestraStampaDocumento(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                                 TipoDocumento tipo, int modoSAL, std::function<void()> listaArchivi,
                                                 QWidget* parent)
    : FinestraDocumentoContabile(stato, interazione, ini, std::move(listaArchivi), definizioneDocumento(tipo).sezioneFinestra,
                                 definizioneDocumento(tipo).titoloFinestra, definizioneDocumento(tipo).etichettaNumero,
                                 QStringLiteral("LIBR"), {QStringLiteral("Generale"), QStringLiteral("FIRME")}, parent),
      testi_(tipo), modoSAL_(tipo == TipoDocumento::Sal ? modoSAL : modoSal::Stato) {
    const DefinizioneDocumento& d = testi_.definizione();
    gestore_ = new GestoreCampi(this);
    creaCaselle(scheda(0), scheda(1));
    // Added to the main layout before `creaPulsanti` creates the button row, so the check box sits
    // between the tabs and the buttons.
    if (!d.opzione.isEmpty()) {
        opzione_ = new QCheckBox(d.opzione, this);
        opzione_->setObjectName(QStringLiteral("OpzSta0"));
        principale()->addWidget(opzione_);
    }
    creaPulsanti();

    connect(numeri(), &QComboBox::currentIndexChanged, this, [this] { numeroScelto(); });
    // Only the report marks the window as changed; the other texts are saved with "&Memorizza" alone.
    connect(qobject_cast<QPlainTextEdit*>(dati_[td::Relazione]), &QPlainTextEdit::textChanged, this, [this] {
        // `textChanged` also fires when `mostraTesti` fills the report, hence the guard.
        if (!inCaricamento_)
            modificato_ = true;
    });

    // The numbers, the last one chosen, and its texts.
    if (stato_.DbLavoro) {
        const auto numeri = numeriDocumento(*stato_.DbLavoro, tipo);
        if (!numeri) {
            interazione_.MostraErrore(numeri.errore());
        } else {
            // Unlike the certificate window, an empty list stays empty and the following
            // `RicercaStampa` only beeps.
            riempiNumeri(*numeri);
        }
    }
    RicercaStampa();
}

FinestraStampaDocumento::~FinestraStampaDocumento() = default;

void FinestraStampaDocumento::creaCaselle(QWidget* generale, QWidget* firme) {
    auto* moduloGenerale = new QFormLayout(generale);
    auto* moduloFirme = new QFormLayout(firme);
    // The null in slot 0 keeps `dati_[i]` aligned with the `td` indices used throughout.
    dati_.append(nullptr);
    for (int i = 1; i < td::Quanti; ++i) {
        const CampoRecord& campo = testi_.legame().campi()[i];
        const Etichetta& etichetta = campo.etichetta;
        QWidget* casella = nullptr;
        if (etichetta.multiriga()) {
            auto* testo = new QPlainTextEdit(this);
            testo->setTabChangesFocus(true);
            casella = testo;
        } else {
            auto* riga = new QLineEdit(this);
            // A length of 0 or less leaves the line edit without a limit.
            if (campo.lunghezzaMassima > 0)
                riga->setMaxLength(campo.lunghezzaMassima);
            casella = riga;
        }
        casella->setObjectName(QStringLiteral("Dati%1").arg(i));
        gestore_->aggiungi(casella, etichetta, false);
        // Inputs up to the report go on the "Generale" tab; the later ones, the signatures and the
        // names, go on "FIRME".
        QFormLayout* modulo = i <= td::Relazione ? moduloGenerale : moduloFirme;
        modulo->addRow(QString::fromUtf8(didascalie[i]), casella);
        dati_.append(casella);
    }
}

void FinestraStampaDocumento::creaPulsanti() {
    const auto aggiungi = [this](const QString& testo, const QString& nome, const std::function<void()>& azione) {
        return aggiungiPulsante(testo, nome, azione);
    };
    switch (tipo()) {
    case TipoDocumento::Libretto: {
        aggiungi(QStringLiteral("&Stampa Libretto"), QStringLiteral("StampaLibretto"), [this] { StampaLibretto(); });
        QPushButton* valutazione =
            aggiungi(QStringLiteral("Stampa &Valut."), QStringLiteral("StampaValutazione"), [this] { StampaValutazione(); });
        // A contract of measured works only has no lump-sum valuation.
        if (stato_.DbLavoro)
            if (const auto cifre = leggiCifreContratto(*stato_.DbLavoro); cifre && cifre->tipoLavori() == 3)
                valutazione->setEnabled(false);
        break;
    }
    case TipoDocumento::Registro:
        aggiungi(QStringLiteral("&Stampa"), QStringLiteral("Stampa"), [this] { StampaRegistro(); });
        break;
    case TipoDocumento::Sal:
        aggiungi(QStringLiteral("&Stampa"), QStringLiteral("Stampa"), [this] { StampaSAL(); });
        break;
    case TipoDocumento::Sommario:
        aggiungi(QStringLiteral("&Stampa"), QStringLiteral("Stampa"), [this] { StampaSommario(); });
        break;
    }
    aggiungiSpazioPulsanti();
    QPushButton* memorizza = aggiungi(QStringLiteral("&Memorizza"), QStringLiteral("BtMem"), [this] { Memorizza(); });
    // The variation check has a caption of its own and stores no texts.
    if (const DefinizioneRiepilogoSal* riepilogo = definizioneRiepilogoSal(modoSAL_);
        riepilogo && !riepilogo->titoloFinestra.isEmpty()) {
        setWindowTitle(riepilogo->titoloFinestra);
        memorizza->setEnabled(false);
    }
    aggiungi(QStringLiteral("&Chiudi"), QStringLiteral("BtUscita"), [this] { close(); });
}

QStringList FinestraStampaDocumento::testiMostrati() const {
    // Sized to every slot; the `Numero` slot stays empty while no number is shown.
    QStringList testi(td::Quanti);
    testi[td::Numero] = numeroMostrato_ > 0 ? QString::number(numeroMostrato_) : QString();
    for (int i = 1; i < td::Quanti; ++i)
        testi[i] = GestoreCampi::testo(dati_[i]);
    return testi;
}

void FinestraStampaDocumento::mostraTesti(const QStringList& testi) {
    inCaricamento_ = true;
    for (int i = 1; i < td::Quanti; ++i)
        GestoreCampi::impostaTesto(dati_[i], testi.value(i));
    inCaricamento_ = false;
}

void FinestraStampaDocumento::numeroScelto() {
    if (inCaricamento_ || numero() == numeroMostrato_)
        return;
    // A changed report belongs to the number it was typed for: saved there, or dropped, before the
    // other number's texts are shown.
    if (modificato_ && numeroMostrato_ > 0) {
        const Esito esito = Memorizza();
        if (esito == Esito::Fallito) {
            inCaricamento_ = true;
            numeri()->setCurrentIndex(numeri()->findData(numeroMostrato_));
            inCaricamento_ = false;
            return;
        }
        // Dropped: the texts go back to what the number showed when it was chosen.
        if (esito == Esito::Rinunciato)
            mostraTesti(testiCaricati_);
        // A failed save returned above; a saved report or a dropped one leaves nothing pending.
        modificato_ = false;
    }
    RicercaStampa();
}

void FinestraStampaDocumento::RicercaStampa() {
    if (!stato_.DbLavoro || numero() <= 0) {
        interazione_.beep();
        return;
    }
    // The lookup receives the texts currently on screen together with the newly chosen number. On
    // error the window keeps its texts, and `numeroMostrato_` keeps the old number.
    QStringList testi = testiMostrati();
    testi[td::Numero] = QString::number(numero());
    // When the window has no settings file, the built-in defaults resource is used.
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    if (const auto letti = testi_.ricerca(*stato_.DbLavoro, ini_ ? *ini_ : predefinito, testi); !letti) {
        interazione_.MostraErrore(letti.errore());
        return;
    }
    numeroMostrato_ = numero();
    mostraTesti(testi);
    // A snapshot of the loaded texts, restored by `numeroScelto` when a save is declined.
    testiCaricati_ = testi;
    modificato_ = false;
}

FinestraStampaDocumento::Esito FinestraStampaDocumento::Memorizza() {
    if (!stato_.DbLavoro || numeroMostrato_ <= 0) {
        interazione_.beep();
        return Esito::Fallito;
    }
    // Every input is validated first; the first invalid one returns `Fallito` without asking.
    for (int i = 1; i < td::Quanti; ++i)
        if (!gestore_->valida(dati_[i]))
            return Esito::Fallito;
    if (!interazione_.domanda(domandaSalvaTesti))
        return Esito::Rinunciato;
    if (const auto scritto = testi_.memorizza(*stato_.DbLavoro, testiMostrati()); !scritto) {
        interazione_.MostraErrore(scritto.errore());
        return Esito::Fallito;
    }
    // The saved texts become the new restore point.
    testiCaricati_ = testiMostrati();
    modificato_ = false;
    return Esito::Salvato;
}

std::optional<ContestoDocumento> FinestraStampaDocumento::contesto() {
    // Uses the number shown, not the one selected, and the texts as typed, even unsaved ones,
    // together with the option box if the window has one.
    if (!stato_.DbLavoro || numeroMostrato_ <= 0) {
        interazione_.beep();
        return std::nullopt;
    }
    auto letto = leggiContestoDocumento(*stato_.DbLavoro, numeroMostrato_, testiMostrati(),
                                        opzione_ && opzione_->isChecked(), stato_.formati);
    if (!letto) {
        interazione_.MostraErrore(letto.errore());
        return std::nullopt;
    }
    return std::move(*letto);
}

void FinestraStampaDocumento::anteprimaDocumento(
    const QString& attesa, const QString& suffissoPdf,
    const std::function<lvx::Esito(stampa::SpoolStampa&, const FileIni&)>& generatore) {
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    // When the window has no settings file, the generator receives the same built-in defaults that
    // `RicercaStampa` uses.
    const FileIni& impostazioni = ini_ ? *ini_ : predefinito;
    anteprima(attesa, suffissoPdf, [&](stampa::SpoolStampa& spool) { return generatore(spool, impostazioni); });
}

void FinestraStampaDocumento::StampaLibretto() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    anteprimaDocumento(QStringLiteral("Stampa libretto delle misure"), QStringLiteral("_Libretto.pdf"),
              [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                  return GeneraLibretto(spool, lavoro, *c, ini, QDate::currentDate());
              });
}

void FinestraStampaDocumento::StampaValutazione() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    anteprimaDocumento(QStringLiteral("Stampa valutazione dei lavori a corpo"), QStringLiteral("_Valutazione.pdf"),
              [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                  // Generation fails only on an error; the warnings it returns do not stop the
                  // report.
                  const auto avvisi = StampaValutazioneCorpo(spool, lavoro, *c, ini);
                  if (!avvisi)
                      return avvisi.errore();
                  // Items that could not be credited, named once, before the preview.
                  if (!avvisi->isEmpty())
                      interazione_.messaggio(avvisi->join(u'\n'), Interazione::Icona::Avviso);
                  return {};
              });
}

void FinestraStampaDocumento::StampaRegistro() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    anteprimaDocumento(QStringLiteral("Stampa registro di contabilità"), QStringLiteral("_Registro.pdf"),
              [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                  return GeneraRegistro(spool, lavoro, *c, ini, true);
              });
}

void FinestraStampaDocumento::StampaSAL() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    // A SAL mode with a summary definition prints that summary, with the definition's own PDF
    // suffix, in place of the statement.
    if (const DefinizioneRiepilogoSal* riepilogo = definizioneRiepilogoSal(modoSAL_)) {
        anteprimaDocumento(QStringLiteral("Stampa riepilogo dello stato d'avanzamento lavori"), riepilogo->suffissoPdf,
                           [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                               return StampaRiepilogoSal(spool, lavoro, *c, ini, *riepilogo);
                           });
        return;
    }
    anteprimaDocumento(QStringLiteral("Stampa stato d'avanzamento lavori"), QStringLiteral("_SAL.pdf"),
              [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                  return StampaStatoAvanzamento(spool, lavoro, *c, ini);
              });
}

void FinestraStampaDocumento::StampaSommario() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    anteprimaDocumento(QStringLiteral("Stampa sommario del registro di contabilità"), QStringLiteral("_Sommario.pdf"),
                       [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                           return StampaSommarioRegistro(spool, lavoro, *c, ini);
                       });
}

void FinestraStampaDocumento::done(int risultato) {
    // A changed report is offered for saving; a save that fails keeps the window open.
    if (modificato_ && Memorizza() == Esito::Fallito)
        return;
    // Only the placement is saved here, since this window has no grid.
    salvaPosizione();
    QDialog::done(risultato);
}

} // namespace lvx

/*
 * Shows, edits, stores and prints one payment certificate at a time, chosen by number. The
 * constructor builds the text inputs of the first tab from `caselle` and the amounts grid of the
 * second tab, fills the inherited number list, then loads the last number through `RicercaStampa`.
 * `mostra` copies a `CertificatoPagamento` into the inputs and the `ModelloImportiCertificato`
 * model while `inCaricamento_` is raised, and `mostrato` reads them back over the loaded copy for
 * `Memorizza` and `Stampa`. Edits set `modificato_`, which `numeroScelto`, `Stampa` and `done`
 * check, so a changed certificate passes through `Memorizza` before it is replaced, printed or
 * closed.
 */
#include "documents/windows/FinestraCertificato.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "documents/TestiDocumento.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"
#include "state/StatoProgramma.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lvx {

namespace sc = campi::stampaCertificati;

// The amounts table on the grid kit: only the cells the certificate lets the user type in are editable;
// an amount is edited as a plain number and shown with the printed-amount pattern, and every amount
// committed recomputes the totals.
class ModelloImportiCertificato : public ModelloGriglia {
public:
    // `modelloImporti` is the pattern that every committed amount is formatted with, and the same
    // pattern is handed to `CalcCert`. The three column specs match the three cells that `carica`
    // loads per row.
    ModelloImportiCertificato(QString modelloImporti, QObject* parent)
        : ModelloGriglia(parent), modelloImporti_(std::move(modelloImporti)) {
        impostaLayout(LayoutGriglia::da(QStringLiteral("7077"), QStringLiteral("4444"),
                                        QStringLiteral("N.|Descrizione|Lavori|Importi|")));
        impostaColonne({{QStringLiteral("AOL"), 50, {}, true},
                        {QStringLiteral("DOL"), 16, {}, true},
                        {QStringLiteral("DOL"), 16, {}, true}});
    }

    // Table rows 1 to `rigaImporti::Quante`, columns 1 to 3, become grid rows 0 to Quante-1, so
    // grid row r-1 holds table row r.
    void carica(const TabellaTesto& importi) {
        QList<QStringList> righe;
        for (int r = 1; r <= rigaImporti::Quante; ++r)
            righe << QStringList{importi.cella(1, r), importi.cella(2, r), importi.cella(3, r)};
        caricaRighe(righe);
        // Loading is not an edit, so the model starts out unmodified.
        impostaModificato(false);
    }

    // Editability is decided on the table row (grid row + 1). A cell keeps `ItemIsEditable` only
    // if the description rule or the amount rule allows its column and row; all other base flags
    // are kept.
    Qt::ItemFlags flags(const QModelIndex& indice) const override {
        Qt::ItemFlags f = ModelloGriglia::flags(indice);
        const int riga = indice.row() + 1;
        if (!cellaDescrizioneModificabile(indice.column(), riga) && !cellaImportoModificabile(indice.column(), riga))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex& indice, int ruolo) const override {
        // The editor starts from the plain number, which the user types over.
        if (ruolo == Qt::EditRole && cellaImportoModificabile(indice.column(), indice.row() + 1))
            return formatta(TestoInNumero(cella(indice.row(), indice.column())).value_or(0), u"########0.00");
        return ModelloGriglia::data(indice, ruolo);
    }

    bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override {
        // Only the edit role of an editable amount cell is handled here; every other role and cell
        // goes to the base model unchanged.
        if (ruolo != Qt::EditRole || !cellaImportoModificabile(indice.column(), indice.row() + 1))
            return ModelloGriglia::setData(indice, valore, ruolo);
        const auto numero = TestoInNumero(valore.toString());
        // Unreadable input is rejected: the cell keeps its old text and the totals are not
        // recomputed.
        if (!numero)
            return false;
        // The cell stores the amount already formatted with the printed-amount pattern, so
        // `tabella()` returns the text that is saved and printed.
        ModelloGriglia::setData(indice, formatta(*numero, modelloImporti_), ruolo);
        // The totals follow every amount committed.
        TabellaTesto importi = tabella();
        CalcCert(importi, modelloImporti_);
        // Only the five total rows are written back, through the base `setData`, so those writes
        // are neither parsed again nor passed to `CalcCert`.
        for (const int r : {rigaImporti::Sommano, rigaImporti::TotaleDeduzioni, rigaImporti::NettoRata,
                            rigaImporti::Arrotondato, rigaImporti::TotaleCredito})
            ModelloGriglia::setData(index(r - 1, 3), importi.cella(3, r), Qt::EditRole);
        return true;
    }

private:
    QString modelloImporti_;
};

namespace {

// One input of the "Generale" tab: the schema field it is bound to, its form caption, the tag
// parsed into an `Etichetta`, and the maximum length used only for single-line inputs.
struct Casella {
    const CampoSchema* campo;
    const char* didascalia;
    const char* tag;
    int lunghezza;
};

// The order here is the form's row order, and also the order in which `mostra`, `mostrato` and
// `Memorizza` visit the inputs.
const Casella caselle[] = {
    {&sc::Data, " Data", "TOLD+", 10},
    {&sc::Rata, " Numero rata", "AOL", 50},
    {&sc::Contratto, " Visto il contratto", "MOL", 0},
    {&sc::Certifica, " Certifica", "MOL", 0},
    {&sc::Assicurazioni, " Assicurazioni", "MOL", 0},
    {&sc::DirettoreLavori, " Direttore lavori", "AOL", 50},
    {&sc::Luogo, " Luogo", "AOL", 50},
    {&sc::Dettaglio, " Dettaglio", "MOL", 0},
};

// Settings section for the window placement and the grid's column widths; the base class also uses
// it as the window's object name.
const QString sezioneFinestra = QStringLiteral("Stampa certificato");

} // namespace

FinestraCertificato::FinestraCertificato(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                         std::function<void()> listaArchivi, QWidget* parent)
    : FinestraDocumentoContabile(stato, interazione, ini, std::move(listaArchivi), sezioneFinestra,
                                 QStringLiteral("Stampa Certificato di Pagamento"), QStringLiteral(" N. Certificato"),
                                 QStringLiteral("Certificato"), {QStringLiteral("Generale"), QStringLiteral("IMPORTI")},
                                 parent) {
    // Must exist before `creaCaselle`, since each input is registered with it.
    gestore_ = new GestoreCampi(this);
    QWidget* generale = scheda(0);
    QWidget* importi = scheda(1);
    creaCaselle(generale);
    auto* colonnaImporti = new QVBoxLayout(importi);
    colonnaImporti->addWidget(new QLabel(QStringLiteral(" Importi per Certificato"), importi));
    griglia_ = new GrigliaModifica(importi);
    griglia_->setObjectName(QStringLiteral("Importi"));
    // The model's parent is the grid, so the model is destroyed with it.
    modello_ = new ModelloImportiCertificato(stato_.formati.App_Imp_Sta, griglia_);
    griglia_->impostaModello(modello_);
    griglia_->impostaMenuRighe(false);
    // Widths in characters come first; when a settings file is given, the widths saved there
    // override them.
    griglia_->impostaLarghezzeInCaratteri({32, 16, 16});
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneFinestra, QStringLiteral("Colonna"));
    colonnaImporti->addWidget(griglia_, 1);
    aggiungiPulsante(QStringLiteral("&Stampa"), QStringLiteral("Stampa"), [this] { Stampa(); });
    aggiungiSpazioPulsanti();
    aggiungiPulsante(QStringLiteral("&Memorizza"), QStringLiteral("BtMem"), [this] { Memorizza(); });
    aggiungiPulsante(QStringLiteral("&Chiudi"), QStringLiteral("BtUscita"), [this] { close(); });

    // Connected before the list is filled. `riempiNumeri` raises `inCaricamento_`, so the initial
    // choice skips `numeroScelto`, and the constructor loads it itself at the end.
    connect(numeri(), &QComboBox::currentIndexChanged, this, [this] { numeroScelto(); });
    // Whatever is typed, in the table or in a text, changes the certificate: it is offered for saving
    // before it could be lost or printed unsaved.
    const auto cambiato = [this] {
        if (!inCaricamento_)
            modificato_ = true;
    };
    // `textChanged` also fires when `mostra` sets a text, hence the `inCaricamento_` guard.
    // `textEdited` on line edits fires only for typing.
    connect(griglia_, &GrigliaModifica::cellaConfermata, this, cambiato);
    for (QWidget* casella : std::as_const(dati_)) {
        if (auto* testo = qobject_cast<QPlainTextEdit*>(casella))
            connect(testo, &QPlainTextEdit::textChanged, this, cambiato);
        else if (auto* riga = qobject_cast<QLineEdit*>(casella))
            connect(riga, &QLineEdit::textEdited, this, cambiato);
    }

    // Without an open job the list stays empty, `numero()` is 0 and `RicercaStampa` only beeps.
    if (stato_.DbLavoro) {
        const auto numeri = numeriDocumento(*stato_.DbLavoro, TipoDocumento::Sal);
        if (!numeri) {
            interazione_.MostraErrore(numeri.errore());
        } else {
            // At least certificate 1, even before any book.
            riempiNumeri(numeri->isEmpty() ? QList<int>{1} : *numeri);
        }
    }
    RicercaStampa();
}

FinestraCertificato::~FinestraCertificato() = default;

void FinestraCertificato::creaCaselle(QWidget* generale) {
    auto* modulo = new QFormLayout(generale);
    for (const Casella& c : caselle) {
        const Etichetta etichetta{QString::fromLatin1(c.tag)};
        QWidget* casella = nullptr;
        // A multi-line tag gets a plain-text editor in which Tab moves the focus instead of
        // inserting a tab. Any other tag gets a line edit capped at the entry's length, for
        // example 10 characters for the date.
        if (etichetta.multiriga()) {
            auto* testo = new QPlainTextEdit(this);
            testo->setTabChangesFocus(true);
            casella = testo;
        } else {
            auto* riga = new QLineEdit(this);
            riga->setMaxLength(c.lunghezza);
            casella = riga;
        }
        casella->setObjectName(c.campo->nome());
        gestore_->aggiungi(casella, etichetta, false);
        modulo->addRow(QString::fromLatin1(c.didascalia), casella);
        // Keyed by field index, so `dato`, `mostra`, `mostrato` and `Memorizza` find the input by
        // its schema field.
        dati_.insert(c.campo->indice(), casella);
    }
}

void FinestraCertificato::mostra(const CertificatoPagamento& certificato) {
    // Raised while the inputs are filled, so their change signals do not mark the certificate as
    // changed.
    inCaricamento_ = true;
    // Kept so that `mostrato` can carry over the fields that have no input.
    certificato_ = certificato;
    for (const Casella& c : caselle) {
        const QVariant v = certificato.campi.value(c.campo->indice());
        // A null date is shown as an empty input. Any other date is converted from its archive
        // form into display text.
        GestoreCampi::impostaTesto(dati_.value(c.campo->indice()),
                                   c.campo == &sc::Data ? (v.isNull() ? QString() : dataInTesto(dataDaArchivio(v)))
                                                        : v.toString());
    }
    modello_->carica(certificato.importi);
    inCaricamento_ = false;
}

CertificatoPagamento FinestraCertificato::mostrato() const {
    // Starts from the loaded copy, so fields without an input are saved as they were read.
    CertificatoPagamento c = certificato_;
    for (const Casella& casella : caselle) {
        const QString testo = GestoreCampi::testo(dati_.value(casella.campo->indice()));
        QVariant& v = c.campi[casella.campo->indice()];
        if (casella.campo == &sc::Data)
            v = testo.trimmed().isEmpty() ? QVariant() : QVariant(testoInData(testo).value_or(QDate()));
        else
            v = testo;
    }
    c.importi = modello_->tabella();
    return c;
}

void FinestraCertificato::numeroScelto() {
    // The combo has already moved by the time this runs. An unchanged number, or a change made
    // while loading, needs no action.
    if (inCaricamento_ || numero() == numeroMostrato_)
        return;
    // A changed certificate is saved under its own number, or dropped, before another is shown.
    if (modificato_ && numeroMostrato_ > 0 && Memorizza() == Esito::Fallito) {
        inCaricamento_ = true;
        numeri()->setCurrentIndex(numeri()->findData(numeroMostrato_));
        inCaricamento_ = false;
        return;
    }
    RicercaStampa();
}

void FinestraCertificato::RicercaStampa() {
    if (!stato_.DbLavoro || numero() <= 0) {
        interazione_.beep();
        return;
    }
    // The contract figures are read first because `RicercaCertificato` needs them. On any error
    // the window keeps what it showed, and `numeroMostrato_` stays unchanged.
    const auto contratto = leggiCifreContratto(*stato_.DbLavoro);
    if (!contratto) {
        interazione_.MostraErrore(contratto.errore());
        return;
    }
    const auto letto = RicercaCertificato(*stato_.DbLavoro, numero(), *contratto, stato_.formati);
    if (!letto) {
        interazione_.MostraErrore(letto.errore());
        return;
    }
    numeroMostrato_ = numero();
    mostra(*letto);
    // Figures brought up to date are a change the user saves (or not) like a typed one.
    modificato_ = letto->ricalcolato;
    if (!letto->cifre.avvisoLavori.isEmpty())
        interazione_.messaggio(letto->cifre.avvisoLavori + QStringLiteral("\n\nL'importo dei lavori a misura resta quello memorizzato."),
                               Interazione::Icona::Avviso);
}

FinestraCertificato::Esito FinestraCertificato::Memorizza() {
    // Commits a cell still open in the editor, which also recomputes its totals, before the inputs
    // are checked and read.
    griglia_->confermaEditor();
    if (!stato_.DbLavoro || numeroMostrato_ <= 0) {
        interazione_.beep();
        return Esito::Fallito;
    }
    // Every input is validated before anything is asked; the first invalid one ends the call with
    // `Fallito`.
    for (const Casella& c : caselle)
        if (!gestore_->valida(dati_.value(c.campo->indice())))
            return Esito::Fallito;
    if (!interazione_.domanda(testiCertificato::domandaSalva))
        return Esito::Rinunciato;
    CertificatoPagamento c = mostrato();
    if (const auto scritto = SalvaCertificato(*stato_.DbLavoro, c, stato_.formati.App_Imp_Sta); !scritto) {
        interazione_.MostraErrore(scritto.errore());
        return Esito::Fallito;
    }
    // The saved copy becomes the base that later `mostrato` calls start from.
    certificato_ = c;
    modificato_ = false;
    return Esito::Salvato;
}

void FinestraCertificato::Stampa() {
    griglia_->confermaEditor();
    if (!stato_.DbLavoro || numeroMostrato_ <= 0) {
        interazione_.beep();
        return;
    }
    // What is printed is what is stored: the statements and the next certificate read it.
    if (modificato_ && Memorizza() != Esito::Salvato)
        return;
    const auto testi = leggiTestiAppaltoCertificato(*stato_.DbLavoro, stato_.formati.App_Imp_Sta);
    if (!testi) {
        interazione_.MostraErrore(testi.errore());
        return;
    }
    // Read after the save, so the printed certificate is the stored one.
    const CertificatoPagamento certificato = mostrato();
    anteprima(QStringLiteral("Stampa certificato di pagamento"), QStringLiteral("_Certificato.pdf"),
              [&](stampa::SpoolStampa& spool) -> lvx::Esito {
                  return StampaCertificatoPagamento(spool, certificato, *testi, stato_.formati);
              });
}

void FinestraCertificato::done(int risultato) {
    // Commits a pending cell edit first, so it counts as a change. A declined save lets the window
    // close and discards the edit; a failed save keeps the window open.
    griglia_->confermaEditor();
    // A changed certificate is offered for saving; a save that fails keeps the window open.
    if (modificato_ && Memorizza() == Esito::Fallito)
        return;
    // Writes the placement and the grid's column widths to the same section from which the
    // constructor read the widths.
    salvaFinestraConGriglia(this, *griglia_, ini_, sezioneFinestra, QStringLiteral("Colonna"), Collocazione::chiaviFinestra(),
                            interazione_);
    QDialog::done(risultato);
}

} // namespace lvx

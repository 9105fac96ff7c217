/*
 * Builds and runs the price-list print dialog. The constructor lays out three text boxes, a column
 * of checks and a block combo, links two checks to each other, then fills the combo from the open
 * job. Anteprima collects the widgets into an OpzioniElencoPrezzi through opzioni(), validates the
 * page list and the options, and hands a LavoroInStampa either to scriviFile for a text export or
 * to mostraAnteprima for the preview window. The window position is restored from the settings
 * section on the first show and saved on every close, and keyPressEvent keeps Enter from
 * triggering anything.
 */
#include "quantities/windows/FinestraStampaElenco.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/Numeri.h"
#include "input/windows/CampiFinestra.h"
#include "print/ElencoPagine.h"
#include "print/EsportazionePdf.h"
#include "print/SpoolStampa.h"
#include "print/windows/FinestraAnteprima.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace lvx {

namespace {

// Settings section holding the window position; showEvent reads it and done writes it, and it
// matches the object name set in the constructor.
const QString sezioneIni = QStringLiteral("Sta_EPU");

} // namespace

FinestraStampaElenco::FinestraStampaElenco(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                           std::function<void()> listaArchivi, QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini), listaArchivi_(std::move(listaArchivi)) {
    setObjectName(QStringLiteral("Sta_EPU"));
    setWindowTitle(QStringLiteral("Stampa elenco prezzi"));
    gestore_ = new GestoreCampi(this);

    auto* generale = new QWidget(this);
    auto* cornice = new QGroupBox(QStringLiteral("Opzioni di stampa"), generale);
    auto* colonne = new QHBoxLayout(cornice);
    auto* modulo = new QFormLayout;
    const struct {
        const char* didascalia;
        const char* etichetta;
        int lunghezza;
        const char* predefinito;
    } righe[] = {{" Numero prima pagina di stampa", "IOL", 3, "1"},
                 {" Rivalutazione %", "SOL", 6, ""},
                 {" PAGINE (2, 4, 8-15, ecc.)", "AOL", 50, ""}};
    // Rows are created in table order, so campi_ indexes 0, 1 and 2 line up with PrimaPagina,
    // Rivalutazione and Pagine used by opzioni(). Each box's length cap comes from the same row,
    // for example three characters for the first page.
    for (int i = 0; i < 3; ++i) {
        auto* riga = new QLineEdit(QString::fromLatin1(righe[i].predefinito), cornice);
        riga->setObjectName(QStringLiteral("Campo%1").arg(i));
        riga->setMaxLength(righe[i].lunghezza);
        auto* didascalia = new QLabel(QString::fromLatin1(righe[i].didascalia), cornice);
        didascalia->setBuddy(riga);
        modulo->addRow(didascalia, riga);
        gestore_->aggiungi(riga, Etichetta(QString::fromLatin1(righe[i].etichetta)), false);
        campi_ << riga;
    }
    blocchi_ = new QComboBox(cornice);
    blocchi_->setObjectName(QStringLiteral("Combo1"));
    // Starts disabled because InteroComputo starts checked; the toggled handler below enables it
    // once the whole-bill check is cleared.
    blocchi_->setEnabled(false);
    ignoraRotellaSenzaFuoco(blocchi_);

    auto* spunte = new QVBoxLayout;
    const struct {
        int numero;
        const char* didascalia;
        bool attiva;
    } voci[] = {{InteroComputo, "EPU intero computo", true},
                {Copertina, "Copertina", true},
                {ArticoliEstesi, "Articoli estesi", true},
                {FincaturaVerticale, "Fincatura verticale", true},
                {PrezziInLettere, "Prezzi in lettere", true},
                {SenzaPrezzi, "Senza Prezzi", false},
                {NumerazioneArticoli, "Numerazione articoli", true},
                {CodiceElenco, "Stampa codice elenco prezzi", true},
                {StampaSuFile, "Stampa su file", false}};
    // Sized to the highest Casella number, 10, so the list has 11 slots indexed directly by
    // Casella; slots 6 and 8 have no entry in voci and stay null.
    caselle_.resize(InteroComputo + 1);
    for (const auto& v : voci) {
        auto* c = new QCheckBox(QString::fromUtf8(v.didascalia), cornice);
        c->setObjectName(QStringLiteral("Check%1").arg(v.numero));
        c->setChecked(v.attiva);
        caselle_[v.numero] = c;
        spunte->addWidget(c);
        // Puts the block combo directly under the whole-bill check it depends on.
        if (v.numero == InteroComputo)
            spunte->addWidget(blocchi_);
    }
    spunte->addStretch(1);
    modulo->setSizeConstraint(QLayout::SetMinimumSize);
    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(modulo);
    sinistra->addStretch(1);
    colonne->addLayout(sinistra, 1);
    colonne->addLayout(spunte);
    auto* pagina = new QVBoxLayout(generale);
    pagina->addWidget(cornice);

    // Without prices there are no words to print: the check goes off and stays off until prices return.
    connect(caselle_[SenzaPrezzi], &QCheckBox::toggled, this, [this](bool senza) {
        if (senza)
            caselle_[PrezziInLettere]->setChecked(false);
        caselle_[PrezziInLettere]->setEnabled(!senza);
    });
    // Like the price handler above, this is connected after setChecked, so neither handler runs at
    // start-up. The defaults already match them: prices shown, whole bill checked, combo disabled.
    connect(caselle_[InteroComputo], &QCheckBox::toggled, this, [this](bool intero) {
        blocchi_->setEnabled(!intero);
        // Clearing the whole-bill check with nothing chosen selects the first block, so opzioni()
        // gets a block number; caricaBlocchi leaves the index at -1 until this happens.
        if (!intero && blocchi_->currentIndex() < 0 && blocchi_->count() > 0)
            blocchi_->setCurrentIndex(0);
    });

    schede_ = new QTabWidget(this);
    schede_->addTab(generale, QStringLiteral("Generale"));
    anteprima_ = new QPushButton(QStringLiteral("&Anteprima"), this);
    anteprima_->setObjectName(QStringLiteral("Anteprima"));
    chiudi_ = new QPushButton(QStringLiteral("&Chiudi"), this);
    chiudi_->setObjectName(QStringLiteral("Chiudi"));
    // No button is auto-default, so Enter, which keyPressEvent already ignores, never presses one.
    for (QPushButton* p : {anteprima_, chiudi_})
        p->setAutoDefault(false);
    connect(anteprima_, &QPushButton::clicked, this, [this] {
        // The dialog closes only when the list was shown or written; after any refusal or
        // cancellation it stays open with the user's options.
        if (Anteprima())
            accept();
    });
    connect(chiudi_, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(anteprima_);
    pulsanti->addWidget(chiudi_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schede_, 1);
    layout->addLayout(pulsanti);

    // Runs last, once blocchi_ and caselle_ exist, because it fills the first and may disable a
    // check in the second.
    caricaBlocchi();
}

void FinestraStampaElenco::caricaBlocchi() {
    // Without an open job the combo stays empty and the whole-bill check stays enabled and
    // checked.
    if (!stato_.DbLavoro)
        return;
    const auto blocchi = blocchiElencoPrezzi(*stato_.DbLavoro);
    if (!blocchi) {
        // On a read error the message is shown, the combo stays empty, and the whole-bill check
        // remains enabled.
        interazione_.MostraErrore(blocchi.errore());
        return;
    }
    for (const BloccoElenco& b : *blocchi)
        blocchi_->addItem(b.voce, b.numero);
    blocchi_->setCurrentIndex(-1);
    // With no blocks there is nothing to choose from: the whole bill it is.
    caselle_[InteroComputo]->setEnabled(!blocchi->isEmpty());
}

OpzioniElencoPrezzi FinestraStampaElenco::opzioni() const {
    OpzioniElencoPrezzi o;
    // The first page goes through TestoInNumero and is rounded to the nearest integer, so a value
    // read as 2.6 gives 3. When TestoInNumero yields nothing, page 1 is used.
    const auto prima = TestoInNumero(campi_[PrimaPagina]->text());
    o.primaPagina = prima ? static_cast<int>(std::lround(*prima)) : 1;
    // Revaluation and page list are passed as raw text; Anteprima parses the page list and
    // controllaOpzioniElencoPrezzi checks the options.
    o.rivalutazione = campi_[Rivalutazione]->text();
    o.pagine = campi_[Pagine]->text();
    // A block is set only when the whole-bill check is off and an item is selected; otherwise
    // o.blocco keeps its default.
    if (!caselle_[InteroComputo]->isChecked() && blocchi_->currentIndex() >= 0)
        o.blocco = blocchi_->currentData().toInt();
    o.copertina = caselle_[Copertina]->isChecked();
    o.articoliEstesi = caselle_[ArticoliEstesi]->isChecked();
    o.fincaturaVerticale = caselle_[FincaturaVerticale]->isChecked();
    o.prezziInLettere = caselle_[PrezziInLettere]->isChecked();
    o.senzaPrezzi = caselle_[SenzaPrezzi]->isChecked();
    o.numerazioneArticoli = caselle_[NumerazioneArticoli]->isChecked();
    // StampaSuFile is not part of the options: Anteprima reads it directly to choose the output.
    o.codiceElenco = caselle_[CodiceElenco]->isChecked();
    return o;
}

bool FinestraStampaElenco::Anteprima() {
    // Without an open job nothing happens and the dialog stays open.
    if (!stato_.lavoroAperto())
        return false;
    const OpzioniElencoPrezzi o = opzioni();
    // The page list is parsed here only to validate it. On failure the user is warned and focus
    // moves to the pages box for correction.
    if (const auto pagine = stampa::ElencoPagine::leggi(o.pagine); !pagine) {
        interazione_.beep();
        interazione_.messaggio(pagine.errore().descrizione, Interazione::Icona::Avviso);
        campi_[Pagine]->setFocus();
        return false;
    }
    if (const Esito controllo = controllaOpzioniElencoPrezzi(o); !controllo) {
        interazione_.MostraErrore(controllo.errore());
        return false;
    }
    // Built from the program resource in this scope, so when ini_ is null the LavoroInStampa can
    // use it for the whole export or preview call below.
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    const LavoroInStampa lavoro{*stato_.DbLavoro, stato_.CodiceLavoro, stato_.formati, ini_ ? *ini_ : predefinito};
    // Stampa su file routes to the text export, otherwise to the preview; both return false on
    // cancellation or failure.
    const bool fatto = caselle_[StampaSuFile]->isChecked() ? scriviFile(lavoro, o) : mostraAnteprima(lavoro, o);
    // Called with an empty text after either branch, whatever its result.
    interazione_.MostraStato(QString(), false);
    return fatto;
}

bool FinestraStampaElenco::scriviFile(const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& o) {
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Salva;
    r.titolo = QStringLiteral("Stampa elenco prezzi su file");
    r.filtro = QStringLiteral("File di testo (*.txt)|*.txt|Tutti i file (*.*)|*.*");
    // The suggested file sits beside the job, with '_EPU.txt' in place of the extension, so job
    // 'lavori/Ponte.LVX' proposes 'lavori/Ponte_EPU.txt'.
    r.cartellaIniziale = QFileInfo(stato_.CodiceLavoro).dir().filePath(
        QFileInfo(stato_.CodiceLavoro).completeBaseName() + QStringLiteral("_EPU.txt"));
    const QString file = interazione_.ScegliFile(r);
    if (file.isEmpty())
        return false;
    // An existing file is replaced only after the user confirms; declining returns false and the
    // dialog stays open.
    if (QFileInfo::exists(file) &&
        !interazione_.domanda(QStringLiteral("Il file '%1' esiste già. Vuoi sostituirlo?").arg(QDir::toNativeSeparators(file))))
        return false;
    Esito scritto;
    {
        // The waiting indicator lives only inside this block, so it ends before the error or
        // success message appears.
        Attesa attesa(interazione_, QStringLiteral("Stampa prospetto dei calcoli"));
        scritto = EsportaElencoPrezzi(file, lavoro, o);
    }
    if (!scritto) {
        interazione_.MostraErrore(scritto.errore());
        return false;
    }
    interazione_.messaggio(QStringLiteral("Scritto EPU sul file ") + QDir::toNativeSeparators(file));
    return true;
}

bool FinestraStampaElenco::mostraAnteprima(const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& o) {
    stampa::FinestraAnteprima::Impostazioni impostazioni;
    impostazioni.nomePdf = nomePdfElencoPrezzi(stato_.CodiceLavoro);
    impostazioni.fileLogo = stampa::fileLogo(stato_.cartellaProgramma);
    // Passed by address, so the preview works on the state's own printer object.
    impostazioni.stampante = &stato_.stampante;
    impostazioni.pdfA = stato_.pdfA;
    impostazioni.lavoro = stato_.DbLavoro.get();
    // The report lambda captures lavoro and o by reference; both belong to Anteprima's frame, so
    // the lambda is valid only while this call runs.
    return stampa::FinestraAnteprima::genera(
        interazione_, QStringLiteral("Stampa prospetto dei calcoli"),
        [&](stampa::SpoolStampa& spool) { return StampaElencoPrezzi(spool, lavoro, o); }, impostazioni, this);
}

void FinestraStampaElenco::showEvent(QShowEvent* evento) {
    // collocata_ makes the saved position apply only on the first show, so a later show keeps
    // wherever the window was.
    if (!collocata_ && ini_) {
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraStampaElenco::done(int risultato) {
    // Runs on every close, accept or reject. A failed save only warns; the dialog still closes.
    if (ini_ && !salvaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra()))
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    QDialog::done(risultato);
}

void FinestraStampaElenco::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter moves between boxes; it never runs the report
    // Plain F3 opens the archive list when a callback was given. Shift+F3 and all other keys fall
    // through to QDialog, where Esc rejects.
    if (evento->key() == Qt::Key_F3 && !(evento->modifiers() & Qt::ShiftModifier) && listaArchivi_) {
        listaArchivi_();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

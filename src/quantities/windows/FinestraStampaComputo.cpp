/*
 * Collects the options of the bill-of-quantities report and produces the preview. The constructor
 * builds the three text boxes, the twelve checks and the block list; the block list is filled from
 * the job's blocks table, and the "whole bill" check enables or disables it. `opzioni` turns the
 * controls into an `OpzioniComputo`. `Anteprima` validates the page list, then passes the options,
 * plus the comparison archive in variant mode, to `StampaComputo` through the preview window. The
 * window is accepted only after a successful preview, and the position is saved at every close.
 */
#include "quantities/windows/FinestraStampaComputo.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/Numeri.h"
#include "print/ElencoPagine.h"
#include "print/EsportazionePdf.h"
#include "print/windows/FinestraAnteprima.h"
#include "state/StatoProgramma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lvx {

namespace {

// Names the settings section for the position and is also the window's object name.
const QString sezioneIni = QStringLiteral("Sta_LVX");

struct DefinizioneScelta {
    const char* didascalia;
    bool predefinita;
};
// In the order of FinestraStampaComputo::Scelta.
constexpr DefinizioneScelta definizioni[] = {
    {"Fincatura orizzontale", true}, {"Fincatura verticale", true}, {"Stima", true},
    {"Articoli estesi", false},      {"Numerazione articoli", true}, {"Stampa riepiloghi", true},
    {"Stampa completa", true},       {"Copertina", true},           {"Stampa definizione elaborato", true},
    {"Stampa codice elenco prezzi", true}, {"Computo intero", true}, {"Senza importi", false}};

} // namespace

FinestraStampaComputo::FinestraStampaComputo(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                             bool variante, std::function<void()> listaArchivi, QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini), variante_(variante),
      listaArchivi_(std::move(listaArchivi)) {
    setObjectName(sezioneIni);
    setWindowTitle(variante ? QStringLiteral("Stampa Perizia di Variante") : QStringLiteral("Stampa COMPUTO"));

    auto* cornice = new QGroupBox(QStringLiteral("Opzioni di stampa"));
    auto* campiLayout = new QFormLayout;
    const struct {
        const char* didascalia;
        const char* predefinito;
        int lunghezza;
    } campi[] = {{" Numero prima pagina di stampa", "1", 3}, {" Rivalutazione %", "", 6}, {" PAGINE (2, 4, 8-15, ecc.)", "", 50}};
    for (const auto& c : campi) {
        auto* casella = new QLineEdit(QString::fromLatin1(c.predefinito));
        casella->setMaxLength(c.lunghezza);
        // The name is taken before the box is appended, giving "Campo0", "Campo1" and "Campo2".
        casella->setObjectName(QStringLiteral("Campo%1").arg(campi_.size()));
        campiLayout->addRow(QString::fromUtf8(c.didascalia).trimmed(), casella);
        campi_ << casella;
    }
    // The first page accepts only 1 to 999, which also fits its three-character limit.
    campi_[0]->setValidator(new QIntValidator(1, 999, campi_[0]));
    auto* griglia = new QGridLayout;
    for (int i = 0; i < NumeroScelte; ++i) {
        auto* s = new QCheckBox(QString::fromUtf8(definizioni[i].didascalia));
        s->setChecked(definizioni[i].predefinita);
        s->setObjectName(QStringLiteral("Check%1").arg(i));
        // Lays the checks out in columns of six: i = 7 (Copertina) goes to row 1 of column 1.
        griglia->addWidget(s, i % 6, i / 6);
        scelte_ << s;
    }
    combo1_ = new QComboBox;
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEnabled(false);
    if (stato_.DbLavoro)
        if (const auto blocchi = stato_.DbLavoro->leggiTabella(tabelle::Blocchi)) {
            for (const Record& r : *blocchi) {
                const QVariant importo = r.valore(campi::blocchi::Importo);
                // Each entry shows the block number and its amount, or nothing after the dash when
                // the amount is null. The data holds the block number that `opzioni` reads back.
                combo1_->addItem(numeroInTesto(r.valore(campi::blocchi::Blocco).toInt()) + QStringLiteral(" - ") +
                                     (importo.isNull() ? QString() : numeroInTesto(importo.toDouble())),
                                 r.valore(campi::blocchi::Blocco).toInt());
            }
        }
    // With no blocks, the "whole bill" check cannot be unticked, so the report always covers the
    // whole bill.
    scelte_[ComputoIntero]->setEnabled(combo1_->count() > 0);
    connect(scelte_[ComputoIntero], &QCheckBox::toggled, this, [this](bool intero) {
        combo1_->setEnabled(!intero);
        // Unticking selects the first block when none is chosen yet, so an enabled list always has
        // a choice.
        if (!intero && combo1_->currentIndex() < 0 && combo1_->count() > 0)
            combo1_->setCurrentIndex(0);
    });
    if (variante_) {
        scelte_[Stima]->setEnabled(false);
        scelte_[Riepiloghi]->setEnabled(false);
    }

    auto* interno = new QVBoxLayout(cornice);
    interno->addLayout(campiLayout);
    interno->addLayout(griglia);
    interno->addWidget(combo1_);
    auto* generale = new QWidget;
    auto* layoutGenerale = new QVBoxLayout(generale);
    layoutGenerale->addWidget(cornice);
    auto* schede = new QTabWidget;
    schede->addTab(generale, QStringLiteral("Generale"));

    auto* pulsanti = new QDialogButtonBox;
    QPushButton* anteprima = pulsanti->addButton(QStringLiteral("&Anteprima"), QDialogButtonBox::AcceptRole);
    anteprima->setObjectName(QStringLiteral("Anteprima"));
    anteprima->setDefault(true);
    QPushButton* chiudi = pulsanti->addButton(QStringLiteral("&Chiudi"), QDialogButtonBox::RejectRole);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    // The window closes only when the preview succeeds, so a wrong page list or a failed report
    // keeps the options for another try.
    connect(anteprima, &QPushButton::clicked, this, [this] {
        if (Anteprima())
            accept();
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schede);
    layout->addWidget(pulsanti);
}

OpzioniComputo FinestraStampaComputo::opzioni() const {
    OpzioniComputo o;
    // An empty or non-numeric first page reads as 0 and becomes 1.
    o.primaPagina = std::max(1, campi_[0]->text().trimmed().toInt());
    o.rivalutazione = campi_[1]->text();
    o.pagine = campi_[2]->text();
    const auto s = [this](int i) { return scelte_[i]->isChecked(); };
    o.fincaturaOrizzontale = s(FincaturaOrizzontale);
    o.fincaturaVerticale = s(FincaturaVerticale);
    o.stima = s(Stima);
    o.articoliEstesi = s(ArticoliEstesi);
    o.numerazioneArticoli = s(NumerazioneArticoli);
    o.riepiloghi = s(Riepiloghi);
    o.completa = s(Completa);
    o.copertina = s(Copertina);
    o.definizioneElaborato = s(Definizione);
    o.codiceElenco = s(CodiceElenco);
    o.senzaImporti = s(SenzaImporti);
    // A block is set only when the whole bill is unticked and the list has a choice; otherwise
    // `blocco` keeps the default from `OpzioniComputo`.
    if (!s(ComputoIntero) && combo1_->currentIndex() >= 0)
        o.blocco = combo1_->currentData().toInt();
    return o;
}

bool FinestraStampaComputo::Anteprima() {
    if (!stato_.lavoroAperto())
        return false;
    const OpzioniComputo o = opzioni();
    // The page list is parsed here only to check it. The report receives `o.pagine` as typed, and
    // on error focus goes back to that box.
    if (const auto pagine = stampa::ElencoPagine::leggi(o.pagine); !pagine) {
        interazione_.beep();
        interazione_.messaggio(pagine.errore().descrizione, Interazione::Icona::Avviso);
        campi_[2]->setFocus();
        return false;
    }
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    const LavoroInStampa lavoro{*stato_.DbLavoro, stato_.CodiceLavoro, stato_.formati, ini_ ? *ini_ : predefinito};
    // The comparison archive is passed only in variant mode; a normal report gets null.
    Archivio* confronto = variante_ ? stato_.DbConfronto.get() : nullptr;
    stampa::FinestraAnteprima::Impostazioni impostazioni;
    impostazioni.nomePdf = nomePdfComputo(stato_.CodiceLavoro);
    impostazioni.fileLogo = stampa::fileLogo(stato_.cartellaProgramma);
    impostazioni.stampante = &stato_.stampante;
    impostazioni.pdfA = stato_.pdfA;
    impostazioni.lavoro = stato_.DbLavoro.get();
    return stampa::FinestraAnteprima::genera(
        interazione_, QStringLiteral("Stampa prospetto dei calcoli"),
        [&](stampa::SpoolStampa& spool) { return StampaComputo(spool, lavoro, o, confronto); }, impostazioni, this);
}

void FinestraStampaComputo::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraStampaComputo::done(int risultato) {
    // The position is saved at every close, even after a successful preview. A failed save only
    // warns.
    if (ini_ && !salvaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra()))
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    QDialog::done(risultato);
}

void FinestraStampaComputo::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F3 && !(evento->modifiers() & Qt::ShiftModifier) && listaArchivi_) {
        listaArchivi_();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

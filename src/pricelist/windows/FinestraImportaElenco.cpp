/*
 * The import window for a published price list, built on the shared import window
 * FinestraImportazione, which it sets up through aspetto() and whose virtual steps it fills in.
 * Opening a file reads its profile (format, encoding, SIX price levels, CSV separator and columns)
 * into profilo_, and mostraProfilo copies that profile into the combo boxes with caricamento_
 * raised, so their change signals are ignored. Each later change by the user goes through
 * sceltaCambiata to esamina, which builds the options from the controls with opzioni() and keeps
 * the examination in esame_. mostraEsame and filtra show the counts and reports from esame_, and
 * importaIn reuses the same options and *esame_. Named column mappings are read from and written
 * to the ini file.
 */
#include "pricelist/windows/FinestraImportaElenco.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/AvanzamentoDialogo.h"
#include "base/windows/ModelloSegnalazioni.h"
#include "pricelist/MappeImportazione.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lvx {

namespace {

// The kinds of report the list can be filtered on, first "all".
const QList<std::optional<Segnalazione::Genere>> filtri = {
    std::nullopt,
    Segnalazione::Genere::Scarto,
    Segnalazione::Genere::Duplicato,
    Segnalazione::Genere::CodiceLungo,
    Segnalazione::Genere::NumeroDubbio,
};

// The step of an import as the progress dialog shows it.
QString passo(FaseImportazione fase) {
    // Esame and Scrittura have their own text; Indici, and any other value, leaves the switch and
    // gets the index text below.
    switch (fase) {
    case FaseImportazione::Esame:
        return QStringLiteral("Lettura del file...");
    case FaseImportazione::Scrittura:
        return QStringLiteral("Scrittura del nuovo elenco prezzi...");
    case FaseImportazione::Indici:
        break;
    }
    return QStringLiteral("Preparazione dell'indice delle parole...");
}

// Moves the progress dialog along the phases of an import; false once the user pressed "Annulla".
class AvanzamentoFinestra {
public:
    explicit AvanzamentoFinestra(QWidget* parent) : dialogo_(parent, QStringLiteral("Importa elenco prezzi")) {}
    // The phase only picks the label. The counts reach the dialog unchanged, and its answer is
    // passed back to the reader.
    bool operator()(FaseImportazione fase, qint64 fatte, qint64 totale) { return dialogo_(passo(fase), fatte, totale); }

private:
    AvanzamentoDialogo dialogo_;
};

// The fixed texts of the shared window. The count labels come from conteggiImportazione on an
// empty report, so they are in the same order as the values mostraEsame later takes from the real
// report.
FinestraImportazione::Aspetto aspetto() {
    FinestraImportazione::Aspetto a;
    a.titolo = QStringLiteral("Importa elenco prezzi");
    a.sezioneIni = QStringLiteral("Importa elenco");
    a.titoloFile = QStringLiteral("Selezionare l'elenco prezzi da importare");
    a.filtroFile = QStringLiteral("Elenchi prezzi pubblicati (*.xml *.six *.xpwe *.csv *.txt)|*.xml;*.six;*.xpwe;*.csv;*.txt|"
                                  "Tutti i file (*)|*");
    a.etichettaNuovo = QStringLiteral("&Nuovo elenco prezzi:");
    a.titoloNuovo = QStringLiteral("Nome del nuovo elenco prezzi");
    a.filtroNuovo = QStringLiteral("Elenco Prezzi (*.EPU)|*.epu");
    a.estensione = QStringLiteral(".EPU");
    a.nomeNuovo = QStringLiteral("nuovo elenco prezzi");
    a.cosaNuova = QStringLiteral("un elenco prezzi nuovo");
    // Only the labels are kept here; the values of an empty report are dropped.
    for (const auto& [etichetta, valore] : conteggiImportazione({}))
        a.conteggi << etichetta;
    // Starts at 1: entry 0 of filtri is the unfiltered choice and has no kind for nomeGenere to
    // name.
    for (qsizetype i = 1; i < filtri.size(); ++i)
        a.generi << nomeGenere(*filtri[i]);
    return a;
}

} // namespace

FinestraImportaElenco::FinestraImportaElenco(Interazione& interazione, FileIni* ini, QString cartellaIniziale,
                                             QWidget* parent)
    : FinestraImportazione(interazione, ini, std::move(cartellaIniziale), aspetto(), parent) {
    // How the file is read.
    QVBoxLayout* layout = areaScelte();
    auto* rigaLettura = new QHBoxLayout;
    // Each combo made here is connected to sceltaCambiata, so filling it from code would start an
    // examination unless caricamento_ is raised first.
    const auto casella = [&](const QString& testo, const QString& nome) {
        auto* etichetta = new QLabel(testo);
        auto* c = new QComboBox;
        c->setObjectName(nome);
        etichetta->setBuddy(c);
        rigaLettura->addWidget(etichetta);
        rigaLettura->addWidget(c);
        connect(c, &QComboBox::currentIndexChanged, this, &FinestraImportaElenco::sceltaCambiata);
        return c;
    };
    formato_ = casella(QStringLiteral("F&ormato:"), QStringLiteral("formato"));
    // The item data is the FormatoElenco as an int; mostraProfilo finds items by it and opzioni
    // casts it back.
    formato_->addItem(QStringLiteral("SIX"), static_cast<int>(FormatoElenco::Six));
    formato_->addItem(QStringLiteral("XPWE"), static_cast<int>(FormatoElenco::Xpwe));
    formato_->addItem(QStringLiteral("CSV"), static_cast<int>(FormatoElenco::Csv));
    codifica_ = casella(QStringLiteral("&Codifica:"), QStringLiteral("codifica"));
    // Text only: opzioni and applicaMappaSalvata work with the shown name.
    codifica_->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    // Filled per file in mostraProfilo, with each level's id as its data.
    listino_ = casella(QStringLiteral("&Listino:"), QStringLiteral("listino"));
    separatore_ = casella(QStringLiteral("Se&paratore:"), QStringLiteral("separatore"));
    // The data is the character itself, so the tab entry shows a word but stores "\t".
    separatore_->addItem(QStringLiteral(";"), QStringLiteral(";"));
    separatore_->addItem(QStringLiteral(","), QStringLiteral(","));
    separatore_->addItem(QStringLiteral("tabulazione"), QStringLiteral("\t"));
    rigaLettura->addStretch(1);
    layout->addLayout(rigaLettura);

    // The columns of a CSV file, and the saved mappings.
    gruppoColonne_ = new QGroupBox(QStringLiteral("Colonne del file"));
    auto* layoutColonne = new QVBoxLayout(gruppoColonne_);
    // Each field beside the column it is read from, in three columns of label and choice.
    auto* griglia = new QGridLayout;
    // This is numeroCampiElenco divided by three and rounded up. With 10 fields it is 4: fields
    // 0-3 fill grid columns 0-1, fields 4-7 fill columns 2-3 and fields 8-9 fill columns 4-5, with
    // the row being campo % 4.
    constexpr int perColonna = (numeroCampiElenco + 2) / 3;
    for (int campo = 0; campo < numeroCampiElenco; ++campo) {
        auto* etichetta = new QLabel(etichettaCampoElenco(static_cast<CampoElenco>(campo)) + QLatin1Char(':'));
        auto* scelta = new QComboBox;
        scelta->setObjectName(QStringLiteral("colonna_") + nomeCampoElenco(static_cast<CampoElenco>(campo)));
        scelta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        scelta->setMinimumContentsLength(14);
        etichetta->setBuddy(scelta);
        connect(scelta, &QComboBox::currentIndexChanged, this, &FinestraImportaElenco::sceltaCambiata);
        griglia->addWidget(etichetta, campo % perColonna, 2 * (campo / perColonna));
        griglia->addWidget(scelta, campo % perColonna, 2 * (campo / perColonna) + 1);
        // Only the combo columns stretch, so the labels keep their natural width.
        griglia->setColumnStretch(2 * (campo / perColonna) + 1, 1);
        colonne_[campo] = scelta;
    }
    layoutColonne->addLayout(griglia);
    auto* rigaMappe = new QHBoxLayout;
    auto* etichettaMappe = new QLabel(QStringLiteral("&Mappa salvata:"));
    mappe_ = new QComboBox;
    mappe_->setObjectName(QStringLiteral("mappe"));
    etichettaMappe->setBuddy(mappe_);
    applicaMappa_ = new QPushButton(QStringLiteral("&Applica"));
    connect(applicaMappa_, &QPushButton::clicked, this, &FinestraImportaElenco::applicaMappaSalvata);
    auto* salva = new QPushButton(QStringLiteral("Sal&va mappa..."));
    salva->setObjectName(QStringLiteral("salvaMappa"));
    connect(salva, &QPushButton::clicked, this, &FinestraImportaElenco::salvaMappa);
    rigaMappe->addWidget(etichettaMappe);
    rigaMappe->addWidget(mappe_, 1);
    rigaMappe->addWidget(applicaMappa_);
    rigaMappe->addWidget(salva);
    layoutColonne->addLayout(rigaMappe);
    layout->addWidget(gruppoColonne_);

    // Each report shows its kind's name, and reports flagged importata get the " (importata)"
    // suffix.
    modello_ = new ModelloSegnalazioni<Segnalazione>(
        [](const Segnalazione& s) {
            return s.importata ? nomeGenere(s.genere) + QStringLiteral(" (importata)") : nomeGenere(s.genere);
        },
        this);
    impostaModello(modello_);
    resize(900, 700);
    // At this point there is no profile and no examination. The controls come up disabled, the
    // column group is hidden and the counts come from an empty report.
    aggiornaMappeSalvate();
    mostraProfilo();
    mostraEsame();
}

FinestraImportaElenco::~FinestraImportaElenco() = default;

bool FinestraImportaElenco::apriFile(const QString& file) {
    // The Attesa ends with the lambda, so the wait indicator is gone before any error message. On
    // failure the previous profilo_ is kept.
    auto profilo = [&] {
        Attesa attesa(interazione_, QStringLiteral("Lettura del file"));
        return profiloFile(file);
    }();
    if (!profilo) {
        interazione_.MostraErrore(profilo.errore());
        return false;
    }
    profilo_ = *profilo;
    mostraProfilo();
    return true;
}

QString FinestraImportaElenco::nomeProposto(const QString& file) const { return nomeNuovoElenco(file); }

// Fills the reading choices from the file's profile; the controls that do not apply are disabled.
void FinestraImportaElenco::mostraProfilo() {
    // Raised for the whole fill: clear() and setCurrentIndex() below emit currentIndexChanged, and
    // sceltaCambiata must not examine half-filled choices.
    caricamento_ = true;
    const bool c = profilo_.has_value();
    // Without a profile the controls show the CSV layout, disabled.
    const FormatoElenco f = c ? profilo_->formato : FormatoElenco::Csv;
    formato_->setEnabled(c);
    formato_->setCurrentIndex(formato_->findData(static_cast<int>(f)));
    codifica_->setEnabled(c && f == FormatoElenco::Csv);
    // A profile with no encoding falls back to UTF-8.
    codifica_->setCurrentText(c && !profilo_->codifica.isEmpty() ? profilo_->codifica : QStringLiteral("UTF-8"));
    listino_->clear();
    if (c)
        for (const ListinoSix& l : profilo_->listini)
            listino_->addItem(l.descrizione.isEmpty() ? l.id : l.id + QStringLiteral(" - ") + l.descrizione, l.id);
    // With a single level the box stays disabled but still holds that level, and opzioni reads it.
    listino_->setEnabled(c && f == FormatoElenco::Six && listino_->count() > 1);
    separatore_->setEnabled(c && f == FormatoElenco::Csv);
    if (c && f == FormatoElenco::Csv)
        separatore_->setCurrentIndex(std::max(0, separatore_->findData(QString(profilo_->separatore))));
    gruppoColonne_->setVisible(c && f == FormatoElenco::Csv);
    if (c && f == FormatoElenco::Csv) {
        for (int campo = 0; campo < numeroCampiElenco; ++campo) {
            auto* scelta = colonne_[campo];
            scelta->clear();
            // The data is -1 for no column and k for the k-th column counted from 0, while the
            // label counts from 1: for k = 2 and header "Prezzo" it reads "3. Prezzo".
            scelta->addItem(QStringLiteral("(nessuna)"), -1);
            for (qsizetype k = 0; k < profilo_->colonne.size(); ++k)
                scelta->addItem(QStringLiteral("%1. %2").arg(k + 1).arg(profilo_->colonne[k]), static_cast<int>(k));
            scelta->setCurrentIndex(scelta->findData(profilo_->mappaProposta.colonna[campo]));
        }
    }
    caricamento_ = false;
}

// The options reflect the controls as they are now. listino is set only for SIX and the encoding,
// separator and columns only for CSV; the rest stay unset.
OpzioniImportazione FinestraImportaElenco::opzioni() const {
    OpzioniImportazione o;
    o.prefissoDaTogliere = prefisso();
    OpzioniLettura& l = o.lettura;
    l.formato = static_cast<FormatoElenco>(formato_->currentData().toInt());
    if (*l.formato == FormatoElenco::Six)
        l.listino = listino_->currentData().toString();
    if (*l.formato == FormatoElenco::Csv) {
        l.codifica = codifica_->currentText();
        { const QString s = separatore_->currentData().toString(); l.separatore = s.isEmpty() ? QChar() : s[0]; }
        MappaColonne m;
        for (int campo = 0; campo < numeroCampiElenco; ++campo)
            m.colonna[campo] = colonne_[campo]->currentData().toInt();
        l.colonne = m;
    }
    return o;
}

void FinestraImportaElenco::sceltaCambiata() {
    // Skips changes made while filling and any change before a file has a profile.
    if (caricamento_ || !profilo_)
        return;
    // A new format reprofiles the same file with that format forced, before the examination.
    if (sender() == formato_) {
        // Another shape is another file for the readers: its profile first.
        auto profilo = profiloFile(file(), static_cast<FormatoElenco>(formato_->currentData().toInt()));
        if (!profilo) {
            interazione_.MostraErrore(profilo.errore());
            mostraProfilo(); // back to the shape the file has
            return;
        }
        profilo_ = *profilo;
        mostraProfilo();
    }
    esamina();
}

// Each call drops the previous examination. If the new one fails or is cancelled, esame_ stays
// empty and the counts return to those of an empty report.
void FinestraImportaElenco::esamina() {
    if (file().isEmpty())
        return;
    // The list lets go of the reports before they go: the progress dialog repaints the window meanwhile.
    modello_->imposta(nullptr, std::nullopt);
    esame_.reset();
    AvanzamentoFinestra avanzamento(this);
    Attesa attesa(interazione_, QStringLiteral("Esame dell'elenco prezzi"));
    // Passed with std::ref, so every progress call reaches the one dialog built above.
    auto esame = esaminaElenco(file(), opzioni(), std::ref(avanzamento));
    if (esame)
        esame_ = std::move(*esame);
    else if (esame.errore().numero != Errore::Annullato)
        interazione_.MostraErrore(esame.errore());
    mostraEsame();
}

void FinestraImportaElenco::mostraEsame() {
    const ResocontoImportazione vuoto;
    // Without an examination, a default-built report supplies the counts and the proposed prefix.
    const ResocontoImportazione& r = esame_ ? *esame_ : vuoto;
    QList<qint64> conteggi;
    for (const auto& [etichetta, valore] : conteggiImportazione(r))
        conteggi << valore;
    // The last argument tells the base whether any row can be imported.
    FinestraImportazione::mostraEsame(esame_.has_value(), conteggi, r.prefissoProposto, r.vociImportabili > 0);
}

void FinestraImportaElenco::filtra(int genere) {
    // QList::value gives nullopt for an index outside filtri, and so no filter. Without an
    // examination the model gets no list.
    modello_->imposta(esame_ ? &esame_->segnalazioni : nullptr, filtri.value(genere));
}

// Gives the reason import cannot start: no examination, or none of its rows importable. Otherwise
// nothing.
std::optional<QString> FinestraImportaElenco::nonImportabile() const {
    if (!esame_ || esame_->vociImportabili == 0)
        return QStringLiteral("Il file non contiene voci da importare.");
    return std::nullopt;
}

// Uses the current control options with the stored examination. A failure is returned to the
// caller, not shown here.
Risultato<void> FinestraImportaElenco::importaIn(const QString& destinazione) {
    AvanzamentoFinestra avanzamento(this);
    Attesa attesa(interazione_, QStringLiteral("Importazione dell'elenco prezzi"));
    const auto fatto = importaElenco(file(), destinazione, opzioni(), *esame_, std::ref(avanzamento));
    if (!fatto)
        return fatto.errore();
    return {};
}

void FinestraImportaElenco::aggiornaMappeSalvate() {
    // With no ini file the list stays empty and "Applica" is disabled.
    mappe_->clear();
    if (ini_)
        mappe_->addItems(nomiMappe(*ini_));
    applicaMappa_->setEnabled(mappe_->count() > 0);
}

void FinestraImportaElenco::applicaMappaSalvata() {
    if (!ini_ || !profilo_ || mappe_->currentText().isEmpty())
        return;
    // The name may have left the settings file since the list was filled; the list is then
    // rebuilt.
    const auto salvata = leggiMappa(*ini_, mappe_->currentText());
    if (!salvata) {
        interazione_.messaggio(QStringLiteral("La mappa '%1' non è più nel file delle impostazioni.")
                                   .arg(mappe_->currentText()),
                               Interazione::Icona::Avviso);
        aggiornaMappeSalvate();
        return;
    }
    // Matches the saved mapping against this file's column headers. mancanti holds each field
    // whose saved column is not found, with that column's name.
    const MappaApplicata mappa = applicaMappa(*salvata, profilo_->colonne);
    // Raised while the combos change, so the single esamina at the end examines the whole new
    // mapping once.
    caricamento_ = true;
    for (int campo = 0; campo < numeroCampiElenco; ++campo) {
        auto* scelta = colonne_[campo];
        // A column the file lacks selects "(nessuna)".
        scelta->setCurrentIndex(std::max(0, scelta->findData(mappa.colonne.colonna[campo])));
    }
    // A mapping saved without a separator or an encoding leaves the current choices as they are.
    if (!salvata->separatore.isNull())
        separatore_->setCurrentIndex(std::max(0, separatore_->findData(QString(salvata->separatore))));
    if (!salvata->codifica.isEmpty())
        codifica_->setCurrentText(salvata->codifica);
    caricamento_ = false;
    if (!mappa.mancanti.isEmpty()) {
        QStringList mancanti;
        for (const auto& [campo, colonna] : mappa.mancanti)
            mancanti << QStringLiteral("%1 (\"%2\")").arg(etichettaCampoElenco(campo), colonna);
        interazione_.messaggio(QStringLiteral("Il file non ha le colonne della mappa per: %1. Sceglierle nell'elenco "
                                              "delle colonne.")
                                   .arg(mancanti.join(QStringLiteral(", "))),
                               Interazione::Icona::Avviso);
    }
    esamina();
}

void FinestraImportaElenco::salvaMappa() {
    if (!ini_ || !profilo_)
        return;
    bool ok = false;
    // Suggests the mapping shown now, so saving again overwrites it under the same name. Cancel
    // saves nothing.
    const QString nome = QInputDialog::getText(this, QStringLiteral("Salva mappa"),
                                               QStringLiteral("Nome della mappa delle colonne (per la prossima "
                                                              "edizione dello stesso elenco):"),
                                               QLineEdit::Normal, mappe_->currentText(), &ok);
    if (!ok)
        return;
    const OpzioniLettura l = opzioni().lettura;
    // The save button sits in the column group, which is visible only for CSV, and that is the
    // only case where opzioni sets colonne.
    if (auto salvata = lvx::salvaMappa(*ini_, nome, profilo_->colonne, *l.colonne, l.separatore, l.codifica); !salvata) {
        interazione_.MostraErrore(salvata.errore());
        return;
    }
    aggiornaMappeSalvate();
    // Selects the new entry by its trimmed name.
    mappe_->setCurrentText(nome.trimmed());
}

} // namespace lvx

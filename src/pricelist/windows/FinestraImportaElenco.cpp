#include "pricelist/windows/FinestraImportaElenco.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/AvanzamentoDialogo.h"
#include "base/windows/CollocazioneFinestra.h"
#include "base/windows/ModelloSegnalazioni.h"
#include "pricelist/MappeImportazione.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QGridLayout>
#include <QVBoxLayout>

namespace lvx {

namespace {

const QString sezioneIni = QStringLiteral("Importa elenco");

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
    bool operator()(FaseImportazione fase, qint64 fatte, qint64 totale) { return dialogo_(passo(fase), fatte, totale); }

private:
    AvanzamentoDialogo dialogo_;
};

} // namespace

FinestraImportaElenco::FinestraImportaElenco(Interazione& interazione, FileIni* ini, QString cartellaIniziale,
                                             QWidget* parent)
    : QDialog(parent), interazione_(interazione), ini_(ini), cartellaIniziale_(std::move(cartellaIniziale)) {
    setWindowTitle(QStringLiteral("Importa elenco prezzi"));
    auto* layout = new QVBoxLayout(this);

    // The file and how it is read.
    auto* rigaFile = new QHBoxLayout;
    auto* etichettaFile = new QLabel(QStringLiteral("&File:"));
    casellaFile_ = new QLineEdit;
    casellaFile_->setReadOnly(true);
    casellaFile_->setObjectName(QStringLiteral("file"));
    etichettaFile->setBuddy(casellaFile_);
    auto* sfoglia = new QPushButton(QStringLiteral("&Sfoglia..."));
    connect(sfoglia, &QPushButton::clicked, this, &FinestraImportaElenco::scegliFile);
    rigaFile->addWidget(etichettaFile);
    rigaFile->addWidget(casellaFile_, 1);
    rigaFile->addWidget(sfoglia);
    layout->addLayout(rigaFile);

    auto* rigaLettura = new QHBoxLayout;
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
    formato_->addItem(QStringLiteral("SIX"), static_cast<int>(FormatoElenco::Six));
    formato_->addItem(QStringLiteral("XPWE"), static_cast<int>(FormatoElenco::Xpwe));
    formato_->addItem(QStringLiteral("CSV"), static_cast<int>(FormatoElenco::Csv));
    codifica_ = casella(QStringLiteral("&Codifica:"), QStringLiteral("codifica"));
    codifica_->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    listino_ = casella(QStringLiteral("&Listino:"), QStringLiteral("listino"));
    separatore_ = casella(QStringLiteral("Se&paratore:"), QStringLiteral("separatore"));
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

    auto* rigaPrefisso = new QHBoxLayout;
    auto* etichettaPrefisso = new QLabel(QStringLiteral("&Togli dai codici il prefisso:"));
    prefisso_ = new QLineEdit;
    prefisso_->setObjectName(QStringLiteral("prefisso"));
    etichettaPrefisso->setBuddy(prefisso_);
    connect(prefisso_, &QLineEdit::editingFinished, this, [this] {
        if (esame_ && prefisso_->isModified()) {
            prefisso_->setModified(false);
            esamina();
        }
    });
    usaPrefisso_ = new QPushButton;
    usaPrefisso_->setObjectName(QStringLiteral("usaPrefisso"));
    connect(usaPrefisso_, &QPushButton::clicked, this, [this] {
        if (!esame_)
            return;
        prefisso_->setText(prefisso_->text().trimmed() + esame_->prefissoProposto);
        esamina();
    });
    auto* aggiorna = new QPushButton(QStringLiteral("A&ggiorna anteprima (F5)"));
    connect(aggiorna, &QPushButton::clicked, this, &FinestraImportaElenco::esamina);
    rigaPrefisso->addWidget(etichettaPrefisso);
    rigaPrefisso->addWidget(prefisso_);
    rigaPrefisso->addWidget(usaPrefisso_);
    rigaPrefisso->addStretch(1);
    rigaPrefisso->addWidget(aggiorna);
    layout->addLayout(rigaPrefisso);

    // The examination.
    auto* anteprima = new QGroupBox(QStringLiteral("Anteprima"));
    auto* layoutAnteprima = new QHBoxLayout(anteprima);
    conteggi_ = new QFormLayout;
    for (const auto& [etichetta, valore] : conteggiImportazione({})) {
        auto* numero = new QLabel;
        numero->setObjectName(etichetta);
        numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        conteggi_->addRow(etichetta + QLatin1Char(':'), numero);
    }
    layoutAnteprima->addLayout(conteggi_);
    auto* layoutElenco = new QVBoxLayout;
    auto* rigaFiltro = new QHBoxLayout;
    auto* etichettaFiltro = new QLabel(QStringLiteral("&Righe da controllare:"));
    filtroSegnalazioni_ = new QComboBox;
    filtroSegnalazioni_->setObjectName(QStringLiteral("filtroSegnalazioni"));
    etichettaFiltro->setBuddy(filtroSegnalazioni_);
    filtroSegnalazioni_->addItem(QStringLiteral("Tutte"));
    for (qsizetype i = 1; i < filtri.size(); ++i)
        filtroSegnalazioni_->addItem(nomeGenere(*filtri[i]));
    rigaFiltro->addWidget(etichettaFiltro);
    rigaFiltro->addWidget(filtroSegnalazioni_, 1);
    layoutElenco->addLayout(rigaFiltro);
    vistaSegnalazioni_ = new QTableView;
    vistaSegnalazioni_->setObjectName(QStringLiteral("segnalazioni"));
    modello_ = new ModelloSegnalazioni<Segnalazione>(
        [](const Segnalazione& s) {
            return s.importata ? nomeGenere(s.genere) + QStringLiteral(" (importata)") : nomeGenere(s.genere);
        },
        this);
    vistaSegnalazioni_->setModel(modello_);
    vistaSegnalazioni_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vistaSegnalazioni_->horizontalHeader()->setStretchLastSection(true);
    vistaSegnalazioni_->verticalHeader()->hide();
    vistaSegnalazioni_->setWordWrap(false);
    layoutElenco->addWidget(vistaSegnalazioni_, 1);
    layoutAnteprima->addLayout(layoutElenco, 1);
    connect(filtroSegnalazioni_, &QComboBox::currentIndexChanged, this, [this](int i) {
        modello_->imposta(esame_ ? &esame_->segnalazioni : nullptr, filtri.value(i));
    });
    layout->addWidget(anteprima, 1);

    // The new archive.
    auto* rigaDestinazione = new QHBoxLayout;
    auto* etichettaDestinazione = new QLabel(QStringLiteral("&Nuovo elenco prezzi:"));
    destinazione_ = new QLineEdit;
    destinazione_->setObjectName(QStringLiteral("destinazione"));
    etichettaDestinazione->setBuddy(destinazione_);
    auto* sfogliaDestinazione = new QPushButton(QStringLiteral("Sfogl&ia..."));
    connect(sfogliaDestinazione, &QPushButton::clicked, this, &FinestraImportaElenco::scegliDestinazione);
    rigaDestinazione->addWidget(etichettaDestinazione);
    rigaDestinazione->addWidget(destinazione_, 1);
    rigaDestinazione->addWidget(sfogliaDestinazione);
    layout->addLayout(rigaDestinazione);

    auto* pulsanti = new QDialogButtonBox;
    pulsanteImporta_ = pulsanti->addButton(QStringLiteral("&Importa"), QDialogButtonBox::AcceptRole);
    pulsanteImporta_->setObjectName(QStringLiteral("importa"));
    pulsanteImporta_->setAutoDefault(false);
    pulsanti->addButton(QStringLiteral("&Chiudi"), QDialogButtonBox::RejectRole);
    connect(pulsanteImporta_, &QPushButton::clicked, this, [this] {
        if (importa())
            accept();
    });
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(pulsanti);

    resize(900, 700);
    aggiornaMappeSalvate();
    mostraProfilo();
    mostraEsame();
}

FinestraImportaElenco::~FinestraImportaElenco() = default;

void FinestraImportaElenco::scegliFile() {
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Apri;
    r.titolo = QStringLiteral("Selezionare l'elenco prezzi da importare");
    r.filtro = QStringLiteral("Elenchi prezzi pubblicati (*.xml *.six *.xpwe *.csv *.txt)|*.xml;*.six;*.xpwe;*.csv;*.txt|"
                              "Tutti i file (*)|*");
    r.cartellaIniziale = file_.isEmpty() ? cartellaIniziale_ : QFileInfo(file_).absolutePath();
    r.deveEsistere = true;
    const QString scelto = interazione_.ScegliFile(r);
    if (!scelto.isEmpty())
        impostaFile(scelto);
}

void FinestraImportaElenco::impostaFile(const QString& file) {
    auto profilo = [&] {
        Attesa attesa(interazione_, QStringLiteral("Lettura del file"));
        return profiloFile(file);
    }();
    if (!profilo) {
        interazione_.MostraErrore(profilo.errore());
        return;
    }
    file_ = file;
    profilo_ = *profilo;
    casellaFile_->setText(file);
    prefisso_->clear();
    destinazione_->setText(nomeNuovoElenco(file));
    mostraProfilo();
    esamina();
}

void FinestraImportaElenco::impostaDestinazione(const QString& percorso) { destinazione_->setText(percorso); }

void FinestraImportaElenco::scegliDestinazione() {
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Salva;
    r.titolo = QStringLiteral("Nome del nuovo elenco prezzi");
    r.filtro = QStringLiteral("Elenco Prezzi (*.EPU)|*.epu");
    r.cartellaIniziale = destinazione_->text().isEmpty() ? cartellaIniziale_ : destinazione_->text();
    QString scelto = interazione_.ScegliFile(r);
    if (scelto.isEmpty())
        return;
    if (QFileInfo(scelto).suffix().isEmpty())
        scelto += QStringLiteral(".EPU");
    destinazione_->setText(scelto);
}

// Fills the reading choices from the file's profile; the controls that do not apply are disabled.
void FinestraImportaElenco::mostraProfilo() {
    caricamento_ = true;
    const bool c = profilo_.has_value();
    const FormatoElenco f = c ? profilo_->formato : FormatoElenco::Csv;
    formato_->setEnabled(c);
    formato_->setCurrentIndex(formato_->findData(static_cast<int>(f)));
    codifica_->setEnabled(c && f == FormatoElenco::Csv);
    codifica_->setCurrentText(c && !profilo_->codifica.isEmpty() ? profilo_->codifica : QStringLiteral("UTF-8"));
    listino_->clear();
    if (c)
        for (const ListinoSix& l : profilo_->listini)
            listino_->addItem(l.descrizione.isEmpty() ? l.id : l.id + QStringLiteral(" - ") + l.descrizione, l.id);
    listino_->setEnabled(c && f == FormatoElenco::Six && listino_->count() > 1);
    separatore_->setEnabled(c && f == FormatoElenco::Csv);
    if (c && f == FormatoElenco::Csv)
        separatore_->setCurrentIndex(std::max(0, separatore_->findData(QString(profilo_->separatore))));
    gruppoColonne_->setVisible(c && f == FormatoElenco::Csv);
    if (c && f == FormatoElenco::Csv) {
        for (int campo = 0; campo < numeroCampiElenco; ++campo) {
            auto* scelta = colonne_[campo];
            scelta->clear();
            scelta->addItem(QStringLiteral("(nessuna)"), -1);
            for (qsizetype k = 0; k < profilo_->colonne.size(); ++k)
                scelta->addItem(QStringLiteral("%1. %2").arg(k + 1).arg(profilo_->colonne[k]), static_cast<int>(k));
            scelta->setCurrentIndex(scelta->findData(profilo_->mappaProposta.colonna[campo]));
        }
    }
    caricamento_ = false;
}

OpzioniImportazione FinestraImportaElenco::opzioni() const {
    OpzioniImportazione o;
    o.prefissoDaTogliere = prefisso_->text().trimmed();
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
    if (caricamento_ || !profilo_)
        return;
    if (sender() == formato_) {
        // Another shape is another file for the readers: its profile first.
        auto profilo = profiloFile(file_, static_cast<FormatoElenco>(formato_->currentData().toInt()));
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

void FinestraImportaElenco::esamina() {
    if (file_.isEmpty())
        return;
    // The list lets go of the reports before they go: the progress dialog repaints the window meanwhile.
    modello_->imposta(nullptr, std::nullopt);
    esame_.reset();
    AvanzamentoFinestra avanzamento(this);
    Attesa attesa(interazione_, QStringLiteral("Esame dell'elenco prezzi"));
    auto esame = esaminaElenco(file_, opzioni(), std::ref(avanzamento));
    if (esame)
        esame_ = std::move(*esame);
    else if (esame.errore().numero != Errore::Annullato)
        interazione_.MostraErrore(esame.errore());
    mostraEsame();
}

void FinestraImportaElenco::mostraEsame() {
    const ResocontoImportazione vuoto;
    const ResocontoImportazione& r = esame_ ? *esame_ : vuoto;
    for (const auto& [etichetta, valore] : conteggiImportazione(r))
        if (auto* numero = findChild<QLabel*>(etichetta))
            numero->setText(esame_ ? QLocale(QLocale::Italian).toString(valore) : QString());
    modello_->imposta(esame_ ? &esame_->segnalazioni : nullptr, filtri.value(filtroSegnalazioni_->currentIndex()));
    vistaSegnalazioni_->resizeColumnsToContents();
    usaPrefisso_->setVisible(esame_ && !esame_->prefissoProposto.isEmpty());
    if (esame_)
        usaPrefisso_->setText(QStringLiteral("Togli \"%1\"").arg(esame_->prefissoProposto));
    pulsanteImporta_->setEnabled(esame_ && esame_->vociImportabili > 0);
}

bool FinestraImportaElenco::importa() {
    if (!esame_ || esame_->vociImportabili == 0) {
        interazione_.messaggio(QStringLiteral("Il file non contiene voci da importare."), Interazione::Icona::Avviso);
        return false;
    }
    QString destinazione = destinazione_->text().trimmed();
    if (destinazione.isEmpty()) {
        interazione_.messaggio(QStringLiteral("Indicare il nome del nuovo elenco prezzi."), Interazione::Icona::Avviso);
        destinazione_->setFocus();
        return false;
    }
    if (QFileInfo(destinazione).suffix().isEmpty())
        destinazione += QStringLiteral(".EPU");
    if (QFileInfo::exists(destinazione)) {
        interazione_.messaggio(QStringLiteral("Il file '%1' esiste già: l'importazione crea sempre un elenco prezzi "
                                              "nuovo. Scegliere un altro nome.")
                                   .arg(destinazione),
                               Interazione::Icona::Avviso);
        destinazione_->setFocus();
        return false;
    }
    AvanzamentoFinestra avanzamento(this);
    Attesa attesa(interazione_, QStringLiteral("Importazione dell'elenco prezzi"));
    const auto fatto = importaElenco(file_, destinazione, opzioni(), *esame_, std::ref(avanzamento));
    if (!fatto) {
        if (fatto.errore().numero != Errore::Annullato)
            interazione_.MostraErrore(fatto.errore());
        return false;
    }
    percorsoImportato_ = destinazione;
    return true;
}

void FinestraImportaElenco::aggiornaMappeSalvate() {
    mappe_->clear();
    if (ini_)
        mappe_->addItems(nomiMappe(*ini_));
    applicaMappa_->setEnabled(mappe_->count() > 0);
}

void FinestraImportaElenco::applicaMappaSalvata() {
    if (!ini_ || !profilo_ || mappe_->currentText().isEmpty())
        return;
    const auto salvata = leggiMappa(*ini_, mappe_->currentText());
    if (!salvata) {
        interazione_.messaggio(QStringLiteral("La mappa '%1' non è più nel file delle impostazioni.")
                                   .arg(mappe_->currentText()),
                               Interazione::Icona::Avviso);
        aggiornaMappeSalvate();
        return;
    }
    const MappaApplicata mappa = applicaMappa(*salvata, profilo_->colonne);
    caricamento_ = true;
    for (int campo = 0; campo < numeroCampiElenco; ++campo) {
        auto* scelta = colonne_[campo];
        scelta->setCurrentIndex(std::max(0, scelta->findData(mappa.colonne.colonna[campo])));
    }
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
    const QString nome = QInputDialog::getText(this, QStringLiteral("Salva mappa"),
                                               QStringLiteral("Nome della mappa delle colonne (per la prossima "
                                                              "edizione dello stesso elenco):"),
                                               QLineEdit::Normal, mappe_->currentText(), &ok);
    if (!ok)
        return;
    const OpzioniLettura l = opzioni().lettura;
    if (auto salvata = lvx::salvaMappa(*ini_, nome, profilo_->colonne, *l.colonne, l.separatore, l.codifica); !salvata) {
        interazione_.MostraErrore(salvata.errore());
        return;
    }
    aggiornaMappeSalvate();
    mappe_->setCurrentText(nome.trimmed());
}

void FinestraImportaElenco::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F5) {
        esamina();
        return;
    }
    // Enter in a text box confirms the text (the prefix is then applied to the preview); it never starts
    // the import, which takes the "Importa" button.
    const bool invio = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (invio && qobject_cast<QLineEdit*>(focusWidget()))
        return;
    QDialog::keyPressEvent(evento);
}

void FinestraImportaElenco::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the window again, and this handler with it.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraImportaElenco::done(int risultato) {
    if (ini_)
        salvaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra());
    QDialog::done(risultato);
}

} // namespace lvx

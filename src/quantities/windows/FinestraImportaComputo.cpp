#include "quantities/windows/FinestraImportaComputo.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/Percorsi.h"
#include "base/windows/AvanzamentoDialogo.h"
#include "base/windows/CollocazioneFinestra.h"
#include "base/windows/ModelloSegnalazioni.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lvx {

namespace {

const QString sezioneIni = QStringLiteral("Importa computo");
const QString titolo = QStringLiteral("Importa computo XPWE");

using Genere = SegnalazioneXpwe::Genere;
constexpr int generi = static_cast<int>(Genere::NonRiportato) + 1;

// The step of an import as the progress dialog shows it.
class AvanzamentoFinestra {
public:
    explicit AvanzamentoFinestra(QWidget* parent) : dialogo_(parent, titolo) {}
    bool operator()(FaseComputoXpwe fase, qint64 fatte, qint64 totale) {
        return dialogo_(fase == FaseComputoXpwe::Lettura ? QStringLiteral("Lettura del file...")
                                                         : QStringLiteral("Scrittura del nuovo lavoro..."),
                        fatte, totale);
    }

private:
    AvanzamentoDialogo dialogo_;
};

} // namespace

FinestraImportaComputo::FinestraImportaComputo(Interazione& interazione, FileIni* ini, QString cartellaIniziale,
                                               QWidget* parent)
    : QDialog(parent), interazione_(interazione), ini_(ini), cartellaIniziale_(std::move(cartellaIniziale)) {
    setWindowTitle(titolo);
    auto* layout = new QVBoxLayout(this);

    auto* rigaFile = new QHBoxLayout;
    auto* etichettaFile = new QLabel(QStringLiteral("&File:"));
    casellaFile_ = new QLineEdit;
    casellaFile_->setReadOnly(true);
    casellaFile_->setObjectName(QStringLiteral("file"));
    etichettaFile->setBuddy(casellaFile_);
    auto* sfoglia = new QPushButton(QStringLiteral("&Sfoglia..."));
    connect(sfoglia, &QPushButton::clicked, this, &FinestraImportaComputo::scegliFile);
    rigaFile->addWidget(etichettaFile);
    rigaFile->addWidget(casellaFile_, 1);
    rigaFile->addWidget(sfoglia);
    layout->addLayout(rigaFile);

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
        prefisso_->setText(prefisso_->text().trimmed() + esame_->resoconto.prefissoProposto);
        esamina();
    });
    auto* aggiorna = new QPushButton(QStringLiteral("A&ggiorna anteprima (F5)"));
    connect(aggiorna, &QPushButton::clicked, this, &FinestraImportaComputo::esamina);
    rigaPrefisso->addWidget(etichettaPrefisso);
    rigaPrefisso->addWidget(prefisso_);
    rigaPrefisso->addWidget(usaPrefisso_);
    rigaPrefisso->addStretch(1);
    rigaPrefisso->addWidget(aggiorna);
    layout->addLayout(rigaPrefisso);

    auto* anteprima = new QGroupBox(QStringLiteral("Anteprima"));
    auto* layoutAnteprima = new QHBoxLayout(anteprima);
    conteggi_ = new QFormLayout;
    for (const auto& [etichetta, valore] : conteggiComputoXpwe({})) {
        auto* numero = new QLabel;
        numero->setObjectName(etichetta);
        numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        conteggi_->addRow(etichetta + QLatin1Char(':'), numero);
    }
    layoutAnteprima->addLayout(conteggi_);
    auto* layoutElenco = new QVBoxLayout;
    auto* rigaFiltro = new QHBoxLayout;
    auto* etichettaFiltro = new QLabel(QStringLiteral("&Da controllare:"));
    filtroSegnalazioni_ = new QComboBox;
    filtroSegnalazioni_->setObjectName(QStringLiteral("filtroSegnalazioni"));
    etichettaFiltro->setBuddy(filtroSegnalazioni_);
    filtroSegnalazioni_->addItem(QStringLiteral("Tutte"));
    for (int g = 0; g < generi; ++g)
        filtroSegnalazioni_->addItem(nomeGenere(static_cast<Genere>(g)));
    rigaFiltro->addWidget(etichettaFiltro);
    rigaFiltro->addWidget(filtroSegnalazioni_, 1);
    layoutElenco->addLayout(rigaFiltro);
    vistaSegnalazioni_ = new QTableView;
    vistaSegnalazioni_->setObjectName(QStringLiteral("segnalazioni"));
    modello_ = new ModelloSegnalazioni<SegnalazioneXpwe>([](const SegnalazioneXpwe& s) { return nomeGenere(s.genere); }, this);
    vistaSegnalazioni_->setModel(modello_);
    vistaSegnalazioni_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vistaSegnalazioni_->horizontalHeader()->setStretchLastSection(true);
    vistaSegnalazioni_->verticalHeader()->hide();
    vistaSegnalazioni_->setWordWrap(false);
    layoutElenco->addWidget(vistaSegnalazioni_, 1);
    layoutAnteprima->addLayout(layoutElenco, 1);
    connect(filtroSegnalazioni_, &QComboBox::currentIndexChanged, this, [this] { mostraEsame(); });
    layout->addWidget(anteprima, 1);

    auto* rigaDestinazione = new QHBoxLayout;
    auto* etichettaDestinazione = new QLabel(QStringLiteral("&Nuovo lavoro:"));
    destinazione_ = new QLineEdit;
    destinazione_->setObjectName(QStringLiteral("destinazione"));
    etichettaDestinazione->setBuddy(destinazione_);
    auto* sfogliaDestinazione = new QPushButton(QStringLiteral("Sfogl&ia..."));
    connect(sfogliaDestinazione, &QPushButton::clicked, this, &FinestraImportaComputo::scegliDestinazione);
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
    resize(900, 650);
    mostraEsame();
}

FinestraImportaComputo::~FinestraImportaComputo() = default;

void FinestraImportaComputo::scegliFile() {
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Apri;
    r.titolo = QStringLiteral("Selezionare il computo da importare");
    r.filtro = QStringLiteral("Computi XPWE (*.xpwe *.xml)|*.xpwe;*.xml|Tutti i file (*)|*");
    r.cartellaIniziale = file_.isEmpty() ? cartellaIniziale_ : QFileInfo(file_).absolutePath();
    r.deveEsistere = true;
    const QString scelto = interazione_.ScegliFile(r);
    if (!scelto.isEmpty())
        impostaFile(scelto);
}

void FinestraImportaComputo::impostaFile(const QString& file) {
    file_ = file;
    casellaFile_->setText(file);
    prefisso_->clear();
    destinazione_->setText(nomeNuovoArchivio(file, QStringLiteral(".LVX")));
    esamina();
}

void FinestraImportaComputo::impostaDestinazione(const QString& percorso) { destinazione_->setText(percorso); }

void FinestraImportaComputo::scegliDestinazione() {
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Salva;
    r.titolo = QStringLiteral("Nome del nuovo lavoro");
    r.filtro = QStringLiteral("Lavori (*.LVX)|*.lvx");
    r.cartellaIniziale = destinazione_->text().isEmpty() ? cartellaIniziale_ : destinazione_->text();
    QString scelto = interazione_.ScegliFile(r);
    if (scelto.isEmpty())
        return;
    if (QFileInfo(scelto).suffix().isEmpty())
        scelto += QStringLiteral(".LVX");
    destinazione_->setText(scelto);
}

void FinestraImportaComputo::esamina() {
    if (file_.isEmpty())
        return;
    // The list lets go of the reports before they go: the progress dialog repaints the window meanwhile.
    modello_->imposta(nullptr, std::nullopt);
    esame_.reset();
    AvanzamentoFinestra avanzamento(this);
    Attesa attesa(interazione_, QStringLiteral("Esame del computo"));
    auto esame = esaminaComputoXpwe(file_, {prefisso_->text().trimmed()}, std::ref(avanzamento));
    if (esame)
        esame_ = std::move(*esame);
    else if (esame.errore().numero != Errore::Annullato)
        interazione_.MostraErrore(esame.errore());
    mostraEsame();
}

void FinestraImportaComputo::mostraEsame() {
    const ResocontoComputoXpwe vuoto;
    const ResocontoComputoXpwe& r = esame_ ? esame_->resoconto : vuoto;
    for (const auto& [etichetta, valore] : conteggiComputoXpwe(r))
        if (auto* numero = findChild<QLabel*>(etichetta))
            numero->setText(esame_ ? QLocale(QLocale::Italian).toString(valore) : QString());
    const int filtro = filtroSegnalazioni_->currentIndex();
    modello_->imposta(esame_ ? &esame_->resoconto.segnalazioni : nullptr,
                      filtro > 0 ? std::optional<Genere>(static_cast<Genere>(filtro - 1)) : std::nullopt);
    vistaSegnalazioni_->resizeColumnsToContents();
    usaPrefisso_->setVisible(esame_ && !r.prefissoProposto.isEmpty());
    usaPrefisso_->setText(QStringLiteral("Togli \"%1\"").arg(r.prefissoProposto));
    pulsanteImporta_->setEnabled(esame_ && r.importabile());
}

bool FinestraImportaComputo::importa() {
    if (!esame_)
        return false;
    const ResocontoComputoXpwe& r = esame_->resoconto;
    if (r.quante(Genere::CodiceLungo) > 0) {
        interazione_.messaggio(QStringLiteral("Alcuni codici superano i 20 caratteri: indicare il prefisso da togliere "
                                              "perché entrino tutti, poi importare."),
                               Interazione::Icona::Avviso);
        prefisso_->setFocus();
        return false;
    }
    if (!r.importabile()) {
        interazione_.messaggio(QStringLiteral("Il file non contiene misure da importare."), Interazione::Icona::Avviso);
        return false;
    }
    QString destinazione = destinazione_->text().trimmed();
    if (destinazione.isEmpty()) {
        interazione_.messaggio(QStringLiteral("Indicare il nome del nuovo lavoro."), Interazione::Icona::Avviso);
        destinazione_->setFocus();
        return false;
    }
    if (QFileInfo(destinazione).suffix().isEmpty())
        destinazione += QStringLiteral(".LVX");
    if (QFileInfo::exists(destinazione)) {
        interazione_.messaggio(QStringLiteral("Il file '%1' esiste già: l'importazione crea sempre un lavoro nuovo. "
                                              "Scegliere un altro nome.")
                                   .arg(destinazione),
                               Interazione::Icona::Avviso);
        destinazione_->setFocus();
        return false;
    }
    AvanzamentoFinestra avanzamento(this);
    Attesa attesa(interazione_, QStringLiteral("Importazione del computo"));
    const auto fatto = importaComputoXpwe(*esame_, destinazione, std::ref(avanzamento));
    if (!fatto) {
        if (fatto.errore().numero != Errore::Annullato)
            interazione_.MostraErrore(fatto.errore());
        return false;
    }
    percorsoImportato_ = destinazione;
    return true;
}

void FinestraImportaComputo::keyPressEvent(QKeyEvent* evento) {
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

void FinestraImportaComputo::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the window again, and this handler with it.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraImportaComputo::done(int risultato) {
    if (ini_)
        salvaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra());
    QDialog::done(risultato);
}

} // namespace lvx

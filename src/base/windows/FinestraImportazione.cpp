/*
 * Builds the shared import dialog and drives its cycle. Choosing a file through Interazione sets
 * it, clears the prefix, proposes a destination and calls the subclass's esamina. The subclass
 * reports back through mostraEsame, which fills the counts, refilters the table and enables
 * "Importa". The prefix edits, the proposal button, F5 and "Aggiorna anteprima" run the
 * examination again. importa checks the subclass's objection, the destination name and that no
 * such file exists; only then does importaIn build the archive, and only success records
 * percorsoImportato_ and closes the dialog. The placement is restored at the first show and saved
 * at every close.
 */
#include "base/windows/FinestraImportazione.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"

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

// Widgets are created without a parent and are reparented under this dialog when their layouts
// join the top layout, so Qt deletes them with it.
FinestraImportazione::FinestraImportazione(Interazione& interazione, FileIni* ini, QString cartellaIniziale,
                                           Aspetto aspetto, QWidget* parent)
    : QDialog(parent), interazione_(interazione), ini_(ini), cartellaIniziale_(std::move(cartellaIniziale)),
      aspetto_(std::move(aspetto)) {
    setWindowTitle(aspetto_.titolo);
    auto* layout = new QVBoxLayout(this);

    auto* rigaFile = new QHBoxLayout;
    auto* etichettaFile = new QLabel(QStringLiteral("&File:"));
    casellaFile_ = new QLineEdit;
    casellaFile_->setReadOnly(true);
    casellaFile_->setObjectName(QStringLiteral("file"));
    etichettaFile->setBuddy(casellaFile_);
    auto* sfoglia = new QPushButton(QStringLiteral("&Sfoglia..."));
    connect(sfoglia, &QPushButton::clicked, this, &FinestraImportazione::scegliFile);
    rigaFile->addWidget(etichettaFile);
    rigaFile->addWidget(casellaFile_, 1);
    rigaFile->addWidget(sfoglia);
    layout->addLayout(rigaFile);

    areaScelte_ = new QVBoxLayout;
    layout->addLayout(areaScelte_);

    auto* rigaPrefisso = new QHBoxLayout;
    auto* etichettaPrefisso = new QLabel(QStringLiteral("&Togli dai codici il prefisso:"));
    prefisso_ = new QLineEdit;
    prefisso_->setObjectName(QStringLiteral("prefisso"));
    etichettaPrefisso->setBuddy(prefisso_);
    // Fires on Enter or on losing focus. isModified keeps a focus change without typing from
    // examining again, and nothing runs before a first examination.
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
        // Appends the proposal to the prefix already typed: with "A" typed and "B/" proposed, the
        // prefix becomes "AB/" and the file is examined again.
        prefisso_->setText(prefisso_->text().trimmed() + prefissoProposto_);
        esamina();
    });
    auto* aggiorna = new QPushButton(QStringLiteral("A&ggiorna anteprima (F5)"));
    connect(aggiorna, &QPushButton::clicked, this, [this] { esamina(); });
    rigaPrefisso->addWidget(etichettaPrefisso);
    rigaPrefisso->addWidget(prefisso_);
    rigaPrefisso->addWidget(usaPrefisso_);
    rigaPrefisso->addStretch(1);
    rigaPrefisso->addWidget(aggiorna);
    layout->addLayout(rigaPrefisso);

    // The examination: its counts beside its reports.
    auto* anteprima = new QGroupBox(QStringLiteral("Anteprima"));
    auto* layoutAnteprima = new QHBoxLayout(anteprima);
    auto* moduloConteggi = new QFormLayout;
    // One right-aligned number label per count label, named after it. conteggi_ keeps them in
    // Aspetto::conteggi order, which mostraEsame fills by index.
    for (const QString& etichetta : aspetto_.conteggi) {
        auto* numero = new QLabel;
        numero->setObjectName(etichetta);
        numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        moduloConteggi->addRow(etichetta + QLatin1Char(':'), numero);
        conteggi_ << numero;
    }
    layoutAnteprima->addLayout(moduloConteggi);
    auto* layoutElenco = new QVBoxLayout;
    auto* rigaFiltro = new QHBoxLayout;
    auto* etichettaFiltro = new QLabel(QStringLiteral("&Da controllare:"));
    filtroSegnalazioni_ = new QComboBox;
    filtroSegnalazioni_->setObjectName(QStringLiteral("filtroSegnalazioni"));
    etichettaFiltro->setBuddy(filtroSegnalazioni_);
    // "Tutte" takes index 0, so combo index k is the k-th kind of Aspetto::generi counted from 1,
    // as filtra expects.
    filtroSegnalazioni_->addItem(QStringLiteral("Tutte"));
    filtroSegnalazioni_->addItems(aspetto_.generi);
    rigaFiltro->addWidget(etichettaFiltro);
    rigaFiltro->addWidget(filtroSegnalazioni_, 1);
    layoutElenco->addLayout(rigaFiltro);
    vistaSegnalazioni_ = new QTableView;
    vistaSegnalazioni_->setObjectName(QStringLiteral("segnalazioni"));
    vistaSegnalazioni_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vistaSegnalazioni_->horizontalHeader()->setStretchLastSection(true);
    vistaSegnalazioni_->verticalHeader()->hide();
    vistaSegnalazioni_->setWordWrap(false);
    layoutElenco->addWidget(vistaSegnalazioni_, 1);
    layoutAnteprima->addLayout(layoutElenco, 1);
    // Refiltering changes the rows shown, so the columns are sized again to the new contents.
    connect(filtroSegnalazioni_, &QComboBox::currentIndexChanged, this, [this](int genere) {
        filtra(genere);
        vistaSegnalazioni_->resizeColumnsToContents();
    });
    layout->addWidget(anteprima, 1);

    auto* rigaDestinazione = new QHBoxLayout;
    auto* etichettaDestinazione = new QLabel(aspetto_.etichettaNuovo);
    destinazione_ = new QLineEdit;
    destinazione_->setObjectName(QStringLiteral("destinazione"));
    etichettaDestinazione->setBuddy(destinazione_);
    auto* sfogliaDestinazione = new QPushButton(QStringLiteral("Sfogl&ia..."));
    connect(sfogliaDestinazione, &QPushButton::clicked, this, &FinestraImportazione::scegliDestinazione);
    rigaDestinazione->addWidget(etichettaDestinazione);
    rigaDestinazione->addWidget(destinazione_, 1);
    rigaDestinazione->addWidget(sfogliaDestinazione);
    layout->addLayout(rigaDestinazione);

    auto* pulsanti = new QDialogButtonBox;
    pulsanteImporta_ = pulsanti->addButton(QStringLiteral("&Importa"), QDialogButtonBox::AcceptRole);
    pulsanteImporta_->setObjectName(QStringLiteral("importa"));
    // Not auto-default, so focus never makes it the Enter button. It stays disabled until
    // mostraEsame enables it.
    pulsanteImporta_->setAutoDefault(false);
    pulsanteImporta_->setEnabled(false);
    pulsanti->addButton(QStringLiteral("&Chiudi"), QDialogButtonBox::RejectRole);
    // The dialog is accepted only on success; a refused, failed or cancelled import leaves it open
    // for another try.
    connect(pulsanteImporta_, &QPushButton::clicked, this, [this] {
        if (importa())
            accept();
    });
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(pulsanti);
    // Hidden until an examination proposes a prefix.
    usaPrefisso_->setVisible(false);
}

FinestraImportazione::~FinestraImportazione() = default;

void FinestraImportazione::impostaModello(QAbstractItemModel* modello) { vistaSegnalazioni_->setModel(modello); }

// The default reads nothing and accepts any file.
bool FinestraImportazione::apriFile(const QString&) { return true; }

void FinestraImportazione::scegliFile() {
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Apri;
    r.titolo = aspetto_.titoloFile;
    r.filtro = aspetto_.filtroFile;
    // Browses from the starting folder until a file is chosen, and from that file's folder
    // afterwards.
    r.cartellaIniziale = file_.isEmpty() ? cartellaIniziale_ : QFileInfo(file_).absolutePath();
    r.deveEsistere = true;
    const QString scelto = interazione_.ScegliFile(r);
    if (!scelto.isEmpty())
        impostaFile(scelto);
}

void FinestraImportazione::impostaFile(const QString& file) {
    if (!apriFile(file))
        return;
    file_ = file;
    casellaFile_->setText(file);
    prefisso_->clear();
    // A new file replaces any destination typed before with the subclass's proposal, and the old
    // prefix is dropped before the examination.
    destinazione_->setText(nomeProposto(file));
    esamina();
}

void FinestraImportazione::impostaDestinazione(const QString& percorso) { destinazione_->setText(percorso); }

void FinestraImportazione::scegliDestinazione() {
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Salva;
    r.titolo = aspetto_.titoloNuovo;
    r.filtro = aspetto_.filtroNuovo;
    // A destination already named is given to the dialog as its starting path.
    r.cartellaIniziale = destinazione_->text().isEmpty() ? cartellaIniziale_ : destinazione_->text();
    QString scelto = interazione_.ScegliFile(r);
    if (scelto.isEmpty())
        return;
    // A name without a suffix gets Aspetto::estensione: with ".EPU", "Lavori" becomes
    // "Lavori.EPU".
    if (QFileInfo(scelto).suffix().isEmpty())
        scelto += aspetto_.estensione;
    destinazione_->setText(scelto);
}

QString FinestraImportazione::prefisso() const { return prefisso_->text().trimmed(); }

int FinestraImportazione::filtro() const { return filtroSegnalazioni_->currentIndex(); }

void FinestraImportazione::mostraEsame(bool esame, const QList<qint64>& conteggi, const QString& prefissoProposto,
                                       bool importabile) {
    esame_ = esame;
    // Without an examination the proposal is dropped, which also hides its button below.
    prefissoProposto_ = esame ? prefissoProposto : QString();
    const QLocale italiano(QLocale::Italian);
    for (qsizetype i = 0; i < conteggi_.size(); ++i)
        conteggi_[i]->setText(esame && i < conteggi.size() ? italiano.toString(conteggi[i]) : QString());
    filtra(filtro());
    vistaSegnalazioni_->resizeColumnsToContents();
    usaPrefisso_->setVisible(!prefissoProposto_.isEmpty());
    usaPrefisso_->setText(QStringLiteral("Togli \"%1\"").arg(prefissoProposto_));
    // Import is enabled only after an examination that the subclass reports as importable.
    pulsanteImporta_->setEnabled(esame && importabile);
}

bool FinestraImportazione::importa() {
    // The subclass's objection is checked first, before the name.
    if (const auto perche = nonImportabile()) {
        interazione_.messaggio(*perche, Interazione::Icona::Avviso);
        return false;
    }
    QString destinazione = destinazione_->text().trimmed();
    if (destinazione.isEmpty()) {
        interazione_.messaggio(QStringLiteral("Indicare il nome del %1.").arg(aspetto_.nomeNuovo),
                               Interazione::Icona::Avviso);
        destinazione_->setFocus();
        return false;
    }
    // Typed names do not pass through scegliDestinazione, so the suffix is completed here as well.
    if (QFileInfo(destinazione).suffix().isEmpty())
        destinazione += aspetto_.estensione;
    // The completed name is the one checked, so "Lavori" is refused when "Lavori.EPU" exists.
    if (QFileInfo::exists(destinazione)) {
        interazione_.messaggio(QStringLiteral("Il file '%1' esiste già: l'importazione crea sempre %2. Scegliere un "
                                              "altro nome.")
                                   .arg(destinazione, aspetto_.cosaNuova),
                               Interazione::Icona::Avviso);
        destinazione_->setFocus();
        return false;
    }
    const auto fatto = importaIn(destinazione);
    if (!fatto) {
        // A cancellation by the user shows no error; any other error is shown. In both cases the
        // window stays open.
        if (fatto.errore().numero != Errore::Annullato)
            interazione_.MostraErrore(fatto.errore());
        return false;
    }
    percorsoImportato_ = destinazione;
    return true;
}

void FinestraImportazione::keyPressEvent(QKeyEvent* evento) {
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

void FinestraImportazione::showEvent(QShowEvent* evento) {
    // The placement is applied once, on the first show, and only when there is a settings file.
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the window again, and this handler with it.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, aspetto_.sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

// Accept and reject both end here, so the placement is saved however the window closes.
void FinestraImportazione::done(int risultato) {
    if (ini_)
        salvaCollocazione(this, *ini_, aspetto_.sezioneIni, Collocazione::chiaviFinestra());
    QDialog::done(risultato);
}

} // namespace lvx

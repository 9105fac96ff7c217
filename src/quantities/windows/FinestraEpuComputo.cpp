/*
 * Builds the job's price-list window on the shared list window: buttons for the sections and
 * groups tables and for the report, section and group filters, a grid layout, and then a first
 * reading of the list. RicercaDocumenti turns the two filters' texts through codiceDiVoceFiltro,
 * adds the item-code box's text, passes them to RicercaEpuComputo and hands the rows to
 * mostraRighe. A click on a row looks the item up again by section and code to fill the status-bar
 * description, and opening a row goes to apriVoce with both filter lists.
 */
#include "quantities/windows/FinestraEpuComputo.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/RicercaElenco.h"
#include "quantities/ConsultaComputo.h"
#include "quantities/windows/FinestraStampaElenco.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>

namespace lvx {

namespace {

// mostraEstesa subtracts 1 from these to index the list that modello()->riga returns, so the
// section is its entry 0 and the code its entry 1.
constexpr int colonnaSezioneEpu = 1;
constexpr int colonnaVoceEpu = 2;

} // namespace

FinestraEpuComputo::FinestraEpuComputo(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                       std::function<void()> listaArchivi, QWidget* parent)
    : FinestraElencoLavoro(stato, interazione, ini, std::move(listaArchivi), QStringLiteral("EPUcomputo"),
                           QStringLiteral("EPU computo"), parent) {
    for (const char* tabella : {"Sezioni", "Gruppi"})
        aggiungiTabella(QString::fromLatin1(tabella));
    QAction* stampa = barra()->addAction(QStringLiteral("Stampa"), this, &FinestraEpuComputo::stampaElenco);
    stampa->setObjectName(QStringLiteral("Stampa"));
    sezioni_ = aggiungiFiltro("Se&z.", "Sezione", sezioniLavoro);
    gruppi_ = aggiungiFiltro(" &Gr.", "Gruppo", gruppiLavoro);
    // completa fills the filters, so both aggiungiFiltro calls must come before it.
    completa(LayoutGriglia::da(QStringLiteral("7411111744747"), QStringLiteral("4444444444444"),
                               QStringLiteral("pr.|Sez.|Voce|Ridotta|Estesa|Sub|U.M.|Prezzo|%SIC|%MdO|€ MdO|Gruppo|ID|")),
             {4, 14, 30, 30, 20, 6, 12, 6, 6, 10, 4, 6});
    connect(griglia(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { mostraEstesa(i.row()); });
    aggiungiDescrizioneEstesa();
    // The first reading comes last, once the filters, the item-code box and the model exist.
    RicercaDocumenti();
}

void FinestraEpuComputo::RicercaDocumenti() {
    // With no job database nothing is read and the grid keeps what it shows.
    if (!stato_.DbLavoro)
        return;
    const auto righe = RicercaEpuComputo(
        *stato_.DbLavoro, {{}, codiceDiVoceFiltro(sezioni_->currentText()), codiceDiVoceFiltro(gruppi_->currentText()), casellaVoce()->text()});
    // On failure the error is shown and the grid keeps its previous rows.
    if (!righe) {
        interazione_.MostraErrore(righe.errore());
        return;
    }
    mostraRighe(*righe);
}

void FinestraEpuComputo::stampaElenco() {
    if (!stato_.lavoroAperto())
        return;
    FinestraStampaElenco finestra(stato_, interazione_, ini_, listaArchivi_, this);
    finestra.exec();
}

void FinestraEpuComputo::mostraEstesa(int riga) {
    QLabel* estesa_ = estesa();
    estesa_->clear();
    // The label is cleared first, so a row out of range, an empty code or a failed lookup leaves
    // it empty.
    if (!stato_.DbLavoro || riga < 0 || riga >= modello()->rowCount())
        return;
    const QStringList r = modello()->riga(riga);
    // A row with no code, such as the empty last row, has no item to look up.
    if (r.value(colonnaVoceEpu - 1).isEmpty())
        return;
    // Read again by key: the list may be older than the item.
    const auto voce = stato_.DbLavoro->cerca(tabelle::Epu, {r.value(colonnaSezioneEpu - 1), r.value(colonnaVoceEpu - 1)});
    // The text is set only when the lookup succeeded and found an item.
    if (voce && *voce)
        estesa_->setText((*voce)->valore(campi::epu::DescEstesa).toString());
}

void FinestraEpuComputo::apri(int riga) {
    apriVoce(riga, ModoElenco::Lvx, sezioni_, gruppi_,
             QStringLiteral("Il lavoro è in sola lettura: le voci si possono consultare ma non modificare."));
}

} // namespace lvx

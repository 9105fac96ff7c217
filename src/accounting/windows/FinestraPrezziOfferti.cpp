/*
 * Lists the job's offered prices on the shared job-list window. The constructor adds the two
 * tables, the two toolbar commands, the section and group filters and the grid's layout. It then
 * reads the list once. RicercaDocumenti queries with the current filter and keeps the records in
 * righe_, and a click on a row uses these to show that row's extended description. Recupera and
 * Rinumera first check that the job can be changed, and read the list again only when their
 * command reports a change.
 */
#include "accounting/windows/FinestraPrezziOfferti.h"

#include "base/Interazione.h"
#include "input/windows/GrigliaModifica.h"
#include "quantities/ConsultaComputo.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>

namespace lvx {

FinestraPrezziOfferti::FinestraPrezziOfferti(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                             std::function<void()> listaArchivi, QWidget* parent)
    : FinestraElencoLavoro(stato, interazione, ini, std::move(listaArchivi), QStringLiteral("PrezziOfferti"),
                           QStringLiteral("CONT - Prezzi Offerti"), parent) {
    for (const char* tabella : {"Sezioni", "Gruppi"})
        aggiungiTabella(QString::fromLatin1(tabella));
    QAction* recupera = barra()->addAction(QStringLiteral("Recupera"), this, &FinestraPrezziOfferti::Recupera);
    recupera->setObjectName(QStringLiteral("Recupera"));
    recupera->setToolTip(QStringLiteral("Recupera Prezzi EPU"));
    QAction* rinumera = barra()->addAction(QStringLiteral("Rinumera"), this, &FinestraPrezziOfferti::Rinumera);
    rinumera->setObjectName(QStringLiteral("Rinumera"));
    rinumera->setToolTip(QStringLiteral("Rinumera Articoli"));
    sezioni_ = aggiungiFiltro("Se&z.", "Sezione", sezioniLavoro);
    gruppi_ = aggiungiFiltro(" &Gr.", "Gruppo", gruppiLavoro);
    completa(LayoutGriglia::da(QStringLiteral("741111174474777"), QStringLiteral("444444444444444"),
                               QStringLiteral("pr.|Sez.|Voce|Ridotta|Estesa|Sub|U.M.|Prezzo|%SIC|%MdO|€ MdO|Gruppo|ID|Pr.Off.|Rib.|")),
             {4, 14, 30, 30, 20, 6, 12, 6, 6, 10, 4, 6, 12, 6});
    // The clicked row is used as an index into righe_, the records of the last search.
    connect(griglia(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { mostraEstesa(i.row()); });
    aggiungiDescrizioneEstesa();
    RicercaDocumenti();
}

FiltroPrezziOfferti FinestraPrezziOfferti::filtro() const {
    return {sezioni_->currentText(), gruppi_->currentText(), casellaVoce()->text()};
}

void FinestraPrezziOfferti::RicercaDocumenti() {
    if (!stato_.DbLavoro)
        return;
    auto righe = RicercaPrezziOfferti(*stato_.DbLavoro, filtro());
    if (!righe) {
        interazione_.MostraErrore(righe.errore());
        return;
    }
    righe_ = std::move(*righe);
    QList<QStringList> celle;
    celle.reserve(righe_.size());
    for (const Record& r : righe_)
        celle << celleRigaOfferta(r);
    mostraRighe(celle);
    // Any description from the previous list is cleared with each new search.
    estesa()->clear();
}

bool FinestraPrezziOfferti::modificabile() {
    if (!stato_.DbLavoro)
        return false;
    // Without a job this gives false quietly. A read-only job gives false with a message, so both
    // commands do nothing.
    if (stato_.DbLavoro->solaLettura()) {
        interazione_.messaggio(QStringLiteral("Il lavoro è in sola lettura: i prezzi offerti si possono consultare "
                                              "ma non modificare."),
                               Interazione::Icona::Informazione);
        return false;
    }
    return true;
}

void FinestraPrezziOfferti::Recupera() {
    if (modificabile() && comandoRecupera(*stato_.DbLavoro, interazione_))
        RicercaDocumenti();
}

void FinestraPrezziOfferti::Rinumera() {
    if (modificabile() && comandoRinumera(*stato_.DbLavoro, interazione_, filtro()))
        RicercaDocumenti();
}

void FinestraPrezziOfferti::mostraEstesa(int riga) {
    estesa()->clear();
    // The description is cleared first, so a row outside righe_ leaves it empty.
    if (riga >= 0 && riga < righe_.size())
        estesa()->setText(righe_[riga].valore(campi::prezziOfferti::DescEstesa).toString());
}

void FinestraPrezziOfferti::apri(int riga) {
    apriVoce(riga, ModoElenco::Cont, sezioni_, gruppi_,
             QStringLiteral("Il lavoro è in sola lettura: i prezzi offerti si possono consultare ma non modificare."));
}

} // namespace lvx

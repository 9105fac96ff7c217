/*
 * Builds and drives the accounting hub window on top of the job list window it derives from. The
 * constructor adds the job tables, the toolbar actions, the book, type and section filters and the
 * two total labels, then runs a first search. RicercaDocumenti reads the book list again, switches
 * the grid to the layout of the chosen type and queries the measurements with a filter made from
 * the book, the section and the code box, then fills the rows and the totals. apri turns a row
 * into a misuraRichiesta signal, numbering a new measurement when the row has none. A database
 * error is shown through the interaction object and stops that step.
 */
#include "accounting/windows/FinestraConsultaCONT.h"

#include "accounting/ConsultaContabilita.h"
#include "accounting/windows/FinestraAppalto.h"
#include "base/Interazione.h"
#include "input/Numeri.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/RicercaElenco.h"
#include "quantities/ConsultaComputo.h"
#include "state/AperturaDocumenti.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace lvx {

namespace {

// Pattern of the two totals: thousands grouped, two decimals.
const QString modelloTotale = QStringLiteral("#,##0.00");

// The grid's layout for a type: the row-number column the grid kit keeps (hidden here), then the type's.
LayoutGriglia layoutGriglia(TipoLibretto tipo) { return layoutContabilita(tipo).conNumeroRiga(); }

// Starting widths, in characters, of the type's columns.
QList<int> larghezzeIniziali(TipoLibretto tipo) {
    // One starting width per column: the lump-sum layout gets 17 widths, any other type the 19 of
    // the measured one.
    if (tipo == TipoLibretto::Corpo)
        return {6, 4, 10, 4, 12, 30, 8, 20, 10, 5, 5, 10, 12, 10, 4, 4, 4};
    return {6, 10, 4, 12, 20, 30, 8, 5, 4, 5, 10, 5, 5, 10, 12, 10, 4, 4, 4};
}

} // namespace

FinestraConsultaCONT::FinestraConsultaCONT(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                           std::function<void()> listaArchivi, AperturaDocumenti* documenti,
                                           QWidget* parent)
    : FinestraElencoLavoro(stato, interazione, ini, std::move(listaArchivi), QStringLiteral("ConsultaCONT"),
                           QStringLiteral("CONT"), parent),
      documenti_(documenti) {
    setWindowTitle(QStringLiteral("CONT - ") + stato_.CodiceLavoro);
    for (const char* tabella : {"Blocchi", "Sezioni", "Gruppi"})
        aggiungiTabella(QString::fromLatin1(tabella));
    // The contract window is modal, so the list is searched again only after it has been closed.
    QAction* appalto = barra()->addAction(QStringLiteral("Appalto"), this, [this] {
        FinestraAppalto::Appalto(stato_, interazione_, ini_, this);
        RicercaDocumenti();
    });
    appalto->setObjectName(QStringLiteral("Appalto"));
    appalto->setToolTip(QStringLiteral("Dati Generali Appalto"));
    QAction* epu = barra()->addAction(QStringLiteral("EPU"), this, &FinestraConsultaCONT::prezziOffertiRichiesti);
    epu->setObjectName(QStringLiteral("EPU"));
    epu->setToolTip(QStringLiteral("Prezzi Offerti"));
    auto* menuStampa = new QMenu(this);
    menuStampa->setObjectName(QStringLiteral("menuStampa"));
    // Each print entry opens its document through the opener when one was given; without an opener
    // it only emits nonDisponibile with the entry's text. The entry's key becomes the action's
    // object name.
    for (const VoceStampaContabilita& voce : vociStampaContabilita()) {
        menuStampa->addAction(voce.testo, this, [this, voce] {
                      if (documenti_)
                          documenti_->apriDocumento(voce);
                      else
                          Q_EMIT nonDisponibile(voce.testo);
                  })
            ->setObjectName(voce.chiave);
    }
    QAction* stampa = barra()->addAction(QStringLiteral("Stampa"));
    stampa->setObjectName(QStringLiteral("Stampa"));
    stampa->setToolTip(QStringLiteral("Stampa"));
    stampa->setMenu(menuStampa);
    // The "Stampa" action has no slot of its own, so its button opens the menu on a plain click
    // instead of waiting for a press on the arrow.
    if (auto* pulsante = qobject_cast<QToolButton*>(barra()->widgetForAction(stampa)))
        pulsante->setPopupMode(QToolButton::InstantPopup);
    QAction* analisi = barra()->addAction(QStringLiteral("Analisi"), this, &FinestraConsultaCONT::analisiRichiesta);
    analisi->setObjectName(QStringLiteral("Analisi"));
    analisi->setToolTip(QStringLiteral("Analisi su codifiche"));

    // Starts empty; aggiornaLibretti fills it from the job.
    libretti_ = aggiungiLista(" &Libretto", "Libretto", {});
    tipi_ = aggiungiLista(" &Tipo", "Tipo", vociTipoLibretto());
    sezioni_ = aggiungiFiltro("Se&zione", "Sezione", sezioniLavoro);
    // The grid starts on the measured layout; RicercaDocumenti switches it to whatever type is
    // chosen.
    completa(layoutGriglia(TipoLibretto::Misura), larghezzeIniziali(TipoLibretto::Misura),
             nomeTipoLibretto(TipoLibretto::Misura), true);
    griglia()->setAlternatingRowColors(true);
    lavori_ = new QLabel(this);
    lavori_->setObjectName(QStringLiteral("Lavori"));
    manodopera_ = new QLabel(this);
    manodopera_->setObjectName(QStringLiteral("Manodopera"));
    barraStato()->addWidget(lavori_, 1);
    barraStato()->addWidget(manodopera_, 1);
    // With no job open, or after an error, the list stays empty, and the index set below is
    // count() - 1 = -1, no selection.
    aggiornaLibretti();
    // The highest book first.
    libretti_->setCurrentIndex(libretti_->count() - 1);
    RicercaDocumenti();
}

TipoLibretto FinestraConsultaCONT::tipo() const { return tipoDaVoce(tipi_->currentText()); }

QString FinestraConsultaCONT::totaleLavori() const { return lavori_->text(); }
QString FinestraConsultaCONT::totaleManodopera() const { return manodopera_->text(); }

void FinestraConsultaCONT::aggiornaLibretti() {
    if (!stato_.DbLavoro)
        return;
    const auto ultimo = ultimoLibretto(*stato_.DbLavoro);
    if (!ultimo) {
        interazione_.MostraErrore(ultimo.errore());
        return;
    }
    const QStringList voci = vociLibretti(*ultimo);
    // Same count as shown means no new book, so the list is left as it is and the user's choice
    // stays. Otherwise it is rebuilt, and the previous text is chosen again; when it is gone,
    // findText gives -1 and std::max turns that into the first book.
    if (voci.size() == libretti_->count())
        return;
    const QString scelto = libretti_->currentText();
    libretti_->clear();
    libretti_->addItems(voci);
    libretti_->setCurrentIndex(std::max(0, libretti_->findText(scelto)));
}

void FinestraConsultaCONT::RicercaDocumenti() {
    if (!stato_.DbLavoro)
        return;
    aggiornaLibretti();
    const TipoLibretto t = tipo();
    cambiaDisposizione(layoutGriglia(t), larghezzeIniziali(t), nomeTipoLibretto(t));
    // The book is the number in the list's text (toInt gives 0 on an empty list); the section
    // becomes its filter code, and the code box's text is passed as typed.
    const FiltroContabilita filtro{t, libretti_->currentText().toInt(), codiceDiVoceFiltro(sezioni_->currentText()),
                                   casellaVoce()->text()};
    const auto elenco = RicercaContabilita(*stato_.DbLavoro, filtro);
    if (!elenco) {
        interazione_.MostraErrore(elenco.errore());
        return;
    }
    // The totals come with the query, so they always cover exactly the rows shown.
    mostraRighe(elenco->righe);
    lavori_->setText(QStringLiteral("LAVORI = ") + formatta(elenco->lavori, modelloTotale));
    manodopera_->setText(QStringLiteral("MANODOPERA = ") + formatta(elenco->manodopera, modelloTotale));
    // The empty last row is current, in sight.
    griglia()->setCurrentIndex(modello()->index(modello()->rowCount() - 1, 1));
    griglia()->scrollToBottom();
}

void FinestraConsultaCONT::apri(int riga) {
    if (!stato_.DbLavoro)
        return;
    const TipoLibretto t = tipo();
    const int libretto = libretti_->currentText().toInt();
    // A row whose number cell is empty or not a number reads as 0 and is treated as the
    // new-measurement row.
    qint64 misura = leggiNumero(modello()->cella(riga, 1)).value_or(0);
    if (misura <= 0) {
        // The empty last row: a new measurement, numbered after the book's last.
        const auto primo = primoNumeroUtile(*stato_.DbLavoro, t, libretto);
        if (!primo) {
            interazione_.MostraErrore(primo.errore());
            return;
        }
        misura = *primo;
    }
    Q_EMIT misuraRichiesta(t, libretto, misura);
}

} // namespace lvx

/*
 * Browses the bill of quantities of the open job. The block, section and group filters and the
 * item box select the rows that RicercaDocumenti loads into the grid, with the totals of works and
 * labour, and opening a row shows its lines in a modal FinestraComputo. The toolbar opens the
 * general data, price list, safety and report windows, recalculates the bill and exports it as
 * XPWE. The variant print and the comparison first open a reference job archive into
 * stato_.DbConfronto.
 */
#include "quantities/windows/FinestraConsultaLVX.h"

#include "archive/VerificaVersione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/Percorsi.h"
#include "base/windows/AvanzamentoDialogo.h"
#include "input/Numeri.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/RicercaElenco.h"
#include "quantities/ConsultaComputo.h"
#include "quantities/EsportazioneComputoXpwe.h"
#include "quantities/Ricalcolo.h"
#include "quantities/windows/FinestraComputo.h"
#include "quantities/windows/FinestraDatiGenerali.h"
#include "quantities/windows/FinestraQuadro.h"
#include "quantities/windows/FinestraSicurezza.h"
#include "quantities/windows/FinestraStampaComputo.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace lvx {

namespace {

const QString modelloTotale = QStringLiteral("#,##0.00");
constexpr int problemiMostrati = 30;

} // namespace

FinestraConsultaLVX::FinestraConsultaLVX(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                         std::function<void()> listaArchivi, QWidget* parent)
    : FinestraElencoLavoro(stato, interazione, ini, std::move(listaArchivi), QStringLiteral("ConsultaLVX"),
                           QStringLiteral("LVX"), parent) {
    for (const char* tabella : {"Blocchi", "Sezioni", "Gruppi"})
        aggiungiTabella(QString::fromLatin1(tabella));
    QAction* dati = barra()->addAction(QStringLiteral("Dati generali"), this, [this] {
        FinestraDatiGenerali::DatiGenerali(stato_, interazione_, ini_, this);
    });
    dati->setObjectName(QStringLiteral("DatiGenerali"));
    dati->setToolTip(QStringLiteral("Dati Generali Lavoro"));
    QAction* epu = barra()->addAction(QStringLiteral("EPU"), this, &FinestraConsultaLVX::epuRichiesto);
    epu->setObjectName(QStringLiteral("EPU"));
    epu->setToolTip(QStringLiteral("EPU computo"));
    QAction* sicurezza = barra()->addAction(QStringLiteral("Sicurezza"), this, [this] {
        FinestraSicurezza::Sicurezza(stato_, interazione_, ini_, QStringLiteral("A Misura"), listaArchivi_, this);
    });
    sicurezza->setObjectName(QStringLiteral("Sicurezza"));
    sicurezza->setToolTip(QStringLiteral("Quadro Economico dell'Opera"));
    // "Stampa" prints the bill; its menu holds the other reports.
    auto* menuStampa = new QMenu(this);
    // A null entry stands for a separator; an entry whose key matches none of the three keys
    // tested below gets a command that emits nonDisponibile with its label.
    const struct {
        const char* voce;
        const char* chiave;
    } stampe[] = {{"Stampa Computo", "StampaLVX"}, {nullptr, nullptr}, {"Stampa Perizia di Variante", "Perizia"},
                  {"Quadro comparativo", "QuadroComp"}};
    for (const auto& s : stampe) {
        if (!s.voce) {
            menuStampa->addSeparator();
            continue;
        }
        const QString voce = QString::fromUtf8(s.voce);
        const QString chiave = QString::fromLatin1(s.chiave);
        // The label is captured by value, since voce is gone once the loop moves on.
        std::function<void()> comando = [this, voce] { Q_EMIT nonDisponibile(voce); };
        if (chiave == QLatin1String("StampaLVX"))
            comando = [this] { StampaComputo(false); };
        else if (chiave == QLatin1String("Perizia"))
            comando = [this] { StampaComputo(true); };
        else if (chiave == QLatin1String("QuadroComp"))
            comando = [this] { quadroComparativo(); };
        menuStampa->addAction(voce, this, comando)->setObjectName(chiave);
    }
    QAction* stampa = barra()->addAction(QStringLiteral("Stampa"), this, [this] { StampaComputo(false); });
    stampa->setObjectName(QStringLiteral("Stampa"));
    stampa->setToolTip(QStringLiteral("Stampa"));
    stampa->setMenu(menuStampa);
    // As a split button, the toolbar button prints the bill and its arrow opens the menu.
    if (auto* pulsante = qobject_cast<QToolButton*>(barra()->widgetForAction(stampa)))
        pulsante->setPopupMode(QToolButton::MenuButtonPopup);
    QAction* ricalcola = barra()->addAction(QStringLiteral("Ricalcola"), this, &FinestraConsultaLVX::Ricalcola);
    ricalcola->setObjectName(QStringLiteral("Ricalcola"));
    ricalcola->setToolTip(QStringLiteral("Ricalcola"));
    // Enabled once, at construction, and only for a job open for writing.
    ricalcola->setEnabled(stato_.DbLavoro && !stato_.DbLavoro->solaLettura());
    QAction* esporta = barra()->addAction(QStringLiteral("XPWE"), this, &FinestraConsultaLVX::esportaXpwe);
    esporta->setObjectName(QStringLiteral("EsportaXPWE"));
    esporta->setToolTip(QStringLiteral("Esporta computo XPWE..."));

    blocchi_ = aggiungiFiltro(" &Blocchi", "Blocco", blocchiLavoro);
    sezioni_ = aggiungiFiltro("Se&z.", "Sezione", sezioniLavoro);
    gruppi_ = aggiungiFiltro(" &Gr.", "Gruppo", gruppiLavoro);
    completa(LayoutGriglia::da(QStringLiteral("7711111777774"), QStringLiteral("4444444444444"),
                               QStringLiteral("pr.|Bl.|Sez.|Voce|Descrizione|Sub|U.M.|Prezzo|MdO|Q.|Importo|Manodopera|Gr.|")),
             {4, 4, 14, 40, 20, 6, 12, 10, 12, 14, 14, 4});
    lavori_ = new QLabel(this);
    lavori_->setObjectName(QStringLiteral("Lavori"));
    manodopera_ = new QLabel(this);
    manodopera_->setObjectName(QStringLiteral("Manodopera"));
    barraStato()->addWidget(lavori_, 1);
    barraStato()->addWidget(manodopera_, 1);
    // The grid is filled as soon as the window is built.
    RicercaDocumenti();
}

bool FinestraConsultaLVX::scegliRiferimento() {
    RichiestaFile richiesta;
    richiesta.titolo = QStringLiteral("Selezionare computo originario");
    richiesta.filtro = QStringLiteral("Computo (*.LVX)|*.lvx");
    richiesta.deveEsistere = true;
    const QString scelto = interazione_.ScegliFile(richiesta);
    if (scelto.isEmpty())
        return false;
    // The previous reference is dropped before the new one is opened, so a failed open leaves no
    // reference at all rather than an earlier one.
    stato_.DbConfronto.reset();
    // Only a job archive of this program's version is read as the reference.
    auto aperto = apriLavoroInLettura(scelto);
    if (!aperto) {
        interazione_.MostraErrore(aperto.errore());
        return false;
    }
    stato_.DbConfronto = std::move(*aperto);
    return true;
}

// Does nothing without an open job; the variant print also needs a reference, and a cancelled
// choice or a failed open stops it.
void FinestraConsultaLVX::StampaComputo(bool variante) {
    if (!stato_.lavoroAperto())
        return;
    if (variante && !scegliRiferimento())
        return;
    FinestraStampaComputo finestra(stato_, interazione_, ini_, variante, listaArchivi_, this);
    finestra.exec();
}

// The comparison needs a reference chosen anew each time.
void FinestraConsultaLVX::quadroComparativo() {
    if (!stato_.lavoroAperto() || !scegliRiferimento())
        return;
    FinestraQuadro::Quadro(stato_, interazione_, ini_, listaArchivi_, this);
}

QString FinestraConsultaLVX::totaleLavori() const { return lavori_->text(); }
QString FinestraConsultaLVX::totaleManodopera() const { return manodopera_->text(); }

void FinestraConsultaLVX::RicercaDocumenti() {
    if (!stato_.DbLavoro)
        return;
    // The combo boxes give their entries' codes, and the item box gives its text as typed.
    const FiltroComputo filtro{codiceDiVoceFiltro(blocchi_->currentText()), codiceDiVoceFiltro(sezioni_->currentText()),
                               codiceDiVoceFiltro(gruppi_->currentText()), casellaVoce()->text()};
    const auto elenco = RicercaComputo(*stato_.DbLavoro, filtro);
    if (!elenco) {
        interazione_.MostraErrore(elenco.errore());
        return;
    }
    // The empty last row starts a new item.
    mostraRighe(elenco->righe);
    lavori_->setText(QStringLiteral("LAVORI = ") + formatta(elenco->lavori, modelloTotale));
    manodopera_->setText(QStringLiteral("MANODOPERA = ") + formatta(elenco->manodopera, modelloTotale));
    // The current cell goes to column 1 of the last row and the view scrolls to it.
    const int ultima = modello()->rowCount() - 1;
    griglia()->setCurrentIndex(modello()->index(ultima, 1));
    griglia()->scrollToBottom();
}

void FinestraConsultaLVX::apri(int riga) {
    const QStringList r = modello()->riga(riga);
    // The first three values of the row are block, section and item code; a block that does not
    // read as a number gives 0, and with empty codes this opens the window on a new item.
    const VoceComputo voce{static_cast<int>(leggiNumero(r.value(0)).value_or(0)), r.value(1), r.value(2)};
    FinestraComputo misure(stato_, interazione_, ini_, vociSenzaVuota(blocchi_), vociSenzaVuota(sezioni_), voce, this);
    misure.exec();
}

void FinestraConsultaLVX::Ricalcola() {
    if (!stato_.DbLavoro || !interazione_.domanda(QStringLiteral("Confermi ricalcolo computo?")))
        return;
    // The progress dialog and wait indicator end with the lambda, before any message. Each step
    // hands back what the dialog returns; a cancelled run comes back as Annullato and is shown as
    // information with its own text.
    const auto resoconto = [&] {
        AvanzamentoDialogo avanzamento(this, QStringLiteral("Ricalcola"));
        Attesa attesa(interazione_, QStringLiteral("Ricalcolo del computo"));
        return lvx::Ricalcola(*stato_.DbLavoro, stato_.formati, [&](int fatte, int totali) {
            return avanzamento(QStringLiteral("Ricalcolo del computo..."), fatte, totali);
        });
    }();
    if (!resoconto) {
        if (resoconto.errore().numero == Errore::Annullato)
            interazione_.messaggio(resoconto.errore().descrizione, Interazione::Icona::Informazione);
        else
            interazione_.MostraErrore(resoconto.errore());
        return;
    }
    // The grid and totals are reloaded before problems are reported, so they already show the
    // recalculated figures.
    RicercaDocumenti();
    if (resoconto->problemi.isEmpty())
        return;
    // At most 30 problems are listed: with 45, the first 30 and then "... e altre 15 righe.".
    QStringList righe = resoconto->problemi.mid(0, problemiMostrati);
    if (resoconto->problemi.size() > problemiMostrati)
        righe << QStringLiteral("... e altre %1 righe.").arg(resoconto->problemi.size() - problemiMostrati);
    interazione_.messaggio(QStringLiteral("Ricalcolo eseguito su %1 righe; queste non hanno potuto essere valutate come "
                                          "dovuto (importo o quantità a zero):\n\n")
                                   .arg(resoconto->righe) +
                               righe.join(QLatin1Char('\n')),
                           Interazione::Icona::Avviso);
}

void FinestraConsultaLVX::esportaXpwe() {
    if (!stato_.lavoroAperto())
        return;
    RichiestaFile r;
    r.modo = RichiestaFile::Modo::Salva;
    r.titolo = QStringLiteral("Esporta computo XPWE");
    r.filtro = QStringLiteral("Computi XPWE (*.xpwe)|*.xpwe|Tutti i file (*.*)|*.*");
    // The suggested file is the job archive's path with .xpwe in place of its extension.
    r.cartellaIniziale = percorsoSenzaEstensione(stato_.DbLavoro->percorso()) + QStringLiteral(".xpwe");
    QString file = interazione_.ScegliFile(r);
    if (file.isEmpty())
        return;
    // A name typed without an extension gets .xpwe ("computo" becomes "computo.xpwe") before the
    // existence check, so the question concerns the file that will be written.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xpwe");
    if (QFileInfo::exists(file) &&
        !interazione_.domanda(QStringLiteral("Il file '%1' esiste già. Vuoi sostituirlo?").arg(QDir::toNativeSeparators(file))))
        return;
    // As in Ricalcola, the progress and wait objects end with the lambda; the message for a
    // cancelled export states that no file was written.
    const auto esportato = [&] {
        AvanzamentoDialogo avanzamento(this, QStringLiteral("Esporta computo XPWE"));
        Attesa attesa(interazione_, QStringLiteral("Esportazione del computo"));
        return esportaComputoXpwe(stato_.DbLavoro->percorso(), file, [&](qint64 fatte, qint64 totale) {
            return avanzamento(QStringLiteral("Scrittura del file XPWE..."), fatte, totale);
        });
    }();
    if (!esportato) {
        if (esportato.errore().numero == Errore::Annullato)
            interazione_.messaggio(QStringLiteral("Esportazione interrotta: nessun file è stato scritto."),
                                   Interazione::Icona::Informazione);
        else
            interazione_.MostraErrore(esportato.errore());
        return;
    }
    // The summary counts price-list items, bill items and measurement lines; anything the file
    // could not carry is listed after it and turns the icon to a warning.
    QString testo = QStringLiteral("Esportate in %1 %2 voci dell'elenco prezzi, %3 voci del computo e %4 righe di misura.")
                        .arg(QDir::toNativeSeparators(file))
                        .arg(esportato->voci)
                        .arg(esportato->vociComputo)
                        .arg(esportato->righe);
    if (!esportato->nonRiportato.isEmpty())
        testo += QStringLiteral("\n\nIl file non riporta:\n- ") + esportato->nonRiportato.join(QStringLiteral("\n- "));
    interazione_.messaggio(testo, esportato->nonRiportato.isEmpty() ? Interazione::Icona::Informazione
                                                                      : Interazione::Icona::Avviso);
}

} // namespace lvx

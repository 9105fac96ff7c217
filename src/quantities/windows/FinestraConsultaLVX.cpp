#include "quantities/windows/FinestraConsultaLVX.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/Numeri.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/RicercaElenco.h"
#include "quantities/ConsultaComputo.h"
#include "quantities/Ricalcolo.h"
#include "quantities/windows/FinestraComputo.h"
#include "quantities/windows/FinestraDatiGenerali.h"
#include "quantities/windows/FinestraTabelleLavoro.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lvx {

namespace {

const QString sezioneIni = QStringLiteral("ConsultaLVX");
const QString prefissoLarghezze = QStringLiteral("Richieste");
const QString modelloTotale = QStringLiteral("#,##0.00");
constexpr int problemiMostrati = 30;

// The hub keeps its size and state, not its position (a child window opens where the frame puts it).
Collocazione::Chiavi chiavi() { return {QStringLiteral("Height"), QStringLiteral("Width"), {}, {}, QStringLiteral("State")}; }

} // namespace

FinestraConsultaLVX::FinestraConsultaLVX(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                         std::function<void()> listaArchivi, QWidget* parent)
    : QWidget(parent), stato_(stato), interazione_(interazione), ini_(ini), listaArchivi_(std::move(listaArchivi)) {
    setObjectName(QStringLiteral("ConsultaLVX"));
    setWindowTitle(stato_.CodiceLavoro + QStringLiteral(" - LVX"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 640);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const bool scrivibile = stato_.DbLavoro && !stato_.DbLavoro->solaLettura();
    for (const char* tabella : {"Blocchi", "Sezioni", "Gruppi"}) {
        const QString nome = QString::fromLatin1(tabella);
        QAction* a = barra->addAction(nome, this, [this, nome] {
            apriTabelleLavoro(*stato_.DbLavoro, nome, interazione_, ini_, this);
            caricaFiltri();
            RicercaDocumenti();
        });
        a->setObjectName(nome);
        a->setToolTip(nome);
    }
    QAction* dati = barra->addAction(QStringLiteral("Dati generali"), this, [this] {
        FinestraDatiGenerali::DatiGenerali(stato_, interazione_, ini_, this);
    });
    dati->setObjectName(QStringLiteral("DatiGenerali"));
    dati->setToolTip(QStringLiteral("Dati Generali Lavoro"));
    QAction* epu = barra->addAction(QStringLiteral("EPU"), this, &FinestraConsultaLVX::epuRichiesto);
    epu->setObjectName(QStringLiteral("EPU"));
    epu->setToolTip(QStringLiteral("EPU computo"));
    QAction* sicurezza = barra->addAction(QStringLiteral("Sicurezza"), this, [this] {
        Q_EMIT nonDisponibile(QStringLiteral("Quadro Economico dell'Opera"));
    });
    sicurezza->setObjectName(QStringLiteral("Sicurezza"));
    sicurezza->setToolTip(QStringLiteral("Quadro Economico dell'Opera"));
    // "Stampa" prints the bill; its menu holds the other reports.
    auto* menuStampa = new QMenu(this);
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
        menuStampa->addAction(voce, this, [this, voce] { Q_EMIT nonDisponibile(voce); })->setObjectName(QString::fromLatin1(s.chiave));
    }
    QAction* stampa = barra->addAction(QStringLiteral("Stampa"), this, [this] { Q_EMIT nonDisponibile(QStringLiteral("Stampa Computo")); });
    stampa->setObjectName(QStringLiteral("Stampa"));
    stampa->setToolTip(QStringLiteral("Stampa"));
    stampa->setMenu(menuStampa);
    if (auto* pulsante = qobject_cast<QToolButton*>(barra->widgetForAction(stampa)))
        pulsante->setPopupMode(QToolButton::MenuButtonPopup);
    QAction* ricalcola = barra->addAction(QStringLiteral("Ricalcola"), this, &FinestraConsultaLVX::Ricalcola);
    ricalcola->setObjectName(QStringLiteral("Ricalcola"));
    ricalcola->setToolTip(QStringLiteral("Ricalcola"));
    ricalcola->setEnabled(scrivibile);

    blocchi_ = new QComboBox(this);
    blocchi_->setObjectName(QStringLiteral("Blocco"));
    sezioni_ = new QComboBox(this);
    sezioni_->setObjectName(QStringLiteral("Sezione"));
    gruppi_ = new QComboBox(this);
    gruppi_->setObjectName(QStringLiteral("Gruppo"));
    voce_ = new QLineEdit(this);
    voce_->setObjectName(QStringLiteral("Dati0"));
    voce_->setMaxLength(50);
    auto* filtri = new QHBoxLayout;
    const auto etichetta = [&](const char* testo, QWidget* casella, int peso) {
        auto* l = new QLabel(QString::fromUtf8(testo), this);
        l->setBuddy(casella);
        filtri->addWidget(l);
        filtri->addWidget(casella, peso);
    };
    etichetta(" &Blocchi", blocchi_, 2);
    etichetta("Se&z.", sezioni_, 2);
    etichetta(" &Gr.", gruppi_, 2);
    etichetta(" &Voce", voce_, 1);
    for (QComboBox* lista : {blocchi_, sezioni_, gruppi_}) {
        ignoraRotellaSenzaFuoco(lista);
        connect(lista, &QComboBox::activated, this, [this] {
            if (!apertura_)
                RicercaDocumenti();
        });
    }
    connect(voce_, &QLineEdit::textEdited, this, &FinestraConsultaLVX::RicercaDocumenti);

    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(LayoutGriglia::da(QStringLiteral("7711111777774"), QStringLiteral("4444444444444"),
                                              QStringLiteral("pr.|Bl.|Sez.|Voce|Descrizione|Sub|U.M.|Prezzo|MdO|Q.|Importo|Manodopera|Gr.|")));
    modello_->impostaSolaLettura(true);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Richieste"));
    griglia_->impostaModello(modello_);
    griglia_->impostaMenuRighe(false);
    griglia_->impostaLarghezzeInCaratteri({4, 4, 14, 40, 20, 6, 12, 10, 12, 14, 14, 4});
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneIni, prefissoLarghezze);
    griglia_->installEventFilter(this);
    connect(griglia_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { apriMisure(i.row()); });

    auto* barraStato = new QStatusBar(this);
    barraStato->setSizeGripEnabled(false);
    lavori_ = new QLabel(this);
    lavori_->setObjectName(QStringLiteral("Lavori"));
    manodopera_ = new QLabel(this);
    manodopera_->setObjectName(QStringLiteral("Manodopera"));
    barraStato->addWidget(lavori_, 1);
    barraStato->addWidget(manodopera_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addLayout(filtri);
    layout->addWidget(griglia_, 1);
    layout->addWidget(barraStato);

    caricaFiltri();
    apertura_ = false;
    RicercaDocumenti();
}

void FinestraConsultaLVX::caricaFiltri() {
    if (!stato_.DbLavoro)
        return;
    const struct {
        QComboBox* lista;
        Risultato<QStringList> (*voci)(Archivio&);
    } filtri[] = {{blocchi_, blocchiLavoro}, {sezioni_, sezioniLavoro}, {gruppi_, gruppiLavoro}};
    for (const auto& f : filtri) {
        const QString scelta = f.lista->currentText();
        const auto voci = f.voci(*stato_.DbLavoro);
        if (!voci) {
            interazione_.MostraErrore(voci.errore());
            continue;
        }
        f.lista->clear();
        f.lista->addItem(QString());
        f.lista->addItems(*voci);
        f.lista->setCurrentIndex(std::max(0, f.lista->findText(scelta)));
    }
}

QStringList FinestraConsultaLVX::vociSenzaVuota(const QComboBox* lista) const {
    QStringList voci;
    for (int i = 1; i < lista->count(); ++i)
        voci << lista->itemText(i);
    return voci;
}

QString FinestraConsultaLVX::totaleLavori() const { return lavori_->text(); }
QString FinestraConsultaLVX::totaleManodopera() const { return manodopera_->text(); }

void FinestraConsultaLVX::RicercaDocumenti() {
    if (!stato_.DbLavoro)
        return;
    const FiltroComputo filtro{codiceDiVoceFiltro(blocchi_->currentText()), codiceDiVoceFiltro(sezioni_->currentText()),
                               codiceDiVoceFiltro(gruppi_->currentText()), voce_->text()};
    const auto elenco = RicercaComputo(*stato_.DbLavoro, filtro);
    if (!elenco) {
        interazione_.MostraErrore(elenco.errore());
        return;
    }
    // The empty last row starts a new item.
    modello_->caricaRighe(elenco->righe + QList<QStringList>{QStringList()});
    lavori_->setText(QStringLiteral("LAVORI = ") + formatta(elenco->lavori, modelloTotale));
    manodopera_->setText(QStringLiteral("MANODOPERA = ") + formatta(elenco->manodopera, modelloTotale));
    const int ultima = modello_->rowCount() - 1;
    griglia_->setCurrentIndex(modello_->index(ultima, 1));
    griglia_->scrollToBottom();
}

void FinestraConsultaLVX::apriMisure(int riga) {
    if (!stato_.DbLavoro || riga < 0 || riga >= modello_->rowCount())
        return;
    const QStringList r = modello_->riga(riga);
    const VoceComputo voce{static_cast<int>(leggiNumero(r.value(0)).value_or(0)), r.value(1), r.value(2)};
    const int inCima = griglia_->verticalScrollBar()->value();
    {
        FinestraComputo misure(stato_, interazione_, ini_, vociSenzaVuota(blocchi_), vociSenzaVuota(sezioni_), voce, this);
        misure.exec();
    }
    RicercaDocumenti();
    // The same row current and the same rows in view, as before.
    const int corrente = std::min(riga, modello_->rowCount() - 1);
    griglia_->setCurrentIndex(modello_->index(corrente, 1));
    griglia_->verticalScrollBar()->setValue(inCima);
}

void FinestraConsultaLVX::Ricalcola() {
    if (!stato_.DbLavoro || !interazione_.domanda(QStringLiteral("Confermi ricalcolo computo?")))
        return;
    QProgressDialog avanzamento(QStringLiteral("Ricalcolo del computo..."), QStringLiteral("Annulla"), 0, 100, this);
    avanzamento.setWindowTitle(QStringLiteral("Ricalcola"));
    avanzamento.setWindowModality(Qt::WindowModal);
    avanzamento.setMinimumDuration(400);
    const auto resoconto = [&] {
        Attesa attesa(interazione_, QStringLiteral("Ricalcolo del computo"));
        return lvx::Ricalcola(*stato_.DbLavoro, stato_.formati, [&](int fatte, int totali) {
            avanzamento.setMaximum(std::max(1, totali));
            avanzamento.setValue(std::min(fatte, avanzamento.maximum()));
            QApplication::processEvents();
            return !avanzamento.wasCanceled();
        });
    }();
    avanzamento.reset();
    if (!resoconto) {
        if (resoconto.errore().numero == Errore::Annullato)
            interazione_.messaggio(resoconto.errore().descrizione, Interazione::Icona::Informazione);
        else
            interazione_.MostraErrore(resoconto.errore());
        return;
    }
    RicercaDocumenti();
    if (resoconto->problemi.isEmpty())
        return;
    QStringList righe = resoconto->problemi.mid(0, problemiMostrati);
    if (resoconto->problemi.size() > problemiMostrati)
        righe << QStringLiteral("... e altre %1 righe.").arg(resoconto->problemi.size() - problemiMostrati);
    interazione_.messaggio(QStringLiteral("Ricalcolo eseguito su %1 righe; queste non hanno potuto essere valutate come "
                                          "dovuto (importo o quantità a zero):\n\n")
                                   .arg(resoconto->righe) +
                               righe.join(QLatin1Char('\n')),
                           Interazione::Icona::Avviso);
}

void FinestraConsultaLVX::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the frame again, and this window with it.
        collocata_ = true;
        ripristinaCollocazione(parentWidget() ? parentWidget() : this, *ini_, sezioneIni, chiavi(), Collocazione::Normale);
    }
    collocata_ = true;
    QWidget::showEvent(evento);
}

void FinestraConsultaLVX::closeEvent(QCloseEvent* evento) {
    salvaFinestraConGriglia(parentWidget() ? parentWidget() : this, *griglia_, ini_, sezioneIni, prefissoLarghezze, chiavi(),
                            interazione_);
    evento->accept();
}

void FinestraConsultaLVX::keyPressEvent(QKeyEvent* evento) {
    const bool senzaMaiuscole = !(evento->modifiers() & Qt::ShiftModifier);
    if (evento->key() == Qt::Key_F5 && senzaMaiuscole) {
        RicercaDocumenti();
        return;
    }
    if (evento->key() == Qt::Key_F3 && senzaMaiuscole && listaArchivi_) {
        listaArchivi_();
        return;
    }
    QWidget::keyPressEvent(evento);
}

bool FinestraConsultaLVX::eventFilter(QObject* oggetto, QEvent* evento) {
    // Enter on a row opens its lines, as a double-click does.
    if (oggetto == griglia_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            apriMisure(griglia_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace lvx

#include "quantities/windows/FinestraEpuComputo.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/FinestraNote.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/RicercaElenco.h"
#include "pricelist/windows/FinestraVociElenco.h"
#include "quantities/ConsultaComputo.h"
#include "quantities/windows/FinestraTabelleLavoro.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace lvx {

namespace {

const QString sezioneIni = QStringLiteral("EPUcomputo");
const QString prefissoLarghezze = QStringLiteral("Richieste");
constexpr int colonnaSezioneEpu = 1;
constexpr int colonnaVoceEpu = 2;

Collocazione::Chiavi chiavi() { return {QStringLiteral("Height"), QStringLiteral("Width"), {}, {}, QStringLiteral("State")}; }

QStringList senzaVuota(const QComboBox* lista) {
    QStringList voci;
    for (int i = 1; i < lista->count(); ++i)
        voci << lista->itemText(i);
    return voci;
}

} // namespace

FinestraEpuComputo::FinestraEpuComputo(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                       std::function<void()> listaArchivi, QWidget* parent)
    : QWidget(parent), stato_(stato), interazione_(interazione), ini_(ini), listaArchivi_(std::move(listaArchivi)) {
    setObjectName(QStringLiteral("EPUcomputo"));
    setWindowTitle(stato_.CodiceLavoro + QStringLiteral(" - EPU computo"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 600);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* tabella : {"Sezioni", "Gruppi"}) {
        const QString nome = QString::fromLatin1(tabella);
        QAction* a = barra->addAction(nome, this, [this, nome] {
            apriTabelleLavoro(*stato_.DbLavoro, nome, interazione_, ini_, this);
            caricaFiltri();
            RicercaDocumenti();
        });
        a->setObjectName(nome);
    }
    QAction* stampa = barra->addAction(QStringLiteral("Stampa"), this, [this] {
        Q_EMIT nonDisponibile(QStringLiteral("Stampa Elenco Prezzi"));
    });
    stampa->setObjectName(QStringLiteral("Stampa"));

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
    etichetta("Se&z.", sezioni_, 2);
    etichetta(" &Gr.", gruppi_, 2);
    etichetta(" &Voce", voce_, 1);
    for (QComboBox* lista : {sezioni_, gruppi_}) {
        ignoraRotellaSenzaFuoco(lista);
        connect(lista, &QComboBox::activated, this, &FinestraEpuComputo::RicercaDocumenti);
    }
    connect(voce_, &QLineEdit::textEdited, this, &FinestraEpuComputo::RicercaDocumenti);

    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(LayoutGriglia::da(QStringLiteral("7411111744747"), QStringLiteral("4444444444444"),
                                              QStringLiteral("pr.|Sez.|Voce|Ridotta|Estesa|Sub|U.M.|Prezzo|%SIC|%MdO|€ MdO|Gruppo|ID|")));
    modello_->impostaSolaLettura(true);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Richieste"));
    griglia_->impostaModello(modello_);
    griglia_->impostaMenuRighe(false);
    griglia_->impostaLarghezzeInCaratteri({4, 14, 30, 30, 20, 6, 12, 6, 6, 10, 4, 6});
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneIni, prefissoLarghezze);
    griglia_->installEventFilter(this);
    connect(griglia_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { apriVoce(i.row()); });
    connect(griglia_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { mostraEstesa(i.row()); });

    auto* barraStato = new QStatusBar(this);
    barraStato->setSizeGripEnabled(false);
    estesa_ = new QLabel(this);
    estesa_->setObjectName(QStringLiteral("Estesa"));
    estesa_->setToolTip(QStringLiteral("Doppio clic: la descrizione estesa per intero"));
    estesa_->installEventFilter(this);
    barraStato->addWidget(estesa_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addLayout(filtri);
    layout->addWidget(griglia_, 1);
    layout->addWidget(barraStato);
    caricaFiltri();
    RicercaDocumenti();
}

void FinestraEpuComputo::caricaFiltri() {
    if (!stato_.DbLavoro)
        return;
    const struct {
        QComboBox* lista;
        Risultato<QStringList> (*voci)(Archivio&);
    } filtri[] = {{sezioni_, sezioniLavoro}, {gruppi_, gruppiLavoro}};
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

void FinestraEpuComputo::RicercaDocumenti() {
    if (!stato_.DbLavoro)
        return;
    const auto righe = RicercaEpuComputo(
        *stato_.DbLavoro, {{}, codiceDiVoceFiltro(sezioni_->currentText()), codiceDiVoceFiltro(gruppi_->currentText()), voce_->text()});
    if (!righe) {
        interazione_.MostraErrore(righe.errore());
        return;
    }
    modello_->caricaRighe(*righe + QList<QStringList>{QStringList()});
}

void FinestraEpuComputo::mostraEstesa(int riga) {
    estesa_->clear();
    if (!stato_.DbLavoro || riga < 0 || riga >= modello_->rowCount())
        return;
    const QStringList r = modello_->riga(riga);
    if (r.value(colonnaVoceEpu - 1).isEmpty())
        return;
    // Read again by key: the list may be older than the item.
    const auto voce = stato_.DbLavoro->cerca(tabelle::Epu, {r.value(colonnaSezioneEpu - 1), r.value(colonnaVoceEpu - 1)});
    if (voce && *voce)
        estesa_->setText((*voce)->valore(campi::epu::DescEstesa).toString());
}

void FinestraEpuComputo::apriVoce(int riga) {
    if (!stato_.DbLavoro || riga < 0 || riga >= modello_->rowCount())
        return;
    if (stato_.DbLavoro->solaLettura()) {
        interazione_.messaggio(QStringLiteral("Il lavoro è in sola lettura: le voci si possono consultare ma non modificare."),
                               Interazione::Icona::Informazione);
        return;
    }
    const QStringList r = modello_->riga(riga);
    FinestraVociElenco::Apertura a;
    a.modo = ModoElenco::Lvx;
    a.sezione = r.value(colonnaSezioneEpu - 1);
    a.codice = r.value(colonnaVoceEpu - 1);
    a.sezioni = senzaVuota(sezioni_);
    a.gruppi = senzaVuota(gruppi_);
    a.listaArchivi = listaArchivi_;
    const int inCima = griglia_->verticalScrollBar()->value();
    {
        FinestraVociElenco voce(*stato_.DbLavoro, a, interazione_, ini_, this);
        voce.exec();
    }
    RicercaDocumenti();
    griglia_->setCurrentIndex(modello_->index(std::min(riga, modello_->rowCount() - 1), 1));
    griglia_->verticalScrollBar()->setValue(inCima);
}

bool FinestraEpuComputo::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == estesa_ && evento->type() == QEvent::MouseButtonDblClick && !estesa_->text().isEmpty()) {
        FinestraNote::mostra(modello_->cella(griglia_->currentIndex().row(), colonnaVoceEpu), estesa_->text(), this);
        return true;
    }
    if (oggetto == griglia_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            apriVoce(griglia_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void FinestraEpuComputo::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the frame again, and this window with it.
        collocata_ = true;
        ripristinaCollocazione(parentWidget() ? parentWidget() : this, *ini_, sezioneIni, chiavi(), Collocazione::Normale);
    }
    collocata_ = true;
    QWidget::showEvent(evento);
}

void FinestraEpuComputo::closeEvent(QCloseEvent* evento) {
    salvaFinestraConGriglia(parentWidget() ? parentWidget() : this, *griglia_, ini_, sezioneIni, prefissoLarghezze, chiavi(),
                            interazione_);
    evento->accept();
}

void FinestraEpuComputo::keyPressEvent(QKeyEvent* evento) {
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

} // namespace lvx

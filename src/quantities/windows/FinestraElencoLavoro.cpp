/*
 * Base list window over the open job: the constructor sets the title, toolbar and an empty filter
 * row, and a subclass adds filter lists with aggiungiFiltro or aggiungiLista and table actions
 * with aggiungiTabella, then must call completa, which adds the "Voce" box, the read-only grid and
 * the status bar and loads the filters. A change of filter, typing in "Voce", F5 or coming back
 * from a table calls the virtual RicercaDocumenti, whose rows return through mostraRighe. Opening
 * a row by double-click or Enter goes through apriRiga to the virtual apri and then refreshes.
 * Column widths are kept in the ini under sezioneIni_ with a prefix that cambiaDisposizione can
 * switch.
 */
#include "quantities/windows/FinestraElencoLavoro.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/FinestraNote.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/windows/FinestraVociElenco.h"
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

// A list window keeps its size and state, not its position (a child window opens where the frame puts it).
Collocazione::Chiavi chiavi() { return {QStringLiteral("Height"), QStringLiteral("Width"), {}, {}, QStringLiteral("State")}; }

} // namespace

FinestraElencoLavoro::FinestraElencoLavoro(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                           std::function<void()> listaArchivi, const QString& sezioneIni,
                                           const QString& titolo, QWidget* parent)
    : QWidget(parent), stato_(stato), interazione_(interazione), ini_(ini), listaArchivi_(std::move(listaArchivi)),
      sezioneIni_(sezioneIni) {
    setObjectName(sezioneIni);
    setWindowTitle(stato_.CodiceLavoro + QStringLiteral(" - ") + titolo);
    // The window is destroyed when closed, so nothing may keep a pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 620);
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Toolbar1"));
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // filtri_ has no parent until completa puts it into the window's column.
    filtri_ = new QHBoxLayout;
}

// The list starts empty; caricaFiltri fills it from voci with a blank first item, which stands for
// no filter.
QComboBox* FinestraElencoLavoro::aggiungiFiltro(const char* didascalia, const char* nome, VociFiltro voci) {
    auto* lista = new QComboBox(this);
    lista->setObjectName(QString::fromLatin1(nome));
    auto* etichetta = new QLabel(QString::fromUtf8(didascalia), this);
    etichetta->setBuddy(lista);
    filtri_->addWidget(etichetta);
    filtri_->addWidget(lista, 2);
    ignoraRotellaSenzaFuoco(lista);
    // activated fires only on the user's choice, not on the refill in caricaFiltri.
    connect(lista, &QComboBox::activated, this, [this] { RicercaDocumenti(); });
    liste_ << std::pair{lista, voci};
    return lista;
}

// Unlike aggiungiFiltro, these items are fixed and never reloaded.
QComboBox* FinestraElencoLavoro::aggiungiLista(const char* didascalia, const char* nome, const QStringList& voci) {
    auto* lista = new QComboBox(this);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->addItems(voci);
    auto* etichetta = new QLabel(QString::fromUtf8(didascalia), this);
    etichetta->setBuddy(lista);
    filtri_->addWidget(etichetta);
    filtri_->addWidget(lista, 1);
    ignoraRotellaSenzaFuoco(lista);
    connect(lista, &QComboBox::activated, this, [this] { RicercaDocumenti(); });
    return lista;
}

void FinestraElencoLavoro::aggiungiTabella(const QString& tabella) {
    QAction* a = barra_->addAction(tabella, this, [this, tabella] {
        if (!stato_.DbLavoro)
            return;
        apriTabelleLavoro(*stato_.DbLavoro, tabella, interazione_, ini_, this);
        // The table just edited may have changed the filters' items, so they are reloaded before
        // the list.
        caricaFiltri();
        RicercaDocumenti();
    });
    a->setObjectName(tabella);
    a->setToolTip(tabella);
}

void FinestraElencoLavoro::completa(const LayoutGriglia& layout, const QList<int>& larghezze,
                                    const QString& prefissoLarghezze, bool senzaNumeroRiga) {
    // Must come after every filter has been added, since "Voce" is placed last and caricaFiltri
    // runs over liste_ here.
    prefissoLarghezze_ = prefissoLarghezze;
    senzaNumeroRiga_ = senzaNumeroRiga;
    voce_ = new QLineEdit(this);
    voce_->setObjectName(QStringLiteral("Dati0"));
    voce_->setMaxLength(50);
    auto* etichetta = new QLabel(QStringLiteral(" &Voce"), this);
    etichetta->setBuddy(voce_);
    filtri_->addWidget(etichetta);
    filtri_->addWidget(voce_, 1);
    // textEdited, not textChanged, so only typing searches, never a text set by code.
    connect(voce_, &QLineEdit::textEdited, this, [this] { RicercaDocumenti(); });

    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(layout);
    modello_->impostaSolaLettura(true);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Richieste"));
    griglia_->impostaModello(modello_);
    griglia_->impostaMenuRighe(false);
    if (senzaNumeroRiga)
        griglia_->nascondiNumeroRiga();
    griglia_->impostaLarghezzeInCaratteri(larghezze);
    // The widths in characters are the default; the ones stored in the ini override them.
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneIni_, prefissoLarghezze_);
    griglia_->installEventFilter(this);
    connect(griglia_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { apriRiga(i.row()); });

    barraStato_ = new QStatusBar(this);
    barraStato_->setSizeGripEnabled(false);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(barra_);
    colonna->addLayout(filtri_);
    colonna->addWidget(griglia_, 1);
    colonna->addWidget(barraStato_);
    caricaFiltri();
}

void FinestraElencoLavoro::cambiaDisposizione(const LayoutGriglia& layout, const QList<int>& larghezze,
                                              const QString& prefissoLarghezze) {
    // The same prefix changes nothing, not even the layout.
    if (prefissoLarghezze == prefissoLarghezze_)
        return;
    // The widths of the current layout are written under the old prefix before it is replaced.
    if (ini_ && !griglia_->scriviLarghezze(*ini_, sezioneIni_, prefissoLarghezze_))
        interazione_.messaggio(QStringLiteral("Impossibile salvare le larghezze delle colonne nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    prefissoLarghezze_ = prefissoLarghezze;
    modello_->impostaLayout(layout);
    if (senzaNumeroRiga_)
        griglia_->nascondiNumeroRiga();
    griglia_->impostaLarghezzeInCaratteri(larghezze);
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneIni_, prefissoLarghezze_);
}

void FinestraElencoLavoro::caricaFiltri() {
    if (!stato_.DbLavoro)
        return;
    for (const auto& [lista, voci] : liste_) {
        // The current choice is kept across the refill: when it is gone, findText gives -1 and max
        // picks the blank item, so that filter is cleared.
        const QString scelta = lista->currentText();
        const auto lette = voci(*stato_.DbLavoro);
        // A list that cannot be read keeps its old items and the other lists are still loaded.
        if (!lette) {
            interazione_.MostraErrore(lette.errore());
            continue;
        }
        lista->clear();
        lista->addItem(QString());
        lista->addItems(*lette);
        lista->setCurrentIndex(std::max(0, lista->findText(scelta)));
    }
}

QStringList FinestraElencoLavoro::vociSenzaVuota(const QComboBox* lista) {
    QStringList voci;
    // Starts at 1 to skip the blank item.
    for (int i = 1; i < lista->count(); ++i)
        voci << lista->itemText(i);
    return voci;
}

void FinestraElencoLavoro::mostraRighe(const QList<QStringList>& righe) {
    // One empty row is always appended, the last row, which opens a new item.
    modello_->caricaRighe(righe + QList<QStringList>{QStringList()});
}

void FinestraElencoLavoro::apriRiga(int riga) {
    // The empty last row counts in rowCount, so it can be opened.
    if (!stato_.DbLavoro || riga < 0 || riga >= modello_->rowCount())
        return;
    // apri may change the rows; after the refresh the cursor goes back to the same row number,
    // clamped to the last row, and the scroll position is restored: row 10 opened from 11 rows
    // with 8 left puts it on row 7.
    const int inCima = griglia_->verticalScrollBar()->value();
    apri(riga);
    RicercaDocumenti();
    griglia_->setCurrentIndex(modello_->index(std::min(riga, modello_->rowCount() - 1), 1));
    griglia_->verticalScrollBar()->setValue(inCima);
}

void FinestraElencoLavoro::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // Set first: applying a maximised state shows the frame again, and this window with it.
        collocata_ = true;
        // The size and state go to the parent frame when there is one, since that is what the user
        // resizes.
        ripristinaCollocazione(parentWidget() ? parentWidget() : this, *ini_, sezioneIni_, chiavi(), Collocazione::Normale);
    }
    collocata_ = true;
    QWidget::showEvent(evento);
}

void FinestraElencoLavoro::closeEvent(QCloseEvent* evento) {
    // Needs the grid, so completa must have run before the window can close.
    salvaFinestraConGriglia(parentWidget() ? parentWidget() : this, *griglia_, ini_, sezioneIni_, prefissoLarghezze_,
                            chiavi(), interazione_);
    evento->accept();
}

void FinestraElencoLavoro::keyPressEvent(QKeyEvent* evento) {
    // Shift+F5 and Shift+F3 fall through to QWidget.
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

QLabel* FinestraElencoLavoro::aggiungiDescrizioneEstesa() {
    // Must follow completa, which creates the status bar it joins.
    estesa_ = new QLabel(this);
    estesa_->setObjectName(QStringLiteral("Estesa"));
    estesa_->setToolTip(QStringLiteral("Doppio clic: la descrizione estesa per intero"));
    estesa_->installEventFilter(this);
    barraStato_->addWidget(estesa_, 1);
    return estesa_;
}

// Needs an open job, which is dereferenced unchecked.
void FinestraElencoLavoro::apriVoce(int riga, ModoElenco modo, const QComboBox* sezioni, const QComboBox* gruppi,
                                    const QString& soloLettura) {
    if (stato_.DbLavoro->solaLettura()) {
        interazione_.messaggio(soloLettura, Interazione::Icona::Informazione);
        return;
    }
    // Column 0 gives the section and column 1 the code; the empty last row gives both blank.
    const QStringList r = modello_->riga(riga);
    FinestraVociElenco::Apertura a;
    a.modo = modo;
    a.sezione = r.value(0);
    a.codice = r.value(1);
    a.sezioni = vociSenzaVuota(sezioni);
    a.gruppi = vociSenzaVuota(gruppi);
    a.listaArchivi = listaArchivi_;
    FinestraVociElenco voce(*stato_.DbLavoro, a, interazione_, ini_, this);
    voce.exec();
}

bool FinestraElencoLavoro::eventFilter(QObject* oggetto, QEvent* evento) {
    // Only with text shown; the full view is titled with column 2 of the current row.
    if (oggetto == estesa_ && estesa_ && evento->type() == QEvent::MouseButtonDblClick && !estesa_->text().isEmpty()) {
        FinestraNote::mostra(modello_->cella(griglia_->currentIndex().row(), 2), estesa_->text(), this);
        return true;
    }
    // Enter on a row opens it, as a double-click does.
    if (oggetto == griglia_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            apriRiga(griglia_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace lvx

/*
 * Builds a filter row (section, group, type, code, words), a read-only grid of matching items and
 * a two-panel status bar, and keeps the grid in step with the filters. Every filter change ends in
 * RicercaDocumenti, which builds a FiltroElenco from the boxes, loads the rows and moves to the
 * first one, whose extended description mostraDescrizione puts in the first panel. The
 * caricamento_ flag is raised while lists are filled or reset, so the index changes they report
 * start no search. A section change clears the type and refills the type list through
 * RicercaCapitoli. Enter or a double-click on a row with a code emits voceScelta with that row's
 * section and code.
 */
#include "pricelist/windows/PannelloVociElenco.h"

#include "archive/Archivio.h"
#include "base/Interazione.h"
#include "input/windows/FinestraNote.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/RicercaElenco.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QVBoxLayout>

namespace lvx {

namespace {

// The code box accepts at most this many characters.
constexpr int lunghezzaCodice = 50;

// Eleven columns, one character of each of the first two strings per column; column 1 holds the
// section and column 2 the code, which sezioneCorrente and codiceCorrente read.
LayoutGriglia layoutLista() {
    return LayoutGriglia::da(QStringLiteral("74111174474"), QStringLiteral("44444444444"),
                             QStringLiteral("pr.|Sez.|Voce|Descrizione|Sub|U.M.|Prezzo|%SIC|%MdO|manodopera|Gruppo|"));
}

} // namespace

PannelloVociElenco::PannelloVociElenco(Archivio& elenco, Interazione& interazione, const QStringList& sezioniProprie,
                                       QWidget* parent)
    : QWidget(parent), elenco_(elenco), interazione_(interazione), sezioniProprie_(!sezioniProprie.isEmpty()) {
    sezione_ = new QComboBox(this);
    sezione_->setObjectName(QStringLiteral("Sezione"));
    gruppo_ = new QComboBox(this);
    gruppo_->setObjectName(QStringLiteral("Gruppo"));
    capitolo_ = new QComboBox(this);
    capitolo_->setObjectName(QStringLiteral("Capitolo"));
    // With this policy a list's width follows the 18-character minimum, not its longest entry.
    for (QComboBox* lista : {sezione_, gruppo_, capitolo_}) {
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lista->setMinimumContentsLength(18);
    }
    codice_ = new QLineEdit(this);
    codice_->setObjectName(QStringLiteral("Dati0"));
    codice_->setMaxLength(lunghezzaCodice);
    cerca_ = new QLineEdit(this);
    cerca_->setObjectName(QStringLiteral("Cerca"));
    cerca_->setPlaceholderText(QStringLiteral("parole della descrizione o del codice (almeno 2 lettere)"));
    cerca_->setClearButtonEnabled(true);

    auto* filtri = new QGridLayout;
    const struct {
        const char* etichetta;
        QWidget* campo;
    } campi[] = {{"Se&z.", sezione_}, {"&Gr.", gruppo_}, {"&Tipi", capitolo_}, {"&Voce", codice_}, {"&Cerca", cerca_}};
    int colonna = 0;
    for (const auto& c : campi) {
        auto* etichetta = new QLabel(QString::fromUtf8(c.etichetta), this);
        etichetta->setBuddy(c.campo);
        filtri->addWidget(etichetta, 0, colonna++);
        filtri->addWidget(c.campo, 0, colonna++);
    }
    // After the loop colonna is 10, so column 9, the word box, takes the row's spare width.
    filtri->setColumnStretch(colonna - 1, 1);

    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(layoutLista());
    modello_->impostaSolaLettura(true);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Richieste"));
    griglia_->impostaModello(modello_);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Widths until the user sets his own (kept in the settings file): room for what each column holds.
    griglia_->impostaLarghezzeInCaratteri({4, 13, 34, 28, 6, 11, 6, 6, 11, 6});
    griglia_->horizontalHeader()->setStretchLastSection(true);
    // The grid's filter catches Enter to choose the current item; the description label's filter
    // catches its double-click.
    griglia_->installEventFilter(this);

    auto* barra = new QStatusBar(this);
    barra->setSizeGripEnabled(false);
    descrizione_ = new QLabel(this);
    descrizione_->setObjectName(QStringLiteral("pannello1"));
    descrizione_->setToolTip(QStringLiteral("Doppio clic per leggere tutta la descrizione"));
    descrizione_->installEventFilter(this);
    // A long description is cut at the panel's edge, never widening the window.
    descrizione_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    descrizione_->setMinimumWidth(1);
    conteggio_ = new QLabel(this);
    conteggio_->setObjectName(QStringLiteral("pannello2"));
    barra->addWidget(descrizione_, 1);
    barra->addWidget(conteggio_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(filtri);
    layout->addWidget(griglia_, 1);
    layout->addWidget(barra);

    // Stays raised until the constructor returns, so the lists filled here and reset by the first
    // searches below start no search of their own.
    QScopedValueRollback carica(caricamento_, true);
    riempiListe();
    if (sezioniProprie_) {
        sezione_->addItems(sezioniProprie);
    }

    // The search runs with the type list at -1, so without a type filter; then RicercaCapitoli
    // refills it under caricamento_, so selecting its empty entry does not search again.
    connect(sezione_, &QComboBox::currentIndexChanged, this, [this] {
        if (caricamento_)
            return;
        // Types belong to a section: a type of the section left behind would empty the list.
        {
            QScopedValueRollback carica(caricamento_, true);
            capitolo_->setCurrentIndex(-1);
        }
        RicercaDocumenti();
        RicercaCapitoli();
    });
    // Group and type changes search at once, except while a list is being filled or reset.
    for (QComboBox* lista : {gruppo_, capitolo_})
        connect(lista, &QComboBox::currentIndexChanged, this, [this] {
            if (!caricamento_)
                RicercaDocumenti();
        });
    // textEdited comes only from typing, so a caller that sets the box's text must call
    // RicercaDocumenti itself.
    connect(codice_, &QLineEdit::textEdited, this, &PannelloVociElenco::RicercaDocumenti);
    connect(cerca_, &QLineEdit::textEdited, this, &PannelloVociElenco::RicercaDocumenti);
    // Must come before the first search: RicercaDocumenti reads the words only when the box is
    // enabled.
    controllaRicercaPerParole();
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PannelloVociElenco::mostraDescrizione);
    connect(griglia_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        if (indice.isValid() && !codiceCorrente().isEmpty())
            Q_EMIT voceScelta(sezioneCorrente(), codiceCorrente());
    });

    RicercaDocumenti();
    RicercaCapitoli();
}

// A failed read is shown but the list still gets its empty first entry, so a failing sezioniElenco
// leaves only the "all" entry.
void PannelloVociElenco::riempiListe() {
    if (!sezioniProprie_) {
        const auto sezioni = sezioniElenco(elenco_);
        if (!sezioni)
            interazione_.MostraErrore(sezioni.errore());
        sezione_->addItem(QString());
        sezione_->addItems(sezioni.valoreOppure({}));
    }
    const auto gruppi = gruppiElenco(elenco_);
    if (!gruppi)
        interazione_.MostraErrore(gruppi.errore());
    gruppo_->addItem(QString());
    gruppo_->addItems(gruppi.valoreOppure({}));
}

QStringList PannelloVociElenco::vociSezioni() const {
    QStringList voci;
    // Index 0 is skipped only when it is the empty "all" entry: with its own sections every entry
    // is one. Entries "", "A - x", "B - y" give two.
    for (int i = sezioniProprie_ ? 0 : 1; i < sezione_->count(); ++i)
        voci << sezione_->itemText(i);
    return voci;
}

QStringList PannelloVociElenco::vociGruppi() const {
    QStringList voci;
    // The group list always starts with the empty entry riempiListe adds.
    for (int i = 1; i < gruppo_->count(); ++i)
        voci << gruppo_->itemText(i);
    return voci;
}

void PannelloVociElenco::RicercaCapitoli() {
    QScopedValueRollback carica(caricamento_, true);
    capitolo_->clear();
    // The section is the first character of the entry's code; with no section chosen the type list
    // stays empty, at index -1, and no type filter applies.
    const QString sezione = sezione_->currentIndex() >= 0 ? codiceDiVoceFiltro(sezione_->currentText()).left(1) : QString();
    if (sezione.isEmpty())
        return;
    const auto tipi = lvx::RicercaCapitoli(elenco_, sezione);
    if (!tipi) {
        interazione_.MostraErrore(tipi.errore());
        return;
    }
    capitolo_->addItem(QString());
    capitolo_->addItems(*tipi);
    // Index 0 is the empty entry: no type filter.
    capitolo_->setCurrentIndex(0);
}

void PannelloVociElenco::RicercaDocumenti() {
    voceDescritta_.clear(); // read the description again: the item may have been changed meanwhile
    FiltroElenco filtro;
    // The section test is >= 0 because with its own sections index 0 is a real section; the group
    // and type tests skip the empty first entry.
    if (sezione_->currentIndex() >= 0)
        filtro.sezione = codiceDiVoceFiltro(sezione_->currentText()).left(1);
    if (gruppo_->currentIndex() > 0)
        filtro.gruppo = codiceDiVoceFiltro(gruppo_->currentText()).left(1);
    if (capitolo_->currentIndex() > 0)
        filtro.tipo = codiceDiVoceFiltro(capitolo_->currentText());
    filtro.codice = codice_->text();
    if (cerca_->isEnabled()) {
        filtro.parole = paroleDellaCasella(cerca_->text());
    }

    // The wait cursor covers only the search and is restored before any error box.
    const auto trovate = [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto r = lvx::RicercaDocumenti(elenco_, filtro);
        QApplication::restoreOverrideCursor();
        return r;
    }();
    griglia_->setUpdatesEnabled(false);
    // On failure the grid is emptied and the count cleared, so rows from earlier filters are not
    // left looking like matches.
    if (!trovate) {
        modello_->caricaRighe({});
        conteggio_->clear();
        griglia_->setUpdatesEnabled(true);
        interazione_.MostraErrore(trovate.errore());
        return;
    }
    modello_->caricaRighe(trovate->righe);
    griglia_->setUpdatesEnabled(true);
    const qsizetype mostrate = trovate->righe.size(); // none: caricaRighe left one empty row
    // With 1500 matches and 1000 rows returned, the count says 1500 found and the first 1000
    // shown.
    if (trovate->trovate > mostrate)
        conteggio_->setText(QStringLiteral("Voci trovate: %1; mostrate le prime %2 (restringere i filtri per vedere le altre)")
                                .arg(trovate->trovate)
                                .arg(mostrate));
    else
        conteggio_->setText(QStringLiteral("Voci trovate: %1").arg(trovate->trovate));
    // Moving to row 0 reports a row change that mostraDescrizione handles; the direct call covers
    // a current row that did not change, and voceDescritta_ keeps it to one lookup.
    griglia_->setCurrentIndex(modello_->index(0, 1));
    mostraDescrizione();
}

void PannelloVociElenco::controllaRicercaPerParole() {
    // The word index is made when the price list is opened for browsing; a read-only file may lack it.
    const auto stato = statoIndiceParole(elenco_);
    // Enabled only when the index state is read and present; a failed read puts its error in the
    // tooltip instead of the explanation.
    const bool pronto = stato && *stato == StatoIndiceParole::Presente;
    cerca_->setEnabled(pronto);
    if (!pronto)
        cerca_->setToolTip(!stato ? stato.errore().descrizione
                                  : QStringLiteral("La ricerca per parole richiede l'indice delle descrizioni, che in un elenco "
                                                   "prezzi in sola lettura non si può creare."));
}

QString PannelloVociElenco::sezioneCorrente() const {
    const QModelIndex i = griglia_->currentIndex();
    // No current index, as after an empty reload, gives an empty string.
    return i.isValid() ? modello_->cella(i.row(), 1) : QString();
}

QString PannelloVociElenco::codiceCorrente() const {
    const QModelIndex i = griglia_->currentIndex();
    return i.isValid() ? modello_->cella(i.row(), 2) : QString();
}

QString PannelloVociElenco::testoPannello(int pannello) const {
    // Panel 1 is the description, 2 the count; any other number gives an empty string.
    return pannello == 1 ? descrizione_->text() : pannello == 2 ? conteggio_->text() : QString();
}

void PannelloVociElenco::mostraDescrizione() {
    if (codiceCorrente().isEmpty()) {
        descrizione_->clear();
        voceDescritta_.clear();
        return;
    }
    // A refresh moves to its first row, which also reports the row change: one lookup serves both.
    const QString voce = sezioneCorrente() + QChar(0x1f) + codiceCorrente();
    if (voce == voceDescritta_)
        return;
    voceDescritta_ = voce;
    const auto estesa = DescrizioneVoce(elenco_, sezioneCorrente(), codiceCorrente(), campi::voci::DescEstesa);
    // A failed lookup leaves the panel empty and shows no error.
    descrizione_->setText(estesa.valoreOppure(QString()));
}

bool PannelloVociElenco::eventFilter(QObject* oggetto, QEvent* evento) {
    // Returning true consumes the double-click; an empty description lets it through.
    if (oggetto == descrizione_ && evento->type() == QEvent::MouseButtonDblClick && !descrizione_->text().isEmpty()) {
        FinestraNote::mostra(codiceCorrente(), descrizione_->text(), this);
        return true;
    }
    if (oggetto == griglia_ && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // Enter chooses only on a row with a code and is consumed; other keys reach the grid.
        if ((tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) && !codiceCorrente().isEmpty()) {
            Q_EMIT voceScelta(sezioneCorrente(), codiceCorrente());
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void PannelloVociElenco::keyPressEvent(QKeyEvent* evento) {
    // Shift+F5 is passed on to QWidget.
    if (evento->key() == Qt::Key_F5 && !(evento->modifiers() & Qt::ShiftModifier)) {
        RicercaDocumenti();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace lvx

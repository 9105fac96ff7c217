/*
 * Edits the measurement lines of one item in one block as a modal dialog: the block and section
 * combo boxes and the code box make the key, LetturaDati looks up the item and loads its lines
 * into the grid, and each committed expression is valued with the item's prices. mostrata_
 * remembers the key whose lines the grid holds, so chiaveCambiata compares each change of the
 * boxes with it and saves or merges the lines before reloading. caricamento_ is raised whenever
 * the code itself moves the boxes or reloads the grid, so those moves are not taken for the
 * user's. Closing goes through done, which offers the unsaved lines first.
 */
#include "quantities/windows/FinestraComputo.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "input/Espressione.h"
#include "input/Numeri.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/RicercaElenco.h"
#include "pricelist/windows/FinestraConsultaEPU.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace lvx {

namespace {

namespace cm = colonneMisure;

const QString sezioneIni = QStringLiteral("Computo");
const QString prefissoLarghezze = QStringLiteral("Colonna");
const QString modelloPrezzo = QStringLiteral("#,##0.000");

// The header row starts with an empty title for the grid's first column, then the six fixed
// titles, then one "C1|", "C2|"... per code column.
LayoutGriglia layoutMisure() {
    QString intestazioni = QStringLiteral("|Descr.|Espr.|Q.|€ Imp.|€ Mdo|ID|");
    for (int k = 1; k <= campi::computo::numeroCodici; ++k)
        intestazioni += QStringLiteral("C%1|").arg(k);
    return LayoutGriglia::da(QStringLiteral("71177774444444444"), QString(cm::numero + 1, QLatin1Char('4')), intestazioni);
}

// The number of a block entry ("12 - SECONDO LOTTO"), 0 for none.
int bloccoDi(const QString& voce) { return static_cast<int>(leggiNumero(codiceDiVoceFiltro(voce)).value_or(0)); }

// Two keys name the same item when their block numbers match and their section and item codes
// match ignoring case, so retyping "a12" as "A12" does not reload the grid.
bool stessaVoce(const VoceComputo& a, const VoceComputo& b) {
    return a.blocco == b.blocco && a.sezione.compare(b.sezione, Qt::CaseInsensitive) == 0 &&
           a.voce.compare(b.voce, Qt::CaseInsensitive) == 0;
}

} // namespace

FinestraComputo::FinestraComputo(StatoProgramma& stato, Interazione& interazione, FileIni* ini, const QStringList& blocchi,
                                 const QStringList& sezioni, const VoceComputo& voce, QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini) {
    setObjectName(QStringLiteral("Computo"));
    setWindowTitle(QStringLiteral("Computo Metrico Estimativo"));
    resize(960, 600);

    blocchi_ = new QComboBox(this);
    blocchi_->setObjectName(QStringLiteral("Blocco"));
    blocchi_->addItems(blocchi);
    sezioni_ = new QComboBox(this);
    sezioni_->setObjectName(QStringLiteral("Sezione"));
    sezioni_->addItems(sezioni);
    codice_ = new QLineEdit(this);
    codice_->setObjectName(QStringLiteral("Voce"));
    codice_->setMaxLength(20);
    codice_->setToolTip(QStringLiteral("Doppio clic: scelta della voce dall'elenco prezzi in consultazione"));
    // The filter gives the code box its double-click picker and makes Enter move to the grid (see
    // eventFilter).
    codice_->installEventFilter(this);
    ignoraRotellaSenzaFuoco(blocchi_);
    ignoraRotellaSenzaFuoco(sezioni_);
    auto* chiavi = new QHBoxLayout;
    const auto etichetta = [&](const char* testo, QWidget* casella) {
        auto* l = new QLabel(QString::fromUtf8(testo), this);
        l->setBuddy(casella);
        chiavi->addWidget(l);
        chiavi->addWidget(casella, casella == codice_ ? 1 : 2);
    };
    etichetta(" &Blocco", blocchi_);
    etichetta(" Se&z.", sezioni_);
    etichetta(" &Voce", codice_);

    descrizione_ = new QLabel(this);
    descrizione_->setObjectName(QStringLiteral("DesVoce"));
    descrizione_->setWordWrap(true);
    descrizione_->setFrameShape(QFrame::StyledPanel);
    descrizione_->setMinimumHeight(descrizione_->fontMetrics().lineSpacing() * 3);
    descrizione_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descrizione_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* barra = new QToolBar(this);
    QAction* memorizza = barra->addAction(QStringLiteral("Memorizza"), this, [this] { MemorizzaMisure(); });
    memorizza->setObjectName(QStringLiteral("Memorizza"));
    memorizza->setShortcut(QKeySequence::Save);
    memorizza->setToolTip(QStringLiteral("Memorizza le misure della voce (Ctrl+S)"));
    QAction* elimina = barra->addAction(QStringLiteral("Elimina"), this, &FinestraComputo::EliminaMisure);
    elimina->setObjectName(QStringLiteral("Elimina"));
    // With no job open, or a read-only one, both actions are disabled; MemorizzaMisure and
    // EliminaMisure test the same condition again, since they are also public.
    if (!stato_.DbLavoro || stato_.DbLavoro->solaLettura()) {
        memorizza->setEnabled(false);
        elimina->setEnabled(false);
        setWindowTitle(windowTitle() + QStringLiteral(" (sola lettura)"));
    }

    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(layoutMisure());
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Richieste"));
    griglia_->impostaModello(modello_);
    // The codings must be known before impostaColonne, which builds the code columns from them; if
    // they cannot be read the error is shown and codifiche_ keeps what it was constructed with.
    if (stato_.DbLavoro) {
        const auto codifiche = LeggiCodifiche(*stato_.DbLavoro);
        if (codifiche)
            codifiche_ = *codifiche;
        else
            interazione_.MostraErrore(codifiche.errore());
    }
    impostaColonne();
    // Saved widths are read after impostaColonne so they replace the widths in characters it sets.
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneIni, prefissoLarghezze);

    auto* barraStato = new QStatusBar(this);
    barraStato->setSizeGripEnabled(false);
    for (size_t i = 0; i < pannelli_.size(); ++i) {
        pannelli_[i] = new QLabel(this);
        barraStato->addWidget(pannelli_[i], 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(barra);
    layout->addLayout(chiavi);
    layout->addWidget(descrizione_);
    layout->addWidget(griglia_, 1);
    layout->addWidget(barraStato);

    // The keys of the hub's row.
    for (int i = 0; i < blocchi_->count(); ++i)
        if (bloccoDi(blocchi_->itemText(i)) == voce.blocco)
            blocchi_->setCurrentIndex(i);
    // Block 0 means no block: the reset also undoes a match with an entry whose number reads as 0.
    // Among several entries with one number the loop keeps the last.
    if (voce.blocco == 0)
        blocchi_->setCurrentIndex(-1);
    // Cleared first so an empty or unknown section leaves no entry chosen.
    sezioni_->setCurrentIndex(-1);
    for (int i = 0; i < sezioni_->count(); ++i)
        if (!voce.sezione.trimmed().isEmpty() &&
            codiceDiVoceFiltro(sezioni_->itemText(i)).compare(voce.sezione.trimmed(), Qt::CaseInsensitive) == 0)
            sezioni_->setCurrentIndex(i);
    codice_->setText(voce.voce.trimmed());

    // activated is emitted only for the user's choice, not for setCurrentIndex, so the code's own
    // moves of the boxes do not reach chiaveCambiata this way; the code box reports on Enter or on
    // losing focus.
    connect(blocchi_, &QComboBox::activated, this, &FinestraComputo::chiaveCambiata);
    connect(sezioni_, &QComboBox::activated, this, &FinestraComputo::chiaveCambiata);
    connect(codice_, &QLineEdit::editingFinished, this, &FinestraComputo::chiaveCambiata);
    // Only a commit in the expression column values the row; the value cells are not editable.
    connect(griglia_, &GrigliaModifica::cellaConfermata, this, [this](int riga, int colonna) {
        if (colonna == cm::Espressione)
            valutaRiga(riga);
    });
    // Loaded after the connections; a complete key puts the focus in the grid, otherwise in the
    // code box for the item to be typed.
    LetturaDati();
    (voce.completa() ? static_cast<QWidget*>(griglia_) : codice_)->setFocus();
}

// Entry c - 1 of colonne describes grid column c, the grid's first column having no entry; code
// column k is hidden unless the job shows that coding, and is editable only when the coding has
// values to choose from.
void FinestraComputo::impostaColonne() {
    QList<ColonnaGriglia> colonne(cm::numero);
    colonne[cm::Descrizione - 1].lunghezza = 250;
    colonne[cm::Espressione - 1].tag = QStringLiteral("XOL");
    colonne[cm::Espressione - 1].lunghezza = 250;
    for (int c : {cm::Quantita, cm::Importo, cm::Manodopera})
        colonne[c - 1].modificabile = false;
    colonne[cm::ID - 1].tag = QStringLiteral("SOL");
    colonne[cm::ID - 1].lunghezza = 7;
    for (int k = 1; k <= campi::computo::numeroCodici; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        ColonnaGriglia& c = colonne[cm::codice(k) - 1];
        // The empty entry first: choosing it clears the code.
        if (!codifiche_.voci[i].isEmpty())
            c.voci = QStringList{QString()} + codifiche_.voci[i];
        c.modificabile = !codifiche_.voci[i].isEmpty();
        griglia_->setColumnHidden(cm::codice(k), !codifiche_.mostrata[i]);
    }
    modello_->impostaColonne(colonne);
    // A read-only job marks the model read-only as well, on top of the per-column flags set above.
    if (stato_.DbLavoro && stato_.DbLavoro->solaLettura())
        modello_->impostaSolaLettura(true);
    // Widths in characters, in column order from Descr. to ID, then 4 for each code column.
    QList<int> larghezze{30, 24, 10, 10, 10, 6};
    for (int k = 1; k <= campi::computo::numeroCodici; ++k)
        larghezze << 4;
    griglia_->impostaLarghezzeInCaratteri(larghezze);
}

// The key the boxes show now, which may differ from mostrata_ until chiaveCambiata acts: block 0
// when none is chosen, the section cut to the first character of its code, the item code trimmed.
VoceComputo FinestraComputo::voce() const {
    return {bloccoDi(blocchi_->currentText()), codiceDiVoceFiltro(sezioni_->currentText()).left(1), codice_->text().trimmed()};
}

bool FinestraComputo::modificato() const { return modello_->modificato(); }

// caricamento_ is saved and restored rather than cleared, so a call made while another load is
// under way leaves the flag raised for it. valutata_ is emptied first: an incomplete key, or an
// item not found, shows no descriptions and values lines at price 0, while the lines of a complete
// key are read even when the item lookup fails.
void FinestraComputo::LetturaDati() {
    const bool prima = caricamento_;
    caricamento_ = true;
    mostrata_ = voce();
    valutata_ = {};
    QList<QStringList> righe;
    if (mostrata_.completa() && stato_.DbLavoro) {
        const auto trovata = cercaVoce(*stato_.DbLavoro, stato_.DbElenco.get(), mostrata_.sezione, mostrata_.voce);
        if (trovata)
            valutata_ = *trovata;
        else
            interazione_.MostraErrore(trovata.errore());
        const auto lette = lvx::LetturaMisure(*stato_.DbLavoro, mostrata_);
        if (lette)
            righe = *lette;
        else
            interazione_.MostraErrore(lette.errore());
    }
    mostraVoce();
    modello_->caricaRighe(righe);
    // The grid starts unmodified after loading, so only the user's own edits are offered for
    // saving.
    modello_->impostaModificato(false);
    caricamento_ = prima;
}

void FinestraComputo::mostraVoce() {
    // Without an item found, the description and the three panels are blanked.
    if (!valutata_.epu) {
        descrizione_->clear();
        for (QLabel* p : pannelli_)
            p->clear();
        return;
    }
    const Record& r = *valutata_.epu;
    descrizione_->setText(r.valore(campi::epu::DescRidotta).toString() + QLatin1Char('\n') +
                          r.valore(campi::epu::Descrizione).toString());
    // The tooltip marks an item taken from the price list being browsed, which still has to enter
    // the job's list.
    descrizione_->setToolTip(valutata_.daAggiungere
                                 ? QStringLiteral("Voce dell'elenco prezzi in consultazione: entra nell'elenco prezzi del "
                                                  "lavoro con la prima misura memorizzata")
                                 : QString());
    const PrezziVoce p = valutata_.prezzi();
    pannelli_[0]->setText(QStringLiteral("(U.M.) ") + r.valore(campi::epu::UM).toString());
    pannelli_[1]->setText(QStringLiteral("(P.U.) € ") + formatta(p.prezzo, modelloPrezzo));
    pannelli_[2]->setText(QStringLiteral("(P.U. MdO) € ") + formatta(p.manodopera, modelloPrezzo));
}

// The quantity and amount cells are rewritten from the expression in the model; a wrong expression
// is reported with its reason, but its cells are still written from esito.numero(). Example: "2*3"
// with a unit price of 1.5 gives a quantity of 6 and an amount of 9.
void FinestraComputo::valutaRiga(int riga) {
    const QString espressione = modello_->cella(riga, cm::Espressione);
    const EsitoEspressione esito = CalcolaEspressione(espressione);
    if (!esito.corretta())
        interazione_.messaggio(messaggioEspressioneNonCorretta + QStringLiteral(": ") + esito.motivo, Interazione::Icona::Avviso);
    const CelleValutazione celle = valutaInScrittura(esito.numero(), valutata_.prezzi());
    modello_->impostaCella(riga, cm::Quantita, celle.quantita);
    modello_->impostaCella(riga, cm::Importo, celle.importo);
    modello_->impostaCella(riga, cm::Manodopera, celle.manodopera);
}

// The open editor is committed first so the cell being typed is among the rows saved. An
// incomplete key with an untouched grid counts as saved, which lets lasciaVoce and done go on;
// with typed lines the save is refused until the key is named.
FinestraComputo::Esito FinestraComputo::MemorizzaMisure() {
    griglia_->confermaEditor();
    if (!stato_.DbLavoro || stato_.DbLavoro->solaLettura())
        return Esito::Fallito;
    if (!mostrata_.completa()) {
        if (!modello_->modificato())
            return Esito::Salvato;
        interazione_.messaggio(QStringLiteral("Indicare blocco, sezione e voce prima di memorizzare le misure."),
                               Interazione::Icona::Avviso);
        return Esito::Fallito;
    }
    if (!interazione_.domanda(QStringLiteral("Confermi memorizzazione modifiche?")))
        return Esito::Rinunciato;
    QList<QStringList> righe;
    for (int r = 0; r < modello_->rowCount(); ++r)
        righe << modello_->riga(r);
    // The wait indicator lives only inside the lambda, so it is gone before any error is shown.
    // The item's price-list record is passed only while it still has to be added to the job's
    // list.
    const auto salvate = [&] {
        Attesa attesa(interazione_, QStringLiteral("Memorizzazione delle misure"));
        return lvx::MemorizzaMisure(*stato_.DbLavoro, mostrata_, righe,
                                    valutata_.daAggiungere ? valutata_.epu : std::nullopt);
    }();
    if (!salvate) {
        interazione_.MostraErrore(salvate.errore());
        return Esito::Fallito;
    }
    // Once a positive count comes back, the item is treated as being in the job's list, so later
    // saves do not pass its record again.
    if (*salvate > 0)
        valutata_.daAggiungere = false;
    // The lines as stored: blank rows gone, the others numbered again.
    if (const auto lette = lvx::LetturaMisure(*stato_.DbLavoro, mostrata_)) {
        const bool prima = caricamento_;
        caricamento_ = true;
        modello_->caricaRighe(*lette);
        caricamento_ = prima;
    }
    // If the lines cannot be read back, the grid keeps the rows as typed; either way a successful
    // save leaves it unmodified.
    modello_->impostaModificato(false);
    return Esito::Salvato;
}

void FinestraComputo::EliminaMisure() {
    griglia_->confermaEditor();
    // Nothing to delete, or no right to delete: a beep and no question.
    if (!stato_.DbLavoro || stato_.DbLavoro->solaLettura() || !mostrata_.completa()) {
        interazione_.beep();
        return;
    }
    if (!interazione_.domanda(QStringLiteral("Confermi eliminazione Voce?")))
        return;
    if (const auto eliminate = lvx::EliminaMisure(*stato_.DbLavoro, mostrata_); !eliminate) {
        interazione_.MostraErrore(eliminate.errore());
        return;
    }
    // The code box is cleared under caricamento_ so chiaveCambiata does not act on it; LetturaDati
    // then finds an incomplete key and shows an empty grid, with the code box focused for the next
    // item.
    caricamento_ = true;
    codice_->clear();
    caricamento_ = false;
    LetturaDati();
    codice_->setFocus();
}

// Returns whether the keys may move on. An unmodified grid always may; for a complete key the save
// is attempted, and a refused question (Rinunciato) still counts as leaving, so the lines are
// dropped; only a failed save keeps the window on this item.
bool FinestraComputo::lasciaVoce() {
    griglia_->confermaEditor();
    if (!modello_->modificato())
        return true;
    // Lines typed before block, section and item were all given have nowhere to go: the user decides
    // whether to leave them or to stay and name the item.
    if (!mostrata_.completa())
        return interazione_.domanda(QStringLiteral("Le misure scritte non appartengono ancora a una voce (indicare blocco, "
                                                   "sezione e voce). Abbandonarle?"));
    return MemorizzaMisure() != Esito::Fallito;
}

void FinestraComputo::chiaveCambiata() {
    if (caricamento_)
        return;
    // The same item, as when the code box loses focus unchanged, needs no reload.
    const VoceComputo nuova = voce();
    if (stessaVoce(nuova, mostrata_))
        return;
    // Lines typed before the item was named belong to the item now named: they are kept, after the
    // lines it already has.
    if (!mostrata_.completa() && modello_->modificato() && nuova.completa()) {
        // The typed rows are taken before LetturaDati replaces them, and the item's stored rows
        // lose their blank ones. The typed rows are valued again because they were valued at price
        // 0 while no item was named, and the grid stays modified so the merge is offered for
        // saving.
        QList<QStringList> scritte;
        for (int r = 0; r < modello_->rowCount(); ++r)
            scritte << modello_->riga(r);
        LetturaDati();
        QList<QStringList> righe;
        for (int r = 0; r < modello_->rowCount(); ++r)
            if (!modello_->riga(r).join(QString()).trimmed().isEmpty())
                righe << modello_->riga(r);
        modello_->caricaRighe(righe + scritte);
        for (int r = static_cast<int>(righe.size()); r < modello_->rowCount(); ++r)
            valutaRiga(r);
        modello_->impostaModificato(true);
        return;
    }
    if (!lasciaVoce()) {
        // The save failed: the keys go back to the item whose lines the grid holds.
        caricamento_ = true;
        // The block entry with mostrata_'s number and the section with its code are chosen again,
        // under the raised flag like every move the code makes.
        for (int i = 0; i < blocchi_->count(); ++i)
            if (bloccoDi(blocchi_->itemText(i)) == mostrata_.blocco)
                blocchi_->setCurrentIndex(i);
        for (int i = 0; i < sezioni_->count(); ++i)
            if (codiceDiVoceFiltro(sezioni_->itemText(i)).compare(mostrata_.sezione, Qt::CaseInsensitive) == 0)
                sezioni_->setCurrentIndex(i);
        codice_->setText(mostrata_.voce);
        caricamento_ = false;
        return;
    }
    // The lines, if any, were saved or left, so the grid now loads the new key.
    LetturaDati();
}

// A picked item must have its section in the job's list, since the section box can only show
// those; otherwise the keys stay as they are. Code and section are set under caricamento_ and
// chiaveCambiata is then called once, so the change is handled with both keys in place; the block
// stays as chosen.
void FinestraComputo::scegliVoce() {
    if (!stato_.DbElenco) {
        interazione_.messaggio(QStringLiteral("Per dettaglio aprire elenco prezzi"), Interazione::Icona::Informazione);
        return;
    }
    QStringList sezioni;
    for (int i = 0; i < sezioni_->count(); ++i)
        sezioni << sezioni_->itemText(i);
    const auto scelta = FinestraSelezionaVoce::seleziona(*stato_.DbElenco, sezioni, sezioni_->currentIndex(), interazione_,
                                                         ini_, this);
    if (!scelta)
        return;
    int sezione = -1;
    for (int i = 0; i < sezioni_->count(); ++i)
        if (codiceDiVoceFiltro(sezioni_->itemText(i)).compare(scelta->sezione, Qt::CaseInsensitive) == 0)
            sezione = i;
    if (sezione < 0) {
        interazione_.messaggio(QStringLiteral("La sezione '%1' della voce scelta non è tra le sezioni del lavoro: "
                                              "aggiungerla nella tabella Sezioni del computo.")
                                   .arg(scelta->sezione),
                               Interazione::Icona::Avviso);
        return;
    }
    caricamento_ = true;
    codice_->setText(scelta->codice);
    sezioni_->setCurrentIndex(sezione);
    caricamento_ = false;
    chiaveCambiata();
}

bool FinestraComputo::eventFilter(QObject* oggetto, QEvent* evento) {
    // The double-click is consumed, so the code box does not also select a word.
    if (oggetto == codice_ && evento->type() == QEvent::MouseButtonDblClick) {
        scegliVoce();
        return true;
    }
    if (oggetto == codice_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // Enter is consumed and sends the focus to the grid; the code box losing focus emits
        // editingFinished, which carries the key change.
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            griglia_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void FinestraComputo::done(int risultato) {
    // Lines not saved are offered for saving; a save that fails keeps the window, and the lines, open.
    if (!lasciaVoce())
        return;
    // A failed write of the column widths is only reported; the window closes anyway.
    if (ini_ && !griglia_->scriviLarghezze(*ini_, sezioneIni, prefissoLarghezze, 50))
        interazione_.messaggio(QStringLiteral("Impossibile salvare le larghezze delle colonne nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    QDialog::done(risultato);
}

void FinestraComputo::closeEvent(QCloseEvent* evento) {
    // QDialog turns a close into reject(), which reaches done().
    evento->ignore();
    // Ignoring the event leaves closing to done, which may refuse it.
    done(QDialog::Rejected);
}

void FinestraComputo::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter moves in the grid and between boxes; it never closes the window
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

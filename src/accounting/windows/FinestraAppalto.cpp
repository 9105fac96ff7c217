/*
 * Edits the contract record in a five-tab dialog built from the box table of caselleAppalto. Box i
 * of that table is widget caselle_[i] and text i of the binder, so creaScheda, carica and testi
 * all walk the table in the same order. Text boxes go through the field manager, lists store their
 * position, and the three grids (variations, measured and lump-sum categories) store their grid
 * text. Changes are tracked by modificato_ together with each grid model's own flag, and
 * caricamento_ mutes the change signals while loading. Every way of closing runs done(), which
 * offers to save, saves the settings and reloads the contract into the program state.
 */
#include "accounting/windows/FinestraAppalto.h"

#include "accounting/CategorieAppalto.h"
#include "accounting/ContrattoAppalto.h"
#include "accounting/SchedaAppalto.h"
#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/ModelloGriglia.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"
#include "quantities/windows/FinestraSicurezza.h"
#include "state/DatiAppalto.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lvx {

namespace {

const QString sezioneIni = QStringLiteral("Appalto");
const QString suggerimentoCategorie =
    QStringLiteral("Usare il tasto di destra del mouse per attivare funzioni contestuali");

// The titles follow the order of SchedaAppalto, so tab s shows titoliSchede[s].
const char* const titoliSchede[] = {"Generale", "Contratto", "Importi", "Lavori a misura", "Lavori a corpo"};

// The three grids: their layout, the settings prefix of their column widths and their last column.
struct DisegnoGriglia {
    const char* campo;
    const char* prefisso;
    int ultimaColonna;
};
// ultimaColonna bounds the columns testi() writes back: 2 for Varianti (description, amount) and 4
// for the categories (code, description, amount, %).
const DisegnoGriglia disegni[] = {{"Varianti", "Colonna", 2}, {"Categorie", "Col_cat", 4}, {"Categorie1", "Col_cat1", 4}};

// An unknown field falls back to the Varianti design.
const DisegnoGriglia& disegno(const char* campo) {
    for (const DisegnoGriglia& d : disegni)
        if (qstrcmp(d.campo, campo) == 0)
            return d;
    return disegni[0];
}

bool eCampo(const CasellaAppalto& c, const char* campo) { return qstrcmp(c.campo, campo) == 0; }

ColonnaGriglia colonna(const char* tag, int lunghezza) {
    ColonnaGriglia c;
    c.tag = QString::fromLatin1(tag);
    c.lunghezza = lunghezza;
    return c;
}

} // namespace

FinestraAppalto::FinestraAppalto(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini), legame_(legameAppalto()) {
    setObjectName(sezioneIni);
    setWindowTitle(QStringLiteral("Informazioni APPALTO"));
    gestore_ = new GestoreCampi(this);
    // Typing marks a change only outside carica(), whose filling of the boxes would otherwise
    // count as an edit.
    connect(gestore_, &GestoreCampi::testoModificato, this, [this] {
        if (!caricamento_)
            modificato_ = true;
    });
    // There is one widget slot and one remembered list position per box; -1 means no position yet.
    caselle_.resize(static_cast<qsizetype>(caselleAppalto().size()));
    precedenti_.fill(-1, caselle_.size());

    schede_ = new QTabWidget(this);
    for (int s = 0; s < 5; ++s)
        schede_->addTab(creaScheda(s), QString::fromUtf8(titoliSchede[s]));

    auto pulsanti = creaPulsantiRecord(this);
    // The contract is one row with no key, so the record buttons offer no delete.
    pulsanti.elimina->hide();
    connect(pulsanti.memorizza, &QPushButton::clicked, this, [this] { Memorizza(); });
    // Close goes through reject() into done(), which offers to save.
    connect(pulsanti.chiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schede_, 1);
    layout->addLayout(pulsanti.riga);
    resize(760, 560);
}

FinestraAppalto::~FinestraAppalto() = default;

QWidget* FinestraAppalto::creaScheda(int scheda) {
    auto* pagina = new QWidget(this);
    auto* griglia = new QGridLayout(pagina);
    int riga = 0;
    const auto& caselle = caselleAppalto();
    for (size_t i = 0; i < caselle.size(); ++i) {
        const CasellaAppalto& c = caselle[i];
        // Boxes of other tabs are skipped, and those of this tab keep the table's order.
        if (static_cast<int>(c.scheda) != scheda)
            continue;
        QWidget* casella = nullptr;
        switch (c.genere) {
        case GenereCasella::Testo: {
            const Etichetta etichetta(QString::fromLatin1(c.tag));
            // The tag decides whether a box is multi-line. Such boxes get a plain text editor
            // about four lines high, where Tab moves focus instead of typing a tab.
            if (etichetta.multiriga()) {
                auto* testo = new QPlainTextEdit(pagina);
                testo->setTabChangesFocus(true);
                testo->setMaximumHeight(testo->fontMetrics().lineSpacing() * 4 + 12);
                casella = testo;
            } else {
                auto* testo = new QLineEdit(pagina);
                testo->setMaxLength(c.lunghezza);
                casella = testo;
            }
            gestore_->aggiungi(casella, etichetta, false);
            break;
        }
        case GenereCasella::Lista: {
            auto* lista = new QComboBox(pagina);
            ignoraRotellaSenzaFuoco(lista);
            const int indice = static_cast<int>(i);
            connect(lista, &QComboBox::activated, this, [this, indice, c](int posizione) {
                if (caricamento_)
                    return;
                // The two category codings do more than record a choice: changing one rebuilds a
                // category grid after confirmation.
                if (eCampo(c, "Codifica") || eCampo(c, "Codifica1")) {
                    sceltaCodificaCategorie(eCampo(c, "Codifica1"), posizione);
                    return;
                }
                // Other lists count as changed only when the position differs from the last loaded
                // or chosen one, so picking the same entry again is no change.
                if (posizione != precedenti_[indice])
                    modificato_ = true;
                precedenti_[indice] = posizione;
            });
            casella = lista;
            break;
        }
        case GenereCasella::Griglia:
            casella = creaGriglia(c.campo, pagina);
            break;
        }
        casella->setObjectName(QString::fromUtf8(c.campo));
        if (c.suggerimento)
            casella->setToolTip(QString::fromUtf8(c.suggerimento));
        caselle_[static_cast<qsizetype>(i)] = casella;
        auto* didascalia = new QLabel(QString::fromUtf8(c.etichetta), pagina);
        didascalia->setBuddy(casella);
        // Grids span both columns under their caption and take the row stretch; other boxes sit
        // beside their caption.
        if (c.genere == GenereCasella::Griglia) {
            griglia->addWidget(didascalia, riga++, 0, 1, 2);
            griglia->addWidget(casella, riga++, 0, 1, 2);
            griglia->setRowStretch(riga - 1, 1);
        } else {
            griglia->addWidget(didascalia, riga, 0);
            griglia->addWidget(casella, riga++, 1);
        }
    }
    if (scheda == static_cast<int>(SchedaAppalto::LavoriMisura) || scheda == static_cast<int>(SchedaAppalto::LavoriCorpo)) {
        const bool corpo = scheda == static_cast<int>(SchedaAppalto::LavoriCorpo);
        auto* incidenza = new QPushButton(QStringLiteral("C&alcolo incidenza sicurezza"), pagina);
        incidenza->setObjectName(corpo ? QStringLiteral("IncidenzaCorpo") : QStringLiteral("IncidenzaMisura"));
        // This is not an auto-default button, so Enter in a box never starts the incidence
        // calculation.
        incidenza->setAutoDefault(false);
        connect(incidenza, &QPushButton::clicked, this, [this, corpo] { incidenzaSicurezza(corpo); });
        griglia->addWidget(incidenza, riga++, 1, Qt::AlignRight);
    }
    griglia->setColumnStretch(1, 1);
    // A final stretch row keeps the boxes of the Generale and Importi tabs at the top.
    if (scheda != static_cast<int>(SchedaAppalto::LavoriMisura) && scheda != static_cast<int>(SchedaAppalto::LavoriCorpo) &&
        scheda != static_cast<int>(SchedaAppalto::Contratto))
        griglia->setRowStretch(riga, 1);
    return pagina;
}

GrigliaModifica* FinestraAppalto::creaGriglia(const char* campo, QWidget* genitore) {
    auto* griglia = new GrigliaModifica(genitore);
    auto* m = new ModelloGriglia(griglia);
    const bool variazioni = qstrcmp(campo, "Varianti") == 0;
    if (variazioni) {
        m->impostaLayout(LayoutGriglia::da(QStringLiteral("707"), QStringLiteral("744"), QStringLiteral("|Descrizione|Importo|")));
        m->impostaColonne({colonna("AOL", 50), colonna("DOL", 14)});
        griglia->impostaModello(m);
        // Variations: a description and an amount per row, and new rows can be added at the
        // bottom.
        griglia->impostaAggiungiInFondo(true);
        varianti_ = griglia;
    } else {
        m->impostaLayout(LayoutGriglia::da(QStringLiteral("70077"), QStringLiteral("74444"),
                                           QStringLiteral("|Cod.|Descrizione|Importo|%|")));
        m->impostaColonne({colonna("AOL", 2), colonna("AOL", 50), colonna("DOL", 14), colonna("DOL", 14)});
        griglia->impostaModello(m);
        // Categories use the custom context menu below instead of the grid's own row menu.
        griglia->impostaMenuRighe(false);
        griglia->impostaColonneDaTastiera({colonneCategoria::percentuale});
        griglia->setToolTip(suggerimentoCategorie);
        const bool corpo = qstrcmp(campo, "Categorie1") == 0;
        (corpo ? categorieCorpo_ : categorieMisura_) = griglia;
        griglia->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(griglia, &QWidget::customContextMenuRequested, this, [this, griglia, corpo](const QPoint& punto) {
            // An open editor is committed first, so duplicate, delete or percentages see the value
            // just typed. A right-click on a cell makes it the current one.
            griglia->confermaEditor();
            if (const QModelIndex sotto = griglia->indexAt(punto); sotto.isValid())
                griglia->setCurrentIndex(sotto);
            QMenu menu(griglia);
            menu.addAction(QStringLiteral("Duplica Categoria"), this, [this, corpo] { duplicaCategoria(corpo); });
            menu.addAction(QStringLiteral("Elimina Categoria"), this, [this, corpo] { eliminaCategoria(corpo); });
            menu.addSeparator();
            menu.addAction(QStringLiteral("Calcola percentuali"), this, [this, corpo] { calcolaPercentuali(corpo); });
            menu.exec(griglia->viewport()->mapToGlobal(punto));
        });
    }
    // Column 0 as wide as " 00 "; the widths the user left in the settings take their place.
    griglia->setColumnWidth(0, griglia->fontMetrics().horizontalAdvance(QStringLiteral(" 00 ")) + 8);
    // Default widths in characters. The widths saved in the settings, read next, take their place.
    griglia->impostaLarghezzeInCaratteri(variazioni ? QList<int>{50, 14} : QList<int>{5, 40, 14, 10});
    if (ini_)
        leggiLarghezzeColonne(*griglia, *ini_, sezioneIni, QString::fromLatin1(disegno(campo).prefisso));
    // The flag is sticky: once a change is seen it stays until carica or a save clears it.
    connect(griglia, &GrigliaModifica::cellaConfermata, this, [this] {
        if (!caricamento_)
            modificato_ = modificato_ || modello(varianti_)->modificato() || modello(categorieMisura_)->modificato() ||
                          modello(categorieCorpo_)->modificato();
    });
    return griglia;
}

// A grid that is not built yet gives no model.
ModelloGriglia* FinestraAppalto::modello(GrigliaModifica* griglia) const { return griglia ? griglia->modello() : nullptr; }

QComboBox* FinestraAppalto::lista(const char* campo) const {
    // An unknown field gives index -1, for which QList::value returns a null pointer. A box that
    // is not a list also gives null.
    return qobject_cast<QComboBox*>(caselle_.value(casellaAppalto(campo)));
}

// The dialog counts as changed when any grid model reports a change or when a box, list or action
// has set modificato_.
bool FinestraAppalto::modificato() const {
    for (GrigliaModifica* g : {varianti_, categorieMisura_, categorieCorpo_})
        if (g && g->modello()->modificato())
            return true;
    return modificato_;
}

void FinestraAppalto::caricaGriglia(GrigliaModifica* griglia, const QString& testo) {
    ModelloGriglia* m = griglia->modello();
    // The grid is cleared first, then filled from the grid text in rows 1 to 10000 and columns 1
    // to the layout's last. The flag is reset afterwards so that loading is not an edit.
    m->caricaRighe({});
    const int ultima = m->layout().colonne() - 1;
    GrigliaDaTesto(testo, *m, 1, 10000, 1, ultima);
    m->impostaModificato(false);
}

bool FinestraAppalto::carica() {
    // caricamento_ stays on for the whole load and is reset on every exit. Otherwise the change
    // signals would stay muted, or the filling would mark changes.
    caricamento_ = true;
    // Every coding list needs the coding titles, so failing to read them stops the load before the
    // record is read.
    const auto voci = vociCodifiche(*stato_.DbLavoro);
    if (!voci) {
        caricamento_ = false;
        interazione_.MostraErrore(voci.errore());
        return false;
    }
    QStringList testi;
    // The texts come back in box order, testi[i] for caselle_[i].
    const auto letto = legame_.LeggiRecord(*stato_.DbLavoro, testi);
    if (!letto) {
        caricamento_ = false;
        interazione_.MostraErrore(letto.errore());
        return false;
    }
    const auto& caselle = caselleAppalto();
    for (size_t i = 0; i < caselle.size(); ++i) {
        const CasellaAppalto& c = caselle[i];
        QWidget* casella = caselle_[static_cast<qsizetype>(i)];
        const QString& testo = testi[static_cast<qsizetype>(i)];
        switch (c.genere) {
        case GenereCasella::Testo:
            GestoreCampi::impostaTesto(casella, testo);
            break;
        case GenereCasella::Griglia:
            caricaGriglia(static_cast<GrigliaModifica*>(casella), testo);
            break;
        case GenereCasella::Lista: {
            auto* lista = static_cast<QComboBox*>(casella);
            const bool modo = eCampo(c, "Appl_ribasso");
            lista->clear();
            // The lists are refilled at each load: Appl_ribasso with the discount modes, every
            // other list with the coding titles.
            lista->addItems(modo ? vociModoRibasso() : *voci);
            const int posizione = modo ? posizioneModoRibasso(testo) : posizioneCodifica(testo, static_cast<int>(voci->size()));
            lista->setCurrentIndex(posizione);
            // The position is remembered so that choosing the loaded entry again is not a change,
            // and a refused coding change can go back to it.
            precedenti_[static_cast<qsizetype>(i)] = posizione;
            break;
        }
        }
    }
    modificato_ = false;
    caricamento_ = false;
    return true;
}

// Builds the texts in the same box order carica reads them. A list at index 2 stores "3"; one with
// no choice (-1) stores "0".
QStringList FinestraAppalto::testi() const {
    QStringList t;
    const auto& caselle = caselleAppalto();
    for (size_t i = 0; i < caselle.size(); ++i) {
        QWidget* casella = caselle_[static_cast<qsizetype>(i)];
        switch (caselle[i].genere) {
        case GenereCasella::Testo:
            t << GestoreCampi::testo(casella);
            break;
        case GenereCasella::Griglia: {
            const ModelloGriglia* m = static_cast<GrigliaModifica*>(casella)->modello();
            t << testoDaGriglia(*m, 1, m->rowCount(), 1, disegno(caselle[i].campo).ultimaColonna);
            break;
        }
        case GenereCasella::Lista:
            t << testoPosizione(static_cast<QComboBox*>(casella)->currentIndex());
            break;
        }
    }
    return t;
}

// Only text boxes are checked, in table order, and the first one the field manager rejects stops
// the check.
bool FinestraAppalto::validaCaselle() {
    for (QWidget* casella : caselle_)
        if ((qobject_cast<QLineEdit*>(casella) || qobject_cast<QPlainTextEdit*>(casella)) && !gestore_->valida(casella))
            return false;
    return true;
}

FinestraAppalto::Esito FinestraAppalto::Memorizza() {
    // Open cell editors are committed so that the values typed last are saved.
    for (GrigliaModifica* g : {varianti_, categorieMisura_, categorieCorpo_})
        g->confermaEditor();
    if (!validaCaselle())
        return Esito::Fallito;
    // Refusing returns Rinunciato, which done() treats as closing without saving.
    if (!interazione_.domanda(QStringLiteral("Vuoi salvare i cambiamenti?")))
        return Esito::Rinunciato;
    // Variation rows with neither description nor amount go, from the bottom, keeping one row.
    ModelloGriglia* v = varianti_->modello();
    // With rows 0-2 where rows 1 and 2 are blank, row 2 goes and then row 1, leaving row 0. If
    // every row is blank, row 0 stays because the loop stops at one row.
    for (int r = v->rowCount() - 1; r >= 0 && v->rowCount() > 1; --r)
        if (v->cella(r, 1).trimmed().isEmpty() && v->cella(r, 2).trimmed().isEmpty())
            v->eliminaRiga(r);
    // A category listed twice would have its amount credited twice by the incidence.
    for (const bool corpo : {false, true}) {
        const ModelloGriglia* m = categorie(corpo)->modello();
        if (const auto doppio = codiceCategoriaRipetuto(m->tabella(), m->rowCount())) {
            interazione_.messaggio(QStringLiteral("Il codice di categoria \"%1\" compare più volte nelle categorie dei "
                                                  "lavori %2: ogni categoria va indicata una volta sola.")
                                       .arg(*doppio, corpo ? QStringLiteral("a corpo") : QStringLiteral("a misura")),
                                   Interazione::Icona::Avviso);
            schede_->setCurrentIndex(static_cast<int>(corpo ? SchedaAppalto::LavoriCorpo : SchedaAppalto::LavoriMisura));
            return Esito::Fallito;
        }
    }
    // testi() is taken after the cleanup, so the trimmed variations are what gets written.
    if (const auto scritto = legame_.ScriviRecord(*stato_.DbLavoro, testi()); !scritto) {
        interazione_.MostraErrore(scritto.errore());
        return Esito::Fallito;
    }
    modificato_ = false;
    // The flags are cleared after a save so that done() does not offer to save again.
    for (GrigliaModifica* g : {varianti_, categorieMisura_, categorieCorpo_})
        g->modello()->impostaModificato(false);
    // Saved all the same: the documents will say so again when they need the share.
    if (const auto cifre = leggiCifreContratto(*stato_.DbLavoro); cifre)
        if (const auto avviso = avvisoQuotaSicurezza(*cifre))
            interazione_.messaggio(*avviso + QStringLiteral(" Il contratto è stato salvato."), Interazione::Icona::Avviso);
    return Esito::Salvato;
}

// Rebuilds a category grid from the chosen coding. The list shows the new entry only once the grid
// is rebuilt; every refusal or failure puts back the previous position.
void FinestraAppalto::sceltaCodificaCategorie(bool corpo, int posizione) {
    QComboBox* l = lista(corpo ? "Codifica1" : "Codifica");
    const int indice = casellaAppalto(corpo ? "Codifica1" : "Codifica");
    const int precedente = precedenti_[indice];
    if (posizione == precedente) {
        l->setCurrentIndex(precedente);
        return;
    }
    // "-" is the entry of a coding that has no title.
    if (posizione < 0 || l->itemText(posizione) == QLatin1String("-") ||
        !interazione_.domanda(QStringLiteral("Confermi modifica parametri categorie?"))) {
        l->setCurrentIndex(precedente);
        return;
    }
    interazione_.InizioAttesa();
    // List positions count from 0 and coding numbers from 1, so position 2 asks for coding 3.
    const auto righe = RegolaGrigliaTotali(*stato_.DbLavoro, posizione + 1, stato_.formati);
    interazione_.FineAttesa();
    if (!righe) {
        interazione_.MostraErrore(righe.errore());
        l->setCurrentIndex(precedente);
        return;
    }
    l->setCurrentIndex(posizione);
    precedenti_[indice] = posizione;
    // At least one row is written even when the coding gives none, and columns 1 to 4 fill the
    // category layout.
    caricaGriglia(categorie(corpo), ScriviGriglia(*righe, 1, std::max(1, righe->righe()), 1, 4));
    // caricaGriglia cleared the grid's own flag, so the change is recorded here.
    modificato_ = true;
}

void FinestraAppalto::duplicaCategoria(bool corpo) {
    GrigliaModifica* g = categorie(corpo);
    ModelloGriglia* m = g->modello();
    // With no current row, row 0 is duplicated.
    const int r = std::max(0, g->currentIndex().row());
    const QStringList copia = m->riga(r);
    m->inserisciRiga(r);
    for (int c = 0; c < copia.size(); ++c)
        m->impostaCella(r, c + 1, copia[c]);
    modificato_ = true;
}

void FinestraAppalto::eliminaCategoria(bool corpo) {
    GrigliaModifica* g = categorie(corpo);
    // With no current row, row 0 is deleted.
    g->modello()->eliminaRiga(std::max(0, g->currentIndex().row()));
    modificato_ = true;
}

void FinestraAppalto::calcolaPercentuali(bool corpo) {
    ModelloGriglia* m = categorie(corpo)->modello();
    // Percentages are computed on a copy of the table, whose rows count from 1. Only the
    // percentage column is copied back into the model, whose rows count from 0.
    TabellaTesto t = m->tabella();
    CalcoloPercentuali(t, m->rowCount(), stato_.formati.App_Imp_Cal);
    for (int r = 1; r <= m->rowCount(); ++r)
        m->impostaCella(r - 1, colonneCategoria::percentuale, t.cella(colonneCategoria::percentuale, r));
    modificato_ = true;
}

void FinestraAppalto::incidenzaSicurezza(bool corpo) {
    // The safety window opens with this dialog as its parent. Afterwards the record counts as
    // changed whatever happened there, so closing offers a save.
    FinestraSicurezza::Sicurezza(stato_, interazione_, ini_, corpo ? QStringLiteral("A Corpo") : QStringLiteral("A Misura"),
                                 {}, this);
    modificato_ = true;
}

void FinestraAppalto::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        // The placement is restored only on the first show.
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraAppalto::salvaImpostazioni() {
    if (!ini_)
        return;
    bool scritto = salvaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra());
    for (const DisegnoGriglia& d : disegni) {
        const int i = casellaAppalto(d.campo);
        // Each grid's widths are written even after an earlier write fails, since the write is
        // evaluated before && scritto. One warning covers every failure.
        scritto = scriviLarghezzeColonne(*static_cast<GrigliaModifica*>(caselle_[i]), *ini_, sezioneIni,
                                         QString::fromLatin1(d.prefisso)) &&
                  scritto;
    }
    if (!scritto)
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
}

void FinestraAppalto::done(int risultato) {
    // Every way of closing first offers to save what changed; a save that fails keeps the window, and
    // what was typed, open.
    for (GrigliaModifica* g : {varianti_, categorieMisura_, categorieCorpo_})
        g->confermaEditor();
    if (modificato() && Memorizza() == Esito::Fallito)
        return;
    // The settings are saved on every close, whether or not the record was saved.
    salvaImpostazioni();
    // The accounting windows read the contract from the program's state: refreshed whatever happened.
    if (stato_.lavoroAperto())
        if (const auto caricato = CaricaDatiAppalto(*stato_.DbLavoro, stato_.contratto); !caricato)
            interazione_.MostraErrore(caricato.errore());
    QDialog::done(risultato);
}

void FinestraAppalto::closeEvent(QCloseEvent* evento) {
    // QDialog turns a close into reject(), which reaches done().
    evento->ignore();
    // ignore() leaves the closing to done(), which can keep the window open after a failed save.
    done(QDialog::Rejected);
}

void FinestraAppalto::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter moves between boxes; it never closes the window
    QDialog::keyPressEvent(evento);
}

void FinestraAppalto::Appalto(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QWidget* parent) {
    // Nothing opens without a job. The dialog is modal and is shown only if its record loaded.
    if (!stato.lavoroAperto())
        return;
    FinestraAppalto finestra(stato, interazione, ini, parent);
    if (finestra.carica())
        finestra.exec();
}

} // namespace lvx

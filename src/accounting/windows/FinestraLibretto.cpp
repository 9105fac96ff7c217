// FinestraLibretto: the window's building, the reading of a measurement and the behaviour of its boxes
// (key, item, codes, detail lines). Its commands are in FinestraLibrettoComandi.cpp.
#include "accounting/windows/FinestraLibretto.h"

#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/Date.h"
#include "input/Espressione.h"
#include "input/ModelloGriglia.h"
#include "input/Numeri.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/RicercaElenco.h"
#include "quantities/ConsultaComputo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace lvx {

namespace {

namespace cm = caselleMisura;

// Pattern of the measured quantity: thousands grouped, three decimals.
const QString modelloQuantita = QStringLiteral("#,##0.000");
// Prefix of the keys under which the detail grid's column widths are read from and saved to the
// type's ini section.
const QString prefissoLarghezze = QStringLiteral("Col_mis");

// The detail grid: description (column 1), expression, partial.
constexpr int colonnaSviluppo = 2;
// This column is made read-only below (colonne[2]); only valutaRiga writes it.
constexpr int colonnaParziale = 3;

// One ini section per type, so each kind of book keeps its own position and column widths.
QString sezioneIni(TipoLibretto tipo) {
    return tipo == TipoLibretto::Corpo ? QStringLiteral("LavoriAcorpo") : QStringLiteral("LavoriAmisura");
}

// The window keeps its position, not its size.
Collocazione::Chiavi chiavi() { return {{}, {}, QStringLiteral("Alto"), QStringLiteral("Sinistra"), {}}; }

// An empty text, a zero, or text that is not a number becomes "1"; any other number is kept
// trimmed. Example: "" → "1", "0" → "1", " 12 " → "12".
QString numeroChiave(const QString& testo) {
    const auto n = leggiNumero(testo);
    return !n || *n == 0 ? QStringLiteral("1") : testo.trimmed();
}

} // namespace

// Builds the boxes, the detail grid, the figures and the buttons, lays them out, then connects the
// field manager's enter, leave and text signals. legame_ is made from the type and the formats,
// and its field order is the index order of caselle_.
FinestraLibretto::FinestraLibretto(StatoProgramma& stato, Interazione& interazione, FileIni* ini, TipoLibretto tipo,
                                   std::function<void()> listaArchivi, QWidget* parent)
    : QWidget(parent), stato_(stato), interazione_(interazione), ini_(ini), tipo_(tipo),
      listaArchivi_(std::move(listaArchivi)), legame_(legameMisura(tipo, stato.formati)) {
    const bool corpo = tipo_ == TipoLibretto::Corpo;
    setObjectName(corpo ? QStringLiteral("LavoriAcorpo") : QStringLiteral("LavoriAmisura"));
    setWindowTitle(corpo ? QStringLiteral("Misurazioni contabilità a corpo") : QStringLiteral("Libretto delle misure"));
    setAttribute(Qt::WA_DeleteOnClose);
    gestore_ = new GestoreCampi(this);
    // Sized by the type's field count so the caselleMisura indices address it directly. No box is
    // ever put in the Sviluppi slot: testi and impostaTesti read and write that field through the
    // grid model.
    caselle_.resize(cm::numero(tipo_));

    // The boxes, in tab order.
    nuovaRiga(cm::Libretto, "Libretto", 4);
    nuovaRiga(cm::Misura, "Misura", 6);
    caselle_[cm::Misura]->setToolTip(QStringLiteral("Doppio clic: il primo numero libero del libretto"));
    // The filter catches the double click on this box; eventFilter answers it with
    // primoNumeroUtile.
    caselle_[cm::Misura]->installEventFilter(this);
    nuovaRiga(cm::DataMisura, "DataMisura", 10);
    articolo_ = new QLineEdit(this);
    articolo_->setObjectName(QStringLiteral("Articolo"));
    articolo_->setMaxLength(7);
    articolo_->setAlignment(Qt::AlignRight);
    // The article box is not one of caselle_: it is filled from the item found and handled on its
    // own in casellaLasciata.
    gestore_->aggiungi(articolo_, Etichetta(QStringLiteral("IOL")), false);
    sezioni_ = new QComboBox(this);
    sezioni_->setObjectName(QStringLiteral("Sezione"));
    ignoraRotellaSenzaFuoco(sezioni_);
    if (stato_.DbLavoro) {
        if (const auto voci = sezioniLavoro(*stato_.DbLavoro))
            sezioni_->addItems(*voci);
        else
            interazione_.MostraErrore(voci.errore());
    }
    // No section is chosen until a measurement or an article is read.
    sezioni_->setCurrentIndex(-1);
    // The record's section code lives in this hidden one-character box; the visible combo only
    // shows it and writes it.
    nuovaRiga(cm::Sezione, "CodiceSezione", 1)->hide();
    nuovaRiga(cm::Voce, "Voce", 20);
    nuovaRiga(cm::Categoria, "Categoria", 2)->setToolTip(QStringLiteral("Categorie definite su informazioni appalto"));
    if (!corpo)
        nuovaRiga(cm::CodiceSuppl, "CodiceSuppl", 5);
    nuovaRiga(cm::Codifica2, "Codifica2", 5);
    nuovaRiga(cm::Codifica3, "Codifica3", 5);
    nuovaRiga(cm::Codifica4, "Codifica4", 5);

    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(LayoutGriglia::da(QStringLiteral("7007"), QStringLiteral("7444"),
                                              QStringLiteral("|Descrizione|Sviluppo|Parziale|")));
    // Description up to 50 characters; expression column tagged "XOL", up to 200; partial
    // read-only.
    QList<ColonnaGriglia> colonne(3);
    colonne[0].lunghezza = 50;
    colonne[1].tag = QStringLiteral("XOL");
    colonne[1].lunghezza = 200;
    colonne[2].modificabile = false;
    modello_->impostaColonne(colonne);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Sviluppi"));
    griglia_->impostaModello(modello_);
    griglia_->impostaAggiungiInFondo(true);
    griglia_->impostaLarghezzeInCaratteri({40, 40, 12});
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneIni(tipo_), prefissoLarghezze);
    modello_->caricaRighe({});

    auto* annotazioni = new QPlainTextEdit(this);
    annotazioni->setObjectName(QStringLiteral("Annotazioni"));
    // Three text lines tall plus a margin for the frame.
    annotazioni->setFixedHeight(annotazioni->fontMetrics().lineSpacing() * 3 + 10);
    caselle_[cm::Annotazioni] = annotazioni;
    // The notes box takes the label of its record field and is not a key field.
    gestore_->aggiungi(annotazioni, legame_.campi()[cm::Annotazioni].etichetta, false);
    nuovaRiga(cm::Allegati, "Allegati", 50);

    for (QLabel*& d : descrizioni_) {
        d = new QLabel(this);
        d->setWordWrap(true);
        d->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    descrizioni_[0]->setObjectName(QStringLiteral("DescRidotta"));
    descrizioni_[1]->setObjectName(QStringLiteral("Descrizione"));
    // Four description labels: one beside the category and one beside each of the three codes, as
    // ombra() maps them.
    for (size_t i = 0; i < ombre_.size(); ++i) {
        ombre_[i] = new QLabel(this);
        ombre_[i]->setObjectName(QStringLiteral("Ombra%1").arg(i));
    }
    const char* nomiCifre[] = {"UM", "Quantita", "PrezzoOfferto", "Importo", "ManodoperaUnitaria", "Manodopera"};
    for (size_t i = 0; i < cifre_.size(); ++i) {
        cifre_[i] = new QLabel(this);
        cifre_[i]->setObjectName(QString::fromLatin1(nomiCifre[i]));
        cifre_[i]->setFrameShape(QFrame::StyledPanel);
        // The unit of measure is centred, the five amounts right-aligned.
        cifre_[i]->setAlignment(i == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        cifre_[i]->setMinimumWidth(90);
    }

    // The layout.
    auto* modulo = new QGridLayout;
    // Puts a caption in the given column, bound to the box so its & letter moves the focus there,
    // and the box in the next column spanning estensione columns.
    const auto posa = [&](int riga, int colonna, const char* didascalia, QWidget* w, int estensione = 1) {
        auto* e = new QLabel(QString::fromUtf8(didascalia), this);
        e->setBuddy(w);
        modulo->addWidget(e, riga, colonna);
        modulo->addWidget(w, riga, colonna + 1, 1, estensione);
    };
    posa(0, 0, " Numero &Libretto", caselle_[cm::Libretto]);
    posa(0, 2, " Numero &Misura", caselle_[cm::Misura]);
    posa(0, 4, " &Data Misura", caselle_[cm::DataMisura]);
    posa(1, 0, " &Articolo (ID)", articolo_);
    posa(1, 2, " &Sezione", sezioni_);
    posa(1, 4, " &VOCE", caselle_[cm::Voce]);
    modulo->addWidget(descrizioni_[0], 2, 0, 1, 6);
    modulo->addWidget(descrizioni_[1], 3, 0, 1, 6);
    posa(4, 0, " Cat. &opere", caselle_[cm::Categoria]);
    modulo->addWidget(ombre_[0], 4, 2, 1, 2);
    if (!corpo)
        posa(4, 4, " Var. D. L.", caselle_[cm::CodiceSuppl]);
    // Row 0 holds the measured-works captions (codes), row 1 the lump-sum ones (categories); the
    // box indices are the same for both.
    const char* didascalieCodici[2][3] = {{" Cod. finanz.", " Cod.manod.", " Cod.suppl."},
                                          {" Cat. finanz.", " Cat. manod.", " Cat. suppl."}};
    for (int k = 0; k < 3; ++k) {
        posa(5 + k, 0, didascalieCodici[corpo ? 1 : 0][k], caselle_[cm::Codifica2 + k]);
        // ombre_[k + 1] sits beside Codifica2 + k, matching what ombra() returns for that box.
        modulo->addWidget(ombre_[static_cast<size_t>(k + 1)], 5 + k, 2, 1, 4);
    }
    // The figures under their captions.
    auto* figure = new QGridLayout;
    const char* didascalieCifre[] = {"U.M.", "Quantità", "Prezzo offerto", "Importo", "MdO unitaria", "Manodopera"};
    for (size_t i = 0; i < cifre_.size(); ++i) {
        auto* didascalia = new QLabel(QString::fromUtf8(didascalieCifre[i]), this);
        didascalia->setAlignment(Qt::AlignCenter);
        figure->addWidget(didascalia, 0, static_cast<int>(i));
        figure->addWidget(cifre_[i], 1, static_cast<int>(i));
        figure->setColumnStretch(static_cast<int>(i), 1);
    }
    auto* altri = new QGridLayout;
    auto* eAnnotazioni = new QLabel(QStringLiteral(" A&nnotazioni"), this);
    eAnnotazioni->setBuddy(annotazioni);
    altri->addWidget(eAnnotazioni, 0, 0);
    altri->addWidget(annotazioni, 0, 1);
    auto* eAllegati = new QLabel(QStringLiteral(" All&egati"), this);
    eAllegati->setBuddy(caselle_[cm::Allegati]);
    altri->addWidget(eAllegati, 1, 0);
    altri->addWidget(caselle_[cm::Allegati], 1, 1);

    const PulsantiRecord pulsanti = creaPulsantiRecord(this);
    memorizza_ = pulsanti.memorizza;
    elimina_ = pulsanti.elimina;
    ricalcola_ = new QPushButton(QStringLiteral("&Ricalcola"), this);
    ricalcola_->setObjectName(QStringLiteral("Ricalcola"));
    ricalcola_->setFocusPolicy(Qt::NoFocus);
    // Inserted just before "Chiudi", so it shows to the left of it.
    pulsanti.riga->insertWidget(pulsanti.riga->indexOf(pulsanti.chiudi), ricalcola_);
    // Duplication exists only for lump-sum books; for the measured ones duplica_ stays unset,
    // which aggiornaPulsanti checks before touching it.
    if (corpo) {
        duplica_ = new QPushButton(QStringLiteral("&Duplica misure"), this);
        duplica_->setObjectName(QStringLiteral("Duplica"));
        duplica_->setFocusPolicy(Qt::NoFocus);
        pulsanti.riga->insertWidget(pulsanti.riga->indexOf(pulsanti.chiudi), duplica_);
        connect(duplica_, &QPushButton::clicked, this, &FinestraLibretto::DuplicaMisure);
    }
    connect(memorizza_, &QPushButton::clicked, this, [this] { Memorizza(); });
    connect(elimina_, &QPushButton::clicked, this, &FinestraLibretto::Elimina);
    connect(ricalcola_, &QPushButton::clicked, this, &FinestraLibretto::Ricalcola);
    connect(pulsanti.chiudi, &QPushButton::clicked, this, &FinestraLibretto::chiudi);

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(modulo);
    auto* eSviluppi = new QLabel(QStringLiteral(" Svil&uppi"), this);
    eSviluppi->setBuddy(griglia_);
    colonna->addWidget(eSviluppi);
    colonna->addWidget(griglia_, 1);
    colonna->addLayout(figure);
    colonna->addLayout(altri);
    colonna->addLayout(pulsanti.riga);

    // Tab order: the boxes as declared, the grid before the notes.
    QList<QWidget*> ordine{caselle_[cm::Libretto], caselle_[cm::Misura], caselle_[cm::DataMisura], articolo_, sezioni_,
                           caselle_[cm::Voce], caselle_[cm::Categoria]};
    if (!corpo)
        ordine << caselle_[cm::CodiceSuppl];
    ordine << caselle_[cm::Codifica2] << caselle_[cm::Codifica3] << caselle_[cm::Codifica4] << griglia_ << annotazioni
           << caselle_[cm::Allegati];
    for (int i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    // No job open, or a job opened read-only: the title says so and the grid takes no edits; the
    // buttons are disabled in aggiornaPulsanti.
    const bool solaLettura = !stato_.DbLavoro || stato_.DbLavoro->solaLettura();
    if (solaLettura) {
        setWindowTitle(windowTitle() + QStringLiteral(" (sola lettura)"));
        modello_->impostaSolaLettura(true);
    }
    connect(gestore_, &GestoreCampi::campoEntrato, this, &FinestraLibretto::casellaEntrata);
    connect(gestore_, &GestoreCampi::campoLasciato, this, &FinestraLibretto::casellaLasciata);
    // A typed change counts only outside loading and only for non-key fields, since a new key
    // selects another measurement instead of editing this one. The article box is not in caselle_
    // (index -1) and is counted in articoloLasciato.
    connect(gestore_, &GestoreCampi::testoModificato, this, [this](QWidget* c) {
        const int i = static_cast<int>(caselle_.indexOf(c));
        if (!caricamento_ && i >= 0 && !legame_.eCampoChiave(i))
            modificato_ = true;
    });
    connect(sezioni_, &QComboBox::activated, this, &FinestraLibretto::sezioneScelta);
    // Only a confirmed expression recomputes its partial; description edits leave the figures
    // alone.
    connect(griglia_, &GrigliaModifica::cellaConfermata, this, [this](int riga, int colonna) {
        if (colonna == colonnaSviluppo)
            valutaRiga(riga);
    });
    aggiornaPulsanti();
}

FinestraLibretto::~FinestraLibretto() = default;

QLineEdit* FinestraLibretto::nuovaRiga(int indice, const char* nome, int lunghezza) {
    auto* riga = new QLineEdit(this);
    riga->setObjectName(QString::fromLatin1(nome));
    riga->setMaxLength(lunghezza);
    const CampoRecord& campo = legame_.campi()[indice];
    if (campo.etichetta.numerica())
        riga->setAlignment(Qt::AlignRight);
    caselle_[indice] = riga;
    gestore_->aggiungi(riga, campo.etichetta, legame_.eCampoChiave(indice));
    return riga;
}

// One text per field, in caselle_ order, which is also the field order legame_ reads and writes.
// The Sviluppi field is built from every grid row through sviluppiDaRighe.
QStringList FinestraLibretto::testi() const {
    QStringList t;
    for (int i = 0; i < caselle_.size(); ++i) {
        if (i == cm::Sviluppi) {
            QList<QStringList> righe;
            for (int r = 0; r < modello_->rowCount(); ++r)
                righe << modello_->riga(r);
            t << sviluppiDaRighe(righe);
        } else {
            t << GestoreCampi::testo(caselle_[i]);
        }
    }
    return t;
}

// Missing entries read as empty, so impostaTesti({}) clears every field. caricamento_ stays true
// throughout so the manager's signals mark nothing changed, and the grid's own flag is cleared at
// the end.
void FinestraLibretto::impostaTesti(const QStringList& testi) {
    const QScopedValueRollback carica(caricamento_, true);
    for (int i = 0; i < caselle_.size(); ++i) {
        if (i == cm::Sviluppi)
            modello_->caricaRighe(righeDaSviluppi(testi.value(i)));
        else
            GestoreCampi::impostaTesto(caselle_[i], testi.value(i));
    }
    modello_->impostaModificato(false);
}

// Category, and any index other than the three codes, maps to the category table of the window's
// type.
const TabellaTesto& FinestraLibretto::tabellaCodici(int indice) const {
    switch (indice) {
    case cm::Codifica2: return stato_.contratto.CodificaFinanziamento;
    case cm::Codifica3: return stato_.contratto.CodificaManodopera;
    case cm::Codifica4: return stato_.contratto.CodificaSupplementare;
    default: return tipo_ == TipoLibretto::Corpo ? stato_.contratto.CategorieCorpo : stato_.contratto.CategorieMisura;
    }
}

// Null for boxes without a description label; casellaLasciata uses that to decide whether a box is
// checked against a table.
QLabel* FinestraLibretto::ombra(int indice) const {
    switch (indice) {
    case cm::Categoria: return ombre_[0];
    case cm::Codifica2: return ombre_[1];
    case cm::Codifica3: return ombre_[2];
    case cm::Codifica4: return ombre_[3];
    default: return nullptr;
    }
}

// Changes in either the boxes or the detail grid count.
bool FinestraLibretto::modificato() const { return modificato_ || modello_->modificato(); }

void FinestraLibretto::aggiornaPulsanti() {
    const bool scrivibile = stato_.DbLavoro && !stato_.DbLavoro->solaLettura();
    // Saving also needs a measurement read, that is, mostrata_ set.
    memorizza_->setEnabled(scrivibile && mostrata_.has_value());
    elimina_->setEnabled(scrivibile && legame_.eliminaAbilitato());
    ricalcola_->setEnabled(scrivibile);
    if (duplica_)
        duplica_->setEnabled(scrivibile);
}

// Reads the measurement whose key is in the boxes, with an empty or zero book or measurement taken
// as 1. LeggiRecord works on t, and t is then put back into the boxes and grid. On a read error
// nothing on screen changes. After it the shown key, the section, the code descriptions and the
// item are all brought in line with the record.
void FinestraLibretto::XLetturaDati() {
    if (!stato_.DbLavoro)
        return;
    QStringList t = testi();
    t[cm::Libretto] = numeroChiave(t[cm::Libretto]);
    t[cm::Misura] = numeroChiave(t[cm::Misura]);
    const auto esito = legame_.LeggiRecord(*stato_.DbLavoro, t);
    if (!esito) {
        interazione_.MostraErrore(esito.errore());
        return;
    }
    impostaTesti(t);
    // Remembers the key on screen: chiaveLasciata compares a new key against it, and
    // ripristinaChiave puts it back.
    mostrata_ = std::pair{static_cast<int>(leggiNumero(t[cm::Libretto]).value_or(1)),
                          static_cast<qint64>(leggiNumero(t[cm::Misura]).value_or(1))};
    modificato_ = false;
    mostraSezione(t[cm::Sezione]);
    for (int i : {int(cm::Categoria), int(cm::Codifica2), int(cm::Codifica3), int(cm::Codifica4)})
        ombra(i)->setText(descrizioneCodice(tabellaCodici(i), t[i]).value_or(QString()));
    mostraVoce();
    aggiornaPulsanti();
}

// Everything about the item is cleared first, so a failed or empty lookup leaves nothing from the
// previous item. The item is looked up by the hidden section code and the item box, with prices in
// the App_PU_Cal format. The totals are always recomputed, so the quantity follows the grid even
// with no item.
void FinestraLibretto::mostraVoce() {
    voce_.reset();
    for (QLabel* d : descrizioni_)
        d->clear();
    for (Cifra c : {UM, PrezzoOfferto, ManodoperaUnitaria})
        cifra(c)->clear();
    articolo_->clear();
    if (stato_.DbLavoro) {
        const auto trovata = cercaVoceOfferta(*stato_.DbLavoro, GestoreCampi::testo(caselle_[cm::Sezione]),
                                              GestoreCampi::testo(caselle_[cm::Voce]), stato_.formati.App_PU_Cal);
        if (!trovata)
            interazione_.MostraErrore(trovata.errore());
        else
            voce_ = *trovata;
    }
    if (voce_) {
        descrizioni_[0]->setText(voce_->descRidotta);
        descrizioni_[1]->setText(voce_->descrizione);
        cifra(UM)->setText(voce_->um);
        if (voce_->prezzi.offerto) {
            cifra(PrezzoOfferto)->setText(formatta(*voce_->prezzi.offerto, stato_.formati.App_PU_Cal));
            // The unit labour is shown only when the item's list price is not zero; calcolaTotali
            // relies on this label to decide whether to show labour.
            if (voce_->prezzi.elenco != 0)
                cifra(ManodoperaUnitaria)->setText(formatta(voce_->prezzi.manodopera, stato_.formati.App_PU_Cal));
        }
        // The article box shows the item's id when it has one; otherwise it stays cleared.
        if (!voce_->id.isNull())
            articolo_->setText(numeroInTesto(voce_->id.toDouble()));
    }
    calcolaTotali();
}

// The quantity is built from the partial column alone. The amount needs an offered price, and the
// labour also needs the unit labour to be shown. Both are rounded in the App_Imp_Sta format.
void FinestraLibretto::calcolaTotali() {
    QStringList parziali;
    for (int r = 0; r < modello_->rowCount(); ++r)
        parziali << modello_->cella(r, colonnaParziale);
    const double quantita = quantitaDaParziali(parziali);
    cifra(Quantita)->setText(formatta(quantita, modelloQuantita));
    cifra(Importo)->clear();
    cifra(Manodopera)->clear();
    if (!voce_ || !voce_->prezzi.offerto)
        return;
    const ValoreMisura v = valutaMisura(quantita, voce_->prezzi, BasePrezzo::Offerto, stato_.formati.App_Imp_Sta);
    cifra(Importo)->setText(formatta(v.importo, stato_.formati.App_Imp_Sta));
    if (!cifra(ManodoperaUnitaria)->text().isEmpty())
        cifra(Manodopera)->setText(formatta(v.manodopera, stato_.formati.App_Imp_Sta));
}

// A wrong expression gives a warning with its reason, but the partial is still written from the
// result's number and the totals recomputed.
void FinestraLibretto::valutaRiga(int riga) {
    const EsitoEspressione esito = CalcolaEspressione(modello_->cella(riga, colonnaSviluppo));
    if (!esito.corretta())
        interazione_.messaggio(messaggioEspressioneNonCorretta + QStringLiteral(": ") + esito.motivo, Interazione::Icona::Avviso);
    modello_->impostaCella(riga, colonnaParziale, testoParziale(esito.numero()));
    calcolaTotali();
}

// The text at entry is kept even while loading, so leaving the box can tell whether the user
// changed it.
void FinestraLibretto::casellaEntrata(QWidget* casella) {
    testoAllIngresso_ = GestoreCampi::testo(casella);
    if (caricamento_)
        return;
    const int i = static_cast<int>(caselle_.indexOf(casella));
    if (legame_.eCampoChiave(i)) {
        // Going back to the key offers the changes for saving first: a new key would load another
        // measurement over them. A save that fails keeps them; leaving the key then asks again.
        if (modificato())
            lasciaMisura();
        return;
    }
    // A new measurement takes the date of the last one saved here, or today's.
    QWidget* data = caselle_[cm::DataMisura];
    // Only when a measurement is shown, the box entered is not the date itself, and the date is
    // still empty. The date was not typed, so it is marked as a change explicitly.
    if (mostrata_ && casella != data && GestoreCampi::testo(data).trimmed().isEmpty()) {
        const QScopedValueRollback carica(caricamento_, true);
        GestoreCampi::impostaTesto(data, ultimaData_.isEmpty() ? dataInTesto(QDate::currentDate()) : ultimaData_);
        modificato_ = true;
    }
}

void FinestraLibretto::casellaLasciata(QWidget* casella) {
    if (caricamento_)
        return;
    // The article is looked up only when its text actually changed.
    if (casella == articolo_) {
        if (articolo_->text() != testoAllIngresso_)
            articoloLasciato();
        return;
    }
    const int i = static_cast<int>(caselle_.indexOf(casella));
    if (legame_.eCampoChiave(i)) {
        chiaveLasciata();
        return;
    }
    // A changed item code reloads the item and the figures; boxes with a description label are
    // checked against their table instead.
    if (i == cm::Voce && GestoreCampi::testo(casella) != testoAllIngresso_) {
        modificato_ = true;
        mostraVoce();
    } else if (ombra(i)) {
        controllaCodice(i);
    }
}

// Example: book "" and measurement "0" both become "1", so the key is (1, 1). If that is the
// measurement shown and it has changes, nothing happens. If there are changes that lasciaMisura
// does not let go, the shown key comes back. In every other case the key is read.
void FinestraLibretto::chiaveLasciata() {
    // An empty or zero number is 1.
    {
        const QScopedValueRollback carica(caricamento_, true);
        for (int k : {int(cm::Libretto), int(cm::Misura)})
            GestoreCampi::impostaTesto(caselle_[k], numeroChiave(GestoreCampi::testo(caselle_[k])));
    }
    const std::pair<int, qint64> chiave{static_cast<int>(leggiNumero(GestoreCampi::testo(caselle_[cm::Libretto])).value_or(1)),
                                        static_cast<qint64>(leggiNumero(GestoreCampi::testo(caselle_[cm::Misura])).value_or(1))};
    if (mostrata_ && chiave == *mostrata_ && modificato())
        return; // the same measurement, its changes still to be saved
    // Without this the boxes would show a key other than the measurement still loaded.
    if (modificato() && !lasciaMisura()) {
        ripristinaChiave();
        return;
    }
    XLetturaDati();
}

// Before any measurement is read there is no key to put back.
void FinestraLibretto::ripristinaChiave() {
    if (!mostrata_)
        return;
    const QScopedValueRollback carica(caricamento_, true);
    GestoreCampi::impostaTesto(caselle_[cm::Libretto], QString::number(mostrata_->first));
    GestoreCampi::impostaTesto(caselle_[cm::Misura], QString::number(mostrata_->second));
}

// Finds the item by its id: a lookup that finds nothing clears the section and item code, and the
// section list and item follow. A lookup error stops before any box changes.
void FinestraLibretto::articoloLasciato() {
    if (!stato_.DbLavoro)
        return;
    modificato_ = true;
    const auto trovata = cercaArticolo(*stato_.DbLavoro, articolo_->text(), stato_.formati.App_PU_Cal);
    if (!trovata) {
        interazione_.MostraErrore(trovata.errore());
        return;
    }
    const QScopedValueRollback carica(caricamento_, true);
    GestoreCampi::impostaTesto(caselle_[cm::Sezione], *trovata ? (*trovata)->sezione : QString());
    GestoreCampi::impostaTesto(caselle_[cm::Voce], *trovata ? (*trovata)->voce : QString());
    mostraSezione(*trovata ? (*trovata)->sezione : QString());
    mostraVoce();
}

// Matches the first letter of each entry's filter code against the code, ignoring case, from the
// last entry back, so the last entry with that letter is chosen. An empty code leaves no entry
// chosen.
void FinestraLibretto::mostraSezione(const QString& codice) {
    const QScopedValueRollback carica(caricamento_, true);
    sezioni_->setCurrentIndex(-1);
    const QString sezione = codice.trimmed();
    for (int i = sezioni_->count() - 1; i >= 0 && !sezione.isEmpty(); --i)
        if (codiceDiVoceFiltro(sezioni_->itemText(i)).left(1).compare(sezione, Qt::CaseInsensitive) == 0) {
            sezioni_->setCurrentIndex(i);
            return;
        }
}

// Only the user's choices act here; while loading, mostraSezione's own index changes are ignored.
// The first letter of the chosen entry's code goes into the hidden section box, and the item is
// looked up again under it.
void FinestraLibretto::sezioneScelta(int indice) {
    if (caricamento_ || indice < 0)
        return;
    {
        const QScopedValueRollback carica(caricamento_, true);
        GestoreCampi::impostaTesto(caselle_[cm::Sezione], codiceDiVoceFiltro(sezioni_->itemText(indice)).left(1));
    }
    modificato_ = true;
    mostraVoce();
}

// A code that is not in its table beeps, clears the box and its description, and counts as a
// change only if something had been typed. A known code is upper-cased; "ab" becomes "AB" and
// counts as a change. The description is shown either way.
void FinestraLibretto::controllaCodice(int indice) {
    QWidget* box = caselle_[indice];
    const QString testo = GestoreCampi::testo(box);
    const auto descrizione = descrizioneCodice(tabellaCodici(indice), testo);
    const QScopedValueRollback carica(caricamento_, true);
    if (!descrizione) {
        interazione_.beep();
        GestoreCampi::impostaTesto(box, QString());
        ombra(indice)->clear();
        if (!testo.isEmpty())
            modificato_ = true;
        return;
    }
    if (testo.toUpper() != testo) {
        GestoreCampi::impostaTesto(box, testo.toUpper());
        modificato_ = true;
    }
    ombra(indice)->setText(*descrizione);
}

// Also forgets the shown key, so the next key left is read as new rather than compared with the
// old one.
void FinestraLibretto::svuota() {
    impostaTesti({});
    articolo_->clear();
    sezioni_->setCurrentIndex(-1);
    for (QLabel* l : descrizioni_)
        l->clear();
    for (QLabel* l : ombre_)
        l->clear();
    for (QLabel* l : cifre_)
        l->clear();
    voce_.reset();
    mostrata_.reset();
    modificato_ = false;
}

void FinestraLibretto::chiudi() {
    // Inside the main window the frame closes, which asks this window first.
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(parentWidget()))
        cornice->close();
    else
        close();
}

// The position is restored on the first show only; inside the main window it is the frame that is
// moved.
void FinestraLibretto::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        collocata_ = true;
        ripristinaCollocazione(parentWidget() ? parentWidget() : this, *ini_, sezioneIni(tipo_), chiavi(),
                               Collocazione::Normale);
    }
    collocata_ = true;
    QWidget::showEvent(evento);
}

void FinestraLibretto::closeEvent(QCloseEvent* evento) {
    // Changes not saved are offered for saving; a save that fails keeps the window, and the changes, open.
    if (!lasciaMisura()) {
        evento->ignore();
        return;
    }
    // After the changes are dealt with, the window's position and the grid's column widths are
    // saved under the type's section.
    salvaFinestraConGriglia(parentWidget() ? parentWidget() : this, *griglia_, ini_, sezioneIni(tipo_), prefissoLarghezze,
                            chiavi(), interazione_);
    evento->accept();
}

void FinestraLibretto::keyPressEvent(QKeyEvent* evento) {
    // F3 without Shift opens the archive list when a callback was given; Esc goes through chiudi
    // so the frame's close path asks about changes.
    const bool senzaMaiuscole = !(evento->modifiers() & Qt::ShiftModifier);
    if (evento->key() == Qt::Key_F3 && senzaMaiuscole && listaArchivi_) {
        listaArchivi_();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        chiudi();
        return;
    }
    QWidget::keyPressEvent(evento);
}

bool FinestraLibretto::eventFilter(QObject* oggetto, QEvent* evento) {
    // The double click on the measurement box is consumed here and fills in the book's first free
    // number.
    if (oggetto == caselle_.value(cm::Misura) && evento->type() == QEvent::MouseButtonDblClick) {
        primoNumeroUtile();
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace lvx

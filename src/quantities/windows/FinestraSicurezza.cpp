/*
 * Shows the job's safety-cost inputs on two tabs and keeps the computed figures beside them.
 * `carica` reads the stored inputs into the controls through `imposta`, then `CalcoloPunteggio`
 * works out every label. After that, each list choice, tick or box left calls `CalcoloPunteggio`
 * again, which rebuilds the inputs with `ingressi`. `Stampa` fills empty boxes with zero,
 * recalculates and hands the same inputs to the report. The `caricamento_` flag is shared state
 * that silences the change handlers while `imposta` writes values in. Every close goes through
 * `done`, which may save the inputs with `sicurezza::memorizza` before the window position is
 * written.
 */
#include "quantities/windows/FinestraSicurezza.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/Numeri.h"
#include "input/windows/CampiFinestra.h"
#include "print/EsportazionePdf.h"
#include "print/windows/FinestraAnteprima.h"
#include "quantities/StampaSicurezza.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lvx {

namespace sc = sicurezza;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

// Names the settings section that holds this window's position, used by both `showEvent` and
// `done`.
const QString sezioneIni = QStringLiteral("Sicurezza");
// The tender discount is a Single box of 7 characters; the squad a count of 2 and a cost of 6.
const Etichetta etichettaRibasso(QStringLiteral("SOL"));
const Etichetta etichettaNumero(QStringLiteral("IOL"));
const Etichetta etichettaCosto(QStringLiteral("SOL"));

// Returns nothing when the text is not a number; otherwise it converts with `static_cast`, which
// truncates toward zero, so a value read as 3.7 becomes 3.
std::optional<int> intero(const QLineEdit* c) {
    const auto v = leggiNumero(c->text());
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}
// Passes the parsed number through `valoreSingolo` so the box holds the same kind of value the
// Single label declares.
std::optional<double> singolo(const QLineEdit* c) {
    const auto v = leggiNumero(c->text());
    return v ? std::optional<double>(valoreSingolo(*v)) : std::nullopt;
}
// Turns an absent value into empty text, so inputs that were never stored show as blank boxes
// rather than zero.
template <typename T>
QString testo(const std::optional<T>& v) {
    return v ? numeroInTesto(static_cast<double>(*v)) : QString();
}

} // namespace

FinestraSicurezza::FinestraSicurezza(StatoProgramma& stato, Interazione& interazione, FileIni* ini, QString chiamante,
                                     std::function<void()> listaArchivi, QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini), chiamante_(std::move(chiamante)),
      listaArchivi_(std::move(listaArchivi)) {
    setObjectName(QStringLiteral("Sicurezza"));
    setWindowTitle(QStringLiteral("Quadro Economico dell'Opera"));
    // The field manager reports each box the user leaves; while `imposta` is filling the boxes the
    // flag stops a recalculation for every single value.
    gestore_ = new GestoreCampi(this);
    connect(gestore_, &GestoreCampi::campoLasciato, this, [this] {
        if (!caricamento_)
            CalcoloPunteggio();
    });

    schede_ = new QTabWidget(this);
    schede_->addTab(creaTabelle(), QStringLiteral("Tabelle"));
    schede_->addTab(creaSquadra(), QStringLiteral("Squadra tipo"));

    auto* stampa = new QPushButton(QStringLiteral("&Stampa"), this);
    stampa->setObjectName(QStringLiteral("Stampa"));
    // Neither button takes focus or acts as a default, so Enter cannot press them; `keyPressEvent`
    // and `eventFilter` turn Enter into moving to the next control.
    stampa->setAutoDefault(false);
    stampa->setFocusPolicy(Qt::NoFocus);
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    chiudi->setAutoDefault(false);
    chiudi->setFocusPolicy(Qt::NoFocus);
    connect(stampa, &QPushButton::clicked, this, [this] { Stampa(); });
    // Closing by the button goes through `reject` and so through `done`, which asks whether to
    // save.
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schede_, 1);
    layout->addLayout(pulsanti);
    resize(760, 520);
}

QWidget* FinestraSicurezza::creaTabelle() {
    auto* pagina = new QWidget(this);
    auto* griglia = new QGridLayout(pagina);
    // The order of these entries sets the order of `liste_`, which `imposta` and `ingressi` read
    // as typology, nature, difficulty and risk. The third entry has no caption and sits in column
    // 2, on the same row as the second.
    const struct {
        const char* didascalia;
        const QStringList& voci;
        int riga, colonna;
    } liste[] = {{" T1% - Percentuale di base", sc::voci_tipologia(), 0, 1},
                 {" T2% - Incr. diffic. operative", sc::voci_natura(), 1, 1},
                 {nullptr, sc::voci_difficolta(), 1, 2},
                 {" T3% - Incremento per livello di rischio", sc::voci_rischio(), 2, 1}};
    // The loop runs over the four slots of `liste_`, so `liste` must keep exactly four entries.
    for (size_t i = 0; i < liste_.size(); ++i) {
        auto* lista = new QComboBox(pagina);
        lista->setObjectName(QStringLiteral("Lista%1").arg(i));
        lista->addItems(liste[i].voci);
        // Each list starts with no choice until `imposta` selects the stored one.
        lista->setCurrentIndex(-1);
        // The filter lets Enter inside a list move focus to the next control instead of opening or
        // closing anything.
        lista->installEventFilter(this);
        connect(lista, &QComboBox::currentIndexChanged, this, [this] {
            if (!caricamento_)
                CalcoloPunteggio();
        });
        if (liste[i].didascalia) {
            auto* didascalia = new QLabel(t(liste[i].didascalia), pagina);
            didascalia->setBuddy(lista);
            griglia->addWidget(didascalia, liste[i].riga, 0);
        }
        griglia->addWidget(lista, liste[i].riga, liste[i].colonna);
        liste_[i] = lista;
    }
    griglia->addWidget(new QLabel(QStringLiteral(" T4% - Altri incrementi"), pagina), 3, 0);
    // The three checks go on rows 3, 4 and 5, spanning columns 1 and 2. The discount is placed on
    // row 6, so adding a condition would collide with it.
    for (size_t i = 0; i < condizioni_.size(); ++i) {
        auto* c = new QCheckBox(sc::voci_condizioni()[static_cast<qsizetype>(i)], pagina);
        c->setObjectName(QStringLiteral("Condizione%1").arg(i));
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!caricamento_)
                CalcoloPunteggio();
        });
        griglia->addWidget(c, 3 + static_cast<int>(i), 1, 1, 2);
        condizioni_[i] = c;
    }
    ribasso_ = new QLineEdit(pagina);
    ribasso_->setObjectName(QStringLiteral("Ribasso"));
    ribasso_->setMaxLength(7);
    // The discount box is validated by the field manager, and leaving it triggers the
    // recalculation connected in the constructor.
    gestore_->aggiungi(ribasso_, etichettaRibasso, false);
    auto* didascalia = new QLabel(QStringLiteral(" Ribasso di aggiudicazione"), pagina);
    didascalia->setBuddy(ribasso_);
    griglia->addWidget(didascalia, 6, 0);
    griglia->addWidget(ribasso_, 6, 1);

    aliquote_ = new QLabel(pagina);
    aliquote_->setObjectName(QStringLiteral("Aliquote"));
    griglia->addWidget(aliquote_, 7, 0, 1, 3);
    informazione_ = new QLabel(pagina);
    informazione_->setObjectName(QStringLiteral("Informazione"));
    informazione_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* riquadro = new QGroupBox(pagina);
    auto* l = new QVBoxLayout(riquadro);
    l->addWidget(informazione_);
    griglia->addWidget(riquadro, 8, 0, 1, 3);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(2, 1);
    griglia->setRowStretch(9, 1);
    return pagina;
}

QWidget* FinestraSicurezza::creaSquadra() {
    auto* pagina = new QWidget(this);
    auto* griglia = new QGridLayout(pagina);
    const char* etichette[] = {" Operaio specializzato n.", " Operaio qualificato n.", " Manovale specializz. n.",
                               " Livello 5° n.", " Livello 3° n."};
    int riga = 0;
    // `riga` is shared by both calls, so the second sector continues below the first. Each sector
    // takes a title row, one row per worker and a total row. With three builders, for example, the
    // building title is row 0, the workers are rows 1 to 3, the total is row 4 and the
    // installations title is row 5.
    const auto settore = [&](const char* titolo, auto lavoratori, QLabel*& totale) {
        griglia->addWidget(new QLabel(t(titolo), pagina), riga++, 0, 1, 5);
        for (sc::Lavoratore l : lavoratori) {
            auto* numero = new QLineEdit(pagina);
            numero->setObjectName(sc::chiaveNumero(l));
            numero->setMaxLength(2);
            auto* costo = new QLineEdit(pagina);
            costo->setObjectName(sc::chiaveCosto(l));
            costo->setMaxLength(6);
            gestore_->aggiungi(numero, etichettaNumero, false);
            gestore_->aggiungi(costo, etichettaCosto, false);
            // `etichette` has five captions indexed by the worker value, the same index used for
            // `numeri_`, `costi_` and `costiOperai_`.
            auto* didascalia = new QLabel(t(etichette[l]), pagina);
            didascalia->setBuddy(numero);
            auto* figura = new QLabel(pagina);
            figura->setObjectName(QStringLiteral("Costo") + sc::chiaveNumero(l));
            griglia->addWidget(didascalia, riga, 0);
            griglia->addWidget(numero, riga, 1);
            griglia->addWidget(new QLabel(QStringLiteral(" costo orario €"), pagina), riga, 2);
            griglia->addWidget(costo, riga, 3);
            griglia->addWidget(figura, riga, 4);
            numeri_[l] = numero;
            costi_[l] = costo;
            costiOperai_[l] = figura;
            ++riga;
        }
        // `totale` is a reference to the member pointer, so the caller can name the label only
        // after `settore` returns.
        totale = new QLabel(pagina);
        griglia->addWidget(totale, riga++, 0, 1, 5);
    };
    settore(" C1 - SETTORE EDILE (squadra tipo)", sc::squadraEdile, totaleEdile_);
    totaleEdile_->setObjectName(QStringLiteral("TotaleEdile"));
    settore(" C2 - SETTORE IMPIANTI (squadra tipo)", sc::squadraImpianti, totaleImpianti_);
    totaleImpianti_->setObjectName(QStringLiteral("TotaleImpianti"));
    griglia->setColumnStretch(4, 1);
    // The row after the last total stretches, which keeps the rows packed at the top.
    griglia->setRowStretch(riga, 1);
    return pagina;
}

// Returns the discount box followed by each worker's count and cost box, which is 1 + 2 ×
// `numeroLavoratori` boxes in all.
QList<QLineEdit*> FinestraSicurezza::caselle() const {
    QList<QLineEdit*> c{ribasso_};
    for (int l = 0; l < sc::numeroLavoratori; ++l)
        c << numeri_[l] << costi_[l];
    return c;
}

bool FinestraSicurezza::carica() {
    if (!stato_.DbLavoro)
        return false;
    // Used only when the window has no settings file, so the reading always has a settings source.
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    const auto letti = sc::FindTabSicurezza(*stato_.DbLavoro, ini_ ? *ini_ : predefinito);
    if (!letti) {
        interazione_.MostraErrore(letti.errore());
        return false;
    }
    imposta(*letti);
    // Runs once here because the handlers stayed silent while `imposta` filled the controls.
    CalcoloPunteggio();
    return true;
}

void FinestraSicurezza::imposta(const sc::Ingressi& i) {
    caricamento_ = true;
    // Listed in the same order as `liste_` and `condizioni_`. An index of -1 leaves a list with no
    // choice.
    const int scelte[] = {i.tipologia, i.natura, i.difficolta, i.rischio};
    for (size_t k = 0; k < liste_.size(); ++k)
        liste_[k]->setCurrentIndex(scelte[k]);
    const bool spunte[] = {i.amianto, i.demolizioni, i.prefabbricati};
    for (size_t k = 0; k < condizioni_.size(); ++k)
        condizioni_[k]->setChecked(spunte[k]);
    ribasso_->setText(testo(i.ribasso));
    for (int l = 0; l < sc::numeroLavoratori; ++l) {
        numeri_[l]->setText(testo(i.squadra[l].numero));
        costi_[l]->setText(testo(i.squadra[l].costo));
    }
    caricamento_ = false;
}

sc::Ingressi FinestraSicurezza::ingressi() const {
    sc::Ingressi i;
    i.tipologia = liste_[0]->currentIndex();
    i.natura = liste_[1]->currentIndex();
    i.difficolta = liste_[2]->currentIndex();
    i.rischio = liste_[3]->currentIndex();
    i.amianto = condizioni_[0]->isChecked();
    i.demolizioni = condizioni_[1]->isChecked();
    i.prefabbricati = condizioni_[2]->isChecked();
    i.ribasso = singolo(ribasso_);
    for (int l = 0; l < sc::numeroLavoratori; ++l)
        i.squadra[l] = {intero(numeri_[l]), singolo(costi_[l])};
    return i;
}

// Reads the job's amounts again on each call, so the figures follow the current job. When that
// reading fails, the error is shown and every label keeps its previous text.
void FinestraSicurezza::CalcoloPunteggio() {
    if (!stato_.DbLavoro)
        return;
    const QString& formato = stato_.formati.App_Imp_Sta;
    const auto importi = sc::leggiImporti(*stato_.DbLavoro, formato);
    if (!importi) {
        interazione_.MostraErrore(importi.errore());
        return;
    }
    const sc::Ingressi i = ingressi();
    const sc::Calcolo c = sc::calcola(i, importi->tabella, formato);
    informazione_->setText(sc::righeInformazione(*importi).join(u'\n'));
    // Formats a rate with one decimal place and adds a percent sign.
    const auto percentuale = [](double v) { return formatta(v, u"##0.0") + u'%'; };
    aliquote_->setText(QStringLiteral("T1 = %1 (%2)   T2 = %3   T3 = %4   T4 = %5   Psg = %6   ONERI = %7")
                           .arg(percentuale(c.t1), c.riferimentoT1, percentuale(c.t2), percentuale(c.t3),
                                percentuale(c.t4), formatta(c.psg, u"##0.00"), formatta(c.oneri, formato)));
    for (int l = 0; l < sc::numeroLavoratori; ++l)
        costiOperai_[l]->setText(QStringLiteral(" x 1,265 = ") + formatta(sc::costoOrario(i.squadra[l]), formato) +
                                 QStringLiteral(" €/h"));
    // Prints the hourly total twice, then its daily figure as the hourly total × 8. An hourly
    // total of 20 gives a daily figure of 160.
    const auto totale = [&](double s) {
        return QStringLiteral(" TOTALE SQUADRA = ") + formatta(s, formato) + QStringLiteral(" €/h - GIORNALIERO ") +
               formatta(s, formato) + QStringLiteral(" x 8 = ") + formatta(s * 8, formato) + QStringLiteral(" €/g");
    };
    totaleEdile_->setText(totale(c.squadraEdile));
    totaleImpianti_->setText(totale(c.squadraImpianti));
}

bool FinestraSicurezza::Stampa() {
    if (!stato_.lavoroAperto())
        return false;
    // Blank boxes are set to "0" before the inputs are read, so the report gets a number in every
    // box instead of an absent value.
    for (QLineEdit* c : caselle())
        if (c->text().trimmed().isEmpty())
            c->setText(QStringLiteral("0"));
    CalcoloPunteggio();
    const sc::Ingressi i = ingressi();
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    // `lavoro`, `predefinito` and `i` are locals captured by reference in the layout lambda, so
    // they hold only while `genera` runs inside this call.
    const LavoroInStampa lavoro{*stato_.DbLavoro, stato_.CodiceLavoro, stato_.formati, ini_ ? *ini_ : predefinito};
    stampa::FinestraAnteprima::Impostazioni impostazioni;
    impostazioni.nomePdf = nomePdfSicurezza(stato_.CodiceLavoro);
    impostazioni.fileLogo = stampa::fileLogo(stato_.cartellaProgramma);
    impostazioni.stampante = &stato_.stampante;
    impostazioni.pdfA = stato_.pdfA;
    impostazioni.lavoro = stato_.DbLavoro.get();
    return stampa::FinestraAnteprima::genera(
        interazione_, QStringLiteral("Stampa quadro economico"),
        [&](stampa::SpoolStampa& spool) { return StampaQuadroEconomico(spool, lavoro, i); }, impostazioni, this);
}

void FinestraSicurezza::showEvent(QShowEvent* evento) {
    // The stored position is restored only at the first show, so showing the window again keeps
    // where the user moved it.
    if (!collocata_ && ini_) {
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra(), Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraSicurezza::done(int risultato) {
    // Every way of closing asks; Cancel keeps the window, a save that fails keeps it with what was typed.
    if (stato_.DbLavoro && !stato_.DbLavoro->solaLettura()) {
        switch (interazione_.domandaAnnullabile(QStringLiteral("Memorizzare le  modifiche?"))) {
        case Interazione::Risposta::Annulla:
            return;
        case Interazione::Risposta::Si:
            if (const auto salvato = sc::memorizza(*stato_.DbLavoro, ingressi()); !salvato) {
                interazione_.MostraErrore(salvato.errore());
                return;
            }
            break;
        case Interazione::Risposta::No:
            break;
        }
    }
    // The position is saved only once the close has gone ahead. A failed save only warns and does
    // not stop the close.
    if (ini_ && !salvaCollocazione(this, *ini_, sezioneIni, Collocazione::chiaviFinestra()))
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    QDialog::done(risultato);
}

void FinestraSicurezza::closeEvent(QCloseEvent* evento) {
    // The native close is ignored and routed through `done`. If the user answers Cancel there,
    // `done` returns early and the window stays open.
    evento->ignore();
    done(QDialog::Rejected);
}

void FinestraSicurezza::keyPressEvent(QKeyEvent* evento) {
    // Only F3 without Shift, and only when a callback was given, opens the archive list; other F3
    // presses reach `QDialog`.
    if (evento->key() == Qt::Key_F3 && !(evento->modifiers() & Qt::ShiftModifier) && listaArchivi_) {
        listaArchivi_();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter moves between controls; it never closes the window
    QDialog::keyPressEvent(evento);
}

bool FinestraSicurezza::eventFilter(QObject* oggetto, QEvent* evento) {
    // Enter in a list moves on to the next control, as it does in the boxes.
    if (evento->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(oggetto)) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void FinestraSicurezza::Sicurezza(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                  const QString& chiamante, std::function<void()> listaArchivi, QWidget* parent) {
    // With no job open nothing is built, and a `carica` that fails leaves the window unshown.
    if (!stato.lavoroAperto())
        return;
    FinestraSicurezza finestra(stato, interazione, ini, chiamante, std::move(listaArchivi), parent);
    if (finestra.carica())
        finestra.exec();
}

} // namespace lvx

#include "documents/windows/FinestraStampaDocumento.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "documents/ContestoDocumento.h"
#include "documents/DocumentoLibretto.h"
#include "documents/DocumentoRegistro.h"
#include "documents/DocumentoSal.h"
#include "documents/DocumentoValutazione.h"
#include "input/windows/CampiFinestra.h"
#include "print/Anteprima.h"
#include "print/EsportazionePdf.h"
#include "print/windows/FinestraAnteprima.h"
#include "state/AperturaDocumenti.h"
#include "state/StatoProgramma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lvx {

namespace td = testoDocumento;

namespace {

// The captions of the inputs, in input order; their tags and lengths are the binder's, field by field.
const char* const didascalie[td::Quanti] = {"",       " Data stampa",    " Titolo", " Relazione",     " Firma sinistra",
                                            " Nome",  " Firma centrale", " Nome",   " Firma destra", " Nome"};

} // namespace

FinestraStampaDocumento::FinestraStampaDocumento(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                                 TipoDocumento tipo, std::function<void()> listaArchivi, QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini), listaArchivi_(std::move(listaArchivi)),
      testi_(tipo) {
    const DefinizioneDocumento& d = testi_.definizione();
    setObjectName(d.sezioneFinestra);
    setWindowTitle(d.titoloFinestra);
    gestore_ = new GestoreCampi(this);

    auto* principale = new QVBoxLayout(this);
    auto* rigaNumero = new QHBoxLayout;
    libr_ = new QComboBox(this);
    libr_->setObjectName(QStringLiteral("LIBR"));
    libr_->setEditable(false);
    ignoraRotellaSenzaFuoco(libr_);
    auto* etichetta = new QLabel(d.etichettaNumero, this);
    etichetta->setBuddy(libr_);
    rigaNumero->addWidget(etichetta);
    rigaNumero->addWidget(libr_);
    rigaNumero->addStretch(1);
    principale->addLayout(rigaNumero);

    schede_ = new QTabWidget(this);
    auto* generale = new QWidget(schede_);
    auto* firme = new QWidget(schede_);
    schede_->addTab(generale, QStringLiteral("Generale"));
    schede_->addTab(firme, QStringLiteral("FIRME"));
    creaCaselle(generale, firme);
    principale->addWidget(schede_, 1);

    if (!d.opzione.isEmpty()) {
        opzione_ = new QCheckBox(d.opzione, this);
        opzione_->setObjectName(QStringLiteral("OpzSta0"));
        principale->addWidget(opzione_);
    }
    creaPulsanti();

    connect(libr_, &QComboBox::currentIndexChanged, this, [this] { numeroScelto(); });
    // Only the report marks the window as changed; the other texts are saved with "&Memorizza" alone.
    connect(qobject_cast<QPlainTextEdit*>(dati_[td::Relazione]), &QPlainTextEdit::textChanged, this, [this] {
        if (!inCaricamento_)
            modificato_ = true;
    });

    // The numbers, the last one chosen, and its texts.
    if (stato_.DbLavoro) {
        const auto numeri = numeriDocumento(*stato_.DbLavoro, tipo);
        if (!numeri) {
            interazione_.MostraErrore(numeri.errore());
        } else {
            inCaricamento_ = true;
            for (const int n : *numeri)
                libr_->addItem(QString::number(n), n);
            libr_->setCurrentIndex(libr_->count() - 1);
            inCaricamento_ = false;
        }
    }
    RicercaStampa();
}

FinestraStampaDocumento::~FinestraStampaDocumento() = default;

void FinestraStampaDocumento::creaCaselle(QWidget* generale, QWidget* firme) {
    auto* moduloGenerale = new QFormLayout(generale);
    auto* moduloFirme = new QFormLayout(firme);
    dati_.append(nullptr);
    for (int i = 1; i < td::Quanti; ++i) {
        const CampoRecord& campo = testi_.legame().campi()[i];
        const Etichetta& etichetta = campo.etichetta;
        QWidget* casella = nullptr;
        if (etichetta.multiriga()) {
            auto* testo = new QPlainTextEdit(this);
            testo->setTabChangesFocus(true);
            casella = testo;
        } else {
            auto* riga = new QLineEdit(this);
            if (campo.lunghezzaMassima > 0)
                riga->setMaxLength(campo.lunghezzaMassima);
            casella = riga;
        }
        casella->setObjectName(QStringLiteral("Dati%1").arg(i));
        gestore_->aggiungi(casella, etichetta, false);
        QFormLayout* modulo = i <= td::Relazione ? moduloGenerale : moduloFirme;
        modulo->addRow(QString::fromUtf8(didascalie[i]), casella);
        dati_.append(casella);
    }
}

void FinestraStampaDocumento::creaPulsanti() {
    auto* riga = new QHBoxLayout;
    const auto aggiungi = [&](const QString& testo, const QString& nome, const std::function<void()>& azione) {
        auto* p = new QPushButton(testo, this);
        p->setObjectName(nome);
        p->setAutoDefault(false);
        connect(p, &QPushButton::clicked, this, azione);
        riga->addWidget(p);
        pulsanti_.append(p);
        return p;
    };
    switch (tipo()) {
    case TipoDocumento::Libretto: {
        aggiungi(QStringLiteral("&Stampa Libretto"), QStringLiteral("StampaLibretto"), [this] { StampaLibretto(); });
        QPushButton* valutazione =
            aggiungi(QStringLiteral("Stampa &Valut."), QStringLiteral("StampaValutazione"), [this] { StampaValutazione(); });
        // A contract of measured works only has no lump-sum valuation.
        if (stato_.DbLavoro)
            if (const auto cifre = leggiCifreContratto(*stato_.DbLavoro); cifre && cifre->tipoLavori() == 3)
                valutazione->setEnabled(false);
        break;
    }
    case TipoDocumento::Registro:
        aggiungi(QStringLiteral("&Stampa"), QStringLiteral("Stampa"), [this] { StampaRegistro(); });
        break;
    case TipoDocumento::Sal:
        aggiungi(QStringLiteral("&Stampa"), QStringLiteral("Stampa"), [this] { StampaSAL(); });
        break;
    case TipoDocumento::Sommario:
        aggiungi(QStringLiteral("&Stampa"), QStringLiteral("Stampa"),
                 [this] { nonDisponibile(QStringLiteral("Sommario del Registro di contabilità")); });
        break;
    }
    riga->addStretch(1);
    aggiungi(QStringLiteral("&Memorizza"), QStringLiteral("BtMem"), [this] { Memorizza(); });
    aggiungi(QStringLiteral("&Chiudi"), QStringLiteral("BtUscita"), [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->addLayout(riga);
}

QPushButton* FinestraStampaDocumento::pulsante(const QString& nome) const {
    for (QPushButton* p : pulsanti_)
        if (p->objectName() == nome)
            return p;
    return nullptr;
}

int FinestraStampaDocumento::numero() const {
    return libr_->currentIndex() >= 0 ? libr_->currentData().toInt() : 0;
}

QStringList FinestraStampaDocumento::testiMostrati() const {
    QStringList testi(td::Quanti);
    testi[td::Numero] = numeroMostrato_ > 0 ? QString::number(numeroMostrato_) : QString();
    for (int i = 1; i < td::Quanti; ++i)
        testi[i] = GestoreCampi::testo(dati_[i]);
    return testi;
}

void FinestraStampaDocumento::mostraTesti(const QStringList& testi) {
    inCaricamento_ = true;
    for (int i = 1; i < td::Quanti; ++i)
        GestoreCampi::impostaTesto(dati_[i], testi.value(i));
    inCaricamento_ = false;
}

void FinestraStampaDocumento::numeroScelto() {
    if (inCaricamento_ || numero() == numeroMostrato_)
        return;
    // A changed report belongs to the number it was typed for: saved there, or dropped, before the
    // other number's texts are shown.
    if (modificato_ && numeroMostrato_ > 0) {
        const Esito esito = Memorizza();
        if (esito == Esito::Fallito) {
            inCaricamento_ = true;
            libr_->setCurrentIndex(libr_->findData(numeroMostrato_));
            inCaricamento_ = false;
            return;
        }
        // Dropped: the texts go back to what the number showed when it was chosen.
        if (esito == Esito::Rinunciato)
            mostraTesti(testiCaricati_);
        modificato_ = false;
    }
    RicercaStampa();
}

void FinestraStampaDocumento::RicercaStampa() {
    if (!stato_.DbLavoro || numero() <= 0) {
        interazione_.beep();
        return;
    }
    QStringList testi = testiMostrati();
    testi[td::Numero] = QString::number(numero());
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    if (const auto letti = testi_.ricerca(*stato_.DbLavoro, ini_ ? *ini_ : predefinito, testi); !letti) {
        interazione_.MostraErrore(letti.errore());
        return;
    }
    numeroMostrato_ = numero();
    mostraTesti(testi);
    testiCaricati_ = testi;
    modificato_ = false;
}

FinestraStampaDocumento::Esito FinestraStampaDocumento::Memorizza() {
    if (!stato_.DbLavoro || numeroMostrato_ <= 0) {
        interazione_.beep();
        return Esito::Fallito;
    }
    for (int i = 1; i < td::Quanti; ++i)
        if (!gestore_->valida(dati_[i]))
            return Esito::Fallito;
    if (!interazione_.domanda(domandaSalvaTesti))
        return Esito::Rinunciato;
    if (const auto scritto = testi_.memorizza(*stato_.DbLavoro, testiMostrati()); !scritto) {
        interazione_.MostraErrore(scritto.errore());
        return Esito::Fallito;
    }
    testiCaricati_ = testiMostrati();
    modificato_ = false;
    return Esito::Salvato;
}

std::optional<ContestoDocumento> FinestraStampaDocumento::contesto() {
    if (!stato_.DbLavoro || numeroMostrato_ <= 0) {
        interazione_.beep();
        return std::nullopt;
    }
    auto letto = leggiContestoDocumento(*stato_.DbLavoro, numeroMostrato_, testiMostrati(),
                                        opzione_ && opzione_->isChecked(), stato_.formati);
    if (!letto) {
        interazione_.MostraErrore(letto.errore());
        return std::nullopt;
    }
    return std::move(*letto);
}

void FinestraStampaDocumento::anteprima(const QString& attesa, const QString& suffissoPdf,
                                        const std::function<lvx::Esito(stampa::SpoolStampa&, const FileIni&)>& generatore) {
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    const FileIni& impostazioni = ini_ ? *ini_ : predefinito;
    stampa::FinestraAnteprima::Impostazioni anteprima;
    anteprima.nomePdf = lvx::nomePdf(stato_.CodiceLavoro, suffissoPdf);
    anteprima.fileLogo = stampa::fileLogo(stato_.cartellaProgramma);
    anteprima.stampante = &stato_.stampante;
    anteprima.pdfA = stato_.pdfA;
    anteprima.lavoro = stato_.DbLavoro.get();
    stampa::FinestraAnteprima::genera(
        interazione_, attesa, [&](stampa::SpoolStampa& spool) -> lvx::Esito { return generatore(spool, impostazioni); }, anteprima, this);
}

void FinestraStampaDocumento::StampaLibretto() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    anteprima(QStringLiteral("Stampa libretto delle misure"), QStringLiteral("_Libretto.pdf"),
              [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                  return GeneraLibretto(spool, lavoro, *c, ini, QDate::currentDate());
              });
}

void FinestraStampaDocumento::StampaValutazione() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    anteprima(QStringLiteral("Stampa valutazione dei lavori a corpo"), QStringLiteral("_Valutazione.pdf"),
              [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                  const auto avvisi = StampaValutazioneCorpo(spool, lavoro, *c, ini);
                  if (!avvisi)
                      return avvisi.errore();
                  // Items that could not be credited, named once, before the preview.
                  if (!avvisi->isEmpty())
                      interazione_.messaggio(avvisi->join(u'\n'), Interazione::Icona::Avviso);
                  return {};
              });
}

void FinestraStampaDocumento::StampaRegistro() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    anteprima(QStringLiteral("Stampa registro di contabilità"), QStringLiteral("_Registro.pdf"),
              [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                  return GeneraRegistro(spool, lavoro, *c, ini, true);
              });
}

void FinestraStampaDocumento::StampaSAL() {
    const auto c = contesto();
    if (!c)
        return;
    Archivio& lavoro = *stato_.DbLavoro;
    anteprima(QStringLiteral("Stampa stato d'avanzamento lavori"), QStringLiteral("_SAL.pdf"),
              [&](stampa::SpoolStampa& spool, const FileIni& ini) -> lvx::Esito {
                  return StampaStatoAvanzamento(spool, lavoro, *c, ini);
              });
}

void FinestraStampaDocumento::nonDisponibile(const QString& funzione) {
    interazione_.messaggio(messaggioNonDisponibile(funzione), Interazione::Icona::Informazione);
}

void FinestraStampaDocumento::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        collocata_ = true;
        ripristinaCollocazione(this, *ini_, testi_.definizione().sezioneFinestra, Collocazione::chiaviFinestra(),
                               Collocazione::Normale);
    }
    QDialog::showEvent(evento);
}

void FinestraStampaDocumento::done(int risultato) {
    // A changed report is offered for saving; a save that fails keeps the window open.
    if (modificato_ && Memorizza() == Esito::Fallito)
        return;
    if (ini_ && !salvaCollocazione(this, *ini_, testi_.definizione().sezioneFinestra, Collocazione::chiaviFinestra()))
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    QDialog::done(risultato);
}

void FinestraStampaDocumento::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F3 && !(evento->modifiers() & Qt::ShiftModifier) && listaArchivi_) {
        listaArchivi_();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

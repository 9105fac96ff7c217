#include "pricelist/windows/FinestraDettCodif.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "input/ModelloGriglia.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/DettaglioCodifica.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace lvx {

namespace {

const QString sezioneIni = QStringLiteral("Dettaglio Codifiche");
const QString prefissoLarghezze = QStringLiteral("colonna");
const QString prefissoTitoli = QStringLiteral("Titolo");
constexpr int colonne = 3;                 // line number, code, description
constexpr int larghezzaMinima = 1000;      // twips
constexpr int larghezzaMinimaScritta = 50; // twips: a column dragged shut is still found again
// The code: one character, a digit or a letter, entered upper-cased.
const QString tagCodice = QStringLiteral("AOLR1234567890qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM");
constexpr int lunghezzaDescrizione = 40;

// The rectangle centred on riferimento, then moved back inside schermo: right and bottom edges first,
// then the top-left corner, which wins when the window is larger than the screen.
QRect centratoDentro(QSize dimensione, const QRect& riferimento, const QRect& schermo) {
    QRect r(QPoint(), dimensione);
    r.moveCenter(riferimento.center());
    if (r.right() > schermo.right())
        r.moveRight(schermo.right());
    if (r.bottom() > schermo.bottom())
        r.moveBottom(schermo.bottom());
    r.moveLeft(std::max(r.left(), schermo.left()));
    r.moveTop(std::max(r.top(), schermo.top()));
    return r;
}

} // namespace

FinestraDettCodif::FinestraDettCodif(const QString& titolo, const QString& codici, Interazione& interazione,
                                     FileIni* ini, QWidget* parent)
    : QDialog(parent), interazione_(interazione), ini_(ini), ricevuti_(codici),
      ricevutiLetti_(ScriviCodifica(LeggiCodifica(codici))), esito_{codici, false} {
    setObjectName(QStringLiteral("DettCodif"));
    setWindowTitle(titolo);
    setMinimumWidth(Collocazione::pixelDaTwips(larghezzaMinima));
    resize(420, 520);

    LayoutGriglia layout = LayoutGriglia::da(QStringLiteral("100"), QStringLiteral("122"), QString());
    for (int c = 0; c < colonne; ++c)
        layout.intestazioni << (ini_ ? ini_->LeggiIni(sezioneIni, prefissoTitoli + QString::number(c)).value_or(QString())
                                     : QString());
    ColonnaGriglia codice;
    codice.tag = tagCodice;
    codice.lunghezza = 1;
    ColonnaGriglia descrizione;
    descrizione.lunghezza = lunghezzaDescrizione;
    modello_ = new ModelloGriglia(this);
    modello_->impostaLayout(layout);
    modello_->impostaColonne({codice, descrizione});
    modello_->caricaRighe(LeggiCodifica(codici));
    modello_->impostaModificato(false);

    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Lavori"));
    griglia_->impostaModello(modello_);
    // Always the 36 lines: Enter on the last cell leaves the grid, and there are no rows to add or delete.
    griglia_->impostaAggiungiInFondo(false);
    griglia_->impostaMenuRighe(false);
    griglia_->impostaLarghezzeInCaratteri({6, lunghezzaDescrizione});
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneIni, prefissoLarghezze);
    griglia_->setCurrentIndex(modello_->index(0, 1));

    auto* conferma = new QPushButton(QStringLiteral("&Conferma"));
    conferma->setObjectName(QStringLiteral("Conferma"));
    connect(conferma, &QPushButton::clicked, this, &QDialog::accept);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"));
    annulla->setObjectName(QStringLiteral("Annulla"));
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(annulla);

    auto* principale = new QVBoxLayout(this);
    principale->addWidget(griglia_, 1);
    principale->addLayout(pulsanti);
    griglia_->setFocus();
}

EsitoDettCodif FinestraDettCodif::DettCodif(const QString& titolo, const QString& codici, Interazione& interazione,
                                            FileIni* ini, QWidget* parent) {
    FinestraDettCodif finestra(titolo, codici, interazione, ini, parent);
    finestra.exec();
    return finestra.esito();
}

QString FinestraDettCodif::testoGriglia() const {
    QList<QStringList> righe;
    righe.reserve(modello_->rowCount());
    for (int r = 0; r < modello_->rowCount(); ++r)
        righe << modello_->riga(r);
    return ScriviCodifica(righe);
}

void FinestraDettCodif::done(int risultato) {
    // Every way of closing (Conferma, Annulla, Esc, the window frame) takes what is being typed in a cell
    // first, so the question below and the result both see it.
    griglia_->confermaEditor();
    const QString testo = testoGriglia();
    const bool cambiato = testo != ricevutiLetti_;
    if (risultato == QDialog::Accepted) {
        // Unchanged, the caller gets its own text back to the byte: opening and confirming changes nothing.
        esito_ = cambiato ? EsitoDettCodif{testo, true} : EsitoDettCodif{ricevuti_, false};
    } else {
        if (cambiato && !interazione_.domanda(QStringLiteral("Abbandonare le modifiche all'elenco dei codici?")))
            return; // the window stays open with what was typed
        esito_ = {ricevuti_, false};
    }
    salvaLarghezze();
    QDialog::done(risultato);
}

void FinestraDettCodif::salvaLarghezze() {
    if (ini_ && !griglia_->scriviLarghezze(*ini_, sezioneIni, prefissoLarghezze, larghezzaMinimaScritta))
        interazione_.messaggio(QStringLiteral("Impossibile salvare le larghezze delle colonne nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
}

void FinestraDettCodif::colloca() {
    // Centred on the window that opened it (or on the screen without one), wholly on the screen.
    const QScreen* schermo = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QRect disponibile = schermo->availableGeometry();
    const QRect riferimento = parentWidget() ? parentWidget()->window()->frameGeometry() : disponibile;
    move(centratoDentro(frameGeometry().size(), riferimento, disponibile).topLeft());
}

void FinestraDettCodif::showEvent(QShowEvent* evento) {
    if (!collocata_) {
        collocata_ = true;
        colloca();
    }
    QDialog::showEvent(evento);
}

void FinestraDettCodif::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter moves in the grid; it never closes the window
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

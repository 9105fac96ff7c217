/*
 * Builds and shows a job's coding analysis table. Three lists choose the book, the book type and
 * the coding, and any choice, F5 or the constructor runs RicercaDocumenti. It asks
 * AnalisiCodifiche for the table and loads it into a read-only grid model. Column widths are kept
 * for each layout shown: before a new table replaces the old one, the old one's widths are written
 * under a section named after its coding position and type, and the new one's saved widths are
 * read back over defaults. Placement is restored on the first show and saved, with the widths, on
 * close.
 */
#include "accounting/windows/FinestraAnalisi.h"

#include "accounting/ConsultaContabilita.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/ModelloGriglia.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace lvx {

namespace {

const QString sezioneIni = QStringLiteral("Analisi");

// Placement keys: height, width and state, with the two middle keys left empty.
Collocazione::Chiavi chiavi() { return {QStringLiteral("Height"), QStringLiteral("Width"), {}, {}, QStringLiteral("State")}; }

} // namespace

FinestraAnalisi::FinestraAnalisi(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                                 std::function<void()> listaArchivi, QWidget* parent)
    : QWidget(parent), stato_(stato), interazione_(interazione), ini_(ini), listaArchivi_(std::move(listaArchivi)) {
    setObjectName(QStringLiteral("Analisi"));
    setWindowTitle(QStringLiteral("Analisi - ") + stato_.CodiceLavoro);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 560);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* copia = barra->addAction(QStringLiteral("Copia"), this, &FinestraAnalisi::Copia);
    copia->setObjectName(QStringLiteral("Copia"));
    copia->setToolTip(QStringLiteral("Copia la tabella negli appunti"));
    // Exporting and printing the table are not part of this version: the buttons show where they will be.
    for (const char* nome : {"Esporta", "Stampa"}) {
        QAction* a = barra->addAction(QString::fromLatin1(nome));
        a->setObjectName(QString::fromLatin1(nome));
        a->setEnabled(false);
        a->setToolTip(QStringLiteral("Non disponibile in questa versione"));
    }

    auto* filtri = new QHBoxLayout;
    // Each list gets a buddy label and ignores the wheel until it has focus. It rebuilds the table
    // only when the user picks an entry, since activated does not fire on a change of index made
    // in code.
    const auto lista = [&](const char* didascalia, const char* nome) {
        auto* l = new QComboBox(this);
        l->setObjectName(QString::fromLatin1(nome));
        auto* e = new QLabel(QString::fromUtf8(didascalia), this);
        e->setBuddy(l);
        filtri->addWidget(e);
        filtri->addWidget(l, 1);
        ignoraRotellaSenzaFuoco(l);
        connect(l, &QComboBox::activated, this, &FinestraAnalisi::RicercaDocumenti);
        return l;
    };
    libretti_ = lista(" &Libretto", "Libretto");
    tipi_ = lista(" &Tipo", "Tipo");
    codifiche_ = lista("&Codifica", "Codifica");
    filtri->addStretch(2);
    tipi_->addItems(vociTipoLibretto());
    codifiche_->addItems(vociCodificaAnalisi());
    // All the books (the empty entry) first.
    libretti_->addItem(QString());
    // Without an open job only the empty entry is offered, and a failing read of the last book
    // shows its error and leaves it at that.
    if (stato_.DbLavoro) {
        if (const auto ultimo = ultimoLibretto(*stato_.DbLavoro))
            libretti_->addItems(vociLibretti(*ultimo));
        else
            interazione_.MostraErrore(ultimo.errore());
    }

    modello_ = new ModelloGriglia(this);
    modello_->impostaSolaLettura(true);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Richieste"));
    griglia_->impostaModello(modello_);
    griglia_->impostaMenuRighe(false);
    griglia_->setAlternatingRowColors(true);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(barra);
    colonna->addLayout(filtri);
    colonna->addWidget(griglia_, 1);
    RicercaDocumenti();
}

// Coding position 1 gives the section "Analisi1"; the type name, passed alongside, keeps the types
// apart within it.
QString FinestraAnalisi::sezioneLarghezze() const { return sezioneIni + QString::number(codificaMostrata_); }

void FinestraAnalisi::scriviLarghezze() {
    // There is nothing to write before the first table has been shown, or without a settings file.
    if (!ini_ || codificaMostrata_ < 0)
        return;
    if (!griglia_->scriviLarghezze(*ini_, sezioneLarghezze(), tipoMostrato_))
        interazione_.messaggio(QStringLiteral("Impossibile salvare le larghezze delle colonne nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
}

void FinestraAnalisi::RicercaDocumenti() {
    if (!stato_.DbLavoro)
        return;
    // An empty coding list (index -1) is read as position 0, which also picks the first of the
    // three coding tables.
    const int k = std::max(0, codifiche_->currentIndex());
    const TipoLibretto tipo = tipoDaVoce(tipi_->currentText());
    // Indexed by coding position, in the order of the coding list.
    const TabellaTesto* codici[] = {&stato_.contratto.CodificaFinanziamento, &stato_.contratto.CodificaManodopera,
                                    &stato_.contratto.CodificaSupplementare};
    // The wait indicator lives only inside this lambda, so it ends once the table is built, before
    // the grid is filled.
    const auto tabella = [&] {
        Attesa attesa(interazione_, QStringLiteral("Analisi su codifiche"));
        // The book number is the entry's text read as an integer, so the empty entry reads 0.
        return AnalisiCodifiche(*stato_.DbLavoro, tipo, libretti_->currentText().toInt(), k, *codici[k],
                                stato_.formati.App_Imp_Sta);
    }();
    // On failure the previous table, and the layout its widths belong to, stay as they were.
    if (!tabella) {
        interazione_.MostraErrore(tabella.errore());
        return;
    }
    // Each coding and type keeps the widths of its own columns.
    scriviLarghezze();
    codificaMostrata_ = k;
    tipoMostrato_ = nomeTipoLibretto(tipo);
    // Repaints are off while the layout, widths and rows change, so the grid is drawn once.
    griglia_->setUpdatesEnabled(false);
    modello_->impostaLayout(tabella->layout.conNumeroRiga());
    griglia_->nascondiNumeroRiga();
    // Default widths in characters, with 12 for every column past the fourth: a 6-column table
    // gets 5, 4, 14, 12, 12, 12. Saved widths then override them.
    QList<int> larghezze{5, 4, 14, 12};
    for (int c = 4; c < tabella->layout.colonne(); ++c)
        larghezze << 12;
    griglia_->impostaLarghezzeInCaratteri(larghezze);
    if (ini_)
        griglia_->leggiLarghezze(*ini_, sezioneLarghezze(), tipoMostrato_);
    modello_->caricaRighe(tabella->righe);
    griglia_->setUpdatesEnabled(true);
}

void FinestraAnalisi::Copia() {
    QList<QStringList> righe;
    for (int r = 0; r < modello_->rowCount(); ++r)
        righe << modello_->riga(r);
    // The first heading is dropped because the layout carries the column added by conNumeroRiga,
    // which the grid hides.
    QApplication::clipboard()->setText(testoCopiaGriglia(modello_->layout().intestazioni.mid(1), righe));
}

void FinestraAnalisi::showEvent(QShowEvent* evento) {
    if (!collocata_ && ini_) {
        collocata_ = true;
        // Placement is restored only on the first show, and it is applied to the parent widget
        // when there is one.
        ripristinaCollocazione(parentWidget() ? parentWidget() : this, *ini_, sezioneIni, chiavi(), Collocazione::Normale);
    }
    collocata_ = true;
    QWidget::showEvent(evento);
}

void FinestraAnalisi::closeEvent(QCloseEvent* evento) {
    // The widths of the layout shown are written first, then the placement. A failing write only
    // warns, and the window still closes.
    scriviLarghezze();
    if (ini_ && !salvaCollocazione(parentWidget() ? parentWidget() : this, *ini_, sezioneIni, chiavi()))
        interazione_.messaggio(QStringLiteral("Impossibile salvare la posizione della finestra nel file delle impostazioni."),
                               Interazione::Icona::Avviso);
    evento->accept();
}

void FinestraAnalisi::keyPressEvent(QKeyEvent* evento) {
    // F5 and F3 act only without Shift. F3 with no archive-list callback falls through to the base
    // handler.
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

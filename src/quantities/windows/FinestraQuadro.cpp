/*
 * Shows the comparison of the job against the comparison database in a modal grid. Quadro computes
 * it under a wait indication, reports a failure, and otherwise runs the dialog on the result,
 * which the dialog then owns. ModelloQuadro reads those rows through a reference: cell texts come
 * from testoCella, headings from the settings or titoloColonnaQuadro, and even rows are shaded.
 * Column widths live in the settings' Quadro section, read when the dialog is built and written in
 * done. A double-click, F2 or Enter show the current cell whole, Stampa previews the printout, and
 * F3 opens the archive list.
 */
#include "quantities/windows/FinestraQuadro.h"

#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "base/Interazione.h"
#include "base/windows/CollocazioneFinestra.h"
#include "input/windows/ColonnaFissa.h"
#include "input/windows/GrigliaModifica.h"
#include "print/EsportazionePdf.h"
#include "print/windows/FinestraAnteprima.h"
#include "print/windows/FinestreStampa.h"
#include "state/StatoProgramma.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace lvx {

namespace {

// Also the dialog's object name.
const QString sezioneIni = QStringLiteral("Quadro");
const QString chiaveLarghezza = QStringLiteral("colonna");
const QString chiaveTitolo = QStringLiteral("Titolo");
// The narrowest width passed to both the reading and the writing of the column widths.
constexpr int larghezzaMinima = 50; // twips
// Column 0 right, column 1 left and top, the others right.
constexpr char allineamenti[] = "70777777777";
// The shade of the even rows (BGR &H80FFFF).
const QColor giallinoRighePari(0xFF, 0xFF, 0x80);

// Any character other than '0' gives right alignment, so each '7' takes the default branch.
Qt::Alignment allineamento(int colonna) {
    switch (allineamenti[colonna]) {
    case '0':
        return Qt::AlignLeft | Qt::AlignTop;
    default:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
}

// The comparison's rows as the grid shows them: the texts the core writes for each cell, the headings
// from the settings.
class ModelloQuadro : public QAbstractTableModel {
public:
    ModelloQuadro(const QuadroComparativo& quadro, const FormatiNumerici& formati, QStringList titoli, QObject* parent)
        : QAbstractTableModel(parent), quadro_(quadro), formati_(formati), titoli_(std::move(titoli)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A grid with nothing to show keeps one empty row.
        return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(quadro_.righe.size()));
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : colonneQuadro; }

    QVariant data(const QModelIndex& indice, int ruolo) const override {
        if (!indice.isValid())
            return {};
        switch (ruolo) {
        case Qt::DisplayRole:
            // The row past the end of the data, the one kept for an empty comparison, shows empty
            // text.
            return indice.row() < quadro_.righe.size() ? testoCella(quadro_.righe[indice.row()], indice.column(), formati_)
                                                       : QString();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(allineamento(indice.column()));
        case Qt::BackgroundRole:
            // Rows number from 1 below the heading: the even ones are shaded, the number column excepted.
            if (indice.column() > 0 && (indice.row() + 1) % 2 == 0)
                return giallinoRighePari;
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override {
        if (orientamento != Qt::Horizontal)
            return {};
        if (ruolo == Qt::DisplayRole)
            return titoli_.value(sezione);
        if (ruolo == Qt::TextAlignmentRole) // the number's heading right, the others centred
            return QVariant::fromValue(sezione == 0 ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                                    : Qt::Alignment(Qt::AlignCenter));
        return {};
    }

    // Cells can be selected but not edited; the grid's edit triggers are also off.
    Qt::ItemFlags flags(const QModelIndex& indice) const override {
        return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    // Held by reference: the window's quadro_ and stato_.formati must outlive the model.
    const QuadroComparativo& quadro_;
    const FormatiNumerici& formati_;
    const QStringList titoli_;
};

} // namespace

void FinestraQuadro::Quadro(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                            std::function<void()> listaArchivi, QWidget* parent) {
    // Both an open job and a comparison database are needed; otherwise nothing happens.
    if (!stato.lavoroAperto() || !stato.DbConfronto)
        return;
    interazione.InizioAttesa();
    auto quadro = CalcolaQuadro(*stato.DbLavoro, *stato.DbConfronto, stato.formati);
    interazione.FineAttesa();
    if (!quadro) {
        interazione.MostraErrore(quadro.errore());
        return;
    }
    // The result is moved into the dialog, whose copy the model then reads.
    FinestraQuadro finestra(stato, interazione, ini, std::move(*quadro), std::move(listaArchivi), parent);
    finestra.exec();
}

FinestraQuadro::FinestraQuadro(StatoProgramma& stato, Interazione& interazione, FileIni* ini,
                               QuadroComparativo quadro, std::function<void()> listaArchivi, QWidget* parent)
    : QDialog(parent), stato_(stato), interazione_(interazione), ini_(ini), quadro_(std::move(quadro)),
      listaArchivi_(std::move(listaArchivi)) {
    setObjectName(sezioneIni);
    setWindowTitle(QStringLiteral("Quadro Comparativo"));
    QStringList titoli;
    for (int c = 0; c < colonneQuadro; ++c) {
        // Each heading comes from the key "Titolo" followed by the column number, e.g. Titolo3, or
        // else from titoloColonnaQuadro.
        const auto titolo = ini_ ? ini_->LeggiIni(sezioneIni, chiaveTitolo + QString::number(c)) : std::nullopt;
        titoli << titolo.value_or(titoloColonnaQuadro(c));
    }
    griglia_ = new QTableView(this);
    griglia_->setObjectName(QStringLiteral("Lavori"));
    // The model's parent is the grid, so it is deleted with the grid.
    griglia_->setModel(new ModelloQuadro(quadro_, stato_.formati, titoli, griglia_));
    griglia_->verticalHeader()->hide();
    griglia_->setWordWrap(true);
    griglia_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(griglia_, &QTableView::doubleClicked, this, [this] { zoom(); });
    if (ini_)
        leggiLarghezzeColonne(*griglia_, *ini_, sezioneIni, chiaveLarghezza, larghezzaMinima);
    // Row heights are fitted after the stored widths are applied, so wrapped text is measured at
    // the final widths.
    griglia_->resizeRowsToContents();
    new ColonnaFissa(griglia_); // the running number stays in view when the amounts are scrolled to
    // The starting cell is row 0, column 1, just past the number column.
    griglia_->setCurrentIndex(griglia_->model()->index(0, 1));

    auto* stampa = new QPushButton(QStringLiteral("&Stampa"), this);
    stampa->setObjectName(QStringLiteral("Stampa"));
    // With auto-default off, no button becomes the default that Enter would press.
    stampa->setAutoDefault(false);
    connect(stampa, &QPushButton::clicked, this, [this] { Stampa(); });
    chiudi_ = new QPushButton(QStringLiteral("&Chiudi"), this);
    chiudi_->setObjectName(QStringLiteral("Chiudi"));
    chiudi_->setAutoDefault(false);
    // Closing rejects the dialog, which still passes through done and saves the widths.
    connect(chiudi_, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(stampa);
    pulsanti->addWidget(chiudi_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_, 1);
    layout->addLayout(pulsanti);
    // Wide enough for every column where the screen allows (the placement keeps it inside the main window).
    int larghezza = griglia_->verticalScrollBar()->sizeHint().width() + 2 * griglia_->frameWidth() +
                    layout->contentsMargins().left() + layout->contentsMargins().right();
    for (int c = 0; c < colonneQuadro; ++c)
        larghezza += griglia_->columnWidth(c);
    // For example, columns summing to 700 pixels still give a 900 by 600 window; a wider sum is
    // used as it is.
    resize(std::max(900, larghezza), 600);
}

// The grid's model reads the comparison this window holds: both go before it.
FinestraQuadro::~FinestraQuadro() { delete griglia_; }

void FinestraQuadro::zoom() {
    const QModelIndex indice = griglia_->currentIndex();
    // With no current cell there is nothing to show.
    if (!indice.isValid())
        return;
    FinestraZoom finestra(griglia_->model()->headerData(indice.column(), Qt::Horizontal).toString(),
                          indice.data().toString(), this);
    finestra.exec();
}

bool FinestraQuadro::Stampa() {
    if (!stato_.lavoroAperto())
        return false;
    // Built-in settings stand in when the window has no settings file.
    const FileIni predefinito(QStringLiteral(":/lvx.ini"));
    const LavoroInStampa lavoro{*stato_.DbLavoro, stato_.CodiceLavoro, stato_.formati, ini_ ? *ini_ : predefinito};
    stampa::FinestraAnteprima::Impostazioni impostazioni; // no PDF name: the preview offers no export
    impostazioni.fileLogo = stampa::fileLogo(stato_.cartellaProgramma);
    impostazioni.stampante = &stato_.stampante;
    impostazioni.pdfA = stato_.pdfA;
    impostazioni.lavoro = stato_.DbLavoro.get();
    const bool fatto = stampa::FinestraAnteprima::genera(
        interazione_, QStringLiteral("Stampa quadro comparativo"),
        [&](stampa::SpoolStampa& spool) { return StampaQuadro(spool, lavoro, quadro_); }, impostazioni, this);
    // The status message is cleared once the preview ends, whatever its outcome.
    interazione_.MostraStato(QString(), false);
    return fatto;
}

void FinestraQuadro::showEvent(QShowEvent* evento) {
    // Placed on the first show only; later shows keep where the user left it.
    if (!collocata_) {
        collocata_ = true;
        // Centred on the main window and kept inside it.
        if (QWidget* principale = parentWidget() ? parentWidget()->window() : nullptr) {
            QRect r = rect();
            // For example, a 1200-pixel-wide window over a 1000-pixel-wide main window shrinks to
            // 1000 before it is centred.
            r.setSize(r.size().boundedTo(principale->size()));
            r.moveCenter(principale->geometry().center());
            resize(r.size());
            move(tenutoDentro(r, principale->geometry()).topLeft());
        }
    }
    QDialog::showEvent(evento);
}

void FinestraQuadro::resizeEvent(QResizeEvent* evento) {
    // Never narrower than the buttons.
    const int minima = chiudi_->geometry().right() + Collocazione::pixelDaTwips(100);
    if (minima > minimumWidth())
        setMinimumWidth(minima);
    QDialog::resizeEvent(evento);
}

void FinestraQuadro::done(int risultato) {
    if (ini_) {
        // A failed write only warns; the dialog closes anyway.
        if (!scriviLarghezzeColonne(*griglia_, *ini_, sezioneIni, chiaveLarghezza, larghezzaMinima))
            interazione_.messaggio(QStringLiteral("Impossibile salvare le larghezze delle colonne nel file delle impostazioni."),
                                   Interazione::Icona::Avviso);
    }
    QDialog::done(risultato);
}

void FinestraQuadro::keyPressEvent(QKeyEvent* evento) {
    const bool senzaMaiuscole = !(evento->modifiers() & Qt::ShiftModifier);
    // F3 is handled only without Shift and when an archive-list callback was given; otherwise it
    // goes to QDialog.
    if (evento->key() == Qt::Key_F3 && senzaMaiuscole && listaArchivi_) {
        listaArchivi_();
        return;
    }
    // F2 and the Enter keys zoom whatever modifiers are held.
    if (evento->key() == Qt::Key_F2 || evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        zoom();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

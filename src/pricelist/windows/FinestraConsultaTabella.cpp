/*
 * Shows a table read by leggiPerConsultazione in a grid nobody can edit. consulta reads it behind
 * a wait indicator and then runs the dialog modally. The constructor fills the model with
 * GrigliaDaRecordset, which also gives each column's width in characters. keyPressEvent adds F2 to
 * show a cell in full and keeps Enter from closing the dialog.
 */
#include "pricelist/windows/FinestraConsultaTabella.h"

#include "base/Collocazione.h"
#include "base/Interazione.h"

#include "input/windows/GrigliaModifica.h"
#include "input/ModelloGriglia.h"
#include "print/windows/FinestreStampa.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace lvx {

FinestraConsultaTabella::FinestraConsultaTabella(const TabellaConsultata& tabella, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Elenco codici"));
    resize(760, 480);
    modello_ = new ModelloGriglia(this);
    griglia_ = new GrigliaModifica(this);
    griglia_->setObjectName(QStringLiteral("Gri"));
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_);

    QList<double> larghezze;
    GrigliaDaRecordset(*modello_, tabella.definizione, tabella.righe, 1, &larghezze);
    griglia_->impostaModello(modello_);
    // The model is set even when the table is empty, so the grid keeps its column headings while
    // it is hidden.
    if (tabella.righe.isEmpty()) {
        griglia_->hide(); // no records: the window stays empty
        return;
    }
    const int larghezzaA = griglia_->fontMetrics().horizontalAdvance(QLatin1Char('A'));
    // Column 0 keeps its own width; the other columns get their width in characters times the
    // width of "A", plus 8 pixels: 10 characters with a 7-pixel "A" give 78 pixels.
    for (int c = 1; c < larghezze.size(); ++c)
        griglia_->setColumnWidth(c, static_cast<int>(larghezze[c] * larghezzaA) + 8);
}

void FinestraConsultaTabella::consulta(Archivio& archivio, const QString& tabella, Interazione& interazione,
                                       QWidget* parent) {
    // The wait indicator lives only inside the lambda, so it has ended before an error box or the
    // dialog appears.
    const auto letta = [&] {
        Attesa attesa(interazione, QStringLiteral("Lettura della tabella"));
        return leggiPerConsultazione(archivio, tabella);
    }();
    if (!letta) {
        interazione.MostraErrore(letta.errore());
        return;
    }
    FinestraConsultaTabella consulta(*letta, parent);
    consulta.exec();
}

void FinestraConsultaTabella::keyPressEvent(QKeyEvent* evento) {
    const QModelIndex cella = griglia_->currentIndex();
    // With the grid hidden or no current cell, F2 does nothing.
    if (evento->key() == Qt::Key_F2 && griglia_->isVisible() && cella.isValid()) {
        const QString titolo = modello_->headerData(cella.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        FinestraZoom zoom(titolo, modello_->cella(cella.row(), cella.column()), this);
        // The zoom window opens offset from this dialog's top-left corner, in twips converted to
        // pixels.
        zoom.move(geometry().topLeft() + QPoint(Collocazione::pixelDaTwips(250), Collocazione::pixelDaTwips(1200)));
        zoom.exec();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter does nothing here (and must not close the dialog)
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

#include "pricelist/windows/FinestraConsultaTabella.h"

#include "shell/Interazione.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lvx {

FinestraConsultaTabella::FinestraConsultaTabella(Archivio& archivio, const QString& sql, Interazione& interazione,
                                                 QWidget* parent)
    : QDialog(parent), interazione_(interazione) {
    setWindowTitle(QStringLiteral("Elenco codici"));
    resize(760, 480);
    griglia_ = new QTableWidget(this);
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectItems);
    griglia_->setAlternatingRowColors(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(griglia_);

    Errore errore;
    std::optional<TabellaTesti> tabella;
    {
        Attesa attesa(interazione_, QStringLiteral("Lettura della tabella"));
        tabella = leggiQuery(archivio, sql, massimoRighe, &errore);
    }
    if (!tabella) {
        griglia_->hide();
        interazione_.MostraErrore(errore);
        return;
    }
    if (tabella->righe.isEmpty()) {
        griglia_->hide();
        return;
    }
    griglia_->setUpdatesEnabled(false);
    griglia_->setColumnCount(static_cast<int>(tabella->intestazioni.size()));
    griglia_->setHorizontalHeaderLabels(tabella->intestazioni);
    griglia_->setRowCount(static_cast<int>(tabella->righe.size()));
    for (int r = 0; r < tabella->righe.size(); ++r)
        for (int c = 0; c < tabella->righe[r].size(); ++c)
            griglia_->setItem(r, c, new QTableWidgetItem(tabella->righe[r][c]));
    griglia_->resizeColumnsToContents();
    for (int c = 0; c < griglia_->columnCount(); ++c)
        griglia_->setColumnWidth(c, std::min(griglia_->columnWidth(c), 320));
    griglia_->setUpdatesEnabled(true);
}

void FinestraConsultaTabella::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F2 && griglia_->isVisible() && griglia_->currentItem()) {
        const QTableWidgetItem* cella = griglia_->currentItem();
        const QString titolo = griglia_->horizontalHeaderItem(cella->column())->text();
        interazione_.messaggio(titolo + QStringLiteral(":\n\n") + cella->text(), Interazione::Icona::Informazione);
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        return; // Enter does nothing here (and must not close the dialog)
    QDialog::keyPressEvent(evento);
}

} // namespace lvx

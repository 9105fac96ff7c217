/*
 * Builds a second table view over the left edge of a given table, sharing its model and selection
 * model, with every column except the first hidden, and keeps the two views in step. Signals from
 * the table's headers copy column 0's width and each row's height to the overlay. The two vertical
 * scroll bars drive each other, so scrolling either one moves both. An event filter on the table
 * recomputes the overlay's rectangle when the table is resized or shown. A press on the overlay
 * makes that cell the table's current one and gives the focus back to the table.
 */
#include "input/windows/ColonnaFissa.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace lvx {

ColonnaFissa::ColonnaFissa(QTableView* tabella) : QObject(tabella), tabella_(tabella), fissa_(new QTableView(tabella)) {
    fissa_->setObjectName(QStringLiteral("ColonnaFissa"));
    fissa_->setModel(tabella_->model());
    // Sharing the selection model means the table's selected cell is also highlighted in the
    // overlay.
    fissa_->setSelectionModel(tabella_->selectionModel());
    fissa_->setFocusPolicy(Qt::NoFocus);
    fissa_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fissa_->setWordWrap(tabella_->wordWrap());
    fissa_->verticalHeader()->hide();
    fissa_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fissa_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fissa_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled by pixels, both of them, so that rows of several lines stay side by side.
    tabella_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fissa_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fissa_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Only column 0 stays visible in the overlay. Its width and every row height start as the
    // table's and are then kept in step by the header signals connected below.
    for (int c = 1; c < tabella_->model()->columnCount(); ++c)
        fissa_->setColumnHidden(c, true);
    fissa_->setColumnWidth(0, tabella_->columnWidth(0));
    for (int r = 0; r < tabella_->model()->rowCount(); ++r)
        fissa_->setRowHeight(r, tabella_->rowHeight(r));
    // Lowers the table's viewport beneath the overlay in sibling stacking order, so the overlay is
    // painted over the scrolled cells.
    tabella_->viewport()->stackUnder(fissa_);

    connect(tabella_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int colonna, int, int larghezza) {
        if (colonna != 0)
            return;
        fissa_->setColumnWidth(0, larghezza);
        aggiornaGeometria();
    });
    connect(tabella_->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int riga, int, int altezza) { fissa_->setRowHeight(riga, altezza); });
    // Each scroll bar sets the other. This cannot loop, because QAbstractSlider emits valueChanged
    // only when the value actually changes.
    connect(tabella_->verticalScrollBar(), &QAbstractSlider::valueChanged, fissa_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(fissa_->verticalScrollBar(), &QAbstractSlider::valueChanged, tabella_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on the fixed column makes its cell the table's current one.
    connect(fissa_, &QAbstractItemView::pressed, tabella_, [this](const QModelIndex& indice) {
        tabella_->setCurrentIndex(indice);
        tabella_->setFocus();
    });
    // Forwarding double-clicks lets the table's own connections treat a double-click on the fixed
    // column like one on the table.
    connect(fissa_, &QAbstractItemView::doubleClicked, tabella_, &QAbstractItemView::doubleClicked);
    tabella_->installEventFilter(this);
    aggiornaGeometria();
    fissa_->show();
}

bool ColonnaFissa::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == tabella_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        aggiornaGeometria();
    return QObject::eventFilter(oggetto, evento);
}

void ColonnaFissa::aggiornaGeometria() {
    const int bordo = tabella_->frameWidth();
    // The overlay starts right of the vertical header and inside the frame, and is as tall as the
    // horizontal header plus the viewport, so its header lines up with the table's. Example: frame
    // 1, header 30 wide, column 0 40 wide gives x 31, y 1, width 40.
    fissa_->setGeometry(tabella_->verticalHeader()->width() + bordo, bordo, tabella_->columnWidth(0),
                        tabella_->viewport()->height() + tabella_->horizontalHeader()->height());
}

} // namespace lvx

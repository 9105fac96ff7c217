#pragma once

#include <QObject>

class QTableView;

namespace lvx {

// Keeps a table's first column in place while the others scroll sideways, as the grids whose first
// column numbers the rows do: a second view of the same model, showing that column only, laid over the
// table's left edge with the table's row heights, vertical scrolling and selection. The table keeps its
// model and its current cell; the overlay takes no focus. Attach it once the model and the column widths
// are set; it lives as long as the table.
class ColonnaFissa : public QObject {
    Q_OBJECT
public:
    explicit ColonnaFissa(QTableView* tabella);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void aggiornaGeometria();

    QTableView* tabella_;
    QTableView* fissa_;
};

} // namespace lvx

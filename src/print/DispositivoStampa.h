#pragma once

#include "print/CarattereStampa.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>

namespace lvx::stampa {

enum class Allineamento { Sinistra = 0, Destra = 1, Centro = 2 };

// A rectangle outline as a page record asks for it: two opposite corners in either order, in twips.
// The shadow is drawn differently on paper and in the PDF, so each device gets what it needs: the row
// and column units for the printer's and preview's offsets.
struct RiquadroStampa {
    QPointF angolo1;
    QPointF angolo2;
    double spessore = 0;
    bool ombra = false;
    double unitaRiga = 0;
    double unitaColonna = 0;

    // The rectangle with positive width and height.
    QRectF rettangolo() const { return QRectF(angolo1, angolo2).normalized(); }
    // The printer's and preview's shadow: a line under the bottom edge from 0.35 columns in, and one
    // right of the right edge from 0.25 rows down, both 0.1 row/column units away from the box, in
    // twips. Taken from the corners as written (row 2 and column 2), as the printer always drew it.
    std::array<QLineF, 2> lineeOmbra() const {
        const double c1 = angolo1.x(), r1 = angolo1.y(), c2 = angolo2.x(), r2 = angolo2.y();
        const double dc = 0.1 * unitaColonna, dr = 0.1 * unitaRiga;
        return {QLineF(c1 + 0.35 * unitaColonna, r2 + dr, c2 + dc, r2 + dr),
                QLineF(c2 + dc, r1 + 0.25 * unitaRiga, c2 + dc, r2 + dr)};
    }
};

// What replaying a page draws on: the PDF writer, a painter (preview and printer), or a recorder in
// tests. Positions are twips from the top-left corner of the printable area, y downwards. Everything
// has been measured, truncated and placed with the built-in metrics before it gets here, so every
// device shows the same page.
class DispositivoStampa {
public:
    virtual ~DispositivoStampa() = default;

    // One line of text whose top edge is at y: it starts at x, ends at x or is centred on x.
    virtual void testo(QPointF punto, Allineamento allineamento, const CarattereStampa& carattere,
                       const QString& testo) = 0;
    // A black line; the width is the page record's draw width (device pixels on the printer).
    virtual void linea(QPointF da, QPointF a, double spessore) = 0;
    virtual void riquadro(const RiquadroStampa& riquadro) = 0;
    // A picture from a file, stretched over the rectangle (twips).
    virtual void immagine(const QRectF& dove, const QString& file) = 0;
};

} // namespace lvx::stampa

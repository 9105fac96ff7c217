/*
 * Replays page records onto a QPainter whose unit is the twip for as long as the device exists.
 * Texts are placed by the built-in widths and drawn in a screen font sized for that scaling. Lines
 * and boxes use cosmetic pens measured in device pixels, and each picture is loaded from its file
 * when it is drawn.
 */
#include "print/windows/DispositivoPainter.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace lvx::stampa {

DispositivoPainter::DispositivoPainter(QPainter& painter, double pixelPerTwip, double scalaPenna)
    : painter_(painter), scalaPenna_(scalaPenna),
      dpi_(painter.device() ? painter.device()->logicalDpiY() : 96) {
    // The save here and the restore in the destructor bracket the scaling, so a translation the
    // caller made beforehand stays in device pixels.
    painter_.save();
    painter_.scale(pixelPerTwip, pixelPerTwip);
    painter_.setBrush(Qt::NoBrush);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

DispositivoPainter::~DispositivoPainter() {
    painter_.restore();
}

QFont DispositivoPainter::fontSchermo(const CarattereStampa& carattere, int dpiDispositivo) {
    QFont font(QString::fromLatin1(metriche::tabella(carattere.famiglia()).nomeSchermo));
    // The painter's unit is the twip: an em of s points is 20 s units, which the device's resolution
    // turns into this point size.
    font.setPointSizeF(carattere.dimensione * 20.0 * 72.0 / (dpiDispositivo > 0 ? dpiDispositivo : 96));
    font.setBold(carattere.grassetto);
    font.setItalic(carattere.corsivo);
    font.setUnderline(carattere.sottolineato);
    // With hinting and kerning off, the glyphs stay on the advance widths the built-in metrics
    // assume.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

void DispositivoPainter::testo(QPointF punto, Allineamento allineamento, const CarattereStampa& carattere,
                               const QString& testo) {
    if (testo.isEmpty())
        return;
    // Placed by the built-in widths, never by the screen font's own metrics.
    const double larghezza = carattere.larghezza(testo);
    double x = punto.x();
    // Right alignment ends at the point and centring straddles it: a 600-twip text centred at 1000
    // starts at 700.
    if (allineamento == Allineamento::Destra)
        x -= larghezza;
    else if (allineamento == Allineamento::Centro)
        x -= larghezza / 2;
    painter_.setFont(fontSchermo(carattere, dpi_));
    painter_.setPen(QPen(Qt::black));
    // drawText takes the baseline, so adding the ascent moves the record's top edge down to it.
    painter_.drawText(QPointF(x, punto.y() + carattere.ascendente()), testo);
}

void DispositivoPainter::penna(double spessore) {
    QPen p(Qt::black);
    // A cosmetic pen keeps its width in device pixels, unaffected by the twip scale.
    p.setCosmetic(true);
    // A thickness of 3 at pen scale 0.5 rounds 1.5 up to 2; at scale 0.2 a thickness of 1 rounds
    // to 0 and is raised to 1.
    p.setWidthF(std::max(1.0, std::round(spessore * scalaPenna_)));
    painter_.setPen(p);
}

void DispositivoPainter::linea(QPointF da, QPointF a, double spessore) {
    penna(spessore);
    painter_.drawLine(da, a);
}

void DispositivoPainter::riquadro(const RiquadroStampa& r) {
    penna(r.spessore);
    painter_.drawRect(r.rettangolo());
    if (r.ombra) {
        // The shadow lines are drawn with twice the box's thickness.
        penna(2 * r.spessore);
        for (const QLineF& l : r.lineeOmbra())
            painter_.drawLine(l);
    }
}

void DispositivoPainter::immagine(const QRectF& dove, const QString& file) {
    const QImage figura(file);
    // A file that cannot be loaded draws nothing and reports nothing.
    if (!figura.isNull())
        painter_.drawImage(dove, figura);
}

} // namespace lvx::stampa

#pragma once

#include "print/DispositivoStampa.h"

#include <QFont>

class QPainter;

namespace lvx::stampa {

// Replay onto a painter: the preview surface or the printer. The page's twips are scaled onto the
// painter's device pixels; texts are drawn in the Liberation family of their font (metric-compatible
// with the report fonts), without hinting or kerning, at the positions the built-in metrics gave, so
// the page looks as it measures. Line widths are the records' draw widths in device pixels, multiplied
// by the pen scale (the preview's scale) and at least 1.
class DispositivoPainter : public DispositivoStampa {
public:
    // pixelPerTwip: device pixels per twip (printer: pixelPerTwip of its resolution; preview: the
    // ScalaAnteprima of its surface, both in Anteprima.h). The painter is restored when the device goes.
    DispositivoPainter(QPainter& painter, double pixelPerTwip, double scalaPenna = 1.0);
    ~DispositivoPainter() override;
    DispositivoPainter(const DispositivoPainter&) = delete;
    DispositivoPainter& operator=(const DispositivoPainter&) = delete;

    void testo(QPointF punto, Allineamento allineamento, const CarattereStampa& carattere,
               const QString& testo) override;
    void linea(QPointF da, QPointF a, double spessore) override;
    void riquadro(const RiquadroStampa& riquadro) override;
    void immagine(const QRectF& dove, const QString& file) override;

    // The screen font of a report font, sized for a painter whose unit is the twip on a device of the
    // given resolution.
    static QFont fontSchermo(const CarattereStampa& carattere, int dpiDispositivo);

private:
    void penna(double spessore);

    QPainter& painter_;
    double scalaPenna_;
    int dpi_;
};

} // namespace lvx::stampa

#pragma once

#include "print/MetricheTesto.h"

#include <QByteArrayView>
#include <QString>

namespace lvx::stampa {

// Twips in a point: the page's lengths are twips, font sizes points.
inline constexpr double twipPerPunto = 20;

// The font a report text is measured and drawn in: name, size in points, bold, underline, italic.
// Every width and height comes from the built-in metrics, never from the windowing system, so that a
// page is laid out the same way for the preview, the printer and the PDF. Lengths are in twips.
struct CarattereStampa {
    QString nome = QStringLiteral("Arial");
    double dimensione = 10;
    bool grassetto = false;
    bool sottolineato = false;
    bool corsivo = false;

    bool operator==(const CarattereStampa&) const = default;

    metriche::Famiglia famiglia() const { return metriche::famigliaPerNome(nome); }
    metriche::Stile stile() const { return metriche::stile(grassetto, corsivo); }

    // Width of a text, and of a sum of widths in 1/1000 em (so that a caller adding up character widths
    // gets exactly what measuring the whole text gives).
    double larghezza(const QString& testo) const;
    double larghezzaUnita(qint64 unita) const {
        return unita * dimensione / metriche::unitaPerEm * twipPerPunto;
    }
    // Height of a line of text (ascent + descent) and the ascent alone.
    double altezzaRiga() const;
    double ascendente() const;
};

// The longest beginning of the text whose width is at most limite twips: the text loses its last
// character until it fits. A text that fits is returned whole.
QString troncaTesto(const QString& testo, const CarattereStampa& carattere, double limite);

} // namespace lvx::stampa

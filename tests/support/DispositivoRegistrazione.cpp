/*
 * Records each drawing call of a page replay as one line of text in chiamate, with every number
 * written by cifre, so tests can compare pages as strings. Each method builds its line from the
 * call's arguments and appends it, in the order the calls arrive.
 */
#include "support/DispositivoRegistrazione.h"

#include <cmath>

namespace lvx::test {

QString cifre(double valore) {
    // Rounds to hundredths, and adding 0.0 turns -0.0 into 0.0 so "-0" never appears. Example:
    // -0.004 prints "0" and 1133.999 prints "1134"; 'g' with 12 digits drops trailing zeros.
    const double arrotondato = std::round(valore * 100) / 100 + 0.0;
    return QString::number(arrotondato, 'g', 12);
}

void DispositivoRegistrazione::testo(QPointF punto, stampa::Allineamento allineamento,
                                     const stampa::CarattereStampa& carattere, const QString& testo) {
    // Indexed by allineamento's integer value, so this order has to follow the enumerators of
    // stampa::Allineamento.
    static const char* const allineamenti[] = {"sinistra", "destra", "centro"};
    // The letters are always in the order bold, italic, underline, with '-' for each one that is
    // off.
    const QString stile = QString(carattere.grassetto ? QLatin1Char('G') : QLatin1Char('-')) +
                          (carattere.corsivo ? QLatin1Char('C') : QLatin1Char('-')) +
                          (carattere.sottolineato ? QLatin1Char('S') : QLatin1Char('-'));
    chiamate << QStringLiteral("testo %1 %2 %3 %4 %5 %6 «%7»")
                    .arg(cifre(punto.x()), cifre(punto.y()),
                         QLatin1String(allineamenti[static_cast<int>(allineamento)]), carattere.nome,
                         cifre(carattere.dimensione), stile, testo);
}

void DispositivoRegistrazione::linea(QPointF da, QPointF a, double spessore) {
    chiamate << QStringLiteral("linea %1 %2 %3 %4 %5")
                    .arg(cifre(da.x()), cifre(da.y()), cifre(a.x()), cifre(a.y()), cifre(spessore));
}

void DispositivoRegistrazione::riquadro(const stampa::RiquadroStampa& r) {
    // %6 follows %5 with no space, so a box without a shadow leaves no trailing space.
    chiamate << QStringLiteral("riquadro %1 %2 %3 %4 %5%6")
                    .arg(cifre(r.angolo1.x()), cifre(r.angolo1.y()), cifre(r.angolo2.x()),
                         cifre(r.angolo2.y()), cifre(r.spessore),
                         r.ombra ? QStringLiteral(" ombra") : QString());
}

void DispositivoRegistrazione::immagine(const QRectF& dove, const QString& file) {
    // An image is written as left, top, width and height, not as two corners.
    chiamate << QStringLiteral("immagine %1 %2 %3 %4 %5")
                    .arg(cifre(dove.left()), cifre(dove.top()), cifre(dove.width()), cifre(dove.height()),
                         file);
}

} // namespace lvx::test

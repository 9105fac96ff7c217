// clsPDFCreator: paths, shapes and the graphics state of lines and colours.
#include "print/FormatoPdf.h"
#include "print/PdfCreator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lvx::pdf {

namespace {

// Control points of a quarter circle drawn as one Bézier curve lie this fraction of the radius from
// its end points.
constexpr double kappa = 0.55;

} // namespace

// Turns the three option bits into one painting operator. All three give "b", stroke with fill
// gives "B", and fill alone gives "f" whether or not close is set. Stroke alone gives "S",
// preceded by "h" when closing. With no bit set nothing is written, so the path stays open for the
// next segment.
void clsPDFCreator::scriviPittura(int opzioni) {
    const bool traccia = opzioni & Traccia;
    const bool chiudi = opzioni & Chiudi;
    const bool riempi = opzioni & Riempi;
    if (traccia && chiudi && riempi)
        scriviOperatore("b");
    else if (traccia && riempi)
        scriviOperatore("B");
    else if (riempi)
        scriviOperatore("f");
    else if (traccia) {
        if (chiudi)
            scriviOperatore("h");
        scriviOperatore("S");
    }
}

void clsPDFCreator::MoveTo(double x, double y) {
    scriviCoppia(x, y, "m");
}

void clsPDFCreator::LineTo(double x, double y, int opzioni) {
    // With options 0 this only extends the path, which is how the shapes below build their
    // outlines before painting once.
    scriviCoppia(x, y, "l");
    scriviPittura(opzioni);
}

void clsPDFCreator::Curve(double x1, double y1, double x2, double y2, double x3, double y3, int opzioni) {
    scriviOperatore(coppia(x1, y1) + ' ' + coppia(x2, y2) + ' ' + coppia(x3, y3) + " c");
    scriviPittura(opzioni);
}

void clsPDFCreator::Rectangle(double x, double y, double larghezza, double altezza, int opzioni,
                              double raggio) {
    // "n" ends any path earlier MoveTo or LineTo calls left unpainted, so the rectangle starts a
    // path of its own.
    scriviOperatore("n");
    if (raggio <= 0) {
        scriviOperatore(coppia(x, y) + ' ' + coppia(larghezza, altezza) + " re");
    } else {
        // Rounded corners: the rectangle taken with positive sides, each corner a quarter curve.
        const double x0 = std::min(x, x + larghezza);
        const double y0 = std::min(y, y + altezza);
        const double x1 = x0 + std::abs(larghezza);
        const double y1 = y0 + std::abs(altezza);
        // The radius is capped at half the shorter side: radius 3 on a 4 by 10 rectangle becomes
        // 2, so opposite corner curves meet but never cross.
        const double r = std::min({raggio, std::abs(larghezza) / 2, std::abs(altezza) / 2});
        // The control point lies kappa·r from the curve's end point, which is r from the corner,
        // leaving (1 - kappa)·r from the corner.
        const double k = (1 - kappa) * r; // control point distance from the corner
        // The outline runs anticlockwise from the bottom edge: right side, top, left side, then
        // back to the start.
        MoveTo(x0 + r, y0);
        LineTo(x1 - r, y0, 0);
        Curve(x1 - k, y0, x1, y0 + k, x1, y0 + r, 0);
        LineTo(x1, y1 - r, 0);
        Curve(x1, y1 - k, x1 - k, y1, x1 - r, y1, 0);
        LineTo(x0 + r, y1, 0);
        Curve(x0 + k, y1, x0, y1 - k, x0, y1 - r, 0);
        LineTo(x0, y0 + r, 0);
        Curve(x0, y0 + k, x0 + k, y0, x0 + r, y0, 0);
    }
    scriviPittura(opzioni);
}

void clsPDFCreator::Arc(double x, double y, double raggio, double inizio, double fine, double rapporto,
                        bool torta, double rotazione, double passo, int opzioni) {
    // A step of zero or less would never reach the end; so many points would never end in practice.
    constexpr double puntiMassimi = 100000;
    // !(passo > 0) also refuses a NaN step. From 0 to 360 with step 0.001 would need 360000
    // points, so nothing is drawn.
    if (!(passo > 0) || !std::isfinite(inizio) || !std::isfinite(fine) ||
        (fine - inizio) / passo > puntiMassimi)
        return;
    // A fill always closes through the centre, so a filled arc is always drawn as a sector.
    torta = torta || (opzioni & Riempi);
    const double giro = rotazione * std::numbers::pi / gradiMezzoGiro;
    const auto punto = [&](double gradi) {
        const double a = gradi * std::numbers::pi / gradiMezzoGiro;
        const double px = raggio * std::cos(a);
        const double py = raggio * rapporto * std::sin(a);
        return std::pair{x + px * std::cos(giro) - py * std::sin(giro),
                         y + px * std::sin(giro) + py * std::cos(giro)};
    };
    scriviOperatore("n");
    MoveTo(x, y);
    // The angles are counted, not summed, so that rounding never stalls the walk; the end angle itself
    // closes the walk when the steps do not fall on it.
    const qint64 passi = fine > inizio ? qint64(std::ceil((fine - inizio) / passo)) : 0;
    // From 0 to 100 with step 30 gives passi = ceil(3.33) = 4, so the angles are 0, 30, 60, 90 and
    // 100, the last clamped to the end. If the end is not past the start, only the start point is
    // drawn.
    for (qint64 i = 0; i <= passi; ++i) {
        const auto [px, py] = punto(std::min(inizio + i * passo, std::max(fine, inizio)));
        // Without a pie, the first point opens a new subpath with "m", leaving the centre unused.
        // A pie instead draws a line from the centre to it.
        scriviOperatore(coppia(px, py) + (i == 0 && !torta ? " m" : " l"));
    }
    if (torta)
        LineTo(x, y, 0);
    scriviPittura(opzioni);
}

void clsPDFCreator::DrawCircle(double x, double y, double raggio, int opzioni) {
    // Four quarter Bézier curves run anticlockwise from the bottom point, each with control points
    // kappa·radius along the tangents.
    const double k = kappa * raggio;
    MoveTo(x, y - raggio);
    Curve(x + k, y - raggio, x + raggio, y - k, x + raggio, y, 0);
    Curve(x + raggio, y + k, x + k, y + raggio, x, y + raggio, 0);
    Curve(x - k, y + raggio, x - raggio, y + k, x - raggio, y, 0);
    Curve(x - raggio, y - k, x - k, y - raggio, x, y - raggio, 0);
    scriviPittura(opzioni);
}

void clsPDFCreator::SetLineWidth(double larghezza) {
    // Negative widths leave the state unchanged; the width is converted from user units to points.
    if (larghezza >= 0)
        scriviOperatore(inPunti(larghezza) + " w");
}

void clsPDFCreator::SetDash(double pieno, double vuoto) {
    if (pieno < 0 || vuoto < 0)
        return;
    // Both zero gives an empty dash array, which means a solid line.
    if (pieno == 0 && vuoto == 0)
        scriviOperatore("[ ] 0 d");
    else
        scriviOperatore('[' + coppia(pieno, vuoto) + "] 0 d");
}

void clsPDFCreator::SetLineCap(int stile) {
    // Only styles 0 to 2 are written; any other value is ignored.
    if (stile >= 0 && stile <= 2)
        scriviOperatore(intero(stile) + " J");
}

void clsPDFCreator::SetLineJoin(int stile) {
    if (stile >= 0 && stile <= 2)
        scriviOperatore(intero(stile) + " j");
}

void clsPDFCreator::SetMiterLimit(double limite) {
    // Limits below 1 are ignored. The limit is a ratio, so it is not converted to points.
    if (limite >= 1)
        scriviOperatore(numero(limite) + " M");
}

void clsPDFCreator::scriviColore(int colore, const char* grigio, const char* rgb) {
    // -128 gives grey 128/255 with the grey operator, and 0 gives black. 0x0000FF gives components
    // 1 0 0, since the low byte is red. Values above 0xFFFFFF or below -255 write nothing.
    if (colore >= -255 && colore <= 0) {
        scriviOperatore(numero(-colore / 255.0) + ' ' + grigio);
    } else if (colore > 0 && colore <= 0xFFFFFF) {
        const auto componente = [&](int spostamento) {
            return numero(((colore >> spostamento) & 0xFF) / 255.0);
        };
        scriviOperatore(componente(0) + ' ' + componente(8) + ' ' + componente(16) + ' ' + rgb);
    }
}

void clsPDFCreator::SetColorFill(int colore) {
    // The lowercase operators set the fill colour; SetColorStroke uses the uppercase ones.
    scriviColore(colore, "g", "rg");
}

void clsPDFCreator::SetColorStroke(int colore) {
    scriviColore(colore, "G", "RG");
}

} // namespace lvx::pdf

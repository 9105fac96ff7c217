#pragma once

#include "print/MetricheTesto.h"

#include <QByteArray>
#include <QString>

namespace lvx::pdf {

// What the PDF writer needs of a TrueType font it declares (not embedded): its base font name, its
// codes and widths, its descriptor, and the metrics it measures with.
struct FontPdf {
    QByteArray nomeBase; // "TimesNewRoman,Bold"
    metriche::Famiglia famiglia = metriche::Famiglia::Arial;
    metriche::Stile stile = metriche::Stile::Normale;
    int primoCodice = metriche::primoCodice;
    int ultimoCodice = metriche::ultimoCodice;
    int larghezzaMancante = 0;
    // "/Flags ... /AvgWidth ..." on one line, entries separated by one blank.
    QByteArray descrittore;
    // Horizontal scaling (percent) the font is drawn with: Arial Narrow is Arial at 82%.
    int scala = 100;

    // Width of a code in 1/1000 em as the text measures; codes outside the font's range take the
    // missing width.
    int larghezza(int codice) const;
    // The /Widths entries from the first to the last code. A condensed font declares its widths
    // widened by the inverse of its scaling, so that drawn with the scaling each character advances
    // exactly by its width in the metrics.
    QList<QByteArray> voci() const;
};

// The font for a base font name and a style (0 regular, 1 bold, 2 italic, 3 bold italic; other values
// regular). The name is compared in capitals without blanks: Times New Roman, Courier New, Symbol and
// Arial Narrow by their names, any other name is Arial.
FontPdf fontTrueType(const QString& nomeBase, int stile);

// The base font name of a standard Type 1 font: the fourteen standard names for the families that
// have them (Courier New style 3 is "Courier-BoldOblique"); other names without blanks with ",Bold",
// ",Italic" or ",BoldItalic".
QByteArray nomeFontStandard(const QString& nomeBase, int stile);

} // namespace lvx::pdf

#pragma once

#include "base/Risultato.h"

#include <QByteArray>
#include <QString>

namespace lvx::pdf {

// A picture ready for a PDF image resource: rows in the file's order (bottom row first), each row
// packed to a whole byte without the BMP's padding to four bytes; for 1, 4 and 8 bits a palette of
// R, G, B triples (as many entries as the file has, at most 2^bits).
struct ImmagineBmp {
    int larghezza = 0;
    int altezza = 0;
    int bitPerPixel = 0; // 1, 4, 8 or 24
    QByteArray pixel;    // 24 bits: R, G, B per pixel
    QByteArray tavolozza;
};

// Reads an uncompressed Windows bitmap (BITMAPINFOHEADER or a later header) of 1, 4, 8 or 24 bits per
// pixel, stored bottom-up. Everything else is refused with an error 3343 (FormatoNonRiconosciuto) that
// gives the reason: top-down rows, RLE or bit-field compression, 16 and 32 bits, the old OS/2 header, and
// a file too short for what its headers declare (nothing is ever read past the end of the data). A file
// that cannot be opened is error 75 (stampa::erroreFileStampa), naming the file.
class LettoreBmp {
public:
    static Risultato<ImmagineBmp> leggiFile(const QString& percorso);
    static Risultato<ImmagineBmp> leggi(const QByteArray& dati);
};

} // namespace lvx::pdf

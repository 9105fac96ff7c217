#pragma once

#include <QByteArray>
#include <QList>

namespace lvx::test {

// A bottom-up BMP file with a BITMAPINFOHEADER, as painting programs write it; rows are given without
// their padding, which is added here (filled with 0xAA so that a reader leaking it shows).
struct FileBmp {
    int larghezza = 0;
    int altezza = 0;
    int bit = 24;
    QByteArray tavolozza;    // B, G, R, 0 per entry
    QList<QByteArray> righe; // bottom row first

    QByteArray byte() const;
    // A palette of n entries with distinct colours.
    static QByteArray tavolozzaDi(int n);
};

} // namespace lvx::test

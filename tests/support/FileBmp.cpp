/*
 * Writes a BMP file's bytes: a 14-byte file header and a 40-byte info header, then the palette,
 * then the given rows, each padded to the stride.
 */
#include "support/FileBmp.h"

#include <QtEndian>

namespace lvx::test {

QByteArray FileBmp::byte() const {
    // The stride rounds each row up to a multiple of 4 bytes: width 3 at 24 bits is 72 bits, and
    // (72+31)/32*4 gives 12 bytes.
    const int riga = (larghezza * bit + 31) / 32 * 4;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and the palette.
    const int inizio = 14 + 40 + int(tavolozza.size());
    QByteArray d(inizio, '\0');
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(inizio + riga * altezza, d.data() + 2);
    qToLittleEndian<quint32>(inizio, d.data() + 10);
    qToLittleEndian<quint32>(40, d.data() + 14);
    qToLittleEndian<qint32>(larghezza, d.data() + 18);
    qToLittleEndian<qint32>(altezza, d.data() + 22);
    qToLittleEndian<quint16>(1, d.data() + 26);
    qToLittleEndian<quint16>(bit, d.data() + 28);
    // The number of colours is the palette's size in bytes divided by 4.
    qToLittleEndian<quint32>(tavolozza.size() / 4, d.data() + 46);
    d.replace(54, tavolozza.size(), tavolozza);
    for (const QByteArray& r : righe)
        d += r.leftJustified(riga, '\xAA');
    return d;
}

QByteArray FileBmp::tavolozzaDi(int n) {
    QByteArray t;
    for (int c = 0; c < n; ++c) {
        // For c of 7 or more, c*40 exceeds 255 and wraps when it becomes a char.
        t += char(c * 40); // blue
        t += char(c * 20); // green
        t += char(c * 10); // red
        t += '\0';
    }
    return t;
}

} // namespace lvx::test

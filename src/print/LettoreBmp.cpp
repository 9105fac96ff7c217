/*
 * Decodes an uncompressed Windows bitmap held in memory into rows and a palette ready for a PDF
 * image. leggiFile only opens and reads the file, then passes the bytes to leggi. leggi checks
 * every header field against the data's length before it reads the palette and the pixels, so each
 * index stays inside the buffer.
 */
#include "print/LettoreBmp.h"

#include "print/ErroriStampa.h"

#include <QFile>

namespace lvx::pdf {

namespace {

constexpr qsizetype intestazioneFile = 14;
constexpr qsizetype intestazioneInfo = 40;

// Little-endian, as every BMP header field is.
quint32 u32(const QByteArray& d, qsizetype pos) {
    return quint32(uchar(d[pos])) | quint32(uchar(d[pos + 1])) << 8 | quint32(uchar(d[pos + 2])) << 16 |
           quint32(uchar(d[pos + 3])) << 24;
}

quint16 u16(const QByteArray& d, qsizetype pos) {
    return quint16(uchar(d[pos]) | uchar(d[pos + 1]) << 8);
}

// A file this reader does not read, and why.
Errore rifiuta(const QString& motivo) {
    return {Errore::FormatoNonRiconosciuto, motivo};
}

} // namespace

Risultato<ImmagineBmp> LettoreBmp::leggiFile(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return Errore{
            stampa::erroreFileStampa,
            QStringLiteral("Impossibile aprire l'immagine «%1»: %2").arg(percorso, file.errorString())};
    return leggi(file.readAll());
}

Risultato<ImmagineBmp> LettoreBmp::leggi(const QByteArray& d) {
    // 14 + 40 = 54 bytes hold every header field read below, the last at offsets 46 to 49.
    if (d.size() < intestazioneFile + intestazioneInfo || !d.startsWith("BM"))
        return rifiuta(QStringLiteral("Il file non è un'immagine BMP."));

    const quint32 inizioPixel = u32(d, 10);
    const quint32 dimensioneInfo = u32(d, 14);
    // A size below 40 is the 12-byte OS/2 header, whose fields sit at other offsets.
    if (dimensioneInfo < intestazioneInfo)
        return rifiuta(QStringLiteral("Formato BMP non supportato (intestazione OS/2)."));
    const qint32 larghezza = qint32(u32(d, 18));
    const qint32 altezza = qint32(u32(d, 22));
    const int piani = u16(d, 26);
    const int bit = u16(d, 28);
    const quint32 compressione = u32(d, 30);
    const quint32 coloriUsati = u32(d, 46);

    if (altezza < 0)
        return rifiuta(QStringLiteral("Immagine BMP con righe dall'alto in basso non supportata."));
    if (compressione != 0)
        return rifiuta(QStringLiteral("Immagine BMP compressa non supportata."));
    if (bit != 1 && bit != 4 && bit != 8 && bit != 24)
        return rifiuta(QStringLiteral("Immagine BMP a %1 bit per pixel non supportata.").arg(bit));
    if (larghezza <= 0 || altezza == 0 || piani != 1)
        return rifiuta(QStringLiteral("Immagine BMP con dimensioni non valide."));

    ImmagineBmp immagine;
    immagine.larghezza = larghezza;
    immagine.altezza = altezza;
    immagine.bitPerPixel = bit;

    // Colour table: four bytes per entry (blue, green, red, reserved) right after the information
    // header; as many entries as the header says, all 2^bits when it says 0.
    if (bit <= 8) {
        const quint32 massimo = 1u << bit;
        // At 8 bits with coloriUsati 0 the table has 256 entries, 1024 bytes; coloriUsati 300 at 8
        // bits is refused.
        const quint32 voci = coloriUsati == 0 ? massimo : coloriUsati;
        if (voci > massimo)
            return rifiuta(QStringLiteral("Tavolozza dell'immagine BMP non valida."));
        const qint64 inizio = intestazioneFile + qint64(dimensioneInfo);
        // The table must end both within the data and before the pixels begin.
        if (inizio + 4 * qint64(voci) > d.size() || inizio + 4 * qint64(voci) > qint64(inizioPixel))
            return rifiuta(QStringLiteral("Immagine BMP incompleta."));
        for (quint32 i = 0; i < voci; ++i) {
            const qsizetype voce = inizio + 4 * i;
            // Entries are stored blue, green, red; they are appended as red, green, blue, and the
            // reserved byte is dropped.
            immagine.tavolozza.append(d[voce + 2]).append(d[voce + 1]).append(d[voce]);
        }
    }

    // Rows are padded to four bytes in the file, to a whole byte in the result.
    const qint64 rigaPdf = (qint64(larghezza) * bit + 7) / 8;
    // Width 10 at 4 bits is 40 bits: 5 bytes per row in the result, 8 in the file. Width 3 at 24
    // bits gives 9 and 12.
    const qint64 rigaFile = (qint64(larghezza) * bit + 31) / 32 * 4;
    // altezza is positive by now, so this product bounds the end of the last row.
    if (qint64(inizioPixel) < intestazioneFile + qint64(dimensioneInfo) || rigaFile > d.size() ||
        qint64(inizioPixel) + rigaFile * altezza > d.size())
        return rifiuta(QStringLiteral("Immagine BMP incompleta."));

    immagine.pixel.reserve(rigaPdf * altezza);
    for (qint64 r = 0; r < altezza; ++r) {
        const qsizetype riga = inizioPixel + r * rigaFile;
        if (bit == 24) {
            for (qint64 x = 0; x < larghezza; ++x) {
                const qsizetype p = riga + 3 * x;
                immagine.pixel.append(d[p + 2]).append(d[p + 1]).append(d[p]);
            }
        } else {
            // Palette-indexed rows are copied as they are, with only the padding dropped; any bits
            // past the width in the last byte stay as the file has them.
            immagine.pixel.append(d.constData() + riga, rigaPdf);
        }
    }
    return immagine;
}

} // namespace lvx::pdf

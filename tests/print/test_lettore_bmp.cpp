// The BMP reader: what it accepts comes out row by row without padding and in R, G, B order; what it
// does not support is refused, and a file too short for its headers is never read past its end.
#include "print/ErroriStampa.h"
#include "print/LettoreBmp.h"
#include "support/FileBmp.h"

#include <QList>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace lvx::pdf;

namespace {

using Bmp = lvx::test::FileBmp;

// The array is taken by value, so the value is written little-endian into a copy. Calls can then
// nest to change several header fields of the same base file.
QByteArray imposta32(QByteArray d, int posizione, qint32 valore) {
    qToLittleEndian<qint32>(valore, d.data() + posizione);
    return d;
}

QByteArray imposta16(QByteArray d, int posizione, quint16 valore) {
    qToLittleEndian<quint16>(valore, d.data() + posizione);
    return d;
}

// The expected palette holds three bytes per colour in R, G, B order, without the fourth byte each
// palette entry has in the file.
struct CasoAccettato {
    const char* nome;
    Bmp bmp;
    QByteArray pixel;
    QByteArray tavolozza;
};

TEST(LettoreBmp, ImmaginiAccettate) {
    const CasoAccettato casi[] = {
        // 24 bits, width 3 (rows of 9 bytes padded to 12): B, G, R becomes R, G, B.
        {"24 bit",
         {3, 2, 24, {}, {QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9), QByteArray("abcdefghi")}},
         QByteArray("\x03\x02\x01\x06\x05\x04\x09\x08\x07", 9) + "cbafedihg",
         {}},
        // 8 bits, width 5 (padded to 8), a palette of two colours.
        {"8 bit",
         {5, 1, 8, QByteArray("\x10\x20\x30\0\x40\x50\x60\0", 8), {QByteArray("\0\1\0\1\1", 5)}},
         QByteArray("\0\1\0\1\1", 5),
         QByteArray("\x30\x20\x10\x60\x50\x40", 6)},
        // 4 bits, width 3: two bytes per row, padded to 4.
        {"4 bit",
         {3,
          2,
          4,
          QByteArray("\0\0\0\0\xFF\xFF\xFF\0", 8),
          {QByteArray("\x01\x10", 2), QByteArray("\x11\x10", 2)}},
         QByteArray("\x01\x10\x11\x10", 4),
         QByteArray("\0\0\0\xFF\xFF\xFF", 6)},
        // 1 bit, width 10: two bytes per row.
        {"1 bit",
         {10, 1, 1, QByteArray("\0\0\0\0\xFF\xFF\xFF\0", 8), {QByteArray("\xA5\xC0", 2)}},
         QByteArray("\xA5\xC0", 2),
         QByteArray("\0\0\0\xFF\xFF\xFF", 6)},
    };
    // Pixel and palette bytes are compared as hex so that a failure prints readable bytes.
    for (const auto& c : casi) {
        const auto immagine = LettoreBmp::leggi(c.bmp.byte());
        ASSERT_TRUE(immagine) << c.nome << ": " << immagine.errore().descrizione.toStdString();
        EXPECT_EQ(immagine->larghezza, c.bmp.larghezza) << c.nome;
        EXPECT_EQ(immagine->altezza, c.bmp.altezza) << c.nome;
        EXPECT_EQ(immagine->bitPerPixel, c.bmp.bit) << c.nome;
        EXPECT_EQ(immagine->pixel.toHex(), c.pixel.toHex()) << c.nome;
        EXPECT_EQ(immagine->tavolozza.toHex(), c.tavolozza.toHex()) << c.nome;
    }
}

TEST(LettoreBmp, FormatiNonSupportatiRifiutati) {
    // valida is a 2×2 image at 24 bits. conTavolozza is a 4×2 image at 8 bits with a 16-byte
    // palette, that is four entries.
    const QByteArray valida = Bmp{2, 2, 24, {}, {QByteArray(6, 'x'), QByteArray(6, 'y')}}.byte();
    const QByteArray conTavolozza =
        Bmp{4, 2, 8, QByteArray(16, '\x7F'), {QByteArray(4, '\0'), QByteArray(4, '\1')}}.byte();
    // The offsets follow the standard BMP headers: 10 pixel data offset, 14 info header size, 18
    // width, 22 height, 28 bits per pixel, 30 compression, 46 colours used. A negative height
    // marks rows stored top to bottom. Size 12 is the OS/2 core header. Cutting to 14 + 40 + 6
    // bytes keeps both headers and only 6 bytes of the palette. 257 colours exceed the 256 that 8
    // bits can index.
    const std::pair<const char*, QByteArray> casi[] = {
        {"righe dall'alto in basso", imposta32(valida, 22, -2)},
        {"compressione RLE8", imposta32(conTavolozza, 30, 1)},
        {"compressione RLE4", imposta32(imposta16(conTavolozza, 28, 4), 30, 2)},
        {"campi di bit", imposta32(imposta16(valida, 28, 16), 30, 3)},
        {"16 bit", imposta16(valida, 28, 16)},
        {"32 bit", imposta16(valida, 28, 32)},
        {"pixel troncati", valida.chopped(1)},
        {"tavolozza troncata", conTavolozza.left(14 + 40 + 6)},
        {"più colori di quanti ne stanno nei bit", imposta32(conTavolozza, 46, 257)},
        {"dati dei pixel oltre la fine", imposta32(valida, 10, valida.size())},
        {"dati dei pixel dentro le intestazioni", imposta32(valida, 10, 20)},
        {"intestazione OS/2", imposta32(valida, 14, 12)},
        {"larghezza zero", imposta32(valida, 18, 0)},
        {"dimensioni enormi", imposta32(imposta32(valida, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF)},
        {"non è un BMP", QByteArray("GIF89a") + valida.mid(6)},
        {"file vuoto", QByteArray()},
    };
    // Every malformed input fails with FormatoNonRiconosciuto and a non-empty description.
    for (const auto& [nome, dati] : casi) {
        const auto immagine = LettoreBmp::leggi(dati);
        ASSERT_FALSE(immagine) << nome;
        EXPECT_EQ(immagine.errore().numero, lvx::Errore::FormatoNonRiconosciuto) << nome;
        EXPECT_FALSE(immagine.errore().descrizione.isEmpty()) << nome;
    }
    // A file that cannot be opened fails with a different number, erroreFileStampa, and its
    // description names the file.
    const auto mancante = LettoreBmp::leggiFile(QStringLiteral("/percorso/inesistente/logo.bmp"));
    ASSERT_FALSE(mancante);
    EXPECT_EQ(mancante.errore().numero, lvx::stampa::erroreFileStampa);
    EXPECT_TRUE(mancante.errore().descrizione.contains(QStringLiteral("logo.bmp")));
}

} // namespace

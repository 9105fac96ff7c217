#include "base/Windows1252.h"

namespace lvx::windows1252 {

namespace {

// Characters of bytes 0x80-0x9F; the five bytes Windows-1252 leaves undefined map to themselves.
constexpr char16_t alti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t carattereDi(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return alti[byte - 0x80];
    return byte;
}

int byteDi(char16_t carattere) {
    if (carattere < 0x80 || (carattere >= 0xA0 && carattere <= 0xFF))
        return carattere;
    for (int i = 0; i < 32; ++i)
        if (alti[i] == carattere)
            return 0x80 + i;
    return -1;
}

QByteArray codifica(const QString& testo) {
    QByteArray risultato;
    risultato.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        // A surrogate pair is one character outside the code page: one substitute, not two.
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate())
            ++i;
        const int b = byteDi(c.unicode());
        risultato.append(b < 0 ? sostituto : static_cast<char>(b));
    }
    return risultato;
}

QString decodifica(const QByteArray& byte) {
    QString risultato;
    risultato.reserve(byte.size());
    for (const char b : byte)
        risultato.append(QChar(carattereDi(static_cast<unsigned char>(b))));
    return risultato;
}

bool rappresentabile(const QString& testo) {
    for (const QChar c : testo)
        if (byteDi(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace lvx::windows1252

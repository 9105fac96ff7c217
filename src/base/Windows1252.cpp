#include "base/Windows1252.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lvx::windows1252 {

namespace {

// Bytes below it and from primoAltoLatino on are the Unicode characters of the same number.
constexpr unsigned char primoAlto = 0x80;
constexpr unsigned char primoAltoLatino = 0xA0;
constexpr int numeroAlti = primoAltoLatino - primoAlto;

// Characters of bytes 0x80-0x9F; the five bytes Windows-1252 leaves undefined map to themselves.
constexpr char16_t alti[numeroAlti] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

inline bool stessoNumero(char16_t carattere) {
    return carattere < primoAlto || (carattere >= primoAltoLatino && carattere <= 0xFF);
}

} // namespace

char16_t carattereDi(unsigned char byte) {
    if (byte >= primoAlto && byte < primoAltoLatino)
        return alti[byte - primoAlto];
    return byte;
}

int byteDi(char16_t carattere) {
    if (stessoNumero(carattere))
        return carattere;
    for (int i = 0; i < numeroAlti; ++i)
        if (alti[i] == carattere)
            return primoAlto + i;
    return -1;
}

char* codificaIn(char* uscita, QStringView testo) {
    char* p = uscita;
    const char16_t* c = testo.utf16();
    const char16_t* const fine = c + testo.size();
    while (c != fine) {
#if defined(__SSE2__)
        // Runs of ASCII, the bulk of any text, are copied eight characters at a time.
        if (fine - c >= 8) {
            const __m128i otto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
            const __m128i oltreAscii = _mm_and_si128(otto, _mm_set1_epi16(short(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(oltreAscii, _mm_setzero_si128())) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(otto, otto));
                c += 8;
                p += 8;
                continue;
            }
        }
#endif
        if (stessoNumero(*c)) {
            *p++ = static_cast<char>(*c++);
            continue;
        }
        // A surrogate pair is one character outside the code page: one substitute, not two.
        if (QChar::isHighSurrogate(*c) && c + 1 != fine && QChar::isLowSurrogate(c[1]))
            ++c;
        const int b = byteDi(*c++);
        *p++ = b < 0 ? sostituto : static_cast<char>(b);
    }
    return p;
}

void codificaIn(QByteArray& destinazione, QStringView testo) {
    if (testo.isEmpty())
        return;
    // One byte per character at most: the room is made once and the bytes written in place.
    const qsizetype inizio = destinazione.size();
    destinazione.resize(inizio + testo.size());
    char* const fine = codificaIn(destinazione.data() + inizio, testo);
    destinazione.resize(fine - destinazione.constData());
}

QByteArray codifica(QStringView testo) {
    QByteArray risultato;
    codificaIn(risultato, testo);
    return risultato;
}

QString decodifica(QByteArrayView byte) {
    QString risultato(byte.size(), Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(risultato.data());
    const char* b = byte.data();
    const char* const fine = b + byte.size();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
#endif
    while (b != fine) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while none lies in 0x80-0x9F, the only ones that are not the
        // character of the same number.
        if (fine - b >= 16) {
            const __m128i sedici = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
            const __m128i alto = _mm_cmpeq_epi8(_mm_and_si128(sedici, _mm_set1_epi8(char(0xE0))),
                                                _mm_set1_epi8(char(primoAlto)));
            if (_mm_movemask_epi8(alto) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi8(sedici, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), _mm_unpackhi_epi8(sedici, zero));
                b += 16;
                p += 16;
                continue;
            }
        }
#endif
        const auto u = static_cast<unsigned char>(*b++);
        *p++ = u >= primoAlto && u < primoAltoLatino ? alti[u - primoAlto] : u;
    }
    return risultato;
}

bool rappresentabile(const QString& testo) {
    for (const QChar c : testo)
        if (byteDi(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace lvx::windows1252

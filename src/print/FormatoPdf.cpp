#include "print/FormatoPdf.h"

#include "base/Windows1252.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lvx::pdf {

namespace {

// The decimals of every number written: thousandths.
constexpr int decimali = 3;
constexpr int millesimiPerUnita = 1000;
constexpr double scalaDecimali = millesimiPerUnita;

// Below this magnitude a value scaled to thousandths is exact to well under a millionth, so the
// thousandths it rounds to are the correctly rounded ones unless the value lies within a millionth of
// a half; above it, and near a half, the general conversion decides.
constexpr double limiteRapido = 1e6;
constexpr double marginePari = 1e-6;

// The general conversion, correctly rounded on the value's exact binary form.
char* scriviNumeroGenerale(char* uscita, double valore) {
    QByteArray testo = QByteArray::number(valore, 'f', decimali);
    while (testo.endsWith('0'))
        testo.chop(1);
    if (testo.endsWith('.'))
        testo.chop(1);
    if (testo == "-0")
        testo = QByteArrayLiteral("0");
    std::memcpy(uscita, testo.constData(), testo.size());
    return uscita + testo.size();
}

} // namespace

char* scriviNumero(char* uscita, double valore) {
    if (!std::isfinite(valore)) {
        *uscita = '0';
        return uscita + 1;
    }
    const double scalato = valore * scalaDecimali;
    const double arrotondato = std::nearbyint(scalato);
    if (!(std::abs(valore) < limiteRapido) || std::abs(std::abs(scalato - arrotondato) - 0.5) < marginePari)
        return scriviNumeroGenerale(uscita, valore);
    // Thousandths as a whole number: the integer part, then the decimals without trailing zeros.
    long long millesimi = static_cast<long long>(arrotondato);
    char* p = uscita;
    if (millesimi < 0) {
        *p++ = '-';
        millesimi = -millesimi;
    }
    // The thousandths' digits without trailing zeros, made once for each of the thousand.
    struct Decimali {
        char cifre[decimali];
        int quante;
    };
    static constexpr auto testoDecimali = [] {
        std::array<Decimali, millesimiPerUnita> t{};
        for (int resto = 0; resto < millesimiPerUnita; ++resto) {
            t[resto] = {{char('0' + resto / 100), char('0' + resto / 10 % 10), char('0' + resto % 10)},
                        decimali};
            while (t[resto].quante > 0 && t[resto].cifre[t[resto].quante - 1] == '0')
                --t[resto].quante;
        }
        return t;
    }();
    p = std::to_chars(p, p + caratteriMassimiNumero, millesimi / millesimiPerUnita).ptr;
    const Decimali& d = testoDecimali[static_cast<size_t>(millesimi % millesimiPerUnita)];
    if (d.quante > 0) {
        *p++ = '.';
        for (int i = 0; i < d.quante; ++i)
            *p++ = d.cifre[i];
    }
    return p;
}

QByteArray numero(double valore) {
    char testo[caratteriMassimiNumero];
    return QByteArray(testo, scriviNumero(testo, valore) - testo);
}

char* scriviEscape(char* uscita, QByteArrayView byte) {
    // For each byte: 0 when it stands for itself, else the character written after the backslash.
    static constexpr auto dopoBarra = [] {
        std::array<char, 256> t{};
        t[static_cast<unsigned char>('\\')] = '\\';
        t[static_cast<unsigned char>('(')] = '(';
        t[static_cast<unsigned char>(')')] = ')';
        t[static_cast<unsigned char>('\r')] = 'r';
        t[static_cast<unsigned char>('\n')] = 'n';
        return t;
    }();
    char* p = uscita;
    const char* c = byte.data();
    const char* const fine = c + byte.size();
    while (c != fine) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while none needs its backslash: the output has room for two bytes
        // for each one still to come, so sixteen always fit.
        if (fine - c >= 16) {
            const __m128i sedici = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
            __m128i speciali = _mm_setzero_si128();
            for (const char s : {'\\', '(', ')', '\r', '\n'})
                speciali = _mm_or_si128(speciali, _mm_cmpeq_epi8(sedici, _mm_set1_epi8(s)));
            if (_mm_movemask_epi8(speciali) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), sedici);
                c += 16;
                p += 16;
                continue;
            }
        }
#endif
        const char sostituto = dopoBarra[static_cast<unsigned char>(*c)];
        if (sostituto == 0) {
            *p++ = *c;
        } else {
            *p++ = '\\';
            *p++ = sostituto;
        }
        ++c;
    }
    return p;
}

QByteArray escapeStringa(QByteArrayView byte) {
    QByteArray risultato(2 * byte.size(), Qt::Uninitialized);
    risultato.resize(scriviEscape(risultato.data(), byte) - risultato.constData());
    return risultato;
}

QByteArray stringaTesto(const QString& testo) {
    bool ascii = true;
    for (const QChar c : testo)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii)
        return '(' + escapeStringa(testo.toLatin1()) + ')';
    QByteArray esadecimale = QByteArrayLiteral("<FEFF");
    for (const QChar c : testo)
        esadecimale.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
    return esadecimale + '>';
}

QByteArray data(const QDateTime& momento) {
    QByteArray risultato = "D:" + momento.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int scarto = momento.offsetFromUtc();
    if (scarto == 0)
        return risultato + 'Z';
    const int minuti = std::abs(scarto) / 60;
    risultato += scarto < 0 ? '-' : '+';
    risultato += QByteArray::number(minuti / 60).rightJustified(2, '0') + '\'';
    risultato += QByteArray::number(minuti % 60).rightJustified(2, '0') + '\'';
    return risultato;
}

QByteArray ascii85(QByteArrayView byte) {
    QByteArray risultato;
    risultato.reserve(byte.size() * 5 / 4 + byte.size() / 40 + 8);
    qsizetype riga = 0;
    const auto aggiungi = [&](const char* cifre, int quante) {
        for (int i = 0; i < quante; ++i) {
            if (riga == 80) {
                risultato.append("\r\n");
                riga = 0;
            }
            risultato.append(cifre[i]);
            ++riga;
        }
    };
    for (qsizetype i = 0; i < byte.size(); i += 4) {
        const int presenti = int(qMin<qsizetype>(4, byte.size() - i));
        quint32 gruppo = 0;
        for (int k = 0; k < 4; ++k)
            gruppo = (gruppo << 8) | (k < presenti ? static_cast<unsigned char>(byte[i + k]) : 0u);
        // A whole group of zeros has its own short form; a partial group never does.
        if (gruppo == 0 && presenti == 4) {
            aggiungi("z", 1);
            continue;
        }
        char cifre[5];
        for (int k = 4; k >= 0; --k) {
            cifre[k] = char('!' + gruppo % 85);
            gruppo /= 85;
        }
        aggiungi(cifre, presenti + 1);
    }
    risultato.append("~>");
    return risultato;
}

QByteArray intero(qint64 valore) {
    return QByteArray::number(valore);
}

QByteArray riferimento(int oggetto) {
    return intero(oggetto) + " 0 R";
}

QByteArray nomePdf(const QString& nome) {
    return '/' + windows1252::codifica(nome);
}

bool nomeValido(const QString& nome) {
    if (nome.isEmpty())
        return false;
    for (const QChar c : nome)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || QStringView(u"()<>[]{}/%#").contains(c))
            return false;
    return true;
}

} // namespace lvx::pdf

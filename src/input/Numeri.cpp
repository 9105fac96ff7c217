/*
 * Formats doubles as text and reads them back, and rounds through Decimale in two half-way modes.
 * formaGenerale builds the 15-digit general form with either "." or "," as the separator; the ","
 * form also puts a zero before a bare fraction. leggiNumero removes blanks and accepts either
 * separator and "." thousands groups. It turns the text into a plain "digits.digits[e exp]" string
 * and passes that to doppioDaTesto. TestoInNumero reads blank text as zero.
 */
#include "input/Numeri.h"

#include "input/Decimale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace lvx {

namespace {

QString latino(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The legacy general number form: 15 significant digits, no trailing zeros, exponent notation when the
// first digit's exponent is below -4 or 15 and more, with at least two exponent digits.
QString formaGenerale(double valore, char separatore, bool zeroDavanti) {
    const Decimale d = Decimale::da(valore);
    if (d.zero())
        return QStringLiteral("0");
    // Built as Latin-1 bytes and turned into the string once: grids and reports write thousands.
    std::string t;
    t.reserve(32);
    if (d.negativo)
        t += '-';
    // For example, 0.00001 has exponent -5, below -4, so it is written as "1E-05", with the
    // exponent padded to two digits.
    const int esponente = d.intere - 1;
    if (esponente < -4 || esponente >= 15) {
        t += d.cifre[0];
        if (d.cifre.size() > 1) {
            t += separatore;
            t.append(d.cifre, 1);
        }
        t += 'E';
        t += esponente < 0 ? '-' : '+';
        if (std::abs(esponente) < 10)
            t += '0';
        t += std::to_string(std::abs(esponente));
        return latino(t);
    }
    const std::string intera = d.parteIntera();
    if (!intera.empty())
        t += intera;
    else if (zeroDavanti)
        t += '0';
    const std::string decimali = d.decimaliSignificativi();
    if (!decimali.empty()) {
        t += separatore;
        t += decimali;
    }
    return latino(t);
}

double arrotonda(double valore, int decimali, Arrotondamento modo) {
    // NaN and infinities are returned unrounded.
    if (!std::isfinite(valore))
        return valore;
    return Decimale::da(valore).arrotondato(decimali, modo).valore() + 0.0; // + 0.0: never -0
}

bool soloCifre(std::string_view s) {
    // An empty string passes this check, so callers test for emptiness separately.
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The integer digits of a number written with thousands separators: the first group of one to three
// digits, every other of exactly three.
std::optional<std::string> senzaSeparatoriMigliaia(std::string_view s) {
    std::string cifre;
    size_t inizio = 0;
    for (bool primo = true;; primo = false) {
        // When there is no further ".", find returns npos, and clamping it to the size makes this
        // the last group.
        const size_t fine = std::min(s.find('.', inizio), s.size());
        const std::string_view gruppo = s.substr(inizio, fine - inizio);
        // For example, "1.234.567" gives "1234567", while "12.34" (short second group) and ".123"
        // (empty first group) are refused.
        const bool misuraGiusta = primo ? (!gruppo.empty() && gruppo.size() <= 3) : gruppo.size() == 3;
        if (!misuraGiusta || !soloCifre(gruppo))
            return std::nullopt;
        cifre.append(gruppo);
        if (fine == s.size())
            return cifre;
        inizio = fine + 1;
    }
}

struct PartiNumero {
    std::string intera, decimale;
};

// Splits the mantissa at its decimal separator, dropping thousands separators (see leggiNumero).
std::optional<PartiNumero> partiMantissa(std::string_view m) {
    // A single "," is always the decimal separator, and any "." before it is a thousands
    // separator. Without a ",", a single "." is decimal and several "." are thousands separators:
    // "1.234" is 1.234, "1.234.567" is 1234567, and "1.234,5" is 1234.5.
    const auto virgole = std::count(m.begin(), m.end(), ',');
    const auto punti = std::count(m.begin(), m.end(), '.');
    if (virgole > 1)
        return std::nullopt;
    PartiNumero p;
    if (virgole == 1 || punti == 1) {
        const size_t separatore = m.find(virgole == 1 ? ',' : '.');
        const std::string_view intera = m.substr(0, separatore);
        p.decimale = std::string(m.substr(separatore + 1));
        if (!soloCifre(p.decimale))
            return std::nullopt;
        if (intera.find('.') == std::string_view::npos) {
            p.intera = std::string(intera);
        } else {
            auto cifre = senzaSeparatoriMigliaia(intera);
            if (!cifre)
                return std::nullopt;
            p.intera = *cifre;
        }
    } else if (punti > 1) {
        auto cifre = senzaSeparatoriMigliaia(m);
        if (!cifre)
            return std::nullopt;
        p.intera = *cifre;
    } else {
        p.intera = std::string(m);
    }
    // This also refuses any sign or letter left in the integer part, and a mantissa with no digits
    // at all, such as "", "," or ".".
    if (!soloCifre(p.intera) || (p.intera.empty() && p.decimale.empty()))
        return std::nullopt;
    return p;
}

// The exponent after "E": an optional sign and at least one digit.
bool esponenteValido(std::string_view e) {
    if (!e.empty() && (e[0] == '+' || e[0] == '-'))
        e.remove_prefix(1);
    return !e.empty() && soloCifre(e);
}

} // namespace

double arrotondaDecimali(double valore, int decimali) {
    return arrotonda(valore, decimali, Arrotondamento::MetaLontanoDaZero);
}

double arrotondaPari(double valore, int decimali) {
    return arrotonda(valore, decimali, Arrotondamento::MetaPari);
}

QString numeroInTestoConSegno(double valore) {
    if (!std::isfinite(valore))
        return {};
    const QString t = formaGenerale(valore, '.', false);
    // A non-negative value gets a leading blank so that it lines up with negative ones.
    return t.startsWith(QLatin1Char('-')) ? t : QLatin1Char(' ') + t;
}

QString numeroInTesto(double valore) {
    if (!std::isfinite(valore))
        return {};
    return formaGenerale(valore, ',', true);
}

std::optional<double> leggiNumero(QStringView testo) {
    std::string s;
    for (QChar c : testo) {
        // Blanks and no-break spaces are dropped anywhere, so "1 234,5" reads as 1234.5. Any other
        // non-ASCII character refuses the text.
        if (c == QLatin1Char(' ') || c == QChar(0xA0))
            continue;
        if (c.unicode() > 127)
            return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    std::string_view v(s);
    bool negativo = false;
    if (!v.empty() && (v[0] == '-' || v[0] == '+')) {
        negativo = v[0] == '-';
        v.remove_prefix(1);
    }
    const size_t e = v.find_first_of("Ee");
    const auto parti = partiMantissa(v.substr(0, e));
    if (!parti)
        return std::nullopt;
    // The "0" added after the decimals keeps at least one digit after the point: ",5" becomes
    // "0.50" and "12" becomes "12.0".
    std::string normale =
        (parti->intera.empty() ? std::string("0") : parti->intera) + "." + parti->decimale + "0";
    if (e != std::string_view::npos) {
        if (!esponenteValido(v.substr(e + 1)))
            return std::nullopt;
        normale += "e" + std::string(v.substr(e + 1));
    }
    const auto numero = doppioDaTesto(normale);
    if (!numero)
        return std::nullopt;
    // The sign is removed before the text is parsed and applied afterwards. For example, "-1,5E3"
    // is parsed as "1.50e3", and the result is -1500.
    return (negativo ? -*numero : *numero) + 0.0;
}

std::optional<double> TestoInNumero(QStringView testo) {
    // Empty or blank text reads as 0 rather than as nothing. Any other text must parse through
    // leggiNumero.
    if (testo.trimmed().isEmpty())
        return 0.0;
    return leggiNumero(testo);
}

} // namespace lvx

/*
 * Turns one published figure into a value or a flagged reason, in stages. leggiNumeroPubblicato
 * strips the markers around the number (parentheses, "%", sign, currency) and copies what is left
 * into an ASCII string with every blank as ' '. cifreDi splits that string into integer, decimal
 * and exponent digits, using the context only when a single separator is ambiguous. The digits are
 * rebuilt into one canonical text, converted and rounded, then checked for sign and range. Each
 * helper returns a reason instead of a value, and dubbio turns that reason into the Dubbio result.
 */
#include "pricelist/NumeriPubblicati.h"

#include "input/Decimale.h"
#include "input/Numeri.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lvx {

namespace {

using Stato = NumeroPubblicato::Stato;

// The reason is followed by the trimmed original text, for example "non è un numero: n.d.".
NumeroPubblicato dubbio(const QString& perche, QStringView testo) {
    NumeroPubblicato n;
    n.stato = Stato::Dubbio;
    n.motivo = perche + QStringLiteral(": ") + testo.trimmed().toString();
    return n;
}

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

bool soloCifre(std::string_view s) {
    return std::all_of(s.begin(), s.end(), cifra);
}

// The digits of an integer part grouped by `gruppo`: a first group of one to three digits, then groups of
// exactly three. nullopt when the grouping is irregular.
std::optional<std::string> senzaGruppi(std::string_view intera, char gruppo) {
    // "1.234.567" with '.' gives "1234567"; "12.34" fails because its second group has two digits,
    // and ".123" fails because its first group is empty.
    std::string cifre;
    size_t inizio = 0;
    bool primo = true;
    while (true) {
        const size_t fine = intera.find(gruppo, inizio);
        const std::string_view parte =
            intera.substr(inizio, fine == std::string_view::npos ? fine : fine - inizio);
        // Only the first group may be shorter than three digits, and it may not be empty.
        const bool valido = primo ? (!parte.empty() && parte.size() <= 3) : parte.size() == 3;
        if (!valido || !soloCifre(parte))
            return std::nullopt;
        cifre += parte;
        if (fine == std::string_view::npos)
            return cifre;
        inizio = fine + 1;
        primo = false;
    }
}

// The number split at its decimal separator, thousands separators dropped.
struct Cifre {
    std::string intera;
    std::string decimale;
    std::string esponente;                                           // with its sign, empty when none
    SeparatoreDecimale separatore = SeparatoreDecimale::Sconosciuto; // shown beyond doubt by the text
};

// Callers pass only '.' or ','; any character other than ',' maps to Punto.
SeparatoreDecimale separatoreDi(char c) {
    return c == ',' ? SeparatoreDecimale::Virgola : SeparatoreDecimale::Punto;
}

// Reads the number's digits and separators (blanks stand as ' '); a reason when it cannot.
std::variant<Cifre, QString> cifreDi(std::string_view s, SeparatoreDecimale contesto) {
    Cifre c;
    // Exponent form: for "1,5E-07" the integer part is "1", the decimal part "5" (Virgola) and the
    // exponent "-07".
    const size_t e = s.find_first_of("Ee");
    if (e != std::string_view::npos) {
        const std::string_view esponente = s.substr(e + 1);
        const std::string_view mantissa = s.substr(0, e);
        // The exponent needs at least one digit after its sign, so "1E+" is refused.
        const size_t conSegno = (!esponente.empty() && (esponente[0] == '+' || esponente[0] == '-')) ? 1 : 0;
        const size_t sep = mantissa.find_first_of(".,");
        const bool unSeparatore =
            sep == std::string_view::npos || mantissa.find_first_of(".,", sep + 1) == std::string_view::npos;
        if (esponente.size() <= conSegno || !soloCifre(esponente.substr(conSegno)) || !unSeparatore)
            return QStringLiteral("esponente non valido");
        // With no separator, substr(0, npos) keeps the whole mantissa as the integer part.
        c.intera = std::string(mantissa.substr(0, sep));
        if (sep != std::string_view::npos) {
            c.decimale = std::string(mantissa.substr(sep + 1));
            c.separatore = separatoreDi(mantissa[sep]);
        }
        // A blank fails soloCifre, so grouping is refused in exponent form, and "E5" has no digits
        // on either side.
        if (!soloCifre(c.intera) || !soloCifre(c.decimale) || (c.intera.empty() && c.decimale.empty()))
            return QStringLiteral("esponente non valido");
        c.esponente = std::string(esponente);
        return c;
    }

    const auto punti = std::count(s.begin(), s.end(), '.');
    const auto virgole = std::count(s.begin(), s.end(), ',');
    const bool spazi = s.find(' ') != std::string_view::npos;
    char gruppo = ' ';
    size_t decimale = std::string_view::npos;
    // "1.234.567,89": the last separator, ',', is the decimal one and '.' groups. The decimal
    // character must occur only once, and no group character may follow it.
    if (punti > 0 && virgole > 0) {
        if (spazi)
            return QStringLiteral("separatori non validi");
        decimale = s.find_last_of(".,");
        gruppo = s[decimale] == '.' ? ',' : '.';
        if (s.find(s[decimale]) != decimale || s.find(gruppo, decimale) != std::string_view::npos)
            return QStringLiteral("separatori non validi");
    } else if (punti + virgole > 1) {
        const char tipo = punti > 0 ? '.' : ',';
        if (spazi || !senzaGruppi(s, tipo))
            return QStringLiteral("separatori non validi");
        return QStringLiteral("separatori ambigui");
    } else if (punti + virgole == 1) {
        decimale = s.find_first_of(".,");
        const std::string_view prima = s.substr(0, decimale);
        const std::string_view dopo = s.substr(decimale + 1);
        // "1.234" is ambiguous, "0,125" is not (its first digit is 0), and "1234.567" is not (four
        // digits before the separator).
        const bool ambiguo = !spazi && dopo.size() == 3 && !prima.empty() && prima.size() <= 3 &&
                             prima[0] != '0' && soloCifre(prima) && soloCifre(dopo);
        if (ambiguo) {
            if (contesto == SeparatoreDecimale::Sconosciuto)
                return QStringLiteral("separatori ambigui (migliaia o decimali)");
            // With context Virgola, "1.234" reads as 1234; with Punto it reads as 1.234. In both
            // cases separatore stays Sconosciuto, since only the context settled it.
            if (contesto != separatoreDi(s[decimale])) {
                c.intera = std::string(prima) + std::string(dopo);
                return c;
            }
            c.intera = std::string(prima);
            c.decimale = std::string(dopo);
            return c;
        }
    }

    // Here gruppo is a blank unless both separator kinds appeared. ",50" leaves an empty integer
    // part, which later reads as 0.
    std::string_view intera = s.substr(0, decimale);
    if (decimale != std::string_view::npos) {
        c.decimale = std::string(s.substr(decimale + 1));
        c.separatore = separatoreDi(s[decimale]);
        if (c.decimale.empty())
            return QStringLiteral("separatore senza decimali");
        if (!soloCifre(c.decimale))
            return QStringLiteral("separatori non validi");
    }
    // "1 826,34" reaches this point with the integer part "1 826", which senzaGruppi turns into
    // "1826".
    if (intera.find(gruppo) != std::string_view::npos) {
        auto cifre = senzaGruppi(intera, gruppo);
        if (!cifre)
            return QStringLiteral("gruppi di migliaia non validi");
        c.intera = *cifre;
    } else {
        if (!soloCifre(intera))
            return QStringLiteral("separatori non validi");
        c.intera = std::string(intera);
    }
    return c;
}

bool segno(QChar c) {
    // U+2212 is the typographic minus sign.
    return c == QLatin1Char('-') || c == QLatin1Char('+') || c == QChar(0x2212);
}

// Removes a currency sign ("€", "EUR") at either end; whether there was one.
bool togliValuta(QStringView& t) {
    // Only one currency sign is removed: "€" is tried before "EUR", and each is tried in front
    // before behind.
    for (QStringView valuta : {QStringView(u"€"), QStringView(u"EUR")}) {
        if (t.startsWith(valuta, Qt::CaseInsensitive)) {
            t = t.sliced(valuta.size()).trimmed();
            return true;
        }
        if (t.endsWith(valuta, Qt::CaseInsensitive)) {
            t = t.chopped(valuta.size()).trimmed();
            return true;
        }
    }
    return false;
}

} // namespace

NumeroPubblicato leggiNumeroPubblicato(QStringView testo, TipoNumero tipo, SeparatoreDecimale contesto) {
    QStringView t = testo.trimmed();
    if (t.isEmpty())
        return {};
    // Parentheses are tested before anything is stripped, so "(12,50)" is flagged whatever it
    // contains.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
        return dubbio(QStringLiteral("importo tra parentesi"), testo);

    bool percento = false;
    // The "%" is removed before the sign, so in "-5%" the minus is still found.
    if (t.endsWith(QLatin1Char('%'))) {
        if (tipo != TipoNumero::Percentuale)
            return dubbio(QStringLiteral("simbolo di percentuale in un prezzo"), testo);
        percento = true;
        t = t.chopped(1).trimmed();
    }
    bool negativo = false;
    bool conSegno = false;
    bool valuta = false;
    if (!t.isEmpty() && segno(t.front())) {
        conSegno = true;
        negativo = t.front() != QLatin1Char('+');
        t = t.sliced(1).trimmed();
    }
    // For a percentage with "%" no currency is removed, so "€5%" ends as non-numeric characters. A
    // sign after the currency counts only when none came before it: "-€ 12" and "€ -12" are both
    // negative.
    if (!percento && togliValuta(t)) {
        valuta = true;
        if (!conSegno && !t.isEmpty() && segno(t.front())) {
            negativo = t.front() != QLatin1Char('+');
            t = t.sliced(1).trimmed();
        }
    }
    // A percentage written without "%" can still lose a currency sign above, and is then flagged
    // here.
    if (valuta && tipo == TipoNumero::Percentuale)
        return dubbio(QStringLiteral("simbolo di valuta in una percentuale"), testo);

    std::string s;
    bool cifre = false;
    bool altro = false;
    for (QChar c : t) {
        // Every character QChar::isSpace accepts becomes ' ', so non-breaking blanks group
        // thousands like ordinary ones.
        if (c.isSpace()) {
            s.push_back(' ');
        } else if (c.unicode() < 128 && QStringView(u"0123456789.,Ee+-").contains(c)) {
            cifre = cifre || c.isDigit();
            s.push_back(static_cast<char>(c.unicode()));
        } else {
            altro = true;
        }
    }
    if (!cifre)
        return dubbio(QStringLiteral("non è un numero"), testo);
    if (altro)
        return dubbio(QStringLiteral("caratteri non numerici"), testo);
    // A blank is a thousands separator between digits only, one at a time.
    for (size_t i = 0; i < s.size(); ++i) {
        // "1 826" passes, while "1  826" and "1 ,5" fail because a blank has a non-digit next to
        // it.
        if (s[i] == ' ' && (i == 0 || i + 1 == s.size() || !cifra(s[i - 1]) || !cifra(s[i + 1])))
            return dubbio(QStringLiteral("spazi non validi"), testo);
    }
    // A sign left inside the number is allowed only in exponent form, so "--5" ends here.
    if (s.find_first_of("+-") != std::string::npos && s.find_first_of("Ee") == std::string::npos)
        return dubbio(QStringLiteral("caratteri non numerici"), testo);

    const auto parti = cifreDi(s, contesto);
    if (const QString* perche = std::get_if<QString>(&parti))
        return dubbio(*perche, testo);
    const Cifre& c = std::get<Cifre>(parti);
    // The appended "0" keeps a digit after the point: the integer part "1234" with no decimals
    // becomes "1234.0", and "1234" with "56" becomes "1234.560".
    std::string normale = (c.intera.empty() ? std::string("0") : c.intera) + "." + c.decimale + "0";
    if (!c.esponente.empty())
        normale += "e" + c.esponente;
    const auto letto = doppioDaTesto(normale);
    if (!letto || !std::isfinite(*letto))
        return dubbio(QStringLiteral("numero fuori scala"), testo);
    const double valore = arrotondaConModello(*letto, u"");
    // "-0" and "-0,00" are not treated as negative.
    if (valore == 0)
        negativo = false;

    if (negativo)
        return dubbio(tipo == TipoNumero::Prezzo ? QStringLiteral("prezzo negativo")
                                                 : QStringLiteral("percentuale negativa"),
                      testo);
    // Exactly 100 is accepted.
    if (tipo == TipoNumero::Percentuale && valore > 100)
        return dubbio(QStringLiteral("percentuale oltre 100"), testo);

    NumeroPubblicato n;
    n.stato = Stato::Letto;
    n.valore = valore;
    // This is Sconosciuto when the text has no separator or when the context resolved an ambiguous
    // one.
    n.separatore = c.separatore;
    return n;
}

} // namespace lvx

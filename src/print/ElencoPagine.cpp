/*
 * Parses a typed page list into inclusive ranges and answers whether a page is among them. Parsing
 * stops at the first bad part and returns a single error built from the shared message and the
 * reason. An empty list means every page.
 */
#include "print/ElencoPagine.h"

#include <QString>

namespace lvx::stampa {

namespace {

constexpr int errorePagine = 5; // "invalid procedure call", as the option windows always reported it

Errore pagineErrate(const QString& perche) {
    return {errorePagine, QString::fromLatin1(messaggioPagineErrate) + QStringLiteral(": ") + perche};
}

// A page number: digits only (blanks around them are allowed), at least 1.
std::optional<int> numeroPagina(QStringView parte) {
    const QStringView cifre = parte.trimmed();
    // Nine digits at most, so toInt always fits in an int (at most 999,999,999).
    if (cifre.isEmpty() || cifre.size() > 9)
        return std::nullopt;
    for (const QChar c : cifre)
        if (!c.isDigit())
            return std::nullopt;
    const int n = cifre.toInt();
    // "0" and "000" are rejected, since pages start at 1.
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

Risultato<ElencoPagine> ElencoPagine::leggi(QStringView testo) {
    // Only ASCII digits pass; digits of other scripts fail here even though isDigit accepts them.
    for (const QChar c : testo)
        if (!(c.isDigit() && c.unicode() < 128) && c != u' ' && c != u',' && c != u'-')
            return pagineErrate(QStringLiteral("sono ammessi soltanto numeri, virgole e trattini (\"2, 4, 8-15\")."));
    ElencoPagine elenco;
    // Blank parts are skipped, so "2,,4" and a trailing comma are accepted. Text that is empty, or
    // holds only commas and blanks, leaves no ranges, which means every page.
    for (const QStringView parte : testo.split(u',')) {
        if (parte.trimmed().isEmpty())
            continue;
        // Only the first hyphen splits the part, so in "1-2-3" the second half keeps a hyphen and
        // is reported as a missing end.
        const qsizetype trattino = parte.indexOf(u'-');
        if (trattino < 0) {
            const auto n = numeroPagina(parte);
            if (!n)
                return pagineErrate(QStringLiteral("\"%1\" non è un numero di pagina.").arg(parte.trimmed()));
            elenco.intervalli_.append({*n, *n});
            continue;
        }
        const auto da = numeroPagina(parte.left(trattino));
        const auto a = numeroPagina(parte.mid(trattino + 1));
        if (!da || !a)
            return pagineErrate(QStringLiteral("all'intervallo \"%1\" manca la prima o l'ultima pagina.").arg(parte.trimmed()));
        if (*a < *da)
            return pagineErrate(QStringLiteral("l'intervallo \"%1\" va all'indietro.").arg(parte.trimmed()));
        elenco.intervalli_.append({*da, *a});
    }
    return elenco;
}

bool ElencoPagine::contiene(int pagina) const {
    // The empty list is checked first, so it holds any page number, even 0 or a negative one.
    if (tutte())
        return true;
    for (const auto& [da, a] : intervalli_)
        if (pagina >= da && pagina <= a)
            return true;
    return false;
}

} // namespace lvx::stampa

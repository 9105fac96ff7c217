/*
 * Derives an item's family and parent from its dot-separated code and tests family membership, all
 * on trimmed codes.
 */
#include "pricelist/FamigliaVoce.h"

namespace lvx {

namespace {
constexpr int partiDellaFamiglia = 3;
}

QString famigliaDi(QStringView codice) {
    const QStringView c = codice.trimmed();
    qsizetype fine = -1;
    // Looks for the third dot: for "A.01.001.a" the dots are at 1, 4 and 8, so the family is the
    // first 8 characters, "A.01.001"; "A.01.001" has only two dots and is returned whole.
    for (int parte = 0; parte < partiDellaFamiglia; ++parte) {
        fine = c.indexOf(QLatin1Char('.'), fine + 1);
        if (fine < 0)
            return c.toString();
    }
    return c.left(fine).toString();
}

QString codicePadre(QStringView codice) {
    const QStringView c = codice.trimmed();
    const qsizetype punto = c.lastIndexOf(QLatin1Char('.'));
    return (punto < 0 ? c : c.left(punto)).toString();
}

bool appartieneAFamiglia(QStringView codice, QStringView famiglia) {
    const QStringView c = codice.trimmed();
    const QStringView f = famiglia.trimmed();
    if (f.isEmpty())
        return false;
    if (c.compare(f, Qt::CaseInsensitive) == 0)
        return true;
    // A longer code must continue with a dot right after the family: "A.01.0010" against
    // "A.01.001" has '0' at position 8 and is refused.
    return c.size() > f.size() && c[f.size()] == QLatin1Char('.') &&
           c.left(f.size()).compare(f, Qt::CaseInsensitive) == 0;
}

} // namespace lvx

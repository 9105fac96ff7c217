#include "input/Date.h"

#include <iterator>

namespace lvx {

namespace {

// The value of the digits testo[inizio, inizio + quante), or -1 when one of them is not a digit.
int cifre(QStringView testo, qsizetype inizio, qsizetype quante) {
    int n = 0;
    for (qsizetype i = inizio; i < inizio + quante; ++i) {
        const QChar c = testo[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// Inserts "/" before the character at index i unless it is already "/" (beyond the end: appended).
QString conBarra(const QString& testo, qsizetype i) {
    if (i < testo.size() && testo[i] == QLatin1Char('/'))
        return testo;
    return testo.left(i) + QLatin1Char('/') + testo.mid(i);
}

} // namespace

QString dataInTesto(const QDate& data) {
    if (!data.isValid())
        return {};
    // Registers print a date on every entry: the usual years are written digit by digit, the day, month
    // and year found in one conversion.
    int anno = 0, mese = 0, giorno = 0;
    data.getDate(&anno, &mese, &giorno);
    if (anno >= 1000 && anno <= 9999) {
        const char16_t testo[] = {char16_t(u'0' + giorno / 10), char16_t(u'0' + giorno % 10), u'/',
                                  char16_t(u'0' + mese / 10),   char16_t(u'0' + mese % 10),   u'/',
                                  char16_t(u'0' + anno / 1000), char16_t(u'0' + anno / 100 % 10),
                                  char16_t(u'0' + anno / 10 % 10), char16_t(u'0' + anno % 10)};
        return QString(reinterpret_cast<const QChar*>(testo), std::size(testo));
    }
    return QStringLiteral("%1/%2/%3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDate> testoInData(QStringView testo) {
    if (testo.size() != 10 || testo[2] != QLatin1Char('/') || testo[5] != QLatin1Char('/'))
        return std::nullopt;
    const int giorno = cifre(testo, 0, 2);
    const int mese = cifre(testo, 3, 2);
    const int anno = cifre(testo, 6, 4);
    if (giorno < 0 || mese < 0 || anno <= 0)
        return std::nullopt;
    const QDate data(anno, mese, giorno);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

std::optional<QString> completaData(QStringView testo) {
    if (testo.trimmed().isEmpty())
        return testo.toString();
    const QString completo = conBarra(conBarra(testo.toString(), 2), 5);
    const auto data = testoInData(completo);
    if (!data)
        return std::nullopt;
    return dataInTesto(*data);
}

} // namespace lvx

/*
 * Converts the text of numeric boxes between the form shown and the form edited. NumeroInVista
 * parses text with leggiNumero, rounds it through Decimale and writes grouped digits with a "."
 * point. NumeroInModifica and NumeroDaUtente undo that grouping and turn the first separator the
 * other way. PuntoInVirgola turns every point into a comma.
 */
#include "input/TestiCampo.h"

#include "input/Decimale.h"
#include "input/Numeri.h"

namespace lvx {

namespace {

QString senzaBlanchi(QStringView testo) {
    QString t = testo.toString();
    t.remove(QLatin1Char(' '));
    return t;
}

// Integer digits with a blank between groups of three, counted from the right.
QString aGruppiDiTre(const std::string& cifre) {
    QString t;
    for (size_t i = 0; i < cifre.size(); ++i) {
        // A blank goes before every digit whose count of digits left to the right is a multiple of
        // three. For "1234567" that happens at i=1 and at i=4, which gives "1 234 567".
        if (i > 0 && (cifre.size() - i) % 3 == 0)
            t += QLatin1Char(' ');
        t += QLatin1Char(cifre[i]);
    }
    return t;
}

} // namespace

QString NumeroInModifica(QStringView testo) {
    QString t = testo.toString();
    const qsizetype virgola = t.indexOf(QLatin1Char(','));
    if (virgola >= 0)
        t[virgola] = QLatin1Char('.');
    t.remove(QLatin1Char(' '));
    return t;
}

QString NumeroInVista(double valore) {
    const Decimale d = Decimale::da(valore).arrotondato(4, Arrotondamento::MetaPari);
    if (d.zero())
        return {};
    const std::string intera = d.parteIntera();
    QString t = d.negativo ? QStringLiteral("-") : QString();
    // parteIntera is empty for a value below 1, so the "0" is written here: 0,25 is "0.25".
    t += intera.empty() ? QStringLiteral("0") : aGruppiDiTre(intera);
    const std::string decimali = d.decimaliSignificativi();
    if (!decimali.empty())
        t += QLatin1Char('.') + QString::fromLatin1(decimali.data(), static_cast<qsizetype>(decimali.size()));
    return t;
}

QString NumeroInVista(QStringView testo) {
    if (testo.trimmed().isEmpty())
        return {};
    const auto valore = leggiNumero(testo);
    // A text that does not read as a number comes back unchanged, so the box's validation can
    // still see it and refuse it.
    return valore ? NumeroInVista(*valore) : testo.toString();
}

QString NumeroDaUtente(QStringView testo) {
    QString t = testo.toString();
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    // Only the first "." becomes ",", so a text with several points keeps the rest.
    if (punto >= 0)
        t[punto] = QLatin1Char(',');
    t = senzaBlanchi(t);
    if (t.startsWith(QLatin1Char(',')))
        t.prepend(QLatin1Char('0'));
    return t;
}

QString PuntoInVirgola(QStringView testo) {
    QString t = testo.toString();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace lvx

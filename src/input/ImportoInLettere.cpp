#include "input/ImportoInLettere.h"

#include <array>

// The words are built from the right, group of three digits by group of three digits, each piece put in
// front of what is already built: the elision of a tens word depends on the text that follows it.

namespace lvx {

namespace {

// By value 0-19; 0 has no word.
constexpr std::array<const char*, 20> unitaEDecine = {
    "",       "uno",         "due",      "tre",       "quattro", "cinque",  "sei",         "sette",
    "otto",   "nove",        "dieci",    "undici",    "dodici",  "tredici", "quattordici", "quindici",
    "sedici", "diciassette", "diciotto", "diciannove"};

// By tens digit 1-9.
constexpr std::array<const char*, 10> decine = {"",          "dieci",    "venti",    "trenta",  "quaranta",
                                                "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};

// By group: units, thousands, millions, billions. The first column is the word of a group worth
// exactly one, the second the word after any other non-zero group.
struct ParoleGruppo {
    const char* uno;
    const char* molti;
};
constexpr std::array<ParoleGruppo, 4> paroleGruppi = {
    {{nullptr, ""}, {"mille", "mila"}, {"unmilione", "milioni"}, {"unmiliardo", "miliardi"}}};

// Puts the words of the last two digits of a group in front of testo.
void anteponiDecine(int t, QString& testo) {
    if (t < 20) {
        testo.prepend(QLatin1String(unitaEDecine[t]));
        return;
    }
    testo.prepend(QLatin1String(unitaEDecine[t % 10]));
    QString decina = QLatin1String(decine[t / 10]);
    // venti + uno is ventuno, trenta + otto trentotto. After a round ten comes nothing or a group word
    // ("ventimila"), so only "uno" and "otto" make the tens word lose its vowel.
    if (testo.startsWith(u'u') || testo.startsWith(u'o'))
        decina.chop(1);
    testo.prepend(decina);
}

void anteponiCentinaia(int h, QString& testo) {
    if (h == 0)
        return;
    testo.prepend(QStringLiteral("cento")); // no elision after "cento": centouno, centoottanta
    if (h > 1)
        testo.prepend(QLatin1String(unitaEDecine[h]));
}

// Puts the words of group k (0 units, 1 thousands, ...) worth g in front of testo.
void anteponiGruppo(int k, int g, QString& testo) {
    const ParoleGruppo& parole = paroleGruppi[k];
    if (g == 1 && parole.uno) {
        testo.prepend(QLatin1String(parole.uno));
        return;
    }
    if (g == 0)
        return;
    testo.prepend(QLatin1String(parole.molti));
    anteponiDecine(g % 100, testo);
    anteponiCentinaia(g / 100, testo);
}

} // namespace

QString ImportoInLettere(qint64 numero) {
    if (numero < 0 || numero > massimoImportoInLettere)
        return {};
    QString testo;
    for (int k = 0; numero > 0; ++k, numero /= 1000)
        anteponiGruppo(k, static_cast<int>(numero % 1000), testo);
    return testo;
}

} // namespace lvx

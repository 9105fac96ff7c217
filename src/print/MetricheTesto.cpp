#include "print/MetricheTesto.h"

#include "base/Windows1252.h"

namespace lvx::metriche {

namespace {

// The name in capitals without blanks begins with the prefix (capitals, no blanks). Names in ASCII,
// which every font name of the reports is, are compared in place; any other goes through Unicode
// capitals, which may turn a letter into ASCII ones.
bool iniziaCon(QStringView nome, QLatin1String prefisso) {
    qsizetype p = 0;
    for (const QChar c : nome) {
        if (p == prefisso.size())
            return true;
        if (c == QLatin1Char(' '))
            continue;
        if (c.unicode() > 127) {
            QString n = nome.toString().toUpper();
            n.remove(QLatin1Char(' '));
            return n.startsWith(prefisso);
        }
        const char a = static_cast<char>(c.unicode());
        if ((a >= 'a' && a <= 'z' ? char(a - 'a' + 'A') : a) != prefisso[p])
            return false;
        ++p;
    }
    return p == prefisso.size();
}

} // namespace

const LarghezzeByte& larghezzeByte(Famiglia famiglia, Stile stile) {
    static const auto tabelle = [] {
        std::array<std::array<LarghezzeByte, 4>, numeroFamiglie> t{};
        for (int f = 0; f < numeroFamiglie; ++f) {
            const TabellaFamiglia& famigliaF = tabella(static_cast<Famiglia>(f));
            for (int s = 0; s < 4; ++s)
                for (int codice = 0; codice < 256; ++codice)
                    t[f][s][codice] = static_cast<short>(codice < primoCodice
                                                             ? famigliaF.larghezzaMancante[s]
                                                             : famigliaF.larghezze[s][codice - primoCodice]);
        }
        return t;
    }();
    return tabelle[static_cast<int>(famiglia)][static_cast<int>(stile)];
}

int larghezzaCodice(Famiglia famiglia, Stile stile, unsigned char codice) {
    return LarghezzeStile(famiglia, stile)(codice);
}

int larghezzaUnita(Famiglia famiglia, Stile stile, QByteArrayView byte) {
    return static_cast<int>(LarghezzeStile(famiglia, stile).somma(byte));
}

double larghezzaTesto(Famiglia famiglia, Stile stile, double punti, QStringView testo) {
    return larghezzaUnita(famiglia, stile, windows1252::codifica(testo)) * punti / unitaPerEm;
}

double larghezzaCarattere(Famiglia famiglia, Stile stile, double punti, QChar carattere) {
    return larghezzaTesto(famiglia, stile, punti, QString(carattere));
}

double altezzaRiga(Famiglia famiglia, double punti) {
    return tabella(famiglia).altezzaRiga * punti / unitaPerEm;
}

double ascendente(Famiglia famiglia, double punti) {
    return tabella(famiglia).ascendente * punti / unitaPerEm;
}

Famiglia famigliaPerNome(QStringView nome) {
    // Called for every text measured and drawn: no copy of the name is made, and its first letter
    // chooses the only names it can be.
    qsizetype i = 0;
    while (i < nome.size() && nome[i] == QLatin1Char(' '))
        ++i;
    const char16_t iniziale = i < nome.size() ? nome[i].unicode() : u'A';
    switch (iniziale > 127 ? u'?' : iniziale & ~0x20) { // ASCII letters in capitals
    case u'T':
        return iniziaCon(nome, QLatin1String("TIMES")) ? Famiglia::TimesNewRoman : Famiglia::Arial;
    case u'C':
        return iniziaCon(nome, QLatin1String("COURIER")) ? Famiglia::CourierNew : Famiglia::Arial;
    case u'S':
        return iniziaCon(nome, QLatin1String("SYMBOL")) ? Famiglia::Symbol : Famiglia::Arial;
    case u'A':
        return iniziaCon(nome, QLatin1String("ARIALNARROW")) ? Famiglia::ArialNarrow : Famiglia::Arial;
    case u'L':
        if (iniziaCon(nome, QLatin1String("LIBERATIONSERIF")))
            return Famiglia::TimesNewRoman;
        if (iniziaCon(nome, QLatin1String("LIBERATIONMONO")))
            return Famiglia::CourierNew;
        if (iniziaCon(nome, QLatin1String("LIBERATIONSANSNARROW")))
            return Famiglia::ArialNarrow;
        return Famiglia::Arial;
    case u'?':
        break;
    default:
        return Famiglia::Arial;
    }
    // A first letter outside ASCII may still be one in capitals ("ı" is "I"): every name is compared.
    if (iniziaCon(nome, QLatin1String("TIMES")) || iniziaCon(nome, QLatin1String("LIBERATIONSERIF")))
        return Famiglia::TimesNewRoman;
    if (iniziaCon(nome, QLatin1String("COURIER")) || iniziaCon(nome, QLatin1String("LIBERATIONMONO")))
        return Famiglia::CourierNew;
    if (iniziaCon(nome, QLatin1String("SYMBOL")))
        return Famiglia::Symbol;
    if (iniziaCon(nome, QLatin1String("ARIALNARROW")) ||
        iniziaCon(nome, QLatin1String("LIBERATIONSANSNARROW")))
        return Famiglia::ArialNarrow;
    return Famiglia::Arial;
}

} // namespace lvx::metriche

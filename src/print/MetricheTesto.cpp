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
    // Called for every text measured and drawn: no copy of the name is made.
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

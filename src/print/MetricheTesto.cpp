#include "print/MetricheTesto.h"

#include "base/Windows1252.h"

namespace lvx::metriche {

int larghezzaCodice(Famiglia famiglia, Stile stile, unsigned char codice) {
    const TabellaFamiglia& t = tabella(famiglia);
    const int s = static_cast<int>(stile);
    if (codice < primoCodice)
        return t.larghezzaMancante[s];
    return t.larghezze[s][codice - primoCodice];
}

int larghezzaUnita(Famiglia famiglia, Stile stile, QByteArrayView byte) {
    int somma = 0;
    for (const char b : byte)
        somma += larghezzaCodice(famiglia, stile, static_cast<unsigned char>(b));
    return somma;
}

double larghezzaTesto(Famiglia famiglia, Stile stile, double punti, const QString& testo) {
    return larghezzaUnita(famiglia, stile, windows1252::codifica(testo)) * punti / 1000.0;
}

double larghezzaCarattere(Famiglia famiglia, Stile stile, double punti, QChar carattere) {
    return larghezzaTesto(famiglia, stile, punti, QString(carattere));
}

double altezzaRiga(Famiglia famiglia, double punti) {
    return tabella(famiglia).altezzaRiga * punti / 1000.0;
}

double ascendente(Famiglia famiglia, double punti) {
    return tabella(famiglia).ascendente * punti / 1000.0;
}

Famiglia famigliaPerNome(const QString& nome) {
    QString n = nome.toUpper();
    n.remove(QLatin1Char(' '));
    if (n.startsWith(QLatin1String("TIMES")) || n.startsWith(QLatin1String("LIBERATIONSERIF")))
        return Famiglia::TimesNewRoman;
    if (n.startsWith(QLatin1String("COURIER")) || n.startsWith(QLatin1String("LIBERATIONMONO")))
        return Famiglia::CourierNew;
    if (n.startsWith(QLatin1String("SYMBOL")))
        return Famiglia::Symbol;
    if (n.startsWith(QLatin1String("ARIALNARROW")) || n.startsWith(QLatin1String("LIBERATIONSANSNARROW")))
        return Famiglia::ArialNarrow;
    return Famiglia::Arial;
}

} // namespace lvx::metriche

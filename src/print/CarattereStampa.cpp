#include "print/CarattereStampa.h"

#include "base/Windows1252.h"

namespace lvx::stampa {

double CarattereStampa::larghezza(const QString& testo) const {
    return metriche::larghezzaTesto(famiglia(), stile(), dimensione, testo) * twipPerPunto;
}

double CarattereStampa::altezzaRiga() const {
    return metriche::altezzaRiga(famiglia(), dimensione) * twipPerPunto;
}

double CarattereStampa::ascendente() const {
    return metriche::ascendente(famiglia(), dimensione) * twipPerPunto;
}

QString troncaTesto(const QString& testo, const CarattereStampa& carattere, double limite) {
    // The text is measured in the code page it is written in, one byte per character kept; the widths
    // are added up once instead of remeasuring after each character dropped.
    const QByteArray byte = windows1252::codifica(testo);
    const metriche::LarghezzeStile misura(carattere.famiglia(), carattere.stile());
    if (carattere.larghezzaUnita(misura.somma(byte)) <= limite)
        return testo;
    qint64 unita = 0;
    qsizetype tenuti = 0;
    for (const char b : byte) {
        const qint64 prossima = unita + misura(static_cast<unsigned char>(b));
        if (carattere.larghezzaUnita(prossima) > limite)
            break;
        unita = prossima;
        ++tenuti;
    }
    return windows1252::decodifica(QByteArrayView(byte).first(tenuti));
}

} // namespace lvx::stampa

#include "accounting/ValutazioneMisura.h"

#include "archive/TestoGriglia.h"
#include "input/Numeri.h"

namespace lvx {

PrezziMisura prezziMisura(const std::optional<CampiOfferta>& riga, QStringView formatoPrezzi) {
    if (!riga)
        return {};
    PrezziMisura p;
    p.trovata = true;
    p.elenco = riga->prezzo.isNull() ? 0 : riga->prezzo.toDouble();
    if (const auto offerta = calcolaOfferta(*riga, formatoPrezzi)) {
        p.offerto = offerta->prezzo;
        p.manodopera = offerta->manodopera;
    }
    return p;
}

double parzialeArrotondato(double valore) { return arrotondaConModello(valore, modelloParziale); }

QString testoParziale(double valore) {
    const double arrotondato = parzialeArrotondato(valore);
    return arrotondato == 0 ? QString() : formatta(arrotondato, modelloParziale);
}

double quantitaDaParziali(const QStringList& parziali) {
    SommaEsatta somma(modelloParziale);
    for (const QString& testo : parziali)
        somma += parzialeArrotondato(TestoInNumero(testo).value_or(0));
    return somma.valore();
}

double quantitaSviluppi(const QString& sviluppi) {
    const TabellaTesto righe = LeggiGriglia(sviluppi);
    QStringList parziali;
    parziali.reserve(righe.righe());
    for (int r = 1; r <= righe.righe(); ++r)
        parziali << righe.cella(3, r);
    return quantitaDaParziali(parziali);
}

ValoreMisura valutaMisura(double quantita, const PrezziMisura& prezzi, BasePrezzo base, QStringView formatoImporti) {
    return {quantita, arrotondaConModello(quantita * prezzi.prezzo(base), formatoImporti),
            arrotondaConModello(quantita * prezzi.manodopera, formatoImporti)};
}

} // namespace lvx

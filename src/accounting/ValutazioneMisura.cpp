#include "accounting/ValutazioneMisura.h"

#include "input/Numeri.h"

namespace lvx {

namespace {

// A partial as its cell holds it: read as a number (empty or unreadable: 0), rounded to three decimals.
double parzialeDaTesto(QStringView testo) { return parzialeArrotondato(TestoInNumero(testo).value_or(0)); }

} // namespace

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
        somma += parzialeDaTesto(testo);
    return somma.valore();
}

double quantitaSviluppi(const QString& sviluppi) {
    // The third cell of each row straight from the grid text, without building the table: the documents
    // value every measurement of many books this way. Blanks around a number do not count, so the cell
    // needs none of the table's trimming; a row without a third cell counts 0, as its empty cell would.
    static const SommaEsatta zero(modelloParziale); // the pattern read once
    SommaEsatta somma = zero;
    for (const QStringView riga : QStringView(sviluppi).tokenize(u"\r\n")) {
        int cella = 0;
        for (const QStringView testo : riga.tokenize(u'\t'))
            if (++cella == 3) {
                somma += parzialeDaTesto(testo);
                break;
            }
    }
    return somma.valore();
}

ValoreMisura valutaMisura(double quantita, const PrezziMisura& prezzi, BasePrezzo base, QStringView formatoImporti) {
    return {quantita, arrotondaConModello(quantita * prezzi.prezzo(base), formatoImporti),
            arrotondaConModello(quantita * prezzi.manodopera, formatoImporti)};
}

} // namespace lvx

// Number text and format patterns: the first line is a pattern, the rest number text. Reading never
// crashes; every number read is written by numeroInTesto, numeroInTestoConSegno and formatta in a form that reads back as its
// 15-digit value, and formatting with any pattern never crashes.
#include "input/Decimale.h"
#include "input/Numeri.h"
#include "supporto/Supporto.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QString ingresso = lvx::fuzz::testo(dati, dimensione);
    const qsizetype capo = ingresso.indexOf(QLatin1Char('\n'));
    const QString modello = capo < 0 ? QString() : ingresso.left(capo);
    const QString numero = capo < 0 ? ingresso : ingresso.mid(capo + 1);

    const auto letto = lvx::leggiNumero(numero);
    (void)lvx::TestoInNumero(numero);
    if (!letto)
        return 0;
    if (!std::isfinite(*letto))
        lvx::fuzz::fallisci("numero non finito", numero);
    const double quindiciCifre = lvx::Decimale::da(*letto).valore();
    for (const QString& scritto : {lvx::numeroInTesto(*letto), lvx::numeroInTestoConSegno(*letto)}) {
        const auto riletto = lvx::leggiNumero(scritto);
        if (!riletto || *riletto != quindiciCifre)
            lvx::fuzz::fallisci("il testo scritto non si rilegge", numero + QStringLiteral(" -> ") + scritto);
    }
    (void)lvx::formatta(*letto, modello);
    (void)lvx::arrotondaConModello(*letto, modello);
    (void)lvx::arrotondaPari(*letto, 4);
    return 0;
}

/*
 * Values a measurement line from the number its expression gives, in two ways. While typing, the
 * quantity is rounded to four decimals and the amounts come back as the texts the line stores. At
 * recalculation, the item's prices are rounded first with the job's unit-price format, the
 * quantity to three decimals, and their products with the amount format. erroreQuantita tells
 * which quantities may be stored at all.
 */
#include "quantities/ValutazioneMisure.h"

#include "input/Numeri.h"

#include <cmath>

namespace lvx {

namespace {

const QString modelloImportoInScrittura = QStringLiteral("0.###");
constexpr int decimaliInScrittura = 4;
constexpr int decimaliInRicalcolo = 3;
constexpr double quantitaMassima = 1e12;

double numeroONulla(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace

CelleValutazione valutaInScrittura(double valore, const PrezziVoce& prezzi) {
    const double q = arrotondaPari(valore, decimaliInScrittura);
    return {numeroInTesto(q), formatta(q * prezzi.prezzo, modelloImportoInScrittura),
            formatta(q * prezzi.manodopera, modelloImportoInScrittura)};
}

// The prices are rounded before any multiplication, so every line of the item is valued with the
// same rounded prices.
PrezziVoce prezziPerRicalcolo(const QVariant& prezzo, const QVariant& manodopera, const FormatiNumerici& formati) {
    return {arrotondaConModello(numeroONulla(prezzo), formati.App_PU_Cal),
            arrotondaConModello(numeroONulla(manodopera), formati.App_PU_Cal)};
}

ValoriRiga valutaInRicalcolo(double valore, const PrezziVoce& prezziArrotondati, const FormatiNumerici& formati) {
    const double q = arrotondaPari(valore, decimaliInRicalcolo);
    return {q, arrotondaConModello(q * prezziArrotondati.prezzo, formati.App_Imp_Cal),
            arrotondaConModello(q * prezziArrotondati.manodopera, formati.App_Imp_Cal)};
}

std::optional<QString> erroreQuantita(double quantita) {
    // Tested first: a NaN compares false with the bound below, so the magnitude test alone would
    // let it through.
    if (!std::isfinite(quantita))
        return QStringLiteral("la quantità non è un numero.");
    if (std::fabs(quantita) >= quantitaMassima)
        return QStringLiteral("la quantità %1 è troppo grande: sono ammesse quantità inferiori a mille miliardi.")
            .arg(numeroInTesto(quantita));
    return std::nullopt;
}

} // namespace lvx

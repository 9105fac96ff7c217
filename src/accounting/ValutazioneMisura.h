#pragma once

#include "accounting/PrezziOfferti.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace lvx {

// The one valuation of a measurement of the contract's books: its quantity from its detail lines, its
// amount and its labour from its item's offered-price row. The entry windows show and store it, the
// book recalculation stores it, the lump-sum incidence and every accounting document add it up, so a
// measurement is worth the same figures wherever it appears.

// The pattern of a detail line's partial quantity: three decimals, as the books print it.
inline const QString modelloParziale = QStringLiteral("#######0.000");

// The unit price an amount is formed with: the offered unit price (what the books store in Importo), or
// the list price Prezzo (the documents of discount mode 2, "Ribasso generale", which take the discount
// off the total instead). Labour is always valued at the labour per unit of the offered price.
enum class BasePrezzo { Offerto, Elenco };

// What an item of "Prezzi Offerti" values a measurement with.
struct PrezziMisura {
    bool trovata = false;          // the item is in "Prezzi Offerti"
    std::optional<double> offerto; // the offered unit price; nothing when the item has none (see calcolaOfferta)
    double elenco = 0;             // Prezzo, the list price (0 when Null)
    double manodopera = 0;         // labour per unit at the offered price (0 when none)

    // The unit price for the basis: the offered price (0 when none) or the list price.
    double prezzo(BasePrezzo base) const { return base == BasePrezzo::Elenco ? elenco : offerto.value_or(0); }
};

// The prices of an item from its offered-price row (nothing: the item is missing, valued 0);
// formatoPrezzi is App_PU_Cal.
PrezziMisura prezziMisura(const std::optional<CampiOfferta>& riga, QStringView formatoPrezzi);

// A detail line's partial quantity: the value of its expression rounded to three decimals, halves away
// from zero.
double parzialeArrotondato(double valore);
// The text of the "Parziale" cell for the value of an expression: "7,000"; empty when it rounds to 0.
QString testoParziale(double valore);

// The quantity of a measurement: the sum of its partials, each read as a number (an empty or unreadable
// cell counts 0) and rounded to three decimals, added exactly. 1,2345 and 2,0004 give 3,235.
double quantitaDaParziali(const QStringList& parziali);
// The same from the stored detail lines, "Sviluppi" (grid text: cell 3 is the partial).
double quantitaSviluppi(const QString& sviluppi);

// What a measurement is worth.
struct ValoreMisura {
    double quantita = 0;
    double importo = 0;    // quantity × unit price of the basis, rounded with formatoImporti
    double manodopera = 0; // quantity × labour per unit, rounded with formatoImporti
    bool operator==(const ValoreMisura&) const = default;
};

// The amount and labour of a quantity; formatoImporti is App_Imp_Sta, the printed-amount format, so the
// figure stored is the figure every document prints and adds: 10,005 × 1,235 gives 12,36.
ValoreMisura valutaMisura(double quantita, const PrezziMisura& prezzi, BasePrezzo base, QStringView formatoImporti);

} // namespace lvx

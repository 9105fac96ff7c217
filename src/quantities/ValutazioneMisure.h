#pragma once

#include "state/StatoProgramma.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace lvx {

// The two ways the bill of quantities values a measurement line: while its expression is typed, and
// when the whole bill is recalculated against the job's price list.

// The unit price and labour per unit a line is valued with (0 for an item without them).
struct PrezziVoce {
    double prezzo = 0;
    double manodopera = 0;
};

// While typing: the texts of the cells "Q.", "€ Imp." and "€ Mdo" for the value of the expression. The
// quantity is the value to four decimals, a half to the even digit, written plainly ("0,3333", "-2",
// "7"); the amounts are the quantity times the unit price and labour, to at most three decimals, halves
// away from zero, a whole value keeping its comma ("125,"). These texts are what the line stores.
struct CelleValutazione {
    QString quantita;
    QString importo;
    QString manodopera;
};
CelleValutazione valutaInScrittura(double valore, const PrezziVoce& prezzi);

// At recalculation: the item's price and labour rounded with App_PU_Cal (Null counting 0)...
PrezziVoce prezziPerRicalcolo(const QVariant& prezzo, const QVariant& manodopera, const FormatiNumerici& formati);

// ...then the quantity, the value of the expression to whole thousandths (a half to the even
// thousandth), and the amounts, the quantity times those prices rounded with App_Imp_Cal.
struct ValoriRiga {
    double quantita = 0;
    double importo = 0;
    double manodopera = 0;
};
ValoriRiga valutaInRicalcolo(double valore, const PrezziVoce& prezziArrotondati, const FormatiNumerici& formati);

// Why a quantity cannot be stored, or nothing when it can: it must be a finite number below a thousand
// billion in magnitude, so that it keeps its thousandths among the fifteen digits every figure of the
// program is carried with.
std::optional<QString> erroreQuantita(double quantita);

} // namespace lvx

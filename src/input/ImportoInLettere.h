#pragma once

#include <QString>
#include <QtGlobal>

namespace lvx {

// The largest amount ImportoInLettere writes: the words have groups up to the billions.
inline constexpr qint64 massimoImportoInLettere = 999'999'999'999;

// `ImportoInLettere`: the Italian words of a whole number of euros, written as one word without blanks,
// as payment certificates and the price-list report state amounts ("diconsi euro duemilacinquecento-
// ventuno / 40"): 2521 is "duemilacinquecentoventuno", 21000 "ventunomila", 1001000 "unmilionemille".
// The tens lose their last vowel before "uno" and "otto" (ventuno, trentotto), "cento" never does
// (centouno, centoottanta). Callers pass the integer part of the amount and write the cents themselves.
// 0 gives the empty text, and so does a number outside 0..massimoImportoInLettere.
QString ImportoInLettere(qint64 numero);

} // namespace lvx

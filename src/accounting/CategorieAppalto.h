#pragma once

#include "archive/TestoGriglia.h"
#include "base/Risultato.h"
#include "state/StatoProgramma.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lvx {

class Archivio;

// The category tables of a contract: the measured works and the lump-sum works each split into the
// codes of one coding of the bill ("Codifica collegata"), with each code's amount in the bill and its
// share of the whole. The lump-sum incidence multiplies by those shares, so they must add up to 100.

// The columns of a category row, as the contract keeps them in its grid text.
namespace colonneCategoria {
inline constexpr int codice = 1;
inline constexpr int descrizione = 2;
inline constexpr int importo = 3;
inline constexpr int percentuale = 4;
} // namespace colonneCategoria

// Only the first codes of a coding can be categories.
inline constexpr int categorieMassime = 40;

// `RegolaGrigliaTotali`: the category rows of coding k (1-10) taken from the bill: one row for each of the
// first 40 codes of its code list (upper case, in list order, a blank code skipped), with its description,
// the amounts of the bill's lines carrying that code (codes compared without regard to case; lines with
// no code or a code not listed are left out) as the printed amount text, a code with no line showing 0,
// and the percentages of CalcoloPercentuali. A coding with no title, or no code, gives one empty row.
// Rows from 1 in columns 1-4 of the table.
Risultato<TabellaTesto> RegolaGrigliaTotali(Archivio& lavoro, int codifica, const FormatiNumerici& formati);

// `CalcoloPercentuali`: the percentage texts (App_Imp_Cal) of the amount texts given (a blank or
// unreadable amount counts 0): each row's share of the sum. When the sum is 0 every percentage is empty.
// The rounded shares are added and what they miss of 100 goes to the last row whose amount is not 0.
QStringList CalcoloPercentuali(const QStringList& importi, const QString& modelloPercentuali);
// The same on the amounts (column 3) of rows 1..righe of a category table, into its column 4.
void CalcoloPercentuali(TabellaTesto& categorie, int righe, const QString& modelloPercentuali);

// The first code (trimmed, compared without regard to case) two rows of a category table share, for the
// save to refuse it: the incidence would credit its amount twice. Nothing when every code is distinct;
// empty codes do not count.
std::optional<QString> codiceCategoriaRipetuto(const TabellaTesto& categorie, int righe);

} // namespace lvx

#pragma once

#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "state/StatoProgramma.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lvx {

// `CalcoloIncidenzaLavori`: how much of the lump sum the lump-sum measurements of a range of books have
// executed. The contract splits the lump sum into categories, each with its aliquota (percentage of the
// whole); the bill of quantities marks its lines by category with the lump-sum coding (Codifica1 of
// "Appalto"). Each category's aliquota is spread over its items in proportion to their planned amounts
// (the item's incidence W = I ÷ A × P), and each item is credited with the share of its planned quantity
// that the measurements record: E = Σ measured ÷ planned × W. No widgets and no messages: the notices
// are handed to the caller.

// A planned item of a category: the bill's lines of one section and item carrying the category's code.
struct VoceIncidenza {
    QString sezione;
    QString voce;
    double quantita = 0;   // planned quantity Q
    double importo = 0;    // planned amount I
    double manodopera = 0; // planned labour amount
    double incidenza = 0;  // W = I ÷ A × P (0 when the category amount A is 0)

    // The item's identifier as the documents print it: section and code without separator.
    QString identificativo() const { return sezione + voce; }
};

// An item measured under a category in the books of the range: its measured quantity and, when it is
// one of the category's planned items, its planned quantity and the share of the lump sum it executes
// (nothing when the planned quantity or the incidence is 0: it cannot be credited).
struct VoceEseguita {
    QString sezione;
    QString voce;
    double quantita = 0;
    bool pianificata = false;
    double quantitaPrevista = 0;
    std::optional<double> quota;
};

// A category line of the lump-sum works (rows 1-100 of `CategorieCorpo` with a code).
struct CategoriaIncidenza {
    int riga = 0;
    QString codice; // trimmed, as typed
    QString descrizione;
    double importo = 0;  // A, cell 3
    double aliquota = 0; // P, cell 4, per cent of the lump sum
    QList<VoceIncidenza> voci;
    double eseguita = 0; // E, per cent of the lump sum, executed in the books of the range: the sum of quote
    QList<VoceEseguita> eseguite; // the items measured under the category, in the order first met
};

struct IncidenzaLavori {
    int codifica = 0; // the lump-sum coding (0: none chosen, and then no category has items)
    QList<CategoriaIncidenza> categorie;
    // "Quantità non trovata per l'articolo ... categoria ...": an item measured under its category whose
    // planned quantity or incidence is 0 cannot be credited; once per item and category.
    QStringList avvisi;
};

// The calculation over the lump-sum measurements of books primoLibretto..ultimoLibretto (the
// valuation of book N takes [N, N]). Codes, categories and items compare without regard to case, blanks
// around them ignored; a coding outside 1-10 is no coding. Executed aliquotas are not capped: an item
// measured beyond its planned quantity is credited beyond its incidence.
Risultato<IncidenzaLavori> CalcoloIncidenzaLavori(Archivio& lavoro, const TabellaTesto& categorieCorpo, int primoLibretto,
                                                  int ultimoLibretto, const FormatiNumerici& formati);

} // namespace lvx

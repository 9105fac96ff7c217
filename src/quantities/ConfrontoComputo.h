#pragma once

#include "quantities/StampeLavoro.h"

#include <QList>
#include <QString>
#include <optional>

namespace lvx {

// The comparison of two versions of a job ("Quadro Comparativo"): block by block and item by item, the
// quantity, unit price and amount of each item in a reference version and in the open job, the
// differences, and a summary by block. The window's grid and the report both read the row model built
// here, so what is shown and what is printed are the same figures.

// The quantity of an item of one block of a job: its measurement lines summed on block + section + code
// (codes compared without regard to case, so differently spelt lines of one item never split it, nor do
// items missing from the price list or sharing a place in it), with the item's price-list entry.
struct QuantitaVoce {
    int blocco = 0;
    QString sezione, voce;      // as one of the item's lines spells them
    double quantita = 0;        // the summed Quant (Null counts 0) to three decimals, ties to even
    std::optional<double> prezzo; // the price list's Prezzo, as stored; nothing when missing or Null
    std::optional<double> id;     // the item's place (ID) in the job's price list; nothing when missing
};

// `quantitaVoci`: every block + section + item of a job (of one block, or of the whole job), whatever its
// quantity, by block, then price-list place (items missing from the list first), then section and code.
Risultato<QList<QuantitaVoce>> quantitaVoci(Archivio& lavoro, std::optional<int> blocco);

// A row of the comparison, typed: the grid writes its texts from it (testoCella), the report its
// figures.
struct RigaQuadro {
    enum class Tipo {
        Voce,            // an item
        Categoria,       // a block's heading
        TotaleCategoria, // a block's totals
        TotaleConfronto, // the sums of every block's totals
        Separatore,      // the empty row before the summary
        Riepilogo,       // a block's totals in the summary
        TotaleFinale,    // the summary's total ("Totale Confronto" again)
    };
    Tipo tipo = Tipo::Voce;
    int blocco = 0;
    QString descrizioneBlocco;
    // Items: the running number in the comparison, section and code, and the open job's price-list texts
    // (nothing when the open job's list no longer has the item).
    int numero = 0;
    QString sezione, voce;
    bool inElenco = false;
    QString descRidotta, descrizione, um;
    // Quantities, unit prices and amounts (amounts rounded with App_Imp_Cal) of the reference (0) and of
    // the open job (1). Other rows use only the amounts: their totals.
    double q0 = 0, p0 = 0, a0 = 0;
    double q1 = 0, p1 = 0, a1 = 0;

    // Q1 - Q0 to three decimals, and A1 - A0.
    double differenzaQuantita() const;
    double differenzaImporto() const { return a1 - a0; }
};

struct QuadroComparativo {
    QList<RigaQuadro> righe;
    double totale0 = 0, totale1 = 0;
};

// `CalcolaQuadro`: the comparison of the open job with a reference version. Items are listed when their
// quantity is not 0 in one of the two; each block (by number) has its heading, its items in price-list
// order (the place the item has in the reference's list, else in the open job's; ties by section and
// code), and its total row; then "Totale Confronto", an empty row, one summary row for every block whose
// totals are not both 0, and the final total, which is the sum of the summary rows. A block's description
// comes from the open job's "Blocchi", else from the reference's. The price of an item in a version is
// that version's price-list Prezzo rounded with App_PU_Cal (0 when missing). A failed query gives its
// error.
Risultato<QuadroComparativo> CalcolaQuadro(Archivio& lavoro, Archivio& riferimento, const FormatiNumerici& formati);

// The 11 grid columns: running number, section-code and descriptions, unit, Q0, P0, A0, Q1, P1, A1,
// quantity difference, amount difference.
inline constexpr int colonneQuadro = 11;
// The text of a cell of the comparison grid (column 0 ... 10), as shown and zoomed.
QString testoCella(const RigaQuadro& riga, int colonna, const FormatiNumerici& formati);
// The built-in headings of the grid, used where the settings file has none.
QString titoloColonnaQuadro(int colonna);

// `StampaQuadro`: lays the comparison out into the spool, which it opens and closes: heading
// "QUADRO COMPARATIVO" and page number, the table of the layout "Quadro Comparativo", each item with its
// article number and code, its description (going on across pages), its price, quantities and amounts,
// block headings and totals, the grand total, the summary and "IMPORTO COMPLESSIVO NETTO"; the reference
// amount, the current amount, the increases and the decreases are carried from page to page. Increases
// and decreases print as positive figures, the other column showing "-----------". A missing layout or a
// failing spool gives the error.
Esito StampaQuadro(stampa::SpoolStampa& spool, const LavoroInStampa& lavoro, const QuadroComparativo& quadro);

} // namespace lvx

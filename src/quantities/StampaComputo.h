#pragma once

#include "quantities/StampeLavoro.h"

#include <QHash>
#include <optional>

namespace lvx {

// The options of the bill-of-quantities report, as its window "Stampa COMPUTO" offers them, with the
// window's defaults.
struct OpzioniComputo {
    int primaPagina = 1;
    QString rivalutazione;             // percentage; empty: none
    QString pagine;                    // "2, 4, 8-15"; empty: every page
    bool fincaturaOrizzontale = true;  // a rule under every item
    bool fincaturaVerticale = true;    // the layout's column rules on every page
    bool stima = true;                 // unit prices and amounts
    bool articoliEstesi = false;       // the extended description instead of the short one
    bool numerazioneArticoli = true;   // article numbers, the code in brackets before the text
    bool riepiloghi = true;            // the summaries by block, section and coding
    bool completa = true;              // the detail; off: the summaries only
    bool copertina = true;
    bool definizioneElaborato = true;  // the document title at the top of every page
    bool codiceElenco = true;          // codes whole; off: without their first part
    bool senzaImporti = false;         // with stima: unit prices but no amounts
    std::optional<int> blocco;         // one block; nothing: the whole job
};

// The caption and the title of the report, by mode.
QString titoloComputo(const OpzioniComputo& opzioni, bool variante);

// `LeggiComputoPrecedente`: the quantity of each block + section + item of an earlier version of the job
// (the same block choice), read as the comparison reads it (quantitaVoci), by key "block-SECTION-CODE"
// (codes upper-cased); items whose quantity to three decimals is 0 are left out.
Risultato<QHash<QString, double>> LeggiComputoPrecedente(Archivio& confronto, std::optional<int> blocco);

// `StampaComputo`: lays the bill of quantities out into the spool, which it opens and closes: the
// cover, each block's items with their measurement lines, quantities, prices and amounts, totals carried
// from page to page, block totals, and the summaries by block, by section and by coding. With an earlier
// version (DbConfronto) it is the variant: each item also shows the earlier quantity and the difference.
// A page list that cannot be read, a revaluation that is not a number, a missing layout section or a
// spool that fails give the error and leave nothing open.
Esito StampaComputo(stampa::SpoolStampa& spool, const LavoroInStampa& lavoro, const OpzioniComputo& opzioni,
                    Archivio* confronto = nullptr);

// The PDF the preview exports the report to: the job's path with "_LVX.pdf" for its extension.
QString nomePdfComputo(const QString& percorsoLavoro);

} // namespace lvx

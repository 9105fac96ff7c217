#pragma once

#include "base/Risultato.h"

#include <QString>

namespace lvx::generatori {

// Makes a synthetic let contract for tests, benchmarks and the sample: a job as generaLavoro makes it
// (a bill of about as many lines as measurements), then its contract data, its offered prices and the
// measurement books of the works in progress.
// - "Appalto": the works, the authority and the contractor; the amounts taken from the bill (the items
//   measured "a misura" and those paid "a corpo", so both kinds of works, TipoLavori 2), the award discount
//   applied item by item (Appl_ribasso "1"); the measured-works and lump-sum categories from two codings
//   the bill's lines carry, with their amounts and shares as the contract window computes them; three
//   other codings for financing, labour and the supplementary code.
// - "Prezzi Offerti": every item of the bill at the award discount, a few with a typed offered price,
//   numbered 1.. in the list's order.
// - 10 to 24 books (progress statements; never more than the measurements), with rising dates: measured
//   works in "Libretto delle misure" and lump-sum works in "Lavori a corpo" (about 80/20), numbered 1..
//   in each book and table, of items of the offered prices, with detail lines written as a works director
//   writes them, categories and codes from the contract's tables (the lump-sum category the one the bill
//   gives the item where it can), notes and attachments now and then. Every measurement holds the
//   figures its entry window stores, so recalculating a book changes nothing.
// The same options and seed always give the same archive.
struct OpzioniContabilita {
    int misure = 2000;    // measurements of both books together, 1 to 20,000
    unsigned seme = 2012; // pseudo-random seed
};

struct RiepilogoContabilita {
    int libretti = 0;
    int misureMisura = 0; // in "Libretto delle misure"
    int misureCorpo = 0;  // in "Lavori a corpo"
    int prezziOfferti = 0;
    int righeComputo = 0;
};

// Writes a new job archive at percorso, never over an existing file. It is built under a private
// temporary name beside percorso, the accounting written in one transaction, and appears at percorso only
// when complete: on options out of range or any failure nothing is left at percorso.
Risultato<RiepilogoContabilita> generaContabilita(const QString& percorso, const OpzioniContabilita& opzioni);

} // namespace lvx::generatori

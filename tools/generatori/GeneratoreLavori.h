#pragma once

#include "base/Risultato.h"

#include <QString>

namespace lvx::generatori {

// Makes a synthetic but realistic job (a bill of quantities) for tests, benchmarks and the sample a new
// user can open: blocks with Italian titles, the job's price list copied from the price list generaElenco
// makes with the same seed (mostly works, a few safety costs), as measurement entry copies an item, with
// the sections and groups its items use, general data with ten codings and their code lists, and
// measurement lines with descriptions, expressions written as users write them (decimal comma, a comment
// now and then, deductions) and codes. Quantities and amounts are those the recalculation gives with the
// job's own formats, so recalculating a generated job changes nothing. The same options and seed always
// give the same archive.
struct OpzioniLavoro {
    int righe = 200;      // measurement lines, 1 to 200,000
    int voci = 0;         // items of the job's price list, up to 5,000; 0: about righe / 10, from 5 to 3,000
    unsigned seme = 2012; // pseudo-random seed
};

struct RiepilogoLavoro {
    int blocchi = 0, voci = 0, righe = 0, codifiche = 0;
};

// Writes a new job archive at percorso, never over an existing file. Fails on options out of range or a
// write error; nothing is left at percorso then.
Risultato<RiepilogoLavoro> generaLavoro(const QString& percorso, const OpzioniLavoro& opzioni);

} // namespace lvx::generatori

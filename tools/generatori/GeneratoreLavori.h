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

// Makes a variant of an existing job, as a revised design changes a bill: a copy of the job in which
// about `cambia` percent of the measurement lines that stay are measured again (a new description and
// expression, so a new quantity and amounts), some items leave the bill (all their lines go; their row of
// the job's price list stays) and some new ones join it (copied into "EPU" from the price list
// generaElenco makes with the seed, as generaLavoro copies them, with lines in some blocks). Items removed
// and items added are each about a quarter of `cambia` percent of the items the bill measures, at least
// one when `cambia` is not 0. Every line written is valued as the recalculation values it, with the job's
// own formats. `cambia` 0 gives a copy of the job as it is. The same job, options and seed always give the
// same variant.
struct OpzioniVariante {
    int cambia = 10;      // percent of the lines measured again, 0 to 100
    unsigned seme = 2012; // pseudo-random seed
};

struct RiepilogoVariante {
    int righeCambiate = 0;             // lines measured again
    int vociTolte = 0, righeTolte = 0; // items removed from the bill, and their lines
    int vociAggiunte = 0, righeAggiunte = 0;
    int righe = 0; // lines of the variant
};

// Writes the variant of the job at originale as a new job archive at percorso, never over an existing
// file. The original is only read: opened read-only (refused when it is not a job archive of the
// program's version) and copied. The copy is edited in one transaction under a private temporary name and
// appears at percorso only when complete; on any failure (`cambia` out of range, a write error) nothing is
// left at percorso.
Risultato<RiepilogoVariante> generaVariante(const QString& percorso, const QString& originale,
                                            const OpzioniVariante& opzioni);

} // namespace lvx::generatori

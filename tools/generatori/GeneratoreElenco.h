#pragma once

#include "base/Risultato.h"

#include <QString>

namespace lvx::generatori {

// Makes a synthetic but realistic price-list archive: sections, groups, chapters and types of building
// works, item families with Italian descriptions and their priced sub-items (unit, price, safety and
// labour shares). The same seed always gives the same archive.
struct OpzioniElenco {
    int voci = 200;          // priced items to write (50 to 40,000 and more)
    unsigned seme = 2012;    // pseudo-random seed
};

struct RiepilogoElenco {
    int sezioni = 0, gruppi = 0, capitoli = 0, tipi = 0, famiglie = 0, voci = 0;
};

// Writes a new archive at percorso (never over an existing file).
Risultato<RiepilogoElenco> generaElenco(const QString& percorso, const OpzioniElenco& opzioni);

} // namespace lvx::generatori

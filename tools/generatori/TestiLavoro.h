#pragma once

#include "generatori/Sorteggio.h"

#include <QString>
#include <utility>
#include <vector>

// The words of the generated jobs: the codings a job defines, and the description and expression of a
// measurement line as a site engineer writes them.

namespace lvx::generatori {

struct ModelloCodifica {
    const char* titolo;
    std::vector<std::pair<char, const char*>> codici; // 12 codes; a job keeps the first 3-12
};
// The ten codings a generated job defines, in order.
const std::vector<ModelloCodifica>& modelliCodifiche();

// A line's description and expression.
struct Misura {
    QString descrizione, espressione;
};
// The line of an item measured in um ("m³", "m²", "m", "kg", "cad", ...), drawn from caso: the shape of
// the expression follows the unit (volumes, walls with an opening deducted, bar weights, counts).
Misura misuraPer(Sorteggio& caso, const QString& um);

} // namespace lvx::generatori

#pragma once

#include "print/LayoutTabella.h"

#include <QList>

namespace lvx::stampa {

class SpoolStampa;

// What a table header leaves to the report generator for the rest of the page.
struct IntestazioneStampata {
    double rigaBase = 0;           // the header's base row
    QList<double> confini;         // n + 1 column boundaries, in page columns
    QList<int> allineamenti;       // per column: 0 left, 1 right, 2 centred
};

// `IntestazioneTabella`: draws the table header of the layout at `riga`, between two page columns: the
// optional title (11 points bold, justified; one extra row however many lines it takes), the headings
// centred over their boundaries and the header rules. On return `riga` is the row of the lowest header
// rule (0 when the layout has none), where the generator prints its first line below.
IntestazioneStampata IntestazioneTabella(SpoolStampa& spool, const LayoutTabella& layout, double& riga,
                                         double colonnaSinistra, double colonnaDestra);

// `ChiusuraTabella`: closes the page's table: one row down, each vertical column rule from its offset
// below the base row to half a row below `riga`, and the closing line of the first header rule.
void ChiusuraTabella(SpoolStampa& spool, const LayoutTabella& layout, double& riga, double rigaBase,
                     const QList<double>& confini);

} // namespace lvx::stampa

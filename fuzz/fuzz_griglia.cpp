// Grid text as the memo fields of any archive hold it: reading never crashes, and a table written and
// read back keeps its shape: no cell text, whatever it holds, can add a row or shift a cell.
#include "archive/TestoGriglia.h"
#include "supporto/Supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const lvx::TabellaTesto letta = lvx::LeggiGriglia(lvx::fuzz::testo(dati, dimensione));
    const QString scritta = lvx::ScriviGriglia(letta, 1, letta.righe(), 1, letta.colonne());
    const lvx::TabellaTesto riletta = lvx::LeggiGriglia(scritta);
    if (riletta.righe() != letta.righe())
        lvx::fuzz::fallisci("righe cambiate", scritta);
    // Once written, a table reads back exactly as it was written.
    const QString riscritta = lvx::ScriviGriglia(riletta, 1, riletta.righe(), 1, riletta.colonne());
    if (!(lvx::LeggiGriglia(riscritta) == riletta))
        lvx::fuzz::fallisci("il testo scritto non si rilegge uguale", riscritta);
    return 0;
}

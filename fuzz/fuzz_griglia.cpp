// Grid text as the memo fields of any archive hold it: reading never crashes, and a table read and
// written back reads the same.
#include "archive/TestoGriglia.h"
#include "supporto/Supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const lvx::TabellaTesto letta = lvx::LeggiGriglia(lvx::fuzz::testo(dati, dimensione));
    const QString scritta = lvx::ScriviGriglia(letta, 1, letta.righe(), 1, letta.colonne());
    const lvx::TabellaTesto riletta = lvx::LeggiGriglia(scritta);
    if (lvx::ScriviGriglia(riletta, 1, riletta.righe(), 1, riletta.colonne()) != scritta)
        lvx::fuzz::fallisci("il testo della griglia non è stabile", scritta);
    return 0;
}

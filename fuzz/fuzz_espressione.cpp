// Measurement expressions as a user types them: any text evaluates or is refused, never crashes; a
// correct expression's value reads back as a number.
#include "input/Espressione.h"
#include "input/Numeri.h"
#include "supporto/Supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QString espressione = lvx::fuzz::testo(dati, dimensione);
    const lvx::EsitoEspressione esito = lvx::CalcolaEspressione(espressione);
    if (esito.corretta() && !lvx::TestoInNumero(esito.valore))
        lvx::fuzz::fallisci("valore non leggibile", espressione + QStringLiteral(" -> ") + esito.valore);
    return 0;
}

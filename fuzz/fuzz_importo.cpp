// Amounts in words for any whole number: never crashes, and every amount in range has words.
#include "input/ImportoInLettere.h"
#include "supporto/Supporto.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    qint64 numero = 0;
    std::memcpy(&numero, dati, std::min(dimensione, sizeof numero));
    const QString parole = lvx::ImportoInLettere(numero);
    const bool inIntervallo = numero > 0 && numero <= lvx::massimoImportoInLettere;
    if (inIntervallo == parole.isEmpty())
        lvx::fuzz::fallisci("parole mancanti o di troppo", QString::number(numero));
    return 0;
}

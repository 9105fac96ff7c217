// The logo picture of exported PDFs, as any file may hold it: refused with a reason or read, never read
// past its data, and a picture read has as many pixel bytes as its size says.
#include "print/LettoreBmp.h"
#include "supporto/Supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const auto immagine = lvx::pdf::LettoreBmp::leggi(
        QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione)));
    if (!immagine) {
        if (!immagine.errore().presente() || immagine.errore().descrizione.isEmpty())
            lvx::fuzz::fallisci("rifiuto senza motivo");
        return 0;
    }
    if (immagine->larghezza <= 0 || immagine->altezza <= 0)
        lvx::fuzz::fallisci("dimensioni non valide");
    if (immagine->bitPerPixel == 24 &&
        immagine->pixel.size() != qsizetype(immagine->larghezza) * immagine->altezza * 3)
        lvx::fuzz::fallisci("pixel che non corrispondono alle dimensioni");
    return 0;
}

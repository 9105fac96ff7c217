// Page files as a damaged disk or a hostile hand may leave them: every line is read as a record or
// ignored, never crashes, and a record read is written back into a line that reads as the same record.
#include "print/RecordPagina.h"
#include "supporto/Supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArrayView tutto(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    qsizetype inizio = 0;
    while (inizio <= tutto.size()) {
        qsizetype fine = tutto.indexOf('\n', inizio);
        if (fine < 0)
            fine = tutto.size();
        const auto record = lvx::stampa::leggiRecord(tutto.sliced(inizio, fine - inizio));
        if (record) {
            const QByteArray riscritto = lvx::stampa::scriviRecord(*record);
            const auto riletto = lvx::stampa::leggiRecord(riscritto);
            if (!riletto || lvx::stampa::codiceRecord(*riletto) != lvx::stampa::codiceRecord(*record))
                lvx::fuzz::fallisci("record scritto che non si rilegge", QString::fromLatin1(riscritto));
        }
        inizio = fine + 1;
    }
    return 0;
}

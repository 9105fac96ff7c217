/*
 * Helpers shared by the fuzz targets: raw input turned into text, and a run stopped with a message
 * on stderr when a property fails.
 */
#include "supporto/Supporto.h"

#include <cstdio>
#include <cstdlib>

namespace lvx::fuzz {

QString testo(const uint8_t* dati, size_t dimensione) {
    return QString::fromUtf8(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
}

void fallisci(const char* perche, const QString& dettaglio) {
    std::fprintf(stderr, "proprietà violata: %s %s\n", perche, dettaglio.toUtf8().constData());
    std::abort();
}

} // namespace lvx::fuzz

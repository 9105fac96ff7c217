/*
 * Opens the archive for reading and writing, then checks in turn that its kind is recognised, that
 * it is a price list and that its tables match the price-list register; the first failing step's
 * error is returned instead of the archive.
 */
#include "pricelist/AperturaElenco.h"

#include "archive/VerificaVersione.h"

namespace lvx {

Risultato<std::unique_ptr<Archivio>> apriElencoPrezzi(const QString& percorso) {
    auto archivio = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
    if (!archivio)
        return archivio.errore();
    const auto tipo = riconosciArchivio(**archivio);
    if (!tipo)
        return tipo.errore();
    if (*tipo != TipoArchivio::Elenco)
        return Errore{Errore::FormatoNonRiconosciuto,
                      QStringLiteral("Il file '%1' non è un elenco prezzi.").arg(percorso)};
    if (auto schema = controllaSchema(**archivio, Registro::Elenco); !schema)
        return schema.errore();
    return archivio;
}

} // namespace lvx

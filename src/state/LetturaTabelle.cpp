/*
 * Fetches one field of one row by key from the table a slot names. Slots 1-4 use the pool's
 * current price-list archive, the others the job's archive. Every failure returns an empty string.
 */
#include "state/LetturaTabelle.h"

#include "archive/Archivio.h"
#include "state/StatoProgramma.h"

namespace lvx {

QString LeggiCampoTabella(const StatoProgramma& stato, int slot, const QString& chiave, int numero) {
    if (chiave.trimmed().isEmpty() || slot < 0 || slot >= static_cast<int>(stato.NomiTabelle.size()))
        return {};
    Archivio* archivio = slotTabelle::eDiElenco(slot) ? stato.pool.corrente() : stato.DbLavoro.get();
    const QString& tabella = stato.NomiTabelle[slot];
    if (!archivio || tabella.isEmpty())
        return {};
    const auto t = archivio->struttura(tabella); // nothing when the archive lacks the table
    // chiave is passed as the whole key, so only tables with a single-field key can be searched.
    if (!t || t->chiave.size() != 1 || numero < 0 || numero >= t->campi.size())
        return {};
    const auto riga = archivio->cerca(t->nome, {chiave});
    if (!riga || !*riga)
        return {};
    const QVariant v = (*riga)->valore(numero);
    return v.isNull() ? QStringLiteral(" ") : v.toString();
}

} // namespace lvx

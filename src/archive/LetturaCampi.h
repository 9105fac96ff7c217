#pragma once

#include <QString>
#include <QVariant>

namespace lvx {

class Archivio;
class Interazione;
class PoolArchivi;

// The value of the named field of the row whose key equals chiave in the named table of the job:
// Null when the table is empty, the key is not found or the field is Null.
QVariant LeggiCampo(Archivio& lavoro, const QString& tabella, const QString& campo, const QVariant& chiave);

// The mode of ApriElenco that shows nothing when the price list cannot be opened.
inline constexpr int modoElencoSilenzioso = 6;

// Makes the price list named nome (trimmed, ".EPU" added, relative to cartella) the current archive of
// the pool. A blank name gives false at once; a missing file or a full pool gives false with a beep and a
// message, a file that is there but cannot be opened (damaged, not an archive, locked, not readable)
// false with the error box that says why; nothing is shown in the silent mode (modoElencoSilenzioso).
bool ApriElenco(PoolArchivi& pool, Interazione& interazione, const QString& cartella, const QString& nome, int modo);

} // namespace lvx

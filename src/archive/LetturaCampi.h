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

// Makes the price list named nome (trimmed, ".EPU" added, relative to cartella) the current archive of
// the pool. A blank name gives false at once; a file that cannot be opened, or a full pool, gives false
// with a beep and a message (none in mode 6, the silent mode).
bool ApriElenco(PoolArchivi& pool, Interazione& interazione, const QString& cartella, const QString& nome, int modo);

} // namespace lvx

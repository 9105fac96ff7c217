#pragma once

#include "archive/Archivio.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>

// What the generators share to write the archives they make: rows by field name, the copy of an archive
// under a temporary name, and the work that lands in one transaction.

namespace lvx::generatori {

// A value of a row, by its field's name.
struct Valore {
    const CampoSchema& campo;
    QVariant valore;
};
// A row of the table with these values in their fields, every other field Null.
QVariantList riga(const TabellaSchema& tabella, std::initializer_list<Valore> valori);

// Copies the file da to a (an existing file there is overwritten); the error says which file and why.
Risultato<void> copiaFile(const QString& da, const QString& a);

// Opens the job archive at percorso for writing and runs costruisci on it in one transaction: all of it
// lands, or nothing does.
template <typename T>
Risultato<T> inUnaTransazione(const QString& percorso, const std::function<Risultato<T>(Archivio&)>& costruisci) {
    auto lavoro = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
    if (!lavoro)
        return lavoro.errore();
    Archivio::Transazione transazione(**lavoro);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    auto fatto = costruisci(**lavoro);
    if (!fatto)
        return fatto;
    if (auto c = transazione.commit(); !c)
        return c.errore();
    return fatto;
}

} // namespace lvx::generatori

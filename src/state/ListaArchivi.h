#pragma once

#include "archive/Archivio.h"
#include "base/Risultato.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lvx {

class Archivio;
struct StatoProgramma;

// The archive list reached with F3: the table slots 1-9 a user can browse.
struct VoceListaArchivi {
    int slot = 0;
    QString tabella;
};

// What choosing a slot of the list does.
enum class AzioneListaArchivi {
    Nessuna,         // nothing to browse
    SceltaElenco,    // slots 1-4: choose a price list, then browse its table
    ConsultaLavoro,  // a table of the open job
};

// The entries of the list: only tables that can be browsed, in slot order: slots 1-4 when the price-list
// layout has that table, the others when the open job has it.
QList<VoceListaArchivi> vociListaArchivi(const StatoProgramma& stato, Archivio* lavoro);
AzioneListaArchivi azioneListaArchivi(int slot, bool lavoroAperto);

// A table as the read-only browser shows it: its fields and its first rows in key order.
struct TabellaConsultata {
    DefinizioneTabella definizione;
    QList<Record> righe;
};
inline constexpr int massimoRigheConsultazione = 2000;
Risultato<TabellaConsultata> leggiPerConsultazione(Archivio& archivio, const QString& tabella,
                                                   int massimoRighe = massimoRigheConsultazione);

// The price lists (files ending in ".epu", in any case) of a folder, sorted by name.
QStringList elenchiNellaCartella(const QString& cartella);

} // namespace lvx

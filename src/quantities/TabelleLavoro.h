#pragma once

#include "archive/Archivio.h"
#include "input/SalvataggioGriglia.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lvx {

// The job's three classification tables ("Blocchi", "Sezioni", "Gruppi") as the window "Tabelle LVX"
// edits them: grid column c (from 1) holds field c - 1 of the table, and every list of them is read in
// ID order.
using TabellaLavoro = TabellaInGriglia;

// The table by its name ("Blocchi", "Sezioni", "Gruppi", without regard to case); nullptr for any other.
const TabellaLavoro* tabellaLavoro(QStringView nome);

// `LetturaTabella`: the table's records in ID order, as grid rows (columns 1..): numbers as typed, Null as
// empty.
Risultato<QList<QStringList>> LetturaTabella(Archivio& lavoro, const TabellaLavoro& tabella);

// `MemorizzaTabella`: the table becomes the grid, all or nothing (see SalvataggioGriglia): every row is
// checked before anything is written, rows with a blank code are not kept, two rows with one code are
// refused naming both; codes match their records without regard to case, blocks by number ("01" is
// block 1). A block is a whole number from 1 up and its description fits the field's 60 characters.
Risultato<void> MemorizzaTabella(Archivio& lavoro, const TabellaLavoro& tabella, const QList<QStringList>& righe);

} // namespace lvx

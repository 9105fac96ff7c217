#pragma once

#include "archive/Archivio.h"
#include "input/SalvataggioGriglia.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lvx {

// The four classification tables of a price list ("Sezioni", "Gruppi", "Capitoli", "Tipi") as the
// window "Tabelle EPU" edits them: grid column c (from 1) holds field c - 1 of the table.

// A column whose cells are chosen from the price list's sections or groups (the code's first character
// is stored).
enum class ListaCodici { Nessuna, Sezioni, Gruppi };

// The code lists of the columns chosen from lists are filled by the window.
struct TabellaElenco : TabellaInGriglia {
    QList<ListaCodici> liste; // for columns 1..
};

// The table by the key of the browser's toolbar ("Sezioni", "Gruppi", "Capitoli", "Tipi", without regard
// to case); nullptr for any other name.
const TabellaElenco* tabellaElenco(QStringView nome);

// `LetturaTabella`: the table's records in ID order, as grid rows (columns 1..): numbers as typed, Null
// as empty.
Risultato<QList<QStringList>> LetturaTabella(Archivio& archivio, const TabellaElenco& tabella);

// `MemorizzaTabella`: the table becomes the grid (see SalvataggioGriglia): rows with a blank code are
// not kept, two rows with the same code are refused, every row is checked before anything is written.
// A chapter's or type's section, and a type's group, must exist in the price list.
Risultato<void> MemorizzaTabella(Archivio& archivio, const TabellaElenco& tabella, const QList<QStringList>& righe);

} // namespace lvx

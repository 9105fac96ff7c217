#pragma once

#include "archive/Archivio.h"
#include "quantities/ValutazioneMisure.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace lvx {

// The measurement lines of one item of the bill in one block, as the window "Computo Metrico Estimativo"
// reads and writes them, and the job price-list item they are valued with.

// Which lines: block, section and item code (compared without regard to case, as every code is).
struct VoceComputo {
    int blocco = 0;
    QString sezione;
    QString voce;

    // Block, section and item all given: only then are lines read or written.
    bool completa() const { return blocco != 0 && !sezione.trimmed().isEmpty() && !voce.trimmed().isEmpty(); }
};

// The columns of a line in the grid (1..), the fields of "Computo" from Descrizione on: every code of the
// ten codings has its own column whether or not its coding is defined, so a code is never taken for
// another coding's.
namespace colonneMisure {
inline constexpr int Descrizione = 1;
inline constexpr int Espressione = 2;
inline constexpr int Quantita = 3;
inline constexpr int Importo = 4;
inline constexpr int Manodopera = 5;
inline constexpr int ID = 6;
constexpr int codice(int k) { return ID + k; } // coding k, 1-10
inline constexpr int numero = ID + 10;
} // namespace colonneMisure

// The job price-list item of a line: found in the job's "EPU", or, when the job lacks it, made from the
// price-list archive open for lookups. An item made that way is only shown: it joins the job's price list
// with the first line saved for it (MemorizzaMisure), never by being looked at.
struct VoceValutata {
    std::optional<Record> epu; // the "EPU" row, as stored or as it would be stored
    bool daAggiungere = false; // made from the price list, not yet in the job

    PrezziVoce prezzi() const;
};

// The row of the job's "EPU" that the price-list archive's item (sezione, voce) would become: its fields
// from "Prezzi", its short and extended descriptions from the family's row of "Voci" (the item's own row,
// else the row of its first three parts); nothing when the price list lacks the item.
Risultato<std::optional<Record>> voceEpuDaElenco(Archivio& elenco, const QString& sezione, const QString& voce);

// `LetturaDati`, the item: the job's own, else the price list's (elenco may be null: none open).
Risultato<VoceValutata> cercaVoce(Archivio& lavoro, Archivio* elenco, const QString& sezione, const QString& voce);

// `LetturaDati`, the lines: one grid row per line in line order, columns 1.. as colonneMisure says,
// numbers written plainly with the decimal comma, Null as empty. No lines: no rows.
Risultato<QList<QStringList>> LetturaMisure(Archivio& lavoro, const VoceComputo& voce);

// `MemorizzaMisure`: the item's stored lines become the grid's, in one transaction. Rows whose
// description and expression are both blank are left out; the others are numbered 1, 2, ... in grid
// order, so a row inserted empty or emptied never leaves a line behind. A row that cannot be stored
// (a number that is not one, a quantity too large, a code of two characters) refuses the save naming its
// row, and nothing is written. With voceDaAggiungere (an item made from the price list) and at least one
// line, the item joins the job's price list in the same transaction. Gives the number of lines stored.
Risultato<int> MemorizzaMisure(Archivio& lavoro, const VoceComputo& voce, const QList<QStringList>& righe,
                               const std::optional<Record>& voceDaAggiungere);

// The codings as the line grid offers them: for each coding 1-10 whether its column is shown (its code
// list's first line is not blank; every column when the job has no general data) and the entries to
// choose from, "A (Opere edili)", sorted.
struct CodificheComputo {
    std::array<bool, 10> mostrata{};
    std::array<QStringList, 10> voci;
};
Risultato<CodificheComputo> LeggiCodifiche(Archivio& lavoro);

// `EliminaMisure`: deletes every line of the item in the block, and nothing else; gives how many.
Risultato<int> EliminaMisure(Archivio& lavoro, const VoceComputo& voce);

} // namespace lvx

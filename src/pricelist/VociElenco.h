#pragma once

#include "archive/Archivio.h"
#include "input/ModelloGriglia.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lvx {

// The priced items of one item, in the three places the item window edits them:
// - Epu: an item family of a price-list archive: its descriptions in "Voci" and all its priced items in
//   "Prezzi";
// - Lvx: one item of the job's own price list (job table "EPU");
// - Cont: one item of the contract's offered prices (job table "Prezzi Offerti").
enum class ModoElenco { Epu, Lvx, Cont };

// How the item window shows a mode: its caption, the table of its rows, its grid layout and the field
// each grid column (from 1) feeds. Columns 1 and 2 (section and code) belong to the item: they are shown,
// never edited.
struct LayoutVoci {
    QString titolo;
    const TabellaSchema* tabella;
    LayoutGriglia griglia;
    QList<ColonnaGriglia> colonne; // columns 1..
    QStringList campi;             // the field of the row's table each column 1.. feeds
    bool piuRighe;                 // the grid holds a family's items; else one row
};
const LayoutVoci& layoutVoci(ModoElenco modo);

// The code the window edits when opened on an item: its family in mode Epu, the item itself otherwise.
QString codiceDaAprire(ModoElenco modo, const QString& codice);

// What the window shows of an item. The texts are those of the boxes and cells: numbers as typed,
// Null as empty.
struct DatiVoce {
    QString ridotta; // the short description ("Desc ridotta")
    QString estesa;  // the extended description ("Desc estesa")
    QString id;      // the family's sort position (mode Epu only)
    QList<QStringList> righe; // grid rows, columns 1..; none when the item has none
    bool trovata = false;     // the item (family) has its record
};

// `LetturaDati`: the descriptions of (sezione, codice) and its rows: in mode Epu every priced item of the
// family, in ID order; in the other modes the item's own row.
Risultato<DatiVoce> LetturaDati(Archivio& archivio, ModoElenco modo, const QString& sezione, const QString& codice);

// An item as the window holds it when saved.
struct VoceDaSalvare {
    QString sezione;
    QString codice; // the family code in mode Epu
    QString ridotta;
    QString estesa;
    QString id;
    QList<QStringList> righe; // grid rows, columns 1..
};

// `SalvaVoce`. All or nothing: every box and row is converted and checked first; a value that does not
// fit its field, two rows with the same code, a blank section or code refuse the save with an error that
// names the row (or box), and nothing is written. Then everything is written in one transaction.
// - Mode Epu: the family's "Voci" record is added or updated from the boxes; every priced item of the
//   family that no row names is deleted; every row is added or updated, except rows declined with a
//   warning: a code outside the family ("Codice articolo incongruente : A.01.001 - B.02.003") and a row
//   without price ("Assenza prezzo per la riga 2 non ammessa"), which are neither written nor deleted.
// - Modes Lvx and Cont: the item's record is added or updated: its first four fields from the boxes,
//   the others from the grid's first row.
// A save gives the warnings of the declined rows; the window then stays modified, so nothing the user
// typed in them is lost silently.
Risultato<QStringList> SalvaVoce(Archivio& archivio, ModoElenco modo, const VoceDaSalvare& voce);

// `CancellaVoce`: deletes the item (mode Epu: the family's "Voci" record and every priced item of the
// family), in one transaction. A blank section or code is an error (Errore::ChiaveNulla), and so is an
// item that is not there.
Risultato<void> CancellaVoce(Archivio& archivio, ModoElenco modo, const QString& sezione, const QString& codice);

} // namespace lvx

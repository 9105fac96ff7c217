#pragma once

#include "archive/Archivio.h"
#include "input/CampiInput.h"
#include "input/ModelloGriglia.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace lvx {

// Saves an edited grid back into the one table it shows, for every grid window whose grid is a whole
// table (the price list's sections, groups, chapters and item types; the job's blocks, sections and
// groups). The grid is the table: a record that no grid row keeps is deleted, every kept row is added
// or updated.
//
// A window declares by data which field each grid column feeds, the tag its cells are read with and
// which columns form the key; it hands over its rows as texts (columns 1.. of the grid, as
// ModelloGriglia::riga gives them), so the save is tested without a window.
//
// A save is all or nothing. Every row is converted and checked before anything is written, so a value
// that does not fit its field is reported on its row while the table is still as it was; the writing
// itself runs in one transaction, so a failure of the archive halfway leaves the table as it was too.

// One grid column: the field it feeds (by name), the tag its cells are converted with (valoreDaCampo) and
// whether it is part of the key.
struct ColonnaTabella {
    QString campo;
    Etichetta etichetta;
    bool chiave = false;
};

class SalvataggioGriglia {
public:
    // A window's own check of one kept row, across fields ("this section exists"), run while rows are
    // checked and before anything is written; it must not write. celle are the row's texts, valori the
    // row's values in the table's field order as they would be stored (fields no column feeds are Null).
    // An error refuses the whole save and is reported on the row.
    using ControlloRiga =
        std::function<Risultato<void>(Archivio&, const QStringList& celle, const QVariantList& valori)>;

    // colonne[i] describes grid column i + 1. The key columns must feed exactly the table's key fields.
    SalvataggioGriglia(const TabellaSchema& tabella, QList<ColonnaTabella> colonne);
    // The usual layout: grid column c holds field c - 1 of the table, read with tag[c - 1]; the key
    // columns are those of the table's key fields.
    static SalvataggioGriglia inOrdineDiCampo(const TabellaSchema& tabella, const QStringList& tag);

    void impostaControllo(ControlloRiga controllo) { controllo_ = std::move(controllo); }

    // A row the window declines to store, with the warning that says why ("Assenza prezzo per la riga
    // 2 non ammessa"): the row is not written, and the record its key names (if any) is left as it is,
    // neither changed nor deleted. The other rows are still stored. Asked of every row whose key is not
    // blank, before its cells are converted.
    using ScartoRiga = std::function<std::optional<QString>(const QStringList& celle, int numero)>;
    void impostaScarto(ScartoRiga scarto) { scarto_ = std::move(scarto); }

    // The records the grid stands for, when it shows part of a table (one item family of a price list):
    // only these can be deleted for want of a row. By default the grid is the whole table.
    using Ambito = std::function<Risultato<QList<Record>>(Archivio&)>;
    void impostaAmbito(Ambito ambito) { ambito_ = std::move(ambito); }

    // `MemorizzaTabella`: makes the table hold what righe hold.
    // - A row with any key cell blank (empty or only spaces) is not kept: it is skipped, and its old
    //   record, if any, is deleted like any other record no row keeps.
    // - Every kept row is checked first: every cell converted for its field, then the row check. The
    //   first row that fails refuses the save with nothing written; its error keeps the underlying number
    //   and its description starts "Riga n" (rows numbered from 1, as the grid shows them, blank rows
    //   counted) and names the column and field when the fault is in one cell.
    // - Then, in one transaction: every record whose key matches no kept row is deleted, and every kept
    //   row, in order, updates the record with its key or adds one. Keys match as the archive's key
    //   lookup matches them (texts without regard to case, numbers by value: "01" is block 1). Texts,
    //   codes included, are stored as typed; an empty cell stores Null; fields no column feeds keep their
    //   value on update and are Null on add.
    // - Two rows with the same key refuse the save (ChiaveDuplicata), naming both rows: one would
    //   silently overwrite the other.
    // - A failure of the archive takes everything back; its error names the row (or the record being
    //   deleted).
    // An error before any row is looked at means the declaration does not fit the table in the archive.
    // A save that succeeds gives the warnings of the rows declined (impostaScarto), in grid order.
    Risultato<QStringList> MemorizzaTabella(Archivio& archivio, const QList<QStringList>& righe) const;

private:
    const TabellaSchema& tabella_;
    QList<ColonnaTabella> colonne_;
    ControlloRiga controllo_;
    ScartoRiga scarto_;
    Ambito ambito_;
};

// A whole table of an archive as a grid window edits it (the price list's classification tables, the
// job's blocks, sections and groups): grid column c (from 1) holds field c - 1 of the table, and the rows
// are listed in ID order.
struct TabellaInGriglia {
    const TabellaSchema* tabella = nullptr;
    LayoutGriglia griglia;
    QList<ColonnaGriglia> colonne; // columns 1..
    QList<int> larghezze;          // starting widths of columns 1.., in characters (none: the grid's own)

    // The usual declaration: column alignments as digits (column 0 included), headings centred, each
    // column an editor tag and a maximum length.
    struct Colonna {
        const char* tag;
        int lunghezza;
    };
    static TabellaInGriglia da(const TabellaSchema& tabella, const char* allineamenti, const char* intestazioni,
                               std::initializer_list<Colonna> colonne, QList<int> larghezze = {});

    // `LetturaTabella`: one row per record in ID order, each field as its column's tag writes it
    // (numbers as typed, dates dd/mm/yyyy, Null as empty).
    Risultato<QList<QStringList>> leggi(Archivio& archivio) const;
    // The save of the grid back into the table (`MemorizzaTabella`), for the window's own checks to be
    // added to.
    SalvataggioGriglia salvataggio() const;
};

// The table of the list whose name is nome, without regard to case; nullptr when none is.
template <typename T, size_t N>
const T* tabellaPerNome(const std::array<T, N>& tabelle, QStringView nome) {
    for (const T& t : tabelle)
        if (nome.compare(t.tabella->nome(), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace lvx

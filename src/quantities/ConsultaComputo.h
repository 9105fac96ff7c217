#pragma once

#include "archive/Archivio.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lvx {

// The lists of the bill-of-quantities window ("LVX") and of the job price-list window ("EPU computo"):
// the entries of their filter boxes and the rows that meet the filters. No widgets: the windows show
// what these give.

// The filter boxes: "code - description" entries in ID order (rows without a code left out); the
// windows put the empty "all" entry first.
Risultato<QStringList> blocchiLavoro(Archivio& lavoro);
Risultato<QStringList> sezioniLavoro(Archivio& lavoro);
Risultato<QStringList> gruppiLavoro(Archivio& lavoro);

// The filters; an empty one lets every row through, and they combine. Codes are compared trimmed and
// without regard to case; the item box keeps the rows whose code begins with its text.
struct FiltroComputo {
    QString blocco;  // the block's number
    QString sezione; // the section's code
    QString gruppo;  // the group's code (of the item in the job's price list)
    QString voce;    // the beginning of the item code
};

// One row of the bill per block, section and item: the cells of the hub's columns 1-12 (block, section,
// item, short description, sub-description, unit, price and labour per unit "#,##0.000", summed
// quantity "#,##0.0000", summed amount and labour "#,##0.00", group; Null empty), in the order of the
// items in the job price list (items missing from it first), then section, item and block; with the
// totals of the amounts and labour of the rows listed.
struct ElencoComputo {
    QList<QStringList> righe;
    double lavori = 0;
    double manodopera = 0;
};

// The hub's query for the filters: its SQL and the values bound to it (the benchmark runs the same
// statement bare).
struct InterrogazioneComputo {
    QString sql;
    QVariantList parametri;
};
InterrogazioneComputo interrogazioneComputo(const FiltroComputo& filtro);

// `RicercaDocumenti` of the hub.
Risultato<ElencoComputo> RicercaComputo(Archivio& lavoro, const FiltroComputo& filtro);

// `RicercaDocumenti` of the job price-list window: the rows of "EPU" (the block filter is not used), in
// ID order, then section and code; each the twelve fields, price and labour per unit "#,##0.000".
Risultato<QList<QStringList>> RicercaEpuComputo(Archivio& lavoro, const FiltroComputo& filtro);

} // namespace lvx

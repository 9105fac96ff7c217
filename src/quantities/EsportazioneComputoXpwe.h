#pragma once

#include "base/Risultato.h"
#include "quantities/CelleXpwe.h"

#include <QString>
#include <QStringList>
#include <functional>

// Export of a job's bill of quantities to an XPWE file, the XML exchange format other estimating programs
// read. The file holds what the import (ImportazioneComputoXpwe.h) reads back into the same bill:
// - the general data: the job description as Oggetto; Comune, Provincia, Committente and Impresa from the
//   lines of the notes that carry those labels ("Comune: ..."), as the import writes them;
// - the price list's chapters: the sections of the job's price list as super-chapters, its groups as
//   chapters; the bill's categories: the blocks as super-categories, the codes of codings 1 and 2 as
//   categories and sub-categories;
// - the job's price list ("EPU") as EPItem, in the list's order; the bill as VCItem, one per block, item
//   and codes of codings 1 and 2, each with its lines as RGItem (an item the job's price list lacks is
//   written with IDEP -1 and named in the report).
// Numbers are written with "." as decimal point, without exponent or grouping, at most 15 significant
// digits. Nothing of the moment of the export goes into the file: the same job always gives the same bytes.
// What the format has no place for is listed in the report, never dropped unsaid.

namespace lvx {

// What an export wrote, and what the file cannot carry.
struct ResocontoEsportazioneXpwe {
    qint64 voci = 0;        // EPItem: the items of the job's price list
    qint64 vociComputo = 0; // VCItem
    qint64 righe = 0;       // RGItem: the lines of the bill
    QStringList nonRiportato; // Italian sentences, one per kind of thing left out
};

// Progress: lines written so far and lines of the bill; giving false stops the export (error Annullato).
using AvanzamentoEsportazioneXpwe = std::function<bool(qint64 fatte, qint64 totale)>;

// `esportaComputoXpwe`: writes the job at lavoro as an XPWE file at destinazione. The job is opened
// read-only and refused when it is not a job archive of the program's version; it is never changed, and
// it cannot be the destination. The file is written into a private temporary beside destinazione and
// takes its name only when complete, replacing a file of that name in one step (the caller decides
// whether one may be replaced); any error or a stop leaves no file behind and an earlier file whole.
Risultato<ResocontoEsportazioneXpwe> esportaComputoXpwe(const QString& lavoro, const QString& destinazione,
                                                        const AvanzamentoEsportazioneXpwe& avanzamento = {});

} // namespace lvx

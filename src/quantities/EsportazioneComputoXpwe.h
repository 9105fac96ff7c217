#pragma once

#include "base/Risultato.h"

#include <QString>
#include <QStringList>
#include <array>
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

// The cells of one RGItem: what one line of the bill becomes.
struct CelleXpwe {
    std::array<QString, 4> dimensioni; // PartiUguali, Lunghezza, Larghezza, HPeso
    QString quantita;                  // the line's stored quantity, signed
    qint64 flags = 0;                  // 1: the row deducts
    QString descrizione;
};

// `celleDaLinea`: a line of the bill (its description, its expression, its stored quantity) as RGItem cells,
// so that the import's reading of the cells (lineaDaRigaXpwe) gives an expression of the same value.
// - A line without expression (Null, blanks, or only a comment) is a text row: no dimension, flags 0.
// - The expression's comment ("<...>", the part CalcolaEspressione drops) leaves the cells and follows
//   the description after a blank, brackets included ("Muro <nord>"); it is the description when that
//   is empty.
// - A product of factors ("2*3,5*(1,2+0,3)") fills the four cells in order, the factors beyond the fourth
//   multiplied together in HPeso ("4*5*6"); a factor's own parentheses are left off when the import puts
//   them back (a sum, a number), kept otherwise ("(6/2)").
// - "0-(X)" or "0-X", the program's way of writing a deduction, gives the cells of X and flags 1.
// - Any other expression of positive or zero value goes whole into PartiUguali ("10/2", "3+4").
// - Any other expression of negative value ("3-5"), and an expression that cannot be evaluated but
//   stored a quantity, is carried by its value: the value without sign in PartiUguali, flags 1 when
//   negative, and the expression's text follows the description in angle brackets ("<3-5>"), so it is not
//   lost. An expression that cannot be evaluated and stored no quantity becomes a text row the same way.
// Numbers take "." as decimal point and lose their blanks ("1 000,5" is "1000.5").
CelleXpwe celleDaLinea(const QString& descrizione, const QString& espressione, double quantita);

// A number as the file writes it: "." as decimal point, no exponent, no grouping, at most 15 significant
// digits, no trailing zeros ("1.77", "0.0000001", "120000000000000000000", "-2.5"; zero is "0").
QString numeroXpwe(double valore);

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

#pragma once

#include "accounting/LibriMisure.h"
#include "input/ModelloGriglia.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lvx {

// The lists of the accounting browser ("CONT") and of the analysis on codings ("Analisi"). No widgets:
// the windows show what these give.

// ---- The browser --------------------------------------------------------------------------------------

// The type list's entries ("Misura", "Corpo") and the type of an entry.
QStringList vociTipoLibretto();
TipoLibretto tipoDaVoce(const QString& voce);
// The name a type's column widths are kept under ("Misura0", "Corpo3", ...).
QString nomeTipoLibretto(TipoLibretto tipo);

// The grid layout of a type: 19 columns for the measured works, 17 for the lump-sum works.
LayoutGriglia layoutContabilita(TipoLibretto tipo);

// The filters: a book, a section (an entry of the section list or its code; only the first character
// counts, compared without regard to case) and the beginning of the item code (compared on the trimmed
// code with the trimmed text, without regard to case: " a" lists like "a").
struct FiltroContabilita {
    TipoLibretto tipo = TipoLibretto::Misura;
    int libretto = 1;
    QString sezione;
    QString voce;
};

// The browser's query for the filters: its SQL and the values bound to it (the benchmark runs the same
// statement bare). Every value is bound, so a quote in the item box is only ever a character to compare.
struct InterrogazioneContabilita {
    QString sql;
    QVariantList parametri;
};
InterrogazioneContabilita interrogazioneContabilita(const FiltroContabilita& filtro);

// `RicercaDocumenti`: one row per measurement in key order, the cells of the type's layout (Null empty,
// the detail lines on one line, Quant "#,##0.000", Importo and MdO "#,##0.00", dates dd/mm/yyyy), and the
// totals of the amounts and labour listed, added exactly.
struct ElencoContabilita {
    QList<QStringList> righe;
    double lavori = 0;
    double manodopera = 0;
};
Risultato<ElencoContabilita> RicercaContabilita(Archivio& lavoro, const FiltroContabilita& filtro);

// ---- The analysis ----------------------------------------------------------------------------------------

// The three codings the analysis offers and the contract table each reads its codes from.
QStringList vociCodificaAnalisi();

// The cross-table: the grid's rows (heading row first, totals row last), the alignments of its
// columns, ready to show and to copy.
struct TabellaAnalisi {
    LayoutGriglia layout;
    QList<QStringList> righe; // data rows, then the totals row
};

// `RicercaDocumenti` of the analysis: for the measurements of one book (libretto > 0) or of all books
// (0) of the type's table, one row per book, section and item (in book order, then by the item's article
// number in the offered prices, then section and item), with its quantity, and for each code of the
// coding table (lines 1.. up to the first without a code, at most 100) its amount and labour
// ("A(Imp)", "A(MdO)"). Codes, sections and items are grouped without regard to case, in one grouped
// query; a code missing from the coding's list adds to the row's quantity only. The totals row adds each
// amount column exactly, as shown (formatoImporti: App_Imp_Sta).
Risultato<TabellaAnalisi> AnalisiCodifiche(Archivio& lavoro, TipoLibretto tipo, int libretto, int codifica,
                                           const TabellaTesto& codici, QStringView formatoImporti);

// "Copia": every row, heading and totals included, each cell followed by a TAB, each row ended by CR LF.
QString testoCopiaGriglia(const QStringList& intestazioni, const QList<QStringList>& righe);

} // namespace lvx

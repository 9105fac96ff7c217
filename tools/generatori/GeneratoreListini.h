#pragma once

#include "base/Risultato.h"

#include <QString>

// Makes synthetic published price-list files in the shapes users bring to the program (SIX and XPWE as
// XML, regional CSV): chapters, types and families of building works as headings, priced items under
// them with Italian descriptions, units, prices, labour and safety shares. With quirks on, a few rows
// carry what real files carry and a reader must survive. Files are written as a stream, so a
// 100,000-item list with long descriptions takes little memory. The same options and seed always give
// the same bytes.

namespace lvx::generatori {

enum class FormatoListino { Six, Xpwe, Csv };

enum class CodificaListino {
    Utf8,
    // XPWE without an encoding declaration, or CSV, in the Windows-1252 code page. SIX is always UTF-8.
    Windows1252,
};

enum class StileCodici {
    Lettere,   // "A", "A.01", "A.01.001", "A.01.001.a"
    Regionale, // "01", "01.A01", "01.A01.001", "01.A01.001.001": with a prefix as long as the regions' codes
};

struct OpzioniListino {
    FormatoListino formato = FormatoListino::Six;
    int voci = 200;       // priced items, 50 to 100,000
    unsigned seme = 2012; // pseudo-random seed
    // Extended descriptions of 2-4 KB each, as lists that describe every item in full have; otherwise
    // a few hundred characters.
    bool descrizioniLunghe = false;
    bool stranezze = false; // a few rows of each quirk (RiepilogoListino says how many)
    StileCodici stile = StileCodici::Lettere;
    QString prefisso; // put before every code, e.g. "TOS25_"
    CodificaListino codifica = CodificaListino::Utf8;
    // CSV: ';' with the decimal comma or ',' with the decimal point.
    QChar separatore = QLatin1Char(';');
    // XPWE: the bill (PweVociComputo) before the price list inside PweMisurazioni, as some writers put it.
    bool computoPrima = false;
    // XPWE: the measurement rows of a whole job's bill, 1 to 200,000, in four super-categories and three
    // categories; 0: a small bill of five items.
    int righeComputo = 0;
};

// What was written, for tests and benchmarks to check an import against.
struct RiepilogoListino {
    int voci = 0;         // priced items, the quirky ones included
    int intestazioni = 0; // headings: capitoli + tipi + famiglie
    int capitoli = 0, tipi = 0, famiglie = 0;
    int vociComputo = 0, righeMisura = 0; // XPWE: the bill's items and their measurement rows
    int vociSenzaRighe = 0;               // XPWE: items measured by their total alone
    qint64 byte = 0;                      // size of the file

    // Quirks, each counted on the items that carry it (an item carries one at most):
    int codiciDuplicati = 0;   // code of the item before in another case ("A.01.001.A" after "A.01.001.a")
    int prezziRumore = 0;      // binary noise ("8.6300000000000008")
    int prezziValuta = 0;      // CSV: currency and grouping blanks ("€ 1 826,34")
    int prezziVirgola = 0;     // XPWE: a decimal comma among prices with the point ("1,5" beside "13.63")
    int prezziExcel = 0;       // a number mangled by a spreadsheet ("15.403.443"): to be flagged, not read
    int prezziIlleggibili = 0; // "?"
    int codiciAllungati = 0;   // a code lengthened past 20 characters by a quirk
    // Unknown parts a reader must skip: SIX elements inside products, the XPWE PweDGWBS section, a CSV
    // column.
    int sconosciuti = 0;
    // Item codes of more than 20 characters, whether from the prefix and style or from a quirk.
    int codiciOltre20 = 0;
};

// Writes a new file at percorso (never over an existing one). Fails on options out of range, a prefix
// the encoding cannot hold, or a write error; nothing is left at percorso then.
Risultato<RiepilogoListino> generaListino(const QString& percorso, const OpzioniListino& opzioni);

} // namespace lvx::generatori

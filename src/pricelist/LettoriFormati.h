#pragma once

#include "pricelist/LettoreElenco.h"

#include <QIODevice>
#include <memory>

// The readers of each shape, on an open device (a file, or a buffer in tests and fuzzing). Windows and
// the importer go through profiloFile and apriLettoreElenco; these are their parts.

namespace lvx {

// SIX: the items of the price level listino (its id; "" the first the file declares). Products without
// a quotation are headings.
Risultato<std::unique_ptr<LettoreElenco>> creaLettoreSix(std::unique_ptr<QIODevice> file, const QString& listino);
// SIX: encoding and price levels, read up to the first product.
Risultato<ProfiloFile> profiloSix(QIODevice& file);

// XPWE: the price list (PweElencoPrezzi) and its chapters (PweDGCapitoliCategorie); the bill is skipped.
Risultato<std::unique_ptr<LettoreElenco>> creaLettoreXpwe(std::unique_ptr<QIODevice> file);
Risultato<ProfiloFile> profiloXpwe(QIODevice& file);

// CSV: with the encoding, separator and columns of opzioni, each as found where not given.
Risultato<std::unique_ptr<LettoreElenco>> creaLettoreCsv(std::unique_ptr<QIODevice> file, const OpzioniLettura& opzioni);
// CSV: encoding, separator, header row and the proposed mapping, from the start of the file.
Risultato<ProfiloFile> profiloCsv(QIODevice& file);
// The mapping proposed for a header row, from the words lists commonly use ("CODICE_TOTALE", "Tariffa",
// "PREZZO_LORDO", "SIMBOLO", "um", ...).
MappaColonne proponiMappa(const QStringList& colonne);

} // namespace lvx

#pragma once

#include "archive/NomiSchema.h"

#include <QString>

// Pieces of SQL shared by the price-list query files (RicercaElenco.cpp, IndiceRicerca.cpp): the same
// rules written once, so the list, the word index, its triggers and the indexes that serve them say the
// same thing in the same words (SQLite uses an index on an expression only where the query writes the
// expression as the index does).

namespace lvx::sqlElenco {

// An identifier of the schema, quoted.
QString q(const QString& nome);

// The characters QString::trimmed takes away, as an SQL value (a char() call over their code points):
// trim(x, spazi()) is the SQL twin of trimmed().
const QString& spazi();

// A code as the filters compare it: without blanks around it (trim(), which is quick enough to run over
// every row of a list that lacks the index on it) and upper-cased as SQLite's upper() does (a-z only, as
// COLLATE NOCASE compares). colonna is a qualified column, e.g. p."Voce".
QString codiceConfrontato(const QString& colonna);

// The SQL twin of codicePadre (FamigliaVoce.h): the code, without blanks around it, up to its last "."
// (excluded); a code without "." stays as it is. rtrim(t, replace(t, '.', '')) takes away the trailing
// characters that are not a ".", which leaves the code up to its last "." included.
QString codicePadre(const QString& colonna);

// The SQL twin of DescrizioneVoce for the row p of "Prezzi": the field of the "Voci" row with the item's
// section and code; without one, of the row with the parent code; without that either, Null. The first
// lookup gives '' for a row whose field is Null, so that it never falls through to the parent.
QString descrizioneFamiglia(const CampoSchema& campo, const QString& alias = QStringLiteral("p"));

} // namespace lvx::sqlElenco

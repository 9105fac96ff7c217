#pragma once

#include "base/Errore.h"

#include <QString>

class QSqlError;

namespace lvx {

// The error a failed SQLite call becomes for the user: the legacy number of its kind and an Italian
// description, with SQLite's own text kept at the end for whoever must look further.
//
// The kind comes from the extended result code SQLite gives (the QSQLITE driver turns extended codes on
// and hands them over as QSqlError::nativeErrorCode), never from the English text of the message. A
// CHECK failure is told apart by the name of the constraint that failed: the schema names each of its
// checks "<kind>:<field>" (see ddlTabella), so a text too long is 3163, an empty text 3315 and an
// Integer out of range 6.
//
// percorso is the archive's file, named in the messages that concern the file as a whole.
Errore erroreSqlite(int codiceEsteso, const QString& testoSqlite, const QString& percorso);
Errore erroreSqlite(const QSqlError& errore, const QString& percorso);

// The names the schema gives its CHECK constraints, "<kind>:<field>".
namespace vincolo {
inline const QString lunghezza = QStringLiteral("lunghezza");
inline const QString nonVuoto = QStringLiteral("nonvuoto");
inline const QString intervallo = QStringLiteral("intervallo");
QString nome(const QString& tipo, const QString& campo);
} // namespace vincolo

} // namespace lvx

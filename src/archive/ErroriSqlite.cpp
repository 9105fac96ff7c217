/*
 * Turns a failed SQLite call into the program's Errore. The QSqlError overload pulls out the
 * native code and the database text and hands them to the integer overload. That overload first
 * matches the exact extended constraint codes, then falls back on the primary code in the low
 * byte. CHECK failures are sorted by the constraint name that vincolo::nome builds. conDettaglio
 * appends SQLite's own text whenever there is any.
 */
#include "archive/ErroriSqlite.h"

#include <QSqlError>

namespace lvx {

namespace vincolo {
// Joins kind and field with one colon, e.g. nome("lunghezza", "Descrizione") gives
// "lunghezza:Descrizione". erroreVincolo splits the name back at its first colon.
QString nome(const QString& tipo, const QString& campo) { return tipo + QLatin1Char(':') + campo; }
} // namespace vincolo

namespace {

// SQLite's result codes (sqlite3.h). An extended code keeps its primary code in its low byte.
enum CodiceSqlite : int {
    SQLITE_ERROR_ = 1,
    SQLITE_PERM_ = 3,
    SQLITE_ABORT_ = 4,
    SQLITE_BUSY_ = 5,
    SQLITE_LOCKED_ = 6,
    SQLITE_NOMEM_ = 7,
    SQLITE_READONLY_ = 8,
    SQLITE_IOERR_ = 10,
    SQLITE_CORRUPT_ = 11,
    SQLITE_FULL_ = 13,
    SQLITE_CANTOPEN_ = 14,
    SQLITE_TOOBIG_ = 18,
    SQLITE_CONSTRAINT_ = 19,
    SQLITE_MISMATCH_ = 20,
    SQLITE_AUTH_ = 23,
    SQLITE_NOTADB_ = 26,
    // An extended code is the primary code plus a subcode shifted by 8 bits, e.g. CHECK is 19 |
    // 256 = 275 and PRIMARYKEY is 19 | 1536 = 1555.
    SQLITE_CONSTRAINT_CHECK_ = SQLITE_CONSTRAINT_ | (1 << 8),
    SQLITE_CONSTRAINT_NOTNULL_ = SQLITE_CONSTRAINT_ | (5 << 8),
    SQLITE_CONSTRAINT_PRIMARYKEY_ = SQLITE_CONSTRAINT_ | (6 << 8),
    SQLITE_CONSTRAINT_UNIQUE_ = SQLITE_CONSTRAINT_ | (8 << 8),
};

// With an empty SQLite text the description stands alone, with no empty parentheses.
QString conDettaglio(const QString& descrizione, const QString& testoSqlite) {
    return testoSqlite.isEmpty() ? descrizione : descrizione + QStringLiteral(" (") + testoSqlite + QLatin1Char(')');
}

// The constraint named in "CHECK constraint failed: <name>", split into its kind and field.
Errore erroreVincolo(const QString& testoSqlite) {
    // Takes what follows the last ": ", e.g. "CHECK constraint failed: nonvuoto:Nome" gives name
    // "nonvuoto:Nome", kind "nonvuoto" and field "Nome". Splitting at the first colon keeps a
    // field name that contains colons whole.
    const int duePunti = testoSqlite.lastIndexOf(QStringLiteral(": "));
    const QString nome = duePunti < 0 ? QString() : testoSqlite.mid(duePunti + 2).trimmed();
    const int separatore = nome.indexOf(QLatin1Char(':'));
    const QString tipo = separatore < 0 ? QString() : nome.left(separatore);
    const QString campo = separatore < 0 ? QString() : nome.mid(separatore + 1);
    if (tipo == vincolo::lunghezza)
        return {Errore::CampoTroppoPiccolo,
                QStringLiteral("Il campo '%1' è troppo piccolo per il testo che si vuole memorizzare.").arg(campo)};
    if (tipo == vincolo::nonVuoto)
        return {Errore::TestoLunghezzaZero,
                QStringLiteral("Il campo '%1' non può essere una stringa di lunghezza zero.").arg(campo)};
    if (tipo == vincolo::intervallo)
        return {Errore::Overflow, QStringLiteral("Overflow: valore fuori intervallo nel campo '%1'.").arg(campo)};
    // A name with no colon, or a kind other than the three in vincolo, ends here with SQLite's
    // full text kept.
    return {Errore::ErroreGenerico,
            conDettaglio(QStringLiteral("Il valore non rispetta una regola della tabella."), testoSqlite)};
}

} // namespace

Errore erroreSqlite(int codiceEsteso, const QString& testoSqlite, const QString& percorso) {
    // The exact extended codes are tried before masking, because masking would merge them all into
    // plain SQLITE_CONSTRAINT.
    switch (codiceEsteso) {
    case SQLITE_CONSTRAINT_PRIMARYKEY_:
    case SQLITE_CONSTRAINT_UNIQUE_:
        return {Errore::ChiaveDuplicata,
                conDettaglio(QStringLiteral("Le modifiche non sono state eseguite perché creerebbero valori duplicati "
                                            "nella chiave primaria."),
                             testoSqlite)};
    case SQLITE_CONSTRAINT_NOTNULL_:
        return {Errore::ChiaveNulla,
                conDettaglio(QStringLiteral("La chiave primaria non può contenere un valore Null."), testoSqlite)};
    case SQLITE_CONSTRAINT_CHECK_:
        return erroreVincolo(testoSqlite);
    default:
        break;
    }
    // Any other extended code falls back on its primary code, e.g. 266 (IOERR with subcode 1) &
    // 0xff = 10 gives the disk error. Other constraint subcodes reach the generic constraint case.
    switch (codiceEsteso & 0xff) {
    case SQLITE_READONLY_:
        return {Errore::SolaLettura,
                QStringLiteral("L'archivio '%1' è in sola lettura: impossibile aggiornarlo.").arg(percorso)};
    case SQLITE_BUSY_:
    case SQLITE_LOCKED_:
        return {Errore::FileInUso,
                QStringLiteral("L'archivio '%1' è in uso da un altro programma: riprovare quando è stato chiuso.")
                    .arg(percorso)};
    case SQLITE_IOERR_:
        return {Errore::ErroreDisco,
                conDettaglio(QStringLiteral("Errore di lettura o scrittura sul disco dell'archivio '%1'.").arg(percorso),
                             testoSqlite)};
    case SQLITE_FULL_:
        return {Errore::ErroreDisco,
                QStringLiteral("Il disco è pieno: impossibile aggiornare l'archivio '%1'.").arg(percorso)};
    case SQLITE_CORRUPT_:
        return {Errore::ArchivioDanneggiato, QStringLiteral("L'archivio '%1' è danneggiato.").arg(percorso)};
    case SQLITE_NOTADB_:
        return {Errore::FormatoNonRiconosciuto, QStringLiteral("Formato di database non riconosciuto '%1'.").arg(percorso)};
    case SQLITE_CANTOPEN_:
    case SQLITE_PERM_:
    case SQLITE_AUTH_:
        return {Errore::AccessoNegato,
                QStringLiteral("Impossibile aprire l'archivio '%1': manca il permesso o il file non è raggiungibile.")
                    .arg(percorso)};
    case SQLITE_NOMEM_:
        return {Errore::MemoriaInsufficiente, QStringLiteral("Memoria insufficiente.")};
    case SQLITE_TOOBIG_:
        return {Errore::CampoTroppoPiccolo,
                conDettaglio(QStringLiteral("Il valore è troppo grande per essere memorizzato."), testoSqlite)};
    case SQLITE_MISMATCH_:
        return {Errore::ConversioneTipo,
                conDettaglio(QStringLiteral("Il valore non è del tipo richiesto dal campo."), testoSqlite)};
    case SQLITE_CONSTRAINT_:
        return {Errore::ErroreGenerico,
                conDettaglio(QStringLiteral("Il valore non rispetta una regola della tabella."), testoSqlite)};
    case SQLITE_ABORT_:
        return {Errore::ErroreGenerico, conDettaglio(QStringLiteral("Operazione interrotta."), testoSqlite)};
    case SQLITE_ERROR_:
    default:
        return {Errore::ErroreGenerico,
                conDettaglio(QStringLiteral("Errore dell'archivio '%1'.").arg(percorso), testoSqlite)};
    }
}

Errore erroreSqlite(const QSqlError& errore, const QString& percorso) {
    bool ok = false;
    // nativeErrorCode is text; when it is empty or not a number the generic SQLITE_ERROR path is
    // used. databaseText is preferred, and text() is used only when it is empty.
    const int codice = errore.nativeErrorCode().toInt(&ok);
    const QString testo = errore.databaseText().isEmpty() ? errore.text() : errore.databaseText();
    return erroreSqlite(ok ? codice : SQLITE_ERROR_, testo, percorso);
}

} // namespace lvx

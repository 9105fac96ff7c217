#pragma once

#include "base/Risultato.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace lvx {

// Field types of the archives. The numbers are the type codes the archives were designed with; they
// are kept visible because other tools and the archive documentation speak of them.
enum class TipoCampo {
    Integer = 3, // signed 16-bit
    Long = 4,    // signed 32-bit (optionally auto-increment)
    Single = 6,  // 4-byte float
    Double = 7,  // 8-byte float
    Date = 8,    // date, stored as ISO text
    Text = 10,   // text of at most `dimensione` characters
    Memo = 12,   // long text
};

// The ranges of the integer types, as the archives enforce them.
namespace limiti {
inline constexpr qint64 minimoInteger = -32768;
inline constexpr qint64 massimoInteger = 32767;
inline constexpr qint64 minimoLong = -2147483648LL;
inline constexpr qint64 massimoLong = 2147483647LL;
} // namespace limiti

struct DefinizioneCampo {
    QString nome;
    TipoCampo tipo = TipoCampo::Text;
    int dimensione = 0;          // characters, Text only
    bool zeroLength = false;     // an empty string may be stored (else only Null or a real text)
    bool autoIncremento = false; // Long numbered by the archive

    bool eTesto() const { return tipo == TipoCampo::Text || tipo == TipoCampo::Memo; }
    bool eNumero() const { return !eTesto() && tipo != TipoCampo::Date; }
    bool operator==(const DefinizioneCampo&) const = default;
};

struct DefinizioneTabella {
    QString nome;
    QList<DefinizioneCampo> campi;  // in the documented order
    QStringList chiave;             // fields of the primary key "PrimaryKey", in order; empty: no index
    QList<QVariantList> righe;      // rows written at creation, field by position (missing = Null)

    int indiceCampo(const QString& nomeCampo) const; // -1 when absent (without regard to case)
    const DefinizioneCampo* campo(const QString& nomeCampo) const;
    bool eChiave(const QString& nomeCampo) const;
};

// A table or field name as an SQL identifier, quoted (names come from the schema, never from users).
QString quotaIdentificatore(const QString& nome);

// Name of the legacy type ("Integer", "Text", ...), for messages.
QString nomeTipo(TipoCampo tipo);

// The SQL that creates the table. Every text column compares without regard to case; key fields are
// NOT NULL; sizes, Integer ranges and the zero-length rule are enforced by the archive itself as well.
QString ddlTabella(const DefinizioneTabella& tabella);

// Rebuilds a field definition from a column's declared type as written by ddlTabella.
DefinizioneCampo campoDaDichiarazione(const QString& nome, const QString& tipoDichiarato, bool autoIncremento);

namespace schema {

// The schema version a job archive holds in "Versione" and the program opens.
inline constexpr int versioneLavoro = 2012;

// The tables of a new job archive, in creation order (18 tables).
const QList<DefinizioneTabella>& tabelleLavoro();
// "Sicurezza": made the first time the safety-cost window opens, never at job creation.
const DefinizioneTabella& tabellaSicurezza();
// The tables of a price-list archive (".EPU"): "Sezioni", "Gruppi", "Capitoli", "Tipi", "Voci", "Prezzi".
// The program never makes a price list from a window; tools, tests and samples do.
const QList<DefinizioneTabella>& tabelleElenco();

// Any job table by name (the 18 and "Sicurezza"), without regard to case; nullptr when unknown.
const DefinizioneTabella* tabellaLavoro(const QString& nome);

// What a price list may hold besides the tables above, made by the program where the file can be
// written (pricelist/IndiceRicerca): the indexes that keep the browser's list quick, the word index of
// the "Cerca" box (an FTS5 table, beside which SQLite keeps tables of its own) and the triggers that keep
// the word index in step with "Prezzi" and "Voci". They are optional (a price list without them is
// complete, and every query gives the same rows without them), internal (never offered as tables: see
// Archivio::tabelle) and accepted by the archive checks. Their SQL belongs to the feature that makes
// them; the registry names them, with their kind and the table they belong to.
struct OggettoInterno {
    enum class Tipo { Indice, TabellaParole, Trigger };
    QString nome;
    Tipo tipo;
    QString tabella; // the table an index or a trigger belongs to; empty for the word table
};
const QList<OggettoInterno>& oggettiInterniElenco();

// The endings of the tables SQLite's FTS5 keeps beside a word table, named after it ("IndiceParole_data").
const QStringList& suffissiTabelleParole();

// Whether a table of an archive is internal: a word table of the registry or one of the tables SQLite
// keeps beside it (without regard to case).
bool eTabellaInterna(const QString& nome);

} // namespace schema

class Archivio;

// Builds every table of a new job archive, with its key and default rows, in the open empty archive,
// all in one transaction; the error of the first step that fails, with nothing left of the others.
Risultato<void> CreaTabelleBaseComputo(Archivio& archivio);
// The same for a new, empty price-list archive.
Risultato<void> creaTabelleElenco(Archivio& archivio);

} // namespace lvx

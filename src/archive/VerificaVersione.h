#pragma once

#include "archive/Archivio.h"
#include "archive/NomiSchema.h"
#include "base/Risultato.h"

#include <QString>
#include <memory>
#include <optional>

namespace lvx {

// What the check of a job archive found before it is opened.
struct EsitoVersione {
    enum class Stato { Compatibile, VersioneDiversa, FileNonValido };
    Stato stato = Stato::FileNonValido;
    std::optional<double> versione; // the number read from "Versione", when there was one
    Errore errore;                   // FileNonValido: why the file could not be read

    bool compatibile() const { return stato == Stato::Compatibile; }
};

inline const QString messaggioFormatoNonCompatibile =
    QStringLiteral("Formato non compatibile, eseguire la conversione dell'archivio");

class Archivio;

enum class TipoArchivio { Lavoro, Elenco, Sconosciuto };
// A price list has "Voci" and "Prezzi" and no "Versione"; a job archive has "Versione" or any other table
// only job archives have.
Risultato<TipoArchivio> riconosciArchivio(Archivio& archivio);

// Checks the tables of an open archive against the schema registry (the job's or the price list's): a
// table the registry knows must have its fields in the registry's order, with their types and sizes, and
// its key, because the program reads and writes columns in that order. Tables the registry does not know
// pass, and so do tables of the registry the file lacks (the optional ones are made when first needed)
// and the internal objects of a price list (its indexes, word index and triggers: see
// schema::oggettiInterniElenco).
// The error names the table and the first difference.
Risultato<void> controllaSchema(Archivio& archivio, Registro registro);

// Reads the schema version of the job archive at percorso (the first row of "Versione") without changing
// or creating any file.
EsitoVersione VerificaVersione(const QString& percorso);
// The same on an archive already open (opening a job checks the archive it has just opened). A job of
// the right version whose tables differ from the registry (controllaSchema) is FileNonValido.
EsitoVersione VerificaVersione(Archivio& archivio);

// A job archive opened read-only to be read beside the open job (the earlier version a report compares
// with) or printed: refused, and closed again, when it cannot be opened, is not a job archive, or is not
// of the program's version; the error says which and names the file.
Risultato<std::unique_ptr<Archivio>> apriLavoroInLettura(const QString& percorso);
// The same checks on a job opened in the given mode (the command line writing a printed book's stamps).
Risultato<std::unique_ptr<Archivio>> apriLavoroVerificato(const QString& percorso, Archivio::Modo modo);

} // namespace lvx

#pragma once

#include "base/Risultato.h"

#include <QString>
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

// Reads the schema version of the job archive at percorso (the first row of "Versione") without changing
// or creating any file.
EsitoVersione VerificaVersione(const QString& percorso);
// The same on an archive already open (opening a job checks the archive it has just opened).
EsitoVersione VerificaVersione(Archivio& archivio);

} // namespace lvx

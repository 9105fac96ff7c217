#pragma once

#include "base/Errore.h"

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
// A job archive has "Versione"; a price list has "Voci" and "Prezzi" and no "Versione".
TipoArchivio riconosciArchivio(Archivio& archivio);

// Reads the schema version of the job archive at percorso (first field of the first row of "Versione")
// without changing or creating any file.
EsitoVersione VerificaVersione(const QString& percorso);

} // namespace lvx

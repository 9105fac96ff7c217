#pragma once

#include "archive/Archivio.h"
#include "state/StatoProgramma.h"

#include <QString>
#include <array>
#include <optional>

namespace lvx {

// The job's four rounding formats, kept in the single row of "Parametri".

// One of them: its field (named as its key in the settings file), what it rounds, in words for the
// user, and where the program keeps it.
struct FormatoLavoro {
    const CampoSchema* campo;
    const char* descrizione;
    QString FormatiNumerici::*formato;
};
const std::array<FormatoLavoro, 4>& formatiLavoro();

// Every format must be a pattern that rounds (erroreModelloArrotondamento); the error names the first
// that is not and says why.
Risultato<void> controllaFormatiLavoro(const FormatiNumerici& formati);

// The formats in force with the job's own in place of each that its row sets (a Null field keeps the
// format in force); nothing when the table has no row.
Risultato<std::optional<FormatiNumerici>> leggiFormatiLavoro(Archivio& lavoro, const FormatiNumerici& inVigore);

// Writes the four formats into the table's first row, adding it when there is none (an empty format is
// stored as Null). App_Q_Sta is not a field of the table and is not written.
Risultato<void> scriviFormatiLavoro(Archivio& lavoro, const FormatiNumerici& formati);

} // namespace lvx

#pragma once

#include "archive/Archivio.h"
#include "state/StatoProgramma.h"

#include <QString>
#include <array>
#include <optional>

namespace lvx {

class FileIni;

// The job's four rounding formats, kept in the single row of "Parametri".

// One of them: its field (named as its key in the settings file), what it rounds, in words for the
// user, and where the program keeps it.
struct FormatoLavoro {
    const CampoSchema* campo;
    const char* descrizione;
    QString FormatiNumerici::*formato;
};
const std::array<FormatoLavoro, 4>& formatiLavoro();

// The formats of the settings file (section "Main", keys App_Q_Sta, App_PU_Cal, App_PU_Sta,
// App_Imp_Cal, App_Imp_Sta): every job starts from them before it takes its own. A missing key leaves
// its format empty, the general format.
FormatiNumerici formatiImpostazioni(const FileIni& ini);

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

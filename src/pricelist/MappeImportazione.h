#pragma once

#include "base/FileIni.h"
#include "base/Risultato.h"
#include "pricelist/LettoreElenco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Column mappings of CSV price lists, saved under a name in the settings file so that next year's edition
// of a list imports with the same choices. A mapping is kept by the header names of its columns, not by
// their positions: an edition that reorders or adds columns still maps.
//
// In the settings file each mapping is the section "Mappa CSV <name>", one key a field (its
// nomeCampoElenco: "codice=CODICE_TOTALE", "prezzo=Prezzo €"), plus "separatore" and "codifica". One key a
// field keeps every value within the 254 characters the file holds.

namespace lvx {

struct MappaSalvata {
    QString nome;
    // The header name of the column of each field (in the order of CampoElenco); "" for none.
    std::array<QString, numeroCampiElenco> colonne;
    QChar separatore; // null when the file's own is to be taken
    QString codifica; // "UTF-8", "Windows-1252", or "" for the one found
};

// A saved mapping laid on the header row of a file.
struct MappaApplicata {
    MappaColonne colonne;
    // The fields whose column the file does not have, with the header name looked for.
    QList<std::pair<CampoElenco, QString>> mancanti;
};

// Why nome cannot name a mapping in the settings file (Italian, for a message box), or nothing when it can.
// Refused: an empty name, "]" and "=" and line breaks, characters Windows-1252 cannot hold.
std::optional<QString> nomeMappaNonValido(const QString& nome);

// Saves the mapping of the file with header row intestazioni under nome (trimmed), replacing a mapping of
// that name (without regard to case). Fails with the reason on a name nomeMappaNonValido refuses, on a
// mapped header the settings file cannot hold (longer than 254 characters, characters beyond
// Windows-1252, an empty name), and when the file cannot be written.
Esito salvaMappa(FileIni& impostazioni, const QString& nome, const QStringList& intestazioni,
                 const MappaColonne& mappa, QChar separatore, const QString& codifica);

// The mapping saved under nome (without regard to case), or nothing when there is none.
std::optional<MappaSalvata> leggiMappa(const FileIni& impostazioni, const QString& nome);

// The names of the saved mappings, in the order of the file.
QStringList nomiMappe(const FileIni& impostazioni);

// Each field's column in the header row intestazioni: the first column of its saved header name, compared
// without regard to case, accents kept, blanks and line breaks run together. A column found for one field
// is not given to another: fields saved on one name (a file with two columns so named) take its columns
// in the order of CampoElenco.
MappaApplicata applicaMappa(const MappaSalvata& mappa, const QStringList& intestazioni);

} // namespace lvx

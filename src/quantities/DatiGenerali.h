#pragma once

#include "archive/Archivio.h"
#include "input/CampiInput.h"
#include "state/StatoProgramma.h"

#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace lvx {

// The general data of a job: the single record of "Dati Generali" (description, dates, notes and the ten
// codings, each a title and a code list) as the window "Dati generali" shows it, one text per box.
//
// The boxes follow the record's fields after the key, "Tabella Codici" left out: no window edits it
// (the price-list report reads it), so it is kept exactly as it is by every save and delete.
namespace datiGenerali {

enum Casella { Descrizione = 0, DataInizio = 1, UltimaRevisione = 2, Note = 3 };
inline constexpr int numeroCaselle = 4 + 2 * campi::datiGenerali::numeroCodifiche;
inline constexpr int lunghezzaNote = 400;
inline constexpr int lunghezzaTitolo = 40;
// The boxes of coding k (1-10): its title, shown, and its code list (grid text), edited in the coding
// detail editor.
constexpr int titoloCodifica(int k) { return 4 + 2 * (k - 1); }
constexpr int codiciCodifica(int k) { return 5 + 2 * (k - 1); }

// The tag and maximum length of box i (dates "TOLD+", notes "MOL" of 400, titles "AOL" of 40, ...).
CampoRecord casella(int i);

// Opening the window: the texts of the job's first record. A job without one gets the record with key 1
// first, unless it cannot be written (then the texts are empty).
Risultato<QStringList> leggi(Archivio& lavoro);

// "&Memorizza": the record takes the texts (an empty box stores Null; a box that does not hold what its
// field takes refuses the save, naming the field) and, when given, "Parametri" takes the formats, which
// must all round (controllaFormatiLavoro). All in one transaction: a refusal leaves the job as it was.
Risultato<void> memorizza(Archivio& lavoro, const QStringList& testi, const std::optional<FormatiNumerici>& formati);

// "&Elimina": every field the window shows becomes Null; the key and "Tabella Codici" stay.
Risultato<void> elimina(Archivio& lavoro);

// A coding of the job as the record holds it: its title as typed (empty when Null) and its code list as
// grid text (Null when it has none).
struct Codifica {
    QString titolo;
    QVariant codici;
};
// The ten codings, coding k at index k - 1; all empty when the job has no general data.
Risultato<std::array<Codifica, campi::datiGenerali::numeroCodifiche>> leggiCodifiche(Archivio& lavoro);

} // namespace datiGenerali

} // namespace lvx

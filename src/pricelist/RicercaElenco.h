#pragma once

#include "archive/NomiSchema.h"
#include "base/Risultato.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lvx {

class Archivio;

// The list of the price-list browser and of the item picker: the entries of its filter boxes and the
// rows of "Prezzi" that meet the filters. No widgets: the windows call these and show what they give.
//
// The filter boxes list entries written code + " - " + description ("A - OPERE EDILI"), read in ID
// order; rows without a code are left out, a Null description is empty. The windows put the empty
// "all" entry first themselves.

// The entries of a filter box over any table with a code, a description and an ID (the price list's
// tables and the job's), in ID order; condizione (SQL of the program, its values bound from parametri)
// narrows the rows.
Risultato<QStringList> vociFiltro(Archivio& archivio, const CampoSchema& codice, const CampoSchema& descrizione,
                                  const CampoSchema& id, const QString& condizione = {}, const QVariantList& parametri = {});

// The sections of the price list ("Sezioni").
Risultato<QStringList> sezioniElenco(Archivio& archivio);
// The groups ("Gruppi").
Risultato<QStringList> gruppiElenco(Archivio& archivio);
// `RicercaCapitoli`: the item types of one section ("Tipi", "A.01 - SCAVI E RINTERRI"); no entries for a
// blank section.
Risultato<QStringList> RicercaCapitoli(Archivio& archivio, const QString& sezione);
// The code of a filter entry: the text before its " - " (the whole text when it has none), trimmed.
QString codiceDiVoceFiltro(const QString& voce);

// `DescrizioneVoce`: the description of an item's family, campo being campi::voci::DescRidotta or
// campi::voci::DescEstesa: the field of the "Voci" row with the item's section and code; when there is
// none, of the row with the parent code (codicePadre: a code without "." is looked up once more as it is,
// trimmed); when there is none either, the empty text. A Null field is the empty text, and a row found
// with a Null field is the answer (its parent is not looked at). A field of another table is refused.
Risultato<QString> DescrizioneVoce(Archivio& archivio, const QString& sezione, const QString& codice,
                                   const CampoSchema& campo);

// The filters of the list; an empty (or blank) filter lets every row through. They combine.
struct FiltroElenco {
    QString sezione; // the section's code: rows of that section
    QString gruppo;  // the group's code: rows of that group (trimmed, without regard to case)
    QString tipo;    // the item type's code, "A.01": rows whose code begins with it followed by "."
    QString codice;  // the code box: rows whose code begins with its text (both trimmed, without regard to
                     // case, over the text's trimmed length: " a" finds A.01.001)
    QString parole;  // the "Cerca" box: rows having all its words (paroleDiRicerca) as words or beginnings
                     // of words of their code, description or family descriptions, best matches first
};

// The list shows at most this many rows.
inline constexpr int righeMassimeElenco = 251;

// The columns of a row of the list (the grid's columns 1..10), in order.
enum ColonnaElenco : int {
    colonnaSezione,     // "Sez."
    colonnaVoce,        // "Voce": the item's code
    colonnaDescrizione, // "Descrizione": the family's short description (DescrizioneVoce), control
                        // characters blanked as TestoPerGriglia does
    colonnaSub,         // "Sub": the item's own description
    colonnaUM,          // "U.M."
    colonnaPrezzo,      // "Prezzo", "#,##0.000"
    colonnaSic,         // "%SIC": a Single, shown as typed
    colonnaMdO,         // "%MdO"
    colonnaManodopera,  // labour amount, "#,##0.000"
    colonnaGruppo,      // "Gruppo"
    colonneElenco
};

struct RisultatoElenco {
    QList<QStringList> righe; // at most righeMassimeElenco rows of colonneElenco texts; Null is empty
    qint64 trovate = 0;       // the rows that meet the filters, shown or not ("N voci trovate")
};

// `RicercaDocumenti`: the rows of "Prezzi" that meet the filter, in ID order (the key among equal IDs);
// with words, best match first (bm25 over the word index, a word in the code or a short description
// weighing more than one in the extended description), equals in the order the items were written. The
// first righeMassimeElenco of them, and how many there are. Words need
// the word index (preparaElenco): without it the error says why (a read-only price list: it cannot be
// made there); every other filter works on any price list.
Risultato<RisultatoElenco> RicercaDocumenti(Archivio& archivio, const FiltroElenco& filtro);

// The SQL RicercaDocumenti runs for a filter, for the benchmark that runs it bare on SQLite and for the
// tests: the page (at most righeMassimeElenco + 1 rows, the columns in the list's order, raw values) and
// the count of all the rows that meet the filter, both taking the same parameters. parole is the FTS5
// query (interrogazioneParole), empty without words.
struct InterrogazioneElenco {
    QString pagina;
    QString conteggio;
    QVariantList parametri;
    QString parole;
};
InterrogazioneElenco interrogazioneDocumenti(const FiltroElenco& filtro);

} // namespace lvx

#pragma once

#include "base/Risultato.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace lvx {

class Archivio;

// The indexes a price list keeps for its browser, made where the file can be written:
// - on "Prezzi": by ID (the list's order), by the code as the code box compares it, and by the parent
//   code (which the word index's triggers use to find a family's items). They only make the list
//   quicker: every query gives the same rows without them.
// - the word index of the "Cerca" box: an FTS5 table ("IndiceParole") with one entry per priced item
//   (same rowid as its row of "Prezzi"): its code, its own description and its family's short and
//   extended descriptions (the family as DescrizioneVoce finds it). Words are compared without regard to
//   case and accents (unicode61, remove_diacritics 2); "." belongs to words, so a code such as A.01.001.a
//   is one word and "A.01" finds it as a prefix. Triggers made with the index keep it in step with every
//   save and delete of "Prezzi" and "Voci" by whatever writes the file: an item added, changed or deleted
//   changes its own entry, a family added, changed or deleted changes the entries of all its items.
// All of these are named in the schema registry (schema::oggettiInterniElenco): optional, internal,
// accepted by the archive checks and never listed as tables.
//
// A file that holds the word index and its triggers needs an SQLite with FTS5 to be written (the
// system library the program uses has it).

// The progress of a long job: the rows done and the rows in all. Giving false stops the job, which then
// leaves the archive as it was.
using Avanzamento = std::function<bool(qint64 fatte, qint64 totale)>;

enum class StatoIndiceParole {
    Presente, // the word index and all its triggers are there, as this program makes them
    Mancante, // there is no word index
    Superato, // there is one, or part of one, but not as this program makes it: it must be made again
};
Risultato<StatoIndiceParole> statoIndiceParole(Archivio& archivio);

enum class EsitoPreparazione {
    Pronto,      // every index is in place, made now or found
    SolaLettura, // the file cannot be written: what is missing stays missing (the list still works; the
                 // word search says why it cannot)
    Interrotto,  // stopped through avanzamento: the archive is as it was
};

// Makes what the browser needs and the archive lacks: the indexes on "Prezzi" and the word index with its
// triggers (made again when it is not as this program makes it), in one transaction. The word index is
// filled in batches, calling avanzamento after each (at least once, with 0 done, before the first); a
// window turns the calls into a progress dialog. Quick when everything is there: call it every time a
// price list is opened for browsing.
Risultato<EsitoPreparazione> preparaElenco(Archivio& archivio, const Avanzamento& avanzamento = {});

// The words of the "Cerca" box: the runs of letters, digits and "." (the character of codes) in the
// text, in Unicode composed form, without "." at their ends; a run without a letter or a digit is no word.
QStringList paroleDiRicerca(QStringView testo);

// The words of the "Cerca" box a refresh searches while the user types: paroleDiRicerca without the
// words of a single letter (one letter begins most words of a price list: every keystroke would rank the
// whole list), joined by blanks.
inline constexpr int lettereMinimeParola = 2;
QString paroleDellaCasella(QStringView testo);

// The FTS5 query that finds the items having all the words, each as a word or the beginning of one:
// every word quoted (a '"' doubled) and marked as a prefix, "parola"* "altra"*. Empty when the text has
// no words. User text never reaches the query in any other form, and the query is always bound as a
// parameter.
QString interrogazioneParole(QStringView testo);

} // namespace lvx

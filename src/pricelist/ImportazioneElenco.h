#pragma once

#include "base/Risultato.h"
#include "pricelist/LettoreElenco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Import of a published price list (SIX, XPWE, CSV) into a new price-list archive, in two passes over
// the file: the examination counts and lists what the import would do (the preview, and the command
// line's figures), the import then writes it. Both passes run the same rules, so the preview never
// promises what the import does not do.
//
// How the list lands in the archive, for the browser's filters and the item window to work on it:
// - each item code is taken as written, less the prefix the user chose to remove ("TOS25_"); its parts
//   between dots give the hierarchy: the first part its section, the first two its type (and chapter),
//   the first three its family;
// - a section code has one character: a first part of one letter or digit is its own section; the other
//   first parts take the free letters and digits in the order they appear, and the section's description
//   keeps the part as written ("01 - Opere edili"). A list with more first parts than there are section
//   codes goes whole into section "A", its first parts becoming the types;
// - the texts of the hierarchy come from the list's headings: by their code ("A.01" heads "A.01.001.a")
//   or, where the file ties items to headings by reference (XPWE chapters, CSV level columns), from the
//   heading the item names at each level. Every heading with a place is kept: the top ones as section
//   descriptions, the others as families ("Voci"), those at type level also as types and chapters;
// - each priced item becomes a row of "Prezzi" (price, safety and labour shares, labour amount per unit
//   worked out from its share); its own extended description, or a short one longer than its field, goes
//   whole into its own row of "Voci", where the item window and the job's copy of the item look first;
// - nothing is cut silently: a code longer than its field is not imported but listed, a text longer than
//   its field keeps its whole in the extended description.
// Codes compare without regard to case: the second "a.01" after "A.01" is a duplicate, listed and left
// out. An item whose price cannot be read beyond doubt is left out and listed; a share that cannot be
// read is left empty and listed.

namespace lvx {

struct OpzioniImportazione {
    OpzioniLettura lettura;
    QString prefissoDaTogliere; // removed from the start of every code that has it, regardless of case
};

// One thing the user should know about a row of the file.
struct Segnalazione {
    enum class Genere {
        Scarto,       // not imported, for the reason given (no price, a row the reader could not take, ...)
        Duplicato,    // not imported: the code was already read
        CodiceLungo,  // not imported: the code is longer than 20 characters
        NumeroDubbio, // a figure that cannot be read beyond doubt: a price leaves the item out, a share
                      // is left empty
    };
    Genere genere = Genere::Scarto;
    bool importata = false; // whether the row is imported all the same (a doubtful share)
    qint64 riga = 0;
    QString codice; // as written in the file
    QString motivo; // Italian, complete
};

// A section of the new archive and the part of the codes it stands for.
struct SezioneImportata {
    QString parte;   // the first part of the codes, as first written ("01", "A")
    QString sezione; // its one-character section code
};

struct ResocontoImportazione {
    qint64 righeLette = 0;     // headings, items and rows the reader could not take
    qint64 intestazioni = 0;   // headings read
    qint64 vociLette = 0;      // priced items read
    qint64 vociImportabili = 0;
    qint64 scartate = 0;       // items and rows not imported, whatever the reason
    qint64 duplicati = 0, codiciLunghi = 0, numeriDubbi = 0;
    qint64 sezioni = 0, tipi = 0, famiglie = 0; // rows of "Sezioni", "Tipi" (and "Capitoli"), "Voci"
    QList<Segnalazione> segnalazioni; // in file order
    // A prefix common to the codes too long for their field whose removal would let some of them in
    // ("TOS25_"); empty when there is none.
    QString prefissoProposto;
    // The sections the import makes (part of the codes → section); sezioneUnica when they are too many
    // and everything goes in section "A".
    QList<SezioneImportata> sezioniImportate;
    bool sezioneUnica = false;
};

// The counts of a report, labelled in Italian, in the order windows and the command line show them
// ("Righe lette", "Voci importabili", ...).
QList<std::pair<QString, qint64>> conteggiImportazione(const ResocontoImportazione& resoconto);

// What a genre of report is called in lists ("Scartata", "Duplicato", "Codice troppo lungo", "Numero dubbio").
QString nomeGenere(Segnalazione::Genere genere);

// The name proposed for the archive made from a published list: beside it, with its base name and the
// extension ".EPU"; " (2)", " (3)", ... added while a file of that name exists.
QString nomeNuovoElenco(const QString& file);

// The longest code a price list holds ("Prezzi"."Voce").
inline constexpr int lunghezzaMassimaCodice = 20;

// The prefix that codes too long for their field share up to a separator ("TOS25_", "/", "-", "."),
// when removing it lets some of them in; empty when there is none. Compared without regard to case.
QString prefissoComune(const QStringList& lunghi);

enum class FaseImportazione {
    Esame,     // reading the file to count (fatte/totale: bytes)
    Scrittura, // reading the file again and writing the archive (bytes)
    Indici,    // making the browser's indexes (rows)
};
// Progress of the two passes; giving false stops the work (an import then leaves no file).
using AvanzamentoImportazione = std::function<bool(FaseImportazione fase, qint64 fatte, qint64 totale)>;

// The examination of a reader's elements: what importing them would do.
Risultato<ResocontoImportazione> esaminaElenco(LettoreElenco& lettore, const QString& prefissoDaTogliere,
                                               const AvanzamentoImportazione& avanzamento = {});
// The same on a file, with the reader the options choose.
Risultato<ResocontoImportazione> esaminaElenco(const QString& file, const OpzioniImportazione& opzioni,
                                               const AvanzamentoImportazione& avanzamento = {});

// Writes the reader's elements into the price-list archive being built (its tables made, empty), as the
// examination esame of the same elements planned. Fails when the file no longer matches the examination
// (a first part of the codes it did not see).
Risultato<ResocontoImportazione> scriviElenco(LettoreElenco& lettore, const QString& prefissoDaTogliere,
                                              const ResocontoImportazione& esame, class Archivio& archivio,
                                              const AvanzamentoImportazione& avanzamento = {});

// Imports the file into a new price-list archive at destinazione, which must not exist: built in a
// private file beside it, with the browser's indexes, it takes its name only when complete. A stop
// through avanzamento (error Annullato) or any error leaves no file. Nothing importable is an error too.
// esame is the examination made with the same options (the preview's).
Risultato<ResocontoImportazione> importaElenco(const QString& file, const QString& destinazione,
                                               const OpzioniImportazione& opzioni,
                                               const ResocontoImportazione& esame,
                                               const AvanzamentoImportazione& avanzamento = {});

} // namespace lvx

#pragma once

#include "base/Risultato.h"
#include "quantities/LettoreComputoXpwe.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// Import of a whole XPWE bill into a new job, in two steps: the examination reads the file, links its IDs
// and converts everything into the job's rows in memory, counting and listing what the user should know
// (the preview, and the command line's figures); the import then writes those rows into a new job
// archive, built in a private file beside the destination and named only when complete.
//
// How the bill lands in the job:
// - Oggetto is the general data's description; Comune, Provincia, Committente and Impresa go into its
//   notes, one "Name: value" line each, which the export reads back;
// - each EPItem is an item of the job's price list ("EPU"): Tariffa its code (less the prefix the user
//   chose to drop), DesRidotta (else DesBreve) its short description, DesBreve also its own description
//   when both are given, DesEstesa, UnMisura, Prezzo1, IncSIC its safety share, IncMDO its labour share
//   with the labour amount per unit worked out from it. Its section is the code of its super-chapter when
//   that is one letter or digit, else "2" for an item flagged as a safety cost, else "1"; its group, the
//   code of its chapter when one letter or digit, else "1". Codes compare without regard to case: a second
//   item whose code differs from an earlier one only by case is the earlier item;
// - super-categories are the blocks (a numeric code from 1 to 99 keeps its number, the others take the
//   free numbers in file order; the items without one go into one block more), categories and
//   sub-categories the codes of codings 1 and 2 (a code of one character is kept, the others take the free
//   letters and digits; what does not fit is listed and left without code);
// - each RGItem is a line of its VCItem's block and item, numbered on after the lines before it; its
//   expression comes from the four dimension cells (RigheXpwe.h), a "vedi voce" row repeating the file's
//   quantity of the item it names; a VCItem without rows is one line of its quantity. Quantities and
//   amounts are those "Ricalcola" gives with the new job's formats.
// Nothing is dropped silently: an item the bill names but the price list lacks keeps its lines under the
// code "IDEP n", missing from the job's price list as the hub and "Ricalcola" show; a text longer than its
// field is cut and listed (a short description keeps its whole in the extended one when that is empty).
// A code longer than 20 characters stops the import until a prefix to drop makes every code fit.

namespace lvx {

class Archivio;

struct OpzioniComputoXpwe {
    QString prefissoDaTogliere; // removed from the start of every item code that has it, regardless of case
};

// One thing the user should know about the file.
struct SegnalazioneXpwe {
    enum class Genere {
        VoceMancante,         // a VCItem names an EPItem the file lacks: its lines go under "IDEP n"
        CodiceLungo,          // an item code longer than 20 characters: nothing is imported
        CodiceDoppio,         // an item code equal to an earlier one but for case: the earlier item is taken
        TestoLungo,           // a text longer than its field, cut
        NumeroIlleggibile,    // a price, share or quantity that cannot be read beyond doubt: left empty
        EspressioneRifiutata, // dimension cells the expressions cannot hold: the file's quantity is taken
        RiferimentoIrrisolto, // an ID naming nothing (a chapter, a category, the VCItem of a "vedi voce" row)
        DifferenzaQuantita,   // the lines of a VCItem do not add up to its quantity in the file
        NonRiportato,         // what the job has no place for
    };
    Genere genere = Genere::NonRiportato;
    qint64 riga = 0;
    QString codice; // the item code as written, where there is one
    QString motivo; // Italian, complete
};

// What a genre is called in lists ("Voce mancante", "Codice troppo lungo", ...).
QString nomeGenere(SegnalazioneXpwe::Genere genere);

struct ResocontoComputoXpwe {
    QString codifica;          // of the file: "UTF-8" or "Windows-1252"
    qint64 vociElenco = 0;     // EPItem read
    qint64 vociComputo = 0;    // VCItem read
    qint64 righeMisura = 0;    // RGItem read
    qint64 righe = 0;          // lines of the new bill, text lines included
    qint64 righeTesto = 0;
    qint64 vociLavoro = 0;     // items of the job's price list
    qint64 blocchi = 0;        // blocks of the new job (1 when the file has no super-categories)
    qint64 categorie = 0, sottocategorie = 0; // codes of codings 1 and 2
    std::array<qint64, 9> perGenere{}; // reports by genre (SegnalazioneXpwe::Genere)
    QList<SegnalazioneXpwe> segnalazioni; // in file order within each kind of element
    // A prefix common to the codes too long for their field whose removal would let some of them in.
    QString prefissoProposto;

    qint64 quante(SegnalazioneXpwe::Genere g) const { return perGenere[static_cast<size_t>(g)]; }
    // Whether the import may be made: every code fits and there is a line to write.
    bool importabile() const { return quante(SegnalazioneXpwe::Genere::CodiceLungo) == 0 && righe > 0; }
};

// The counts of a report, labelled in Italian, in the order windows and the command line show them.
QList<std::pair<QString, qint64>> conteggiComputoXpwe(const ResocontoComputoXpwe& resoconto);

// The new job as the file gives it.
struct CodiceCodifica {
    QString codice; // one character
    QString descrizione;
};
struct VoceLavoroXpwe {
    QString sezione, voce, descRidotta, descEstesa, descrizione, um, gruppo;
    std::optional<double> prezzo, sicurezza, percentualeManodopera, manodopera;
};
struct RigaLavoroXpwe {
    int blocco = 1;
    QString sezione, voce;
    int progr = 0;
    QString descrizione;
    QString espressione; // empty: a text line
    double valore = 0;   // the expression's value
    QString codice1, codice2;
};
struct LavoroXpwe {
    ResocontoComputoXpwe resoconto;
    QString descrizione, note;
    QList<std::pair<int, QString>> blocchi;         // empty: the new job's block 1 takes every line
    QList<std::pair<QString, QString>> sezioni;     // sections to add to the job's own
    QList<std::pair<QString, QString>> gruppi;      // groups likewise
    std::array<QString, 2> titoliCodifiche;         // codings 1 and 2 ("" when the file has none)
    std::array<QList<CodiceCodifica>, 2> codifiche;
    QList<VoceLavoroXpwe> voci;
    QList<RigaLavoroXpwe> righe;
};

enum class FaseComputoXpwe {
    Lettura,   // reading the file (fatte/totale: bytes)
    Scrittura, // writing the job (lines)
};
// Progress of the two steps; giving false stops the work (the import then leaves no file).
using AvanzamentoComputoXpwe = std::function<bool(FaseComputoXpwe fase, qint64 fatte, qint64 totale)>;

// The conversion of a bill read whole: pure, nothing read or written.
LavoroXpwe convertiComputoXpwe(const ComputoXpwe& computo, const OpzioniComputoXpwe& opzioni);

// Reads the file and converts it. Fails on a file that cannot be read (with its line) or a stop.
Risultato<LavoroXpwe> esaminaComputoXpwe(const QString& file, const OpzioniComputoXpwe& opzioni,
                                         const AvanzamentoComputoXpwe& avanzamento = {});

// Writes the examined bill as a new job at destinazione, which must not exist (an existing file is never
// replaced). Refused when the examination says the bill cannot be imported; a stop (error Annullato) or
// any error leaves no file.
Risultato<void> importaComputoXpwe(const LavoroXpwe& lavoro, const QString& destinazione,
                                   const AvanzamentoComputoXpwe& avanzamento = {});

// Writes the rows into a job archive with its tables made and its default rows.
Risultato<void> scriviLavoroXpwe(const LavoroXpwe& lavoro, Archivio& archivio,
                                 const AvanzamentoComputoXpwe& avanzamento = {});

} // namespace lvx

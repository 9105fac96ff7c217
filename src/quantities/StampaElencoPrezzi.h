#pragma once

#include "quantities/StampeLavoro.h"

#include <QList>
#include <optional>

namespace lvx {

// The options of the price-list report, as its window "Stampa elenco prezzi" offers them, with the
// window's defaults.
struct OpzioniElencoPrezzi {
    int primaPagina = 1;
    QString rivalutazione;             // percentage; empty: none
    QString pagine;                    // "2, 4, 8-15"; empty: every page
    std::optional<int> blocco;         // the items of one block; nothing: of the whole bill
    bool copertina = true;
    bool articoliEstesi = true;        // the extended description instead of the short one
    bool fincaturaVerticale = true;
    bool prezziInLettere = true;       // the unit price in words
    bool senzaPrezzi = false;          // no prices, labour amounts or words
    bool numerazioneArticoli = true;   // article numbers, the code in brackets before the text
    bool codiceElenco = true;          // codes whole; off: without their first part
};

// The options a report cannot run with, before anything is opened or asked: a page list that cannot be
// read (the error starts with "Indicazione pagine di stampa errata") or a revaluation that is not a
// number.
Esito controllaOpzioniElencoPrezzi(const OpzioniElencoPrezzi& opzioni);

// `StampaElencoPrezzi`: lays the unit price list of the items the bill uses out into the spool, which it
// opens and closes: the cover, then the list pages ("ELENCO DEI PREZZI UNITARI", "Pagina n. ") with the
// items in price-list order, each with its number or code, text, sub-description, unit, price and
// labour per unit (revalued) and the price in words. An item missing from the job price list prints its
// number or code only. Options that controllaOpzioniElencoPrezzi refuses, a job that cannot be read or
// a spool that fails give the error and leave nothing open.
Esito StampaElencoPrezzi(stampa::SpoolStampa& spool, const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& opzioni);

// The same list as a text file at the path the user chose ("Stampa su file"): Windows-1252, CR LF; no
// cover, headings or page breaks. Per item: its number or code; then, when the job price list has it,
// its text, its sub-description (when there is one) and a line of TAB-led parts (price in words, unit,
// price, labour); then an empty line. The file is replaced whole, or left as it was on a failure.
Esito EsportaElencoPrezzi(const QString& file, const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& opzioni);

// The PDF the preview exports the list to: the job's path with "_EPU.pdf" for its extension.
QString nomePdfElencoPrezzi(const QString& percorsoLavoro);

// The decimals of the price in words: the characters after the first "." of the job's price format
// (App_PU_Sta), 2 when it has none.
int decimaliInLettere(const QString& formatoPrezzi);

// "euro " + the words of the whole euros + " / " + the decimals as `decimali` digits ("euro zero / 05"),
// of the price revalued and rounded to `decimali` places as the printed price is (halves away from zero),
// so words and figures agree. Empty for a negative price and for one too large for words (past
// massimoImportoInLettere), which print no words at all.
QString prezzoInLettere(double prezzo, double rivalutazione, int decimali);

// The job's blocks as the report's block list offers them, in key order: "n - description".
struct BloccoElenco {
    int numero = 0;
    QString voce;
};
Risultato<QList<BloccoElenco>> blocchiElencoPrezzi(Archivio& lavoro);

} // namespace lvx

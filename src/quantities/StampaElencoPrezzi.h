#pragma once

#include "quantities/StampeLavoro.h"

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

// `StampaElencoPrezzi`: lays the unit price list of the items the bill uses out into the spool, which it
// opens and closes.
Esito StampaElencoPrezzi(stampa::SpoolStampa& spool, const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& opzioni);

// The same list as a text file at the path the user chose ("Stampa su file"): Windows-1252, CR LF.
Esito EsportaElencoPrezzi(const QString& file, const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& opzioni);

// The PDF the preview exports the list to: the job's path with "_EPU.pdf" for its extension.
QString nomePdfElencoPrezzi(const QString& percorsoLavoro);

} // namespace lvx

#pragma once

#include "archive/Archivio.h"
#include "base/Interazione.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace lvx {

// The contract's price list, table "Prezzi Offerti": one row per item the bill of quantities uses, copied
// from the job's "EPU" with the contractor's offered price or a percentage discount. Its field ID is the
// item's article number in the contract. Here: the rule that turns a row into the unit price and labour
// per unit every measurement of the contract is valued with, the offered-prices window's list and its
// filters, and the window's two commands, "Recupera" (AggiornaPrezziOfferti) and "Rinumera"
// (RinumeraPrezziOfferti). No widgets: the window asks, calls these and shows what they give.

// The questions and the prompt of the window's commands.
namespace testiPrezziOfferti {
inline const QString domandaAggiornamento = QStringLiteral("Confermi aggiornamento prezzi offerti?");
// Ribasso is applied as Prezzo × (1 − Ribasso ÷ 100): a positive value lowers the prices, a negative one
// raises them, and the prompt says so.
inline const QString richiestaPercentuale = QStringLiteral("Inserire percentuale Ribasso(+)/Aumento(-)");
inline const QString domandaRinumerazione = QStringLiteral("Confermi rinumerazione prezzi offerti?");
} // namespace testiPrezziOfferti

// ---- The offered unit price ---------------------------------------------------------------------

// The fields of an offered-price row that price it, as any query reads them (Null: an empty field).
struct CampiOfferta {
    QVariant prezzo;        // Prezzo, the list unit price
    QVariant manodopera;    // Manodopera, labour per unit at the list price
    QVariant prezzoOfferto; // Prezzo offerto
    QVariant ribasso;       // Ribasso, per cent (a Single field)

    static CampiOfferta da(const Record& rigaPrezziOfferti);
};

// What a measurement of the item is valued with.
struct Offerta {
    double prezzo = 0;     // the offered unit price
    double manodopera = 0; // labour per unit at the offered price
    bool operator==(const Offerta&) const = default;
};

// The offered unit price of an item and its labour per unit; formatoPrezzi is the unit-price
// calculation format App_PU_Cal.
// - Price: Prezzo offerto when it is neither Null nor 0, as it stands; otherwise, when Prezzo is not
//   Null, Prezzo × (1 − Ribasso ÷ 100) rounded with formatoPrezzi, the factor formed in single precision
//   as Ribasso is stored (a Null Ribasso counts 0), so 1,09 at 5 % gives 1,035 where double precision
//   would give 1,036; otherwise nothing: the item has no offered price and cannot be measured.
// - Labour: Manodopera ÷ Prezzo × the offered price, rounded with formatoPrezzi, so that the offered
//   price holds labour in the list price's proportion; 0 when Prezzo is 0 or Null (a Null Manodopera
//   counts 0).
std::optional<Offerta> calcolaOfferta(const CampiOfferta& campi, QStringView formatoPrezzi);

// ---- The list and its filters -------------------------------------------------------------------

// The filters above the list; an empty one lets every row through, and they combine.
struct FiltroPrezziOfferti {
    // The chosen entries of the section and group lists ("2 - COSTI SICUREZZA") or just their codes:
    // only the first character counts. The section must equal it; the group, trimmed, must equal it
    // trimmed, without regard to case.
    QString sezione;
    QString gruppo;
    // The code box: the rows whose code, trimmed, begins with the box text trimmed, without regard to
    // case.
    QString voce;
};

// `RicercaDocumenti`: the rows of "Prezzi Offerti" that meet the filter, in ID order (then by key); every
// value bound, so whatever is typed in the code box is only ever compared as text.
Risultato<QList<Record>> RicercaPrezziOfferti(Archivio& lavoro, const FiltroPrezziOfferti& filtro);

// The texts of the list's columns 1-14 for a row: its fields in order, Prezzo and Manodopera as
// "#,##0.000", the other numbers as the program writes them, Null empty.
QStringList celleRigaOfferta(const Record& riga);

// ---- "Recupera" --------------------------------------------------------------------------------------

// The answer to richiestaPercentuale: blanks ignored, the decimal comma or point as the numbers module
// reads them; an empty answer is 0. A text that is not a number is an error that quotes it (the caller
// shows it and changes nothing); a cancelled box never gets here.
Risultato<double> leggiPercentualeRibasso(const QString& risposta);

// `AggiornaPrezziOfferti`: every item of "EPU" that at least one line of "Computo" uses, once, copied
// into the offered-price row of the same section and code, added when there is none: fields Sezione to
// ID from the job price list; Ribasso the percentage, Null when it is 0; Prezzo offerto kept (Null on a
// new row). Items the bill no longer uses keep their rows as they are; items the bill uses but the job
// price list lacks are not copied. All in one transaction: on an error nothing has changed. Gives the
// number of rows written.
Risultato<int> AggiornaPrezziOfferti(Archivio& lavoro, double percentuale);

// ---- "Rinumera" --------------------------------------------------------------------------------------

// `RinumeraPrezziOfferti`: new article numbers. The rows the filter lists get 1, 2, ... n in list order;
// the rows it hides follow with n + 1, n + 2, ... in their own ID order, so that no two articles ever
// share a number (without a filter: 1 to n in ID order). In one transaction: on an error nothing has
// changed. Gives n, the rows listed.
Risultato<int> RinumeraPrezziOfferti(Archivio& lavoro, const FiltroPrezziOfferti& filtro);

// ---- The two commands, with their questions ------------------------------------------------------

// "Recupera" as the window's button runs it: asks domandaAggiornamento (No stops), then the percentage
// (Cancel stops); an answer that is not a number is shown as an error and changes nothing; otherwise
// AggiornaPrezziOfferti, its failure shown in the error box. True when the table was written, so the
// window rebuilds its list.
bool comandoRecupera(Archivio& lavoro, Interazione& interazione);

// "Rinumera": asks domandaRinumerazione (No stops), then RinumeraPrezziOfferti under the window's filter,
// its failure shown in the error box. True when the table was written.
bool comandoRinumera(Archivio& lavoro, Interazione& interazione, const FiltroPrezziOfferti& filtro);

} // namespace lvx

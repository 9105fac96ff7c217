#pragma once

#include "accounting/ContrattoAppalto.h"
#include "accounting/LibriMisure.h"
#include "accounting/ValutazioneMisura.h"
#include "archive/Archivio.h"
#include "documents/ContestoDocumento.h"
#include "state/StatoProgramma.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace lvx {

// The measured works of the contract as the register and the statements read them: the measurements of
// a range of books, each with its item's texts and worth what the books' valuation makes it (quantity
// from its detail lines, amount at the document's unit price, labour at the offered labour per unit),
// and the progress statement's items, sections and totals built from them. Every figure is an exact sum
// of rounded amounts, so the register's totals to date, the statement's "SOMMANO" and the net amount the
// payment certificate uses agree to the cent.

// An item's texts from "Prezzi Offerti" (all empty when the item is missing).
struct TestiVoceContabile {
    bool trovata = false;
    QVariant id; // the article number (Null when none)
    QString descRidotta;
    QString descrizione;
    QString um;
};

struct MisuraContabile {
    QString chiave;
    int libretto = 0;
    QString sezione; // as stored
    QString voce;
    QVariant dataMisura;
    QVariant paginaLibretto;
    QVariant numeroCont; // the register entry number (Null until the register is printed)
    QString sviluppi;    // the detail lines, grid text
    QVariant codice;     // the field LetturaMisure::codice names (Null when none is asked for)
    TestiVoceContabile testi;
    double prezzo = 0; // P, the document's unit price (0 when the item is missing)
    ValoreMisura valore;
};

// The order the measurements are read in: the books' (by key); the statement's (by section, article
// number, code: items missing from the offered prices, without article number, first in their section);
// the register summary's (by article number across sections, those without one first, then section,
// code, book, register entry number and key).
enum class OrdineMisure { Libretto, Voce, Articolo };

// The unit price of a document: the list price with the general discount, else the offered price.
BasePrezzo basePrezzoDocumento(const CifreContratto& contratto);

// What PercorriMisureContabili reads: which books (the measured works' or the lump-sum works'), which
// numbers, in what order, at which unit price, and what beside the figures.
struct LetturaMisure {
    TipoLibretto libretti = TipoLibretto::Misura;
    int primo = 1;
    int ultimo = 0;
    OrdineMisure ordine = OrdineMisure::Libretto;
    BasePrezzo base = BasePrezzo::Offerto;
    // The items' texts, the dates, pages and entry numbers; the totals need only the figures.
    bool conTesti = true;
    // A field of the measurement read into MisuraContabile::codice (the summaries' category or coding).
    const CampoSchema* codice = nullptr;
};

// Reads the measurements of books primo..ultimo in order, values each with the offered prices (read
// once, as the books' recalculation reads them), hands each to the visitor and stops at its first error.
// A pass that reaches the end keeps each book's totals with the archive for TotaleMisureContabili.
Esito PercorriMisureContabili(Archivio& lavoro, const LetturaMisure& lettura, const FormatiNumerici& formati,
                              const std::function<Esito(const MisuraContabile&)>& visita);

// An amount and its labour, each the exact sum of rounded figures.
struct TotaleContabile {
    double importo = 0;
    double manodopera = 0;
};

// The totals of books primo..ultimo at the offered prices: what the register's "to date" line and the
// statement's "SOMMANO" print. Each book's totals are kept with the archive while its rows stand.
Risultato<TotaleContabile> TotaleMisureContabili(Archivio& lavoro, int primo, int ultimo, BasePrezzo base,
                                                 const FormatiNumerici& formati);

// ---- The progress statement's items --------------------------------------------------------------

// An item of the statement: every measurement of books 1..N of one section and code (codes compare
// without regard to case or the blanks around them).
struct VoceStatoLavori {
    QString sezione;
    QString voce; // as first met
    TestiVoceContabile testi;
    double prezzo = 0;
    double quantita = 0;   // the exact sum of the measurements' quantities
    double importo = 0;    // the exact sum of their rounded amounts, not quantity × price
    double manodopera = 0; // likewise
};

struct SezioneStatoLavori {
    QString codice;
    QString nome; // "code - description" of "Sezioni"; the code alone when the list lacks it
    QList<VoceStatoLavori> voci;
    double importo = 0;
    double manodopera = 0;
};

struct StatoLavoriMisura {
    QList<SezioneStatoLavori> sezioni; // in print order: by code
    double importo = 0;                // every section
    double manodopera = 0;
    // The section totals for the net amount, in the order of the "Sezioni" list (a listed section
    // without measurements counts 0), then the codes the list lacks in code order.
    QList<ImportoSezione> importiPerNetto;
};

// The measured works of books 1..numero as the progress statement lists them.
Risultato<StatoLavoriMisura> CalcolaStatoLavori(Archivio& lavoro, int numero, BasePrezzo base,
                                                const FormatiNumerici& formati);

// The section totals of books 1..numero alone, as StatoLavoriMisura::importiPerNetto gives them, without
// the items: what the payment certificate's works amount needs, read in the books' order.
Risultato<QList<ImportoSezione>> ImportiSezioniLavori(Archivio& lavoro, int numero, BasePrezzo base,
                                                      const FormatiNumerici& formati);

// ---- The lump-sum works ---------------------------------------------------------------------------

// A category of the lump sum with its aliquotas, per cent of the lump sum, and its amounts.
struct CategoriaCorpoContabile {
    QString codice;
    QString descrizione;
    double aliquota = 0;   // of the category (cell 4)
    double eseguita = 0;   // T: executed to statement N
    double precedente = 0; // T': executed to statement N - 1 (0 for the first)
    double importo = 0;    // B x T / 100, rounded with the printed-amount pattern
    double importoPrecedente = 0;
};

struct LavoriCorpoContabili {
    double base = 0; // B: the lump sum at tender base, with its safety charges in the general-discount mode
    QList<CategoriaCorpoContabile> categorie; // those with T or T' not 0, in the table's order
    double totale = 0;     // the exact sum of the categories' amounts
    double precedente = 0; // likewise of the previous amounts
};

// The lump-sum contract base B of the register and the statements.
double baseLavoriCorpo(const CifreContratto& contratto);

// The lump-sum works of statement N. The lump-sum books are cumulative (each book carries the previous
// one's measurements forward and adds its own), so T is the executed aliquota of book N alone, as the
// valuation of book N prints it, and T' that of book N - 1: adding books 1..N would count a carried
// measurement once per book.
Risultato<LavoriCorpoContabili> CalcolaLavoriCorpo(Archivio& lavoro, const ContestoDocumento& contesto);

} // namespace lvx

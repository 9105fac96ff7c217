#pragma once

#include "accounting/ValutazioneMisura.h"
#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "input/LegameRecord.h"
#include "quantities/StampeLavoro.h"
#include "state/StatoProgramma.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lvx {

// The measurement books of the contract: "Libretto delle misure" (measured works) and "Lavori a corpo"
// (lump-sum works), two tables of one layout. A measurement is keyed by its book (the number of the
// progress statement it belongs to) and its number in the book. Here: the lists the browser, the entry
// windows and the documents share, the lookups of the entry windows, the record binder that saves a
// measurement with its valuation, and the two commands on a whole book, "&Ricalcola" and "&Duplica
// misure". No widgets.

enum class TipoLibretto { Misura, Corpo };
const TabellaSchema& tabellaLibretto(TipoLibretto tipo);

// The texts of the commands' questions and messages.
namespace testiLibretti {
inline const QString prezzoNonOfferto = QStringLiteral("Prezzo non offerto");
inline const QString domandaMemorizza = QStringLiteral("Vuoi memorizzare i cambiamenti?");
inline const QString domandaElimina = QStringLiteral("Confermi eliminazione dati?");
QString domandaRicalcolo(int libretto);
inline const QString domandaDuplica1 = QStringLiteral("Confermi duplicazione misure dell'ultimo libretto?");
inline const QString domandaDuplica2 = QStringLiteral("Sei veramente sicuro?");
inline const QString domandaDuplica3 = QStringLiteral("Non è che poi ci ripensi?"); // must be answered No
} // namespace testiLibretti

// ---- Keys and lists ---------------------------------------------------------------------------------

// The composed key of a measurement: the book right-aligned in 4 characters and the measurement number
// right-aligned in 6 ("   3    12"); nothing when a number does not fit its width (or is negative).
std::optional<QString> chiaveMisura(int libretto, qint64 misura);

// The measurements of one book as a condition on their key, which the key's index answers without
// reading the whole table, with the book's field checked as well; its values to bind, in order.
// alias: the table's alias in the query ("" for none).
struct CondizioneLibretto {
    QString sql;
    QVariantList parametri;
};
CondizioneLibretto condizioneLibretto(int libretto, const QString& alias = {});

// `RicercaLibretti`: the highest book number of both tables (0 without measurements), read from the
// last key of each table through its index, so that asking costs nothing whatever the books hold...
Risultato<int> ultimoLibretto(Archivio& lavoro);
// ...and the entries of a book list: "1" to ultimo, or "1" alone when it is 0.
QStringList vociLibretti(int ultimo);

// `RicercaPrimoNumeroUtile`: the first free measurement number of a book, the highest + 1 (1 for a book
// without measurements).
Risultato<qint64> primoNumeroUtile(Archivio& lavoro, TipoLibretto tipo, int libretto);

// ---- The items of the offered prices ---------------------------------------------------------------

// An item of "Prezzi Offerti" as the entry windows and the documents show it.
struct VoceOfferta {
    QString sezione;
    QString voce;
    QVariant id; // the article number (Null when none)
    QString descRidotta;
    QString descrizione;
    QString um;
    PrezziMisura prezzi;
};

// The item of a section and code (compared without regard to case, blanks around them ignored).
Risultato<std::optional<VoceOfferta>> cercaVoceOfferta(Archivio& lavoro, const QString& sezione, const QString& voce,
                                                       QStringView formatoPrezzi);
// `RicercaArticolo`: the item of an article number. Only the digits of the text count (a number pasted
// with blanks or a thousands point still finds its item); a text without digits finds nothing.
Risultato<std::optional<VoceOfferta>> cercaArticolo(Archivio& lavoro, const QString& numero, QStringView formatoPrezzi);

// Every offered price at once, for the commands that value many measurements.
class ListinoContratto {
public:
    static Risultato<ListinoContratto> leggi(Archivio& lavoro, QStringView formatoPrezzi);
    // The item's prices; nullptr when the item is missing.
    const PrezziMisura* prezzi(const QString& sezione, const QString& voce) const;
    // The same by the item's chiaveVoce, for a caller that looks the item up elsewhere too.
    const PrezziMisura* prezziVoce(const QString& chiave) const;

private:
    static Risultato<ListinoContratto> leggiDalLavoro(Archivio& lavoro, QStringView formatoPrezzi);

    QHash<QString, PrezziMisura> voci_;
};

// ---- Categories and codes ---------------------------------------------------------------------------

// A category or code box when left: the text upper-cased and looked up among the codes (cell 1) of the
// contract's table (rows 1-100); found, its description (cell 2); an empty text is accepted with no
// description. Nothing: not in the table (the window beeps and empties the box).
std::optional<QString> descrizioneCodice(const TabellaTesto& tabella, const QString& codice);

// ---- The entry windows' record ------------------------------------------------------------------------

// The boxes of an entry window, in tab order, as the record binder declares them. The lump-sum window has
// no "Var. D. L." box: its Codice suppl keeps what is stored, as Codice forfait, the print stamps and
// the figures do in both windows (the figures are the valuation's, written on saving).
namespace caselleMisura {
inline constexpr int Libretto = 0;
inline constexpr int Misura = 1;
inline constexpr int DataMisura = 2;
inline constexpr int Sezione = 3;
inline constexpr int Voce = 4;
inline constexpr int Annotazioni = 5;
inline constexpr int Sviluppi = 6; // the detail grid's text
inline constexpr int Allegati = 7;
inline constexpr int Categoria = 8;
inline constexpr int Codifica2 = 9;
inline constexpr int Codifica3 = 10;
inline constexpr int Codifica4 = 11;
inline constexpr int CodiceSuppl = 12; // measured works only
int numero(TipoLibretto tipo);
} // namespace caselleMisura

// The binder of an entry window: composed key, one box per field as caselleMisura says, and the hook
// that values the measurement inside the save's transaction from its detail lines and its item's row of
// "Prezzi Offerti" (offered price, amounts rounded with App_Imp_Sta). A save whose item has no offered
// price is refused with "Prezzo non offerto" and writes nothing.
LegameRecord legameMisura(TipoLibretto tipo, const FormatiNumerici& formati);

// The detail grid: rows of columns 1-3 (description, expression, partial) and its stored text. Rows
// whose description and expression are both blank are left out from the end, one row always kept.
QString sviluppiDaRighe(QList<QStringList> righe);
QList<QStringList> righeDaSviluppi(const QString& sviluppi);

// ---- "&Ricalcola" and "&Duplica misure" -------------------------------------------------------------

// `Ricalcola`: every measurement of a book valued again (quantity from its stored lines, offered price)
// and, where a figure differs, written, in one transaction: on an error nothing has changed. Items
// missing from the offered prices are valued 0, as the documents value them, and named once each.
struct EsitoRicalcolo {
    int misure = 0;
    int cambiate = 0;
    QStringList vociMancanti; // "section - code"
};
Risultato<EsitoRicalcolo> RicalcolaLibretto(Archivio& lavoro, TipoLibretto tipo, int libretto,
                                            const FormatiNumerici& formati);
// The message that names the missing items, or an empty text when none was missing.
QString messaggioVociMancanti(const QStringList& voci);

// `Duplica misure`: the lump-sum measurements of book n (the highest book of both tables) copied into
// book n + 1 with the same numbers, overwriting those that already have them, in one transaction.
struct PianoDuplicazione {
    int libretto = 0;     // n; the copies go to n + 1
    int daCopiare = 0;    // lump-sum measurements of book n
    int sovrascritte = 0; // of them, those whose number book n + 1 already has
};
Risultato<PianoDuplicazione> pianoDuplicazione(Archivio& lavoro);
// Gives how many measurements were copied.
Risultato<int> DuplicaMisure(Archivio& lavoro, int libretto);
// What the window asks before copying (how many it copies and overwrites) and says after.
QString domandaPianoDuplicazione(const PianoDuplicazione& piano);
QString messaggioDuplicazione(int copiate, int libretto);

} // namespace lvx

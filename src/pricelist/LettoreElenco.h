#pragma once

#include "base/Risultato.h"
#include "pricelist/NumeriPubblicati.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <variant>

// Readers of the price lists that regions and publishers issue as open data (SIX and XPWE as XML,
// regional CSV). Each reads its file as a stream, one heading or item at a time, and never holds the
// whole document: a 40,000-item list with descriptions of several kilobytes reads in little memory.
// What a reader does not know (an element, a column) it skips; what it cannot read in a row it
// reports as a discarded row with the reason, and goes on. Only a file that cannot be read on (broken
// XML, a truncated file) stops it, with the line number.

namespace lvx {

enum class FormatoElenco { Six, Xpwe, Csv };

// The fields of a list a reader yields. The three hierarchy levels are, top down, the chapter, the type and
// the family of an item, each with its code and its text.
enum class CampoElenco {
    Codice,
    Descrizione, // the short description
    Estesa,      // the extended description
    Um,
    Prezzo,
    Manodopera, // the labour share, percent of the price
    Sicurezza,  // the safety share, percent of the price
    CodiceCapitolo,
    TestoCapitolo,
    CodiceTipo,
    TestoTipo,
    CodiceFamiglia,
    TestoFamiglia,
};
inline constexpr int numeroCampiElenco = 13;

// The name of a field on the command line and in a saved mapping ("codice", "descrizione", "estesa",
// "um", "prezzo", "manodopera", "sicurezza", "capitolo", "testo_capitolo", "tipo", "testo_tipo",
// "famiglia", "testo_famiglia"), and its Italian label in windows ("Codice", "Descrizione", ...).
QString nomeCampoElenco(CampoElenco campo);
QString etichettaCampoElenco(CampoElenco campo);
std::optional<CampoElenco> campoElencoDaNome(QStringView nome);

// Which column (from 0) of a CSV file holds each field; -1 where none does.
struct MappaColonne {
    std::array<int, numeroCampiElenco> colonna;
    MappaColonne() { colonna.fill(-1); }
    int& operator[](CampoElenco c) { return colonna[static_cast<int>(c)]; }
    int operator[](CampoElenco c) const { return colonna[static_cast<int>(c)]; }
    bool operator==(const MappaColonne&) const = default;
};

// A heading of the list: a chapter or group that prices nothing itself.
struct IntestazioneLetta {
    QString codice;  // as written, trimmed; may be empty (an XPWE chapter without a code)
    QString chiave;  // how the file's items refer to it (VoceLetta::livelli): "" when only its code
                     // ties it to its items (SIX, where "A.01" heads "A.01.001.a")
    int livello = 0; // 1 chapter, 2 type, 3 family when the file says so; 0 when only the code does
    QString breve, estesa;
    qint64 riga = 0; // line of the file where it begins
};

// A priced item.
struct VoceLetta {
    QString codice, breve, estesa, um; // trimmed; the texts keep their inner line breaks
    NumeroPubblicato prezzo;
    NumeroPubblicato manodopera; // percent of the price
    NumeroPubblicato sicurezza;  // percent of the price
    // The keys (IntestazioneLetta::chiave) of its chapter, type and family when the file ties them by
    // reference (XPWE chapter IDs, CSV level columns); "" where it does not.
    std::array<QString, 3> livelli;
    qint64 riga = 0;
};

// Something of the file the reader could not take, and why ("prodotto senza codice", "riga con 3 campi
// invece di 9"); an importer lists these as skipped.
struct RigaScartata {
    qint64 riga = 0;
    QString motivo; // Italian, complete: "prodotto senza codice"
};

using ElementoLetto = std::variant<IntestazioneLetta, VoceLetta, RigaScartata>;

// A SIX price level ("listaQuotazione"): an edition or a zone, each with its own prices.
struct ListinoSix {
    QString id;
    QString descrizione; // what the file says of it, "" when nothing
};

// What the first look at a file finds: its shape and the choices a preview shows and lets the user change.
struct ProfiloFile {
    FormatoElenco formato = FormatoElenco::Csv;
    QString codifica;          // "UTF-8" or "Windows-1252", as found
    QList<ListinoSix> listini; // SIX: the price levels, in file order
    // CSV:
    QChar separatore;          // ',' or ';' (or '\t'), as found
    QStringList colonne;       // the header row's names
    MappaColonne mappaProposta; // from common header words
};

// The choices a read is made with. Empty or -1 members mean "as found" (ProfiloFile).
struct OpzioniLettura {
    std::optional<FormatoElenco> formato;
    QString listino;   // SIX: the id of the price level to read; "" the first
    QString codifica;  // CSV: "UTF-8" or "Windows-1252"
    QChar separatore;  // CSV
    std::optional<MappaColonne> colonne; // CSV
};

// One reader: yields the file's headings, items and discarded rows in file order.
class LettoreElenco {
public:
    virtual ~LettoreElenco() = default;

    // The next element; std::nullopt at the end of the file, and again at every later call. An error
    // (broken or truncated file, a read failure) carries the line number in its description and ends the
    // read: every later call gives the same error.
    virtual Risultato<std::optional<ElementoLetto>> prossimo() = 0;

    // Bytes read so far and the size of the file, for a progress bar.
    virtual qint64 letti() const = 0;
    virtual qint64 dimensione() const = 0;
};

// The shape of a file from its first bytes and name: XML with a root "Documento"/"prezzario" is SIX,
// "PweDocumento" XPWE, anything else read as text CSV. Reads at most the start of the file up to the first
// item; fails when the file cannot be opened or is empty.
Risultato<ProfiloFile> profiloFile(const QString& percorso, std::optional<FormatoElenco> formato = {});

// Opens the reader for the file with those choices.
Risultato<std::unique_ptr<LettoreElenco>> apriLettoreElenco(const QString& percorso, const OpzioniLettura& opzioni);

} // namespace lvx

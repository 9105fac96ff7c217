#pragma once

#include "archive/Archivio.h"
#include "input/LegameRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace lvx {

class FileIni;

// The four windows that print the statutory documents of a contract (measurement book, accounts
// register, progress statement, register summary) look alike: a document number, nine texts kept per
// number (print date, title, report, three signature captions with their signatories) and the print
// buttons of each document. Here: what distinguishes them, the list of their numbers, and the reading and
// saving of their texts. No widgets.

enum class TipoDocumento { Libretto, Registro, Sal, Sommario };

struct DefinizioneDocumento {
    QString titoloFinestra;
    QString etichettaNumero;
    const TabellaSchema& tabella;   // where the texts are kept
    const TabellaSchema* riserva;   // where they are read when tabella has no row for the number
    QString sezioneFirme;           // the settings section of the default signature captions
    QString opzione;                // the caption of the window's check box ("" for none)
    QString sezioneFinestra;        // the settings section of the window's place
};
const DefinizioneDocumento& definizioneDocumento(TipoDocumento tipo);

// The texts of a document window as its inputs hold them: index 0 the document number, 1 to 9 the inputs
// Dati(1) to Dati(9), each bound to the field of the same number. The signature fields keep their
// table names while the inputs name the printed position: input 4 (stored in "Firma destra") and 5 print
// on the left, 6 and 7 in the centre, 8 (stored in "Firma sinistra") and 9 on the right.
namespace testoDocumento {
constexpr int Numero = 0;
constexpr int DataStampa = 1;
constexpr int Titolo = 2;
constexpr int Relazione = 3;
constexpr int FirmaSinistra = 4;
constexpr int NomeSinistra = 5;
constexpr int FirmaCentro = 6;
constexpr int NomeCentro = 7;
constexpr int FirmaDestra = 8;
constexpr int NomeDestra = 9;
constexpr int Quanti = 10;
} // namespace testoDocumento

inline const QString domandaSalvaTesti = QStringLiteral("Vuoi salvare i cambiamenti?");

// The document numbers a window offers. The measurement book: the books that hold measurements of
// either kind, in ascending order, each once. The others: 1 to the highest book of either table (none
// when both are empty).
Risultato<QList<int>> numeriDocumento(Archivio& lavoro, TipoDocumento tipo);

// The signatures printed under a document: caption and signatory, left, centre and right.
struct FirmeDocumento {
    struct Firma {
        QString didascalia;
        QString nome;
    };
    std::array<Firma, 3> firme; // left, centre, right
};
FirmeDocumento firmeDaTesti(const QStringList& testi);

// The texts of one kind of document, bound field by field to its table through the record binder.
class TestiDocumento {
public:
    explicit TestiDocumento(TipoDocumento tipo);

    TipoDocumento tipo() const { return tipo_; }
    const DefinizioneDocumento& definizione() const { return definizioneDocumento(tipo_); }
    // The binder of the save table: its boxes are the ten texts, the number first (the key).
    const LegameRecord& legame() const { return legame_; }

    // `RicercaStampa`: the texts of the number in testi[0]. A row for it (in the document's table, else
    // in its fallback table) gives every text (Null as empty); without one the three signature captions
    // take the defaults of the settings file (a missing key gives an empty caption) and the other texts
    // stay as they are, so a new number keeps what the user typed. Refused with erroreChiaveVuota when
    // no number is given.
    Risultato<void> ricerca(Archivio& lavoro, const FileIni& ini, QStringList& testi);
    // `Memorizza`: adds or updates the row of the number with the nine texts, an empty text as Null, in
    // one transaction.
    Risultato<void> memorizza(Archivio& lavoro, const QStringList& testi);

private:
    TipoDocumento tipo_;
    LegameRecord legame_;
    std::optional<LegameRecord> legameRiserva_;
};

} // namespace lvx

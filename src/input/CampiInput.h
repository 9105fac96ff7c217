#pragma once

#include "base/Risultato.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The conventions every input box of the program follows, whatever window it is in: its type tag, the
// characters it accepts, its validation when left, and its part in a record's composed key.

namespace lvx {

// The kind of value of a box: the first letter of its tag.
enum class TipoDato : char {
    Testo = 'A',       // one line of text
    Multiriga = 'M',   // text on several lines (Enter starts a new line)
    Data = 'T',        // dd/mm/yyyy
    Intero = 'I',
    Lungo = 'L',
    Singolo = 'S',
    Doppio = 'D',
    Valuta = 'C',
    Visualizza = 'O',  // display only
    Espressione = 'X', // measurement expression (grid editors)
    Lista = 'Z',       // list box
};

// A box's type tag: "AOL", "DOL", "TOLD", "AOLRVv", ...: the type letter, "OL", then optionally the
// validation kind ("R" allowed characters, "D" date completion) and its parameters.
class Etichetta {
public:
    Etichetta() = default;
    explicit Etichetta(QString tag);

    const QString& testo() const { return tag_; }
    TipoDato tipo() const;
    bool numerica() const;      // I, L, S, D, C
    bool senzaDecimali() const; // I, L
    bool multiriga() const { return tipo() == TipoDato::Multiriga; }
    // The validation kind ('R', 'D') or a null character.
    QChar validazione() const;
    QString parametri() const;  // what follows the validation kind
    // A date key written as its year only (positions 4-5 "D-").
    bool soloAnno() const;

private:
    QString tag_;
};

// The text a box would hold after an edit (typed or pasted), as the box's key filter lets it through:
// numeric boxes take digits, one "-" and one "," (none in I and L boxes), "." becoming ","; date boxes
// digits and "/"; text boxes anything. Nothing: the edit is refused (the box beeps).
std::optional<QString> testoAmmesso(const Etichetta& etichetta, const QString& testo);

// `ValidaCampo`: the box's text when it is left, normalised (a completed date), or nothing when the box
// is invalid (it beeps and keeps the focus). A numeric box must hold a number, a date box a real date.
std::optional<QString> ValidaCampo(const Etichetta& etichetta, const QString& testo);

// One input box of a record window.
struct CampoRecord {
    Etichetta etichetta;
    int lunghezzaMassima = 0; // the box's maximum length; key composition depends on it
    int posizioneTab = 0;     // tab order; boxes up to the last key position form the key
};

struct ChiaveComposta {
    QString chiave;     // upper-cased
    bool vuota = true;  // every key box is blank
    Errore errore;      // a key box whose value cannot be written in its width
};

// `ChiaveRecord`: the composed key of the boxes in tab positions 0..ultimaPosizioneChiave: text left
// aligned and blank-padded (cut) to the box's length; numbers right-aligned in it, as the legacy
// number-to-text conversion writes them (an empty box is 0); dates as yyyymmdd (yyyy for "D-" tags). A
// number that does not fit its width is refused: book 1234 never becomes book 123.
ChiaveComposta ChiaveRecord(const QList<CampoRecord>& campi, const QStringList& testi, int ultimaPosizioneChiave);

// The value a box stores: Null for an empty box, the number for a numeric box ("1.234,500" stores
// 1234.5), the date for a date box, the text otherwise. An error when the text is not what the box holds.
Risultato<QVariant> valoreDaCampo(const Etichetta& etichetta, const QString& testo);
// The text a box shows for a stored value: numbers readable (NumeroInVista) or plain for key boxes,
// dates dd/mm/yyyy, Null as empty.
QString testoPerCampo(const Etichetta& etichetta, const QVariant& valore, bool chiave);

} // namespace lvx

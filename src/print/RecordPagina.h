#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <variant>

// The records of a page file. A page file is Windows-1252 text, one record per line ending in CR LF,
// fields separated by one TAB, field 1 the record code. Positions are in the page's row and column
// units (single precision), sizes in points, line widths in device pixels; flags are 0 and -1.
namespace lvx::stampa {

// The record codes of field 1.
inline constexpr int codiceTestaPagina = 0;
inline constexpr int codiceFont = 10;
inline constexpr int codiceDimensione = 11;
inline constexpr int codiceGrassetto = 12;
inline constexpr int codiceSottolineato = 13;
inline constexpr int codiceTesto = 20;
inline constexpr int codiceSinistra = 21;
inline constexpr int codiceDestra = 22;
inline constexpr int codiceCentro = 23;
inline constexpr int codiceNumero = 24;
inline constexpr int codiceRiquadro = 30;
inline constexpr int codiceLineaOrizzontale = 31;
inline constexpr int codiceLineaVerticale = 32;
inline constexpr int codiceImmagine = 90;
// Codes from this one on draw something on the page.
inline constexpr int primoCodiceDisegno = codiceTesto;

// Code 0: page start, carrying the units and the whole font state. It begins every page and may stand
// in the middle of one to change units and font from there on.
struct TestaPagina {
    float unitaRiga = 0;
    float unitaColonna = 0;
    QString font;
    float dimensione = 0;
    bool grassetto = false;
    bool sottolineato = false;
    bool corsivo = false;
    bool operator==(const TestaPagina&) const = default;
};

// Codes 10 to 13: one part of the font state.
struct RecordFont {
    QString nome;
    bool operator==(const RecordFont&) const = default;
};
struct RecordDimensione {
    float dimensione = 0;
    bool operator==(const RecordDimensione&) const = default;
};
struct RecordGrassetto {
    bool attivo = false;
    bool operator==(const RecordGrassetto&) const = default;
};
struct RecordSottolineato {
    bool attivo = false;
    bool operator==(const RecordSottolineato&) const = default;
};

// Code 20: a text in its own size and style. Alignment 0 starts at the column, 1 ends there, any other
// value centres on it; style is three "0"/"1" characters: bold, italic, underline. Width 0: no limit.
struct RecordTesto {
    float riga = 0;
    float colonna = 0;
    float larghezza = 0;
    float dimensione = 0;
    int allineamento = 0;
    QString stile;
    QString testo;
    bool operator==(const RecordTesto&) const = default;
};

// Codes 21 and 23: a text starting at / centred on the column, cut to the width unless it is 0.
struct RecordSinistra {
    float riga = 0;
    float colonna = 0;
    float larghezza = 0;
    QString testo;
    bool operator==(const RecordSinistra&) const = default;
};
struct RecordCentro {
    float riga = 0;
    float colonna = 0;
    float larghezza = 0;
    QString testo;
    bool operator==(const RecordCentro&) const = default;
};

// Code 22: a text ending at column * (1 - spostamento / 100).
struct RecordDestra {
    float riga = 0;
    float colonna = 0;
    float spostamento = 0;
    QString testo;
    bool operator==(const RecordDestra&) const = default;
};

// Code 24: a number right-aligned at the column, its digits grouped in threes.
struct RecordNumero {
    float riga = 0;
    float colonna = 0;
    QString testo;
    bool operator==(const RecordNumero&) const = default;
};

// Code 30: a rectangle outline between two corners in either order; ombra 1 adds a shadow.
struct RecordRiquadro {
    float riga1 = 0;
    float colonna1 = 0;
    float riga2 = 0;
    float colonna2 = 0;
    float spessore = 0;
    int ombra = 0;
    bool operator==(const RecordRiquadro&) const = default;
};

// Codes 31 and 32.
struct RecordLineaOrizzontale {
    float riga = 0;
    float colonna1 = 0;
    float colonna2 = 0;
    float spessore = 0;
    bool operator==(const RecordLineaOrizzontale&) const = default;
};
struct RecordLineaVerticale {
    float colonna = 0;
    float riga1 = 0;
    float riga2 = 0;
    float spessore = 0;
    bool operator==(const RecordLineaVerticale&) const = default;
};

// Code 90: a picture from a file; the four values are absolute twips, not rows and columns.
struct RecordImmagine {
    float alto = 0;
    float sinistra = 0;
    float larghezza = 0;
    float altezza = 0;
    QString file;
    bool operator==(const RecordImmagine&) const = default;
};

using RecordPagina =
    std::variant<TestaPagina, RecordFont, RecordDimensione, RecordGrassetto, RecordSottolineato, RecordTesto,
                 RecordSinistra, RecordDestra, RecordCentro, RecordNumero, RecordRiquadro,
                 RecordLineaOrizzontale, RecordLineaVerticale, RecordImmagine>;

// The record code written in field 1.
int codiceRecord(const RecordPagina& record);

// True for the records that put something on the page (texts, numbers, lines, boxes, pictures): a page
// without any is empty, whatever font and unit records it holds.
bool disegna(const RecordPagina& record);

// Page-file lines gathered in memory, written in place: the buffer grows in large steps, and the bytes
// beyond the lines are room for the next ones, kept when the lines are emptied.
class RigheRecord {
public:
    QByteArrayView righe() const { return QByteArrayView(byte_.constData(), usati_); }
    qsizetype dimensione() const { return usati_; }
    void svuota() { usati_ = 0; }
    // Empties the lines and gives back the room beyond `tenuto` bytes (after a page far above the usual).
    void rilascia(qsizetype tenuto) {
        usati_ = 0;
        if (byte_.size() > tenuto)
            byte_ = QByteArray();
    }

    // Room for `n` more bytes after the lines; returns where they end. What is written there becomes
    // part of the lines with fine().
    char* spazio(qsizetype n) {
        if (byte_.size() - usati_ < n)
            cresci(n);
        return byte_.data() + usati_;
    }
    // The lines now end at `p`, a pointer into the room spazio gave.
    void fine(const char* p) { usati_ = p - byte_.constData(); }

private:
    void cresci(qsizetype n);

    QByteArray byte_;
    qsizetype usati_ = 0;
};

// The line of a record, in Windows-1252, ending in CR LF. A TAB inside a text is written as ESC, and a
// CR or LF as a blank, so that no text can split its record or the file's lines.
QByteArray scriviRecord(const RecordPagina& record);
// The same line added to a buffer of lines, without a buffer of its own for each record.
void aggiungiRecord(RigheRecord& righe, const RecordPagina& record);
// The line of a text record 21, 22 or 23 (RecordSinistra, RecordDestra, RecordCentro; terzo is the
// width or the shift) whose text is already in Windows-1252: the line aggiungiRecord writes for the
// same record. The spool's paragraphs are measured and broken in the code page, and are written from
// it without going back to a QString.
void aggiungiRecordTesto(RigheRecord& righe, int codice, float riga, float colonna, float terzo,
                         QByteArrayView testo);
// The same with the text as the program holds it, encoded as it is written.
void aggiungiRecordTesto(RigheRecord& righe, int codice, float riga, float colonna, float terzo,
                         QStringView testo);

// The record of one line (with or without its line end); nullopt for a code the readers ignore. Any
// bytes are safe: a line that is no record, or whose fields are damaged, gives nullopt or a record
// of whatever values the fields hold, never more memory than the line's own size.
std::optional<RecordPagina> leggiRecord(QByteArrayView riga);

// A number field as the readers take it: blanks removed, the first comma made a point, the decimal
// value of the number the rest begins with (0 when it begins with none). Only ASCII takes part: the
// field ends at its first other character (byte above 127).
double leggiNumeroCampo(QStringView campo);
double leggiNumeroCampo(QByteArrayView campo);

// The text a record 24 draws: the integer digits grouped in threes from the right, one blank before
// each complete group, the decimal part with its point unchanged ("1234567.5" -> "1 234 567.5",
// "123456" -> " 123 456"); empty when nothing is drawn (a blank text, or a value of 0). A comma reads as
// the decimal point.
QString testoNumeroRaggruppato(const QString& testo);

} // namespace lvx::stampa

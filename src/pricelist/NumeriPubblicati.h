#pragma once

#include <QString>
#include <QStringView>

// Reading the figures of published price lists (CSV, XML). Their tools write numbers in many ways: the
// decimal comma or point, thousands grouped with ".", "," or blanks (U+00A0 and U+202F too), a currency
// sign, a trailing "%", exponent notation from spreadsheets, binary noise ("8.6300000000000008"). An
// importer must take every figure it can read beyond doubt and flag, never guess, the others: a price
// read a thousand times too large is worse than a row left for the user to check.
//
// Nothing here looks at the process locale; the reader keeps no state between calls. What a file has
// shown of its own conventions reaches the reader through the context argument.

namespace lvx {

// The decimal separator of a file, as far as its figures have shown it.
enum class SeparatoreDecimale { Sconosciuto, Virgola, Punto };

// What a figure is: a price or amount, or a percentage (the labour or safety share of an item), which may
// end with "%" and must lie in 0..100.
enum class TipoNumero { Prezzo, Percentuale };

struct NumeroPubblicato {
    enum class Stato { Vuoto, Letto, Dubbio };
    Stato stato = Stato::Vuoto;
    double valore = 0; // when Letto: the figure, kept to 15 significant digits; otherwise 0
    QString motivo;    // when Dubbio: why the row is flagged, in Italian, with the text read
                       // ("separatori ambigui: 15.403.443")
    // The decimal separator the text itself shows beyond doubt ("1.234,56", "13.63", "0,125"),
    // Sconosciuto when it shows none ("1234", "1E+3") or when only the context settled it. An importer
    // passes it on as the context of the file's later figures.
    SeparatoreDecimale separatore = SeparatoreDecimale::Sconosciuto;
};

// Reads one published figure.
//
// Empty or blank text is Vuoto. Otherwise, around the number: blanks; one sign "-", "+" or U+2212 in
// front (before or after a currency sign); for a Prezzo a currency sign "€" or "EUR" in front or behind;
// for a Percentuale a "%" behind. The number is digits with separators, or a spreadsheet's exponent form
// ("1E+3", "1,5E-07": digits, at most one separator, taken as decimal, no grouping). The separators:
//   - "." and "," both present: the last one is the decimal separator and appears once, the other groups
//     the thousands before it ("1.234.567,89", "1,234.56");
//   - blanks between digits group the thousands; a single "." or "," then is the decimal separator
//     ("1 826,34", "1 826.34");
//   - a single "." or "," alone is the decimal separator ("13.63", "1,5"), except where it could as well
//     group the thousands: followed by exactly three digits after one to three digits that do not begin
//     with 0 ("1.234", "12,500"). Such a figure reads by the context (Punto: "1.234" is 1,234; Virgola:
//     it is 1234; the other way round for ",") and is Dubbio while the context is Sconosciuto. A figure
//     that shows its decimal separator beyond doubt is read by it whatever the context says;
//   - two or more separators of one kind and none of the other are Dubbio whatever the context
//     ("15.403.443": thousands, or a decimal a spreadsheet has mangled; "1,234,5");
//   - thousands groups have three digits after a first group of one to three; a separator may lead
//     (",50") but not end ("5,").
// The value is the decimal written, brought to 15 significant digits, so binary noise reads as the
// figure it stands for. A minus sign on zero reads as 0.
//
// Dubbio, with the reason: anything else in the text ("?", "n.d.", "12a"), an amount in parentheses
// (an accounting negative or a note: either way not a price to take), a negative figure, a percentage
// above 100, a "%" on a price or a currency sign on a percentage, a figure beyond the range of doubles.
NumeroPubblicato leggiNumeroPubblicato(QStringView testo, TipoNumero tipo = TipoNumero::Prezzo,
                                       SeparatoreDecimale contesto = SeparatoreDecimale::Sconosciuto);

} // namespace lvx

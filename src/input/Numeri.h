#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The program's numbers: formatting with the legacy patterns, rounding, the legacy number-to-text
// conversions and the reading of number text. Nothing here looks at the process locale or at
// QLocale's default: the program writes the decimal comma and "." for thousands, as an Italian system
// showed them, on every machine.

namespace lvx {

// ---- Formatting with a pattern ----------------------------------------------------------------------
//
// The patterns of the settings file and of the job's "Parametri", in the legacy formatter's language:
//   "0"   a compulsory digit;  "#"  an optional digit;
//   "."   the place of the decimal separator, written ","; it is written even with no decimal after it
//         ("0.###" of 5 is "5,");
//   ","   between integer digits: thousands grouped with "."; right before the point (or at the end of
//         the integer digits): the value divided by 1000 for each such comma;
//   "%"   the value multiplied by 100, the sign written where it stands;
//   ";"   separates the sections for positive, negative and zero values (an empty section borrows the
//         first); with one section a negative value gets a "-" in front;
//   "..." and \c   literal text; any other character is written as it is.
// Integer digits beyond the pattern's are all written; with only "#" before the point a value below 1
// has no integer digit ("#,###.000" of 0,5 is ",500"). The value is rounded half away from zero on its
// 15-significant-digit decimal form (2,675 with "0.00" is "2,68"). As the legacy formatter did, the sign
// comes from the value before rounding: -0,001 with "0.00" is "-0,00".
//
// The named patterns "General Number", "Fixed", "Standard" and "Percent" are understood too.
//
// The empty pattern is the general format, the legacy formatter's general number form: at most 15
// significant digits, decimal comma, no grouping, no trailing zeros, "0" before the comma of a value
// below 1, exponent notation ("1E+15", "1,5E-07") when the exponent is 15 or more or below -4. It is the
// same text as numeroInTesto.
QString formatta(double valore, QStringView modello);

// Rounding a value with a pattern: the number the text of formatta(valore, modello) stands for. The empty
// pattern keeps 15 significant digits. A result of zero is +0.
double arrotondaConModello(double valore, QStringView modello);

// Why a pattern cannot serve as one of a job's rounding formats, or nothing when it can. Rounding
// with a pattern reads its text back as a number, so the pattern must write a plain number: digits
// ("0", "#"), one decimal point ".", and "," grouping thousands between integer digits; at most ten
// decimals. Literal text, "%", ";" sections and a "," that divides by a thousand are refused, because
// the text they write either does not read back or reads back as another number.
std::optional<QString> erroreModelloArrotondamento(QStringView modello);

// The decimals a rounding pattern keeps: the digits after its point (at most 10; the general pattern and
// any pattern with more keep 10), those of its first section when it has several.
int decimaliModello(QStringView modello);

// `SommaEsatta`: a total of amounts each already rounded with one pattern, added exactly as whole units
// of the pattern's last decimal. Adding thousands of doubles drifts (0,1 + 0,2 is not 0,3), so a total
// could differ by a cent from the figures printed above it; counted in cents it never does, whatever
// the number and order of its terms. An amount not yet rounded to the pattern joins as its nearest unit.
// Totals are exact up to 2^53 units: 90 million millions at two decimals.
class SommaEsatta {
public:
    explicit SommaEsatta(QStringView modello);

    void aggiungi(double importo);
    SommaEsatta& operator+=(double importo) {
        aggiungi(importo);
        return *this;
    }
    SommaEsatta& operator+=(const SommaEsatta& altra);
    // The total as the nearest double: the same double the pattern's rounding of the total gives.
    double valore() const;

private:
    int decimali_;
    double scala_; // 10^decimali_
    long long unita_ = 0;
};

// Rounded to a number of decimals, half away from zero, on the 15-significant-digit decimal form.
double arrotondaDecimali(double valore, int decimali);

// Rounded to a number of decimals, a half to the even digit, on the 15-significant-digit decimal form:
// the legacy rounding function, used where a quantity is brought to four decimals (ties to even) or to
// whole thousandths, and where a price is turned into whole cents for the words.
double arrotondaPari(double valore, int decimali);

// ---- The legacy number-to-text conversions ----------------------------------------------------------

// numeroInTestoConSegno (the legacy "numeroInTestoConSegno"): the general form with "." as decimal point, a leading blank
// when not negative and no "0" before the point (" 7", "-3", " .5", " 1234.5", " 1E+20"). Used where a
// number is written "with its leading blank".
QString numeroInTestoConSegno(double valore);

// numeroInTesto (the legacy "numeroInTesto"): the system's number-to-text conversion. The program's decimal
// separator is the comma, so this is the general form with the decimal comma, no leading blank, "0"
// before the comma ("7", "12,6", "0,5", "1E+20"); the same text as formatta with the empty pattern.
QString numeroInTesto(double valore);

// ---- Reading number text ------------------------------------------------------------------------------

// Reads the text of a number as the user types it or as the program shows it, whatever the process
// locale: blanks are ignored; a leading "-" or "+"; with a "," the comma is the decimal separator and
// every "." a thousands separator ("1.234,500"); without a comma a single "." is the decimal point (the
// boxes' display form "1 234.5", numeroInTestoConSegno's " .5") and several are thousands separators ("1.234.567");
// thousands groups must have three digits; a separator may lead or end (",500", "5,"); an exponent
// "E+07"/"E-07" may follow. nullopt for the empty text and for anything else. Numeric input boxes store
// this number (never their display text).
std::optional<double> leggiNumero(QStringView testo);

// `TestoInNumero`: the conversion of the expression evaluator's results and of number text read back
// from cells and labels: the empty or blank text is 0, otherwise leggiNumero (nullopt: not a number).
std::optional<double> TestoInNumero(QStringView testo);

} // namespace lvx

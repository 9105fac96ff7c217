#pragma once

#include <QString>
#include <QStringView>

// The measurement expressions of the bill of quantities and of the measurement books: quantities typed
// as arithmetic on numbers with the decimal comma ("2*3,5*(1,2+0,3)"), stored as text and evaluated
// whenever a quantity is needed.

namespace lvx {

// The message the windows show for any expression that cannot be evaluated.
inline const QString messaggioEspressioneNonCorretta = QStringLiteral("Espressione non corretta");

// What the evaluation of an expression gave: the value as text, or why there is none.
struct EsitoEspressione {
    QString valore; // the value as text; empty when the expression is not correct
    QString motivo; // why the expression is not correct (Italian); empty when it is

    bool corretta() const { return motivo.isEmpty(); }
    // The value as a number (TestoInNumero of the text); 0 for an expression that is not correct, which
    // is how every quantity counts it.
    double numero() const;
};

// `CalcolaEspressione`: evaluates a measurement expression.
//
// Syntax: numbers with "," as decimal separator, blanks anywhere inside or around them being ignored
// ("1 000,5"); the operators "*", "/", "+", "-", each between two operands (there is no sign in front of
// a number); parentheses, properly nested, never directly next to a number or to each other as in
// "2(3)", "(3)2" or "(2)(3)"; blanks. One comment, the text from the first "<" to the following ">",
// is dropped before anything else, so a line can carry its own description. Any other character,
// letters included, makes the expression incorrect.
//
// Inside each parenthesised group "*" and "/" come first, left to right, then "+" and "-", left to
// right. A missing right operand counts as 0 ("3+" is 3); a missing left operand is an error.
//
// The value is the text of the number as numeroInTesto writes it (at most 15 significant digits, exponent form
// for very large or small values: "1E+16", "1E-05"), and every intermediate result is rounded the same
// way before it is used again (1/3*3 is 0,999999999999999). An expression that is a single number gives
// that number's text as typed, with the blanks added around it (" 7 "); callers read the value with
// TestoInNumero. The empty expression is 0.
EsitoEspressione CalcolaEspressione(QStringView espressione);

} // namespace lvx

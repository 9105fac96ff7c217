#pragma once

#include <QString>
#include <array>

// One line of the bill of quantities as the cells of an XPWE measurement row (RGItem), for the export:
// cells that the import (RigheXpwe.h) reads back into an expression of the line's own value.

namespace lvx {

// The cells of one RGItem: what one line of the bill becomes.
struct CelleXpwe {
    std::array<QString, 4> dimensioni; // PartiUguali, Lunghezza, Larghezza, HPeso
    QString quantita;                  // the line's stored quantity, signed
    qint64 flags = 0;                  // 1: the row deducts
    QString descrizione;
};

// `celleDaLinea`: a line of the bill (its description, its expression, its stored quantity) as RGItem cells,
// so that the import's reading of the cells (lineaDaRigaXpwe) gives an expression of the same value.
// - A line without expression (Null, blanks, or only a comment) is a text row: no dimension, flags 0.
// - The expression's comment ("<...>", the part CalcolaEspressione drops) leaves the cells and follows
//   the description after a blank, brackets included ("Muro <nord>"); it is the description when that
//   is empty.
// - A product of factors ("2*3,5*(1,2+0,3)") fills the four cells in order, the factors beyond the fourth
//   multiplied together in HPeso ("4*5*6"); a factor's own parentheses are left off when the import puts
//   them back (a sum, a number), kept otherwise ("(6/2)").
// - "0-(X)" or "0-X", the program's way of writing a deduction, gives the cells of X and flags 1.
// - Any other expression of positive or zero value goes whole into PartiUguali ("10/2", "3+4").
// - Any other expression of negative value ("3-5"), and an expression that cannot be evaluated but
//   stored a quantity, is carried by its value: the value without sign in PartiUguali, flags 1 when
//   negative, and the expression's text follows the description in angle brackets ("<3-5>"), so it is not
//   lost. An expression that cannot be evaluated and stored no quantity becomes a text row the same way.
// Numbers take "." as decimal point and lose their blanks ("1 000,5" is "1000.5").
CelleXpwe celleDaLinea(const QString& descrizione, const QString& espressione, double quantita);

// A number as the file writes it: "." as decimal point, no exponent, no grouping, at most 15 significant
// digits, no trailing zeros ("1.77", "0.0000001", "120000000000000000000", "-2.5"; zero is "0").
QString numeroXpwe(double valore);

} // namespace lvx

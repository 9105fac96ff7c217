#pragma once

#include "archive/TestoGriglia.h"

#include <QString>
#include <QStringView>

// The texts of input boxes and grid cells: how a numeric box shows its number, how it turns back into
// plain number text while edited, and how texts are made safe for grid rows. The program's decimal
// separator is the comma (`SeparatoreDecimale`), the point the other one (`SeparatoreAlternativo`).

namespace lvx {

// `NumeroInModifica`, when a numeric box gets the focus: the first "," becomes "." and every blank goes
// ("1 234.5" stays readable as 1234.5 while edited).
QString NumeroInModifica(QStringView testo);

// `NumeroInVista`, when a numeric box loses the focus: the number rounded to four decimals (a half to the
// even digit, as the legacy rounding function did), then the integer digits in groups of three separated
// by blanks, "." and the significant decimals, "0" before the point of a value below 1: 1234,5 is
// "1 234.5", 0,25 is "0.25". Zero, and anything that rounds to zero, is the empty text.
QString NumeroInVista(double valore);
// The same for the box's text, read with leggiNumero; a text that is not a number is returned as it is
// (the box's validation refuses it).
QString NumeroInVista(QStringView testo);

// `NumeroDaUtente`: the first "." becomes ",", blanks go, and a leading "," gets a "0" in front
// ("1 234.5" is "1234,5", ".5" is "0,5").
QString NumeroDaUtente(QStringView testo);

// `PuntoInVirgola`: every "." becomes ",".
QString PuntoInVirgola(QStringView testo);

// `TestoPerGriglia` lives with the grid text it protects (archive/TestoGriglia.h).

} // namespace lvx

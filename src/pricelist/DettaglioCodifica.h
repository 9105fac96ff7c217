#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The code list of a job's coding, as the coding detail editor shows and writes it. A coding has a
// title and a list of one-character codes, each with a description; the list is kept as grid text, one
// line per code: the code, TAB, its description, CR LF. The list has as many lines as there are code
// characters (ten digits and twenty-six letters), and a line keeps its position: an empty line between
// two codes stays in the list as an empty line.

namespace lvx {

namespace codifica {
inline constexpr int righe = 36;
} // namespace codifica

// The code list as the editor's lines: always exactly codifica::righe rows of {code, description}.
// Lines missing from the text are empty; lines beyond the last shown one are dropped. The text is read as
// grid text (cells at TAB, the last cell of a line trimmed, blanks at the start of a cell after a TAB
// dropped); cells beyond the second are ignored.
QList<QStringList> LeggiCodifica(const QString& codici);

// The lines back to grid text: lines 1 to the last one with a non-blank cell, each "code TAB description
// CR LF"; an empty line before that one is written as TAB CR LF, so every code keeps its position. An
// empty text when every line is blank. A TAB or a line break inside a cell is written as a blank, so a
// cell can never shift the cells or lines after it.
QString ScriviCodifica(const QList<QStringList>& righe);

// Whether a coding counts as defined: the first line of its code list is not blank (a TAB or any other
// control character counting as a blank).
bool codificaDefinita(const QString& codici);

} // namespace lvx

#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// Dates as the program writes and reads them: "dd/mm/yyyy", day first, whatever the process locale.

namespace lvx {

// "25/12/2011"; the empty text for a null or invalid date.
QString dataInTesto(const QDate& data);

// Reads exactly "dd/mm/yyyy": two-digit day and month, four-digit year, "/" between them, nothing else.
// A date that does not exist (31/02/2011) is refused; day and month are never swapped.
std::optional<QDate> testoInData(QStringView testo);

// The completion of a date box ("D" validation): "/" is inserted at positions 3 and 6 when the character
// there is not already "/", the text is read as a date and written back as "dd/mm/yyyy" ("25122011" is
// "25/12/2011"; "1/2/2011" becomes "1//2//2011" and is refused). A blank text is valid and stays as it
// is; nullopt means the box is invalid.
std::optional<QString> completaData(QStringView testo);

} // namespace lvx

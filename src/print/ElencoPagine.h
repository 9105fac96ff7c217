#pragma once

#include "base/Risultato.h"

#include <QList>
#include <QStringView>
#include <utility>

namespace lvx::stampa {

// The message every report window shows for a page list it cannot read.
inline constexpr const char* messaggioPagineErrate = "Indicazione pagine di stampa errata";

// The pages a user asks a report to output, as typed in its options: "2, 4, 8-15". The empty list means
// every page. There is no limit on how many pages a list names.
class ElencoPagine {
public:
    // Reads a list of page numbers and ranges separated by ",". A character other than digits, blanks,
    // "," and "-", a range missing one of its ends ("3-", "-3") or running backwards ("5-2"), or a part
    // holding more than one number gives the error (messaggioPagineErrate and what is wrong).
    static Risultato<ElencoPagine> leggi(QStringView testo);

    bool tutte() const { return intervalli_.isEmpty(); }
    bool contiene(int pagina) const;

private:
    QList<std::pair<int, int>> intervalli_; // first and last page of each part, as typed
};

} // namespace lvx::stampa

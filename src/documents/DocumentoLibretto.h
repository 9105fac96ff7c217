#pragma once

#include "documents/ContestoDocumento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace lvx {

class FileIni;

namespace stampa {
class SpoolStampa;
}

// The measured-works book of a progress statement ("LIBRETTO DELLE MISURE"): the cover, one entry per
// measurement of book N with its item, codes, detail lines, partial and total quantities, the
// signatures under every page, and the notes on pages of their own. Printing it stamps each printed
// measurement with the print date and the page of its heading: the generator gives the stamps, which are
// written in one transaction once the document is complete, so a run that fails stamps nothing.

inline const QString sezioneLibretto = QStringLiteral("Libretto delle Misure");

// The page each printed measurement's heading is on, by the measurement's key.
struct TimbroMisura {
    QString chiave;
    int pagina = 0;
};

// `StampaLibretto`: lays the book out into the spool, which it opens and closes. A missing layout
// section, a failing read or a spool that fails give the error and no stamps.
Risultato<QList<TimbroMisura>> StampaLibrettoMisure(stampa::SpoolStampa& spool, Archivio& lavoro,
                                                     const ContestoDocumento& contesto, const FileIni& ini);

// Writes "Data stampa" (oggi) and "Pagina libretto" into the printed measurements, in one transaction.
Esito TimbraLibretto(Archivio& lavoro, const QList<TimbroMisura>& timbri, const QDate& oggi);

// What the window and the command line run: the book laid out and, when it is complete and timbro is
// given, stamped with that date. A failed run stamps nothing.
Esito GeneraLibretto(stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& contesto, const FileIni& ini,
                     std::optional<QDate> timbro);

} // namespace lvx

#pragma once

#include "documents/ContestoDocumento.h"

#include <QList>
#include <QString>

namespace lvx {

class FileIni;

namespace stampa {
class SpoolStampa;
}

// The accounts register of progress statement N ("REGISTRO DI CONTABILITA'"): the cover with the
// contract summary and the works director's signature, one entry per measurement of measured-works book
// N valued at its unit price, with the amount and labour carried from page to page, the totals of the
// statement and to date, the signatures; for a contract of lump-sum works only, the categories with
// their executed aliquotas instead. Printing it numbers the entries: each measurement's "Numero cont" is
// its entry number, written in one transaction once the register is complete, so a run that fails
// writes none.

inline const QString sezioneRegistro = QStringLiteral("Registro di contabilità");
inline const QString sezioneRegistro109 = QStringLiteral("Registro_109");
inline const QString sezioneRegistroCorpo = QStringLiteral("Registro a corpo");

// The entry number of a printed measurement, by its key.
struct NumeroContabile {
    QString chiave;
    int numero = 0;
};

// `StampaRegistro`: lays the register out into the spool, which it opens and closes. A missing layout
// section, a failing read or a spool that fails give the error and no numbers.
Risultato<QList<NumeroContabile>> StampaRegistroContabilita(stampa::SpoolStampa& spool, Archivio& lavoro,
                                                            const ContestoDocumento& contesto, const FileIni& ini);

// Writes "Numero cont" of the printed measurements, in one transaction.
Esito ScriviNumeriContabili(Archivio& lavoro, const QList<NumeroContabile>& numeri);

// What the window and the command line run: the register laid out and, when it is complete and
// numerare is set, its entry numbers written. A failed run writes nothing.
Esito GeneraRegistro(stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& contesto, const FileIni& ini,
                     bool numerare);

} // namespace lvx

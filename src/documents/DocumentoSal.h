#pragma once

#include "documents/ContestoDocumento.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace lvx {

class FileIni;

namespace stampa {
class SpoolStampa;
}

// The progress statement N ("STATO AVANZAMENTO LAVORI") and, with the window's check box, the final
// statement ("STATO FINALE DEI LAVORI"): the cover, one line per item measured in books 1..N with its
// quantity, unit price, amount and labour, section totals, the total of the measured works, in the
// third discount mode the page that works out the net amount, the payments already certified, in the
// final statement the balance due, and the signatures; for a contract of lump-sum works only, the
// categories with their executed aliquotas instead. It only reads the job.

inline const QString sezioneSal = QStringLiteral("SAL");
inline const QString sezioneSal109 = QStringLiteral("SAL_109");
inline const QString sezioneSalCorpo = QStringLiteral("SAL a corpo");

// A payment certified before the statement.
struct CertificatoLiquidato {
    int numero = 0;
    QVariant data;    // Data (Null when none)
    QVariant importo; // "Importo certificato" (Null: listed without amount, counted 0)
};

// The certificates before N (up to N itself for the final statement), in number order.
Risultato<QList<CertificatoLiquidato>> certificatiLiquidati(Archivio& lavoro, int numero, bool finale);

// `StampaSAL` in its statement mode: lays the statement out into the spool, which it opens and closes.
Esito StampaStatoAvanzamento(stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& contesto,
                             const FileIni& ini);

} // namespace lvx

#pragma once

#include "print/RecordPagina.h"

#include <QString>
#include <QStringList>

namespace lvx::stampa {
class SpoolStampa;
}

namespace lvx::test {

// A page record as one line of text, numbers rounded to hundredths:
//   "21 3 5 0 «Scavo»", "0 240 120 Arial 10 G-C" (page-start flags: G bold, S underline, C italic)
QString descriviRecord(const stampa::RecordPagina& record);

// The records of a page (0-based) of a closed spool, described; with soloDisegno the page-start and
// font records are left out.
QStringList recordPagina(const stampa::SpoolStampa& spool, int pagina, bool soloDisegno = false);

// The texts of a page as a report lays them out in rows: each row (by its position) with its texts in
// column order, as (column, text). Records 20 to 23 count; paragraphs give one text per line.
struct RigaTesti {
    double riga = 0;
    QList<std::pair<double, QString>> testi;
    // The text starting or ending nearest the column (within half a column), or an empty text.
    QString a(double colonna) const;
    bool contiene(const QString& testo) const;
};
QList<RigaTesti> righePagina(const stampa::SpoolStampa& spool, int pagina);

// The drawing calls of a closed spool that place a point outside the printable area (a text's anchor, a
// line's ends, a box's corners), as "page N: call"; empty when every page keeps inside it.
QStringList fuoriAreaStampabile(const stampa::SpoolStampa& spool);

} // namespace lvx::test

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

} // namespace lvx::test

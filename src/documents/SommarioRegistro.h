#pragma once

#include "documents/ContestoDocumento.h"
#include "documents/MisureContabili.h"

#include <QString>
#include <QVariant>

namespace lvx {

class FileIni;

namespace stampa {
class SpoolStampa;
}

// The register summary N ("SOMMARIO DEL REGISTRO DI CONTABILITA'"): the register entries of measured-
// works books 1..N regrouped by priced item, in article-number order. For each item its measurements
// (register entry number, quantity, amount, labour, with the window's check box "Stampa sviluppi" their
// detail lines too), after each book a subtotal with the item's figures up to that statement, and the
// item's total. Every figure is the books' valuation, as in the register and the statement, so an item's
// subtotal at book B is what registers 1..B credited it with. It only reads the job.

inline const QString sezioneSommario = QStringLiteral("Sommario");
inline const QString sezioneSommario109 = QStringLiteral("Sommario_109");

// The quantity, amount and labour of an item, each an exact sum of rounded figures.
struct FigureSommario {
    double quantita = 0;
    double importo = 0;
    double manodopera = 0;
};

// What the summary's walk reports, in the order its pages show it.
class LettoreSommario {
public:
    virtual ~LettoreSommario() = default;
    // The first measurement of a new item.
    virtual Esito voce(const MisuraContabile& prima) = 0;
    virtual Esito misura(const MisuraContabile& m) = 0;
    // The end of an item's measurements in one book: its figures up to that book; dataUltima is the
    // date of the last of them. The last book's is left out when its amount is 0.
    virtual void totaleLibretto(int libretto, const QVariant& dataUltima, const FigureSommario& finoAlLibretto) = 0;
    // The item's total, when its amount is not 0.
    virtual void totaleVoce(const FigureSommario& voce) = 0;
};

// Walks the measurements of books 1..N of the context in the summary's order, reporting each item, each
// measurement, each book's subtotal and each item's total. A change of item starts the book and item
// figures afresh, whatever the previous item printed.
Esito PercorriSommario(Archivio& lavoro, const ContestoDocumento& contesto, LettoreSommario& lettore);

// `StampaSommario`: lays the summary out into the spool, which it opens and closes; the context's check
// box prints the detail lines. No measured works: the cover alone.
Esito StampaSommarioRegistro(stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& contesto,
                             const FileIni& ini);

} // namespace lvx

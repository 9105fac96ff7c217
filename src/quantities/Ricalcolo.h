#pragma once

#include "archive/Archivio.h"
#include "state/StatoProgramma.h"

#include <QStringList>
#include <functional>

namespace lvx {

// "Ricalcola": every measurement line of the bill valued again against the job's price list (the
// valuation at recalculation, ValutazioneMisure.h), in one transaction.

struct ResocontoRicalcolo {
    int righe = 0;     // lines valued
    int cambiate = 0;  // lines whose quantity or amounts changed (and were written)
    // One text per line that could not be valued as it should, in key order: an item missing from a job
    // price list that has items ("Manca Prezzo unitario per voce - A.01 (blocco 1, sezione 1, riga 3)")
    // is valued at 0; an expression that is not correct gives the quantity 0. The caller shows them at
    // the end, in one message.
    QStringList problemi;
};

// Recalculates the bill with the job's formats. avanzamento (optional) is told the lines done and the
// lines in all now and then; answering false stops the run (Errore::Annullato). Any error, a stop
// included, takes everything back: the bill is as it was.
Risultato<ResocontoRicalcolo> Ricalcola(Archivio& lavoro, const FormatiNumerici& formati,
                                        const std::function<bool(int fatte, int totali)>& avanzamento = {});

} // namespace lvx

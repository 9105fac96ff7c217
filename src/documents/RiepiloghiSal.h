#pragma once

#include "documents/ContestoDocumento.h"

#include <QList>
#include <QString>

namespace lvx {

class FileIni;

namespace stampa {
class SpoolStampa;
}

// The summaries the progress-statement window prints in its other modes: code by code, what the contract
// or the bill of quantities foresees beside what has been executed up to statement N. The variation check
// lists the contract's measured-works categories with their contract amounts; the financing, labour and
// supplementary summaries list the codes of the coding the contract names for each (Appalto's Codifica2,
// 3, 4) with the bill's amounts. The executed amounts are the books' valuation at the offered prices (what
// the books store as Importo once recalculated): measured books 1..N and, for the codings, lump-sum book N
// (the lump-sum books are cumulative). Amounts whose code is empty or not in the list are summed on a
// last line "non codificato", so the lines add up to what was executed. They only read the job.

struct DefinizioneRiepilogoSal {
    int modo = 0; // ModoSAL
    QString sezione; // layout section
    QString suffissoPdf;
    QString titoloFinestra; // the window's caption in this mode ("" keeps the statement's)
    const CampoSchema* codiceMisura = nullptr; // the measurement's field the amounts are grouped by
    const CampoSchema* codificaAppalto = nullptr; // the contract field naming the coding (none: the categories)
};

// The summary of a ModoSAL (1, 3, 4, 5); nullptr for the statement (0) and anything else.
const DefinizioneRiepilogoSal* definizioneRiepilogoSal(int modo);

struct RigaRiepilogoSal {
    QString codice;
    QString descrizione;
    double previsto = 0;
    double eseguito = 0;
};

struct RiepilogoSal {
    // The lines of the list whose code is not blank, in list order (a code listed twice takes its
    // amounts on its first line).
    QList<RigaRiepilogoSal> righe;
    // The amounts whose code is empty or not in the list; printed when one of them is not 0.
    RigaRiepilogoSal nonCodificato;
    // No list to summarise by (no coding chosen, a coding without title or code list): an empty table.
    bool senzaElenco = false;
};

// The figures of the summary of mode modo for statement N of the context.
Risultato<RiepilogoSal> CalcolaRiepilogoSal(Archivio& lavoro, const ContestoDocumento& contesto,
                                            const DefinizioneRiepilogoSal& definizione);

// The summary laid out into the spool, which it opens and closes: under each page's heading
// ("STATO AVANZAMENTO LAVORI N. " and N, the window's title) the table, going on over as many pages as
// its lines need.
Esito StampaRiepilogoSal(stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& contesto,
                         const FileIni& ini, const DefinizioneRiepilogoSal& definizione);

} // namespace lvx

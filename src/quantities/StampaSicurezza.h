#pragma once

#include "quantities/Sicurezza.h"
#include "quantities/StampeLavoro.h"

namespace lvx {

// `StampaQuadroEconomico`: the one-page project cost summary into the spool, which it opens and closes:
// A. the bill's amounts and labour by trade group, B. the safety charges included in the general
// expenses with the four percentage tables, C. the cost summary, D.-F. the labour for the preliminary
// notice, the minimum labour share and its tolerance, G. the men-days of each typical squad. The figures
// come from sicurezza::calcola on the job's amounts and these inputs (empty inputs count as 0), so they
// are those the window shows. A missing layout section, an archive that cannot be read or a spool
// that fails give the error and leave nothing open.
Esito StampaQuadroEconomico(stampa::SpoolStampa& spool, const LavoroInStampa& lavoro,
                            const sicurezza::Ingressi& ingressi);

// The layout sections the summary reads from the settings file.
const QStringList& sezioniLayoutSicurezza();

// The PDF the preview exports the summary to: the job's path without its extension, then "_SIC.pdf".
QString nomePdfSicurezza(const QString& percorsoLavoro);

} // namespace lvx

#pragma once

#include <QStringList>
#include <QTextStream>

namespace lvx::cli {

// Runs one command of the command-line companion; returns the process exit status. Every command follows
// the rules of cli/Argomenti.h: its own archive first, other archives as options, "-o PATH" for the file
// it writes, an existing file to write refused (exit 1) unless --sovrascrivi, options anywhere, a wrong
// option or argument a usage error (exit 2, the usage text), 0 only on success.
//   nuovo PATH   creates a job archive as "&Nuovo lavoro" does and prints its path (never over a file)
//   info PATH    prints an archive's version and its tables with their row counts (read-only)
//   cerca PATH [--sezione S] [--gruppo G] [--tipo T] [--codice C] [WORDS...]
//                prints the rows of a price list's browser list for those filters (RicercaDocumenti),
//                after making the browser's indexes where the file can be written (preparaElenco)
//   importa FILE -o NEW.EPU [--formato six|xpwe|csv] [--listino N] [--separatore S] [--codifica C]
//                [--togli-prefisso P] [--colonne field=COL,...] [--mappa NAME] [--prova] [--sovrascrivi]
//                imports a published price list into a new archive and prints the examination's counts
//                and its reports; --prova writes nothing. Exits 1 when nothing can be imported.
//   genera-elenco PATH [VOCI] [SEME] [--sovrascrivi]
//                makes a synthetic price list (generaElenco) and prints what it wrote
//   genera-lavoro PATH [RIGHE] [SEME] [--sovrascrivi]
//                makes a synthetic job with RIGHE measurement lines (generaLavoro) and prints what it wrote
//   genera-contabilita PATH [MISURE] [SEME] [--sovrascrivi]
//                makes a synthetic let contract with MISURE measurements in its books (generaContabilita)
//                and prints what it wrote
//   genera-listino --formato six|xpwe|csv --voci N -o FILE [--seme S] [--descrizioni-lunghe] [--stranezze]
//                [--codici lettere|regionali] [--prefisso P] [--codifica C] [--separatore S]
//                [--computo-prima] [--sovrascrivi]
//                writes a synthetic published price list (generaListino) and prints what it wrote
//   stampa computo JOB.LVX -o OUT.pdf [--senza-importi] [--pagine LIST] [--riferimento EARLIER.LVX]
//                [--sovrascrivi]
//   stampa elenco JOB.LVX -o OUT.pdf [--pagine LIST] [--sovrascrivi]
//   stampa confronto JOB.LVX --riferimento EARLIER.LVX -o OUT.pdf [--sovrascrivi]
//   stampa qe JOB.LVX -o OUT.pdf [--sovrascrivi]
//                lays the bill of quantities (StampaComputo; the variant against EARLIER), the unit price
//                list (StampaElencoPrezzi), the comparison with EARLIER (StampaQuadro) or the project cost
//                summary (StampaQuadroEconomico, from the inputs the job keeps, else the settings file's
//                squads) out with the job's formats and the settings file's layouts, as the program does,
//                and writes it with EsportaPDF; the jobs are opened read-only
int esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err);

} // namespace lvx::cli

#pragma once

#include <QStringList>
#include <QTextStream>

namespace lvx::cli {

// Runs one command of the command-line companion; returns the process exit status.
//   nuovo PATH   creates a job archive as "&Nuovo lavoro" does and prints its path
//   info PATH    prints an archive's version and its tables with their row counts
//   cerca PATH [--sezione S] [--gruppo G] [--tipo T] [--codice C] [WORDS...]
//                prints the rows of a price list's browser list for those filters (RicercaDocumenti),
//                after making the browser's indexes where the file can be written (preparaElenco)
//   importa FILE -o NEW.EPU [--formato six|xpwe|csv] [--listino N] [--separatore S] [--codifica C]
//                [--togli-prefisso P] [--colonne field=COL,...] [--mappa NAME] [--prova]
//                imports a published price list into a new archive (never over an existing file) and
//                prints the examination's counts and its reports; --prova writes nothing. Exits 1 when
//                nothing can be imported or the target exists.
//   genera-lavoro PATH [RIGHE] [SEME]
//                makes a synthetic job with RIGHE measurement lines (generaLavoro), never over an existing
//                file (exit 1), and prints what it wrote
int esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err);

} // namespace lvx::cli

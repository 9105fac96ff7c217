#pragma once

#include "base/Errore.h"

#include <QStringList>
#include <QTextStream>

// What the command files of lvx-cli share: the usage text, the two ways a command fails, and the
// commands esegui dispatches to outside ComandiCli.cpp. Each command is handed the arguments after its
// name and returns the exit status (cli/Argomenti.h).

namespace lvx::cli {

// The usage text of every command, in Italian.
extern const char* const uso;

// "Errore N: description" on err; returns esitoErrore.
int errore(QTextStream& err, const Errore& e);
// The usage error's message and the usage text on err; returns esitoUso.
int erroreUso(QTextStream& err, const Errore& e);

int generaLavoro(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int generaElenco(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int generaContabilita(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int generaListino(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int stampa(const QStringList& argomenti, QTextStream& out, QTextStream& err);

} // namespace lvx::cli

#pragma once

#include "base/Errore.h"
#include "base/Risultato.h"
#include "state/StatoProgramma.h"

#include <QStringList>
#include <QTextStream>

// What the command files of lvx-cli share: the usage text, the two ways a command fails, and the
// commands esegui dispatches to outside ComandiCli.cpp. Each command is handed the arguments after its
// name and returns the exit status (cli/Argomenti.h).

namespace lvx {
class Archivio;
class FileIni;
}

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
// "stampa libretto": the accounting documents of a contract.
bool documentoContabile(const QString& tipo);
int stampaDocumento(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int importaComputo(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int esportaComputo(const QStringList& argomenti, QTextStream& out, QTextStream& err);

// What the print commands share: the settings file the reports are laid out with (the user's when there
// is one, never created here, else the default), the formats a job is printed with and the pages' logo.
QString percorsoImpostazioni();
Risultato<FormatiNumerici> formatiDelLavoro(Archivio& lavoro, const FileIni& ini);
QString logo();

} // namespace lvx::cli

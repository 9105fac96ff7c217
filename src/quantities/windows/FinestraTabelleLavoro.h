#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace lvx {

class Archivio;
class FileIni;
class FinestraTabellaGriglia;
class Interazione;

// "Tabelle LVX - <table>": one of the job's classification tables ("Blocchi", "Sezioni", "Gruppi")
// edited as a grid, modally, and saved when the window closes (after a question). A job that cannot be
// written is shown read-only.

// The window, filled and not yet shown; nothing when nome is not one of the three tables or the table
// cannot be read (the error was shown: an empty grid saved on close would empty the table).
std::unique_ptr<FinestraTabellaGriglia> creaTabelleLavoro(Archivio& lavoro, const QString& nome, Interazione& interazione,
                                                          FileIni* ini, QWidget* parent);

// Opens it modally; false when nome is not one of the three tables.
bool apriTabelleLavoro(Archivio& lavoro, const QString& nome, Interazione& interazione, FileIni* ini, QWidget* parent);

} // namespace lvx

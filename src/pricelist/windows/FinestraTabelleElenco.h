#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace lvx {

class Archivio;
class FileIni;
class FinestraTabellaGriglia;
class Interazione;

// "Tabelle EPU - <table>": one of the price list's classification tables ("Sezioni", "Gruppi",
// "Capitoli", "Tipi") edited as a grid, modally, and saved when the window closes. The section and group
// columns choose from sezioni and gruppi ("code - description" entries, without an "all" entry).
// Gives false when nome is not one of the four tables.
bool apriTabelleElenco(Archivio& elenco, const QString& nome, const QStringList& sezioni, const QStringList& gruppi,
                       Interazione& interazione, FileIni* ini, QWidget* parent);

// The window, filled and not yet shown; nothing when nome is not one of the four tables or the table
// cannot be read (the error was shown: an empty grid saved on close would empty the table).
std::unique_ptr<FinestraTabellaGriglia> creaTabelleElenco(Archivio& elenco, const QString& nome,
                                                          const QStringList& sezioni, const QStringList& gruppi,
                                                          Interazione& interazione, FileIni* ini, QWidget* parent);

} // namespace lvx

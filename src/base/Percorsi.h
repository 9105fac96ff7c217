#pragma once

#include <QString>

namespace lvx {

// The path with its file name's extension taken off (from the file name's last dot, whatever dots the
// folders have): "/Dati.2012/Strada.LVX" gives "/Dati.2012/Strada". A name that only starts with a dot
// keeps it.
QString percorsoSenzaEstensione(const QString& percorso);

// The name proposed for a new archive made from file (an import): beside it, with its base name and the
// extension given (".EPU", ".LVX"); " (2)", " (3)", ... added while a file of that name exists, in the
// extension's upper or lower case.
QString nomeNuovoArchivio(const QString& file, const QString& estensione);

} // namespace lvx

#pragma once

#include <QString>

namespace lvx {

// The path with its file name's extension taken off (from the file name's last dot, whatever dots the
// folders have): "/Dati.2012/Strada.LVX" gives "/Dati.2012/Strada". A name that only starts with a dot
// keeps it.
QString percorsoSenzaEstensione(const QString& percorso);

} // namespace lvx

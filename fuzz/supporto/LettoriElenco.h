#pragma once

#include "pricelist/LettoreElenco.h"

#include <QByteArray>

namespace lvx::fuzz {

// Reads all of a reader made on bytes and checks what holds for every price-list reader: the read ends
// (at the end or with an error that gives its line), every item has a trimmed code, every element begins
// on a line of the file and after the one before it, figures read are within their limits and flagged
// ones say why, the progress never passes the size. Returns the elements read.
QList<ElementoLetto> controllaLettura(LettoreElenco& lettore, const QByteArray& byte);

} // namespace lvx::fuzz

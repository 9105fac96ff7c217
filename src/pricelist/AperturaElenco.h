#pragma once

#include "archive/Archivio.h"

#include <memory>

namespace lvx {

// Opens a price-list archive (".EPU") for browsing and editing: for writing when the file allows it,
// read-only otherwise (Archivio::solaLettura then says so). A file that is not a price list, or whose
// tables differ from a price list's, is refused with a message that says so: read as a price list it
// would only fail later, in a window.
Risultato<std::unique_ptr<Archivio>> apriElencoPrezzi(const QString& percorso);

} // namespace lvx

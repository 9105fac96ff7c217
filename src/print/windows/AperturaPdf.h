#pragma once

#include <QString>

namespace lvx::stampa {

// Opens an exported PDF with the program the desktop associates with PDF files; false when none could
// be started.
bool apriPdf(const QString& file);

} // namespace lvx::stampa

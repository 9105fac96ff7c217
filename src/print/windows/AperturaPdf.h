#pragma once

#include <QString>

namespace lvx::stampa {

// Opens an exported PDF with the program the desktop associates with PDF files; false when none could
// be started.
bool ApriPdf(const QString& file);

} // namespace lvx::stampa

/*
 * Hands the path to the desktop as a local file URL and reports whether it opened.
 */
#include "print/windows/AperturaPdf.h"

#include <QDesktopServices>
#include <QUrl>

namespace lvx::stampa {

bool apriPdf(const QString& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace lvx::stampa

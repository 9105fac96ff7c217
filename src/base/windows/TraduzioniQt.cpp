/*
 * Loads Qt's Italian qtbase catalogue from Qt's translations folder into a translator owned by the
 * application and installs it. A translator that fails to load is deleted instead.
 */
#include "base/windows/TraduzioniQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lvx {

bool caricaTraduzioniQt(QCoreApplication& applicazione) {
    auto* traduzioni = new QTranslator(&applicazione);
    const bool caricate = traduzioni->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (caricate)
        QCoreApplication::installTranslator(traduzioni);
    else
        delete traduzioni;
    return caricate;
}

} // namespace lvx

#include "state/StatoProgramma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace lvx {

std::array<QString, 15> nomiTabellePredefiniti() {
    return {QStringLiteral("Parametri"),
            QStringLiteral("Capitoli"),
            QStringLiteral("Tipi"),
            QStringLiteral("Descrizioni"),
            QStringLiteral("Prezzi"),
            QStringLiteral("Dati Generali"),
            QStringLiteral("Categorie"),
            QString(),
            QStringLiteral("EPU"),
            QStringLiteral("Computo"),
            QStringLiteral("Libretto delle misure"),
            QStringLiteral("Appalto"),
            QStringLiteral("Stampa certificati"),
            QStringLiteral("Prezzi Offerti"),
            QStringLiteral("Lavori a corpo")};
}

QString preparaCartellaProgramma(QString* errore) {
    const QString cartella =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lvx");
    if (!QDir().mkpath(cartella)) {
        if (errore)
            *errore = QStringLiteral("Impossibile creare la cartella dei dati %1").arg(cartella);
        return {};
    }
    const QString esempio = cartella + QStringLiteral("/Esempio.EPU");
    const QString segno = cartella + QStringLiteral("/.esempio-copiato");
    // The sample is offered once: a user who deletes it does not get it back.
    if (!QFileInfo::exists(esempio) && !QFileInfo::exists(segno)) {
        if (QFile::copy(QStringLiteral(":/esempi/Esempio.EPU"), esempio))
            QFile::setPermissions(esempio, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile f(segno);
        if (f.open(QIODevice::WriteOnly))
            f.write("Elenco prezzi di esempio copiato al primo avvio.\n");
    }
    return cartella;
}


} // namespace lvx

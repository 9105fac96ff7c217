#include "state/StatoProgramma.h"

#include "archive/NomiSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace lvx {

std::array<QString, slotTabelle::numero> nomiTabellePredefiniti() {
    // "Descrizioni" and "Categorie" are slot names no archive has a table for: the list skips them.
    return {tabelle::Parametri.nome(),
            tabelle::Capitoli.nome(),
            tabelle::Tipi.nome(),
            QStringLiteral("Descrizioni"),
            tabelle::Prezzi.nome(),
            tabelle::DatiGenerali.nome(),
            QStringLiteral("Categorie"),
            QString(),
            tabelle::Epu.nome(),
            tabelle::Computo.nome(),
            tabelle::LibrettoMisure.nome(),
            tabelle::Appalto.nome(),
            tabelle::StampaCertificati.nome(),
            tabelle::PrezziOfferti.nome(),
            tabelle::LavoriACorpo.nome()};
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

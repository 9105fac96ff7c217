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

Risultato<QString> preparaCartellaProgramma() {
    const QString cartella =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lvx");
    if (!QDir().mkpath(cartella))
        return Errore{Errore::ErroreDisco, QStringLiteral("Impossibile creare la cartella dei dati %1").arg(cartella)};
    return cartella;
}

Risultato<void> copiaElencoDiEsempio(const QString& cartella) {
    const QString esempio = cartella + QStringLiteral("/Esempio.EPU");
    const QString segno = cartella + QStringLiteral("/.esempio-copiato");
    // The sample is offered once: a user who deletes it does not get it back. The mark is left only once
    // the copy is there, so a copy that failed is tried again at the next start.
    if (!QFileInfo::exists(esempio) && !QFileInfo::exists(segno)) {
        QFile origine(QStringLiteral(":/esempi/Esempio.EPU"));
        if (!origine.copy(esempio))
            return Errore{Errore::ErroreDisco, QStringLiteral("Impossibile copiare l'elenco prezzi di esempio in %1: %2")
                                                   .arg(cartella, origine.errorString())};
        QFile::setPermissions(esempio, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile f(segno);
        if (!f.open(QIODevice::WriteOnly) || f.write("Elenco prezzi di esempio copiato al primo avvio.\n") < 0)
            return Errore{Errore::ErroreDisco,
                          QStringLiteral("Impossibile scrivere nella cartella dei dati %1: %2").arg(cartella, f.errorString())};
    }
    return {};
}

} // namespace lvx

#include "archive/VerificaVersione.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"

namespace lvx {

TipoArchivio riconosciArchivio(Archivio& archivio) {
    const QStringList tabelle = archivio.tabelle();
    if (tabelle.contains(QStringLiteral("Versione"), Qt::CaseInsensitive))
        return TipoArchivio::Lavoro;
    if (tabelle.contains(QStringLiteral("Voci"), Qt::CaseInsensitive) &&
        tabelle.contains(QStringLiteral("Prezzi"), Qt::CaseInsensitive))
        return TipoArchivio::Elenco;
    return TipoArchivio::Sconosciuto;
}

EsitoVersione VerificaVersione(const QString& percorso) {
    EsitoVersione esito;
    auto archivio = Archivio::apri(percorso, Archivio::Modo::SolaLettura, &esito.errore);
    if (!archivio)
        return esito;
    esito.stato = EsitoVersione::Stato::VersioneDiversa;
    if (!archivio->haTabella(QStringLiteral("Versione")))
        return esito;
    const auto riga = archivio->primoRecord(QStringLiteral("Versione"));
    if (!riga)
        return esito;
    bool ok = false;
    const double v = riga->valore(0).toString().trimmed().toDouble(&ok);
    if (!ok)
        return esito;
    esito.versione = v;
    if (v == schema::versioneLavoro)
        esito.stato = EsitoVersione::Stato::Compatibile;
    return esito;
}

} // namespace lvx

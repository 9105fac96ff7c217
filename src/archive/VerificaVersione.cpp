#include "archive/VerificaVersione.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"

#include <algorithm>

namespace lvx {

Risultato<TipoArchivio> riconosciArchivio(Archivio& archivio) {
    const auto nomi = archivio.tabelle();
    if (!nomi)
        return nomi.errore();
    if (nomi->contains(tabelle::Voci.nome(), Qt::CaseInsensitive) && nomi->contains(tabelle::Prezzi.nome(), Qt::CaseInsensitive) &&
        !nomi->contains(tabelle::Versione.nome(), Qt::CaseInsensitive))
        return TipoArchivio::Elenco;
    // A job archive is known by its tables, "Versione" or not: one that lost it is still a job, of
    // another version.
    for (const DefinizioneTabella& t : schema::tabelleLavoro()) {
        const bool ancheNegliElenchi = std::any_of(schema::tabelleElenco().begin(), schema::tabelleElenco().end(),
                                                   [&](const DefinizioneTabella& e) { return e.nome.compare(t.nome, Qt::CaseInsensitive) == 0; });
        if (!ancheNegliElenchi && nomi->contains(t.nome, Qt::CaseInsensitive))
            return TipoArchivio::Lavoro;
    }
    return TipoArchivio::Sconosciuto;
}

EsitoVersione VerificaVersione(Archivio& archivio) {
    EsitoVersione esito;
    const auto haVersione = archivio.haTabella(tabelle::Versione);
    if (!haVersione) {
        esito.errore = haVersione.errore();
        return esito;
    }
    esito.stato = EsitoVersione::Stato::VersioneDiversa;
    if (!*haVersione)
        return esito;
    const auto riga = archivio.primoRecord(tabelle::Versione);
    if (!riga) {
        esito.stato = EsitoVersione::Stato::FileNonValido;
        esito.errore = riga.errore();
        return esito;
    }
    if (!*riga)
        return esito;
    bool ok = false;
    const double v = (*riga)->valore(campi::versione::NumeroVersione).toString().trimmed().toDouble(&ok);
    if (!ok)
        return esito;
    esito.versione = v;
    if (v == schema::versioneLavoro)
        esito.stato = EsitoVersione::Stato::Compatibile;
    return esito;
}

} // namespace lvx

namespace lvx {

EsitoVersione VerificaVersione(const QString& percorso) {
    auto archivio = Archivio::apri(percorso, Archivio::Modo::SolaLettura);
    if (!archivio) {
        EsitoVersione esito;
        esito.errore = archivio.errore();
        return esito;
    }
    return VerificaVersione(**archivio);
}

} // namespace lvx

/*
 * Tells a job archive from a price list, reads a job's schema version and compares its tables with
 * the schema registry. apriLavoroVerificato chains these steps: open, riconosciArchivio,
 * VerificaVersione, which calls controllaSchema only when the version matches. Each step stops at
 * its first error, and the open archive reaches the caller only when every step passes. differenza
 * reports just the first mismatch of a table, and controllaSchema stops at the first table that
 * has one.
 */
#include "archive/VerificaVersione.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"

#include <algorithm>

namespace lvx {

Risultato<TipoArchivio> riconosciArchivio(Archivio& archivio) {
    const auto nomi = archivio.tabelle();
    if (!nomi)
        return nomi.errore();
    // The price-list test comes first. A file with "Voci", "Prezzi" and "Versione" falls through
    // to the job test.
    if (nomi->contains(tabelle::Voci.nome(), Qt::CaseInsensitive) && nomi->contains(tabelle::Prezzi.nome(), Qt::CaseInsensitive) &&
        !nomi->contains(tabelle::Versione.nome(), Qt::CaseInsensitive))
        return TipoArchivio::Elenco;
    // A job archive is known by its tables, "Versione" or not: one that lost it is still a job, of
    // another version.
    for (const DefinizioneTabella& t : schema::tabelleLavoro()) {
        // A table that both registries define says nothing about the kind of archive, so only
        // tables unique to the job registry count. One of them is enough.
        const bool ancheNegliElenchi = std::any_of(schema::tabelleElenco().begin(), schema::tabelleElenco().end(),
                                                   [&](const DefinizioneTabella& e) { return e.nome.compare(t.nome, Qt::CaseInsensitive) == 0; });
        if (!ancheNegliElenchi && nomi->contains(t.nome, Qt::CaseInsensitive))
            return TipoArchivio::Lavoro;
    }
    // For example, an archive with no tables ends here.
    return TipoArchivio::Sconosciuto;
}

EsitoVersione VerificaVersione(Archivio& archivio) {
    EsitoVersione esito;
    const auto haVersione = archivio.haTabella(tabelle::Versione);
    if (!haVersione) {
        esito.errore = haVersione.errore();
        return esito;
    }
    // From here on every early return is VersioneDiversa with no error: no "Versione" table, an
    // empty one, or a number that cannot be read. Only a failed table lookup keeps the default
    // FileNonValido.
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
    // The value is read through its text and trimmed, so both a number and a text such as " 2012 "
    // parse to 2012.
    const double v = (*riga)->valore(campi::versione::NumeroVersione).toString().trimmed().toDouble(&ok);
    if (!ok)
        return esito;
    esito.versione = v;
    // A different number such as 2011 returns VersioneDiversa, with versione filled in.
    if (v != schema::versioneLavoro)
        return esito;
    // Only a file of the right version reaches the structure check. A mismatch there turns the
    // outcome into FileNonValido and carries its message.
    if (auto schemaUguale = controllaSchema(archivio, Registro::Lavoro); !schemaUguale) {
        esito.stato = EsitoVersione::Stato::FileNonValido;
        esito.errore = schemaUguale.errore();
        return esito;
    }
    esito.stato = EsitoVersione::Stato::Compatibile;
    return esito;
}

namespace {

QString descriviCampo(const DefinizioneCampo& c) {
    // For example, a Text field of size 50 named Nota prints as 'Nota' Text(50).
    const QString tipo = nomeTipo(c.tipo) + (c.tipo == TipoCampo::Text ? QStringLiteral("(%1)").arg(c.dimensione) : QString());
    return QStringLiteral("'%1' %2").arg(c.nome, tipo);
}

// The first difference between a table as the file holds it and as the registry defines it; empty when
// they agree.
QString differenza(const DefinizioneTabella& nelFile, const DefinizioneTabella& atteso) {
    // Walks to the end of the longer list so that missing or extra trailing fields are reported.
    // Names compare without case, size counts only for Text, and zeroLength and autoIncremento are
    // not compared.
    for (int i = 0; i < std::max(nelFile.campi.size(), atteso.campi.size()); ++i) {
        if (i >= nelFile.campi.size())
            return QStringLiteral("manca il campo %1").arg(descriviCampo(atteso.campi[i]));
        if (i >= atteso.campi.size())
            return QStringLiteral("il campo %1 è in più").arg(descriviCampo(nelFile.campi[i]));
        const DefinizioneCampo& f = nelFile.campi[i];
        const DefinizioneCampo& a = atteso.campi[i];
        const bool uguale = f.nome.compare(a.nome, Qt::CaseInsensitive) == 0 && f.tipo == a.tipo &&
                            (f.tipo != TipoCampo::Text || f.dimensione == a.dimensione);
        if (!uguale)
            return QStringLiteral("al posto %1 c'è il campo %2 invece di %3").arg(i + 1).arg(descriviCampo(f), descriviCampo(a));
    }
    // The keys are joined before comparing, so the same fields in another order count as a
    // difference.
    if (nelFile.chiave.join(QLatin1Char('|')).compare(atteso.chiave.join(QLatin1Char('|')), Qt::CaseInsensitive) != 0)
        return QStringLiteral("la chiave è (%1) invece di (%2)")
            .arg(nelFile.chiave.join(QStringLiteral(", ")), atteso.chiave.join(QStringLiteral(", ")));
    return {};
}

} // namespace

Risultato<void> controllaSchema(Archivio& archivio, Registro registro) {
    QList<const DefinizioneTabella*> registrate;
    // The job registry also covers "Sicurezza", which a job may or may not have yet.
    if (registro == Registro::Lavoro) {
        for (const DefinizioneTabella& t : schema::tabelleLavoro())
            registrate << &t;
        registrate << &schema::tabellaSicurezza();
    } else {
        for (const DefinizioneTabella& t : schema::tabelleElenco())
            registrate << &t;
    }
    const auto nomi = archivio.tabelle();
    if (!nomi)
        return nomi.errore();
    for (const DefinizioneTabella* atteso : registrate) {
        // A registered table the file lacks is skipped, and tables only the file has are never
        // examined.
        if (!nomi->contains(atteso->nome, Qt::CaseInsensitive))
            continue;
        const auto nelFile = archivio.struttura(atteso->nome);
        if (!nelFile)
            return nelFile.errore();
        if (const QString d = differenza(*nelFile, *atteso); !d.isEmpty())
            return Errore{Errore::FormatoNonRiconosciuto,
                          QStringLiteral("La tabella '%1' dell'archivio '%2' non ha la struttura attesa: %3.")
                              .arg(atteso->nome, archivio.percorso(), d)};
    }
    return {};
}

} // namespace lvx

namespace lvx {

EsitoVersione VerificaVersione(const QString& percorso) {
    auto archivio = Archivio::apri(percorso, Archivio::Modo::SolaLettura);
    // An archive that cannot be opened leaves the default FileNonValido, carrying the opening
    // error.
    if (!archivio) {
        EsitoVersione esito;
        esito.errore = archivio.errore();
        return esito;
    }
    return VerificaVersione(**archivio);
}

Risultato<std::unique_ptr<Archivio>> apriLavoroInLettura(const QString& percorso) {
    return apriLavoroVerificato(percorso, Archivio::Modo::SolaLettura);
}

Risultato<std::unique_ptr<Archivio>> apriLavoroVerificato(const QString& percorso, Archivio::Modo modo) {
    auto aperto = Archivio::apri(percorso, modo);
    if (!aperto)
        return aperto.errore();
    const auto tipo = riconosciArchivio(**aperto);
    if (!tipo)
        return tipo.errore();
    // Both Elenco and Sconosciuto are refused here.
    if (*tipo != TipoArchivio::Lavoro)
        return Errore{Errore::FormatoNonRiconosciuto,
                      QStringLiteral("Il file '%1' non è un archivio di lavoro.").arg(percorso)};
    const EsitoVersione versione = VerificaVersione(**aperto);
    // An unreadable file returns its own error. Any other incompatible outcome, such as
    // VersioneDiversa, gets the generic conversion message prefixed with the path.
    if (versione.stato == EsitoVersione::Stato::FileNonValido)
        return versione.errore;
    if (!versione.compatibile())
        return Errore{Errore::FormatoNonRiconosciuto, QStringLiteral("%1: %2").arg(percorso, messaggioFormatoNonCompatibile)};
    return std::move(*aperto);
}

} // namespace lvx

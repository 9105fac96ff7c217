#include "cli/ComandiCli.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "archive/VerificaVersione.h"
#include "shell/GestioneLavori.h"

namespace lvx::cli {

namespace {

constexpr int esitoOk = 0;
constexpr int esitoErrore = 1;
constexpr int esitoUso = 2;

const char* uso =
    "Uso:\n"
    "  lvx-cli nuovo PERCORSO   crea un nuovo archivio di lavoro (.LVX) e ne stampa il percorso\n"
    "  lvx-cli info PERCORSO    mostra la versione e le tabelle di un archivio, con il numero di righe\n";

int errore(QTextStream& err, const Errore& e) {
    err << "Errore " << e.numero << ": " << e.descrizione << "\n";
    return esitoErrore;
}

int nuovo(const QString& scelto, QTextStream& out, QTextStream& err) {
    const auto nome = GestioneLavori::nomeNuovoLavoro(scelto);
    if (!nome)
        return errore(err, nome.errore());
    const QString& percorso = *nome;
    if (const auto creato = GestioneLavori::creaArchivioLavoro(percorso); !creato)
        return errore(err, creato.errore());
    out << percorso << "\n";
    return esitoOk;
}

int info(const QString& percorso, QTextStream& out, QTextStream& err) {
    auto aperto = Archivio::apri(percorso, Archivio::Modo::SolaLettura);
    if (!aperto)
        return errore(err, aperto.errore());
    Archivio& archivio = **aperto;
    const auto tipoArchivio = riconosciArchivio(archivio);
    if (!tipoArchivio)
        return errore(err, tipoArchivio.errore());
    QString tipo;
    std::optional<double> versione;
    switch (*tipoArchivio) {
    case TipoArchivio::Lavoro: {
        const EsitoVersione esito = VerificaVersione(archivio);
        if (esito.stato == EsitoVersione::Stato::FileNonValido)
            return errore(err, esito.errore);
        if (!esito.compatibile()) {
            err << messaggioFormatoNonCompatibile << "\n";
            return esitoErrore;
        }
        tipo = QStringLiteral("lavoro");
        versione = esito.versione;
        break;
    }
    case TipoArchivio::Elenco:
        tipo = QStringLiteral("elenco prezzi");
        break;
    case TipoArchivio::Sconosciuto:
        err << "Il file '" << percorso << "' non è un archivio di lavoro né un elenco prezzi.\n";
        return esitoErrore;
    }
    const auto nomi = archivio.tabelle();
    if (!nomi)
        return errore(err, nomi.errore());
    const QStringList& tabelle = *nomi;
    out << "Archivio: " << percorso << "\n";
    out << "Tipo: " << tipo << "\n";
    if (versione)
        out << "Versione: " << *versione << "\n";
    out << "Tabelle: " << tabelle.size() << "\n";
    for (const QString& t : tabelle) {
        const auto righe = archivio.contaRighe(t);
        if (!righe)
            return errore(err, righe.errore());
        out << "  " << qSetFieldWidth(28) << Qt::left << t << qSetFieldWidth(0) << *righe << "\n";
    }
    return esitoOk;
}

} // namespace

int esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    if (argomenti.size() != 2) {
        err << uso;
        return esitoUso;
    }
    const QString& comando = argomenti[0];
    if (comando == QLatin1String("nuovo"))
        return nuovo(argomenti[1], out, err);
    if (comando == QLatin1String("info"))
        return info(argomenti[1], out, err);
    err << "Comando sconosciuto: " << comando << "\n" << uso;
    return esitoUso;
}

} // namespace lvx::cli

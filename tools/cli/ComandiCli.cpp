#include "cli/ComandiCli.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "archive/VerificaVersione.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/RicercaElenco.h"
#include "shell/GestioneLavori.h"

#include <algorithm>
#include <optional>

namespace lvx::cli {

namespace {

constexpr int esitoOk = 0;
constexpr int esitoErrore = 1;
constexpr int esitoUso = 2;

const char* uso =
    "Uso:\n"
    "  lvx-cli nuovo PERCORSO   crea un nuovo archivio di lavoro (.LVX) e ne stampa il percorso\n"
    "  lvx-cli info PERCORSO    mostra la versione e le tabelle di un archivio, con il numero di righe\n"
    "  lvx-cli cerca PERCORSO [--sezione S] [--gruppo G] [--tipo T] [--codice C] [PAROLE...]\n"
    "                           mostra le voci di un elenco prezzi che rispondono ai filtri\n";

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

// The filters of "cerca": options with their value, the other arguments are the words. Nothing when an
// option lacks its value.
std::optional<FiltroElenco> filtroDaArgomenti(const QStringList& argomenti) {
    FiltroElenco filtro;
    QStringList parole;
    const QList<std::pair<QString, QString*>> opzioni = {{QStringLiteral("--sezione"), &filtro.sezione},
                                                         {QStringLiteral("--gruppo"), &filtro.gruppo},
                                                         {QStringLiteral("--tipo"), &filtro.tipo},
                                                         {QStringLiteral("--codice"), &filtro.codice}};
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const auto opzione = std::find_if(opzioni.begin(), opzioni.end(),
                                          [&](const auto& o) { return o.first == argomenti[i]; });
        if (opzione == opzioni.end()) {
            parole << argomenti[i];
            continue;
        }
        if (++i >= argomenti.size())
            return std::nullopt;
        *opzione->second = argomenti[i];
    }
    filtro.parole = parole.join(QLatin1Char(' '));
    return filtro;
}

int cerca(const QString& percorso, const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    const auto filtro = filtroDaArgomenti(argomenti);
    if (!filtro) {
        err << uso;
        return esitoUso;
    }
    // Opened for writing where the file allows it, so that the browser's indexes can be made (a
    // read-only file is searched as it is).
    auto aperto = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
    if (!aperto)
        return errore(err, aperto.errore());
    Archivio& archivio = **aperto;
    const auto tipo = riconosciArchivio(archivio);
    if (!tipo)
        return errore(err, tipo.errore());
    if (*tipo != TipoArchivio::Elenco) {
        err << "Il file '" << percorso << "' non è un elenco prezzi.\n";
        return esitoErrore;
    }
    if (const auto schema = controllaSchema(archivio, Registro::Elenco); !schema)
        return errore(err, schema.errore());
    if (const auto pronto = preparaElenco(archivio); !pronto)
        return errore(err, pronto.errore());
    const auto trovate = RicercaDocumenti(archivio, *filtro);
    if (!trovate)
        return errore(err, trovate.errore());
    out << trovate->trovate << " voci trovate";
    if (trovate->trovate > trovate->righe.size())
        out << ", mostrate le prime " << trovate->righe.size();
    out << "\n";
    for (const QStringList& riga : trovate->righe)
        out << riga.join(QLatin1Char('\t')) << "\n";
    return esitoOk;
}

} // namespace

int esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    if (argomenti.size() >= 2 && argomenti[0] == QLatin1String("cerca"))
        return cerca(argomenti[1], argomenti.mid(2), out, err);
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

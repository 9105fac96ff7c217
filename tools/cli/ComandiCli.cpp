#include "cli/ComandiCli.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "archive/VerificaVersione.h"
#include "base/FileIni.h"
#include "generatori/GeneratoreLavori.h"
#include "pricelist/ImportazioneElenco.h"
#include "pricelist/MappeImportazione.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/RicercaElenco.h"
#include "shell/GestioneLavori.h"

#include <QFileInfo>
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
    "                           mostra le voci di un elenco prezzi che rispondono ai filtri\n"
    "  lvx-cli importa FILE -o NUOVO.EPU [--formato six|xpwe|csv] [--listino N] [--separatore ;]\n"
    "                  [--codifica UTF-8|Windows-1252] [--togli-prefisso P] [--colonne campo=COL,...]\n"
    "                  [--mappa NOME] [--prova]\n"
    "                           importa un elenco prezzi pubblicato (SIX, XPWE, CSV) in un nuovo archivio;\n"
    "                           --prova mostra soltanto che cosa si importerebbe\n"
    "  lvx-cli genera-lavoro PERCORSO [RIGHE] [SEME]\n"
    "                           crea un lavoro di prova con un computo di RIGHE righe (200 se omesso)\n";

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

// The options of "importa".
struct ArgomentiImporta {
    QString file, destinazione, colonne, mappa;
    OpzioniImportazione opzioni;
    bool prova = false;
};

// Parses the arguments of "importa"; the error says which one is wrong.
Risultato<ArgomentiImporta> argomentiImporta(const QStringList& argomenti) {
    ArgomentiImporta a;
    const auto sbagliato = [](const QString& testo) { return Errore{Errore::ErroreGenerico, testo}; };
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString& arg = argomenti[i];
        if (arg == QLatin1String("--prova")) {
            a.prova = true;
            continue;
        }
        if (!arg.startsWith(QLatin1Char('-'))) {
            if (!a.file.isEmpty())
                return sbagliato(QStringLiteral("Un solo file da importare: '%1' è di troppo.").arg(arg));
            a.file = arg;
            continue;
        }
        if (i + 1 >= argomenti.size())
            return sbagliato(QStringLiteral("Manca il valore di %1.").arg(arg));
        const QString valore = argomenti[++i];
        if (arg == QLatin1String("-o")) {
            a.destinazione = valore;
        } else if (arg == QLatin1String("--formato")) {
            const QString f = valore.toLower();
            if (f == QLatin1String("six"))
                a.opzioni.lettura.formato = FormatoElenco::Six;
            else if (f == QLatin1String("xpwe"))
                a.opzioni.lettura.formato = FormatoElenco::Xpwe;
            else if (f == QLatin1String("csv"))
                a.opzioni.lettura.formato = FormatoElenco::Csv;
            else
                return sbagliato(QStringLiteral("Formato sconosciuto '%1': six, xpwe o csv.").arg(valore));
        } else if (arg == QLatin1String("--listino")) {
            a.opzioni.lettura.listino = valore;
        } else if (arg == QLatin1String("--separatore")) {
            const QString s = valore == QLatin1String("\\t") || valore == QLatin1String("tab") ? QStringLiteral("\t") : valore;
            if (s.size() != 1)
                return sbagliato(QStringLiteral("Il separatore è un solo carattere: '%1'.").arg(valore));
            a.opzioni.lettura.separatore = s[0];
        } else if (arg == QLatin1String("--codifica")) {
            if (valore.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
                a.opzioni.lettura.codifica = QStringLiteral("UTF-8");
            else if (valore.compare(QLatin1String("Windows-1252"), Qt::CaseInsensitive) == 0)
                a.opzioni.lettura.codifica = QStringLiteral("Windows-1252");
            else
                return sbagliato(QStringLiteral("Codifica sconosciuta '%1': UTF-8 o Windows-1252.").arg(valore));
        } else if (arg == QLatin1String("--togli-prefisso")) {
            a.opzioni.prefissoDaTogliere = valore;
        } else if (arg == QLatin1String("--colonne")) {
            a.colonne = valore;
        } else if (arg == QLatin1String("--mappa")) {
            a.mappa = valore;
        } else {
            return sbagliato(QStringLiteral("Opzione sconosciuta: %1").arg(arg));
        }
    }
    if (a.file.isEmpty())
        return sbagliato(QStringLiteral("Manca il file da importare."));
    if (a.destinazione.isEmpty() && !a.prova)
        return sbagliato(QStringLiteral("Manca il nuovo archivio: -o NUOVO.EPU"));
    return a;
}

// "--colonne codice=COL,prezzo=COL,...": each COL a column's name in the header row or its number from 1.
Risultato<MappaColonne> mappaDaTesto(const QString& testo, const QStringList& colonne, MappaColonne mappa) {
    for (const QString& coppia : testo.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype uguale = coppia.indexOf(QLatin1Char('='));
        const auto campo = campoElencoDaNome(QStringView(coppia).left(uguale < 0 ? 0 : uguale));
        if (uguale < 0 || !campo)
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("In --colonne, '%1' non è campo=COLONNA (campi: codice, descrizione, estesa, "
                                         "um, prezzo, manodopera, sicurezza, capitolo, testo_capitolo, tipo, "
                                         "testo_tipo, famiglia, testo_famiglia).")
                              .arg(coppia)};
        const QString nome = coppia.mid(uguale + 1).trimmed();
        bool numero = false;
        int colonna = nome.toInt(&numero) - 1;
        if (!numero) {
            colonna = -1;
            for (qsizetype c = 0; c < colonne.size(); ++c)
                if (colonne[c].trimmed().compare(nome, Qt::CaseInsensitive) == 0)
                    colonna = static_cast<int>(c);
        }
        if (nome.isEmpty()) {
            colonna = -1; // "campo=" takes the field off the mapping
        } else if (colonna < 0 || colonna >= colonne.size()) {
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("In --colonne, la colonna '%1' non c'è: le colonne sono %2.")
                              .arg(nome, colonne.join(QStringLiteral(", ")))};
        }
        mappa[*campo] = colonna;
    }
    return mappa;
}

// A mapping saved by the import window, laid on the file's header row; the fields whose column the file
// lacks are named on err.
Risultato<MappaSalvata> mappaSalvata(const QString& nome, const QStringList& colonne, MappaColonne& mappa,
                                     QTextStream& err) {
    const FileIni impostazioni(FileIni::percorsoUtente());
    const auto salvata = leggiMappa(impostazioni, nome);
    if (!salvata)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Nessuna mappa di colonne di nome '%1' in %2.").arg(nome, impostazioni.percorso())};
    const MappaApplicata applicata = applicaMappa(*salvata, colonne);
    for (const auto& [campo, colonna] : applicata.mancanti)
        err << "La colonna \"" << colonna << "\" della mappa (" << nomeCampoElenco(campo) << ") non c'è nel file.\n";
    mappa = applicata.colonne;
    return *salvata;
}

QString nomeFormato(FormatoElenco f) {
    switch (f) {
    case FormatoElenco::Six:
        return QStringLiteral("SIX");
    case FormatoElenco::Xpwe:
        return QStringLiteral("XPWE");
    case FormatoElenco::Csv:
        break;
    }
    return QStringLiteral("CSV");
}

int importa(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    auto a = argomentiImporta(argomenti);
    if (!a) {
        err << a.errore().descrizione << "\n" << uso;
        return esitoUso;
    }
    if (!a->destinazione.isEmpty() && QFileInfo::exists(a->destinazione)) {
        err << "Il file '" << a->destinazione << "' esiste già: l'importazione crea sempre un archivio nuovo.\n";
        return esitoErrore;
    }
    const auto profilo = profiloFile(a->file, a->opzioni.lettura.formato);
    if (!profilo)
        return errore(err, profilo.errore());
    OpzioniLettura& lettura = a->opzioni.lettura;
    lettura.formato = profilo->formato;
    if (profilo->formato == FormatoElenco::Csv) {
        MappaColonne mappa = profilo->mappaProposta;
        if (!a->mappa.isEmpty()) {
            auto salvata = mappaSalvata(a->mappa, profilo->colonne, mappa, err);
            if (!salvata)
                return errore(err, salvata.errore());
            if (lettura.separatore.isNull())
                lettura.separatore = salvata->separatore;
            if (lettura.codifica.isEmpty())
                lettura.codifica = salvata->codifica;
        }
        auto scelta = mappaDaTesto(a->colonne, profilo->colonne, mappa);
        if (!scelta) {
            err << scelta.errore().descrizione << "\n";
            return esitoUso;
        }
        lettura.colonne = *scelta;
    }
    out << "Formato: " << nomeFormato(profilo->formato) << "\n";
    out << "Codifica: " << (lettura.codifica.isEmpty() ? profilo->codifica : lettura.codifica) << "\n";
    if (profilo->formato == FormatoElenco::Six && !profilo->listini.isEmpty()) {
        out << "Listini:";
        for (const ListinoSix& l : profilo->listini)
            out << " " << l.id << (l.descrizione.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(l.descrizione));
        out << "\n";
    }
    if (profilo->formato == FormatoElenco::Csv) {
        const QChar s = lettura.separatore.isNull() ? profilo->separatore : lettura.separatore;
        out << "Separatore: " << (s == QLatin1Char('\t') ? QStringLiteral("tab") : QString(s)) << "\n";
        out << "Colonne:";
        for (int c = 0; c < numeroCampiElenco; ++c) {
            const int colonna = lettura.colonne->colonna[c];
            if (colonna >= 0)
                out << " " << nomeCampoElenco(static_cast<CampoElenco>(c)) << "=" << profilo->colonne.value(colonna);
        }
        out << "\n";
    }
    const auto esame = esaminaElenco(a->file, a->opzioni);
    if (!esame)
        return errore(err, esame.errore());
    for (const auto& [etichetta, valore] : conteggiImportazione(*esame))
        out << etichetta << ": " << valore << "\n";
    if (!esame->prefissoProposto.isEmpty())
        out << "Prefisso comune dei codici troppo lunghi: " << esame->prefissoProposto
            << " (--togli-prefisso " << esame->prefissoProposto << ")\n";
    for (const Segnalazione& s : esame->segnalazioni)
        out << "riga " << s.riga << "\t" << nomeGenere(s.genere) << "\t" << s.codice << "\t" << s.motivo << "\n";
    if (esame->vociImportabili == 0) {
        err << "Nessuna voce da importare.\n";
        return esitoErrore;
    }
    if (a->prova)
        return esitoOk;
    const auto importato = importaElenco(a->file, a->destinazione, a->opzioni, *esame);
    if (!importato)
        return errore(err, importato.errore());
    out << "Importate " << importato->vociImportabili << " voci in " << a->destinazione << "\n";
    return esitoOk;
}

// "genera-lavoro PATH [RIGHE] [SEME]": a whole number where one is expected, or the usage.
int generaLavoro(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    if (argomenti.isEmpty() || argomenti.size() > 3) {
        err << uso;
        return esitoUso;
    }
    generatori::OpzioniLavoro opzioni;
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        bool valido = false;
        if (i == 1)
            opzioni.righe = argomenti[i].toInt(&valido);
        else
            opzioni.seme = argomenti[i].toUInt(&valido);
        if (!valido || (i == 1 && opzioni.righe < 1)) {
            err << "Numero non valido: '" << argomenti[i] << "'.\n" << uso;
            return esitoUso;
        }
    }
    const QString& percorso = argomenti[0];
    if (QFileInfo::exists(percorso)) {
        err << "Il file '" << percorso
            << "' esiste già: il lavoro di prova si crea sempre in un file nuovo.\n";
        return esitoErrore;
    }
    const auto fatto = generatori::generaLavoro(percorso, opzioni);
    if (!fatto)
        return errore(err, fatto.errore());
    out << "Lavoro: " << percorso << "\n";
    out << "Blocchi: " << fatto->blocchi << "\n";
    out << "Voci: " << fatto->voci << "\n";
    out << "Righe: " << fatto->righe << "\n";
    out << "Codifiche: " << fatto->codifiche << "\n";
    return esitoOk;
}

} // namespace

int esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    if (argomenti.size() >= 2 && argomenti[0] == QLatin1String("cerca"))
        return cerca(argomenti[1], argomenti.mid(2), out, err);
    if (!argomenti.isEmpty() && argomenti[0] == QLatin1String("importa"))
        return importa(argomenti.mid(1), out, err);
    if (!argomenti.isEmpty() && argomenti[0] == QLatin1String("genera-lavoro"))
        return generaLavoro(argomenti.mid(1), out, err);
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

/*
 * Runs an lvx-cli command: esegui picks it by the first argument and hands it the rest, and the
 * command returns the exit status. The usage text and the two failure printers shared with the
 * other command files live here, along with the commands nuovo, info, cerca and importa. Each
 * command parses its arguments with leggiArgomenti; a parsing failure is a usage error (exit 2)
 * and a later failure an error (exit 1). importa goes in stages: it reads and checks the options,
 * checks that the target may be written, profiles the file, settles the CSV column mapping,
 * examines the file, then writes through scriviUscita.
 */
#include "cli/ComandiCli.h"

#include "cli/Argomenti.h"
#include "cli/Comandi.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "archive/VerificaVersione.h"
#include "base/FileIni.h"
#include "pricelist/ImportazioneElenco.h"
#include "pricelist/MappeImportazione.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/RicercaElenco.h"
#include "shell/GestioneLavori.h"

#include <algorithm>
#include <optional>

namespace lvx::cli {

// Printed on out for --help and on err after every usage error, so it must describe every command
// esegui dispatches.
const char* const uso =
    "Uso:\n"
    "  lvx-cli --version        mostra la versione del programma\n"
    "  lvx-cli --help           mostra questo aiuto\n"
    "  lvx-cli nuovo PERCORSO   crea un nuovo archivio di lavoro (.LVX) e ne stampa il percorso\n"
    "  lvx-cli info PERCORSO    mostra la versione e le tabelle di un archivio, con il numero di righe\n"
    "  lvx-cli cerca PERCORSO [--sezione S] [--gruppo G] [--tipo T] [--codice C] [PAROLE...]\n"
    "                           mostra le voci di un elenco prezzi che rispondono ai filtri\n"
    "  lvx-cli importa FILE -o NUOVO.EPU [--formato six|xpwe|csv] [--listino N] [--separatore ;]\n"
    "                  [--codifica UTF-8|Windows-1252] [--togli-prefisso P] [--colonne campo=COL,...]\n"
    "                  [--mappa NOME] [--prova] [--sovrascrivi]\n"
    "                           importa un elenco prezzi pubblicato (SIX, XPWE, CSV) in un nuovo archivio;\n"
    "                           --prova mostra soltanto che cosa si importerebbe\n"
    "  lvx-cli genera-elenco PERCORSO [VOCI] [SEME] [--sovrascrivi]\n"
    "                           crea un elenco prezzi di prova (.EPU) con VOCI voci (200 se omesso)\n"
    "  lvx-cli genera-lavoro PERCORSO [RIGHE] [SEME] [--sovrascrivi]\n"
    "                           crea un lavoro di prova con un computo di RIGHE righe (200 se omesso)\n"
    "  lvx-cli genera-lavoro NUOVO --variante-di LAVORO [--cambia 10] [--sovrascrivi]\n"
    "                           crea una variante di prova del LAVORO (che non viene modificato): cambia la\n"
    "                           misura di circa il --cambia per cento delle righe (da 0 a 100), toglie e\n"
    "                           aggiunge alcune voci\n"
    "  lvx-cli genera-contabilita PERCORSO [MISURE] [SEME] [--sovrascrivi]\n"
    "                           crea un lavoro di prova appaltato, con i prezzi offerti e da 10 a 24 libretti\n"
    "                           delle misure, a misura e a corpo, per MISURE misure in tutto (2000 se omesso)\n"
    "  lvx-cli genera-listino --formato six|xpwe|csv --voci N -o FILE [--seme S] [--descrizioni-lunghe]\n"
    "                  [--stranezze] [--codici lettere|regionali] [--prefisso P]\n"
    "                  [--codifica utf-8|windows-1252] [--separatore ';'|','] [--computo-prima]\n"
    "                  [--righe-computo N] [--sovrascrivi]\n"
    "                           scrive un listino pubblicato di prova da importare (da 50 a 100000 voci);\n"
    "                           in XPWE con --righe-computo anche il computo di un lavoro di N righe\n"
    "  lvx-cli stampa computo LAVORO.LVX -o FILE.pdf [--senza-importi] [--pagine 3-7]\n"
    "                  [--riferimento PRECEDENTE.LVX] [--sovrascrivi]\n"
    "                           stampa in PDF il computo metrico estimativo (con --riferimento la perizia\n"
    "                           di variante rispetto alla versione precedente del lavoro)\n"
    "  lvx-cli stampa elenco LAVORO.LVX -o FILE.pdf [--pagine 3-7] [--sovrascrivi]\n"
    "                           stampa in PDF l'elenco dei prezzi unitari del lavoro\n"
    "  lvx-cli stampa confronto LAVORO.LVX --riferimento ORIGINARIO.LVX -o FILE.pdf [--sovrascrivi]\n"
    "                           stampa in PDF il quadro comparativo del lavoro con il computo originario\n"
    "  lvx-cli stampa qe LAVORO.LVX -o FILE.pdf [--sovrascrivi]\n"
    "                           stampa in PDF il quadro economico dell'opera con gli oneri della sicurezza\n"
    "  lvx-cli stampa libretto LAVORO.LVX -o FILE.pdf [--sal N] [--timbra] [--sovrascrivi]\n"
    "                           stampa in PDF il libretto delle misure del S.A.L. N (l'ultimo se non indicato)\n"
    "                           con i testi memorizzati; con --timbra scrive nelle misure data e pagina\n"
    "  lvx-cli stampa valutazione LAVORO.LVX -o FILE.pdf [--sal N] [--sovrascrivi]\n"
    "                           stampa in PDF la valutazione dei lavori a corpo del S.A.L. N\n"
    "  lvx-cli stampa registro LAVORO.LVX -o FILE.pdf [--sal N] [--timbra] [--sovrascrivi]\n"
    "                           stampa in PDF il registro di contabilità del S.A.L. N; con --timbra scrive\n"
    "                           nelle misure il numero d'ordine del registro\n"
    "  lvx-cli stampa sal LAVORO.LVX -o FILE.pdf [--sal N] [--sovrascrivi]\n"
    "                           stampa in PDF lo stato d'avanzamento lavori N\n"
    "  lvx-cli stampa conto-finale LAVORO.LVX -o FILE.pdf [--sal N] [--sovrascrivi]\n"
    "                           stampa in PDF lo stato finale dei lavori con il residuo da liquidare\n"
    "  lvx-cli stampa riepilogo LAVORO.LVX --tipo var|fin|mano|supp -o FILE.pdf [--sal N] [--sovrascrivi]\n"
    "                           stampa in PDF il controllo delle variazioni ordinate dal D.L. (var) o\n"
    "                           l'andamento del finanziamento, della manodopera o supplementare al S.A.L. N\n"
    "  lvx-cli stampa sommario LAVORO.LVX -o FILE.pdf [--sal N] [--sviluppi] [--sovrascrivi]\n"
    "                           stampa in PDF il sommario del registro di contabilità N; con --sviluppi\n"
    "                           anche le righe di misura\n"
    "  lvx-cli stampa certificato LAVORO.LVX -o FILE.pdf [--sal N] [--sovrascrivi]\n"
    "                           stampa in PDF il certificato di pagamento N come è stato memorizzato e nomina\n"
    "                           le righe degli importi che i libretti e i certificati attuali cambierebbero\n"
    "  lvx-cli importa-computo FILE.xpwe -o NUOVO.LVX [--togli-prefisso P] [--prova]\n"
    "                           importa in un nuovo lavoro il computo XPWE di un altro programma e dice che\n"
    "                           cosa non riporta; --prova mostra soltanto che cosa si importerebbe. Non\n"
    "                           sostituisce mai un file e non importa finché un codice supera i 20 caratteri\n"
    "  lvx-cli esporta-computo LAVORO.LVX -o FILE.xpwe [--sovrascrivi]\n"
    "                           esporta in XPWE l'elenco prezzi e il computo metrico del lavoro (che non viene\n"
    "                           modificato) e dice che cosa il file non può riportare\n"
    "Le opzioni possono stare in qualunque punto. Un file da scrivere che esiste già non viene toccato,\n"
    "salvo con --sovrascrivi. Uscita: 0 riuscito, 1 errore, 2 comando o opzioni sbagliati.\n";

int errore(QTextStream& err, const Errore& e) {
    // The number comes from Errore, so the same failure prints the same code from any command.
    err << "Errore " << e.numero << ": " << e.descrizione << "\n";
    return esitoErrore;
}

int erroreUso(QTextStream& err, const Errore& e) {
    // No number here: only the message, then the whole usage text.
    err << e.descrizione << "\n" << uso;
    return esitoUso;
}

namespace {

// A new job never replaces a file, as "&Nuovo lavoro" never does: no --sovrascrivi.
int nuovo(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    // No options and exactly one positional argument.
    const auto letti = leggiArgomenti(argomenti, {}, 1, 1);
    if (!letti)
        return erroreUso(err, letti.errore());
    const QString scelto = letti->posizionale(0);
    // The path printed below is the one nomeNuovoLavoro returns, not the text typed.
    const auto nome = GestioneLavori::nomeNuovoLavoro(scelto);
    if (!nome)
        return errore(err, nome.errore());
    const QString& percorso = *nome;
    if (const auto creato = GestioneLavori::creaArchivioLavoro(percorso); !creato)
        return errore(err, creato.errore());
    out << percorso << "\n";
    return esitoOk;
}

int info(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    const auto letti = leggiArgomenti(argomenti, {}, 1, 1);
    if (!letti)
        return erroreUso(err, letti.errore());
    const QString percorso = letti->posizionale(0);
    // Read-only: info only reports and never changes the archive.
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
        // A file that is not valid carries its own Errore; any other incompatible version prints
        // the shared message instead.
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
    // Neither a job nor a price list: refused with the path named.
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
    // Only a job has a version line; a price list prints none.
    if (versione)
        out << "Versione: " << *versione << "\n";
    out << "Tabelle: " << tabelle.size() << "\n";
    for (const QString& t : tabelle) {
        const auto righe = archivio.contaRighe(t);
        if (!righe)
            return errore(err, righe.errore());
        // The table name is padded to 28 characters, left-aligned, then the width is reset to 0 so
        // the row count is not padded.
        out << "  " << qSetFieldWidth(28) << Qt::left << t << qSetFieldWidth(0) << *righe << "\n";
    }
    return esitoOk;
}

int cerca(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    FiltroElenco filtro;
    // One table serves twice, to declare the options and to copy their values into the filter, so
    // a new filter needs one entry here.
    const QList<std::pair<QString, QString*>> filtri = {{QStringLiteral("--sezione"), &filtro.sezione},
                                                        {QStringLiteral("--gruppo"), &filtro.gruppo},
                                                        {QStringLiteral("--tipo"), &filtro.tipo},
                                                        {QStringLiteral("--codice"), &filtro.codice}};
    QList<Opzione> opzioni;
    for (const auto& f : filtri)
        opzioni << Opzione{f.first, true};
    // At least the path, and any number of search words after it.
    const auto letti = leggiArgomenti(argomenti, opzioni, 1, -1);
    if (!letti)
        return erroreUso(err, letti.errore());
    for (const auto& [nome, campo] : filtri)
        *campo = letti->valore(nome).value_or(QString());
    // The path first, the words after it.
    const QString percorso = letti->posizionale(0);
    // For example, "cerca elenco.epu scavo a mano" gives the words "scavo a mano".
    filtro.parole = letti->posizionali().mid(1).join(QLatin1Char(' '));
    // Opened for writing where the file allows it, so that the browser's indexes can be made (a
    // read-only file is searched as it is).
    auto aperto = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
    if (!aperto)
        return errore(err, aperto.errore());
    Archivio& archivio = **aperto;
    const auto tipo = riconosciArchivio(archivio);
    if (!tipo)
        return errore(err, tipo.errore());
    // A job archive is refused even though it opened; only a price list is searched.
    if (*tipo != TipoArchivio::Elenco) {
        err << "Il file '" << percorso << "' non è un elenco prezzi.\n";
        return esitoErrore;
    }
    if (const auto schema = controllaSchema(archivio, Registro::Elenco); !schema)
        return errore(err, schema.errore());
    // preparaElenco runs only after the schema check has passed, so indexes are made only on a
    // price list of a known layout.
    if (const auto pronto = preparaElenco(archivio); !pronto)
        return errore(err, pronto.errore());
    const auto trovate = RicercaDocumenti(archivio, filtro);
    if (!trovate)
        return errore(err, trovate.errore());
    // The total can exceed the rows returned; for example, with 1500 found and 200 returned the
    // line reads "1500 voci trovate, mostrate le prime 200".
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
    // colonne and mappa are kept as given; importa turns them into a column mapping once the
    // file's header is known.
    QString file, destinazione, colonne, mappa;
    OpzioniImportazione opzioni;
    bool prova = false, sovrascrivi = false;
};

// Reads the arguments of "importa"; the error says which one is wrong.
Risultato<ArgomentiImporta> argomentiImporta(const QStringList& argomenti) {
    const auto sbagliato = [](const QString& testo) { return Errore{Errore::ErroreGenerico, testo}; };
    // Exactly one positional argument: the file to import.
    const auto letti = leggiArgomenti(argomenti,
                                      {opzioneUscita, opzioneSovrascrivi, {QStringLiteral("--prova")},
                                       {QStringLiteral("--formato"), true}, {QStringLiteral("--listino"), true},
                                       {QStringLiteral("--separatore"), true}, {QStringLiteral("--codifica"), true},
                                       {QStringLiteral("--togli-prefisso"), true}, {QStringLiteral("--colonne"), true},
                                       {QStringLiteral("--mappa"), true}},
                                      1, 1);
    if (!letti)
        return letti.errore();
    // An option not given reads as an empty text.
    const auto valore = [&](const char* opzione) { return letti->valore(QString::fromLatin1(opzione)).value_or(QString()); };
    ArgomentiImporta a;
    a.file = letti->posizionale(0);
    a.destinazione = valore("-o");
    a.prova = letti->presente(QStringLiteral("--prova"));
    a.sovrascrivi = letti->presente(opzioneSovrascrivi.nome);
    a.colonne = valore("--colonne");
    a.mappa = valore("--mappa");
    a.opzioni.lettura.listino = valore("--listino");
    a.opzioni.prefissoDaTogliere = valore("--togli-prefisso");
    // The format is matched without regard to case; when it is absent the default in the options
    // stays and profiloFile decides.
    if (const auto formato = letti->valore(QStringLiteral("--formato"))) {
        const QString f = formato->toLower();
        if (f == QLatin1String("six"))
            a.opzioni.lettura.formato = FormatoElenco::Six;
        else if (f == QLatin1String("xpwe"))
            a.opzioni.lettura.formato = FormatoElenco::Xpwe;
        else if (f == QLatin1String("csv"))
            a.opzioni.lettura.formato = FormatoElenco::Csv;
        else
            return sbagliato(QStringLiteral("Formato sconosciuto '%1': six, xpwe o csv.").arg(*formato));
    }
    if (const auto separatore = letti->valore(QStringLiteral("--separatore"))) {
        // "\t" typed as two characters, or "tab", becomes a tab; any other value must be one
        // character, so ";" is accepted and ";;" refused.
        const QString s = *separatore == QLatin1String("\\t") || *separatore == QLatin1String("tab") ? QStringLiteral("\t")
                                                                                                    : *separatore;
        if (s.size() != 1)
            return sbagliato(QStringLiteral("Il separatore è un solo carattere: '%1'.").arg(*separatore));
        a.opzioni.lettura.separatore = s[0];
    }
    if (const auto codifica = letti->valore(QStringLiteral("--codifica"))) {
        // The encoding is matched without regard to case and stored in its canonical spelling.
        if (codifica->compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
            a.opzioni.lettura.codifica = QStringLiteral("UTF-8");
        else if (codifica->compare(QLatin1String("Windows-1252"), Qt::CaseInsensitive) == 0)
            a.opzioni.lettura.codifica = QStringLiteral("Windows-1252");
        else
            return sbagliato(QStringLiteral("Codifica sconosciuta '%1': UTF-8 o Windows-1252.").arg(*codifica));
    }
    // -o is required only for a real import; --prova writes nothing.
    if (a.destinazione.isEmpty() && !a.prova)
        return sbagliato(QStringLiteral("Manca il nuovo archivio: -o NUOVO.EPU"));
    return a;
}

// "--colonne codice=COL,prezzo=COL,...": each COL a column's name in the header row or its number from 1.
Risultato<MappaColonne> mappaDaTesto(const QString& testo, const QStringList& colonne, MappaColonne mappa) {
    // Pairs are applied in order onto the mapping given, so a later pair for the same field
    // overrides an earlier one.
    for (const QString& coppia : testo.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype uguale = coppia.indexOf(QLatin1Char('='));
        // Without '=' the field name is empty, and the pair is refused just below.
        const auto campo = campoElencoDaNome(QStringView(coppia).left(uguale < 0 ? 0 : uguale));
        if (uguale < 0 || !campo)
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("In --colonne, '%1' non è campo=COLONNA (campi: codice, descrizione, estesa, "
                                         "um, prezzo, manodopera, sicurezza, capitolo, testo_capitolo, tipo, "
                                         "testo_tipo, famiglia, testo_famiglia).")
                              .arg(coppia)};
        const QString nome = coppia.mid(uguale + 1).trimmed();
        bool numero = false;
        // Numbers count from 1: "prezzo=3" selects index 2, and "prezzo=0" gives -1, which is
        // refused below.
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
    // Saved mappings are read from the user's settings file.
    const FileIni impostazioni(FileIni::percorsoUtente());
    const auto salvata = leggiMappa(impostazioni, nome);
    if (!salvata)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Nessuna mappa di colonne di nome '%1' in %2.").arg(nome, impostazioni.percorso())};
    const MappaApplicata applicata = applicaMappa(*salvata, colonne);
    // Missing columns are reported but do not stop the import; their fields stay unmapped.
    for (const auto& [campo, colonna] : applicata.mancanti)
        err << "La colonna \"" << colonna << "\" della mappa (" << nomeCampoElenco(campo) << ") non c'è nel file.\n";
    mappa = applicata.colonne;
    // The saved entry is returned so importa can also take its separator and encoding.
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
    // Csv falls out of the switch, so any value other than Six or Xpwe prints "CSV".
    return QStringLiteral("CSV");
}

int importa(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    auto a = argomentiImporta(argomenti);
    if (!a)
        return erroreUso(err, a.errore());
    // Refused before the examination: nothing is read for a target that would not be written.
    if (!a->prova)
        if (const Esito permessa = uscitaPermessa(a->destinazione, a->sovrascrivi); !permessa)
            return errore(err, permessa.errore());
    // The format from the options is only a hint; from here on the profile's format is used.
    const auto profilo = profiloFile(a->file, a->opzioni.lettura.formato);
    if (!profilo)
        return errore(err, profilo.errore());
    OpzioniLettura& lettura = a->opzioni.lettura;
    lettura.formato = profilo->formato;
    if (profilo->formato == FormatoElenco::Csv) {
        // Precedence is the proposed mapping, then the saved mapping over it, then --colonne over
        // both.
        MappaColonne mappa = profilo->mappaProposta;
        if (!a->mappa.isEmpty()) {
            auto salvata = mappaSalvata(a->mappa, profilo->colonne, mappa, err);
            if (!salvata)
                return errore(err, salvata.errore());
            // The saved separator and encoding apply only where the command line gave none.
            if (lettura.separatore.isNull())
                lettura.separatore = salvata->separatore;
            if (lettura.codifica.isEmpty())
                lettura.codifica = salvata->codifica;
        }
        auto scelta = mappaDaTesto(a->colonne, profilo->colonne, mappa);
        if (!scelta)
            return erroreUso(err, scelta.errore());
        lettura.colonne = *scelta;
    }
    out << "Formato: " << nomeFormato(profilo->formato) << "\n";
    // Shows the encoding that was given, otherwise the one the profile found.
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
            // lettura.colonne was set just above for CSV files; fields mapped to -1 are left out
            // of the list.
            const int colonna = lettura.colonne->colonna[c];
            if (colonna >= 0)
                out << " " << nomeCampoElenco(static_cast<CampoElenco>(c)) << "=" << profilo->colonne.value(colonna);
        }
        out << "\n";
    }
    // The examination runs with the final options, so its counts match what the import would
    // write.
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
    // Checked before --prova returns, so a trial run of a file with nothing to import also exits
    // with 1.
    if (esame->vociImportabili == 0) {
        err << "Nessuna voce da importare.\n";
        return esitoErrore;
    }
    if (a->prova)
        return esitoOk;
    qint64 importate = 0;
    // importaElenco gets the examination already made; the count is caught in importate for the
    // final line.
    const Esito scritto = scriviUscita(a->destinazione, a->sovrascrivi, [&](const QString& percorso) -> Esito {
        const auto importato = importaElenco(a->file, percorso, a->opzioni, *esame);
        if (!importato)
            return importato.errore();
        importate = importato->vociImportabili;
        return {};
    });
    if (!scritto)
        return errore(err, scritto.errore());
    // Reached only when the new file has taken the target's place.
    out << "Importate " << importate << " voci in " << a->destinazione << "\n";
    return esitoOk;
}

} // namespace

int esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    using Comando = int (*)(const QStringList&, QTextStream&, QTextStream&);
    // Command names match exactly and in this order; a command not listed gets the unknown-command
    // usage error.
    static const std::pair<const char*, Comando> comandi[] = {
        {"nuovo", nuovo},
        {"info", info},
        {"cerca", cerca},
        {"importa", importa},
        {"genera-elenco", generaElenco},
        {"genera-lavoro", generaLavoro},
        {"genera-contabilita", generaContabilita},
        {"genera-listino", generaListino},
        {"stampa", stampa},
        {"importa-computo", importaComputo},
        {"esporta-computo", esportaComputo},
    };
    if (argomenti.isEmpty()) {
        err << uso;
        return esitoUso;
    }
    // --version and --help count only when they are the sole argument; "--help extra" reaches the
    // lookup below and is an unknown command.
    if (argomenti.size() == 1 && argomenti[0] == QLatin1String("--version")) {
        out << "lvx-cli " << LVX_VERSIONE << "\n";
        return esitoOk;
    }
    if (argomenti.size() == 1 && (argomenti[0] == QLatin1String("--help") || argomenti[0] == QLatin1String("-h"))) {
        out << uso;
        return esitoOk;
    }
    for (const auto& [nome, comando] : comandi)
        if (argomenti[0] == QLatin1String(nome))
            return comando(argomenti.mid(1), out, err);
    return erroreUso(err, Errore{Errore::ErroreGenerico, QStringLiteral("Comando sconosciuto: %1").arg(argomenti[0])});
}

} // namespace lvx::cli

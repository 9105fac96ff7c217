// The generators of synthetic archives and files as commands: genera-elenco, genera-lavoro (a new job, or
// with --variante-di a variant of an existing one), genera-contabilita (a let contract with its books),
// genera-listino. Each writes a new file and never over
// an existing one without --sovrascrivi.
#include "cli/Argomenti.h"
#include "cli/Comandi.h"

#include "generatori/GeneratoreContabilita.h"
#include "generatori/GeneratoreElenco.h"
#include "generatori/GeneratoreLavori.h"
#include "generatori/GeneratoreListini.h"

#include <QFileInfo>
#include <functional>
#include <limits>

namespace lvx::cli {

namespace {

// The largest unsigned value, held as qint64 so it can bound leggiIntero's range; any seed read
// within 0..semeMassimo fits the unsigned seme fields without wrapping.
constexpr qint64 semeMassimo = std::numeric_limits<unsigned>::max();

// "PATH [COUNT] [SEED]": the count from 1 (the generator checks its own limits) and the seed, each left
// as it is when not given.
Risultato<QString> percorsoConteggioSeme(const ArgomentiLetti& letti, int& conteggio, unsigned& seme) {
    // Positional 1 is the count; only when it is given is conteggio overwritten, so otherwise the
    // default already in the generator's options stays.
    if (letti.posizionali().size() > 1) {
        // The bounds 1..INT_MAX keep the later static_cast to int exact; a zero or negative count
        // comes back as leggiIntero's error.
        const auto n = leggiIntero(letti.posizionale(1), 1, std::numeric_limits<int>::max());
        if (!n)
            return n.errore();
        conteggio = static_cast<int>(*n);
    }
    // The seed is positional 2, so a seed cannot be given without a count: "out.epu 500 7" sets
    // the count to 500 and the seed to 7.
    if (letti.posizionali().size() > 2) {
        const auto s = leggiIntero(letti.posizionale(2), 0, semeMassimo);
        if (!s)
            return s.errore();
        seme = static_cast<unsigned>(*s);
    }
    // Position 0 is present because every caller asks leggiArgomenti for at least one positional.
    return letti.posizionale(0);
}

} // namespace

namespace {

// Both options take a value; they are accepted by genera-lavoro's parser and checked in
// generaLavoro and generaVariante.
const Opzione opzioneVarianteDi{QStringLiteral("--variante-di"), true};
const Opzione opzioneCambia{QStringLiteral("--cambia"), true};

// Writes percorso through scriviUscita (an existing file only with --sovrascrivi) with the generator
// genera; the summary of what it wrote.
template <class Riepilogo>
Risultato<Riepilogo> scriviGenerato(const QString& percorso, bool sovrascrivi,
                                    const std::function<Risultato<Riepilogo>(const QString&)>& genera) {
    // Filled only inside the callback; the lambda captures it by reference, so it must live until
    // scriviUscita returns.
    Riepilogo r{};
    // The generator writes the path that scriviUscita hands to the callback, so the existing-file
    // rule is applied before anything is generated.
    const Esito scritto = scriviUscita(percorso, sovrascrivi, [&](const QString& p) -> Esito {
        auto fatto = genera(p);
        // A generator failure becomes the callback's Esito, so scriviUscita and then the caller
        // see it as a failed write.
        if (!fatto)
            return fatto.errore();
        r = *fatto;
        return {};
    });
    // Both a refused existing file and a generator error arrive here as the same Risultato error.
    if (!scritto)
        return scritto.errore();
    return r;
}

// A generator as a command: PATH [COUNT] [SEED] read into its options, the archive written, then the
// summary's lines.
template <class Opzioni, class Riepilogo, class Riepiloga>
int generaArchivio(const ArgomentiLetti& letti, QTextStream& err, int Opzioni::*conteggio,
                   Risultato<Riepilogo> (*genera)(const QString&, const Opzioni&), Riepiloga riepiloga) {
    // Default-constructed so that a bare PATH keeps the generator's own count and seed.
    Opzioni opzioni;
    // The pointer to member lets one template fill voci, righe or misure; Opzioni must also have
    // an unsigned field named seme.
    const auto percorso = percorsoConteggioSeme(letti, opzioni.*conteggio, opzioni.seme);
    if (!percorso)
        return erroreUso(err, percorso.errore());
    const auto r = scriviGenerato<Riepilogo>(*percorso, letti.presente(opzioneSovrascrivi.nome),
                                             [&](const QString& p) { return genera(p, opzioni); });
    if (!r)
        return errore(err, r.errore());
    // The summary is printed only after the file has been written.
    riepiloga(*percorso, *r);
    return esitoOk;
}

// "NUOVO --variante-di LAVORO [--cambia N]": the variant of an existing job (generaVariante), with the
// generator's seed.
int generaVariante(const ArgomentiLetti& letti, const QString& originale, QTextStream& out, QTextStream& err) {
    // The parser allows up to three positionals, but a variant takes no count or seed, so exactly
    // one is required.
    if (letti.posizionali().size() != 1)
        return erroreUso(err, Errore{Errore::ErroreGenerico,
                                     QStringLiteral("Con --variante-di si indica soltanto il percorso del nuovo lavoro.")});
    generatori::OpzioniVariante opzioni;
    if (const auto cambia = letti.valore(opzioneCambia.nome)) {
        // Accepts 0 to 100 inclusive; any other value, or text that is not a number, is a usage
        // error. Without --cambia the generator's default stays.
        const auto n = leggiIntero(*cambia, 0, 100);
        if (!n)
            return erroreUso(err, n.errore());
        opzioni.cambia = static_cast<int>(*n);
    }
    const QString percorso = letti.posizionale(0);
    // --sovrascrivi must never turn the original into its own variant.
    const QString canonico = QFileInfo(originale).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so the check applies only when both exist:
    // "a.lvx" and "./a.lvx" resolve alike and are refused before anything is written.
    if (!canonico.isEmpty() && canonico == QFileInfo(percorso).canonicalFilePath())
        return errore(err, Errore{Errore::AccessoNegato,
                                  QStringLiteral("La variante non può sostituire il lavoro originale '%1'.").arg(originale)});
    // Riepilogo is given explicitly because a lambda cannot be deduced into the std::function
    // parameter.
    const auto r = scriviGenerato<generatori::RiepilogoVariante>(
        percorso, letti.presente(opzioneSovrascrivi.nome),
        [&](const QString& p) { return generatori::generaVariante(p, originale, opzioni); });
    if (!r)
        return errore(err, r.errore());
    out << "Lavoro: " << percorso << "\n";
    out << "Variante di: " << originale << "\n";
    out << "Righe cambiate: " << r->righeCambiate << "\n";
    out << "Voci tolte: " << r->vociTolte << " (" << r->righeTolte << " righe)\n";
    out << "Voci aggiunte: " << r->vociAggiunte << " (" << r->righeAggiunte << " righe)\n";
    out << "Righe: " << r->righe << "\n";
    return esitoOk;
}

} // namespace

int generaElenco(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    // One to three positionals: PATH, COUNT, SEED.
    const auto letti = leggiArgomenti(argomenti, {opzioneSovrascrivi}, 1, 3);
    if (!letti)
        return erroreUso(err, letti.errore());
    return generaArchivio<generatori::OpzioniElenco>(
        *letti, err, &generatori::OpzioniElenco::voci, generatori::generaElenco,
        [&](const QString& percorso, const generatori::RiepilogoElenco& r) {
            out << "Elenco: " << percorso << "\n";
            out << "Sezioni: " << r.sezioni << "\n";
            out << "Capitoli: " << r.capitoli << "\n";
            out << "Famiglie: " << r.famiglie << "\n";
            out << "Voci: " << r.voci << "\n";
        });
}

int generaLavoro(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    // --variante-di and --cambia are accepted for every call and sorted out below, so the parser
    // does not refuse them.
    const auto letti = leggiArgomenti(argomenti, {opzioneSovrascrivi, opzioneVarianteDi, opzioneCambia}, 1, 3);
    if (!letti)
        return erroreUso(err, letti.errore());
    // Given --variante-di, the variant branch runs instead of the plain job and takes no count or
    // seed.
    if (const auto originale = letti->valore(opzioneVarianteDi.nome))
        return generaVariante(*letti, *originale, out, err);
    // --cambia alone is refused rather than silently ignored.
    if (letti->presente(opzioneCambia.nome))
        return erroreUso(err, Errore{Errore::ErroreGenerico, QStringLiteral("--cambia vale soltanto con --variante-di.")});
    return generaArchivio<generatori::OpzioniLavoro>(
        *letti, err, &generatori::OpzioniLavoro::righe, generatori::generaLavoro,
        [&](const QString& percorso, const generatori::RiepilogoLavoro& r) {
            out << "Lavoro: " << percorso << "\n";
            out << "Blocchi: " << r.blocchi << "\n";
            out << "Voci: " << r.voci << "\n";
            out << "Righe: " << r.righe << "\n";
            out << "Codifiche: " << r.codifiche << "\n";
        });
}

int generaContabilita(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    const auto letti = leggiArgomenti(argomenti, {opzioneSovrascrivi}, 1, 3);
    if (!letti)
        return erroreUso(err, letti.errore());
    return generaArchivio<generatori::OpzioniContabilita>(
        *letti, err, &generatori::OpzioniContabilita::misure, generatori::generaContabilita,
        [&](const QString& percorso, const generatori::RiepilogoContabilita& r) {
            out << "Lavoro: " << percorso << "\n";
            out << "Righe di computo: " << r.righeComputo << "\n";
            out << "Prezzi offerti: " << r.prezziOfferti << "\n";
            out << "Libretti: " << r.libretti << "\n";
            out << "Misure a misura: " << r.misureMisura << "\n";
            out << "Misure a corpo: " << r.misureCorpo << "\n";
        });
}

namespace {

// The options of genera-listino, read into the generator's; the error says which one is wrong.
Risultato<generatori::OpzioniListino> opzioniListino(const ArgomentiLetti& letti) {
    using namespace generatori;
    // Every option error built here is ErroreGenerico; generaListino reports it as a usage error.
    const auto sbagliato = [](const QString& testo) { return Errore{Errore::ErroreGenerico, testo}; };
    const auto formato = letti.valore(QStringLiteral("--formato"));
    const auto voci = letti.valore(QStringLiteral("--voci"));
    // generaListino later dereferences the -o value without checking, relying on this test.
    if (!formato || !voci || !letti.presente(opzioneUscita.nome))
        return sbagliato(QStringLiteral("Servono --formato, --voci e -o."));
    OpzioniListino o;
    // The format is matched case-insensitively, so "XPWE" is accepted; the error quotes the text
    // as typed.
    const QString f = formato->toLower();
    if (f == QLatin1String("six"))
        o.formato = FormatoListino::Six;
    else if (f == QLatin1String("xpwe"))
        o.formato = FormatoListino::Xpwe;
    else if (f == QLatin1String("csv"))
        o.formato = FormatoListino::Csv;
    else
        return sbagliato(QStringLiteral("Formato sconosciuto '%1': six, xpwe o csv.").arg(*formato));
    // The generator says which counts it takes; here only a number is asked for.
    const auto n = leggiIntero(*voci, 1, std::numeric_limits<int>::max());
    if (!n)
        return n.errore();
    o.voci = static_cast<int>(*n);
    // Optional; same 0..semeMassimo range as the positional seed of the other generators.
    if (const auto seme = letti.valore(QStringLiteral("--seme"))) {
        const auto s = leggiIntero(*seme, 0, semeMassimo);
        if (!s)
            return s.errore();
        o.seme = static_cast<unsigned>(*s);
    }
    // Presence-only flags: each is true exactly when its option appears.
    o.descrizioniLunghe = letti.presente(QStringLiteral("--descrizioni-lunghe"));
    o.stranezze = letti.presente(QStringLiteral("--stranezze"));
    o.computoPrima = letti.presente(QStringLiteral("--computo-prima"));
    // When absent, righeComputo keeps the generator's default; the computo line below is printed
    // only when it is above zero.
    if (const auto righe = letti.valore(QStringLiteral("--righe-computo"))) {
        const auto n = leggiIntero(*righe, 1, std::numeric_limits<int>::max());
        if (!n)
            return n.errore();
        o.righeComputo = static_cast<int>(*n);
    }
    // Defaults to "lettere", which leaves o.stile as the generator sets it; only "regionali"
    // changes it. The error quotes the lowered text.
    const QString stile = letti.valore(QStringLiteral("--codici")).value_or(QStringLiteral("lettere")).toLower();
    if (stile == QLatin1String("regionali"))
        o.stile = StileCodici::Regionale;
    else if (stile != QLatin1String("lettere"))
        return sbagliato(QStringLiteral("Stile dei codici sconosciuto '%1': lettere o regionali.").arg(stile));
    o.prefisso = letti.valore(QStringLiteral("--prefisso")).value_or(QString());
    // Only windows-1252 or cp1252 change the encoding; utf-8 or utf8, in any case, leave the
    // default.
    const QString c = letti.valore(QStringLiteral("--codifica")).value_or(QStringLiteral("utf-8")).toLower();
    if (c == QLatin1String("windows-1252") || c == QLatin1String("cp1252"))
        o.codifica = CodificaListino::Windows1252;
    else if (c != QLatin1String("utf-8") && c != QLatin1String("utf8"))
        return sbagliato(QStringLiteral("Codifica sconosciuta '%1': utf-8 o windows-1252.").arg(c));
    // Exactly one character: ";" is the default, while a typed backslash-t is two characters and
    // is refused.
    const QString s = letti.valore(QStringLiteral("--separatore")).value_or(QStringLiteral(";"));
    if (s.size() != 1)
        return sbagliato(QStringLiteral("Separatore non valido: '%1'.").arg(s));
    o.separatore = s[0];
    return o;
}

} // namespace

int generaListino(const QStringList& argomenti, QTextStream& out, QTextStream& err) {
    // No positionals are allowed (0, 0), so any word that is not an option is a usage error.
    const auto letti = leggiArgomenti(
        argomenti,
        {opzioneUscita, opzioneSovrascrivi, {QStringLiteral("--formato"), true}, {QStringLiteral("--voci"), true},
         {QStringLiteral("--seme"), true}, {QStringLiteral("--descrizioni-lunghe")}, {QStringLiteral("--stranezze")},
         {QStringLiteral("--codici"), true}, {QStringLiteral("--prefisso"), true}, {QStringLiteral("--codifica"), true},
         {QStringLiteral("--separatore"), true}, {QStringLiteral("--computo-prima")},
         {QStringLiteral("--righe-computo"), true}},
        0, 0);
    if (!letti)
        return erroreUso(err, letti.errore());
    const auto o = opzioniListino(*letti);
    if (!o)
        return erroreUso(err, o.errore());
    // Safe to dereference because opzioniListino refused a call without -o.
    const QString percorso = *letti->valore(opzioneUscita.nome);
    // Filled by the callback only when generaListino succeeds; on failure the function returns
    // before printing it.
    generatori::RiepilogoListino r;
    const Esito scritto = scriviUscita(percorso, letti->presente(opzioneSovrascrivi.nome), [&](const QString& p) -> Esito {
        auto fatto = generatori::generaListino(p, *o);
        if (!fatto)
            return fatto.errore();
        r = *fatto;
        return {};
    });
    if (!scritto)
        return errore(err, scritto.errore());
    // One summary line: the entries, the headings split into chapters, types and families, and the
    // size in bytes.
    out << percorso << ": " << r.voci << " voci, " << r.intestazioni << " intestazioni (" << r.capitoli
        << " capitoli, " << r.tipi << " tipi, " << r.famiglie << " famiglie), " << r.byte << " byte\n";
    if (o->righeComputo > 0)
        out << "computo: " << r.vociComputo << " voci, " << r.righeMisura << " righe di misura, " << r.vociSenzaRighe
            << " voci senza righe\n";
    // The counts of the deliberate irregularities are printed only when --stranezze asked for
    // them.
    if (o->stranezze)
        out << "stranezze: " << r.codiciDuplicati << " codici duplicati, " << r.prezziRumore
            << " prezzi con rumore, " << r.prezziValuta << " con valuta, " << r.prezziVirgola
            << " con virgola, " << r.prezziExcel << " guastati da foglio di calcolo, " << r.prezziIlleggibili
            << " illeggibili, " << r.codiciAllungati << " codici allungati, " << r.sconosciuti
            << " parti sconosciute\n";
    // Printed whenever the generator reports codes longer than 20 characters, whatever options
    // were given.
    if (r.codiciOltre20 > 0)
        out << r.codiciOltre20 << " codici oltre 20 caratteri\n";
    return esitoOk;
}

} // namespace lvx::cli

// lvx-genera-listino --formato six|xpwe|csv --voci N [--seme S] [--descrizioni-lunghe] [--stranezze]
//                    [--codici lettere|regionali] [--prefisso P] [--codifica utf-8|windows-1252]
//                    [--separatore ';'|','] [--computo-prima] -o FILE
// writes a synthetic published price list for tests, benchmarks and trying the import by hand.
#include "generatori/GeneratoreListini.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace lvx::generatori;

// Turns command-line options into an OpzioniListino, passes it with the output path to
// generaListino and prints the returned RiepilogoListino. Every option is parsed and checked
// before generaListino is called, so a rejected invocation never asks for a file to be written.
// Rejections go through rifiuta, which prints the reason followed by the full help and gives exit
// code 2. A failure reported by generaListino gives code 1 with its number and description, and
// success gives 0.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Scrive un listino prezzi sintetico (SIX, XPWE o CSV)."));
    p.addHelpOption();
    const QCommandLineOption formato(QStringLiteral("formato"), QStringLiteral("six, xpwe o csv"),
                                     QStringLiteral("F"));
    const QCommandLineOption voci(QStringLiteral("voci"), QStringLiteral("voci con prezzo, da 50 a 100000"),
                                  QStringLiteral("N"));
    const QCommandLineOption seme(QStringLiteral("seme"), QStringLiteral("seme pseudo-casuale"),
                                  QStringLiteral("S"), QStringLiteral("2012"));
    const QCommandLineOption lunghe(QStringLiteral("descrizioni-lunghe"),
                                    QStringLiteral("descrizioni estese di 2-4 KB per voce"));
    const QCommandLineOption stranezze(QStringLiteral("stranezze"),
                                       QStringLiteral("alcune righe con le anomalie dei listini reali"));
    const QCommandLineOption codici(QStringLiteral("codici"),
                                    QStringLiteral("lettere (A.01.001.a) o regionali "
                                                   "(01.A01.001.001)"),
                                    QStringLiteral("STILE"), QStringLiteral("lettere"));
    const QCommandLineOption prefisso(QStringLiteral("prefisso"),
                                      QStringLiteral("testo davanti a ogni codice"), QStringLiteral("P"));
    const QCommandLineOption codifica(QStringLiteral("codifica"),
                                      QStringLiteral("utf-8 o windows-1252 (XPWE, CSV)"), QStringLiteral("C"),
                                      QStringLiteral("utf-8"));
    const QCommandLineOption separatore(QStringLiteral("separatore"),
                                        QStringLiteral("CSV: ';' (virgola decimale) o ',' (punto decimale)"),
                                        QStringLiteral("SEP"), QStringLiteral(";"));
    const QCommandLineOption computoPrima(QStringLiteral("computo-prima"),
                                          QStringLiteral("XPWE: il computo prima dell'elenco prezzi"));
    const QCommandLineOption uscita(QStringList{QStringLiteral("o")}, QStringLiteral("file da scrivere"),
                                    QStringLiteral("FILE"));
    p.addOptions({formato, voci, seme, lunghe, stranezze, codici, prefisso, codifica, separatore,
                  computoPrima, uscita});
    // process handles --help itself and stops the program on options it does not know, so the
    // checks below only ever see the options declared above.
    p.process(app);

    // Returns the code instead of exiting, so each check can write return rifiuta(...) and every
    // usage error ends with code 2.
    const auto rifiuta = [&](const QString& motivo) {
        err << motivo << "\n" << p.helpText();
        return 2;
    };
    // The tool takes no positional arguments, so the output file can only come through -o.
    if (!p.positionalArguments().isEmpty())
        return rifiuta(
            QStringLiteral("Argomenti non previsti: %1").arg(p.positionalArguments().join(QLatin1Char(' '))));
    // formato, voci and the output file have no default, while seme, codici, codifica and
    // separatore do, so the later reads of those four always get a value.
    if (!p.isSet(formato) || !p.isSet(voci) || !p.isSet(uscita))
        return rifiuta(QStringLiteral("Servono --formato, --voci e -o."));

    OpzioniListino o;
    // Lowercased first, so SIX, Xpwe and csv are all accepted.
    const QString f = p.value(formato).toLower();
    if (f == QLatin1String("six"))
        o.formato = FormatoListino::Six;
    else if (f == QLatin1String("xpwe"))
        o.formato = FormatoListino::Xpwe;
    else if (f == QLatin1String("csv"))
        o.formato = FormatoListino::Csv;
    else
        return rifiuta(QStringLiteral("Formato sconosciuto: %1").arg(f));
    // Two flags so that a bad --voci or a bad --seme both end in the same rejection. When --seme
    // is absent the seed comes from its default, 2012. toInt only rejects text that is not a
    // number.
    bool ok = true, okSeme = true;
    o.voci = p.value(voci).toInt(&ok);
    o.seme = p.value(seme).toUInt(&okSeme);
    if (!ok || !okSeme)
        return rifiuta(QStringLiteral("Numero di voci o seme non valido."));
    o.descrizioniLunghe = p.isSet(lunghe);
    o.stranezze = p.isSet(stranezze);
    // Only regionali changes the style. lettere, the default, leaves the value OpzioniListino
    // already holds, and any other word is rejected.
    const QString stile = p.value(codici).toLower();
    if (stile == QLatin1String("regionali"))
        o.stile = StileCodici::Regionale;
    else if (stile != QLatin1String("lettere"))
        return rifiuta(QStringLiteral("Stile dei codici sconosciuto: %1").arg(stile));
    // An absent --prefisso gives an empty string.
    o.prefisso = p.value(prefisso);
    const QString c = p.value(codifica).toLower();
    // Two spellings are accepted for each encoding. utf-8 and utf8 leave the structure's own
    // encoding unchanged.
    if (c == QLatin1String("windows-1252") || c == QLatin1String("cp1252"))
        o.codifica = CodificaListino::Windows1252;
    else if (c != QLatin1String("utf-8") && c != QLatin1String("utf8"))
        return rifiuta(QStringLiteral("Codifica sconosciuta: %1").arg(c));
    // The value must be exactly one character, so a shell argument ';' arrives as ; once the
    // quotes are removed. The help pairs ';' with a decimal comma and ',' with a decimal point,
    // but this check lets any single character through.
    const QString s = p.value(separatore);
    if (s.size() != 1)
        return rifiuta(QStringLiteral("Separatore non valido: %1").arg(s));
    o.separatore = s[0];
    o.computoPrima = p.isSet(computoPrima);

    const QString percorso = p.value(uscita);
    const auto generato = generaListino(percorso, o);
    if (!generato) {
        err << "Errore " << generato.errore().numero << ": " << generato.errore().descrizione << "\n";
        return 1;
    }
    const RiepilogoListino& r = *generato;
    out << percorso << ": " << r.voci << " voci, " << r.intestazioni << " intestazioni (" << r.capitoli
        << " capitoli, " << r.tipi << " tipi, " << r.famiglie << " famiglie), " << r.byte << " byte\n";
    // The anomaly counters are printed only when --stranezze was given.
    if (o.stranezze)
        out << "stranezze: " << r.codiciDuplicati << " codici duplicati, " << r.prezziRumore
            << " prezzi con rumore, " << r.prezziValuta << " con valuta, " << r.prezziVirgola
            << " con virgola, " << r.prezziExcel << " guastati da foglio di calcolo, " << r.prezziIlleggibili
            << " illeggibili, " << r.codiciAllungati << " codici allungati, " << r.sconosciuti
            << " parti sconosciute\n";
    // Codes longer than 20 characters are reported whenever there are any, with or without
    // --stranezze.
    if (r.codiciOltre20 > 0)
        out << r.codiciOltre20 << " codici oltre 20 caratteri\n";
    return 0;
}

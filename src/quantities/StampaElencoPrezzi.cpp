/*
 * Builds a job's list of unit prices, for the whole bill or for one block, and writes it either to
 * the print spool or to a tab-separated text file. preparaElenco checks the options and reads the
 * job's data. It reads the bill's items in their order and, in one query, the price-list items
 * they use. It turns each item into an ArticoloElenco of ready, revalued strings, and
 * StampaElencoPrezzi and EsportaElencoPrezzi both write from that same list. The print sets the
 * base font, whose metrics become the row and column units. It then derives the page geometry, can
 * print a cover, and passes the items through ImpaginatoreCorpo, which calls testaPagina and
 * righeVerticali at each page break.
 */
#include "quantities/StampaElencoPrezzi.h"

#include "archive/FileNuovo.h"
#include "base/Windows1252.h"
#include "input/ImportoInLettere.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/ElencoPagine.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/SpoolStampa.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace lvx {

namespace {

using sqlElenco::q;
using stampa::SpoolStampa;

const QString titoloElenco = QStringLiteral("ELENCO DEI PREZZI UNITARI");

// The fields of a job price-list item the report prints; a Null field is an empty optional.
struct VoceEpu {
    std::optional<QString> descRidotta, descEstesa, descrizione, um;
    std::optional<double> prezzo, manodopera;
};

// A Null field becomes nullopt, so a missing field stays distinct from an empty string.
std::optional<QString> testoOpzionale(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}
std::optional<double> numeroOpzionale(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// The job price-list items the bill (or one block of it) uses, by item key, in one query: a job may
// have thousands of items, and a lookup per item would cost a round trip each.
Risultato<QHash<QString, VoceEpu>> vociEpuComputo(Archivio& lavoro, std::optional<int> blocco) {
    namespace cc = campi::computo;
    namespace ce = campi::epu;
    QVariantList parametri;
    // The first arg call fills %1 to %9 and the second fills %10 with the bill's distinct items
    // from vociDistinteComputo (whose bound values go into parametri), then %11 and %12; the JOIN
    // keeps only price-list rows whose section and item match an item of the bill.
    const QString sql = QStringLiteral("SELECT e.%1, e.%2, e.%3, e.%4, e.%5, e.%6, e.%7, e.%8 FROM %10 c JOIN %9 e "
                                       "ON e.%1 = c.%11 AND e.%2 = c.%12")
                            .arg(q(ce::Sezione), q(ce::Voce), q(ce::DescRidotta), q(ce::DescEstesa), q(ce::Descrizione),
                                 q(ce::UM), q(ce::Prezzo), q(ce::Manodopera), q(tabelle::Epu))
                            .arg(vociDistinteComputo(blocco, parametri), q(cc::Sezione), q(cc::Voce));
    auto risposta = lavoro.interroga(sql, parametri);
    if (!risposta)
        return risposta.errore();
    QHash<QString, VoceEpu> voci;
    // Columns are read by their position in the SELECT; a repeated key overwrites, so the last row
    // wins.
    while (risposta->next()) {
        VoceEpu v;
        v.descRidotta = testoOpzionale(risposta->value(2));
        v.descEstesa = testoOpzionale(risposta->value(3));
        v.descrizione = testoOpzionale(risposta->value(4));
        v.um = testoOpzionale(risposta->value(5));
        v.prezzo = numeroOpzionale(risposta->value(6));
        v.manodopera = numeroOpzionale(risposta->value(7));
        // The key is built with chiaveVoce, the same way preparaElenco builds it for its lookup.
        voci.insert(chiaveVoce(risposta->value(0).toString(), risposta->value(1).toString()), v);
    }
    return voci;
}

// One item of the list as both outputs write it.
struct ArticoloElenco {
    QString numero;        // the article number with its leading blank, or the print code
    bool presente = false; // the job price list has the item; otherwise only `numero` is written
    QString testo;         // "[code] " when numbering, then the description
    std::optional<QString> descrizione;
    QString lettere, um, prezzo, manodopera; // empty: not written
};

struct ElencoPreparato {
    DatiStampaLavoro dati;
    QList<ArticoloElenco> articoli;
};

Risultato<ElencoPreparato> preparaElenco(const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& o) {
    const Esito opzioni = controllaOpzioniElencoPrezzi(o);
    if (!opzioni)
        return opzioni.errore();
    // controllaOpzioniElencoPrezzi has just checked that the revaluation converts, so the optional
    // holds a value here.
    const double r = *fattoreRivalutazione(o.rivalutazione);
    auto dati = leggiDatiStampa(lavoro.lavoro);
    if (!dati)
        return dati.errore();
    const auto articoli = articoliComputo(lavoro.lavoro, o.blocco);
    if (!articoli)
        return articoli.errore();
    const auto voci = vociEpuComputo(lavoro.lavoro, o.blocco);
    if (!voci)
        return voci.errore();

    const QString& formato = lavoro.formati.App_PU_Sta;
    // The number of decimals in the words follows the price format, so the words match the printed
    // figure.
    const int decimali = decimaliInLettere(formato);
    ElencoPreparato elenco{std::move(*dati), {}};
    elenco.articoli.reserve(articoli->size());
    for (qsizetype j = 0; j < articoli->size(); ++j) {
        const VoceStampa& a = (*articoli)[j];
        ArticoloElenco art;
        // The code is trimmed and upper-cased before codiceDiStampa shapes it by the job's data
        // and the codiceElenco option.
        const QString codice = codiceDiStampa(a.voce.trimmed().toUpper(), elenco.dati, o.codiceElenco);
        if (o.numerazioneArticoli) {
            // The article number is the item's position in the list (of the block, with one block).
            art.numero = numeroInTestoConSegno(static_cast<double>(j + 1));
            art.testo = QStringLiteral("[") + codice + QStringLiteral("] ");
        } else {
            art.numero = codice;
        }
        // An item the price list lacks keeps presente false, so only its number or code is
        // written.
        const auto v = voci->constFind(chiaveVoce(a.sezione, a.voce));
        if (v != voci->cend()) {
            art.presente = true;
            // A Null description leaves testo as just "[code] " when numbering, or empty
            // otherwise.
            const auto& descrizione = o.articoliEstesi ? v->descEstesa : v->descRidotta;
            if (descrizione)
                art.testo += *descrizione;
            art.descrizione = v->descrizione;
            if (o.prezziInLettere && !o.senzaPrezzi && v->prezzo)
                art.lettere = prezzoInLettere(*v->prezzo, r, decimali);
            art.um = v->um.value_or(QString());
            if (!o.senzaPrezzi && v->prezzo)
                art.prezzo = formatta(r * *v->prezzo, formato);
            if (!o.senzaPrezzi && v->manodopera)
                art.manodopera = formatta(r * *v->manodopera, formato);
        }
        elenco.articoli.append(std::move(art));
    }
    return elenco;
}

// Descriptions are kept with the line breaks they were typed with; the export and the paragraphs
// take CR LF between lines.
QString righeCrLf(QString testo) {
    // The order matters: CR LF first becomes LF, so that the pair does not turn into two breaks,
    // then lone CRs become LF, then every LF becomes CR LF; "a\r\nb\rc" gives "a\r\nb\r\nc".
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(u'\r', u'\n');
    testo.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return testo;
}

// The page geometry of the list: W, the right edge, and L, the last usable row, in the base font's
// units.
struct Geometria {
    double w = 0;
    double l = 0;
};

// Draws the rule under the row at riga + 0.5 from column 4 to W, and, with fincatura, four
// vertical rules down from the header line at 6.5: the outer edges with thickness 4 and the inner
// ones at 12 and W - 19 with thickness 2.
void righeVerticali(SpoolStampa& spool, const Geometria& g, double riga, bool fincatura) {
    spool.LineaOrizzontale(riga + 0.5, 4, g.w, 4);
    if (!fincatura)
        return;
    const std::pair<double, double> regole[] = {{4, 4}, {12, 2}, {g.w - 19, 2}, {g.w, 4}};
    for (const auto& [colonna, spessore] : regole)
        spool.LineaVerticale(colonna, 6.5, riga + 0.5, spessore);
}

// The captions sit on row 7 between the rules at 6.5 and 8.5; the body then starts at row 9, which
// the page callback sets.
void testaPagina(SpoolStampa& spool, const Geometria& g, const QString& descrizione, int pagina) {
    spool.StampaTesto(2, 4, 0, 13, 0, QStringLiteral("100"), titoloElenco);
    spool.ImpostaFont(QStringLiteral("Arial"));
    double riga = 4;
    QString testo = descrizione;
    spool.StampaParagrafo(4, g.w - 4, riga, 5, testo, SpoolStampa::ModoSinistra, 1);
    spool.StampaDestra(5, g.w - 1, 0, QStringLiteral("Pagina n. ") + numeroInTestoConSegno(pagina));
    spool.LineaOrizzontale(6.5, 4, g.w, 4);
    spool.ImpostaGrassetto(true);
    spool.StampaCentro(7, 8, 0, QStringLiteral("Num. Art."));
    // The caption is centred midway between column 10 and W - 24; with W = 100 that is column 43.
    spool.StampaCentro(7, 10 + (g.w - 34) / 2, 0, QStringLiteral("DESCRIZIONE ARTICOLO"));
    spool.StampaSinistra(7, g.w - 18, 0, QStringLiteral("U.M."));
    spool.StampaDestra(7, g.w - 6, 0, QStringLiteral("PREZZO"));
    spool.StampaDestra(7, g.w - 1, 0, QStringLiteral("MdO"));
    spool.ImpostaGrassetto(false);
    spool.LineaOrizzontale(8.5, 4, g.w, 4);
}

Esito fallito(SpoolStampa& spool, Errore errore) {
    // The spool is closed only while it is in progress, so an ApriStampa failure does not lead to
    // ChiudiStampa.
    if (spool.inCorso())
        spool.ChiudiStampa();
    return errore;
}

} // namespace

Esito controllaOpzioniElencoPrezzi(const OpzioniElencoPrezzi& opzioni) {
    // The page list is parsed here only to check it; StampaElencoPrezzi parses it again.
    const auto pagine = stampa::ElencoPagine::leggi(opzioni.pagine);
    if (!pagine)
        return pagine.errore();
    if (!fattoreRivalutazione(opzioni.rivalutazione))
        return Errore{Errore::ConversioneTipo,
                      QStringLiteral("Rivalutazione %: \"%1\" non è un numero.").arg(opzioni.rivalutazione)};
    return {};
}

int decimaliInLettere(const QString& formatoPrezzi) {
    const qsizetype punto = formatoPrezzi.indexOf(u'.');
    // The count is the characters after the first point: "0.000" gives 3, and a format with no
    // point gives 2.
    return punto < 0 ? 2 : static_cast<int>(formatoPrezzi.size() - punto - 1);
}

QString prezzoInLettere(double prezzo, double rivalutazione, int decimali) {
    // Beyond nine decimals the whole number of hundred-millionths no longer reads back exactly.
    if (decimali < 0 || decimali > 9)
        return {};
    const double scala = std::pow(10.0, decimali);
    // Rounded as the printed price is, so that the words always state the figure beside them (rounding
    // the halves to even would write 52 cents beside 0,53).
    const double v = std::round(arrotondaDecimali(prezzo * rivalutazione, decimali) * scala);
    // NaN, infinity, negatives and whole euros above massimoImportoInLettere give an empty string,
    // and an empty string is not printed.
    if (!std::isfinite(v) || v < 0 || std::floor(v / scala) > static_cast<double>(massimoImportoInLettere))
        return {};
    const auto unita = static_cast<qint64>(v);
    const auto potenza = static_cast<qint64>(scala);
    const qint64 euro = unita / potenza;
    const QString parole = euro == 0 ? QStringLiteral("zero") : ImportoInLettere(euro);
    if (decimali == 0)
        return QStringLiteral("euro ") + parole;
    // The remainder is padded to the number of decimals: 1305 at two decimals gives the words for
    // 13 and " / 05".
    return QStringLiteral("euro %1 / %2").arg(parole).arg(unita % potenza, decimali, 10, QLatin1Char('0'));
}

Risultato<QList<BloccoElenco>> blocchiElencoPrezzi(Archivio& lavoro) {
    namespace cb = campi::blocchi;
    auto risposta = lavoro.interroga(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                         .arg(q(cb::Blocco), q(cb::Descrizione), q(tabelle::Blocchi)));
    if (!risposta)
        return risposta.errore();
    QList<BloccoElenco> blocchi;
    while (risposta->next()) {
        const int numero = risposta->value(0).toInt();
        const QVariant descrizione = risposta->value(1);
        // The label reads "3 - " followed by the description; a Null description leaves "3 - ".
        blocchi.append({numero, QString::number(numero) + QStringLiteral(" - ") +
                                    (descrizione.isNull() ? QString() : descrizione.toString())});
    }
    return blocchi;
}

QString nomePdfElencoPrezzi(const QString& percorsoLavoro) {
    // The last four characters, a dot and a three-letter extension, are dropped: "lavoro.xyz"
    // gives "lavoro_EPU.pdf".
    return percorsoLavoro.left(percorsoLavoro.size() - 4) + QStringLiteral("_EPU.pdf");
}

Esito StampaElencoPrezzi(SpoolStampa& spool, const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& o) {
    const auto elenco = preparaElenco(lavoro, o);
    if (!elenco)
        return elenco.errore();
    // preparaElenco has already validated this list, so it is dereferenced below without a check.
    auto pagine = stampa::ElencoPagine::leggi(o.pagine);
    if (!spool.ApriStampa())
        return fallito(spool, spool.errore());

    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.ImpostaDimensione(9);
    spool.ImpostaGrassetto(false);
    // One row is the text height and one column is the width of "M" in Arial 9; every position
    // below is in these units.
    spool.setUnitaRiga(spool.altezzaTesto());
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    // Whole numbers of page and letter, as the printer's measures always were.
    Geometria g;
    // For example, a printable width of 2000 with 20 per column gives W = 100 - 3 = 97.
    g.w = std::floor(std::round(spool.larghezzaStampabile()) / std::round(spool.unitaColonna())) - 3;
    g.l = std::floor(std::round(spool.altezzaStampabile()) / std::round(spool.unitaRiga())) - 10;
    spool.ScriviTestaPagina();

    const DatiStampaLavoro& dati = elenco->dati;
    if (o.copertina) {
        Copertina c;
        c.titolo = titoloElenco;
        c.fontBase = QStringLiteral("Arial");
        // The title is centred between column 5 and the right edge W.
        c.colonnaTitolo = 5 + (g.w - 5) / 2;
        c.colonnaDestra = g.w;
        c.colonnaData = g.w - 1;
        c.larghezzaTesti = g.w - 15;
        c.ultimaRiga = g.l;
        c.dimensioneIntestazione = 9;
        CopertinaLavoro(spool, c, dati, lavoro.percorso);
    }

    stampa::ImpaginatoreCorpo corpo(spool, std::move(*pagine), o.primaPagina);
    // The first callback writes the page head and puts the row at 9; the second advances the row
    // and closes the page's rules.
    corpo.setPagina({[&](double& riga) {
                         testaPagina(spool, g, dati.descrizione, corpo.pagina());
                         riga = 9;
                     },
                     [&](double& riga) {
                         riga += 1;
                         righeVerticali(spool, g, riga, o.fincaturaVerticale);
                     }});

    // This is a reference to the paginator's own row, so direct prints and the paragraphs advance
    // the same row.
    double& riga = corpo.riga();
    for (const ArticoloElenco& a : elenco->articoli) {
        // A new page's first item starts on its first body row; otherwise one empty row parts two items.
        if (!corpo.seOltre(g.l - 4))
            riga += 1;
        // Writing stops at the first spool error, which is handled after corpo.fine.
        if (spool.errore())
            break;
        // Numbers are right-aligned to column 8.5, and codes are left-aligned from 4.5.
        if (o.numerazioneArticoli)
            spool.StampaDestra(riga, 8.5, 0, a.numero);
        else
            spool.StampaSinistra(riga, 4.5, 0, a.numero);
        if (a.presente) {
            // The paragraphs are justified between columns 13 and W - 33 and break pages at L - 2;
            // the fields after them go on the row where the paragraphs leave riga.
            corpo.paragrafo(13, g.w - 33, g.l - 2, righeCrLf(a.testo), SpoolStampa::ModoGiustificato);
            if (a.descrizione)
                corpo.paragrafo(13, g.w - 33, g.l - 2, righeCrLf(*a.descrizione), SpoolStampa::ModoGiustificato);
            if (!a.lettere.isEmpty())
                spool.StampaDestra(riga, g.w - 20, 0, a.lettere);
            if (!a.um.isEmpty())
                spool.StampaSinistra(riga, g.w - 18, 0, a.um);
            if (!a.prezzo.isEmpty())
                spool.StampaDestra(riga, g.w - 6, 0, a.prezzo);
            if (!a.manodopera.isEmpty())
                spool.StampaDestra(riga, g.w - 1, 0, a.manodopera);
        }
        riga += 1;
    }
    corpo.fine();
    if (spool.errore())
        return fallito(spool, spool.errore());
    // If closing fails, the error is returned directly, with no second close.
    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

Esito EsportaElencoPrezzi(const QString& file, const LavoroInStampa& lavoro, const OpzioniElencoPrezzi& o) {
    const auto elenco = preparaElenco(lavoro, o);
    if (!elenco)
        return elenco.errore();
    const QString crlf = QStringLiteral("\r\n");
    const QChar tab = u'\t';
    QString testo;
    for (const ArticoloElenco& a : elenco->articoli) {
        // Each item is its number line, then its text, its description if any, and one line of its
        // tab-prefixed fields, then an empty line; an item the price list lacks is only its number
        // line.
        testo += a.numero + crlf;
        if (!a.presente)
            continue;
        testo += righeCrLf(a.testo) + crlf;
        if (a.descrizione)
            testo += righeCrLf(*a.descrizione) + crlf;
        // The fields go in the order words, unit, price, labour; empty ones are skipped, so the
        // later fields move left.
        for (const QString* parte : {&a.lettere, &a.um, &a.prezzo, &a.manodopera})
            if (!parte->isEmpty())
                testo += tab + *parte;
        testo += crlf + crlf;
    }
    // Written as every new file of the program is: into a private temporary beside the target, given
    // the target's name only when complete, so a failure leaves the file the user had.
    const auto nonScritto = [&](const QString& perche) {
        return Errore{Errore::ErroreDisco, QStringLiteral("Impossibile scrivere il file '%1': %2")
                                               .arg(QDir::toNativeSeparators(file), perche)};
    };
    auto nuovo = FileNuovo::crea(file, FileNuovo::Destinazione::Sostituisci);
    if (!nuovo)
        return nonScritto(nuovo.errore().descrizione);
    {
        // The braces close the QFile before completa gives the temporary the target's name.
        QFile uscita(nuovo->provvisorio());
        // The text is encoded as Windows-1252, and a short write or a failed flush is reported as
        // a disk error.
        const QByteArray byte = windows1252::codifica(testo);
        if (!uscita.open(QIODevice::WriteOnly) || uscita.write(byte) != byte.size() || !uscita.flush())
            return nonScritto(uscita.errorString());
    }
    const Esito completo = nuovo->completa();
    if (!completo)
        return nonScritto(completo.errore().descrizione);
    return {};
}

} // namespace lvx

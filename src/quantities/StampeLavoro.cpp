/*
 * Gathers from the archive what the job reports need, and prints their shared cover.
 * leggiDatiStampa reads the general-data record into a DatiStampaLavoro, which codiceDiStampa then
 * consults for each item. articoliComputo lists the bill's items in price-list order on top of the
 * SQL from vociDistinteComputo, and numeriArticolo numbers that list. CopertinaLavoro changes the
 * spool's row unit and font while it prints and sets them back before turning the page.
 */
#include "quantities/StampeLavoro.h"

#include "archive/TestoGriglia.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/SpoolStampa.h"

namespace lvx {

namespace {

using sqlElenco::q;

// A Null value reads as an empty string.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

Risultato<DatiStampaLavoro> leggiDatiStampa(Archivio& lavoro, const QDate& oggi) {
    // An error reading the table is returned. An empty table is no error: every text stays empty
    // and the date falls back to today.
    const auto primo = lavoro.primoRecord(tabelle::DatiGenerali);
    if (!primo)
        return primo.errore();
    DatiStampaLavoro dati;
    QDate data;
    if (*primo) {
        const Record& r = **primo;
        dati.descrizione = testo(r.valore(campi::datiGenerali::Descrizione));
        dati.note = testo(r.valore(campi::datiGenerali::Note));
        data = r.valore(campi::datiGenerali::UltimaRevisione).toDate();
        const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
        // The code table is a grid stored as text in the "Tabella Codici" field. Column 1 holds an
        // item code and column 2 the code to print, with rows counted from 1.
        const TabellaTesto codici = LeggiGriglia(testo(r.valore(t->indiceCampo(QStringLiteral("Tabella Codici")))));
        for (int riga = 1; riga <= codici.righe(); ++riga) {
            const QString voce = codici.cella(1, riga).trimmed().toUpper();
            // The first row of a code counts, as a lookup from the top of the table finds it.
            if (!voce.isEmpty() && !dati.codiciDiStampa.contains(voce))
                dati.codiciDiStampa.insert(voce, codici.cella(2, riga));
        }
    }
    // A missing revision date converts to an invalid QDate and falls back to oggi. The format has
    // no leading zeros on day or month.
    if (!data.isValid())
        data = oggi;
    dati.data = data.toString(QStringLiteral("d/M/yyyy"));
    return dati;
}

QString codiceDiStampa(const QString& voce, const DatiStampaLavoro& dati, bool codiceElenco) {
    // The lookup trims and upper-cases the code, as the table's keys are. A hit with a blank
    // replacement returns the code as passed, untrimmed.
    const auto sostituto = dati.codiciDiStampa.constFind(voce.trimmed().toUpper());
    if (sostituto != dati.codiciDiStampa.cend())
        return sostituto->trimmed().isEmpty() ? voce : *sostituto;
    if (codiceElenco)
        return voce;
    // Without the whole codes, a code with no "." prints whole: "A02" stays "A02".
    const qsizetype punto = voce.indexOf(u'.');
    return punto < 0 ? voce : voce.mid(punto + 1);
}

Risultato<QHash<int, QString>> descrizioniBlocchi(Archivio& lavoro) {
    auto righe = lavoro.leggiTabella(tabelle::Blocchi);
    if (!righe)
        return righe.errore();
    QHash<int, QString> blocchi;
    for (const Record& r : *righe)
        blocchi.insert(r.valore(campi::blocchi::Blocco).toInt(), testo(r.valore(campi::blocchi::Descrizione)));
    return blocchi;
}

QString chiaveVoce(const QString& sezione, const QString& voce) {
    // For example, " e1 " and "a.01" give "E1-A.01".
    return sezione.trimmed().toUpper() + u'-' + voce.trimmed().toUpper();
}

QString vociDistinteComputo(std::optional<int> blocco, QVariantList& parametri) {
    namespace cc = campi::computo;
    QString dove;
    if (blocco) {
        // The block is appended to parametri and bound by position. Any parameter for an earlier
        // "?" in the final statement must already be in the list.
        dove = QStringLiteral(" WHERE %1 = ?").arg(q(cc::Blocco));
        parametri << *blocco;
    }
    return QStringLiteral("(SELECT DISTINCT %1, %2 FROM %3%4)").arg(q(cc::Sezione), q(cc::Voce), q(tabelle::Computo), dove);
}

Risultato<QList<VoceStampa>> articoliComputo(Archivio& lavoro, std::optional<int> blocco) {
    namespace cc = campi::computo;
    namespace ce = campi::epu;
    QVariantList parametri;
    // The distinct items first (on the job's codes, COLLATE NOCASE: one article however its lines spell
    // the code), then their place in the price list.
    const QString sql = QStringLiteral("SELECT c.%1, c.%2, e.%3 AS ordine FROM %4 c "
                                       "LEFT JOIN %5 e ON e.%6 = c.%2 AND e.%7 = c.%1 "
                                       "ORDER BY ordine, c.%1, c.%2")
                            .arg(q(cc::Sezione), q(cc::Voce), q(ce::ID), vociDistinteComputo(blocco, parametri),
                                 q(tabelle::Epu), q(ce::Voce), q(ce::Sezione));
    auto risposta = lavoro.interroga(sql, parametri);
    if (!risposta)
        return risposta.errore();
    QList<VoceStampa> articoli;
    while (risposta->next())
        articoli.append({risposta->value(0).toString(), risposta->value(1).toString()});
    return articoli;
}

QHash<QString, int> numeriArticolo(const QList<VoceStampa>& articoli) {
    QHash<QString, int> numeri;
    numeri.reserve(articoli.size());
    for (const VoceStampa& v : articoli)
        numeri.insert(chiaveVoce(v.sezione, v.voce), static_cast<int>(numeri.size()) + 1);
    return numeri;
}

std::optional<double> fattoreRivalutazione(const QString& percentuale) {
    // For example, "5" gives 1 + 5 / 100 = 1.05 and "-10" gives 0.9.
    const auto p = TestoInNumero(percentuale);
    if (!p)
        return std::nullopt;
    return 1 + *p / 100;
}

void CopertinaLavoro(stampa::SpoolStampa& spool, const Copertina& c, const DatiStampaLavoro& dati,
                     const QString& percorsoLavoro) {
    using stampa::SpoolStampa;
    const double l = c.ultimaRiga;
    // Both boxes are drawn in the base row unit: rows 5 to 8 and rows L-3 to L, from column 5 to
    // colonnaDestra.
    spool.StampaRiquadro(5, 5, 8, c.colonnaDestra, 1, 1);
    spool.StampaRiquadro(l - 3, 5, l, c.colonnaDestra, 2, 1);
    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.StampaTesto(12, c.colonnaTitolo, 0, 20, 2, QStringLiteral("100"), c.titolo);

    // The description and the notes go one and a half base rows a line; what does not fit is left out.
    const double unitaRiga = spool.unitaRiga();
    // Rows 15 and 25 below are counted in the enlarged unit. The saved base unit is set back after
    // the notes, and each change is followed by ScriviTestaPagina.
    spool.setUnitaRiga(unitaRiga * 1.5);
    spool.ScriviTestaPagina();
    spool.ImpostaGrassetto(true);
    spool.ImpostaDimensione(14);
    double riga = 15;
    QString testo = dati.descrizione;
    spool.StampaParagrafo(10, c.larghezzaTesti, riga, 20, testo, SpoolStampa::ModoSinistra, 1);
    spool.ImpostaGrassetto(false);
    spool.ImpostaDimensione(12);
    riga = 25;
    testo = dati.note;
    spool.StampaParagrafo(10, c.larghezzaTesti, riga, 40, testo, SpoolStampa::ModoSinistra, 1);
    spool.setUnitaRiga(unitaRiga);
    spool.ScriviTestaPagina();

    spool.ImpostaFont(c.fontBase);
    spool.ImpostaDimensione(c.dimensioneIntestazione);
    // Back in the base unit, row 6 falls inside the top box, which spans rows 5 to 8.
    spool.StampaSinistra(6, 6, 0, QStringLiteral("CODICE: ") + percorsoLavoro);
    spool.StampaDestra(6, c.colonnaData, 0, QStringLiteral("DATA: ") + dati.data);
    spool.ImpostaDimensione(9);
    // The next page starts in the base font at 9 points, not bold.
    spool.NuovaPagina();
}

} // namespace lvx

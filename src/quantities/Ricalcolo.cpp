/*
 * Recomputes the quantity, amount and labour of every line of a job's bill from its expression and
 * its item's prices, within one transaction. The prices are loaded once into a hash keyed by
 * case-folded section and code, and all lines are read in key order before any is written. Only
 * lines whose computed values differ, or that hold a Null, are rewritten. Missing prices and
 * incorrect expressions are collected in the report, while a quantity out of range, a failed write
 * or a stop returns an error.
 */
#include "quantities/Ricalcolo.h"

#include "input/Espressione.h"
#include "quantities/ValutazioneMisure.h"

#include <QHash>
#include <vector>

namespace lvx {

namespace {

namespace cc = campi::computo;

struct Riga {
    qint64 id;
    int blocco;
    QString sezione;
    QString voce;
    int progr;
    QString espressione;
    double quantita, importo, manodopera;
    bool nulli; // one of the three is Null: the line is written whatever its values
};

// The key an item is looked up by: section and code as the archive compares them, without regard to case.
QString chiave(const QString& sezione, const QString& voce) {
    // The 0x1f separator keeps "AB"+"C" and "A"+"BC" apart as keys.
    return sezione.toCaseFolded() + QChar(0x1f) + voce.toCaseFolded();
}

Risultato<QHash<QString, PrezziVoce>> prezziDelLavoro(Archivio& lavoro, const FormatiNumerici& formati) {
    auto q = lavoro.interroga(QStringLiteral("SELECT \"Sezione\", \"Voce\", \"Prezzo\", \"Manodopera\" FROM \"EPU\""));
    if (!q)
        return q.errore();
    QHash<QString, PrezziVoce> prezzi;
    while (q->next())
        prezzi.insert(chiave(q->value(0).toString(), q->value(1).toString()),
                      prezziPerRicalcolo(q->value(2), q->value(3), formati));
    return prezzi;
}

// Every line in key order, read before any is written.
Risultato<std::vector<Riga>> righeDelComputo(Archivio& lavoro) {
    // The whole result is read first, so the writes made in the loop never meet a query still
    // being read.
    auto q = lavoro.interroga(
        QStringLiteral("SELECT rowid, \"Blocco\", \"Sezione\", \"Voce\", \"Progr\", \"Espressione\", \"Quant\", \"Importo\", "
                       "\"Manodopera\" FROM \"Computo\" ORDER BY \"Blocco\", \"Sezione\", \"Voce\", \"Progr\""));
    if (!q)
        return q.errore();
    std::vector<Riga> righe;
    while (q->next())
        righe.push_back({q->value(0).toLongLong(), q->value(1).toInt(), q->value(2).toString(), q->value(3).toString(),
                         q->value(4).toInt(), q->value(5).toString(), q->value(6).toDouble(), q->value(7).toDouble(),
                         q->value(8).toDouble(), q->value(6).isNull() || q->value(7).isNull() || q->value(8).isNull()});
    return righe;
}

QString dove(const Riga& r) {
    return QStringLiteral("blocco %1, sezione %2, voce %3, riga %4").arg(r.blocco).arg(r.sezione, r.voce).arg(r.progr);
}

} // namespace

Risultato<ResocontoRicalcolo> Ricalcola(Archivio& lavoro, const FormatiNumerici& formati,
                                        const std::function<bool(int, int)>& avanzamento) {
    constexpr int passoAvanzamento = 256;
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio().errore();
    const auto prezzi = prezziDelLavoro(lavoro, formati);
    if (!prezzi)
        return prezzi.errore();
    const auto righe = righeDelComputo(lavoro);
    if (!righe)
        return righe.errore();
    const QList<int> campiValori{cc::Quant.indice(), cc::Importo.indice(), cc::Manodopera.indice()};
    const int totali = static_cast<int>(righe->size());
    ResocontoRicalcolo resoconto;
    for (const Riga& r : *righe) {
        if (avanzamento && resoconto.righe % passoAvanzamento == 0 && !avanzamento(resoconto.righe, totali))
            return Errore{Errore::Annullato, QStringLiteral("Ricalcolo interrotto: il computo è rimasto com'era.")};
        ++resoconto.righe;
        PrezziVoce p;
        const auto trovato = prezzi->constFind(chiave(r.sezione, r.voce));
        if (trovato != prezzi->cend())
            p = *trovato;
        else if (!prezzi->isEmpty())
            resoconto.problemi << QStringLiteral("Manca Prezzo unitario per voce - %1 (%2)").arg(r.voce, dove(r));
        const EsitoEspressione espressione = CalcolaEspressione(r.espressione);
        // An incorrect expression is listed, but its line is still valued with
        // espressione.numero().
        if (!espressione.corretta())
            resoconto.problemi << QStringLiteral("%1 (%2): %3").arg(messaggioEspressioneNonCorretta, dove(r), espressione.motivo);
        const ValoriRiga v = valutaInRicalcolo(espressione.numero(), p, formati);
        if (const auto errore = erroreQuantita(v.quantita))
            return Errore{Errore::ConversioneTipo, QStringLiteral("Ricalcolo non eseguito, %1: %2").arg(dove(r), *errore)};
        // Values are compared exactly; a line whose three values all match and none is Null is
        // left untouched and not counted as changed.
        if (!r.nulli && v.quantita == r.quantita && v.importo == r.importo && v.manodopera == r.manodopera)
            continue;
        if (auto scritta = lavoro.modificaCampi(tabelle::Computo, r.id, campiValori, {v.quantita, v.importo, v.manodopera});
            !scritta)
            return Errore{scritta.errore().numero, QStringLiteral("Ricalcolo non eseguito, %1: %2").arg(dove(r), scritta.errore().descrizione)};
        ++resoconto.cambiate;
    }
    // The final report's answer is ignored: by now all lines are written and only the commit
    // remains.
    if (avanzamento)
        avanzamento(totali, totali);
    if (auto fatto = transazione.commit(); !fatto)
        return fatto.errore();
    return resoconto;
}

} // namespace lvx

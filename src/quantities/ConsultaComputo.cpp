/*
 * Builds the rows of the bill-of-quantities hub and of the job price-list window from the job's
 * archive. condizioni turns the filter boxes into a WHERE clause with its values bound.
 * interrogazioneComputo puts that clause into a grouped join of the bill with the job price list.
 * RicercaComputo and RicercaEpuComputo run their queries and turn each field into display text
 * through testo and numero. The SQL text and its parameter list are built side by side, so each
 * condition must append its values in the same order as its placeholders.
 */
#include "quantities/ConsultaComputo.h"

#include "input/Numeri.h"
#include "pricelist/RicercaElenco.h"
#include "pricelist/SqlElenco.h"

namespace lvx {

namespace {

using sqlElenco::q;

const QString modelloPrezzo = QStringLiteral("#,##0.000");
const QString modelloQuantita = QStringLiteral("#,##0.0000");
const QString modelloImporto = QStringLiteral("#,##0.00");

// Null gives empty text, strings pass unchanged, and any other value is read as a double and
// written by numeroInTesto.
QString testo(const QVariant& v) {
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QString ? v.toString() : numeroInTesto(v.toDouble());
}

// Null gives empty text, so a missing price or total shows blank rather than 0.
QString numero(const QVariant& v, const QString& modello) { return v.isNull() ? QString() : formatta(v.toDouble(), modello); }

// The conditions of the filters on the columns given (empty: that filter does not apply to the list),
// every value bound.
struct Colonne {
    QString blocco, sezione, gruppo, voce;
};
// The block filter is skipped when its column name is empty, and block text that leggiNumero
// cannot read binds 0. With no active filter this returns empty text, so the caller's SQL stays
// valid.
QString condizioni(const FiltroComputo& filtro, const Colonne& colonne, QVariantList& parametri) {
    QStringList c;
    if (const QString blocco = filtro.blocco.trimmed(); !blocco.isEmpty() && !colonne.blocco.isEmpty()) {
        c << colonne.blocco + QStringLiteral(" = ?");
        parametri << leggiNumero(blocco).value_or(0);
    }
    if (const QString sezione = filtro.sezione.trimmed(); !sezione.isEmpty()) {
        c << QStringLiteral("trim(%1) = ? COLLATE NOCASE").arg(colonne.sezione);
        parametri << sezione;
    }
    if (const QString gruppo = filtro.gruppo.trimmed(); !gruppo.isEmpty()) {
        c << QStringLiteral("trim(%1) = ? COLLATE NOCASE").arg(colonne.gruppo);
        parametri << gruppo;
    }
    if (const QString voce = filtro.voce.trimmed(); !voce.isEmpty()) {
        // Binds two values, the prefix length and the prefix. For example, "a12" binds 3 and
        // "a12", and the first 3 characters of the compared code must equal "A12".
        c << QStringLiteral("substr(%1, 1, ?) = upper(?)").arg(sqlElenco::codiceConfrontato(colonne.voce));
        parametri << voce.size() << voce;
    }
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
}

} // namespace

Risultato<QStringList> blocchiLavoro(Archivio& lavoro) {
    return vociFiltro(lavoro, campi::blocchi::Blocco, campi::blocchi::Descrizione, campi::blocchi::ID);
}

Risultato<QStringList> sezioniLavoro(Archivio& lavoro) {
    return vociFiltro(lavoro, campi::sezioniLavoro::Sezione, campi::sezioniLavoro::Descrizione, campi::sezioniLavoro::ID);
}

Risultato<QStringList> gruppiLavoro(Archivio& lavoro) {
    return vociFiltro(lavoro, campi::gruppiLavoro::Gruppo, campi::gruppiLavoro::Descrizione, campi::gruppiLavoro::ID);
}

InterrogazioneComputo interrogazioneComputo(const FiltroComputo& filtro) {
    namespace cc = campi::computo;
    namespace ce = campi::epu;
    const auto c = [](const CampoSchema& campo) { return QStringLiteral("c.") + q(campo); };
    const auto e = [](const CampoSchema& campo) { return QStringLiteral("e.") + q(campo); };
    InterrogazioneComputo i;
    // Block, section and item are tested on the bill table c, and the group on the joined list e.
    // A group filter therefore drops items missing from the list, whose group is Null.
    const QString dove = condizioni(filtro, {c(cc::Blocco), c(cc::Sezione), e(ce::Gruppo), c(cc::Voce)}, i.parametri);
    // Each .arg call fills the lowest remaining markers, so the three calls cover %1–%9, %10–%18
    // and %19–%20 in order. The left join keeps bill lines with no price-list entry, whose e
    // columns are Null; ordering by e.ID first puts them at the top, since SQLite sorts Null
    // first.
    i.sql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, sum(%9), sum(%10), sum(%11), %12, %13 "
                       "FROM %14 c LEFT JOIN %15 e ON e.%16 = c.%17 AND e.%18 = c.%19%20 "
                       "GROUP BY %1, %2, %3 ORDER BY %13, %2, %3, %1")
            .arg(c(cc::Blocco), c(cc::Sezione), c(cc::Voce), e(ce::DescRidotta), e(ce::Descrizione), e(ce::UM),
                 e(ce::Prezzo), e(ce::Manodopera), c(cc::Quant))
            .arg(c(cc::Importo), c(cc::Manodopera), e(ce::Gruppo), e(ce::ID), q(tabelle::Computo), q(tabelle::Epu),
                 q(ce::Voce), q(cc::Voce), q(ce::Sezione))
            .arg(q(cc::Sezione), dove);
    return i;
}

Risultato<ElencoComputo> RicercaComputo(Archivio& lavoro, const FiltroComputo& filtro) {
    const InterrogazioneComputo interrogazione = interrogazioneComputo(filtro);
    auto righe = lavoro.interroga(interrogazione.sql, interrogazione.parametri);
    if (!righe)
        return righe.errore();
    ElencoComputo elenco;
    while (righe->next()) {
        const auto v = [&](int i) { return righe->value(i); };
        elenco.righe << QStringList{testo(v(0)),
                                    testo(v(1)),
                                    testo(v(2)),
                                    testo(v(3)),
                                    testo(v(4)),
                                    testo(v(5)),
                                    numero(v(6), modelloPrezzo),
                                    numero(v(7), modelloPrezzo),
                                    numero(v(8), modelloQuantita),
                                    numero(v(9), modelloImporto),
                                    numero(v(10), modelloImporto),
                                    testo(v(11))};
        // The totals add the rows as they are shown, to the cent, as the printed bill adds its items.
        elenco.lavori += arrotondaConModello(v(9).toDouble(), modelloImporto);
        // A Null sum reads as 0 here, so rows with no amount or labour add nothing.
        elenco.manodopera += arrotondaConModello(v(10).toDouble(), modelloImporto);
    }
    return elenco;
}

Risultato<QList<QStringList>> RicercaEpuComputo(Archivio& lavoro, const FiltroComputo& filtro) {
    namespace ce = campi::epu;
    QVariantList parametri;
    // The empty block column makes condizioni leave the block filter out of this query.
    const QString dove = condizioni(filtro, {{}, q(ce::Sezione), q(ce::Gruppo), q(ce::Voce)}, parametri);
    auto righe = lavoro.interroga(QStringLiteral("SELECT * FROM %1%2 ORDER BY %3, %4, %5")
                                      .arg(q(tabelle::Epu), dove, q(ce::ID), q(ce::Sezione), q(ce::Voce)),
                                  parametri);
    if (!righe)
        return righe.errore();
    QList<QStringList> elenco;
    // The cell count comes from the EPU schema, and SELECT * is read by position. This keeps the
    // price and labour indices pointing at their columns.
    const int campi = static_cast<int>(tabelle::Epu.definizione()->campi.size());
    while (righe->next()) {
        QStringList celle;
        for (int i = 0; i < campi; ++i)
            celle << (i == ce::Prezzo.indice() || i == ce::Manodopera.indice() ? numero(righe->value(i), modelloPrezzo)
                                                                                : testo(righe->value(i)));
        elenco << celle;
    }
    return elenco;
}

} // namespace lvx

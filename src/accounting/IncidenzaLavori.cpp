/*
 * Works out how much of each lump-sum category the measurements of a range of books have executed.
 * The category rows are read first; without a lump-sum coding in the "Appalto" row the result has
 * categories but no items. Otherwise the bill's lines carrying that coding are summed by code,
 * section and item, and each category takes the groups whose code matches its own. Each group gets
 * the incidence W = I ÷ A × P. The lump-sum measurements of the range are then summed per category
 * and item, and each planned item is credited with measured ÷ planned × W.
 */
#include "accounting/IncidenzaLavori.h"

#include "accounting/LibriMisure.h"
#include "accounting/ValutazioneMisura.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "state/DatiAppalto.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace lvx {

namespace {

using sqlElenco::q;
namespace cl = campi::libretto;
namespace cc = campi::computo;

// Case-folded and trimmed, so " a1" and "A1" give the same code key.
QString confrontabile(const QString& codice) { return codice.trimmed().toCaseFolded(); }

// The bill's lines summed by code, section and item, in that order; the sums are exact over the figures
// as stored (quantities to four decimals while typed, amounts to App_Imp_Cal, never fewer than four).
struct Pianificata {
    QString codice;
    VoceIncidenza voce;
};

// Groups consecutive rows with the same key, so equal keys have to arrive together, which the
// ORDER BY on code, section and item arranges. Returns one entry per group, in query order.
Risultato<QList<Pianificata>> vociPianificate(Archivio& lavoro, int k, const FormatiNumerici& formati) {
    // The code column read is the one for coding k, so each lump-sum coding marks the bill's lines
    // with its own field.
    const QString codice = q(tabelle::Computo.definizione()->campi[cc::campoCodice(k)].nome);
    auto r = lavoro.interroga(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 ORDER BY upper(trim(%1)), upper(trim(%2)), "
                                             "upper(trim(%3))")
                                  .arg(codice, q(cc::Sezione), q(cc::Voce), q(cc::Quant), q(cc::Importo), q(cc::Manodopera),
                                       q(tabelle::Computo)));
    if (!r)
        return r.errore();
    // The sums keep at least four decimals: if App_Imp_Cal reads as two decimals the pattern is
    // "0.0000", and if it reads as six it is "0.000000".
    const int decimali = std::max(4, decimaliModello(formati.App_Imp_Cal));
    const QString modello = QStringLiteral("0.") + QString(decimali, QLatin1Char('0'));
    QList<Pianificata> voci;
    QString chiavePrecedente;
    // Optional because each SommaEsatta is built with the pattern and must be started afresh,
    // through emplace, for every new group.
    std::optional<SommaEsatta> quantita, importo, manodopera;
    // Writes the running sums into the last group. It does nothing before the first group exists,
    // so it can be called at every key change and once more after the loop.
    const auto chiudi = [&] {
        if (voci.isEmpty())
            return;
        voci.last().voce.quantita = quantita->valore();
        voci.last().voce.importo = importo->valore();
        voci.last().voce.manodopera = manodopera->valore();
    };
    while (r->next()) {
        const QString cod = r->value(0).toString().trimmed();
        // The U+001E character separates the folded code from the item key, so the code part and
        // the item part cannot run together into the same key.
        const QString chiave = confrontabile(cod) + QChar(0x1e) + chiaveVoce(r->value(1).toString(), r->value(2).toString());
        if (voci.isEmpty() || chiave != chiavePrecedente) {
            chiudi();
            // The group keeps the code, section and item as first met, trimmed but with their case
            // as stored.
            voci << Pianificata{cod, VoceIncidenza{r->value(1).toString().trimmed(), r->value(2).toString().trimmed()}};
            quantita.emplace(modello);
            importo.emplace(modello);
            manodopera.emplace(modello);
            chiavePrecedente = chiave;
        }
        *quantita += r->value(3).toDouble();
        *importo += r->value(4).toDouble();
        *manodopera += r->value(5).toDouble();
    }
    // Closes the last group, which no key change follows.
    chiudi();
    return voci;
}

} // namespace

Risultato<IncidenzaLavori> CalcoloIncidenzaLavori(Archivio& lavoro, const TabellaTesto& categorieCorpo, int primoLibretto,
                                                  int ultimoLibretto, const FormatiNumerici& formati) {
    IncidenzaLavori esito;
    // At most 100 category rows are read, and rows with a blank code are skipped. The row number i
    // is kept as riga, and an amount or aliquota that is not a number counts as 0.
    for (int i = 1; i <= std::min(categorieCorpo.righe(), 100); ++i) {
        const QString codice = categorieCorpo.cella(1, i).trimmed();
        if (codice.isEmpty())
            continue;
        esito.categorie << CategoriaIncidenza{i,
                                              codice,
                                              categorieCorpo.cella(2, i),
                                              TestoInNumero(categorieCorpo.cella(3, i)).value_or(0),
                                              TestoInNumero(categorieCorpo.cella(4, i)).value_or(0),
                                              {},
                                              0,
                                              {}};
    }
    // A failed read is returned as the error. A missing row gives no coding, so the categories
    // come back without items.
    const auto appalto = lavoro.primoRecord(tabelle::Appalto);
    if (!appalto)
        return appalto.errore();
    // When numeroCodifica finds no usable coding, the categories are returned with codifica 0.
    const auto k = *appalto ? numeroCodifica((*appalto)->valore(campi::appalto::Codifica1)) : std::nullopt;
    if (!k)
        return esito;
    esito.codifica = *k;

    // Planned items, category by category.
    const auto pianificate = vociPianificate(lavoro, *k, formati);
    if (!pianificate)
        return pianificate.errore();
    // Folded category codes, used below to drop measurements filed under a category the table does
    // not list.
    QSet<QString> codiciCategorie;
    for (const CategoriaIncidenza& categoria : esito.categorie)
        codiciCategorie.insert(confrontabile(categoria.codice));
    // Every category takes each group whose code matches its own. Two rows with the same code
    // therefore both take the same items.
    for (CategoriaIncidenza& categoria : esito.categorie)
        for (const Pianificata& p : *pianificate) {
            if (confrontabile(p.codice) != confrontabile(categoria.codice))
                continue;
            VoceIncidenza v = p.voce;
            // Example: with A = 1000, P = 20 and an item amount of 250, W = 250 ÷ 1000 × 20 = 5.
            // An amount of 0 gives 0, so nothing is divided by zero.
            v.incidenza = categoria.importo == 0 ? 0 : v.importo / categoria.importo * categoria.aliquota;
            categoria.voci << v;
        }

    // The measured quantities of the range, by category and item, each measurement valued as the books
    // value it.
    auto r = lavoro.interroga(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 BETWEEN ? AND ? ORDER BY %7")
                                  .arg(q(cl::CategoriaOpere), q(cl::Sezione), q(cl::Voce), q(cl::Sviluppi),
                                       q(tabelle::LavoriACorpo), q(cl::Libretto), q(cl::Chiave)),
                              {primoLibretto, ultimoLibretto});
    if (!r)
        return r.errore();
    // One item's measured quantity within a category, summed exactly with the partial pattern over
    // every measurement of the range.
    struct Misurata {
        QString sezione, voce;
        SommaEsatta quantita{modelloParziale};
    };
    // category code -> item key -> measured quantity, items in the order first met
    QHash<QString, QList<Misurata>> misurate;
    // The index of each item key in the category's list. Repeated items are found directly while
    // the list keeps the order in which they were first met, which is the order of the measurement
    // keys.
    QHash<QString, QHash<QString, qsizetype>> posizioni;
    while (r->next()) {
        const QString categoria = confrontabile(r->value(0).toString());
        // Blank categories and codes that are not in the table are ignored, so their measurements
        // count nowhere.
        if (categoria.isEmpty() || !codiciCategorie.contains(categoria))
            continue;
        const QString sezione = r->value(1).toString().trimmed();
        const QString voce = r->value(2).toString().trimmed();
        const QString chiave = chiaveVoce(sezione, voce);
        QList<Misurata>& voci = misurate[categoria];
        auto& dove = posizioni[categoria];
        if (!dove.contains(chiave)) {
            dove.insert(chiave, voci.size());
            voci.push_back(Misurata{sezione, voce});
        }
        voci[dove.value(chiave)].quantita += quantitaSviluppi(r->value(3).toString());
    }

    for (CategoriaIncidenza& categoria : esito.categorie) {
        double eseguita = 0;
        for (const Misurata& m : misurate.value(confrontabile(categoria.codice))) {
            const double quantita = m.quantita.valore();
            // An item whose measurements cancel out to exactly 0, for example +5 and −5, is left
            // out of the executed list.
            if (quantita == 0)
                continue;
            const QString chiave = chiaveVoce(m.sezione, m.voce);
            VoceEseguita e{m.sezione, m.voce, quantita, false, 0, std::nullopt};
            // The first planned item with the same section and item key is the one credited.
            for (const VoceIncidenza& v : categoria.voci) {
                if (chiaveVoce(v.sezione, v.voce) != chiave)
                    continue;
                e.pianificata = true;
                e.quantitaPrevista = v.quantita;
                // A zero planned quantity or a zero incidence cannot be credited. quota stays
                // empty and a notice is added. Because misurate holds each item once per category,
                // the notice appears once per item and category.
                if (v.quantita * v.incidenza == 0) {
                    esito.avvisi << QStringLiteral("Quantità non trovata per l'articolo %1 categoria %2")
                                        .arg(m.sezione + m.voce, categoria.codice);
                } else {
                    // Example: planned 200, measured 50, W 5 → 50 ÷ 200 × 5 = 1.25. Measuring 400
                    // would credit 10, beyond W.
                    e.quota = quantita / v.quantita * v.incidenza;
                    eseguita += *e.quota;
                }
                break;
            }
            // Items that are not planned are listed too, with pianificata false and no quota.
            categoria.eseguite << e;
        }
        // Plain double addition of the quotas credited above.
        categoria.eseguita = eseguita;
    }
    return esito;
}

} // namespace lvx

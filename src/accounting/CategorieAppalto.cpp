/*
 * Builds the category table of a contract from one coding of the bill and works out each
 * category's share. RegolaGrigliaTotali takes the coding's code list from codiciCodifica and sums
 * the bill's rounded amounts per listed code in one query on Computo. It then fills code,
 * description and amount rows and hands the amount column to CalcoloPercentuali. The table
 * overload reads column 3 and writes column 4 through the list overload, so both round the same
 * way. codiceCategoriaRipetuto checks a table for a repeated code.
 */
#include "accounting/CategorieAppalto.h"

#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "quantities/DatiGenerali.h"

#include "archive/ErroriSqlite.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace lvx {

namespace {

// The code field of coding k in "Computo": a name from a fixed list, never from data.
const QString& campoCodice(int k) {
    // Built once on first use. k must be 1..numeroCodifiche, because k - 1 indexes the list
    // directly.
    static const QStringList campiCodice = [] {
        QStringList l;
        for (int i = 1; i <= campi::datiGenerali::numeroCodifiche; ++i)
            l << QStringLiteral("Cod %1").arg(i);
        return l;
    }();
    return campiCodice[k - 1];
}

struct CodiceCategoria {
    QString codice, descrizione;
};

// The first 40 code rows of coding k when it has a title, else nothing.
Risultato<QList<CodiceCategoria>> codiciCodifica(Archivio& lavoro, int k) {
    const auto codifiche = datiGenerali::leggiCodifiche(lavoro);
    if (!codifiche)
        return codifiche.errore();
    QList<CodiceCategoria> codici;
    // k - 1 is in range because RegolaGrigliaTotali checks k before it gets here.
    const datiGenerali::Codifica& c = (*codifiche)[static_cast<size_t>(k - 1)];
    if (c.titolo.trimmed().isEmpty() || c.codici.isNull())
        return codici;
    const TabellaTesto t = LeggiGriglia(c.codici.toString());
    // Column 1 is upper-cased so it matches the bill codes, which are upper-cased when summed.
    for (int riga = 1; riga <= std::min(t.righe(), categorieMassime); ++riga)
        codici.append({t.cella(1, riga).toUpper(), t.cella(2, riga)});
    return codici;
}

} // namespace

Risultato<TabellaTesto> RegolaGrigliaTotali(Archivio& lavoro, int k, const FormatiNumerici& formati) {
    TabellaTesto categorie;
    // A coding out of range gives a table with one empty row, shown by an empty percentage cell.
    if (k < 1 || k > campi::datiGenerali::numeroCodifiche) {
        categorie.imposta(colonneCategoria::percentuale, 1, QString());
        return categorie;
    }
    const auto codici = codiciCodifica(lavoro, k);
    if (!codici)
        return codici.errore();

    // Each line's amount is rounded with the calculation pattern; their sums are kept exact, per code.
    QHash<QString, SommaEsatta> somme;
    // Only non-blank codes get a sum, and a repeated code keeps a single one.
    for (const CodiceCategoria& c : *codici)
        if (!c.codice.trimmed().isEmpty() && !somme.contains(c.codice))
            somme.insert(c.codice, SommaEsatta(formati.App_Imp_Cal));
    // The query is skipped when no code is listed.
    if (!somme.isEmpty()) {
        auto righe = lavoro.interroga(QStringLiteral("SELECT \"%1\", Importo FROM Computo WHERE \"%1\" IS NOT NULL")
                                          .arg(campoCodice(k)));
        if (!righe)
            return righe.errore();
        while (righe->next()) {
            // Bill codes are upper-cased to find their sum. Lines whose code is not listed, or
            // whose amount is null, add nothing.
            const auto s = somme.find(righe->value(0).toString().toUpper());
            if (s != somme.end() && !righe->value(1).isNull())
                *s += arrotondaConModello(righe->value(1).toDouble(), formati.App_Imp_Cal);
        }
        // An error while stepping ends next() early, so it is returned instead of partial sums.
        if (righe->lastError().isValid())
            return erroreSqlite(righe->lastError(), lavoro.percorso());
    }

    int riga = 0;
    QSet<QString> contati;
    for (const CodiceCategoria& c : *codici) {
        if (c.codice.trimmed().isEmpty())
            continue;
        ++riga;
        categorie.imposta(colonneCategoria::codice, riga, c.codice);
        categorie.imposta(colonneCategoria::descrizione, riga, c.descrizione);
        // A code listed twice has its amount on its first row only.
        const bool primo = !contati.contains(c.codice);
        contati.insert(c.codice);
        // A listed code with no bill line falls back to a fresh zero sum and shows 0.
        const double importo = primo ? somme.value(c.codice, SommaEsatta(formati.App_Imp_Cal)).valore() : 0.0;
        categorie.imposta(colonneCategoria::importo, riga, formatta(importo, formati.App_Imp_Sta));
    }
    // When every code is blank, the result is the one empty row given for a coding with no title.
    if (riga == 0)
        categorie.imposta(colonneCategoria::percentuale, 1, QString());
    else
        CalcoloPercentuali(categorie, riga, formati.App_Imp_Cal);
    return categorie;
}

QStringList CalcoloPercentuali(const QStringList& importi, const QString& modello) {
    QList<double> valori;
    double somma = 0;
    int ultimoNonZero = -1;
    for (const QString& testo : importi) {
        // Blank or unreadable text counts 0.
        const double v = TestoInNumero(testo).value_or(0);
        if (v != 0)
            ultimoNonZero = static_cast<int>(valori.size());
        valori.append(v);
        somma += v;
    }
    QStringList percentuali;
    if (somma == 0) {
        for (qsizetype i = 0; i < importi.size(); ++i)
            percentuali << QString();
        return percentuali;
    }
    SommaEsatta totale(modello);
    QList<double> quote;
    for (const double v : valori) {
        // With a two-decimal pattern, amounts 1, 1 and 1 give 33.33 each, totalling 99.99. The
        // missing 0.01 goes to the third row, which becomes 33.34.
        const double quota = arrotondaConModello(v / somma * 100, modello);
        quote.append(quota);
        totale += quota;
    }
    // What the rounded shares miss of 100 goes to the last row that has an amount.
    SommaEsatta resto(modello);
    resto += 100;
    resto += -totale.valore();
    if (resto.valore() != 0)
        quote[ultimoNonZero] = arrotondaConModello(quote[ultimoNonZero] + resto.valore(), modello);
    for (const double q : quote)
        percentuali << formatta(q, modello);
    return percentuali;
}

void CalcoloPercentuali(TabellaTesto& categorie, int righe, const QString& modello) {
    QStringList importi;
    for (int r = 1; r <= righe; ++r)
        importi << categorie.cella(colonneCategoria::importo, r);
    const QStringList percentuali = CalcoloPercentuali(importi, modello);
    for (int r = 1; r <= righe; ++r)
        categorie.imposta(colonneCategoria::percentuale, r, percentuali[r - 1]);
}

// Codes are trimmed and upper-cased to compare. The code returned is the trimmed text of the later
// row.
std::optional<QString> codiceCategoriaRipetuto(const TabellaTesto& categorie, int righe) {
    QSet<QString> visti;
    for (int r = 1; r <= righe; ++r) {
        const QString codice = categorie.cella(colonneCategoria::codice, r).trimmed();
        if (codice.isEmpty())
            continue;
        if (visti.contains(codice.toUpper()))
            return codice;
        visti.insert(codice.toUpper());
    }
    return std::nullopt;
}

} // namespace lvx

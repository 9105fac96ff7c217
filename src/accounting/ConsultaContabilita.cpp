// The query file of the accounting browser and of the analysis on codings.
#include "accounting/ConsultaContabilita.h"

#include "archive/TestoGriglia.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"

#include <QHash>
#include <QSqlQuery>

namespace lvx {

namespace {

namespace cl = campi::libretto;
namespace po = campi::prezziOfferti;
using sqlElenco::q;

// These fixed patterns are used for the browser's quantities, amounts and totals, whatever the
// contract's formats.
const QString modelloQuantita = QStringLiteral("#,##0.000");
const QString modelloImporto = QStringLiteral("#,##0.00");

// One layout per book type: the headings, each followed by '|', one alignment digit per column,
// and the fields in the same order, so query column c is field c.
struct ColonneTipo {
    const char* intestazioni;
    const char* allineamenti;
    QList<const CampoSchema*> campi;
};

// Every type other than Corpo uses the measured-works layout, which has 19 fields and 19 digits;
// the lump-sum layout has 17 and 17.
const ColonneTipo& colonne(TipoLibretto tipo) {
    static const ColonneTipo misura{
        "N|Data|Sez|Voce|Annotazioni|Sviluppi|All.|For.|Cat.|Suppl.|Stampa|Pag.|Num.|Quant.|Importo|MdO|C.2|C.3|C.4|",
        "7441111444477777444",
        {&cl::Misura, &cl::DataMisura, &cl::Sezione, &cl::Voce, &cl::Annotazioni, &cl::Sviluppi, &cl::Allegati,
         &cl::CodiceForfait, &cl::CategoriaOpere, &cl::CodiceSuppl, &cl::DataStampa, &cl::PaginaLibretto, &cl::NumeroCont,
         &cl::Quant, &cl::Importo, &cl::MdO, &cl::Codifica2, &cl::Codifica3, &cl::Codifica4}};
    static const ColonneTipo corpo{
        "N|Cat.|Data|Sez|Voce|Sviluppi|All.|Annotazioni|Stampa|Pag.|Num.|Quant.|Importo|MdO|C.2|C.3|C.4|",
        "74441111477477444",
        {&cl::Misura, &cl::CategoriaOpere, &cl::DataMisura, &cl::Sezione, &cl::Voce, &cl::Sviluppi, &cl::Allegati,
         &cl::Annotazioni, &cl::DataStampa, &cl::PaginaLibretto, &cl::NumeroCont, &cl::Quant, &cl::Importo, &cl::MdO,
         &cl::Codifica2, &cl::Codifica3, &cl::Codifica4}};
    return tipo == TipoLibretto::Corpo ? corpo : misura;
}

// Picks the text by which schema field it is, compared by address, rather than by the value's
// type. Other strings go through TestoPerGriglia, and any other value goes through numeroInTesto.
QString testoCella(const CampoSchema& campo, const QVariant& v) {
    if (v.isNull())
        return {};
    if (&campo == &cl::Quant)
        return formatta(v.toDouble(), modelloQuantita);
    if (&campo == &cl::Importo || &campo == &cl::MdO)
        return formatta(v.toDouble(), modelloImporto);
    if (&campo == &cl::DataMisura || &campo == &cl::DataStampa)
        return dataInTesto(dataDaArchivio(v));
    if (v.typeId() == QMetaType::QString)
        return TestoPerGriglia(v.toString());
    return numeroInTesto(v.toDouble());
}

// Indexed by the analysis coding number after clamping to 0..2.
const CampoSchema* const campiCodifica[] = {&cl::Codifica2, &cl::Codifica3, &cl::Codifica4};

} // namespace

QStringList vociTipoLibretto() { return {QStringLiteral("Misura"), QStringLiteral("Corpo")}; }

// Any text other than "Corpo" in any case, empty text included, gives Misura.
TipoLibretto tipoDaVoce(const QString& voce) {
    return voce.compare(QLatin1String("Corpo"), Qt::CaseInsensitive) == 0 ? TipoLibretto::Corpo : TipoLibretto::Misura;
}

QString nomeTipoLibretto(TipoLibretto tipo) { return vociTipoLibretto().value(tipo == TipoLibretto::Corpo ? 1 : 0); }

LayoutGriglia layoutContabilita(TipoLibretto tipo) {
    const ColonneTipo& c = colonne(tipo);
    const QString allineamenti = QString::fromLatin1(c.allineamenti);
    // The second layout string is a '4' for every column, as long as the alignment string.
    return LayoutGriglia::da(allineamenti, QString(allineamenti.size(), QLatin1Char('4')), QString::fromLatin1(c.intestazioni));
}

InterrogazioneContabilita interrogazioneContabilita(const FiltroContabilita& filtro) {
    InterrogazioneContabilita i;
    QStringList campi;
    for (const CampoSchema* c : colonne(filtro.tipo).campi)
        campi << q(*c);
    // The book condition and its values come first, so the order of parametri follows the order of
    // the ? marks in the WHERE.
    const CondizioneLibretto libretto = condizioneLibretto(filtro.libretto);
    QStringList condizioni{libretto.sql};
    i.parametri << libretto.parametri;
    // Only the first character is used; a blank or space-only first character adds no condition.
    if (const QString sezione = filtro.sezione.left(1); !sezione.trimmed().isEmpty()) {
        // The column compares without regard to case.
        condizioni << q(cl::Sezione) + QStringLiteral(" = ?");
        i.parametri << sezione;
    }
    if (const QString voce = filtro.voce.trimmed(); !voce.isEmpty()) {
        // substr() counts characters, not UTF-16 units.
        condizioni << QStringLiteral("substr(%1, 1, ?) = upper(?)").arg(sqlElenco::codiceConfrontato(q(cl::Voce)));
        // Binds the code-point count and then the text, compared upper-cased against the compared
        // form of the item code. A character outside the BMP counts 1 here, where QString::size
        // counts 2.
        i.parametri << voce.toUcs4().size() << voce;
    }
    // Ordering by the key column makes repeated calls list rows in the same order.
    i.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                .arg(campi.join(QStringLiteral(", ")), q(tabellaLibretto(filtro.tipo)),
                     condizioni.join(QStringLiteral(" AND ")), q(cl::Chiave));
    return i;
}

Risultato<ElencoContabilita> RicercaContabilita(Archivio& lavoro, const FiltroContabilita& filtro) {
    const InterrogazioneContabilita i = interrogazioneContabilita(filtro);
    auto r = lavoro.interroga(i.sql, i.parametri);
    if (!r)
        return r.errore();
    const QList<const CampoSchema*>& campi = colonne(filtro.tipo).campi;
    // Both layouts include Importo and MdO, so these indexes are valid for either type.
    const int importo = static_cast<int>(campi.indexOf(&cl::Importo));
    const int manodopera = static_cast<int>(campi.indexOf(&cl::MdO));
    ElencoContabilita elenco;
    // Totals add the raw stored values, not the shown texts; null cells add nothing.
    SommaEsatta lavori(modelloImporto), mdo(modelloImporto);
    while (r->next()) {
        QStringList celle;
        celle.reserve(campi.size());
        for (int c = 0; c < campi.size(); ++c)
            celle << testoCella(*campi[c], r->value(c));
        if (!r->value(importo).isNull())
            lavori += r->value(importo).toDouble();
        if (!r->value(manodopera).isNull())
            mdo += r->value(manodopera).toDouble();
        elenco.righe << celle;
    }
    elenco.lavori = lavori.valore();
    elenco.manodopera = mdo.valore();
    return elenco;
}

QStringList vociCodificaAnalisi() {
    return {QStringLiteral("Codifica Finanziamento"), QStringLiteral("Codifica Manodopera"),
            QStringLiteral("Codifica Supplementare")};
}

Risultato<TabellaAnalisi> AnalisiCodifiche(Archivio& lavoro, TipoLibretto tipo, int libretto, int codifica,
                                           const TabellaTesto& codici, QStringView formatoImporti) {
    // The codes of the coding, in the table's order, up to the first line without one.
    QStringList codiciColonne;
    // Reads at most 100 rows; a blank row stops the list even if later rows hold codes.
    for (int r = 1; r <= std::min(codici.righe(), 100); ++r) {
        const QString codice = codici.cella(1, r).trimmed();
        if (codice.isEmpty())
            break;
        codiciColonne << codice;
    }
    QString intestazioni = QStringLiteral("Lib.|Sez|Voce|Quant.|");
    QString allineamenti = QStringLiteral("7417");
    for (const QString& codice : codiciColonne) {
        intestazioni += codice + QStringLiteral("(Imp)|") + codice + QStringLiteral("(MdO)|");
        allineamenti += QStringLiteral("77");
    }
    TabellaAnalisi tabella;
    tabella.layout = LayoutGriglia::da(allineamenti, QString(allineamenti.size(), QLatin1Char('4')), intestazioni);
    QHash<QString, int> colonnaDi; // code, upper-cased -> its "(Imp)" column (the first, when repeated)
    // Columns 0-3 are fixed, so code c's amount is at 4 + 2c and its labour at 5 + 2c (the third
    // code uses 8 and 9). A repeated code keeps its first pair, and its later pair stays empty.
    for (int c = 0; c < codiciColonne.size(); ++c)
        if (!colonnaDi.contains(codiciColonne[c].toUpper()))
            colonnaDi.insert(codiciColonne[c].toUpper(), 4 + 2 * c);

    // Out-of-range codings are clamped: below 0 reads Codifica2, above 2 reads Codifica4.
    const CampoSchema& campoCodice = *campiCodifica[std::clamp(codifica, 0, 2)];
    const QString t = q(tabellaLibretto(tipo));
    const auto m = [](const CampoSchema& c) { return QStringLiteral("m.") + q(c); };
    QVariantList parametri;
    QString dove;
    // libretto 0 or below adds no WHERE, so every book is read.
    if (libretto > 0) {
        const CondizioneLibretto condizione = condizioneLibretto(libretto, QStringLiteral("m"));
        dove = QStringLiteral(" WHERE ") + condizione.sql;
        parametri << condizione.parametri;
    }
    // One pass: the sums by book, section, item and code (codes grouped without regard to case, as the
    // sections and items are by their columns' collation); the rows and the pivot come from it together.
    const QString sql =
        QStringLiteral("SELECT m.%1, m.%2, m.%3, upper(trim(%4)), sum(m.%5), sum(m.%6), sum(m.%7), "
                       "(SELECT min(p.%8) FROM %9 p WHERE p.%2 = m.%2 AND p.%3 = m.%3) "
                       "FROM %10 m%11 GROUP BY m.%1, m.%2, m.%3, upper(trim(%4)) "
                       "ORDER BY m.%1, 8, m.%2, m.%3")
            .arg(q(cl::Libretto), q(cl::Sezione), q(cl::Voce), m(campoCodice), q(cl::Quant), q(cl::Importo), q(cl::MdO),
                 q(po::ID), q(tabelle::PrezziOfferti))
            .arg(t, dove);
    // Ordering by position 8 uses the lowest offered-price ID for the row's section and item, so
    // items follow their article order within each book.
    auto r = lavoro.interroga(sql, parametri);
    if (!r)
        return r.errore();
    const int colonneTotali = tabella.layout.colonne();
    QString rigaPrecedente;
    std::optional<SommaEsatta> quantita;
    // Writes the summed quantity into column 3 of the row just finished. It must run before a new
    // row starts and once after the loop, or a row keeps an empty quantity.
    const auto chiudiRiga = [&] {
        if (quantita && !tabella.righe.isEmpty())
            tabella.righe.last()[3] = formatta(quantita->valore(), modelloQuantita);
    };
    while (r->next()) {
        // A new row starts when book, section or item changes. The 0x1f separator keeps "a"+"bc"
        // apart from "ab"+"c", and case folding treats texts that differ only in case as one row.
        const QString chiave = r->value(0).toString() + QChar(0x1f) + r->value(1).toString().toCaseFolded() + QChar(0x1f) +
                               r->value(2).toString().toCaseFolded();
        if (tabella.righe.isEmpty() || chiave != rigaPrecedente) {
            chiudiRiga();
            QStringList celle(colonneTotali);
            celle[0] = r->value(0).isNull() ? QString() : r->value(0).toString();
            celle[1] = r->value(1).toString();
            celle[2] = r->value(2).toString();
            tabella.righe << celle;
            // Quantities add at ten decimals and are rounded to three only when written.
            quantita.emplace(QStringLiteral("0.0000000000"));
            rigaPrecedente = chiave;
        }
        *quantita += r->value(4).toDouble();
        // Grouped codes arrive trimmed and upper-cased, matching colonnaDi's keys. A code not in
        // the list, or a null code read as empty, adds to the quantity only.
        const auto colonna = colonnaDi.constFind(r->value(3).toString());
        if (colonna == colonnaDi.cend())
            continue;
        QStringList& celle = tabella.righe.last();
        // Each group holds one code's sums for the row, so the pair is set, not added to.
        celle[*colonna] = formatta(r->value(5).toDouble(), formatoImporti);
        celle[*colonna + 1] = formatta(r->value(6).toDouble(), formatoImporti);
    }
    chiudiRiga();
    // The totals of the amount columns, as shown.
    QStringList totali(colonneTotali);
    totali[2] = QStringLiteral("TOTALI");
    // Adds the cells as shown, so the totals match the visible figures. Column 3, the quantity, is
    // not totalled.
    for (int c = 4; c < colonneTotali; ++c) {
        SommaEsatta somma(formatoImporti);
        for (const QStringList& riga : std::as_const(tabella.righe))
            somma += TestoInNumero(riga[c]).value_or(0);
        totali[c] = formatta(somma.valore(), formatoImporti);
    }
    tabella.righe << totali;
    return tabella;
}

// The last cell of a row is followed by a TAB too, before the CR LF.
QString testoCopiaGriglia(const QStringList& intestazioni, const QList<QStringList>& righe) {
    QString testo;
    const auto aggiungi = [&testo](const QStringList& celle) {
        for (const QString& cella : celle)
            testo += cella + QLatin1Char('\t');
        testo += QStringLiteral("\r\n");
    };
    aggiungi(intestazioni);
    for (const QStringList& riga : righe)
        aggiungi(riga);
    return testo;
}

} // namespace lvx

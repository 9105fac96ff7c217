// The table operations of Archivio: the tables and their structure, reading rows, writing rows.
#include "archive/Archivio.h"

#include <QMap>
#include <charconv>
#include <cmath>
#include <QSqlError>

namespace lvx {

namespace {

// The row a query of the form "SELECT rowid, * ..." stands on; Single fields as typed.
Record recordCorrente(const QSqlQuery& q, const DefinizioneTabella& t) {
    Record r;
    // Column 0 is the rowid and field i is column i+1, so this relies on the query selecting
    // "rowid, *" with * in declaration order, the same order as t.campi.
    r.id = q.value(0).toLongLong();
    r.valori.reserve(t.campi.size());
    for (int i = 0; i < t.campi.size(); ++i) {
        QVariant v = q.value(i + 1);
        // A Null Single stays Null rather than becoming 0; any other Single value is read back as
        // typed through valoreSingolo.
        if (t.campi[i].tipo == TipoCampo::Single && !v.isNull())
            v = valoreSingolo(v.toDouble());
        r.valori << v;
    }
    return r;
}

Errore tabellaNonTrovata(const QString& tabella) {
    return {Errore::TabellaNonTrovata, QStringLiteral("Impossibile trovare la tabella '%1' nell'archivio.").arg(tabella)};
}

// Also used by modificaCampi for a field position out of range, which passes position+1: position
// 7 on a 5-field table reads "ha 5 campi, non 8".
Errore troppiValori(const DefinizioneTabella& t, qsizetype valori) {
    return {Errore::CampoNonTrovato,
            QStringLiteral("La tabella '%1' ha %2 campi, non %3.").arg(t.nome).arg(t.campi.size()).arg(valori)};
}

} // namespace

double valoreSingolo(double valore) {
    // NaN and infinities have no shortest decimal to recover, so they are returned unchanged.
    if (!std::isfinite(valore))
        return valore;
    // The shortest decimal text that reads back as the same float is what was typed (1.77, never
    // 1.7699999809265137); the double nearest to that text is the value the program works with.
    char testo[32];
    // Example: 1.7699999809265137 narrows to the float whose shortest text is "1.77", and
    // from_chars turns that text into the double 1.77. If either step fails, letto keeps the
    // original value.
    const auto scritto = std::to_chars(testo, testo + sizeof testo, static_cast<float>(valore));
    double letto = valore;
    if (scritto.ec == std::errc())
        std::from_chars(testo, scritto.ptr, letto);
    return letto;
}

Risultato<QStringList> Archivio::tabelle() {
    // The escaped underscore excludes only names that begin with "sqlite_", not names like
    // "sqliteX". Sorting by sqlite_master's rowid is how the creation order is read.
    auto q = interroga(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    if (!q)
        return q.errore();
    QStringList nomi;
    while (q->next())
        if (const QString nome = q->value(0).toString(); !schema::eTabellaInterna(nome))
            nomi << nome;
    return nomi;
}

Risultato<bool> Archivio::haTabella(const QString& nome) {
    // The name is matched without regard to case, as in strutturaNota, so "Voci" and "VOCI" name
    // the same table.
    auto q = interroga(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {nome});
    if (!q)
        return q.errore();
    return q->next();
}

Risultato<DefinizioneTabella> Archivio::struttura(const QString& tabella) {
    auto t = strutturaNota(tabella);
    if (!t)
        return t.errore();
    return **t;
}

Risultato<const DefinizioneTabella*> Archivio::strutturaNota(const QString& tabella) {
    // The cache key is lowercased to match the NOCASE lookup below, so any spelling of a name
    // shares one entry. The returned pointer points into strutture_ and is usable only until that
    // hash is next changed (insert, remove, or the clear done on rollback).
    const QString chiaveCache = tabella.toLower();
    if (auto it = strutture_.constFind(chiaveCache); it != strutture_.cend())
        return &*it;
    auto sql = interroga(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                                        "COLLATE NOCASE"),
                         {tabella});
    if (!sql)
        return sql.errore();
    if (!sql->next())
        return tabellaNonTrovata(tabella);
    DefinizioneTabella t;
    // The name is stored as the file spells it, so later SQL and messages use that spelling rather
    // than the caller's.
    t.nome = sql->value(0).toString();
    const QString creazione = sql->value(1).toString();
    // AUTOINCREMENT is searched for in the whole CREATE text, but it is applied only to key
    // columns (pk > 0).
    const bool autoIncremento = creazione.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    // Ordering by cid gives declaration order, the same order that "*" returns in leggiRighe.
    auto info = interroga(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {t.nome});
    if (!info)
        return info.errore();
    QMap<int, QString> chiave;
    while (info->next()) {
        const QString nome = info->value(0).toString();
        // pk is the column's 1-based position within the primary key, or 0. The QMap sorts by it:
        // a key declared (B, A) gives chiave = [B, A] whatever the column order.
        const int pk = info->value(2).toInt();
        DefinizioneCampo c = campoDaDichiarazione(nome, info->value(1).toString(), autoIncremento && pk > 0);
        if (c.eTesto())
            c.zeroLength = !creazione.contains(QStringLiteral("CHECK (%1 <> '')").arg(quotaIdentificatore(nome)));
        t.campi << c;
        if (pk > 0)
            chiave.insert(pk, nome);
    }
    t.chiave = chiave.values();
    return &*strutture_.insert(chiaveCache, t);
}

Risultato<void> Archivio::creaTabella(const DefinizioneTabella& tabella) {
    // The table and its default rows land together. Inside crea this is a nested savepoint, so a
    // failure here takes back only this table.
    Transazione t(*this);
    if (!t.avvio())
        return t.avvio();
    if (auto r = esegui(ddlTabella(tabella)); !r)
        return r;
    // The structure is dropped from the cache after the DDL and before the rows are added, so
    // aggiungi reads the new table from the file.
    strutture_.remove(tabella.nome.toLower());
    for (const QVariantList& riga : tabella.righe)
        if (auto r = aggiungi(tabella.nome, riga); !r)
            return r.errore();
    return t.commit();
}

Risultato<qint64> Archivio::contaRighe(const QString& tabella) {
    auto t = strutturaNota(tabella);
    if (!t)
        return t.errore();
    // strutturaNota has already refused an unknown table, and the file's own spelling of the name
    // is used.
    auto q = interroga(QStringLiteral("SELECT count(*) FROM %1").arg(quotaIdentificatore((*t)->nome)));
    if (!q)
        return q.errore();
    return q->next() ? q->value(0).toLongLong() : 0;
}

QString Archivio::ordineChiave(const DefinizioneTabella& t) const {
    // With no key, rowid order is the order the rows were written.
    if (t.chiave.isEmpty())
        return QStringLiteral("rowid");
    QStringList k;
    for (const QString& c : t.chiave)
        k << quotaIdentificatore(c);
    return k.join(QStringLiteral(", "));
}

Risultato<QList<Record>> Archivio::leggiDove(const QString& tabella, const QString& condizione,
                                             const QVariantList& parametri, const QStringList& ordine) {
    auto t = strutturaNota(tabella);
    if (!t)
        return t.errore();
    QStringList campiOrdine;
    for (const QString& campo : ordine) {
        // Each sort field is checked against the table first, so a wrong name gives
        // CampoNonTrovato rather than an SQL error.
        if ((*t)->indiceCampo(campo) < 0)
            return Errore{Errore::CampoNonTrovato,
                          QStringLiteral("La tabella '%1' non ha il campo '%2'.").arg((*t)->nome, campo)};
        campiOrdine << quotaIdentificatore(campo);
    }
    // Rows of equal sort fields keep their key order, so a list never changes between two reads.
    campiOrdine << ordineChiave(**t);
    // No row limit here (-1).
    return leggiRighe(**t, condizione, parametri, -1, campiOrdine.join(QStringLiteral(", ")));
}

Risultato<QList<Record>> Archivio::leggiRighe(const DefinizioneTabella& t, const QString& condizione,
                                              const QVariantList& parametri, qint64 massimo,
                                              const QString& ordine) {
    // rowid must come first: recordCorrente reads it from column 0.
    QString sql = QStringLiteral("SELECT rowid, * FROM %1").arg(quotaIdentificatore(t.nome));
    if (!condizione.isEmpty())
        sql += QStringLiteral(" WHERE ") + condizione;
    sql += QStringLiteral(" ORDER BY ") + (ordine.isEmpty() ? ordineChiave(t) : ordine);
    // A negative massimo adds no LIMIT. A massimo of 0 gives LIMIT 0 and so no rows.
    if (massimo >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(massimo);
    auto q = interroga(sql, parametri);
    if (!q)
        return q.errore();
    QList<Record> righe;
    while (q->next())
        righe << recordCorrente(*q, t);
    return righe;
}

Risultato<QList<Record>> Archivio::leggiTabella(const QString& tabella, qint64 massimo) {
    auto t = strutturaNota(tabella);
    if (!t)
        return t.errore();
    return leggiRighe(**t, {}, {}, massimo);
}

Risultato<std::optional<Record>> Archivio::primoRecord(const QString& tabella) {
    // With LIMIT 1 and key order, this is the row with the lowest key, or the first one written
    // when there is no key.
    auto righe = leggiTabella(tabella, 1);
    if (!righe)
        return righe.errore();
    return righe->isEmpty() ? std::nullopt : std::optional<Record>(righe->first());
}

Risultato<std::optional<Record>> Archivio::cerca(const QString& tabella, const QVariantList& chiave) {
    auto definizione = strutturaNota(tabella);
    if (!definizione)
        return definizione.errore();
    const DefinizioneTabella& t = **definizione;
    // A table without a key, or a key with the wrong number of parts, is an error, not a "not
    // found".
    if (t.chiave.isEmpty() || chiave.size() != t.chiave.size())
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("La tabella '%1' non ha una chiave di %2 campi.").arg(t.nome).arg(chiave.size())};
    QStringList condizioni;
    QVariantList parametri;
    for (int i = 0; i < t.chiave.size(); ++i) {
        // Each part is converted as its field would store it. A part that fails conversion, such
        // as a text too long, or that becomes Null finds nothing instead of giving an error.
        const auto v = convertiPerCampo(t, t.indiceCampo(t.chiave[i]), chiave[i]);
        if (!v || v->isNull())
            return std::optional<Record>(); // a key that cannot exist simply finds nothing
        condizioni << quotaIdentificatore(t.chiave[i]) + QStringLiteral(" = ?");
        parametri << *v;
    }
    auto righe = leggiRighe(t, condizioni.join(QStringLiteral(" AND ")), parametri, 1);
    if (!righe)
        return righe.errore();
    return righe->isEmpty() ? std::nullopt : std::optional<Record>(righe->first());
}

Risultato<qint64> Archivio::aggiungi(const QString& tabella, const QVariantList& valori) {
    auto definizione = strutturaNota(tabella);
    if (!definizione)
        return definizione.errore();
    const DefinizioneTabella& t = **definizione;
    // Extra values are an error; missing trailing values are converted as Null.
    if (valori.size() > t.campi.size())
        return troppiValori(t, valori.size());
    QStringList colonne, segnaposto;
    QVariantList parametri;
    for (int i = 0; i < t.campi.size(); ++i) {
        auto v = convertiPerCampo(t, i, i < valori.size() ? valori[i] : QVariant());
        if (!v)
            return v.errore();
        // A Null auto-numbered field is left out so SQLite numbers it; a value given explicitly is
        // written.
        if (v->isNull() && t.campi[i].autoIncremento)
            continue; // numbered by the archive
        colonne << quotaIdentificatore(t.campi[i].nome);
        segnaposto << QStringLiteral("?");
        parametri << *v;
    }
    // When every field was left out, an empty column list would not be valid SQL, so DEFAULT
    // VALUES is used instead.
    const QString sql = colonne.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotaIdentificatore(t.nome))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quotaIdentificatore(t.nome), colonne.join(QStringLiteral(", ")),
                                       segnaposto.join(QStringLiteral(", ")));
    // The text depends on which auto-numbered fields were left out, so the statement cache may
    // hold several forms of it. The result is lastInsertId, the new rowid.
    return eseguiScrittura(sql, parametri);
}

Risultato<void> Archivio::modificaCampi(const QString& tabella, qint64 id, const QList<int>& campi,
                                        const QVariantList& valori) {
    auto definizione = strutturaNota(tabella);
    if (!definizione)
        return definizione.errore();
    const DefinizioneTabella& t = **definizione;
    QStringList assegnazioni;
    QVariantList parametri;
    for (int i = 0; i < campi.size(); ++i) {
        // A position outside the table's fields is refused before anything is written.
        if (campi[i] < 0 || campi[i] >= t.campi.size())
            return troppiValori(t, campi[i] + 1);
        // valori.value(i) gives an invalid QVariant when valori is shorter than campi, so that
        // field is converted as Null.
        auto v = convertiPerCampo(t, campi[i], valori.value(i));
        if (!v)
            return v.errore();
        assegnazioni << quotaIdentificatore(t.campi[campi[i]].nome) + QStringLiteral(" = ?");
        parametri << *v;
    }
    // The id is bound last, matching the final "?" of the WHERE clause.
    parametri << id;
    auto r = eseguiScrittura(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                 .arg(quotaIdentificatore(t.nome), assegnazioni.join(QStringLiteral(", "))),
                             parametri);
    if (!r)
        return r.errore();
    return {};
}

Risultato<void> Archivio::modifica(const QString& tabella, qint64 id, const QVariantList& valori) {
    auto definizione = strutturaNota(tabella);
    if (!definizione)
        return definizione.errore();
    const DefinizioneTabella& t = **definizione;
    if (valori.size() > t.campi.size())
        return troppiValori(t, valori.size());
    QList<int> campi;
    QVariantList daScrivere;
    for (int i = 0; i < t.campi.size(); ++i) {
        const QVariant v = i < valori.size() ? valori[i] : QVariant();
        // Unlike aggiungi, missing values here overwrite their fields with Null; only a Null
        // auto-numbered key is skipped.
        if (v.isNull() && t.campi[i].autoIncremento)
            continue; // an auto-numbered key keeps its number
        campi << i;
        daScrivere << v;
    }
    return modificaCampi(tabella, id, campi, daScrivere);
}

Risultato<void> Archivio::aggiungiOModifica(const QString& tabella, const std::optional<Record>& esistente,
                                            const QVariantList& valori) {
    // The row's id comes from the earlier lookup. The id of an added row is discarded.
    if (esistente)
        return modifica(tabella, esistente->id, valori);
    if (auto aggiunto = aggiungi(tabella, valori); !aggiunto)
        return aggiunto.errore();
    return {};
}

Risultato<void> Archivio::elimina(const QString& tabella, qint64 id) {
    auto t = strutturaNota(tabella);
    if (!t)
        return t.errore();
    // Deleting an id with no row matches nothing and still succeeds.
    auto r = eseguiScrittura(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotaIdentificatore((*t)->nome)), {id});
    if (!r)
        return r.errore();
    return {};
}

Risultato<void> Archivio::svuota(const QString& tabella) {
    auto t = strutturaNota(tabella);
    if (!t)
        return t.errore();
    // Goes through esegui and not the statement cache, since a delete of the whole table is not
    // repeated row by row.
    return esegui(QStringLiteral("DELETE FROM %1").arg(quotaIdentificatore((*t)->nome)));
}

} // namespace lvx

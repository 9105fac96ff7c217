#include "archive/Archivio.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>
#include <cmath>
#include <limits>

namespace lvx {

namespace {

QString nuovaConnessione() {
    static QAtomicInteger<quint64> contatore;
    return QStringLiteral("lvx_archivio_%1").arg(++contatore);
}

Errore errore(int numero, const QString& descrizione) { return Errore{numero, descrizione}; }

bool intestazioneSqlite(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The row a query of the form "SELECT rowid, * ..." stands on.
Record recordCorrente(const QSqlQuery& q, int campi) {
    Record r;
    r.id = q.value(0).toLongLong();
    r.valori.reserve(campi);
    for (int i = 0; i < campi; ++i)
        r.valori << q.value(i + 1);
    return r;
}

bool eNumeroIntero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool eNumeroReale(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Text given for a number: only the plain form ("-12", "3.5") is taken here; text typed by users goes
// through the numbers module (decimal comma) before it reaches the archive.
std::optional<double> numeroDaTesto(const QString& t) {
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

QVariant dataPerArchivio(const QDate& data) {
    return data.isValid() ? QVariant(data.toString(Qt::ISODate)) : QVariant();
}

QDate dataDaArchivio(const QVariant& valore) {
    if (valore.isNull())
        return {};
    if (valore.typeId() == QMetaType::QDate)
        return valore.toDate();
    const QString t = valore.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

Archivio::Archivio(QString percorso, QString connessione, bool solaLettura)
    : percorso_(std::move(percorso)), connessione_(std::move(connessione)), solaLettura_(solaLettura) {}

Archivio::~Archivio() {
    scritture_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connessione_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connessione_);
}

QSqlDatabase Archivio::database() const { return QSqlDatabase::database(connessione_, false); }

std::unique_ptr<Archivio> Archivio::connetti(const QString& percorso, bool solaLettura, Errore* e) {
    const QString nome = nuovaConnessione();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        // A URI with mode=rw (or ro) opens an existing file only: SQLite never creates one here.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000") +
                             (solaLettura ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(percorso).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           (solaLettura ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        if (!db.open()) {
            if (e)
                *e = errore(Errore::FormatoNonRiconosciuto,
                            QStringLiteral("Impossibile aprire l'archivio '%1': %2").arg(percorso, db.lastError().text()));
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
            return nullptr;
        }
    }
    return std::unique_ptr<Archivio>(new Archivio(percorso, nome, solaLettura));
}

std::unique_ptr<Archivio> Archivio::apri(const QString& percorso, Modo modo, Errore* e) {
    const QFileInfo fi(percorso);
    if (!fi.exists()) {
        if (e)
            *e = errore(Errore::FileNonTrovato, QStringLiteral("Impossibile trovare il file '%1'.").arg(percorso));
        return nullptr;
    }
    if (!fi.isFile() || !intestazioneSqlite(percorso)) {
        if (e)
            *e = errore(Errore::FormatoNonRiconosciuto,
                        QStringLiteral("Formato di database non riconosciuto '%1'.").arg(percorso));
        return nullptr;
    }
    const bool scrivibile = fi.isWritable() && QFileInfo(fi.absolutePath()).isWritable();
    const bool solaLettura = modo == Modo::SolaLettura || !scrivibile;
    auto archivio = connetti(percorso, solaLettura, e);
    if (!archivio)
        return nullptr;

    // A truncated or damaged file can open and fail later, halfway through some work: check it now.
    QSqlQuery q(archivio->database());
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
        q.value(0).toString() != QLatin1String("ok")) {
        if (e)
            *e = errore(Errore::FormatoNonRiconosciuto,
                        QStringLiteral("L'archivio '%1' è danneggiato o non è un archivio valido.").arg(percorso));
        return nullptr;
    }
    q.finish();
    if (!solaLettura) {
        // One complete file at every moment: a copy of it is a complete backup.
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))) {
            if (e)
                *e = errore(Errore::ErroreDisco, QStringLiteral("Impossibile preparare l'archivio '%1': %2")
                                                     .arg(percorso, q.lastError().text()));
            return nullptr;
        }
    }
    return archivio;
}

bool Archivio::crea(const QString& percorso, const QList<DefinizioneTabella>& tabelle, Errore* e) {
    return crea(
        percorso,
        [&tabelle](Archivio& archivio) {
            for (const DefinizioneTabella& tabella : tabelle)
                if (!archivio.creaTabella(tabella))
                    return false;
            return true;
        },
        e);
}

bool Archivio::crea(const QString& percorso, const std::function<bool(Archivio&)>& costruisci, Errore* e) {
    const QFileInfo fi(percorso);
    if (fi.exists() || fi.isSymLink()) {
        if (e)
            *e = errore(Errore::DatabaseEsistente, QStringLiteral("Il file '%1' esiste già.").arg(percorso));
        return false;
    }
    if (!QFileInfo(fi.absolutePath()).isDir()) {
        if (e)
            *e = errore(Errore::FileNonTrovato, QStringLiteral("La cartella '%1' non esiste.").arg(fi.absolutePath()));
        return false;
    }
    // The archive is built under a private name in the target folder and appears under its own name only
    // when complete, so a failure never leaves a file that could later open as an archive.
    const QString provvisorio = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.') +
                                QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    auto elimina = [&] {
        QFile::remove(provvisorio);
        QFile::remove(provvisorio + QStringLiteral("-journal"));
    };
    {
        QFile nuovo(provvisorio);
        if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (e)
                *e = errore(Errore::ErroreDisco,
                            QStringLiteral("Impossibile creare il file '%1': %2").arg(percorso, nuovo.errorString()));
            return false;
        }
    }
    bool riuscito = false;
    Errore err;
    {
        auto archivio = connetti(provvisorio, false, &err);
        if (archivio) {
            archivio->esegui(QStringLiteral("PRAGMA journal_mode=DELETE"));
            Transazione t(*archivio);
            riuscito = t.valida() && costruisci(*archivio) && t.commit();
            if (!riuscito)
                err = archivio->ultimoErrore();
        }
    }
    if (riuscito && !QFile::rename(provvisorio, percorso)) {
        err = QFileInfo::exists(percorso)
                  ? errore(Errore::DatabaseEsistente, QStringLiteral("Il file '%1' esiste già.").arg(percorso))
                  : errore(Errore::ErroreDisco, QStringLiteral("Impossibile creare il file '%1'.").arg(percorso));
        riuscito = false;
    }
    if (!riuscito) {
        elimina();
        if (e)
            *e = err.presente() ? err : errore(Errore::ErroreGenerico, QStringLiteral("Creazione dell'archivio non riuscita."));
    }
    return riuscito;
}

bool Archivio::imposta(const Errore& e) {
    errore_ = e;
    return !e.presente();
}

bool Archivio::impostaDaSql(const QSqlError& e, const QString& contesto) {
    const QString testo = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    int numero = Errore::ErroreGenerico;
    QString descrizione = contesto.isEmpty() ? testo : contesto + QStringLiteral(": ") + testo;
    if (testo.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)) {
        numero = Errore::ChiaveDuplicata;
        descrizione = QStringLiteral("Le modifiche non sono state eseguite perché creerebbero valori duplicati "
                                     "nella chiave primaria (%1).")
                          .arg(testo);
    } else if (testo.contains(QLatin1String("NOT NULL constraint failed"), Qt::CaseInsensitive)) {
        numero = Errore::ChiaveNulla;
        descrizione = QStringLiteral("La chiave primaria non può contenere un valore Null (%1).").arg(testo);
    } else if (testo.contains(QLatin1String("readonly"), Qt::CaseInsensitive) ||
               testo.contains(QLatin1String("read-only"), Qt::CaseInsensitive)) {
        numero = Errore::SolaLettura;
        descrizione = QStringLiteral("L'archivio '%1' è in sola lettura: impossibile aggiornarlo.").arg(percorso_);
    } else if (testo.contains(QLatin1String("disk is full"), Qt::CaseInsensitive) ||
               testo.contains(QLatin1String("disk I/O"), Qt::CaseInsensitive)) {
        numero = Errore::ErroreDisco;
        descrizione = QStringLiteral("Errore di scrittura sul disco (%1).").arg(testo);
    } else if (testo.contains(QLatin1String("no such table"), Qt::CaseInsensitive)) {
        numero = Errore::TabellaNonTrovata;
    } else if (testo.contains(QLatin1String("no such column"), Qt::CaseInsensitive)) {
        numero = Errore::CampoNonTrovato;
    }
    return imposta(errore(numero, descrizione));
}

QString Archivio::quota(const QString& nome) { return quotaIdentificatore(nome); }

QStringList Archivio::tabelle() {
    QStringList nomi;
    auto q = interroga(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    if (q)
        while (q->next())
            nomi << q->value(0).toString();
    return nomi;
}

bool Archivio::haTabella(const QString& nome) {
    return tabelle().contains(nome, Qt::CaseInsensitive);
}

std::optional<DefinizioneTabella> Archivio::struttura(const QString& tabella) {
    const DefinizioneTabella* t = strutturaNota(tabella);
    return t ? std::optional<DefinizioneTabella>(*t) : std::nullopt;
}

const DefinizioneTabella* Archivio::strutturaNota(const QString& tabella) {
    const QString chiaveCache = tabella.toLower();
    if (auto it = strutture_.constFind(chiaveCache); it != strutture_.cend())
        return &*it;
    auto sql = interroga(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                                        "COLLATE NOCASE"),
                         {tabella});
    if (!sql || !sql->next()) {
        imposta(errore(Errore::TabellaNonTrovata,
                       QStringLiteral("Impossibile trovare la tabella '%1' nell'archivio.").arg(tabella)));
        return nullptr;
    }
    DefinizioneTabella t;
    t.nome = sql->value(0).toString();
    const QString creazione = sql->value(1).toString();
    const bool autoIncremento = creazione.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    auto info = interroga(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {t.nome});
    if (!info)
        return nullptr;
    QMap<int, QString> chiave;
    while (info->next()) {
        const QString nome = info->value(0).toString();
        const int pk = info->value(2).toInt();
        DefinizioneCampo c = campoDaDichiarazione(nome, info->value(1).toString(), autoIncremento && pk > 0);
        if (c.eTesto())
            c.zeroLength = !creazione.contains(QStringLiteral("CHECK (%1 <> '')").arg(quota(nome)));
        t.campi << c;
        if (pk > 0)
            chiave.insert(pk, nome);
    }
    t.chiave = chiave.values();
    imposta(Errore{});
    return &*strutture_.insert(chiaveCache, t);
}

bool Archivio::creaTabella(const DefinizioneTabella& tabella) {
    Transazione t(*this);
    if (!t.valida())
        return false;
    if (!esegui(ddlTabella(tabella)))
        return false;
    strutture_.remove(tabella.nome.toLower());
    for (const QVariantList& riga : tabella.righe)
        if (!aggiungi(tabella.nome, riga))
            return false;
    return t.commit();
}

std::optional<qint64> Archivio::contaRighe(const QString& tabella) {
    const DefinizioneTabella* t = strutturaNota(tabella);
    if (!t)
        return std::nullopt;
    auto q = interroga(QStringLiteral("SELECT count(*) FROM %1").arg(quota(t->nome)));
    if (!q || !q->next())
        return std::nullopt;
    return q->value(0).toLongLong();
}

QString Archivio::ordineChiave(const DefinizioneTabella& t) const {
    if (t.chiave.isEmpty())
        return QStringLiteral("rowid");
    QStringList k;
    for (const QString& c : t.chiave)
        k << quota(c);
    return k.join(QStringLiteral(", "));
}

std::optional<QList<Record>> Archivio::leggiTabella(const QString& tabella) {
    const DefinizioneTabella* t = strutturaNota(tabella);
    if (!t)
        return std::nullopt;
    auto q = interroga(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY %2").arg(quota(t->nome), ordineChiave(*t)));
    if (!q)
        return std::nullopt;
    QList<Record> righe;
    while (q->next())
        righe << recordCorrente(*q, static_cast<int>(t->campi.size()));
    return righe;
}

std::optional<Record> Archivio::primoRecord(const QString& tabella) {
    const DefinizioneTabella* t = strutturaNota(tabella);
    if (!t)
        return std::nullopt;
    auto q = interroga(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY %2 LIMIT 1").arg(quota(t->nome), ordineChiave(*t)));
    if (!q || !q->next())
        return std::nullopt;
    return recordCorrente(*q, static_cast<int>(t->campi.size()));
}

std::optional<Record> Archivio::cerca(const QString& tabella, const QVariantList& chiave) {
    const DefinizioneTabella* t = strutturaNota(tabella);
    if (!t)
        return std::nullopt;
    if (t->chiave.isEmpty() || chiave.size() != t->chiave.size()) {
        imposta(errore(Errore::ErroreGenerico,
                       QStringLiteral("La tabella '%1' non ha una chiave di %2 campi.").arg(t->nome).arg(chiave.size())));
        return std::nullopt;
    }
    QStringList condizioni;
    QVariantList parametri;
    for (int i = 0; i < t->chiave.size(); ++i) {
        Errore e;
        const auto v = convertiPerCampo(*t, t->indiceCampo(t->chiave[i]), chiave[i], &e);
        if (!v || v->isNull()) {
            imposta(Errore{}); // a key that cannot exist simply finds nothing
            return std::nullopt;
        }
        condizioni << quota(t->chiave[i]) + QStringLiteral(" = ?");
        parametri << *v;
    }
    auto q = interroga(QStringLiteral("SELECT rowid, * FROM %1 WHERE %2")
                           .arg(quota(t->nome), condizioni.join(QStringLiteral(" AND "))),
                       parametri);
    if (!q || !q->next())
        return std::nullopt;
    return recordCorrente(*q, static_cast<int>(t->campi.size()));
}

std::optional<QVariant> Archivio::convertiPerCampo(const DefinizioneTabella& tabella, int campo, const QVariant& valore,
                                                   Errore* e) {
    const DefinizioneCampo& c = tabella.campi.at(campo);
    auto rifiuta = [&](int numero, const QString& descrizione) -> std::optional<QVariant> {
        if (e)
            *e = errore(numero, descrizione);
        return std::nullopt;
    };
    if (valore.isNull() || !valore.isValid()) {
        if (tabella.eChiave(c.nome) && !c.autoIncremento)
            return rifiuta(Errore::ChiaveNulla,
                           QStringLiteral("Il campo chiave '%1' della tabella '%2' non può essere vuoto.")
                               .arg(c.nome, tabella.nome));
        return QVariant();
    }
    switch (c.tipo) {
    case TipoCampo::Text:
    case TipoCampo::Memo: {
        QString t;
        if (eNumeroReale(valore))
            t = QString::number(valore.toDouble(), 'g', 15);
        else if (valore.canConvert<QString>())
            t = valore.toString();
        else
            return rifiuta(Errore::ConversioneTipo,
                           QStringLiteral("Il valore non è un testo valido per il campo '%1'.").arg(c.nome));
        if (t.isEmpty() && !c.zeroLength)
            return rifiuta(Errore::TestoLunghezzaZero,
                           QStringLiteral("Il campo '%1' non può essere una stringa di lunghezza zero.").arg(c.nome));
        if (c.tipo == TipoCampo::Text && t.size() > c.dimensione)
            return rifiuta(Errore::CampoTroppoPiccolo,
                           QStringLiteral("Il campo '%1' può contenere al massimo %2 caratteri: il testo ne ha %3.")
                               .arg(c.nome)
                               .arg(c.dimensione)
                               .arg(t.size()));
        return QVariant(t);
    }
    case TipoCampo::Integer:
    case TipoCampo::Long: {
        double d = 0;
        if (eNumeroIntero(valore)) {
            d = static_cast<double>(valore.toLongLong());
        } else if (eNumeroReale(valore)) {
            d = std::nearbyint(valore.toDouble()); // to the nearest, halves to even
        } else if (valore.typeId() == QMetaType::Bool) {
            d = valore.toBool() ? -1 : 0;
        } else if (const auto n = numeroDaTesto(valore.toString())) {
            d = std::nearbyint(*n);
        } else {
            return rifiuta(Errore::ConversioneTipo,
                           QStringLiteral("Il valore '%1' non è un numero intero (campo '%2').").arg(valore.toString(), c.nome));
        }
        const double minimo = c.tipo == TipoCampo::Integer ? -32768.0 : -2147483648.0;
        const double massimo = c.tipo == TipoCampo::Integer ? 32767.0 : 2147483647.0;
        if (!std::isfinite(d) || d < minimo || d > massimo)
            return rifiuta(Errore::Overflow,
                           QStringLiteral("Overflow: il valore del campo '%1' deve essere compreso tra %2 e %3.")
                               .arg(c.nome)
                               .arg(static_cast<qint64>(minimo))
                               .arg(static_cast<qint64>(massimo)));
        return QVariant(static_cast<qlonglong>(d));
    }
    case TipoCampo::Single:
    case TipoCampo::Double: {
        std::optional<double> n;
        if (eNumeroIntero(valore) || eNumeroReale(valore))
            n = valore.toDouble();
        else if (valore.typeId() == QMetaType::Bool)
            n = valore.toBool() ? -1.0 : 0.0;
        else
            n = numeroDaTesto(valore.toString());
        if (!n)
            return rifiuta(Errore::ConversioneTipo,
                           QStringLiteral("Il valore '%1' non è un numero (campo '%2').").arg(valore.toString(), c.nome));
        if (!std::isfinite(*n) ||
            (c.tipo == TipoCampo::Single && std::fabs(*n) > std::numeric_limits<float>::max()))
            return rifiuta(Errore::Overflow, QStringLiteral("Overflow: valore fuori intervallo nel campo '%1'.").arg(c.nome));
        return QVariant(c.tipo == TipoCampo::Single ? static_cast<double>(static_cast<float>(*n)) : *n);
    }
    case TipoCampo::Date: {
        QDate d;
        QDateTime dt;
        if (valore.typeId() == QMetaType::QDate)
            d = valore.toDate();
        else if (valore.typeId() == QMetaType::QDateTime)
            dt = valore.toDateTime();
        else {
            const QString t = valore.toString().trimmed();
            d = QDate::fromString(t, Qt::ISODate);
            if (!d.isValid())
                dt = QDateTime::fromString(t, Qt::ISODate);
        }
        if (d.isValid())
            return QVariant(d.toString(Qt::ISODate));
        if (dt.isValid())
            return QVariant(dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                      : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return rifiuta(Errore::ConversioneTipo,
                       QStringLiteral("Il valore '%1' non è una data valida (campo '%2').").arg(valore.toString(), c.nome));
    }
    }
    return QVariant();
}

std::optional<qint64> Archivio::aggiungi(const QString& tabella, const QVariantList& valori) {
    const DefinizioneTabella* t = strutturaNota(tabella);
    if (!t)
        return std::nullopt;
    if (valori.size() > t->campi.size()) {
        imposta(errore(Errore::CampoNonTrovato,
                       QStringLiteral("La tabella '%1' ha %2 campi, non %3.").arg(t->nome).arg(t->campi.size()).arg(valori.size())));
        return std::nullopt;
    }
    QStringList colonne, segnaposto;
    QVariantList parametri;
    for (int i = 0; i < t->campi.size(); ++i) {
        Errore e;
        const auto v = convertiPerCampo(*t, i, i < valori.size() ? valori[i] : QVariant(), &e);
        if (!v) {
            imposta(e);
            return std::nullopt;
        }
        if (v->isNull() && t->campi[i].autoIncremento)
            continue; // numbered by the archive
        colonne << quota(t->campi[i].nome);
        segnaposto << QStringLiteral("?");
        parametri << *v;
    }
    const QString sql = colonne.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quota(t->nome))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quota(t->nome), colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")));
    qint64 id = 0;
    if (!eseguiScrittura(sql, parametri, &id))
        return std::nullopt;
    return id;
}

bool Archivio::modifica(const QString& tabella, qint64 id, const QVariantList& valori) {
    const DefinizioneTabella* t = strutturaNota(tabella);
    if (!t)
        return false;
    if (valori.size() > t->campi.size())
        return imposta(errore(Errore::CampoNonTrovato,
                              QStringLiteral("La tabella '%1' ha %2 campi, non %3.").arg(t->nome).arg(t->campi.size()).arg(valori.size())));
    QStringList assegnazioni;
    QVariantList parametri;
    for (int i = 0; i < t->campi.size(); ++i) {
        Errore e;
        const auto v = convertiPerCampo(*t, i, i < valori.size() ? valori[i] : QVariant(), &e);
        if (!v)
            return imposta(e);
        if (v->isNull() && t->campi[i].autoIncremento)
            continue; // an auto-numbered key keeps its number
        assegnazioni << quota(t->campi[i].nome) + QStringLiteral(" = ?");
        parametri << *v;
    }
    parametri << id;
    return eseguiScrittura(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quota(t->nome), assegnazioni.join(QStringLiteral(", "))),
        parametri);
}

bool Archivio::elimina(const QString& tabella, qint64 id) {
    const DefinizioneTabella* t = strutturaNota(tabella);
    if (!t)
        return false;
    return eseguiScrittura(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quota(t->nome)), {id});
}

bool Archivio::eseguiScrittura(const QString& sql, const QVariantList& parametri, qint64* idInserito) {
    auto it = scritture_.find(sql);
    if (it == scritture_.end()) {
        QSqlQuery q(database());
        if (!q.prepare(sql))
            return impostaDaSql(q.lastError(), QString());
        if (scritture_.size() > 64)
            scritture_.clear();
        it = scritture_.insert(sql, q);
    }
    QSqlQuery& q = *it;
    for (int i = 0; i < parametri.size(); ++i)
        q.bindValue(i, parametri[i]);
    const bool ok = q.exec();
    if (ok && idInserito)
        *idInserito = q.lastInsertId().toLongLong();
    q.finish();
    if (!ok)
        return impostaDaSql(q.lastError(), QString());
    return imposta(Errore{});
}

std::optional<QSqlQuery> Archivio::interroga(const QString& sql, const QVariantList& parametri) {
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        impostaDaSql(q.lastError(), QString());
        return std::nullopt;
    }
    for (const QVariant& p : parametri)
        q.addBindValue(p);
    if (!q.exec()) {
        impostaDaSql(q.lastError(), QString());
        return std::nullopt;
    }
    imposta(Errore{});
    return q;
}

bool Archivio::esegui(const QString& sql, const QVariantList& parametri) {
    return interroga(sql, parametri).has_value();
}

Archivio::Transazione::Transazione(Archivio& archivio)
    : archivio_(archivio), nome_(QStringLiteral("lvx_%1").arg(++archivio.livelloTransazioni_)) {
    aperta_ = archivio_.esegui(QStringLiteral("SAVEPOINT ") + nome_);
    if (!aperta_)
        --archivio_.livelloTransazioni_;
}

bool Archivio::Transazione::commit() {
    if (!aperta_)
        return false;
    if (!archivio_.esegui(QStringLiteral("RELEASE SAVEPOINT ") + nome_))
        return false; // the destructor rolls back
    aperta_ = false;
    --archivio_.livelloTransazioni_;
    return true;
}

Archivio::Transazione::~Transazione() {
    if (!aperta_)
        return;
    // Keep the error that made the work stop: it is the one the user must see.
    const Errore causa = archivio_.errore_;
    archivio_.esegui(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nome_);
    archivio_.esegui(QStringLiteral("RELEASE SAVEPOINT ") + nome_);
    --archivio_.livelloTransazioni_;
    archivio_.errore_ = causa;
    archivio_.strutture_.clear(); // a rolled-back table creation must not stay known
    archivio_.scritture_.clear();
}

} // namespace lvx

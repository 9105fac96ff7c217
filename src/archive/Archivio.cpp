// Opening, creating and closing archives, queries and transactions. The table operations are in
// ArchivioTabelle.cpp, the conversion of values for fields in ConversioneCampi.cpp.
#include "archive/Archivio.h"

#include "archive/ErroriSqlite.h"
#include "archive/FileNuovo.h"

#include <QAtomicInteger>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

namespace lvx {

namespace {

QString nuovaConnessione() {
    static QAtomicInteger<quint64> contatore;
    return QStringLiteral("lvx_archivio_%1").arg(++contatore);
}

enum class Intestazione { Illeggibile, AltroFormato, Sqlite, SqliteWal };

// What the first bytes of a file say it is. Bytes 18 and 19 of an SQLite header are 2 in WAL mode.
Intestazione intestazioneSqlite(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return Intestazione::Illeggibile;
    const QByteArray inizio = f.read(20);
    if (!inizio.startsWith(QByteArray("SQLite format 3\0", 16)))
        return Intestazione::AltroFormato;
    constexpr char modoWal = 2;
    return inizio.size() >= 20 && (inizio[18] == modoWal || inizio[19] == modoWal) ? Intestazione::SqliteWal
                                                                                   : Intestazione::Sqlite;
}

} // namespace

QDate dataDaArchivio(const QVariant& valore) {
    if (valore.isNull())
        return {};
    if (valore.typeId() == QMetaType::QDate)
        return valore.toDate();
    return QDate::fromString(valore.toString().trimmed().left(10), Qt::ISODate);
}

Archivio::Archivio(QString percorso, QString connessione, bool solaLettura)
    : percorso_(std::move(percorso)), connessione_(std::move(connessione)), solaLettura_(solaLettura) {}

Archivio::~Archivio() {
    scritture_.clear();
    ripetute_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connessione_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connessione_);
}

QSqlDatabase Archivio::database() const { return QSqlDatabase::database(connessione_, false); }

Errore Archivio::erroreSql(const QSqlError& e) const { return erroreSqlite(e, percorso_); }

QString Archivio::versioneSqlite() {
    const QString nome = nuovaConnessione();
    QString versione;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT sqlite_version()")) && q.next())
                versione = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return versione;
}

Risultato<std::unique_ptr<Archivio>> Archivio::connetti(const QString& percorso, bool solaLettura) {
    const QString nome = nuovaConnessione();
    Errore errore;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        // A URI with mode=rw (or ro) opens an existing file only: SQLite never creates one here.
        // A file another program is writing is waited for this long before it counts as in use.
        constexpr int attesaFileOccupatoMs = 2000;
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(attesaFileOccupatoMs) +
                             (solaLettura ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(percorso).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           (solaLettura ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        if (db.open())
            return std::unique_ptr<Archivio>(new Archivio(percorso, nome, solaLettura));
        errore = erroreSqlite(db.lastError(), percorso);
    }
    QSqlDatabase::removeDatabase(nome);
    return errore;
}

Risultato<void> Archivio::controllaEPrepara(bool scrittura) {
    // A truncated or damaged file can open and fail later, halfway through some work: check it now.
    // The first read is also where SQLite takes back a save that was interrupted (a hot journal).
    auto controllo = interroga(QStringLiteral("PRAGMA quick_check"));
    if (!controllo)
        return controllo.errore();
    if (!controllo->next() || controllo->value(0).toString() != QLatin1String("ok"))
        return Errore{Errore::ArchivioDanneggiato, QStringLiteral("L'archivio '%1' è danneggiato.").arg(percorso_)};
    controllo->finish();
    if (!scrittura)
        return {};
    // One complete file at every moment: a copy of it is a complete backup. A file left in another mode
    // (WAL) is switched back, which also takes its "-wal" and "-shm" files away.
    auto modoGiornale = interroga(QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (!modoGiornale)
        return modoGiornale.errore();
    if (!modoGiornale->next() || modoGiornale->value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return Errore{Errore::ErroreDisco,
                      QStringLiteral("Impossibile preparare l'archivio '%1': il giornale delle modifiche resta in modo '%2'.")
                          .arg(percorso_, modoGiornale->value(0).toString())};
    return {};
}

Risultato<std::unique_ptr<Archivio>> Archivio::apri(const QString& percorso, Modo modo) {
    const QFileInfo fi(percorso);
    if (!fi.exists())
        return Errore{Errore::FileNonTrovato, QStringLiteral("Impossibile trovare il file '%1'.").arg(percorso)};
    if (!fi.isFile())
        return Errore{Errore::FormatoNonRiconosciuto, QStringLiteral("Formato di database non riconosciuto '%1'.").arg(percorso)};
    const Intestazione intestazione = intestazioneSqlite(percorso);
    switch (intestazione) {
    case Intestazione::Illeggibile:
        return Errore{Errore::AccessoNegato,
                      QStringLiteral("Impossibile leggere il file '%1': manca il permesso di lettura.").arg(percorso)};
    case Intestazione::AltroFormato:
        return Errore{Errore::FormatoNonRiconosciuto, QStringLiteral("Formato di database non riconosciuto '%1'.").arg(percorso)};
    case Intestazione::Sqlite:
    case Intestazione::SqliteWal:
        break;
    }
    const bool scrivibile = fi.isWritable() && QFileInfo(fi.absolutePath()).isWritable();
    if (scrivibile)
        FileNuovo::pulisciCartella(fi.absolutePath());

    // A save that was interrupted (its journal is still there) or a file left in WAL mode is first put in
    // order through a connection that may write: a read-only connection could neither take the
    // interrupted save back nor leave the folder as it found it.
    const bool interrotto = QFileInfo::exists(percorso + QStringLiteral("-journal"));
    const bool wal = intestazione == Intestazione::SqliteWal;
    if (modo == Modo::SolaLettura && (interrotto || wal)) {
        if (!scrivibile && interrotto)
            return Errore{Errore::SolaLettura,
                          QStringLiteral("L'archivio '%1' è stato interrotto durante un salvataggio e non si può ripristinare "
                                         "perché il file o la sua cartella sono in sola lettura.")
                              .arg(percorso)};
        if (scrivibile) {
            auto ripristino = connetti(percorso, false);
            if (!ripristino)
                return ripristino.errore();
            if (auto r = (*ripristino)->controllaEPrepara(true); !r)
                return r.errore();
        }
    }

    const bool solaLettura = modo == Modo::SolaLettura || !scrivibile;
    auto archivio = connetti(percorso, solaLettura);
    if (!archivio)
        return archivio;
    if (auto r = (*archivio)->controllaEPrepara(!solaLettura); !r)
        return r.errore();
    return archivio;
}

Risultato<void> Archivio::crea(const QString& percorso, const QList<DefinizioneTabella>& tabelle) {
    return crea(percorso, [&tabelle](Archivio& archivio) -> Risultato<void> {
        for (const DefinizioneTabella& tabella : tabelle)
            if (auto r = archivio.creaTabella(tabella); !r)
                return r;
        return {};
    });
}

Risultato<void> Archivio::crea(const QString& percorso, const std::function<Risultato<void>(Archivio&)>& costruisci) {
    // The archive is built in a private temporary beside the target and appears under its own name only
    // when complete, so a failure or a kill never leaves a file that could later open as an archive.
    FileNuovo::pulisciCartella(QFileInfo(percorso).absolutePath());
    auto nuovo = FileNuovo::crea(percorso, FileNuovo::Destinazione::Nuova);
    if (!nuovo)
        return nuovo.errore();
    const auto costruito = [&]() -> Risultato<void> {
        auto archivio = connetti(nuovo->provvisorio(), false);
        if (!archivio)
            return archivio.errore();
        Archivio& a = **archivio;
        if (auto r = a.esegui(QStringLiteral("PRAGMA journal_mode=DELETE")); !r)
            return r;
        Transazione t(a);
        if (!t.avvio())
            return t.avvio();
        if (auto r = costruisci(a); !r)
            return r;
        return t.commit();
    }(); // the connection is closed here, before the file takes its name
    if (!costruito)
        return costruito; // the temporary goes with nuovo
    return nuovo->completa();
}

Risultato<QSqlQuery> Archivio::interroga(const QString& sql, const QVariantList& parametri) {
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return erroreSql(q.lastError());
    for (const QVariant& p : parametri)
        q.addBindValue(p);
    if (!q.exec())
        return erroreSql(q.lastError());
    return q;
}

Risultato<QSqlQuery*> Archivio::interrogaRipetuta(const QString& sql, const QVariantList& parametri) {
    auto it = ripetute_.find(sql);
    if (it == ripetute_.end()) {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            return erroreSql(q.lastError());
        if (ripetute_.size() >= ripetuteTenute)
            ripetute_.clear();
        it = ripetute_.emplace(sql, q).first;
    }
    QSqlQuery& q = it->second;
    q.finish(); // a use left unfinished
    for (int i = 0; i < parametri.size(); ++i)
        q.bindValue(i, parametri[i]);
    if (!q.exec()) {
        const Errore errore = erroreSql(q.lastError());
        q.finish();
        return errore;
    }
    return &q;
}

Risultato<void> Archivio::esegui(const QString& sql, const QVariantList& parametri) {
    auto q = interroga(sql, parametri);
    if (!q)
        return q.errore();
    return {};
}

Risultato<qint64> Archivio::eseguiScrittura(const QString& sql, const QVariantList& parametri) {
    auto it = scritture_.find(sql);
    if (it == scritture_.end()) {
        QSqlQuery q(database());
        if (!q.prepare(sql))
            return erroreSql(q.lastError());
        if (scritture_.size() >= scrittureTenute)
            scritture_.clear();
        it = scritture_.insert(sql, q);
    }
    QSqlQuery& q = *it;
    for (int i = 0; i < parametri.size(); ++i)
        q.bindValue(i, parametri[i]);
    const bool ok = q.exec();
    const qint64 id = ok ? q.lastInsertId().toLongLong() : 0;
    const Errore errore = ok ? Errore{} : erroreSql(q.lastError());
    q.finish();
    if (!ok)
        return errore;
    return id;
}

std::optional<StatoDati> Archivio::statoDati() {
    if (livelloTransazioni_ > 0)
        return std::nullopt;
    // total_changes() counts every row this connection inserted, updated or deleted (rolled back or
    // not); data_version moves when another connection commits; schema_version when a table changes.
    auto q = interrogaRipetuta(QStringLiteral("SELECT total_changes(), (SELECT data_version FROM pragma_data_version), "
                                              "(SELECT schema_version FROM pragma_schema_version)"));
    if (!q)
        return std::nullopt;
    std::optional<StatoDati> stato;
    if ((*q)->next())
        stato = StatoDati{(*q)->value(0).toLongLong(), (*q)->value(1).toLongLong(), (*q)->value(2).toLongLong()};
    (*q)->finish();
    return stato;
}

Archivio::Transazione::Transazione(Archivio& archivio)
    : archivio_(archivio), nome_(QStringLiteral("lvx_%1").arg(++archivio.livelloTransazioni_)) {
    avvio_ = archivio_.esegui(QStringLiteral("SAVEPOINT ") + nome_);
    aperta_ = avvio_.riuscito();
    if (!aperta_)
        --archivio_.livelloTransazioni_;
}

Risultato<void> Archivio::Transazione::commit() {
    if (!aperta_)
        return avvio_.riuscito() ? Errore{Errore::ErroreGenerico, QStringLiteral("La transazione è già conclusa.")}
                                 : avvio_;
    if (auto r = archivio_.esegui(QStringLiteral("RELEASE SAVEPOINT ") + nome_); !r)
        return r; // the destructor rolls back
    aperta_ = false;
    --archivio_.livelloTransazioni_;
    return {};
}

Archivio::Transazione::~Transazione() {
    if (!aperta_)
        return;
    (void)archivio_.esegui(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nome_);
    (void)archivio_.esegui(QStringLiteral("RELEASE SAVEPOINT ") + nome_);
    --archivio_.livelloTransazioni_;
    archivio_.strutture_.clear(); // a rolled-back table creation must not stay known
    archivio_.scritture_.clear();
    archivio_.ripetute_.clear();
}

} // namespace lvx

#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

// The reference the comparing benchmarks measure against: statements run bare through the sqlite3 C API.
namespace lvx::bench {

// A prepared statement, finalized when it goes.
class Istruzione {
public:
    Istruzione(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Istruzione() { sqlite3_finalize(st_); }
    Istruzione(const Istruzione&) = delete;
    Istruzione& operator=(const Istruzione&) = delete;
    sqlite3_stmt* operator*() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }

private:
    sqlite3_stmt* st_ = nullptr;
};

// A statement without values or rows ("BEGIN", "COMMIT"); true when it ran.
inline bool esegui(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One statement, prepared, bound as Qt binds our values (blobs, numbers, texts) and stepped to the end;
// each value read as the column holds it. The rows it gave, or -1.
inline int passaNudo(sqlite3* db, const QString& sql, const QVariantList& parametri) {
    sqlite3_stmt* st = nullptr;
    const QByteArray testo = sql.toUtf8();
    if (sqlite3_prepare_v2(db, testo.constData(), static_cast<int>(testo.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    for (int i = 0; i < parametri.size(); ++i) {
        const QVariant& p = parametri[i];
        if (p.typeId() == QMetaType::QByteArray) {
            const QByteArray b = p.toByteArray();
            sqlite3_bind_blob(st, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        } else if (p.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, p.toDouble());
        } else if (p.typeId() == QMetaType::Int || p.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, i + 1, p.toLongLong());
        } else {
            const QByteArray b = p.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
    int righe = 0;
    int esito = SQLITE_ROW;
    while ((esito = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                break;
            default:
                break;
            }
        }
        ++righe;
    }
    sqlite3_finalize(st);
    return esito == SQLITE_DONE ? righe : -1;
}

} // namespace lvx::bench

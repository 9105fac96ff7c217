#pragma once

#include <QString>
#include <any>
#include <map>
#include <utility>

namespace lvx {

// The state of an archive's rows as one stamp: the rows this connection has written since it opened,
// the commits of other connections to the same file and the schema's version. Any change to a row or a
// table, by the program or by another one, gives another stamp.
struct StatoDati {
    qint64 scrittureProprie = -1;
    qint64 versioneDati = -1;
    qint64 versioneSchema = -1;

    bool operator==(const StatoDati&) const = default;
};

// Figures worked out from an archive's rows (the offered prices read into memory, the totals of a
// measurement book) kept while the rows stay as they were: printing a register after the one before it,
// or a document to the preview and then to a PDF, does not read every earlier book again. Each value is
// kept with the stamp of the rows it was worked out from; a lookup with another stamp forgets them all.
class MemoriaCalcoli {
public:
    // The value kept under chiave for rows in this state; nullptr when there is none (or one of another
    // type). The pointer is valid until the next call: copy the value.
    template <class T>
    const T* trova(const QString& chiave, const StatoDati& stato) {
        allinea(stato);
        const auto trovato = valori_.find(chiave);
        return trovato == valori_.end() ? nullptr : std::any_cast<T>(&trovato->second);
    }

    // Keeps a value worked out from rows in this state.
    template <class T>
    void tieni(const QString& chiave, const StatoDati& stato, T valore) {
        allinea(stato);
        valori_.insert_or_assign(chiave, std::any(std::move(valore)));
    }

private:
    void allinea(const StatoDati& stato) {
        if (stato == stato_)
            return;
        valori_.clear();
        stato_ = stato;
    }

    StatoDati stato_;
    std::map<QString, std::any> valori_;
};

} // namespace lvx

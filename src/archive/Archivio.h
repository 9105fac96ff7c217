#pragma once

#include "base/Errore.h"
#include "archive/Schema.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace lvx {

// One row of a table: its row id in the file and its values in field order.
struct Record {
    qint64 id = 0;
    QVariantList valori;

    QVariant valore(int campo) const { return campo < valori.size() ? valori[campo] : QVariant(); }
};

// One archive file (a job ".LVX" or a price list ".EPU"), open for the program.
// - Opening never creates a file: a missing file, a file that is not an archive and a damaged one are
//   refused with an error.
// - Creating never touches an existing file: the whole schema is built in a new file beside the target,
//   which appears under its name only when complete.
// - Every write is checked against the table's fields first (Null keys, text too long, empty text where
//   the field does not allow it, Integer out of range), so the error box can say what is wrong; the file
//   enforces the same rules itself.
// - Every value is bound as a parameter; table and field names come from the schema, quoted.
// Errors carry a number and a description (ultimoErrore()).
class Archivio {
public:
    enum class Modo { LetturaScrittura, SolaLettura };

    ~Archivio();
    Archivio(const Archivio&) = delete;
    Archivio& operator=(const Archivio&) = delete;

    static std::unique_ptr<Archivio> apri(const QString& percorso, Modo modo, Errore* errore);
    // Creates the archive file and lets costruisci build its contents inside one transaction; the file
    // appears under its name only when costruisci succeeded, and is then closed.
    static bool crea(const QString& percorso, const std::function<bool(Archivio&)>& costruisci, Errore* errore);
    // The same, with these tables and their default rows.
    static bool crea(const QString& percorso, const QList<DefinizioneTabella>& tabelle, Errore* errore);

    const QString& percorso() const { return percorso_; }
    // True when the archive cannot be written (opened read-only, or the file or its folder is read-only).
    bool solaLettura() const { return solaLettura_; }
    const Errore& ultimoErrore() const { return errore_; }
    QSqlDatabase database() const;

    // Tables in the order they were created.
    QStringList tabelle();
    bool haTabella(const QString& nome);
    // The fields and key of a table, as the file holds them; nothing when the table does not exist.
    std::optional<DefinizioneTabella> struttura(const QString& tabella);
    bool creaTabella(const DefinizioneTabella& tabella);

    std::optional<qint64> contaRighe(const QString& tabella);
    // All rows in key order (tables without a key: in the order they were written).
    std::optional<QList<Record>> leggiTabella(const QString& tabella);
    std::optional<Record> primoRecord(const QString& tabella);
    // The row whose key equals chiave (texts compared without regard to case). Nothing, with no error,
    // when there is none.
    std::optional<Record> cerca(const QString& tabella, const QVariantList& chiave);

    // Adds a row; values by field position, missing ones are Null. Returns the new row's id.
    std::optional<qint64> aggiungi(const QString& tabella, const QVariantList& valori);
    bool modifica(const QString& tabella, qint64 id, const QVariantList& valori);
    bool elimina(const QString& tabella, qint64 id);

    // A query with bound parameters, executed and positioned before its first row.
    std::optional<QSqlQuery> interroga(const QString& sql, const QVariantList& parametri = {});
    bool esegui(const QString& sql, const QVariantList& parametri = {});

    // Converts a value for a field and checks it against the field's rules; the error says why not.
    static std::optional<QVariant> convertiPerCampo(const DefinizioneTabella& tabella, int campo,
                                                    const QVariant& valore, Errore* errore);

    // All-or-nothing: what runs while a Transazione lives lands only on commit(); nests.
    class Transazione {
    public:
        explicit Transazione(Archivio& archivio);
        ~Transazione();
        Transazione(const Transazione&) = delete;
        Transazione& operator=(const Transazione&) = delete;
        bool valida() const { return aperta_; }
        bool commit();

    private:
        Archivio& archivio_;
        QString nome_;
        bool aperta_ = false;
    };

private:
    Archivio(QString percorso, QString connessione, bool solaLettura);
    static std::unique_ptr<Archivio> connetti(const QString& percorso, bool solaLettura, Errore* errore);
    bool imposta(const Errore& e);
    bool impostaDaSql(const QSqlError& e, const QString& contesto);
    static QString quota(const QString& nome);
    QString ordineChiave(const DefinizioneTabella& t) const;
    const DefinizioneTabella* strutturaNota(const QString& tabella);
    // Writes repeat the same few statements many times: each is prepared once and kept.
    bool eseguiScrittura(const QString& sql, const QVariantList& parametri, qint64* idInserito = nullptr);

    QString percorso_;
    QString connessione_;
    bool solaLettura_ = false;
    Errore errore_;
    QHash<QString, DefinizioneTabella> strutture_;
    QHash<QString, QSqlQuery> scritture_;
    int livelloTransazioni_ = 0;
};

// Dates travel to and from the archives as ISO text.
QVariant dataPerArchivio(const QDate& data);
QDate dataDaArchivio(const QVariant& valore);

} // namespace lvx

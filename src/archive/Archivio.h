#pragma once

#include "archive/MemoriaCalcoli.h"
#include "archive/NomiSchema.h"
#include "archive/Schema.h"
#include "base/Risultato.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlError;

namespace lvx {

// One row of a table: its row id in the file and its values in field order.
struct Record {
    qint64 id = 0;
    QVariantList valori;

    QVariant valore(int campo) const { return campo >= 0 && campo < valori.size() ? valori[campo] : QVariant(); }
    // The value of a named field of the registry (see NomiSchema.h).
    QVariant valore(const CampoSchema& campo) const { return valore(campo.indice()); }
};

// One archive file (a job ".LVX" or a price list ".EPU"), open for the program.
// - Opening never creates a file: a missing file, a file that cannot be read, a file of another kind, a
//   damaged one and one in use by another program are refused, each with its own error. A save that was
//   interrupted (a crash, a power cut) is taken back as SQLite promises, whatever the mode asked; a file
//   left in WAL mode is put back in the program's journal mode.
// - Creating never touches an existing file: the whole schema is built in a new file beside the target,
//   which appears under its name only when complete.
// - Every write is checked against the table's fields first (Null keys, text too long, empty text where
//   the field does not allow it, Integer out of range), so the error box can say what is wrong; the file
//   enforces the same rules itself.
// - Every value is bound as a parameter; table and field names come from the schema, quoted.
// Every operation gives its value or the Errore that says why not (Risultato); what is remembered
// between calls is only what the rows cannot have changed (the tables' structure, prepared statements,
// the figures of ricordato). A lookup that may find nothing gives a Risultato<std::optional<...>>: failed, not found,
// found.
class Archivio {
public:
    enum class Modo { LetturaScrittura, SolaLettura };

    ~Archivio();
    Archivio(const Archivio&) = delete;
    Archivio& operator=(const Archivio&) = delete;

    static Risultato<std::unique_ptr<Archivio>> apri(const QString& percorso, Modo modo);
    // Creates the archive file and lets costruisci build its contents inside one transaction; the file
    // appears under its name only when costruisci succeeded, and is then closed.
    static Risultato<void> crea(const QString& percorso, const std::function<Risultato<void>(Archivio&)>& costruisci);
    // The same, with these tables and their default rows.
    static Risultato<void> crea(const QString& percorso, const QList<DefinizioneTabella>& tabelle);

    // The version of the SQLite library the archives are read with ("3.40.1"), for the About box.
    static QString versioneSqlite();

    const QString& percorso() const { return percorso_; }
    // True when the archive cannot be written (opened read-only, or the file or its folder is read-only).
    bool solaLettura() const { return solaLettura_; }

    // Tables in the order they were created; the internal ones a price list may hold (its word index and
    // the tables SQLite keeps beside it, schema::oggettiInterniElenco) are no tables of the archive for
    // the user and are left out.
    Risultato<QStringList> tabelle();
    Risultato<bool> haTabella(const QString& nome);
    // The fields and key of a table, as the file holds them; error 3078 when the table does not exist.
    Risultato<DefinizioneTabella> struttura(const QString& tabella);
    Risultato<void> creaTabella(const DefinizioneTabella& tabella);

    Risultato<qint64> contaRighe(const QString& tabella);
    // The rows in key order (tables without a key: in the order they were written); at most massimo rows
    // when massimo is not negative.
    Risultato<QList<Record>> leggiTabella(const QString& tabella, qint64 massimo = -1);
    Risultato<std::optional<Record>> primoRecord(const QString& tabella);
    // For the query files: the rows that meet condizione (SQL text of the program, never of the user, with
    // its values bound from parametri; empty: every row), sorted by the named fields (then by the key).
    Risultato<QList<Record>> leggiDove(const QString& tabella, const QString& condizione,
                                       const QVariantList& parametri = {}, const QStringList& ordine = {});
    // The row whose key equals chiave (texts compared without regard to case); nothing when there is none,
    // including a key that no row could have (a Null part, a text too long for its field).
    Risultato<std::optional<Record>> cerca(const QString& tabella, const QVariantList& chiave);

    // Adds a row; values by field position, missing ones are Null. Gives the new row's id.
    Risultato<qint64> aggiungi(const QString& tabella, const QVariantList& valori);
    Risultato<void> modifica(const QString& tabella, qint64 id, const QVariantList& valori);
    // Updates only the fields at the given positions of the row id (valori in the same order); the
    // others keep their values. Each value is checked against its field first.
    Risultato<void> modificaCampi(const QString& tabella, qint64 id, const QList<int>& campi, const QVariantList& valori);
    // Writes a row found earlier by its key: updates esistente when there is one, else adds the row.
    Risultato<void> aggiungiOModifica(const QString& tabella, const std::optional<Record>& esistente,
                                      const QVariantList& valori);
    Risultato<void> elimina(const QString& tabella, qint64 id);
    // Deletes every row of the table.
    Risultato<void> svuota(const QString& tabella);

    // For the query files of the archive layer and of each feature: a query with bound parameters,
    // executed and positioned before its first row. Windows and print never run SQL.
    Risultato<QSqlQuery> interroga(const QString& sql, const QVariantList& parametri = {});
    // The same for a query asked again and again (the browser's list as the user types, the state of
    // the rows): its statement is prepared once and kept. The query lives in the archive until the
    // next call of interrogaRipetuta: read it and finish() it before then.
    Risultato<QSqlQuery*> interrogaRipetuta(const QString& sql, const QVariantList& parametri = {});
    Risultato<void> esegui(const QString& sql, const QVariantList& parametri = {});

    // The state of the rows now; none inside a transaction (its rows may yet be taken back) or when it
    // cannot be read, and then nothing is kept in calcoli() or taken from it.
    std::optional<StatoDati> statoDati();
    MemoriaCalcoli& calcoli() { return calcoli_; }
    // A figure of the rows: the one kept under chiave while the rows are as they were when it was worked
    // out, else what calcola gives (a Risultato<T>), then kept.
    template <class T, class Calcolo>
    Risultato<T> ricordato(const QString& chiave, const Calcolo& calcola) {
        const auto stato = statoDati();
        if (stato)
            if (const T* tenuto = calcoli_.trova<T>(chiave, *stato))
                return *tenuto;
        Risultato<T> calcolato = calcola();
        if (calcolato && stato && statoDati() == stato)
            calcoli_.tieni(chiave, *stato, *calcolato);
        return calcolato;
    }

    // Converts a value for a field and checks it against the field's rules; the error says why not.
    static Risultato<QVariant> convertiPerCampo(const DefinizioneTabella& tabella, int campo, const QVariant& valore);

    // All-or-nothing: what runs while a Transazione lives lands only on commit(). Transactions nest: an
    // inner one that is not committed takes back only its own work, and the outer one may still commit.
    class Transazione {
    public:
        explicit Transazione(Archivio& archivio);
        ~Transazione();
        Transazione(const Transazione&) = delete;
        Transazione& operator=(const Transazione&) = delete;
        // Whether the transaction could be started, and why not.
        const Risultato<void>& avvio() const { return avvio_; }
        Risultato<void> commit();

    private:
        Archivio& archivio_;
        QString nome_;
        Risultato<void> avvio_;
        bool aperta_ = false;
    };

private:
    Archivio(QString percorso, QString connessione, bool solaLettura);
    static Risultato<std::unique_ptr<Archivio>> connetti(const QString& percorso, bool solaLettura);
    // Checks the file for damage (which also takes back an interrupted save) and, for writing, puts it in
    // the program's journal mode.
    Risultato<void> controllaEPrepara(bool scrittura);
    Errore erroreSql(const QSqlError& e) const;
    QString ordineChiave(const DefinizioneTabella& t) const;
    Risultato<const DefinizioneTabella*> strutturaNota(const QString& tabella);
    Risultato<QList<Record>> leggiRighe(const DefinizioneTabella& t, const QString& condizione,
                                        const QVariantList& parametri, qint64 massimo, const QString& ordine = {});
    // Writes repeat the same few statements many times: each is prepared once and kept.
    Risultato<qint64> eseguiScrittura(const QString& sql, const QVariantList& parametri);
    QSqlDatabase database() const;

    QString percorso_;
    QString connessione_;
    bool solaLettura_ = false;
    QHash<QString, DefinizioneTabella> strutture_;
    QHash<QString, QSqlQuery> scritture_;
    std::map<QString, QSqlQuery> ripetute_; // a node stays put while others are added
    int livelloTransazioni_ = 0;
    MemoriaCalcoli calcoli_;

    static constexpr int scrittureTenute = 64; // prepared writes kept before the cache starts again
    static constexpr int ripetuteTenute = 16;  // likewise the repeated queries
};

// A Single field holds its value rounded to a float (1.77 is kept as 1.7699999809265137). Read back, it
// becomes the double of the shortest text that gives the same float: the value as it was typed, in
// every grid, box, calculation and report. Rows read through Archivio come so already; a query file that
// reads a Single column itself passes it through here.
double valoreSingolo(double valore);

// Dates come from the archives as ISO text.
QDate dataDaArchivio(const QVariant& valore);

} // namespace lvx

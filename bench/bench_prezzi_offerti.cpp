// "Recupera" of the offered prices (AggiornaPrezziOfferti) on the 30,000-line job over 3,000 items the
// bill-of-quantities benchmarks use, beside a bare pass through the sqlite3 C API that does the same work
// on its own copy of the same file: the job price-list items the bill uses selected once each, and each
// written into "Prezzi Offerti" by one prepared insert-or-update, all in one transaction.
// - "nuove": the table is empty, every row is added;
// - "esistenti": the table already holds every row (a "Recupera" at another percentage), every row is
//   updated.
// Each run works on a fresh copy of the job, made and opened outside the timing. Ours and the bare pass run
// in turn, each going first every other iteration. Counters: "ms" our milliseconds per run, "ms_nudo" the
// bare ones, "rapporto" ours divided by theirs, "righe" the rows written by each.
#include "accounting/PrezziOfferti.h"
#include "archive/Archivio.h"
#include "supporto/LavoroDiBanco.h"
#include "supporto/PassoNudo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace lvx;
using bench::esegui;
using bench::Istruzione;

namespace {

constexpr double percentuale = 12.5;

// The job as the generator makes it, and the same job after a "Recupera" at another percentage.
struct Banco {
    QTemporaryDir cartella;
    QString vuoto = cartella.filePath(QStringLiteral("Vuoto.LVX"));
    QString pieno = cartella.filePath(QStringLiteral("Pieno.LVX"));
    QString nostro = cartella.filePath(QStringLiteral("Nostro.LVX"));
    QString nudo = cartella.filePath(QStringLiteral("Nudo.LVX"));
    QString errore;

    Banco() {
        auto lavoro = bench::generaLavoroDiBanco(vuoto, Archivio::Modo::SolaLettura);
        if (!lavoro) {
            errore = lavoro.errore().descrizione;
            return;
        }
        lavoro->archivio.reset();
        if (!QFile::copy(vuoto, pieno)) {
            errore = QStringLiteral("copia del lavoro non riuscita");
            return;
        }
        auto aperto = Archivio::apri(pieno, Archivio::Modo::LetturaScrittura);
        const auto r = aperto ? AggiornaPrezziOfferti(**aperto, 5) : Risultato<int>(aperto.errore());
        if (!r)
            errore = r.errore().descrizione;
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

bool copia(const QString& da, const QString& a) {
    QFile::remove(a);
    return QFile::copy(da, a);
}

// The bare "Recupera": the rows it wrote, or -1.
int recuperaNudo(sqlite3* db) {
    if (!esegui(db, "BEGIN"))
        return -1;
    const auto fallito = [db] {
        esegui(db, "ROLLBACK");
        return -1;
    };
    Istruzione voci(
        db, "SELECT \"Sezione\", \"Voce\", \"Desc ridotta\", \"Desc estesa\", \"Descrizione\", \"UM\", "
            "\"Prezzo\", \"Sic\", \"PercMdO\", \"Manodopera\", \"Gruppo\", \"ID\" FROM \"EPU\" "
            "WHERE (\"Sezione\", \"Voce\") IN (SELECT \"Sezione\", \"Voce\" FROM \"Computo\")");
    Istruzione scrivi(
        db, "INSERT INTO \"Prezzi Offerti\" (\"Sezione\", \"Voce\", \"Desc ridotta\", \"Desc estesa\", "
            "\"Descrizione\", \"UM\", \"Prezzo\", \"Sic\", \"PercMdO\", \"Manodopera\", \"Gruppo\", \"ID\", "
            "\"Prezzo offerto\", \"Ribasso\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?) "
            "ON CONFLICT (\"Sezione\", \"Voce\") DO UPDATE SET \"Sezione\" = excluded.\"Sezione\", "
            "\"Voce\" = excluded.\"Voce\", \"Desc ridotta\" = excluded.\"Desc ridotta\", "
            "\"Desc estesa\" = excluded.\"Desc estesa\", \"Descrizione\" = excluded.\"Descrizione\", "
            "\"UM\" = excluded.\"UM\", \"Prezzo\" = excluded.\"Prezzo\", \"Sic\" = excluded.\"Sic\", "
            "\"PercMdO\" = excluded.\"PercMdO\", \"Manodopera\" = excluded.\"Manodopera\", "
            "\"Gruppo\" = excluded.\"Gruppo\", \"ID\" = excluded.\"ID\", \"Ribasso\" = excluded.\"Ribasso\"");
    if (!voci || !scrivi)
        return fallito();
    int scritte = 0;
    int esito;
    while ((esito = sqlite3_step(*voci)) == SQLITE_ROW) {
        for (int c = 0; c < 12; ++c)
            sqlite3_bind_value(*scrivi, c + 1, sqlite3_column_value(*voci, c));
        sqlite3_bind_double(*scrivi, 13, static_cast<double>(static_cast<float>(percentuale)));
        const int scritto = sqlite3_step(*scrivi);
        sqlite3_reset(*scrivi);
        if (scritto != SQLITE_DONE)
            return fallito();
        ++scritte;
    }
    if (esito != SQLITE_DONE)
        return fallito();
    return esegui(db, "COMMIT") ? scritte : fallito();
}

void BM_Recupera(benchmark::State& stato, bool esistenti) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    const QString& origine = esistenti ? b.pieno : b.vuoto;
    double nostri = 0, loro = 0;
    qint64 righeNostre = 0, righeNude = 0;
    bool nostroPrima = true;
    for (auto _ : stato) {
        // A fresh copy for each side, opened before the clock starts.
        if (!copia(origine, b.nostro) || !copia(origine, b.nudo)) {
            stato.SkipWithError("copia del lavoro non riuscita");
            return;
        }
        auto archivio = Archivio::apri(b.nostro, Archivio::Modo::LetturaScrittura);
        if (!archivio) {
            stato.SkipWithError(archivio.errore().descrizione.toUtf8().constData());
            return;
        }
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(b.nudo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            stato.SkipWithError("sqlite3_open_v2 non riuscito");
            return;
        }
        double nostro = 0;
        QString errore;
        for (int lato = 0; lato < 2; ++lato) {
            QElapsedTimer t;
            if ((lato == 0) == nostroPrima) {
                t.start();
                const auto r = AggiornaPrezziOfferti(**archivio, percentuale);
                nostro = static_cast<double>(t.nsecsElapsed()) / 1e9;
                if (!r)
                    errore = r.errore().descrizione;
                else
                    righeNostre = *r;
            } else {
                t.start();
                const int scritte = recuperaNudo(db);
                loro += static_cast<double>(t.nsecsElapsed()) / 1e9;
                if (scritte < 0)
                    errore = QString::fromUtf8(sqlite3_errmsg(db));
                righeNude = scritte;
            }
        }
        sqlite3_close(db);
        if (!errore.isEmpty()) {
            stato.SkipWithError(errore.toUtf8().constData());
            return;
        }
        if (righeNostre != righeNude) {
            stato.SkipWithError("le due passate non hanno scritto le stesse righe");
            return;
        }
        nostroPrima = !nostroPrima;
        nostri += nostro;
        stato.SetIterationTime(nostro);
    }
    const double n = static_cast<double>(stato.iterations());
    stato.counters["ms"] = nostri * 1000 / n;
    stato.counters["ms_nudo"] = loro * 1000 / n;
    stato.counters["rapporto"] = nostri / loro;
    stato.counters["righe"] = static_cast<double>(righeNostre);
}
BENCHMARK_CAPTURE(BM_Recupera, nuove, false)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recupera, esistenti, true)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

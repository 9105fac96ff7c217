// Job archive speed at realistic sizes: creating a job, writing a 30,000-line bill of quantities in one
// transaction, and reading it back in key order.
#include "archive/Archivio.h"
#include "archive/Schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lvx;

namespace {

constexpr int righeComputo = 30000;

// Builds the values of line i in the column order the Computo table takes them; for i = 12345 it
// gives block 2, code "A.23.045", 46 in the fourth field, and 12345.0 in the last.
QVariantList rigaComputo(int i) {
    return {1 + i / 10000,
            QStringLiteral("1"),
            QStringLiteral("A.%1.%2").arg(i / 100 % 100, 2, 10, QLatin1Char('0')).arg(i % 100, 3, 10, QLatin1Char('0')),
            i % 50 + 1,
            QStringLiteral("Scavo di sbancamento in terreno di qualsiasi natura, riga %1").arg(i),
            QStringLiteral("12,50*3,20*(1,5+0,25)"),
            70.0,
            1234.56,
            345.67,
            static_cast<double>(i)};
}

std::unique_ptr<Archivio> nuovoLavoro(const QTemporaryDir& dir, int n) {
    // Each n names its own file, so every call starts from a newly created job rather than one
    // already filled.
    const QString percorso = dir.filePath(QStringLiteral("bench%1.LVX").arg(n));
    if (!Archivio::crea(percorso, CreaTabelleBaseComputo))
        return nullptr;
    auto archivio = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
    // An open that fails yields nullptr instead of an archive.
    return archivio ? std::move(*archivio) : nullptr;
}

void BM_CreaLavoro(benchmark::State& stato) {
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : stato) {
        // The counter gives every iteration a new file name, so each timed run creates a job from
        // scratch.
        if (!Archivio::crea(dir.filePath(QStringLiteral("L%1.LVX").arg(n++)), CreaTabelleBaseComputo))
            stato.SkipWithError("creazione non riuscita");
    }
}
BENCHMARK(BM_CreaLavoro)->Unit(benchmark::kMillisecond);

void BM_ScriviComputo(benchmark::State& stato) {
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : stato) {
        // Creating and opening the job is kept out of the timing; only the 30,000 insertions and
        // their commit are measured.
        stato.PauseTiming();
        auto db = nuovoLavoro(dir, n++);
        stato.ResumeTiming();
        // All the insertions share this one transaction, so the job is committed once per
        // iteration.
        Archivio::Transazione t(*db);
        for (int i = 0; i < righeComputo; ++i)
            if (!db->aggiungi(tabelle::Computo, rigaComputo(i))) {
                stato.SkipWithError("scrittura non riuscita");
                break;
            }
        (void)t.commit();
    }
    // This lets the library report lines per second beside the time.
    stato.SetItemsProcessed(stato.iterations() * righeComputo);
}
BENCHMARK(BM_ScriviComputo)->Unit(benchmark::kMillisecond);

void BM_LeggiComputo(benchmark::State& stato) {
    QTemporaryDir dir;
    auto db = nuovoLavoro(dir, 0);
    {
        // The job is filled once, before and outside the timed loop, so each iteration times only
        // the read.
        Archivio::Transazione t(*db);
        for (int i = 0; i < righeComputo; ++i)
            (void)db->aggiungi(tabelle::Computo, rigaComputo(i));
        (void)t.commit();
    }
    for (auto _ : stato) {
        const auto righe = db->leggiTabella(tabelle::Computo);
        if (!righe || righe->size() != righeComputo)
            stato.SkipWithError("lettura non riuscita");
        benchmark::DoNotOptimize(righe);
    }
    stato.SetItemsProcessed(stato.iterations() * righeComputo);
}
BENCHMARK(BM_LeggiComputo)->Unit(benchmark::kMillisecond);

} // namespace

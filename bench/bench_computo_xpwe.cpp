// Whole bills of quantities in XPWE at a real job's size: a 30,000-row bill over a 3,000-item price list,
// as the generator writes it (four super-categories, three categories, rows in either decimal convention,
// deductions, notes, "vedi voce" rows), made once per process in a private temporary folder.
//
// - Lettura_nuda_computo: one bare QXmlStreamReader pass over the file, the floor any reader stands on.
// - Importazione_computo: the import as the window runs it, examination then the new job beside the file
//   (removed after each iteration). Counters: "righe_al_secondo" lines imported per second, "s_esame"
//   (reading, linking, converting), "s_scrittura" (the job written and named), "rapporto" the import's time
//   over the bare pass's, "MB_memoria" the growth of the process's peak memory during the import.
// - Esportazione_computo: the job the import makes (once) written back as XPWE. Counters:
//   "righe_al_secondo", "MB_file", "MB_memoria".
#include "generatori/GeneratoreListini.h"
#include "quantities/EsportazioneComputoXpwe.h"
#include "quantities/ImportazioneComputoXpwe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "supporto/LetturaXmlNuda.h"
#include "supporto/Memoria.h"

using namespace lvx;

namespace {

constexpr int righeComputo = 30000;
constexpr int vociElenco = 3000;

// The file, made once.
struct Banco {
    QTemporaryDir cartella;
    QString file = cartella.filePath(QStringLiteral("Computo.xpwe"));
    QString lavoro = cartella.filePath(QStringLiteral("Computo.LVX"));
    QString errore;

    Banco() {
        if (!cartella.isValid()) {
            errore = QStringLiteral("cartella temporanea non creata");
            return;
        }
        generatori::OpzioniListino o;
        o.formato = generatori::FormatoListino::Xpwe;
        o.voci = vociElenco;
        o.righeComputo = righeComputo;
        if (auto r = generatori::generaListino(file, o); !r)
            errore = r.errore().descrizione;
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

bool pronto(benchmark::State& stato) {
    if (!banco().errore.isEmpty()) {
        stato.SkipWithError(banco().errore.toUtf8().constData());
        return false;
    }
    return true;
}

// Seconds of one bare pass, measured the first time it is asked for.
double secondiLetturaNuda() {
    static const double secondi = bench::secondiLetturaXmlNuda(banco().file);
    return secondi;
}

void BM_Lettura_nuda(benchmark::State& stato) {
    if (!pronto(stato))
        return;
    for (auto _ : stato)
        if (bench::letturaXmlNuda(banco().file) < 0) {
            stato.SkipWithError("lettura nuda non riuscita");
            return;
        }
    stato.counters["MB_file"] = QFileInfo(banco().file).size() / 1048576.0;
}
BENCHMARK(BM_Lettura_nuda)->Name("Lettura_nuda_computo")->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Importazione(benchmark::State& stato) {
    if (!pronto(stato))
        return;
    Banco& b = banco();
    const double nuda = secondiLetturaNuda();
    double secondi = 0, esame = 0, memoria = 0;
    qint64 righe = 0;
    for (auto _ : stato) {
        QFile::remove(b.lavoro);
        const bench::MisuraMemoria misura;
        QElapsedTimer t;
        t.start();
        const auto esaminato = esaminaComputoXpwe(b.file, {});
        if (!esaminato) {
            stato.SkipWithError(esaminato.errore().descrizione.toUtf8().constData());
            return;
        }
        const qint64 finEsame = t.nsecsElapsed();
        if (auto importato = importaComputoXpwe(*esaminato, b.lavoro); !importato) {
            stato.SkipWithError(importato.errore().descrizione.toUtf8().constData());
            return;
        }
        const qint64 fine = t.nsecsElapsed();
        memoria += misura.crescitaMB();
        secondi += fine / 1e9;
        esame += finEsame / 1e9;
        righe = esaminato->resoconto.righe;
    }
    QFile::remove(b.lavoro);
    const double n = static_cast<double>(stato.iterations());
    stato.counters["righe_al_secondo"] = static_cast<double>(righe) * n / secondi;
    stato.counters["s_esame"] = esame / n;
    stato.counters["s_scrittura"] = (secondi - esame) / n;
    stato.counters["s_lettura_nuda"] = nuda;
    stato.counters["rapporto"] = secondi / n / nuda;
    stato.counters["MB_memoria"] = memoria / n;
}
BENCHMARK(BM_Importazione)->Name("Importazione_computo")->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Esportazione(benchmark::State& stato) {
    if (!pronto(stato))
        return;
    Banco& b = banco();
    const QString job = b.cartella.filePath(QStringLiteral("Esportato.LVX"));
    const QString uscita = b.cartella.filePath(QStringLiteral("Esportato.xpwe"));
    if (!QFile::exists(job)) {
        const auto esaminato = esaminaComputoXpwe(b.file, {});
        if (!esaminato || !importaComputoXpwe(*esaminato, job)) {
            stato.SkipWithError("lavoro da esportare non creato");
            return;
        }
    }
    double memoria = 0;
    qint64 righe = 0;
    for (auto _ : stato) {
        const bench::MisuraMemoria misura;
        const auto esportato = esportaComputoXpwe(job, uscita);
        if (!esportato) {
            stato.SkipWithError(esportato.errore().descrizione.toUtf8().constData());
            return;
        }
        memoria += misura.crescitaMB();
        righe = esportato->righe;
    }
    const double n = static_cast<double>(stato.iterations());
    stato.counters["righe_al_secondo"] = benchmark::Counter(static_cast<double>(righe) * n, benchmark::Counter::kIsRate);
    stato.counters["MB_file"] = QFileInfo(uscita).size() / 1048576.0;
    stato.counters["MB_memoria"] = memoria / n;
    QFile::remove(uscita);
}
BENCHMARK(BM_Esportazione)->Name("Esportazione_computo")->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

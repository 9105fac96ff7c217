// Reading a published CSV price list of 40,000 items, each with a short description and an extended one
// of about 3 KB (quoted, with line breaks and a separator inside), chapter rows and level columns: the
// size of a regional list. The file is written once to a temporary folder; each run reads it to the end
// through creaLettoreCsv.
//
// Counters: "voci_al_s" items per second, "MB_al_s" megabytes of file per second, "picco_MB" the peak
// resident memory of the run (VmHWM, reset before it where the kernel allows): the reader holds one
// record, so the peak stays far below the file's size ("file_MB").
#include "pricelist/LettoriFormati.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "supporto/Memoria.h"

using namespace lvx;

namespace {

constexpr int voci = 40000;

struct Banco {
    QTemporaryDir cartella;
    QString percorso = cartella.filePath(QStringLiteral("elenco.csv"));
    qint64 dimensione = 0;

    Banco() {
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write("CAPITOLO;DESCRIZIONE_CAPITOLO;TIPOLOGIA;CODICE;DESCRIZIONE;DESCRIZIONE_ESTESA;UM;PREZZO;"
                "% manodopera\r\n");
        QByteArray estesa = "\"Fornitura e posa in opera; ";
        while (estesa.size() < 3000)
            estesa += "compresi gli oneri di trasporto, il carico e lo scarico a piè d'opera,\r\n";
        estesa += "\"";
        for (int i = 0; i < voci; ++i) {
            const QByteArray capitolo = "C" + QByteArray::number(i / 2000);
            const QByteArray tipo = capitolo + "." + QByteArray::number(i / 100 % 20);
            if (i % 100 == 0)
                f.write(capitolo + ";Capitolo " + capitolo + ";" + tipo + ";" + tipo + ";Gruppo di voci;;;;\r\n");
            f.write(capitolo + ";Capitolo " + capitolo + ";" + tipo + ";" + tipo + "." + QByteArray::number(i) +
                    ";Voce di elenco numero " + QByteArray::number(i) + ";" + estesa + ";m³;€ 1 " +
                    QByteArray::number(100 + i % 900) + "," + QByteArray::number(10 + i % 90) + ";" +
                    QByteArray::number(i % 60) + ",5\r\n");
        }
        dimensione = f.size();
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

void BM_LetturaCsv(benchmark::State& stato) {
    Banco& b = banco();
    if (b.dimensione == 0) {
        stato.SkipWithError("file di prova non scritto");
        return;
    }
    qint64 lette = 0;
    double picco = 0;
    for (auto _ : stato) {
        bench::azzeraPiccoMemoria();
        auto file = std::make_unique<QFile>(b.percorso);
        file->open(QIODevice::ReadOnly);
        QElapsedTimer t;
        t.start();
        auto lettore = creaLettoreCsv(std::move(file), {});
        if (!lettore) {
            stato.SkipWithError(qPrintable(lettore.errore().descrizione));
            return;
        }
        lette = 0;
        for (;;) {
            auto r = (*lettore)->prossimo();
            if (!r) {
                stato.SkipWithError(qPrintable(r.errore().descrizione));
                return;
            }
            if (!*r)
                break;
            lette += std::holds_alternative<VoceLetta>(**r);
        }
        stato.SetIterationTime(t.nsecsElapsed() / 1e9);
        picco = bench::piccoMemoriaMB();
    }
    if (lette != voci)
        stato.SkipWithError("voci lette diverse da quelle scritte");
    stato.counters["voci_al_s"] = benchmark::Counter(static_cast<double>(voci), benchmark::Counter::kIsIterationInvariantRate);
    stato.counters["MB_al_s"] =
        benchmark::Counter(b.dimensione / 1048576.0, benchmark::Counter::kIsIterationInvariantRate);
    stato.counters["file_MB"] = b.dimensione / 1048576.0;
    stato.counters["picco_MB"] = picco;
}
BENCHMARK(BM_LetturaCsv)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// The bill-of-quantities report of a 30,000-line job over 3,000 items made by the generator, from the
// archive to the PDF, as "&Anteprima" then "&Esporta PDF ..." make it: the report laid out into the spool
// (StampaComputo, every option at its default: cover, detail, summaries) and every page exported.
// Counters: "ms" the whole run, "ms_spool" and "ms_pdf" its two stages, "pagine", "pagine_al_s" (pages
// over the whole run) and "picco_MB", the growth of the process's peak resident memory over the run.
// BM_ElencoPrezzi: the job's price-list report (StampaElencoPrezzi, default options) laid out into the
// spool ("stampa") or written as its text file ("file"); "ms" and "pagine".
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "print/EsportazionePdf.h"
#include "print/SpoolStampa.h"
#include "quantities/StampaComputo.h"
#include "quantities/StampaElencoPrezzi.h"
#include "supporto/LavoroDiBanco.h"
#include "supporto/Memoria.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace lvx;

namespace {

struct Banco {
    QTemporaryDir cartella;
    QString percorso = cartella.filePath(QStringLiteral("Lavoro.LVX"));
    std::unique_ptr<Archivio> archivio;
    FormatiNumerici formati;
    FileIni ini{cartella.filePath(QStringLiteral("lvx.ini"))}; // none of its own: the shipped layouts
    QString errore;

    Banco() {
        auto lavoro = bench::generaLavoroDiBanco(percorso, Archivio::Modo::SolaLettura);
        if (!lavoro) {
            errore = lavoro.errore().descrizione;
            return;
        }
        archivio = std::move(lavoro->archivio);
        formati = lavoro->formati;
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

void BM_StampaComputo(benchmark::State& stato) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    const QString pdf = b.cartella.filePath(QStringLiteral("Lavoro_LVX.pdf"));
    double msSpool = 0, msPdf = 0, picco = 0;
    int pagine = 0;
    for (auto _ : stato) {
        const bench::MisuraMemoria memoria;
        QElapsedTimer orologio;
        orologio.start();
        stampa::SpoolStampa spool(stampa::FormatoPagina{}, b.cartella.path());
        const Esito fatta = StampaComputo(spool, {*b.archivio, b.percorso, b.formati, b.ini}, {});
        const double spoolato = orologio.nsecsElapsed() / 1e6;
        if (!fatta) {
            stato.SkipWithError(fatta.errore().descrizione.toStdString().c_str());
            return;
        }
        const Esito esportato = stampa::EsportaPDF(spool, 1, spool.numeroPagine(), pdf, QString());
        const double tutto = orologio.nsecsElapsed() / 1e6;
        if (!esportato) {
            stato.SkipWithError(esportato.errore().descrizione.toStdString().c_str());
            return;
        }
        stato.SetIterationTime(tutto / 1000);
        msSpool += spoolato;
        msPdf += tutto - spoolato;
        pagine = spool.numeroPagine();
        picco = std::max(picco, memoria.crescitaMB());
        QFile::remove(pdf);
    }
    const double n = static_cast<double>(stato.iterations());
    stato.counters["ms"] = (msSpool + msPdf) / n;
    stato.counters["ms_spool"] = msSpool / n;
    stato.counters["ms_pdf"] = msPdf / n;
    stato.counters["pagine"] = pagine;
    stato.counters["pagine_al_s"] = pagine / ((msSpool + msPdf) / n / 1000);
    stato.counters["picco_MB"] = picco;
}
BENCHMARK(BM_StampaComputo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ElencoPrezzi(benchmark::State& stato, bool suFile) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    const LavoroInStampa lavoro{*b.archivio, b.percorso, b.formati, b.ini};
    const QString file = b.cartella.filePath(QStringLiteral("elenco.txt"));
    double ms = 0;
    int pagine = 0;
    for (auto _ : stato) {
        stampa::SpoolStampa spool(stampa::FormatoPagina{}, b.cartella.path());
        QElapsedTimer orologio;
        orologio.start();
        const Esito fatto = suFile ? EsportaElencoPrezzi(file, lavoro, {}) : StampaElencoPrezzi(spool, lavoro, {});
        const double tempo = orologio.nsecsElapsed() / 1e6;
        if (!fatto) {
            stato.SkipWithError(fatto.errore().descrizione.toStdString().c_str());
            return;
        }
        stato.SetIterationTime(tempo / 1000);
        ms += tempo;
        pagine = spool.numeroPagine();
    }
    stato.counters["ms"] = ms / static_cast<double>(stato.iterations());
    if (!suFile)
        stato.counters["pagine"] = pagine;
}
BENCHMARK_CAPTURE(BM_ElencoPrezzi, stampa, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ElencoPrezzi, file, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

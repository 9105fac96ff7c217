// The import of a published price list at its real size: a 40,000-item SIX file with extended
// descriptions of 2-4 KB and the generator's quirks, made once per process in a private temporary folder.
//
// - Lettura_nuda: one bare QXmlStreamReader pass over the file (QFile, readNext to the end, the size of
//   every attribute value and text summed), the floor any reader of the file stands on.
// - Esame: the examination (esaminaElenco), the pass the preview makes.
// - Importazione: the whole import as the window runs it, examination then import into a new ".EPU"
//   beside the file (removed after each iteration). Counters: "voci_al_secondo" items imported per second,
//   "s_esame", "s_scrittura" (the second read and the rows written), "s_indici" (the browser's indexes and
//   the word index, up to the file in place), "rapporto" the import's time over the bare pass's (measured
//   once in the same process), "MB_memoria" the growth of the process's peak memory during the import.
#include "generatori/GeneratoreListini.h"
#include "pricelist/ImportazioneElenco.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "supporto/LetturaXmlNuda.h"
#include "supporto/Memoria.h"
#include <optional>

using namespace lvx;

namespace {

constexpr int vociElenco = 40000;

// The file, made once.
struct Banco {
    QTemporaryDir cartella;
    QString file = cartella.filePath(QStringLiteral("Prezzario.six.xml"));
    QString destinazione = cartella.filePath(QStringLiteral("Prezzario.EPU"));
    generatori::RiepilogoListino riepilogo;
    QString errore;

    Banco() {
        if (!cartella.isValid()) {
            errore = QStringLiteral("cartella temporanea non creata");
            return;
        }
        generatori::OpzioniListino o;
        o.formato = generatori::FormatoListino::Six;
        o.voci = vociElenco;
        o.descrizioniLunghe = true;
        o.stranezze = true;
        auto r = generatori::generaListino(file, o);
        if (!r)
            errore = r.errore().descrizione;
        else
            riepilogo = *r;
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

// Seconds of one bare pass, measured the first time it is asked for.
double secondiLetturaNuda() {
    static const double secondi = bench::secondiLetturaXmlNuda(banco().file);
    return secondi;
}

bool pronto(benchmark::State& stato) {
    if (!banco().errore.isEmpty()) {
        stato.SkipWithError(banco().errore.toUtf8().constData());
        return false;
    }
    return true;
}

void BM_Lettura_nuda(benchmark::State& stato) {
    if (!pronto(stato))
        return;
    qint64 caratteri = 0;
    for (auto _ : stato) {
        caratteri = bench::letturaXmlNuda(banco().file);
        if (caratteri < 0) {
            stato.SkipWithError("lettura nuda non riuscita");
            return;
        }
    }
    stato.counters["MB_file"] = QFileInfo(banco().file).size() / 1048576.0;
    stato.counters["Mcaratteri"] = static_cast<double>(caratteri) / 1e6;
}
BENCHMARK(BM_Lettura_nuda)->Name("Lettura_nuda")->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Esame(benchmark::State& stato) {
    if (!pronto(stato))
        return;
    qint64 importabili = 0;
    for (auto _ : stato) {
        const auto r = esaminaElenco(banco().file, OpzioniImportazione{});
        if (!r) {
            stato.SkipWithError(r.errore().descrizione.toUtf8().constData());
            return;
        }
        importabili = r->vociImportabili;
    }
    stato.counters["voci_importabili"] = static_cast<double>(importabili);
}
BENCHMARK(BM_Esame)->Name("Esame")->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Importazione(benchmark::State& stato) {
    if (!pronto(stato))
        return;
    Banco& b = banco();
    const double nuda = secondiLetturaNuda();
    double secondi = 0, esame = 0, scrittura = 0, indici = 0, memoria = 0;
    qint64 importate = 0;
    for (auto _ : stato) {
        QFile::remove(b.destinazione);
        const bench::MisuraMemoria misura;
        QElapsedTimer t;
        t.start();
        // The time each phase begins, from the first progress call that names it.
        qint64 inizioScrittura = -1, inizioIndici = -1;
        const AvanzamentoImportazione avanzamento = [&](FaseImportazione fase, qint64, qint64) {
            if (fase == FaseImportazione::Scrittura && inizioScrittura < 0)
                inizioScrittura = t.nsecsElapsed();
            if (fase == FaseImportazione::Indici && inizioIndici < 0)
                inizioIndici = t.nsecsElapsed();
            return true;
        };
        const OpzioniImportazione opzioni;
        const auto esaminato = esaminaElenco(b.file, opzioni, avanzamento);
        if (!esaminato) {
            stato.SkipWithError(esaminato.errore().descrizione.toUtf8().constData());
            return;
        }
        const auto importato = importaElenco(b.file, b.destinazione, opzioni, *esaminato, avanzamento);
        const qint64 fine = t.nsecsElapsed();
        if (!importato) {
            stato.SkipWithError(importato.errore().descrizione.toUtf8().constData());
            return;
        }
        memoria += misura.crescitaMB();
        secondi += fine / 1e9;
        esame += inizioScrittura / 1e9;
        scrittura += (inizioIndici - inizioScrittura) / 1e9;
        indici += (fine - inizioIndici) / 1e9;
        importate = importato->vociImportabili;
        QFile::remove(b.destinazione);
    }
    const double n = static_cast<double>(stato.iterations());
    stato.counters["voci_al_secondo"] = static_cast<double>(importate) * n / secondi;
    stato.counters["s_esame"] = esame / n;
    stato.counters["s_scrittura"] = scrittura / n;
    stato.counters["s_indici"] = indici / n;
    stato.counters["s_lettura_nuda"] = nuda;
    stato.counters["rapporto"] = secondi / n / nuda;
    stato.counters["MB_memoria"] = memoria / n;
}
BENCHMARK(BM_Importazione)->Name("Importazione")->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

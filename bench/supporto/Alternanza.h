#pragma once

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace lvx::bench {

// Times one of our routines beside the bare reference doing the same work, in turn: each goes first
// every other time, so neither always finds the other's pages in the system's cache. Keeps the totals
// and writes the counters every comparing benchmark prints: `ms`, `ms_sqlite` (or the name the benchmark
// gives its reference) and `rapporto` (ours over theirs).
class Alternanza {
public:
    // Runs both once; gives the seconds ours took, for the iteration's manual time.
    template <typename Nostro, typename Loro>
    double misura(Nostro&& nostro, Loro&& loro) {
        double n = 0;
        if (nostroPrima_) {
            n = secondi(nostro);
            loro_ += secondi(loro);
        } else {
            loro_ += secondi(loro);
            n = secondi(nostro);
        }
        nostroPrima_ = !nostroPrima_;
        nostri_ += n;
        return n;
    }

    void scriviContatori(benchmark::State& stato, const char* nomeLoro = "ms_sqlite") const {
        const double n = static_cast<double>(stato.iterations());
        stato.counters["ms"] = nostri_ * 1000 / n;
        stato.counters[nomeLoro] = loro_ * 1000 / n;
        stato.counters["rapporto"] = nostri_ / loro_;
    }

private:
    template <typename F>
    static double secondi(F&& f) {
        QElapsedTimer t;
        t.start();
        f();
        return static_cast<double>(t.nsecsElapsed()) / 1e9;
    }

    double nostri_ = 0;
    double loro_ = 0;
    bool nostroPrima_ = true;
};

} // namespace lvx::bench

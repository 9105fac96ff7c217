#pragma once

#include "generatori/Vocabolario.h"

#include <QtGlobal>
#include <cstddef>

namespace lvx::generatori {

// The pseudo-random draws of the generators: splitmix64, written out here rather than taken from
// <random>, whose distributions differ between standard libraries, so a seed gives the same file
// everywhere. A seed is split into streams (flusso), so that what one part of a file draws does not move
// the draws of another.
class Sorteggio {
public:
    Sorteggio(quint64 seme, quint64 flusso)
        : stato_(seme * 0x9E3779B97F4A7C15ull ^ (flusso * 0xD1B54A32D192ED03ull)) {}

    quint64 prossimo() {
        quint64 z = (stato_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in [a, b).
    double tra(double a, double b) { return a + (b - a) * static_cast<double>(prossimo() >> 11) * 0x1.0p-53; }
    // An index in [0, quanti); quanti must not be 0.
    size_t indice(size_t quanti) { return static_cast<size_t>(prossimo() % quanti); }
    // A whole number in [a, b].
    int intero(int a, int b) { return a + static_cast<int>(indice(static_cast<size_t>(b - a + 1))); }
    // True with probability p.
    bool probabile(double p) { return tra(0.0, 1.0) < p; }
    Estrazione estrazione() {
        return [this](size_t quanti) { return indice(quanti); };
    }

private:
    quint64 stato_;
};

} // namespace lvx::generatori

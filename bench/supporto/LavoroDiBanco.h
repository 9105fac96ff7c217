#pragma once

#include "archive/Archivio.h"
#include "generatori/GeneratoreLavori.h"
#include "state/FormatiLavoro.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <memory>

namespace lvx::bench {

// The job the bill-of-quantities benchmarks work on: 30,000 lines over 3,000 items, made by the job
// generator, opened with the formats in force when the program opens it (the program's, each replaced by
// the job's own).
inline constexpr int righeLavoro = 30000;
inline constexpr int vociLavoro = 3000;

struct LavoroDiBanco {
    std::unique_ptr<Archivio> archivio;
    FormatiNumerici formati;
};

// A job archive opened with the formats in force when the program opens it.
inline Risultato<LavoroDiBanco> apriLavoroDiBanco(const QString& percorso, Archivio::Modo modo) {
    auto aperto = Archivio::apri(percorso, modo);
    if (!aperto)
        return aperto.errore();
    FormatiNumerici inVigore;
    inVigore.App_Q_Sta = inVigore.App_PU_Cal = inVigore.App_PU_Sta = inVigore.App_Imp_Cal =
        QStringLiteral("#######0.000");
    inVigore.App_Imp_Sta = QStringLiteral("#######0.00");
    const auto delLavoro = leggiFormatiLavoro(**aperto, inVigore);
    if (!delLavoro)
        return delLavoro.errore();
    return LavoroDiBanco{std::move(*aperto), delLavoro->value_or(inVigore)};
}

inline Risultato<LavoroDiBanco> generaLavoroDiBanco(const QString& percorso, Archivio::Modo modo) {
    if (const auto r = generatori::generaLavoro(percorso, {righeLavoro, vociLavoro, 2012}); !r)
        return r.errore();
    return apriLavoroDiBanco(percorso, modo);
}

// Whether the benchmark's job was made (errore is empty); when it was not, the benchmark is skipped with
// the reason.
inline bool pronto(benchmark::State& stato, const QString& errore) {
    if (errore.isEmpty())
        return true;
    stato.SkipWithError(errore.toUtf8().constData());
    return false;
}

} // namespace lvx::bench

// The price-list browser's list on a 40,000-item price list made by the generator: each refresh the
// window makes as its filters change (none, a code, section, group and type, words, words with a section)
// through RicercaDocumenti, and beside it the same SQL (interrogazioneDocumenti: the page, then the count
// when the page is full) stepped bare through the sqlite3 C API on the same file with the same parameters,
// each row's values read as they are.
//
// The two run in turn, refresh after refresh, so that both meet the same machine. Counters: "ms" our
// milliseconds per refresh, "ms_sqlite" the bare ones, "rapporto" ours divided by theirs, "trovate" the
// rows that meet the filter. BM_CreaIndice makes the indexes (preparaElenco) on a copy once and reports
// its seconds and the file's size before and after ("MB_prima", "MB_dopo").
#include "archive/Archivio.h"
#include "generatori/GeneratoreElenco.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/RicercaElenco.h"
#include "supporto/Alternanza.h"
#include "supporto/PassoNudo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

using namespace lvx;

namespace {

constexpr int voci = 40000;

// The price list, its copy for BM_CreaIndice, our connection (prepared) and the bare one.
struct Banco {
    QTemporaryDir cartella;
    QString percorso = cartella.filePath(QStringLiteral("Regione.EPU"));
    std::unique_ptr<Archivio> archivio;
    sqlite3* nudo = nullptr;
    QString errore;

    Banco() {
        if (const auto r = generatori::generaElenco(percorso, {voci, 2012}); !r) {
            errore = r.errore().descrizione;
            return;
        }
        QFile::copy(percorso, cartella.filePath(QStringLiteral("Copia.EPU")));
        auto aperto = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
        if (!aperto) {
            errore = aperto.errore().descrizione;
            return;
        }
        archivio = std::move(*aperto);
        if (const auto r = preparaElenco(*archivio); !r || *r != EsitoPreparazione::Pronto) {
            errore = QStringLiteral("preparaElenco non riuscito");
            return;
        }
        if (sqlite3_open_v2(percorso.toUtf8().constData(), &nudo, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            errore = QStringLiteral("sqlite3_open_v2 non riuscito");
    }
    ~Banco() { sqlite3_close(nudo); }
};

Banco& banco() {
    static Banco b;
    return b;
}

// The bare refresh: the page, and the count when the page is full.
qint64 aggiornaNudo(sqlite3* db, const InterrogazioneElenco& i) {
    const int righe = bench::passaNudo(db, i.pagina, i.parametri);
    if (righe <= righeMassimeElenco)
        return righe;
    return bench::passaNudo(db, i.conteggio, i.parametri) >= 0 ? righe : -1;
}

void BM_Aggiorna(benchmark::State& stato, FiltroElenco filtro) {
    Banco& b = banco();
    if (!b.errore.isEmpty()) {
        stato.SkipWithError(b.errore.toUtf8().constData());
        return;
    }
    const InterrogazioneElenco interrogazione = interrogazioneDocumenti(filtro);
    bench::Alternanza alternanza;
    qint64 trovate = 0;
    for (auto _ : stato) {
        qint64 nudo = 0;
        std::optional<Risultato<RisultatoElenco>> r;
        stato.SetIterationTime(alternanza.misura([&] { r = RicercaDocumenti(*b.archivio, filtro); },
                                                 [&] { nudo = aggiornaNudo(b.nudo, interrogazione); }));
        if (!*r || nudo < 0) {
            stato.SkipWithError(*r ? "interrogazione nuda non riuscita" : r->errore().descrizione.toUtf8().constData());
            return;
        }
        trovate = (*r)->trovate;
        benchmark::DoNotOptimize((*r)->righe.size());
    }
    alternanza.scriviContatori(stato);
    stato.counters["trovate"] = static_cast<double>(trovate);
}

FiltroElenco filtro(const char* sezione, const char* gruppo, const char* tipo, const char* codice,
                    const char* parole) {
    FiltroElenco f;
    f.sezione = QString::fromUtf8(sezione);
    f.gruppo = QString::fromUtf8(gruppo);
    f.tipo = QString::fromUtf8(tipo);
    f.codice = QString::fromUtf8(codice);
    f.parole = QString::fromUtf8(parole);
    return f;
}

#define AGGIORNAMENTO(nome, ...)                                                                             \
    BENCHMARK_CAPTURE(BM_Aggiorna, nome, filtro(__VA_ARGS__))->UseManualTime()->Unit(benchmark::kMillisecond)

AGGIORNAMENTO(nessun_filtro, "", "", "", "", "");
AGGIORNAMENTO(codice_A, "", "", "", "A", "");
AGGIORNAMENTO(codice_A_03_0, "", "", "", "A.03.0", "");
AGGIORNAMENTO(codice_S_01_00, "", "", "", "S.01.00", "");
AGGIORNAMENTO(sezione_C, "C", "", "", "", "");
AGGIORNAMENTO(gruppo_2, "", "2", "", "", "");
AGGIORNAMENTO(sezione_gruppo_tipo, "A", "1", "A.03", "", "");
AGGIORNAMENTO(parole_c, "", "", "", "", "c");
AGGIORNAMENTO(parole_ca, "", "", "", "", "ca");
AGGIORNAMENTO(parole_calcestruzzo, "", "", "", "", "calcestruzzo");
AGGIORNAMENTO(parole_calcestruzzo_classe_c25, "", "", "", "", "calcestruzzo classe C25");
AGGIORNAMENTO(parole_sezione_B, "B", "", "", "", "strato base");
AGGIORNAMENTO(parole_c_sezione_D, "D", "", "", "", "c");

void BM_CreaIndice(benchmark::State& stato) {
    Banco& b = banco();
    if (!b.errore.isEmpty()) {
        stato.SkipWithError(b.errore.toUtf8().constData());
        return;
    }
    // Each time on a new copy of the price list as the generator wrote it.
    const QString originale = b.cartella.filePath(QStringLiteral("Copia.EPU"));
    const QString copia = b.cartella.filePath(QStringLiteral("Indicizzato.EPU"));
    for (auto _ : stato) {
        QFile::remove(copia);
        if (!QFile::copy(originale, copia)) {
            stato.SkipWithError("copia non riuscita");
            return;
        }
        auto archivio = Archivio::apri(copia, Archivio::Modo::LetturaScrittura);
        QElapsedTimer t;
        t.start();
        const auto r = archivio ? preparaElenco(**archivio) : Risultato<EsitoPreparazione>(archivio.errore());
        stato.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (!r || *r != EsitoPreparazione::Pronto)
            stato.SkipWithError("preparaElenco non riuscito");
    }
    stato.counters["MB_prima"] = QFileInfo(originale).size() / 1048576.0;
    stato.counters["MB_dopo"] = QFileInfo(copia).size() / 1048576.0;
}
BENCHMARK(BM_CreaIndice)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

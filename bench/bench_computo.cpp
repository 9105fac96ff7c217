// The bill of quantities on a 30,000-line job over 3,000 items made by the generator, in a private
// temporary folder:
// - BM_Ricalcola: "Ricalcola" beside a bare pass through the sqlite3 C API that does the same work on the
//   same file: the job's prices and the lines (rowid, section, item, expression, quantity, amounts) read
//   in key order, each expression valued with the same functions (CalcolaEspressione, prezziPerRicalcolo,
//   valutaInRicalcolo), the lines whose values changed rewritten with one prepared UPDATE, all in one
//   transaction. The arithmetic is the same on both sides, so the ratio measures the archive layer.
//   "immutato": the job as the generator wrote it, nothing changes and nothing is written; "prezzi_cambiati":
//   before each run, outside the timing, every price and labour of "EPU" is multiplied by 1.1 or divided by
//   1.1 in turn, so that every line is written again.
// - BM_ElencoComputo: the hub's list at each keystroke (RicercaComputo) for each kind of filter, beside
//   the same SQL, bound the same way, stepped bare with every column read.
// - BM_VoceComputo: one item's lines in one block (the one closest to 20 lines) opened and saved as the
//   measurement window does, LetturaMisure then MemorizzaMisure of the same rows.
//
// Ours and the bare pass run in turn, each going first every other iteration, so that both meet the
// same machine and the same caches. Counters: "ms" our milliseconds per run, "ms_sqlite" the bare ones,
// "rapporto" ours divided by theirs, "righe" the lines valued or the rows listed, "scritte" the lines
// written by each side.
#include "archive/Archivio.h"
#include "generatori/GeneratoreLavori.h"
#include "input/Espressione.h"
#include "input/Numeri.h"
#include "quantities/ConsultaComputo.h"
#include "quantities/MisureComputo.h"
#include "quantities/Ricalcolo.h"
#include "quantities/ValutazioneMisure.h"
#include "state/FormatiLavoro.h"
#include "supporto/Alternanza.h"
#include "supporto/LavoroDiBanco.h"
#include "supporto/PassoNudo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <optional>
#include <vector>

using namespace lvx;
using bench::esegui;
using bench::Istruzione;

namespace {

constexpr double fattorePrezzi = 1.1;

// The job, our connection, the bare one (read and write) and the formats the job is valued with.
struct Banco {
    QTemporaryDir cartella;
    QString percorso = cartella.filePath(QStringLiteral("Lavoro.LVX"));
    std::unique_ptr<Archivio> archivio;
    FormatiNumerici formati;
    sqlite3* nudo = nullptr;
    bool prezziAlzati = false; // the prices of "EPU" are now the generator's times fattorePrezzi
    QString errore;

    Banco() {
        auto lavoro = bench::generaLavoroDiBanco(percorso, Archivio::Modo::LetturaScrittura);
        if (!lavoro) {
            errore = lavoro.errore().descrizione;
            return;
        }
        archivio = std::move(lavoro->archivio);
        formati = lavoro->formati;
        if (sqlite3_open_v2(percorso.toUtf8().constData(), &nudo, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            errore = QStringLiteral("sqlite3_open_v2 non riuscito");
            return;
        }
        sqlite3_busy_timeout(nudo, 5000);
    }
    ~Banco() { sqlite3_close(nudo); }
};

Banco& banco() {
    static Banco b;
    return b;
}


QString testoColonna(sqlite3_stmt* st, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                             sqlite3_column_bytes(st, c));
}

QVariant numeroColonna(sqlite3_stmt* st, int c) {
    return sqlite3_column_type(st, c) == SQLITE_NULL ? QVariant() : QVariant(sqlite3_column_double(st, c));
}

// The key an item is looked up by, as the recalculation makes it: without regard to case.
QString chiave(const QString& sezione, const QString& voce) {
    return sezione.toCaseFolded() + QChar(0x1f) + voce.toCaseFolded();
}

struct RigaNuda {
    qint64 id;
    QString sezione, voce, espressione;
    double quantita, importo, manodopera;
    bool nulli;
};

// The bare recalculation: the lines it wrote, or -1.
int ricalcolaNudo(sqlite3* db, const FormatiNumerici& formati) {
    if (!esegui(db, "BEGIN"))
        return -1;
    const auto fallito = [db] {
        esegui(db, "ROLLBACK");
        return -1;
    };
    QHash<QString, PrezziVoce> prezzi;
    {
        Istruzione st(db, "SELECT \"Sezione\", \"Voce\", \"Prezzo\", \"Manodopera\" FROM \"EPU\"");
        if (!st)
            return fallito();
        while (sqlite3_step(*st) == SQLITE_ROW)
            prezzi.insert(chiave(testoColonna(*st, 0), testoColonna(*st, 1)),
                          prezziPerRicalcolo(numeroColonna(*st, 2), numeroColonna(*st, 3), formati));
    }
    std::vector<RigaNuda> righe;
    {
        Istruzione st(
            db,
            "SELECT rowid, \"Sezione\", \"Voce\", \"Espressione\", \"Quant\", \"Importo\", \"Manodopera\" "
            "FROM \"Computo\" ORDER BY \"Blocco\", \"Sezione\", \"Voce\", \"Progr\"");
        if (!st)
            return fallito();
        int esito;
        while ((esito = sqlite3_step(*st)) == SQLITE_ROW) {
            const bool nulli = sqlite3_column_type(*st, 4) == SQLITE_NULL ||
                               sqlite3_column_type(*st, 5) == SQLITE_NULL ||
                               sqlite3_column_type(*st, 6) == SQLITE_NULL;
            righe.push_back({sqlite3_column_int64(*st, 0), testoColonna(*st, 1), testoColonna(*st, 2),
                             testoColonna(*st, 3), sqlite3_column_double(*st, 4),
                             sqlite3_column_double(*st, 5), sqlite3_column_double(*st, 6), nulli});
        }
        if (esito != SQLITE_DONE)
            return fallito();
    }
    Istruzione scrivi(
        db, "UPDATE \"Computo\" SET \"Quant\" = ?, \"Importo\" = ?, \"Manodopera\" = ? WHERE rowid = ?");
    if (!scrivi)
        return fallito();
    int scritte = 0;
    for (const RigaNuda& r : righe) {
        const auto trovato = prezzi.constFind(chiave(r.sezione, r.voce));
        const PrezziVoce p = trovato != prezzi.cend() ? *trovato : PrezziVoce{};
        const ValoriRiga v = valutaInRicalcolo(CalcolaEspressione(r.espressione).numero(), p, formati);
        if (erroreQuantita(v.quantita))
            return fallito();
        if (!r.nulli && v.quantita == r.quantita && v.importo == r.importo && v.manodopera == r.manodopera)
            continue;
        sqlite3_bind_double(*scrivi, 1, v.quantita);
        sqlite3_bind_double(*scrivi, 2, v.importo);
        sqlite3_bind_double(*scrivi, 3, v.manodopera);
        sqlite3_bind_int64(*scrivi, 4, r.id);
        const int esito = sqlite3_step(*scrivi);
        sqlite3_reset(*scrivi);
        if (esito != SQLITE_DONE)
            return fallito();
        ++scritte;
    }
    return esegui(db, "COMMIT") ? scritte : fallito();
}

// Prices and labour of the job's price list times fattorePrezzi, or back: every line's values change.
bool cambiaPrezzi(Banco& b) {
    Istruzione st(b.nudo,
                  "UPDATE \"EPU\" SET \"Prezzo\" = \"Prezzo\" * ?1, \"Manodopera\" = \"Manodopera\" * ?1");
    if (!st)
        return false;
    sqlite3_bind_double(*st, 1, b.prezziAlzati ? 1 / fattorePrezzi : fattorePrezzi);
    if (sqlite3_step(*st) != SQLITE_DONE)
        return false;
    b.prezziAlzati = !b.prezziAlzati;
    return true;
}

void BM_Ricalcola(benchmark::State& stato, bool prezziCambiati) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    // The job as a recalculation leaves it, whatever ran before; this also reads the file into the
    // system's cache for both sides.
    if (const auto r = Ricalcola(*b.archivio, b.formati); !r) {
        stato.SkipWithError(r.errore().descrizione.toUtf8().constData());
        return;
    }
    double nostri = 0, loro = 0;
    qint64 righe = 0, scritteNostre = 0, scritteNude = 0;
    bool nostroPrima = true;
    for (auto _ : stato) {
        double nostro = 0;
        for (int lato = 0; lato < 2; ++lato) {
            if (prezziCambiati && !cambiaPrezzi(b)) {
                stato.SkipWithError("cambio dei prezzi non riuscito");
                return;
            }
            QElapsedTimer t;
            if ((lato == 0) == nostroPrima) {
                t.start();
                const auto r = Ricalcola(*b.archivio, b.formati);
                nostro = t.nsecsElapsed() / 1e9;
                if (!r) {
                    stato.SkipWithError(r.errore().descrizione.toUtf8().constData());
                    return;
                }
                righe = r->righe;
                scritteNostre += r->cambiate;
            } else {
                t.start();
                const int scritte = ricalcolaNudo(b.nudo, b.formati);
                loro += t.nsecsElapsed() / 1e9;
                if (scritte < 0) {
                    stato.SkipWithError(sqlite3_errmsg(b.nudo));
                    return;
                }
                scritteNude += scritte;
            }
        }
        nostroPrima = !nostroPrima;
        nostri += nostro;
        stato.SetIterationTime(nostro);
    }
    if (scritteNostre != scritteNude) {
        stato.SkipWithError("le due passate non hanno scritto le stesse righe");
        return;
    }
    const double n = static_cast<double>(stato.iterations());
    stato.counters["ms"] = nostri * 1000 / n;
    stato.counters["ms_sqlite"] = loro * 1000 / n;
    stato.counters["rapporto"] = nostri / loro;
    stato.counters["righe"] = static_cast<double>(righe);
    stato.counters["scritte"] = static_cast<double>(scritteNostre) / n;
}
BENCHMARK_CAPTURE(BM_Ricalcola, immutato, false)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ricalcola, prezzi_cambiati, true)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ElencoComputo(benchmark::State& stato, FiltroComputo filtro) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    const InterrogazioneComputo interrogazione = interrogazioneComputo(filtro);
    bench::Alternanza alternanza;
    qint64 righe = 0;
    for (auto _ : stato) {
        int nude = 0;
        std::optional<Risultato<ElencoComputo>> r;
        stato.SetIterationTime(alternanza.misura([&] { r = RicercaComputo(*b.archivio, filtro); },
                                                 [&] { nude = bench::passaNudo(b.nudo, interrogazione.sql, interrogazione.parametri); }));
        if (!*r) {
            stato.SkipWithError(r->errore().descrizione.toUtf8().constData());
            return;
        }
        if (nude != (*r)->righe.size()) {
            stato.SkipWithError("l'interrogazione nuda non ha dato le stesse righe");
            return;
        }
        righe = nude;
    }
    alternanza.scriviContatori(stato);
    stato.counters["righe"] = static_cast<double>(righe);
}

FiltroComputo filtro(const char* blocco, const char* sezione, const char* voce) {
    FiltroComputo f;
    f.blocco = QString::fromUtf8(blocco);
    f.sezione = QString::fromUtf8(sezione);
    f.voce = QString::fromUtf8(voce);
    return f;
}

#define ELENCO(nome, ...)                                                                                    \
    BENCHMARK_CAPTURE(BM_ElencoComputo, nome, filtro(__VA_ARGS__))                                           \
        ->Iterations(10)                                                                                     \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond)

ELENCO(nessun_filtro, "", "", "");
ELENCO(blocco_2, "2", "", "");
ELENCO(voce_A, "", "", "A");
ELENCO(voce_A_03, "", "", "A.03");
ELENCO(sezione_C, "", "C", "");

void BM_VoceComputo(benchmark::State& stato) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    // The item of a block whose lines are closest to 20 in number; the statement is done with before
    // anything is written.
    VoceComputo voce;
    {
        auto scelta = b.archivio->interroga(
            QStringLiteral("SELECT \"Blocco\", \"Sezione\", \"Voce\", count(*) AS n FROM \"Computo\" "
                           "GROUP BY \"Blocco\", \"Sezione\", \"Voce\" ORDER BY abs(n - 20), \"Blocco\", "
                           "\"Sezione\", \"Voce\" LIMIT 1"));
        if (!scelta || !scelta->next()) {
            stato.SkipWithError("nessuna voce nel computo");
            return;
        }
        voce = {scelta->value(0).toInt(), scelta->value(1).toString(), scelta->value(2).toString()};
    }
    double nostri = 0;
    qint64 righe = 0;
    for (auto _ : stato) {
        QElapsedTimer t;
        t.start();
        const auto lette = LetturaMisure(*b.archivio, voce);
        const auto scritte =
            lette ? MemorizzaMisure(*b.archivio, voce, *lette, std::nullopt) : Risultato<int>(lette.errore());
        const double tempo = t.nsecsElapsed() / 1e9;
        if (!scritte) {
            stato.SkipWithError(scritte.errore().descrizione.toUtf8().constData());
            return;
        }
        if (*scritte != lette->size()) {
            stato.SkipWithError("righe memorizzate diverse da quelle lette");
            return;
        }
        nostri += tempo;
        righe = *scritte;
        stato.SetIterationTime(tempo);
    }
    stato.counters["ms"] = nostri * 1000 / static_cast<double>(stato.iterations());
    stato.counters["righe"] = static_cast<double>(righe);
}
BENCHMARK(BM_VoceComputo)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

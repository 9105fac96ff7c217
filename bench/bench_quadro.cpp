// The comparison of two versions of a job ("Quadro Comparativo") on the 30,000-line job over 3,000 items
// made by the generator and its variant (10 per cent of the lines measured again, some items removed and
// some added), both made once in a private temporary folder and opened read-only:
// - BM_CalcolaQuadro: CalcolaQuadro of the variant against the original, beside a bare pass through the
//   sqlite3 C API on the same files: the variant's connection with the original ATTACHed once, and one
//   statement summing Quant per block + section + item (codes upper-cased, as the comparison groups them)
//   in each version, every row stepped and every value read. Counters: "ms" our milliseconds per run,
//   "ms_nudo" the bare ones, "rapporto" ours divided by theirs, "righe" the rows of the comparison,
//   "gruppi" the rows of the bare pass.
// - BM_StampaQuadro: that comparison laid out into the spool (StampaQuadro, the shipped layout):
//   "ms", "pagine" and "pagine_al_s".
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "generatori/GeneratoreLavori.h"
#include "print/SpoolStampa.h"
#include "quantities/ConfrontoComputo.h"
#include "supporto/Alternanza.h"
#include "supporto/LavoroDiBanco.h"
#include "supporto/PassoNudo.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <optional>

using namespace lvx;

namespace {

constexpr int cambiaVariante = 10;

// Block, section and item of each version with its summed quantity, as quantitaVoci groups them.
const QString sqlNudo = QStringLiteral(
    "SELECT 0, \"Blocco\", upper(\"Sezione\") AS s, upper(\"Voce\") AS v, total(\"Quant\") FROM rif.\"Computo\" "
    "GROUP BY \"Blocco\", s, v "
    "UNION ALL "
    "SELECT 1, \"Blocco\", upper(\"Sezione\") AS s, upper(\"Voce\") AS v, total(\"Quant\") FROM main.\"Computo\" "
    "GROUP BY \"Blocco\", s, v");

// The original and its variant, our connections to both, the bare one and the comparison once made.
struct Banco {
    QTemporaryDir cartella;
    QString originale = cartella.filePath(QStringLiteral("Originale.LVX"));
    QString variante = cartella.filePath(QStringLiteral("Variante.LVX"));
    bench::LavoroDiBanco rif, att;
    FileIni ini{cartella.filePath(QStringLiteral("lvx.ini"))}; // none of its own: the shipped layouts
    sqlite3* nudo = nullptr;
    std::optional<QuadroComparativo> quadro;
    QString errore;

    Banco() {
        auto r = bench::generaLavoroDiBanco(originale, Archivio::Modo::SolaLettura);
        if (!r) {
            errore = r.errore().descrizione;
            return;
        }
        rif = std::move(*r);
        if (auto v = generatori::generaVariante(variante, originale, {cambiaVariante, 2012}); !v) {
            errore = v.errore().descrizione;
            return;
        }
        auto a = bench::apriLavoroDiBanco(variante, Archivio::Modo::SolaLettura);
        if (!a) {
            errore = a.errore().descrizione;
            return;
        }
        att = std::move(*a);
        const QByteArray attacca = QStringLiteral("ATTACH DATABASE '%1' AS rif").arg(QString(originale).replace(u'\'', QStringLiteral("''"))).toUtf8();
        if (sqlite3_open_v2(variante.toUtf8().constData(), &nudo, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_exec(nudo, attacca.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            errore = QStringLiteral("connessione nuda non riuscita: %1").arg(QString::fromUtf8(sqlite3_errmsg(nudo)));
    }
    ~Banco() { sqlite3_close(nudo); }
};

Banco& banco() {
    static Banco b;
    return b;
}

void BM_CalcolaQuadro(benchmark::State& stato) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    bench::Alternanza alternanza;
    qsizetype righe = 0;
    int gruppi = 0;
    for (auto _ : stato) {
        std::optional<Risultato<QuadroComparativo>> q;
        stato.SetIterationTime(alternanza.misura([&] { q = CalcolaQuadro(*b.att.archivio, *b.rif.archivio, b.att.formati); },
                                                 [&] { gruppi = bench::passaNudo(b.nudo, sqlNudo, {}); }));
        if (!*q) {
            stato.SkipWithError(q->errore().descrizione.toUtf8().constData());
            return;
        }
        if (gruppi < 0) {
            stato.SkipWithError(sqlite3_errmsg(b.nudo));
            return;
        }
        righe = (*q)->righe.size();
        b.quadro = std::move(**q);
    }
    alternanza.scriviContatori(stato, "ms_nudo");
    stato.counters["righe"] = static_cast<double>(righe);
    stato.counters["gruppi"] = gruppi;
}
BENCHMARK(BM_CalcolaQuadro)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StampaQuadro(benchmark::State& stato) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    if (!b.quadro) {
        auto q = CalcolaQuadro(*b.att.archivio, *b.rif.archivio, b.att.formati);
        if (!q) {
            stato.SkipWithError(q.errore().descrizione.toUtf8().constData());
            return;
        }
        b.quadro = std::move(*q);
    }
    const LavoroInStampa lavoro{*b.att.archivio, b.variante, b.att.formati, b.ini};
    double ms = 0;
    int pagine = 0;
    for (auto _ : stato) {
        stampa::SpoolStampa spool(stampa::FormatoPagina{}, b.cartella.path());
        QElapsedTimer orologio;
        orologio.start();
        const Esito fatta = StampaQuadro(spool, lavoro, *b.quadro);
        const double tempo = orologio.nsecsElapsed() / 1e6;
        if (!fatta) {
            stato.SkipWithError(fatta.errore().descrizione.toUtf8().constData());
            return;
        }
        stato.SetIterationTime(tempo / 1000);
        ms += tempo;
        pagine = spool.numeroPagine();
    }
    const double n = static_cast<double>(stato.iterations());
    stato.counters["ms"] = ms / n;
    stato.counters["pagine"] = pagine;
    stato.counters["pagine_al_s"] = pagine / (ms / n / 1000);
}
BENCHMARK(BM_StampaQuadro)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

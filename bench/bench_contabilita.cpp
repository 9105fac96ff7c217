// The works accounting on a let contract of 20,000 measurements (about 16,000 measured and 4,000
// lump-sum, in 10-24 books, 2,000 offered prices) made by the contract generator, once, in a private
// temporary folder:
// - BM_Ricalcola: "&Ricalcola" of every book of both tables (RicalcolaLibretto, one call per book and
//   table) beside a bare pass through the sqlite3 C API on its own copy: the offered prices read once, then
//   every measurement of both tables (rowid, Sviluppi, Sezione, Voce) valued with the same functions
//   (prezziMisura, quantitaSviluppi, valutaMisura) and its Quant, Importo and MdO rewritten by one prepared
//   UPDATE, all in one transaction. Each run starts from a fresh copy of the contract whose figures were
//   zeroed outside the timing, so that both sides write every measurement.
//   "per_libretto": each book's recalculation is its own command and its own transaction, as the window
//   runs it; "una_transazione": the same calls inside one outer transaction, which shows what the
//   commits of the separate books cost.
// - BM_Analisi: the analysis on codings over all books (AnalisiCodifiche with libretto 0) for each of the
//   three codings and both tables, beside the same grouped query (sums by book, section, item and code,
//   the article number looked up) stepped bare with every column read.
// - BM_Consulta: the browser's list of the last book rebuilt at each keystroke of an item code typed in
//   its box (prefixes of 0, 1, 2 and 3 characters; RicercaContabilita), beside the statement of
//   interrogazioneContabilita, bound the same way, stepped bare.
//
// Ours and the bare pass run in turn, each going first every other iteration. Counters: "ms" our
// milliseconds per run, "ms_nudo" the bare ones, "rapporto" ours divided by theirs, "misure" the
// measurements each side wrote or "righe" the rows listed.
#include "accounting/ConsultaContabilita.h"
#include "accounting/LibriMisure.h"
#include "accounting/ValutazioneMisura.h"
#include "archive/Archivio.h"
#include "generatori/GeneratoreContabilita.h"
#include "state/DatiAppalto.h"
#include "supporto/Alternanza.h"
#include "supporto/LavoroDiBanco.h"
#include "supporto/PassoNudo.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

using namespace lvx;
using bench::esegui;
using bench::Istruzione;

namespace {

// The end of an iteration: its time is recorded, unless one side failed (errore) or the two did not do the
// same work (concordi false: disaccordo says what differs); then the benchmark stops with the reason and
// false comes back.
bool chiudiIterazione(benchmark::State& stato, double secondi, const QString& errore, bool concordi = true,
                      const char* disaccordo = "") {
    if (!errore.isEmpty()) {
        stato.SkipWithError(errore.toUtf8().constData());
        return false;
    }
    if (!concordi) {
        stato.SkipWithError(disaccordo);
        return false;
    }
    stato.SetIterationTime(secondi);
    return true;
}

constexpr int misureContratto = 20000;
const char* const tabelleLibri[] = {"Libretto delle misure", "Lavori a corpo"};

// The contract as the generator makes it, the same with every figure zeroed, and the contract open
// read-only with the formats in force for the benchmarks that only read.
struct Banco {
    QTemporaryDir cartella;
    QString contratto = cartella.filePath(QStringLiteral("Contratto.LVX"));
    QString azzerato = cartella.filePath(QStringLiteral("Azzerato.LVX"));
    QString nostro = cartella.filePath(QStringLiteral("Nostro.LVX"));
    QString nudo = cartella.filePath(QStringLiteral("Nudo.LVX"));
    bench::LavoroDiBanco lavoro;
    DatiContratto datiContratto;
    int ultimo = 0;
    sqlite3* lettura = nullptr; // the bare connection of the benchmarks that only read
    QString errore;

    Banco() {
        if (const auto g = generatori::generaContabilita(contratto, {misureContratto, 2012}); !g) {
            errore = g.errore().descrizione;
            return;
        }
        if (!QFile::copy(contratto, azzerato)) {
            errore = QStringLiteral("copia del contratto non riuscita");
            return;
        }
        sqlite3* db = nullptr;
        bool azzerate =
            sqlite3_open_v2(azzerato.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        for (const char* t : tabelleLibri)
            azzerate =
                azzerate &&
                esegui(db, QStringLiteral("UPDATE \"%1\" SET \"Quant\" = 0, \"Importo\" = 0, \"MdO\" = 0")
                               .arg(QString::fromUtf8(t))
                               .toUtf8()
                               .constData());
        sqlite3_close(db);
        if (!azzerate) {
            errore = QStringLiteral("azzeramento delle misure non riuscito");
            return;
        }
        auto aperto = bench::apriLavoroDiBanco(contratto, Archivio::Modo::SolaLettura);
        if (!aperto) {
            errore = aperto.errore().descrizione;
            return;
        }
        lavoro = std::move(*aperto);
        const auto u = ultimoLibretto(*lavoro.archivio);
        const auto d = CaricaDatiAppalto(*lavoro.archivio, datiContratto);
        if (!u || !d) {
            errore = (u ? d.errore() : u.errore()).descrizione;
            return;
        }
        ultimo = *u;
        if (sqlite3_open_v2(contratto.toUtf8().constData(), &lettura, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            errore = QStringLiteral("sqlite3_open_v2 non riuscito");
    }
    ~Banco() { sqlite3_close(lettura); }
};

Banco& banco() {
    static Banco b;
    return b;
}

bool copia(const QString& da, const QString& a) {
    QFile::remove(a);
    return QFile::copy(da, a);
}

QString testoColonna(sqlite3_stmt* st, int c) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, c)) : QString();
}

QVariant valoreColonna(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, c);
    default:
        return testoColonna(st, c);
    }
}

// The bare "&Ricalcola" of every measurement of both tables: the measurements written, or -1.
int ricalcolaNudo(sqlite3* db, const FormatiNumerici& formati) {
    if (!esegui(db, "BEGIN"))
        return -1;
    const auto fallito = [db] {
        esegui(db, "ROLLBACK");
        return -1;
    };
    QHash<QString, PrezziMisura> prezzi;
    {
        Istruzione offerti(
            db, "SELECT \"Sezione\", \"Voce\", \"Prezzo\", \"Manodopera\", \"Prezzo offerto\", \"Ribasso\" "
                "FROM \"Prezzi Offerti\"");
        if (!offerti)
            return fallito();
        while (sqlite3_step(*offerti) == SQLITE_ROW) {
            const QVariant ribasso = valoreColonna(*offerti, 5);
            prezzi.insert(
                testoColonna(*offerti, 0).toUpper() + QChar(0x1f) + testoColonna(*offerti, 1).toUpper(),
                prezziMisura(
                    CampiOfferta{valoreColonna(*offerti, 2), valoreColonna(*offerti, 3),
                                 valoreColonna(*offerti, 4),
                                 ribasso.isNull() ? QVariant() : QVariant(valoreSingolo(ribasso.toDouble()))},
                    formati.App_PU_Cal));
        }
    }
    int scritte = 0;
    for (const char* tabella : tabelleLibri) {
        const QByteArray leggi =
            QStringLiteral("SELECT rowid, \"Sviluppi\", \"Sezione\", \"Voce\" FROM \"%1\"")
                .arg(QString::fromUtf8(tabella))
                .toUtf8();
        const QByteArray scrivi =
            QStringLiteral("UPDATE \"%1\" SET \"Quant\" = ?, \"Importo\" = ?, \"MdO\" = ? WHERE rowid = ?")
                .arg(QString::fromUtf8(tabella))
                .toUtf8();
        Istruzione misure(db, leggi.constData());
        Istruzione aggiorna(db, scrivi.constData());
        if (!misure || !aggiorna)
            return fallito();
        int esito;
        while ((esito = sqlite3_step(*misure)) == SQLITE_ROW) {
            const auto p = prezzi.constFind(testoColonna(*misure, 2).toUpper() + QChar(0x1f) +
                                            testoColonna(*misure, 3).toUpper());
            const ValoreMisura v = valutaMisura(quantitaSviluppi(testoColonna(*misure, 1)),
                                                p == prezzi.cend() ? PrezziMisura{} : *p, BasePrezzo::Offerto,
                                                formati.App_Imp_Sta);
            sqlite3_bind_double(*aggiorna, 1, v.quantita);
            sqlite3_bind_double(*aggiorna, 2, v.importo);
            sqlite3_bind_double(*aggiorna, 3, v.manodopera);
            sqlite3_bind_int64(*aggiorna, 4, sqlite3_column_int64(*misure, 0));
            const int scritto = sqlite3_step(*aggiorna);
            sqlite3_reset(*aggiorna);
            if (scritto != SQLITE_DONE)
                return fallito();
            ++scritte;
        }
        if (esito != SQLITE_DONE)
            return fallito();
    }
    return esegui(db, "COMMIT") ? scritte : fallito();
}

void BM_Ricalcola(benchmark::State& stato, bool inUnaTransazione) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    bench::Alternanza alternanza;
    int nostre = 0, nude = 0;
    for (auto _ : stato) {
        // A fresh zeroed copy for each side, opened before the clock starts.
        if (!copia(b.azzerato, b.nostro) || !copia(b.azzerato, b.nudo)) {
            stato.SkipWithError("copia del contratto non riuscita");
            return;
        }
        auto archivio = Archivio::apri(b.nostro, Archivio::Modo::LetturaScrittura);
        if (!archivio) {
            stato.SkipWithError(archivio.errore().descrizione.toUtf8().constData());
            return;
        }
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(b.nudo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            stato.SkipWithError("sqlite3_open_v2 non riuscito");
            return;
        }
        QString errore;
        nostre = 0;
        const double secondi = alternanza.misura(
            [&] {
                std::optional<Archivio::Transazione> esterna;
                if (inUnaTransazione)
                    esterna.emplace(**archivio);
                for (TipoLibretto tipo : {TipoLibretto::Misura, TipoLibretto::Corpo})
                    for (int libretto = 1; libretto <= b.ultimo; ++libretto) {
                        const auto r = RicalcolaLibretto(**archivio, tipo, libretto, b.lavoro.formati);
                        if (!r)
                            errore = r.errore().descrizione;
                        else
                            nostre += r->cambiate;
                    }
                if (esterna && errore.isEmpty())
                    if (auto c = esterna->commit(); !c)
                        errore = c.errore().descrizione;
            },
            [&] {
                nude = ricalcolaNudo(db, b.lavoro.formati);
                if (nude < 0)
                    errore = QString::fromUtf8(sqlite3_errmsg(db));
            });
        sqlite3_close(db);
        if (!chiudiIterazione(stato, secondi, errore, nostre == nude, "le due passate non hanno scritto le stesse misure"))
            return;
    }
    alternanza.scriviContatori(stato, "ms_nudo");
    stato.counters["misure"] = nostre;
}
BENCHMARK_CAPTURE(BM_Ricalcola, per_libretto, false)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ricalcola, una_transazione, true)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The analysis's grouped query for a table and a coding field, as AnalisiCodifiche runs it over all books.
QString sqlAnalisi(const char* tabella, const char* campoCodice) {
    return QStringLiteral(
               "SELECT m.\"Libretto\", m.\"Sezione\", m.\"Voce\", upper(trim(m.\"%2\")), sum(m.\"Quant\"), "
               "sum(m.\"Importo\"), sum(m.\"MdO\"), (SELECT min(p.\"ID\") FROM \"Prezzi Offerti\" p "
               "WHERE p.\"Sezione\" = m.\"Sezione\" AND p.\"Voce\" = m.\"Voce\") FROM \"%1\" m "
               "GROUP BY m.\"Libretto\", m.\"Sezione\", m.\"Voce\", upper(trim(m.\"%2\")) "
               "ORDER BY m.\"Libretto\", 8, m.\"Sezione\", m.\"Voce\"")
        .arg(QString::fromUtf8(tabella), QString::fromUtf8(campoCodice));
}

void BM_Analisi(benchmark::State& stato) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    const TabellaTesto* codici[] = {&b.datiContratto.CodificaFinanziamento,
                                    &b.datiContratto.CodificaManodopera,
                                    &b.datiContratto.CodificaSupplementare};
    const char* const campiCodice[] = {"Codifica2", "Codifica3", "Codifica4"};
    bench::Alternanza alternanza;
    qsizetype nostre = 0;
    int nude = 0;
    for (auto _ : stato) {
        QString errore;
        const double secondi = alternanza.misura(
            [&] {
                nostre = 0;
                for (TipoLibretto tipo : {TipoLibretto::Misura, TipoLibretto::Corpo})
                    for (int codifica = 0; codifica < 3; ++codifica) {
                        const auto t = AnalisiCodifiche(*b.lavoro.archivio, tipo, 0, codifica,
                                                        *codici[codifica], b.lavoro.formati.App_Imp_Sta);
                        if (!t)
                            errore = t.errore().descrizione;
                        else
                            nostre += t->righe.size() - 1;
                    }
            },
            [&] {
                nude = 0;
                for (const char* tabella : tabelleLibri)
                    for (const char* campo : campiCodice) {
                        const int n = bench::passaNudo(b.lettura, sqlAnalisi(tabella, campo), {});
                        if (n < 0)
                            errore = QString::fromUtf8(sqlite3_errmsg(b.lettura));
                        nude += n;
                    }
            });
        if (!chiudiIterazione(stato, secondi, errore))
            return;
    }
    alternanza.scriviContatori(stato, "ms_nudo");
    stato.counters["righe"] = static_cast<double>(nostre);
    stato.counters["righe_nude"] = nude;
}
BENCHMARK(BM_Analisi)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Consulta(benchmark::State& stato) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    // The code typed: the item of the last book's first measured-works measurement.
    FiltroContabilita filtro{TipoLibretto::Misura, b.ultimo, {}, {}};
    const auto elenco = RicercaContabilita(*b.lavoro.archivio, filtro);
    if (!elenco || elenco->righe.isEmpty()) {
        stato.SkipWithError("l'ultimo libretto non ha misure");
        return;
    }
    const QString codice = elenco->righe.first().value(3);
    bench::Alternanza alternanza;
    qsizetype nostre = 0;
    int nude = 0;
    for (auto _ : stato) {
        QString errore;
        const double secondi = alternanza.misura(
            [&] {
                nostre = 0;
                for (int lettere = 0; lettere <= 3; ++lettere) {
                    filtro.voce = codice.left(lettere);
                    const auto r = RicercaContabilita(*b.lavoro.archivio, filtro);
                    if (!r)
                        errore = r.errore().descrizione;
                    else
                        nostre += r->righe.size();
                }
            },
            [&] {
                nude = 0;
                for (int lettere = 0; lettere <= 3; ++lettere) {
                    filtro.voce = codice.left(lettere);
                    const InterrogazioneContabilita i = interrogazioneContabilita(filtro);
                    const int n = bench::passaNudo(b.lettura, i.sql, i.parametri);
                    if (n < 0)
                        errore = QString::fromUtf8(sqlite3_errmsg(b.lettura));
                    nude += n;
                }
            });
        if (!chiudiIterazione(stato, secondi, errore, nostre == nude, "le due passate non hanno elencato le stesse righe"))
            return;
    }
    alternanza.scriviContatori(stato, "ms_nudo");
    stato.counters["righe"] = static_cast<double>(nostre);
}
BENCHMARK(BM_Consulta)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// The accounting documents of a let contract of 20,000 measurements (about 16,000 measured in 10-24 books)
// made by the contract generator, from the archive to the PDF, as each window's print button then
// "&Esporta PDF ..." make them: for each document number, its texts and contract read
// (leggiContestoDocumento), the document laid out into a spool and every page exported. The documents:
// the measurement book of every statement, the accounts register of every statement, the last progress
// statement and the final statement, the register summary of the last statement with and without its
// detail lines. And the works amount G of the last payment certificate, worked out as the certificate
// window does when it opens. Beside each, the bare pass: the rows the document reads (the
// measurements in key order, with the fields it prints) stepped through the sqlite3 C API with every
// column read.
// Counters: "ms" the whole run, "ms_spool" and "ms_pdf" its two stages, "ms_nudo" the bare pass, "rapporto"
// ours over the bare pass, "pagine", "pagine_al_s" (pages over the whole run), "picco_MB" the growth of
// the process's peak resident memory over the run.
#include "accounting/LibriMisure.h"
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "documents/ContestoDocumento.h"
#include "documents/DocumentoLibretto.h"
#include "documents/DocumentoRegistro.h"
#include "documents/DocumentoSal.h"
#include "documents/CertificatoPagamento.h"
#include "documents/SommarioRegistro.h"
#include "generatori/GeneratoreContabilita.h"
#include "print/EsportazionePdf.h"
#include "print/SpoolStampa.h"
#include "supporto/LavoroDiBanco.h"
#include "supporto/Memoria.h"
#include "supporto/PassoNudo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlite3.h>

using namespace lvx;

namespace {

struct Banco {
    QTemporaryDir cartella;
    QString contratto = cartella.filePath(QStringLiteral("Contratto.LVX"));
    bench::LavoroDiBanco lavoro;
    FileIni ini{cartella.filePath(QStringLiteral("lvx.ini"))}; // none of its own: the shipped layouts
    QList<int> libretti;
    sqlite3* nudo = nullptr;
    QString errore;

    Banco() {
        if (const auto g = generatori::generaContabilita(contratto, {20000, 2012}); !g) {
            errore = g.errore().descrizione;
            return;
        }
        auto aperto = bench::apriLavoroDiBanco(contratto, Archivio::Modo::SolaLettura);
        if (!aperto) {
            errore = aperto.errore().descrizione;
            return;
        }
        lavoro = std::move(*aperto);
        const auto numeri = numeriDocumento(*lavoro.archivio, TipoDocumento::Libretto);
        if (!numeri) {
            errore = numeri.errore().descrizione;
            return;
        }
        libretti = *numeri;
        if (sqlite3_open_v2(contratto.toUtf8().constData(), &nudo, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            errore = QStringLiteral("sqlite3_open_v2 non riuscito");
    }
    ~Banco() { sqlite3_close(nudo); }
};

Banco& banco() {
    static Banco b;
    return b;
}

// The rows of a range of books in key order with the fields a document reads, every column read
// through the sqlite3 C API. The rows read, or -1.
int passoNudo(const Banco& b, int primo, int ultimo, const QString& campi) {
    return bench::passaNudo(
        b.nudo,
        QStringLiteral("SELECT %1 FROM \"Libretto delle misure\" WHERE \"Chiave\" BETWEEN ? AND ? AND \"Libretto\" "
                       "BETWEEN ? AND ? ORDER BY \"Chiave\"")
            .arg(campi),
        {chiaveMisura(primo, 0).value_or(QString()), chiaveMisura(ultimo, 999999).value_or(QString()), primo, ultimo});
}

using Generatore = std::function<Esito(stampa::SpoolStampa&, Archivio&, const ContestoDocumento&, const FileIni&)>;
// The bare pass of one document number.
using Nudo = std::function<int(const Banco&, int numero)>;

// Each document of the numbers laid out into a spool from its context, as its window prints it, and
// exported to PDF; beside it the bare pass of every number.
void misuraDocumenti(benchmark::State& stato, const QList<int>& numeri, const Generatore& genera, const Nudo& nudo,
                     bool finale = false) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    const QString pdf = b.cartella.filePath(QStringLiteral("Contratto_Documento.pdf"));
    double msSpool = 0, msPdf = 0, msNudo = 0, picco = 0;
    int pagine = 0;
    for (auto _ : stato) {
        QElapsedTimer orologio;
        orologio.start();
        for (const int n : numeri)
            if (nudo(b, n) < 0) {
                stato.SkipWithError("passo nudo non riuscito");
                return;
            }
        const double tempoNudo = orologio.nsecsElapsed() / 1e6;

        const bench::MisuraMemoria memoria;
        double spoolato = 0, esportato = 0;
        int pagineIterazione = 0;
        for (const int n : numeri) {
            orologio.restart();
            QStringList testi(testoDocumento::Quanti);
            testi[testoDocumento::Numero] = QString::number(n);
            const auto contesto = leggiContestoDocumento(*b.lavoro.archivio, n, testi, finale, b.lavoro.formati);
            stampa::SpoolStampa spool(stampa::FormatoPagina{}, b.cartella.path());
            const Esito fatto = contesto ? genera(spool, *b.lavoro.archivio, *contesto, b.ini) : Esito(contesto.errore());
            spoolato += orologio.nsecsElapsed() / 1e6;
            if (!fatto) {
                stato.SkipWithError(fatto.errore().descrizione.toStdString().c_str());
                return;
            }
            orologio.restart();
            const Esito scritto = stampa::EsportaPDF(spool, 1, spool.numeroPagine(), pdf, QString());
            esportato += orologio.nsecsElapsed() / 1e6;
            if (!scritto) {
                stato.SkipWithError(scritto.errore().descrizione.toStdString().c_str());
                return;
            }
            pagineIterazione += spool.numeroPagine();
            QFile::remove(pdf);
        }
        stato.SetIterationTime((spoolato + esportato) / 1000);
        msSpool += spoolato;
        msPdf += esportato;
        msNudo += tempoNudo;
        pagine = pagineIterazione;
        picco = std::max(picco, memoria.crescitaMB());
    }
    const double n = static_cast<double>(stato.iterations());
    const double ms = (msSpool + msPdf) / n;
    stato.counters["ms"] = ms;
    stato.counters["ms_spool"] = msSpool / n;
    stato.counters["ms_pdf"] = msPdf / n;
    stato.counters["ms_nudo"] = msNudo / n;
    stato.counters["rapporto"] = ms / (msNudo / n);
    stato.counters["pagine"] = pagine;
    stato.counters["pagine_al_s"] = pagine / (ms / 1000);
    stato.counters["picco_MB"] = picco;
}

// The books of every statement, as "&Stampa Libretto" prints them (without stamping: the contract is
// open read-only).
void BM_LibrettiPdf(benchmark::State& stato) {
    misuraDocumenti(
        stato, banco().libretti,
        [](stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c, const FileIni& ini) -> Esito {
            const auto fatto = StampaLibrettoMisure(spool, lavoro, c, ini);
            return fatto ? Esito{} : Esito(fatto.errore());
        },
        [](const Banco& b, int n) {
            return passoNudo(b, n, n,
                             QStringLiteral("\"Chiave\", \"Misura\", \"Data misura\", \"Sezione\", \"Voce\", "
                                            "\"Annotazioni\", \"Sviluppi\", \"Allegati\", \"Codifica2\", "
                                            "\"Codifica3\", \"Codifica4\""));
        });
}
BENCHMARK(BM_LibrettiPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

const QString campiRegistro = QStringLiteral(
    "\"Chiave\", \"Libretto\", \"Sezione\", \"Voce\", \"Data misura\", \"Pagina libretto\", \"Sviluppi\"");

// The register of every statement, as its "&Stampa" prints it (without numbering): each reads its book;
// its totals to date are the earlier books' totals, which the archive keeps from the registers before it.
// The bare pass reads its book and every book up to it, the rows the totals come from.
void BM_RegistriPdf(benchmark::State& stato) {
    misuraDocumenti(
        stato, banco().libretti,
        [](stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c, const FileIni& ini) -> Esito {
            const auto fatto = StampaRegistroContabilita(spool, lavoro, c, ini);
            return fatto ? Esito{} : Esito(fatto.errore());
        },
        [](const Banco& b, int n) {
            const int libro = passoNudo(b, n, n, campiRegistro);
            const int aData = passoNudo(b, 1, n, campiRegistro);
            return libro < 0 || aData < 0 ? -1 : libro + aData;
        });
}
BENCHMARK(BM_RegistriPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The last progress statement, and the final statement: every book read once, its items added up.
void BM_UltimoSalPdf(benchmark::State& stato) {
    const int ultimo = banco().libretti.isEmpty() ? 0 : banco().libretti.last();
    misuraDocumenti(
        stato, {ultimo},
        [](stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c, const FileIni& ini) {
            return StampaStatoAvanzamento(spool, lavoro, c, ini);
        },
        [](const Banco& b, int n) { return passoNudo(b, 1, n, campiRegistro); }, stato.range(0) != 0);
}
BENCHMARK(BM_UltimoSalPdf)->Arg(0)->Arg(1)->ArgName("finale")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The register summary of the last statement, as its "&Stampa" prints it, with "Stampa sviluppi" set
// or not: books 1..N read once in the summary's item order.
void BM_SommarioPdf(benchmark::State& stato) {
    const int ultimo = banco().libretti.isEmpty() ? 0 : banco().libretti.last();
    misuraDocumenti(
        stato, {ultimo},
        [](stampa::SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c, const FileIni& ini) {
            return StampaSommarioRegistro(spool, lavoro, c, ini);
        },
        [](const Banco& b, int n) { return passoNudo(b, 1, n, campiRegistro + QStringLiteral(", \"Numero cont\"")); },
        stato.range(0) != 0);
}
BENCHMARK(BM_SommarioPdf)->Arg(0)->Arg(1)->ArgName("sviluppi")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// G of the last certificate: books 1..N valued, grouped into the statement's sections, and the net
// amount of the contract's mode, with the earlier certificates; beside it the bare read of the same rows.
void BM_NettoCertificato(benchmark::State& stato) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    const int ultimo = b.libretti.isEmpty() ? 0 : b.libretti.last();
    const auto contratto = leggiCifreContratto(*b.lavoro.archivio);
    if (!contratto) {
        stato.SkipWithError(contratto.errore().descrizione.toStdString().c_str());
        return;
    }
    double ms = 0, msNudo = 0;
    for (auto _ : stato) {
        QElapsedTimer orologio;
        orologio.start();
        if (passoNudo(b, 1, ultimo, campiRegistro) < 0) {
            stato.SkipWithError("passo nudo non riuscito");
            return;
        }
        msNudo += orologio.nsecsElapsed() / 1e6;
        orologio.restart();
        const auto cifre = cifreCertificato(*b.lavoro.archivio, ultimo, *contratto, b.lavoro.formati);
        const double tempo = orologio.nsecsElapsed() / 1e6;
        if (!cifre || !cifre->lavori) {
            stato.SkipWithError("G non calcolato");
            return;
        }
        benchmark::DoNotOptimize(*cifre->lavori);
        stato.SetIterationTime(tempo / 1000);
        ms += tempo;
    }
    const double n = static_cast<double>(stato.iterations());
    stato.counters["ms"] = ms / n;
    stato.counters["ms_nudo"] = msNudo / n;
    stato.counters["rapporto"] = ms / msNudo;
}
BENCHMARK(BM_NettoCertificato)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The measurement books of a let contract of 20,000 measurements (about 16,000 measured in 10-24 books)
// made by the contract generator, from the archive to the PDF, as "&Stampa Libretto" then "&Esporta
// PDF ..." make them: for every book, its texts and contract read (leggiContestoDocumento), the book laid
// out into a spool (StampaLibrettoMisure, without stamping: the contract is open read-only) and every page
// exported. Beside it, the bare pass: the same rows of every book (the measurements in key order, with the
// fields the book prints) stepped through the sqlite3 C API with every column read.
// Counters: "ms" the whole run, "ms_spool" and "ms_pdf" its two stages, "ms_nudo" the bare pass, "rapporto"
// ours over the bare pass, "pagine", "pagine_al_s" (pages over the whole run), "picco_MB" the growth of
// the process's peak resident memory over the run.
#include "accounting/LibriMisure.h"
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "documents/ContestoDocumento.h"
#include "documents/DocumentoLibretto.h"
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

// The bare pass over every book: its rows in key order, every column read. The rows read, or -1.
int passoNudo(const Banco& b) {
    int righe = 0;
    for (const int n : b.libretti) {
        const CondizioneLibretto dove = condizioneLibretto(n);
        const int lette = bench::passaNudo(
            b.nudo,
            QStringLiteral("SELECT \"Chiave\", \"Misura\", \"Data misura\", \"Sezione\", \"Voce\", \"Annotazioni\", "
                           "\"Sviluppi\", \"Allegati\", \"Codifica2\", \"Codifica3\", \"Codifica4\" FROM \"Libretto delle "
                           "misure\" WHERE %1 ORDER BY \"Chiave\"")
                .arg(dove.sql),
            dove.parametri);
        if (lette < 0)
            return -1;
        righe += lette;
    }
    return righe;
}

void BM_LibrettiPdf(benchmark::State& stato) {
    Banco& b = banco();
    if (!bench::pronto(stato, b.errore))
        return;
    const QString pdf = b.cartella.filePath(QStringLiteral("Contratto_Libretto.pdf"));
    double msSpool = 0, msPdf = 0, msNudo = 0, picco = 0;
    int pagine = 0;
    for (auto _ : stato) {
        QElapsedTimer orologio;
        orologio.start();
        if (passoNudo(b) < 0) {
            stato.SkipWithError("passo nudo non riuscito");
            return;
        }
        const double nudo = orologio.nsecsElapsed() / 1e6;

        const bench::MisuraMemoria memoria;
        double spoolato = 0, esportato = 0;
        int pagineIterazione = 0;
        for (const int n : b.libretti) {
            orologio.restart();
            QStringList testi(testoDocumento::Quanti);
            testi[testoDocumento::Numero] = QString::number(n);
            const auto contesto = leggiContestoDocumento(*b.lavoro.archivio, n, testi, false, b.lavoro.formati);
            stampa::SpoolStampa spool(stampa::FormatoPagina{}, b.cartella.path());
            const auto fatto = contesto ? StampaLibrettoMisure(spool, *b.lavoro.archivio, *contesto, b.ini)
                                        : Risultato<QList<TimbroMisura>>(contesto.errore());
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
        msNudo += nudo;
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
BENCHMARK(BM_LibrettiPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

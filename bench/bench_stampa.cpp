// Print spool speed and memory on a long report: 2,000 dense pages of a bill of quantities (justified
// descriptions, right-aligned amounts, rules and boxes) laid out into page files, then exported to PDF.
// The same page files drawn through Qt's own PDF writer (QPdfWriter, with the painter device of the
// preview and printer) are the reference.
//
// Each stage runs once; pages per second of the stage ("pagine_al_s") and the peak resident memory of
// the stage (VmHWM, reset before the stage where the kernel allows it, "picco_MB") are reported as
// counters. The export also reports "pagine_al_secondo", the rate of spool and export together (pages
// over the sum of both times), and the reference reports "rapporto", our export's time divided by Qt's
// for the same pages (below 1: ours is faster).
#include "input/Numeri.h"
#include "print/Anteprima.h"
#include "print/EsportazionePdf.h"
#include "print/SpoolStampa.h"
#include "print/windows/DispositivoPainter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "supporto/Memoria.h"
#include <cmath>
#include <optional>

using namespace lvx;
using namespace lvx::stampa;

namespace {

constexpr int pagine = 2000;

const char* const frasi[] = {
    "Scavo di sbancamento in terreno di qualsiasi natura e consistenza, asciutto o bagnato, anche in "
    "presenza "
    "d'acqua, eseguito con mezzi meccanici",
    "compreso il carico, il trasporto e lo scarico a rifiuto o a reinterro del materiale scavato entro "
    "l'area "
    "del cantiere",
    "Conglomerato cementizio preconfezionato a prestazione garantita per strutture di fondazione, classe di "
    "esposizione XC2, classe di resistenza C25/30",
    "fornito e posto in opera compresa la vibratura, la formazione dei giunti e ogni altro onere per dare il "
    "lavoro finito a regola d'arte",
    "Acciaio in barre ad aderenza migliorata B450C per armature di conglomerato cementizio, lavorato e "
    "tagliato a misura, sagomato e posto in opera",
    "Pavimentazione in masselli autobloccanti di calcestruzzo vibrocompresso, spessore cm 8, posati a secco "
    "su letto di sabbia",
    "Tubazione in PVC rigido per fognature, SN 8 kN/m², con giunto a bicchiere e guarnizione elastomerica, "
    "diametro esterno mm 315",
    "Oneri per la sicurezza non soggetti a ribasso d'asta: recinzione di cantiere, segnaletica, "
    "baraccamenti e servizi igienici — € a corpo",
};

// A description of two to four sentences, the same for the same item.
QString descrizione(int voce) {
    QString testo;
    const int frasiVoce = 2 + voce % 3;
    for (int i = 0; i < frasiVoce; ++i)
        testo += QString::fromUtf8(frasi[(voce * 7 + i * 3) % std::size(frasi)]) + QStringLiteral(", ");
    testo.chop(2);
    return testo + QLatin1Char('.');
}

// Lays out a bill of quantities until it has the pages asked for: a heading on each page, items with a
// code, a justified description continued across pages, unit, quantity, price and amount, a rule under
// each item, the column rules and a closing line at each page end, and a boxed total on the last page.
void spoolaComputo(SpoolStampa& spool, int pagineVolute) {
    spool.ApriStampa();
    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.ImpostaDimensione(7);
    spool.setUnitaRiga(spool.altezzaTesto() * 1.1);
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    spool.ScriviTestaPagina();
    const double W = std::floor(spool.larghezzaStampabile() / spool.unitaColonna());
    const double L = std::floor(spool.altezzaStampabile() / spool.unitaRiga());

    int pagina = 1;
    double riga = 0;
    double totale = 0;
    const auto intestazione = [&] {
        spool.StampaTesto(1, 4, 0, 13, 0, QStringLiteral("100"),
                          QStringLiteral("COMPUTO METRICO ESTIMATIVO"));
        spool.StampaDestra(2, W - 1, 0, QStringLiteral("Pagina n. ") + numeroInTestoConSegno(pagina));
        spool.LineaOrizzontale(3.5, 4, W, 4);
        spool.ImpostaGrassetto(true);
        spool.StampaCentro(4, 8, 0, QStringLiteral("Num."));
        spool.StampaCentro(4, 13 + (W - 43) / 2, 0, QStringLiteral("DESIGNAZIONE DEI LAVORI"));
        spool.StampaCentro(4, W - 28, 0, QStringLiteral("U.M."));
        spool.StampaDestra(4, W - 20, 0, QStringLiteral("Quantità"));
        spool.StampaDestra(4, W - 11, 0, QStringLiteral("Prezzo €"));
        spool.StampaDestra(4, W - 1, 0, QStringLiteral("Importo €"));
        spool.ImpostaGrassetto(false);
        spool.LineaOrizzontale(5.5, 4, W, 4);
        riga = 6;
    };
    const auto chiusura = [&] {
        for (const double colonna : {4.0, 12.0, W - 32, W - 24, W - 18, W - 9, W})
            spool.LineaVerticale(colonna, 3.5, riga + 0.5, colonna == 4 || colonna == W ? 4 : 2);
        spool.LineaOrizzontale(riga + 0.5, 4, W, 4);
    };
    const auto nuovaPagina = [&] {
        chiusura();
        spool.NuovaPagina();
        ++pagina;
        intestazione();
    };

    intestazione();
    bool piena = false; // the last page asked for is full
    for (int voce = 1; !piena; ++voce) {
        if (riga > L - 6) {
            if (pagina == pagineVolute)
                break;
            nuovaPagina();
        }
        const double quantita = 12.5 + (voce * 37 % 1000) / 7.0;
        const double prezzo = 3.2 + (voce * 53 % 500) / 3.0;
        const double importo = arrotondaDecimali(quantita * prezzo, 2);
        totale += importo;
        spool.StampaDestra(riga, 11, 0, numeroInTestoConSegno(voce));
        spool.StampaSinistra(riga + 1, 4.5, 7, QStringLiteral("A.%1.%2").arg(voce / 100).arg(voce % 100));
        spool.StampaCentro(riga, W - 28, 0, QStringLiteral("m³"));
        spool.StampaDestra(riga, W - 20, 0, formatta(quantita, u"#,##0.000"));
        spool.StampaDestra(riga, W - 11, 0, formatta(prezzo, u"#,##0.00"));
        spool.StampaDestra(riga, W - 1, 0, formatta(importo, u"#,##0.00"));
        QString testo = descrizione(voce);
        spool.StampaParagrafo(13, W - 46, riga, L - 2, testo, SpoolStampa::ModoGiustificato, 1);
        while (!testo.isEmpty() && !piena) {
            piena = pagina == pagineVolute;
            if (piena)
                break;
            nuovaPagina();
            spool.StampaParagrafo(13, W - 46, riga, L - 2, testo, SpoolStampa::ModoGiustificato, 1);
        }
        spool.LineaOrizzontale(riga, 13, W - 33, 1);
        riga += 0.5;
    }
    // The last page is closed without a further page break: the total in a shadowed box.
    riga = std::min(riga, L - 4);
    chiusura();
    spool.StampaRiquadro(riga + 1, W - 40, riga + 3, W, 2, 1);
    spool.StampaTesto(riga + 1.5, W - 38, 0, 9, 0, QStringLiteral("100"), QStringLiteral("TOTALE"));
    spool.StampaDestra(riga + 1.5, W - 1, 0, formatta(totale, u"#,##0.00"));
    spool.ChiudiStampa();
}

// What the three stages share: the spooled report, and the times of our spool and export for the
// combined rate and the comparison.
struct Banco {
    QTemporaryDir cartella;
    std::optional<SpoolStampa> spool;
    double secondiSpool = 0;
    double secondiEsportazione = 0;

    SpoolStampa& spoolPronto() {
        if (!spool) {
            QElapsedTimer t;
            t.start();
            spool.emplace(FormatoPagina{}, cartella.path());
            spoolaComputo(*spool, pagine);
            secondiSpool = t.nsecsElapsed() / 1e9;
        }
        return *spool;
    }
    QString pdf(const char* nome) const { return cartella.filePath(QString::fromLatin1(nome)); }
};

Banco& banco() {
    static Banco b;
    return b;
}

void riporta(benchmark::State& stato, double secondi, const QString& file = {}) {
    stato.SetIterationTime(secondi);
    stato.counters["pagine_al_s"] = pagine / secondi;
    stato.counters["picco_MB"] = bench::piccoMemoriaMB();
    if (!file.isEmpty())
        stato.counters["pdf_MB"] = QFileInfo(file).size() / 1048576.0;
}

void BM_Spool(benchmark::State& stato) {
    for (auto _ : stato) {
        banco().spool.reset();
        bench::azzeraPiccoMemoria();
        SpoolStampa& spool = banco().spoolPronto();
        if (spool.errore() || spool.numeroPagine() != pagine)
            stato.SkipWithError("stampa non riuscita");
        riporta(stato, banco().secondiSpool);
    }
}
BENCHMARK(BM_Spool)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EsportaPDF(benchmark::State& stato) {
    SpoolStampa& spool = banco().spoolPronto();
    for (auto _ : stato) {
        bench::azzeraPiccoMemoria();
        QElapsedTimer t;
        t.start();
        const Esito esportato = EsportaPDF(spool, 1, pagine, banco().pdf("computo.pdf"), QString());
        banco().secondiEsportazione = t.nsecsElapsed() / 1e9;
        if (!esportato)
            stato.SkipWithError(esportato.errore().descrizione.toUtf8().constData());
        riporta(stato, banco().secondiEsportazione, banco().pdf("computo.pdf"));
        stato.counters["pagine_al_secondo"] = pagine / (banco().secondiSpool + banco().secondiEsportazione);
    }
}
BENCHMARK(BM_EsportaPDF)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: the same pages through QPainter onto Qt's PDF writer.
void BM_QPdfWriter(benchmark::State& stato) {
    SpoolStampa& spool = banco().spoolPronto();
    if (banco().secondiEsportazione == 0) {
        QElapsedTimer t;
        t.start();
        (void)EsportaPDF(spool, 1, pagine, banco().pdf("computo.pdf"), QString());
        banco().secondiEsportazione = t.nsecsElapsed() / 1e9;
    }
    for (auto _ : stato) {
        bench::azzeraPiccoMemoria();
        QElapsedTimer t;
        t.start();
        {
            QPdfWriter writer(banco().pdf("computo_qt.pdf"));
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(1200);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            for (int p = 0; p < pagine; ++p) {
                if (p > 0)
                    writer.newPage();
                DispositivoPainter dispositivo(painter, pixelPerTwip(writer.resolution()));
                if (!spool.RiproduciPagina(p, dispositivo)) {
                    stato.SkipWithError("pagina non riprodotta");
                    break;
                }
            }
        }
        const double secondi = t.nsecsElapsed() / 1e9;
        riporta(stato, secondi, banco().pdf("computo_qt.pdf"));
        stato.counters["rapporto"] = banco().secondiEsportazione / secondi;
    }
}
BENCHMARK(BM_QPdfWriter)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

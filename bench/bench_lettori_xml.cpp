// Reading published price lists at their real size: 40,000 items with extended descriptions of 3 KB
// (about 130 MB of XML), in the SIX and XPWE shapes. The file is made on the fly by a sequential device,
// so the process holds no copy of it: the growth of its peak memory ("MB_memoria") is what the reader
// itself holds, and must stay small whatever the size of the file.
#include "pricelist/LettoriFormati.h"

#include <QIODevice>
#include <algorithm>
#include <benchmark/benchmark.h>
#include "supporto/Memoria.h"
#include <cstring>
#include <functional>

using namespace lvx;

namespace {

constexpr int vociElenco = 40000;

// A sequential device whose content is a head, n pieces and a tail, each made when it is read.
class FileGenerato : public QIODevice {
public:
    // Opens itself read-only at once, so the reader handed this device can read from it without a
    // further open call.
    FileGenerato(QByteArray testa, std::function<QByteArray(int)> pezzo, int n, QByteArray coda)
        : testa_(std::move(testa)), pezzo_(std::move(pezzo)), n_(n), coda_(std::move(coda)) {
        open(QIODevice::ReadOnly);
    }
    // Being sequential, the device offers no seeking and no known size, so a reader has to take
    // the content as a stream.
    bool isSequential() const override { return true; }

protected:
    // Fills up to massimo bytes, crossing piece boundaries as needed. prossimo_ counts the parts:
    // 0 is the head, 1..n are pezzo_(0)..pezzo_(n-1), and n+1 is the tail. With n = 2 the order is
    // head, pezzo_(0), pezzo_(1), tail; prossimo_ then reaches 4 > 3, and a call returning 0 marks
    // the end.
    qint64 readData(char* dati, qint64 massimo) override {
        qint64 scritti = 0;
        while (scritti < massimo) {
            // Also taken on the first call, when corrente_ is still empty. An empty piece simply
            // moves on to the next one.
            if (posizione_ == corrente_.size()) {
                if (prossimo_ > n_ + 1)
                    break;
                corrente_ = prossimo_ == 0 ? testa_ : prossimo_ <= n_ ? pezzo_(prossimo_ - 1) : coda_;
                ++prossimo_;
                posizione_ = 0;
                continue;
            }
            // Copies no more than the space left in dati and no more than what is left of the
            // current piece.
            const qint64 k = std::min(massimo - scritti, corrente_.size() - posizione_);
            std::memcpy(dati + scritti, corrente_.constData() + posizione_, static_cast<size_t>(k));
            posizione_ += k;
            scritti += k;
        }
        return scritti;
    }
    // Writing is refused with -1, since the content comes only from the generators.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray testa_;
    std::function<QByteArray(int)> pezzo_;
    int n_;
    QByteArray coda_;
    // Holds only the piece being read, so the device keeps one item in memory rather than the
    // whole file.
    QByteArray corrente_;
    qint64 posizione_ = 0;
    int prossimo_ = 0;
};

const QByteArray& descrizione() {
    // Built once and shared by every item: 81 bytes repeated 38 times gives 3,078 bytes, the 3 KB
    // extended description.
    static const QByteArray d =
        QByteArray("Fornitura e posa in opera di materiale conforme alle norme, compreso ogni onere. ")
            .repeated(38);
    return d;
}

void leggi(benchmark::State& stato, const std::function<Risultato<std::unique_ptr<LettoreElenco>>()>& apri) {
    // Created before the loop, so the growth it reports covers every iteration, including building
    // each reader.
    const bench::MisuraMemoria memoria;
    qint64 voci = 0, byte = 0;
    for (auto _ : stato) {
        auto lettore = apri();
        if (!lettore) {
            stato.SkipWithError("lettore non creato");
            return;
        }
        // prossimo() yields an error, an empty value at the end of the list, or an entry. Only
        // VoceLetta entries are counted, so other kinds of entry leave voci unchanged.
        for (;;) {
            auto e = (*lettore)->prossimo();
            if (!e) {
                stato.SkipWithError("errore di lettura");
                return;
            }
            if (!*e)
                break;
            voci += std::holds_alternative<VoceLetta>(**e);
        }
        // The bytes the reader consumed, summed over iterations and turned into MB per run below.
        byte += (*lettore)->letti();
    }
    stato.counters["voci"] = static_cast<double>(voci) / static_cast<double>(stato.iterations());
    stato.counters["MB_file"] =
        static_cast<double>(byte) / static_cast<double>(stato.iterations()) / 1048576.0;
    stato.counters["MB_memoria"] = memoria.crescitaMB();
}

void BM_LeggiSix(benchmark::State& stato) {
    leggi(stato, [] {
        return creaLettoreSix(
            std::make_unique<FileGenerato>(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Documento><prezzario>\n"
                "<unitaDiMisura unitaDiMisuraId=\"1\" simbolo=\"m³\"/>\n"
                "<listaQuotazione listaQuotazioneId=\"1\"/>\n",
                [](int i) {
                    // Each SIX product carries its extended description as an attribute, so the
                    // whole 3 KB description sits inside a single tag.
                    return "<prodotto prdId=\"A." + QByteArray::number(i) +
                           "\" unitaDiMisuraId=\"1\" onereSicurezza=\"1,77\">"
                           "<prdDescrizione lingua=\"it\" breve=\"Voce " +
                           QByteArray::number(i) + "\" estesa=\"" + descrizione() +
                           "\"/><incidenzaManodopera>29,62</incidenzaManodopera>"
                           "<prdQuotazione listaQuotazioneId=\"1\" valore=\"1.234,56\"/></prodotto>\n";
                },
                vociElenco, "</prezzario></Documento>\n"),
            QString());
    });
}
// One iteration is enough, because each pass generates and reads the whole 130 MB again.
BENCHMARK(BM_LeggiSix)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LeggiXpwe(benchmark::State& stato) {
    leggi(stato, [] {
        return creaLettoreXpwe(std::make_unique<FileGenerato>(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PweDocumento><PweMisurazioni><PweElencoPrezzi>\n",
            [](int i) {
                // In XPWE the extended description is element text inside DesEstesa, rather than
                // an attribute as in SIX.
                return "<EPItem ID=\"" + QByteArray::number(i) + "\"><Tariffa>A." + QByteArray::number(i) +
                       "</Tariffa><DesRidotta>Voce</DesRidotta><DesEstesa>" + descrizione() +
                       "</DesEstesa><UnMisura>m³</UnMisura><Prezzo1>8.6300000000000008</Prezzo1><IDSpCap>1</"
                       "IDSpCap>"
                       "<IDCap>2</IDCap><IDSbCap>0</IDSbCap><IncSIC>1.5</IncSIC></EPItem>\n";
            },
            vociElenco, "</PweElencoPrezzi></PweMisurazioni></PweDocumento>\n"));
    });
}
BENCHMARK(BM_LeggiXpwe)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

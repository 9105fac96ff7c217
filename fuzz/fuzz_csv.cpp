// The reader of CSV price lists on any bytes. Reading never crashes and always ends (at the end of the
// input or at an error that says its line); every item has a code; every element has a line, and lines
// never go back; the bytes read only grow and end at the size of the input.
#include "pricelist/LettoriFormati.h"
#include "supporto/Supporto.h"

#include <QBuffer>

namespace {

qint64 rigaDi(const lvx::ElementoLetto& e) {
    return std::visit([](const auto& x) { return x.riga; }, e);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray byte(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    {
        QBuffer perProfilo;
        perProfilo.setData(byte);
        perProfilo.open(QIODevice::ReadOnly);
        (void)lvx::profiloCsv(perProfilo);
    }
    auto file = std::make_unique<QBuffer>();
    file->setData(byte);
    file->open(QIODevice::ReadOnly);
    auto lettore = lvx::creaLettoreCsv(std::move(file), {});
    if (!lettore) {
        if (lettore.errore().descrizione.isEmpty())
            lvx::fuzz::fallisci("un errore senza descrizione");
        return 0;
    }
    qint64 ultimaRiga = 1;
    qint64 letti = 0;
    // Each element takes at least one byte of the input, so a read that yields more has not ended.
    for (qint64 passi = 0;; ++passi) {
        if (passi > static_cast<qint64>(dimensione) * 4 + 8)
            lvx::fuzz::fallisci("la lettura non finisce");
        auto r = (*lettore)->prossimo();
        if ((*lettore)->letti() < letti)
            lvx::fuzz::fallisci("i byte letti tornano indietro");
        letti = (*lettore)->letti();
        if (!r) {
            if (!r.errore().descrizione.startsWith(QStringLiteral("Riga ")))
                lvx::fuzz::fallisci("un errore senza la riga", r.errore().descrizione);
            break;
        }
        if (!*r) {
            if (letti != static_cast<qint64>(dimensione))
                lvx::fuzz::fallisci("la fine prima della fine dell'ingresso");
            break;
        }
        const lvx::ElementoLetto& e = **r;
        if (const auto* v = std::get_if<lvx::VoceLetta>(&e); v && v->codice.isEmpty())
            lvx::fuzz::fallisci("una voce senza codice");
        const qint64 riga = rigaDi(e);
        if (riga < 1 || riga < ultimaRiga)
            lvx::fuzz::fallisci("righe fuori ordine", QString::number(riga));
        ultimaRiga = riga;
    }
    auto dopo = (*lettore)->prossimo();
    if (!dopo || *dopo)
        lvx::fuzz::fallisci("la lettura riprende dopo la fine");
    return 0;
}

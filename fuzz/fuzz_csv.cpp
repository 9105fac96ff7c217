// The reader of CSV price lists on any bytes: the profile and the reader never crash; what the reader
// yields holds the properties every reader keeps (supporto/LettoriElenco.h); a read that ends without an
// error has read the whole input.
#include "pricelist/LettoriFormati.h"
#include "supporto/LettoriElenco.h"
#include "supporto/Supporto.h"

#include <QBuffer>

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
    lvx::fuzz::controllaLettura(**lettore, byte);
    // Ended without an error: the whole input was read.
    if (auto fine = (*lettore)->prossimo(); fine && !*fine && (*lettore)->letti() != byte.size())
        lvx::fuzz::fallisci("la fine prima della fine dell'ingresso");
    return 0;
}

// SIX price lists from any bytes: the profile and the reader, in the first price level and in level "1",
// never crash; the read always ends; what it yields holds the properties every reader keeps
// (supporto/LettoriElenco.h); a SIX heading always has its code.
#include "pricelist/LettoriFormati.h"
#include "supporto/LettoriElenco.h"
#include "supporto/Supporto.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray byte(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    {
        QBuffer b;
        b.setData(byte);
        auto profilo = lvx::profiloSix(b);
        if (profilo && profilo->formato != lvx::FormatoElenco::Six)
            lvx::fuzz::fallisci("profilo di un altro formato");
    }
    for (const char* listino : {"", "1"}) {
        auto b = std::make_unique<QBuffer>();
        b->setData(byte);
        auto lettore = lvx::creaLettoreSix(std::move(b), QString::fromLatin1(listino));
        if (!lettore)
            lvx::fuzz::fallisci("lettore non creato su un buffer", lettore.errore().descrizione);
        for (const lvx::ElementoLetto& e : lvx::fuzz::controllaLettura(**lettore, byte))
            if (const auto* i = std::get_if<lvx::IntestazioneLetta>(&e);
                i && (i->codice.isEmpty() || !i->chiave.isEmpty() || i->livello != 0))
                lvx::fuzz::fallisci("intestazione SIX senza codice o con chiave", i->codice);
    }
    return 0;
}

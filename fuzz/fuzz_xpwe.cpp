// XPWE files from any bytes: the profile and the reader never crash; the read always ends; what it
// yields holds the properties every reader keeps (supporto/LettoriElenco.h); a chapter's key is its
// level and ID.
#include "pricelist/LettoriFormati.h"
#include "supporto/LettoriElenco.h"
#include "supporto/Supporto.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QByteArray byte(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    {
        QBuffer b;
        b.setData(byte);
        auto profilo = lvx::profiloXpwe(b);
        if (profilo && (profilo->formato != lvx::FormatoElenco::Xpwe || !profilo->listini.isEmpty()))
            lvx::fuzz::fallisci("profilo di un altro formato");
    }
    auto b = std::make_unique<QBuffer>();
    b->setData(byte);
    auto lettore = lvx::creaLettoreXpwe(std::move(b));
    if (!lettore)
        lvx::fuzz::fallisci("lettore non creato su un buffer", lettore.errore().descrizione);
    for (const lvx::ElementoLetto& e : lvx::fuzz::controllaLettura(**lettore, byte))
        if (const auto* i = std::get_if<lvx::IntestazioneLetta>(&e);
            i && (i->livello < 1 || !i->chiave.startsWith(QString::number(i->livello) + u':') ||
                  i->chiave.size() < 3))
            lvx::fuzz::fallisci("chiave di capitolo fuori forma", i->chiave);
    return 0;
}

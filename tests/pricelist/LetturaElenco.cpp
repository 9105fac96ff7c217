/*
 * Turns what a price-list reader yields into text lines and drains a reader while checking its
 * contract. elementoInTesto writes a heading, an item or a discarded row as one line.
 * Lettura::testo applies it to every element, and Lettura::voce finds an item by code. leggiTutto
 * calls prossimo until it reaches the end or an error and collects the elements into a Lettura.
 */
#include "pricelist/LetturaElenco.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace lvx::test {

std::unique_ptr<QIODevice> buffer(const QByteArray& byte) {
    auto b = std::make_unique<QBuffer>();
    b->setData(byte);
    // Readers read from an opened device, so the buffer is returned already open.
    b->open(QIODevice::ReadOnly);
    return b;
}

namespace {
// A flagged figure with an empty reason prints "? senza motivo", so a missing reason shows up in
// the expected lines. A read figure keeps 15 significant digits, and 12.25 prints as "12.25".
std::string numero(const NumeroPubblicato& n) {
    switch (n.stato) {
    case NumeroPubblicato::Stato::Vuoto:
        return "-";
    case NumeroPubblicato::Stato::Dubbio:
        return n.motivo.isEmpty() ? "? senza motivo" : "?";
    case NumeroPubblicato::Stato::Letto:
        break;
    }
    return QString::number(n.valore, 'g', 15).toStdString();
}
} // namespace

// QString::left with a negative length returns the whole text, so the default of -1 keeps short
// texts uncut.
std::string elementoInTesto(const ElementoLetto& e, int lunghezzaBreve) {
    if (const auto* i = std::get_if<IntestazioneLetta>(&e))
        return QStringLiteral("I %1 %2 %3 %4 | %5")
            .arg(i->riga)
            .arg(i->livello)
            .arg(i->chiave, i->codice, i->breve.left(lunghezzaBreve))
            .toStdString();
    if (const auto* v = std::get_if<VoceLetta>(&e))
        return QStringLiteral("V %1 %2 | %3 | %4 | ")
                   .arg(v->riga)
                   .arg(v->codice, v->breve.left(lunghezzaBreve), v->um)
                   .toStdString() +
               numero(v->prezzo) + " | " + numero(v->manodopera) + " | " + numero(v->sicurezza) + " | " +
               QStringList(v->livelli.begin(), v->livelli.end()).join(QLatin1Char(',')).toStdString();
    // Any element that is neither a heading nor an item is taken to be a discarded row.
    const auto& s = std::get<RigaScartata>(e);
    return QStringLiteral("S %1 %2").arg(s.riga).arg(s.motivo).toStdString();
}

std::vector<std::string> Lettura::testo(int lunghezzaBreve) const {
    std::vector<std::string> t;
    for (const auto& e : elementi)
        t.push_back(elementoInTesto(e, lunghezzaBreve));
    return t;
}

// Returns the first item with that exact code, or null.
const VoceLetta* Lettura::voce(const QString& codice) const {
    for (const auto& e : elementi)
        if (const auto* v = std::get_if<VoceLetta>(&e); v && v->codice == codice)
            return v;
    return nullptr;
}

Lettura leggiTutto(LettoreElenco& lettore) {
    Lettura l;
    qint64 letti = 0;
    // The cap of a million calls turns a reader that never ends into a failure instead of a hang.
    for (int i = 0; i < 1000000; ++i) {
        auto r = lettore.prossimo();
        EXPECT_GE(lettore.letti(), letti) << "i byte letti tornano indietro";
        letti = lettore.letti();
        // After an error, one more call must fail again with the same description.
        if (!r) {
            l.errore = r.errore();
            const auto ancora = lettore.prossimo();
            EXPECT_FALSE(ancora) << "la lettura continua dopo l'errore";
            if (!ancora) {
                EXPECT_EQ(ancora.errore().descrizione, r.errore().descrizione);
            }
            return l;
        }
        // A result holding an empty element marks the end. By then the bytes read must equal the
        // size, and the next call must end again.
        if (!*r) {
            EXPECT_EQ(lettore.letti(), lettore.dimensione());
            const auto ancora = lettore.prossimo();
            EXPECT_TRUE(ancora && !*ancora) << "la fine non si ripete";
            return l;
        }
        l.elementi.push_back(std::move(**r));
    }
    ADD_FAILURE() << "la lettura non finisce";
    return l;
}

} // namespace lvx::test

/*
 * Builds a small price-list archive with Archivio::crea, whose callback creates the list tables
 * and then adds a fixed set of rows. The first insert that fails returns its error, which ends the
 * callback. The outcome is checked with a test expectation, and the path is returned in either
 * case.
 */
#include "support/ElencoDiProva.h"

#include "archive/Archivio.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

namespace lvx::test {

namespace {
// A Prezzi row in table order: section, item, description, unit m³, price p, safety share sic,
// three fixed values, and the ID last.
QVariantList prezzo(const char* sezione, const char* voce, const char* descrizione, double p, double sic, double id) {
    return {QString::fromUtf8(sezione), QString::fromUtf8(voce), QString::fromUtf8(descrizione), QStringLiteral("m³"),
            p, sic, 30.0, 12.5, QStringLiteral("1"), id};
}
} // namespace

QString creaElencoDiProva(const QString& percorso) {
    const auto creato = Archivio::crea(percorso, [](Archivio& db) -> Risultato<void> {
        if (auto r = creaTabelleElenco(db); !r)
            return r;
        // Rows go in in this order, so the family A.01.001 gets IDs 3, 1 and 2 one after another,
        // out of ID order.
        QList<std::pair<const TabellaSchema*, QVariantList>> righe = {
            {&tabelle::Sezioni, {QStringLiteral("A"), QStringLiteral("Opere edili"), 1.0}},
            {&tabelle::Sezioni, {QStringLiteral("B"), QStringLiteral("Impianti"), 2.0}},
            {&tabelle::Gruppi, {QStringLiteral("1"), QStringLiteral("EDILE"), 1.0}},
            {&tabelle::Voci, {QStringLiteral("A"), QStringLiteral("A.01.001"), QStringLiteral("Scavo"),
                              QStringLiteral("Scavo a sezione obbligata"), 5.0}},
            {&tabelle::Voci, {QStringLiteral("A"), QStringLiteral("A.01.0010"), QStringLiteral("Altro"), QVariant(), 6.0}},
            {&tabelle::Prezzi, prezzo("A", "A.01.001.b", "in roccia", 40, 2, 3)},
            {&tabelle::Prezzi, prezzo("A", "A.01.001", "generico", 10, 1.77, 1)},
            {&tabelle::Prezzi, prezzo("A", "A.01.001.a", "in terra", 20, 2, 2)},
            {&tabelle::Prezzi, prezzo("A", "A.01.0010", "altra famiglia", 99, 0, 4)},
            {&tabelle::Prezzi, prezzo("B", "B.02.003", "altra sezione", 5, 0, 5)},
        };
        for (const auto& [tabella, valori] : righe)
            if (auto r = db.aggiungi(*tabella, valori); !r)
                return r.errore();
        return {};
    });
    EXPECT_TRUE(creato) << errore(creato);
    // The path comes back even when creation failed; the expectation above has already marked the
    // test.
    return percorso;
}

} // namespace lvx::test

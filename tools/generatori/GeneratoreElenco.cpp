/*
 * Builds a price-list archive inside the callback handed to Archivio::crea. The callback creates
 * the tables and writes two fixed groups. Each section template gives one section, and each of its
 * types gives one chapter and one type. Families are then dealt over the types round by round
 * until the requested number of priced items is written. Prices and shares draw from one seeded
 * stream and texts from a second, and the counts gathered in r are returned only when crea
 * succeeds.
 */
#include "generatori/GeneratoreElenco.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "generatori/Vocabolario.h"

#include <random>
#include <vector>

namespace lvx::generatori {

Risultato<RiepilogoElenco> generaElenco(const QString& percorso, const OpzioniElenco& opzioni) {
    RiepilogoElenco r;
    auto costruisci = [&](Archivio& db) -> Risultato<void> {
        if (auto creato = creaTabelleElenco(db); !creato)
            return creato;
        // Every row is written through one helper that stops at the first refusal with its reason.
        Risultato<void> esito;
        // The first refusal is kept in esito and false is returned; callers then return esito, so
        // the build ends with that error.
        const auto scrivi = [&](const TabellaSchema& tabella, const QVariantList& valori) {
            if (auto r = db.aggiungi(tabella, valori); !r)
                esito = r.errore();
            return esito.riuscito();
        };
        std::mt19937 caso(opzioni.seme);
        auto tra = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(caso); };
        // The texts draw from a stream of their own, so prices and shares stay those of the same seed.
        std::mt19937 casoTesti(opzioni.seme ^ 0x7e571u);
        // Draws a uniform index from 0 to quanti-1 from the text stream; estesaFamiglia and
        // descrizioneVoce are given it for their choices.
        auto indice = [&](size_t quanti) {
            return std::uniform_int_distribution<size_t>(0, quanti - 1)(casoTesti);
        };
        const auto estesa = [&](const ModelloFamiglia& f) { return estesaFamiglia(f, indice); };
        const auto descrizione = [&](const char* variante) { return descrizioneVoce(variante, indice); };

        if (!scrivi(tabelle::Gruppi, {QStringLiteral("1"), QStringLiteral("SETTORE EDILE"), 1.0}) ||
            !scrivi(tabelle::Gruppi, {QStringLiteral("2"), QStringLiteral("SETTORE IMPIANTI"), 2.0}))
            return esito;
        r.gruppi = 2;
        // Each table's ID is its own counter, starting at 1 and stored as a double.
        double idSezione = 0, idCapitolo = 0, idTipo = 0;
        for (const ModelloSezione& s : modelli()) {
            const QString sez(QLatin1Char(s.codice));
            if (!scrivi(tabelle::Sezioni, {sez, testo(s.descrizione), ++idSezione}))
                return esito;
            ++r.sezioni;
            for (const ModelloTipo& t : s.tipi) {
                const QString tipo = sez + QLatin1Char('.') + testo(t.codice);
                if (!scrivi(tabelle::Capitoli, {sez, testo(t.codice), testo(t.descrizione), ++idCapitolo}) ||
                    !scrivi(tabelle::Tipi, {sez, tipo, testo(t.descrizione), tra(1.5, 4.5), tra(20, 60),
                                            QString(QLatin1Char(t.gruppo)), ++idTipo}))
                    return esito;
                ++r.capitoli;
                ++r.tipi;
            }
        }

        // Families are dealt out over every type in turn, each round adding one family per template,
        // until the requested number of priced items is written.
        std::vector<std::pair<const ModelloSezione*, const ModelloTipo*>> tipi;
        for (const ModelloSezione& s : modelli())
            for (const ModelloTipo& t : s.tipi)
                tipi.emplace_back(&s, &t);
        std::vector<int> progressivo(tipi.size(), 0);
        double idVoce = 0, idPrezzo = 0;
        // Both loops stop as soon as r.voci reaches opzioni.voci, even partway through a round or
        // a family's variants.
        for (int giro = 0; r.voci < opzioni.voci; ++giro) {
            for (size_t k = 0; k < tipi.size() && r.voci < opzioni.voci; ++k) {
                const auto [s, t] = tipi[k];
                // Round giro takes family giro modulo the type's family count: with 3 families,
                // round 4 uses the second.
                const ModelloFamiglia& f = t->famiglie[static_cast<size_t>(giro) % t->famiglie.size()];
                const QString sez(QLatin1Char(s->codice));
                const int numero = ++progressivo[k];
                // For section A, type 01 and its 12th family the code is A.01.012; from 1000 on
                // the number has four digits.
                const QString famiglia = QStringLiteral("%1.%2.%3")
                                             .arg(sez, testo(t->codice))
                                             .arg(numero, numero > 999 ? 4 : 3, 10, QLatin1Char('0'));
                // Later rounds describe the same work in another grade, so descriptions stay distinct.
                const QString grado = giro < static_cast<int>(t->famiglie.size())
                                          ? QString()
                                          : QStringLiteral(" - serie %1").arg(giro / t->famiglie.size() + 1);
                // With 3 families, rounds 3 to 5 add " - serie 2" and rounds 6 to 8 add " - serie
                // 3" (giro / 3 + 1).
                if (!scrivi(tabelle::Voci, {sez, famiglia, testo(f.ridotta) + grado, estesa(f), ++idVoce}))
                    return esito;
                ++r.famiglie;
                // One base is drawn per family; variant v raises it by 18% per step, then by a
                // random ±3%. A base of 100 gives b near 118 and c near 136.
                const double base = tra(f.prezzoMin, f.prezzoMax);
                for (size_t v = 0; v < f.varianti.size() && r.voci < opzioni.voci; ++v) {
                    // Variants are lettered a, b, c… after the family code, e.g. A.01.012.b.
                    const QString voce = famiglia + QLatin1Char('.') + QChar(u'a' + static_cast<char16_t>(v));
                    const double prezzo = arrotonda(base * (1.0 + 0.18 * static_cast<double>(v)) * tra(0.97, 1.03), 2);
                    const double percMdO = arrotonda(tra(f.manodoperaMin, f.manodoperaMax), 2);
                    const double sic = arrotonda(tra(1.0, 4.0), 2);
                    // The labour amount is the price times percMdO / 100, rounded to cents: 250.00
                    // at 30% gives 75.00.
                    if (!scrivi(tabelle::Prezzi,
                                {sez, voce, descrizione(f.varianti[v]), testo(f.um), prezzo, sic, percMdO,
                                 arrotonda(prezzo * percMdO / 100.0, 2), QString(QLatin1Char(t->gruppo)),
                                 ++idPrezzo}))
                        return esito;
                    ++r.voci;
                }
            }
        }
        return esito;
    };
    // On failure only the error goes back, and the partly filled counts in r are dropped.
    if (auto creato = Archivio::crea(percorso, costruisci); !creato)
        return creato.errore();
    return r;
}

} // namespace lvx::generatori

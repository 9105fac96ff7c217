/*
 * Builds the test price list as an archive on disk and returns it reopened. It also makes list
 * filters from plain C strings. Archivio::crea runs a callback that creates the list's tables and
 * then adds a fixed list of rows in order, table by table. The first failing step ends the
 * callback with its error.
 */
#include "pricelist/ElencoProva.h"

#include "archive/Schema.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

namespace lvx::test {

namespace {

// Decodes the literal as UTF-8, which the data needs for texts such as "m³" and "perché".
QString t(const char* testo) {
    return QString::fromUtf8(testo);
}

} // namespace

std::unique_ptr<Archivio> creaElencoProva(const QString& percorso) {
    const auto creato = Archivio::crea(percorso, [](Archivio& a) -> Risultato<void> {
        // The tables have to exist before any row is added to them.
        if (auto r = creaTabelleElenco(a); !r)
            return r;
        // A default QVariant is null, so the fields given nullo are stored as Null.
        const QVariant nullo;
        // Each pair names a table and its values in that table's column order. The IDs run against
        // the keys: section "B" is given 1.0 and "A" is given 2.0. In Prezzi, Manodopera is Prezzo
        // × PercMdO / 100. For example, 1234.5 × 29.62 / 100 = 365.6589, stored as 365.66, and
        // 12.25 × 30 / 100 = 3.675.
        const QList<std::pair<const TabellaSchema*, QVariantList>> righe = {
            {&tabelle::Sezioni, {t("B"), t("OPERE STRADALI"), 1.0}},
            {&tabelle::Sezioni, {t("A"), t("OPERE EDILI"), 2.0}},
            {&tabelle::Sezioni, {t("C"), t("IMPIANTI"), 3.0}},
            {&tabelle::Sezioni, {t("Z"), nullo, 4.0}},
            {&tabelle::Gruppi, {t("2"), t("SETTORE IMPIANTI"), 1.0}},
            {&tabelle::Gruppi, {t("1"), t("SETTORE EDILE"), 2.0}},
            {&tabelle::Tipi, {t("A"), t("A.02"), t("DEMOLIZIONI"), 2.0, 40.0, t("1"), 1.0}},
            {&tabelle::Tipi, {t("A"), t("A.01"), t("SCAVI"), 1.5, 30.0, t("1"), 2.0}},
            {&tabelle::Tipi, {t("B"), t("B.01"), t("PAVIMENTAZIONI"), 1.5, 15.0, t("1"), 3.0}},
            {&tabelle::Tipi, {t("A"), t("A.010"), nullo, 1.0, 10.0, t("1"), 4.0}},
            {&tabelle::Voci,
             {t("A"), t("A.01.001"), t("Scavo di sbancamento"),
              t("Scavo di sbancamento eseguito con mezzi meccanici."), 1.0}},
            {&tabelle::Voci,
             {t("A"), t("A.01.001.b"), t("Scavo in roccia"), t("Scavo in roccia dura con martellone."), 2.0}},
            {&tabelle::Voci, {t("A"), t("a.02.001.c"), nullo, t("Demolizione parziale."), 3.0}},
            {&tabelle::Voci,
             {t("A"), t("A.02.001"), t("Demolizione\tdi muratura"),
              t("Demolizione di muratura di qualsiasi genere."), 4.0}},
            {&tabelle::Voci,
             {t("B"), t("B.01.001"), t("CALCESTRUZZO bituminoso"),
              t("Conglomerato steso a caldo perché duri nel tempo."), 5.0}},
            {&tabelle::Voci, {t("A"), t("NOLO"), t("Noli"), t("Nolo di mezzi d'opera."), 6.0}},
            {&tabelle::Voci, {t("A"), t("A.010.001"), t("Altro lavoro"), t("Lavoro di prova."), 7.0}},
            {&tabelle::Voci,
             {t("C"), t("C.5%"), t("Impianto al 5%"), t("Impianto elettrico annegato nel calcestruzzo."),
              8.0}},
            // Sezione, Voce, Descrizione, UM, Prezzo, Sic, PercMdO, Manodopera, Gruppo, ID
            {&tabelle::Prezzi,
             {t("A"), t("A.01.001.a"), t("in terreno di qualsiasi natura"), t("m³"), 1234.5, 1.77, 29.62,
              365.66, t("1"), 5.0}},
            {&tabelle::Prezzi,
             {t("A"), t("A.01.001.b"), t("in roccia dura, a regola dell'arte"), t("m³"), 12.25, 2.2, 30.0,
              3.675, t("1"), 3.0}},
            {&tabelle::Prezzi,
             {t("A"), t("A.01.002.a"), t("al 100% del tipo 5_x"), t("m²"), 7.0, 1.0, 10.0, 0.7, t("2"), 1.0}},
            {&tabelle::Prezzi,
             {t("A"), t("A.010.001.a"), t("prova"), t("cad"), 1.0, 1.0, 1.0, 0.01, t("1"), 9.0}},
            {&tabelle::Prezzi,
             {t("A"), t("a.02.001.c"), t("parziale"), t("m³"), 50.0, 3.0, 40.0, 20.0, t("1"), 2.0}},
            {&tabelle::Prezzi,
             {t("A"), t("A.02.001.a"), t("in mattoni"), t("m³"), 80.0, 2.5, 50.0, 40.0, t("1"), 4.0}},
            {&tabelle::Prezzi,
             {t("B"), t("B.01.001.a"), t("strato di base"), t("m²"), 9.0, 1.5, 15.0, 1.35, t("1"), 7.0}},
            {&tabelle::Prezzi,
             {t("B"), t("B.01.001.b"), t("strato di usura in calcestruzzo"), t("m²"), 11.0, 1.5, 15.0, 1.65,
              t("1"), 6.0}},
            {&tabelle::Prezzi,
             {t("C"), t("C.5%.a"), t("quadro"), t("cad"), 300.0, 2.0, 20.0, 60.0, t("2"), 8.0}},
            {&tabelle::Prezzi,
             {t("A"), t("NOLO"), t("nolo a caldo"), t("ora"), 45.0, 0.0, 0.0, 0.0, t("1"), 10.0}},
            {&tabelle::Prezzi,
             {t("A"), t("SCAVO"), t("scavo a mano"), t("m³"), 30.0, 1.0, 70.0, 21.0, t("1"), 11.0}},
            {&tabelle::Prezzi,
             {t("Z"), t("Z.01.001.a"), nullo, nullo, nullo, nullo, nullo, nullo, nullo, 12.0}},
        };
        // Stops at the first row that aggiungi refuses and returns its error, so the rows after it
        // are never added.
        for (const auto& [tabella, valori] : righe)
            if (auto r = a.aggiungi(*tabella, valori); !r)
                return r.errore();
        return {};
    });
    // A failed creation is reported as a test failure with its message. Opening the path is still
    // attempted.
    EXPECT_TRUE(creato) << errore(creato);
    return apri(percorso);
}

// Copies each box's text into the filter. The header's defaults of "" leave the unused boxes
// empty.
FiltroElenco filtro(const char* sezione, const char* gruppo, const char* tipo, const char* codice,
                    const char* parole) {
    FiltroElenco f;
    f.sezione = t(sezione);
    f.gruppo = t(gruppo);
    f.tipo = t(tipo);
    f.codice = t(codice);
    f.parole = t(parole);
    return f;
}

} // namespace lvx::test

// The item window's reading, saving and deleting, in its three places: an item family of a price list,
// an item of the job's price list and one of the contract's offered prices.
#include "archive/Archivio.h"
#include "pricelist/TabelleElenco.h"
#include "pricelist/VociElenco.h"
#include "support/Archivi.h"
#include "support/ElencoDiProva.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Dumps a whole table as text through the test support, one row per line, fields joined by '|' and
// empty fields shown as NULL, so a test can compare a table before and after a call.
std::string contenuto(Archivio& db, const QString& tabella) { return test::tabellaInTesto(db, tabella); }

// Cells are read as UTF-8 so that literals such as "m³" keep their non-ASCII character.
QStringList riga(std::initializer_list<const char*> celle) {
    QStringList r;
    for (const char* cella : celle)
        r << QString::fromUtf8(cella);
    return r;
}

QList<QStringList> righe(std::initializer_list<std::initializer_list<const char*>> r) {
    QList<QStringList> g;
    for (const auto& celle : r)
        g << riga(celle);
    return g;
}

// The small price list of the support folder (see ElencoDiProva.h).
class ElencoPiccolo : public ::testing::Test {
protected:
    // A new sample price list in a temporary folder for each test. Prezzi and Voci are captured
    // straight away, so invariato can later prove that a refused save left no trace.
    void SetUp() override {
        db = test::apri(test::creaElencoDiProva(c.percorso(QStringLiteral("E.EPU"))));
        ASSERT_TRUE(db);
        prezziPrima = contenuto(*db, tabelle::Prezzi);
        vociPrima = contenuto(*db, tabelle::Voci);
    }

    // Compares the two tables with the SetUp snapshot, so it holds only while no save has gone
    // through.
    void invariato() {
        EXPECT_EQ(contenuto(*db, tabelle::Prezzi), prezziPrima);
        EXPECT_EQ(contenuto(*db, tabelle::Voci), vociPrima);
    }

    // The fields run: section, family code, short description, extended description, ID, rows.
    // Only the rows change between calls.
    VoceDaSalvare famiglia(QList<QStringList> r) {
        return {QStringLiteral("A"), QStringLiteral("A.01.001"), QStringLiteral("Scavo"),
                QStringLiteral("Scavo a sezione obbligata, nuovo testo"), QStringLiteral("5"), std::move(r)};
    }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    std::string prezziPrima, vociPrima;
};

TEST_F(ElencoPiccolo, UnaVoceApreLaSuaFamiglia) {
    // In Epu mode the last dotted part is dropped, so an item opens its family. In Lvx mode the
    // code opens as given.
    ASSERT_EQ(codiceDaAprire(ModoElenco::Epu, QStringLiteral("A.01.001.b")), QStringLiteral("A.01.001"));
    ASSERT_EQ(codiceDaAprire(ModoElenco::Lvx, QStringLiteral("A.01.001.b")), QStringLiteral("A.01.001.b"));
    const auto dati = LetturaDati(*db, ModoElenco::Epu, QStringLiteral("A"), QStringLiteral("A.01.001"));
    ASSERT_TRUE(dati) << test::errore(dati);
    EXPECT_TRUE(dati->trovata);
    EXPECT_EQ(dati->ridotta, QStringLiteral("Scavo"));
    EXPECT_EQ(dati->id, QStringLiteral("5"));
    // In ID order, A.01.0010 left out; the safety share of 1.77, a Single, shows as typed.
    ASSERT_EQ(dati->righe.size(), 3);
    // Decimals come back with a comma: 1.77 is stored and read as "1,77", and 12.5 as "12,5".
    EXPECT_EQ(dati->righe[0], riga({"A", "A.01.001", "generico", "m³", "10", "1,77", "30", "12,5", "1", "1"}));
    EXPECT_EQ(dati->righe[1][1], QStringLiteral("A.01.001.a"));
    EXPECT_EQ(dati->righe[2][1], QStringLiteral("A.01.001.b"));

    // A code that is not in the archive is not an error. trovata is false and there are no rows,
    // so the window can start a new family.
    const auto nuova = LetturaDati(*db, ModoElenco::Epu, QStringLiteral("A"), QStringLiteral("Z.99.999"));
    ASSERT_TRUE(nuova);
    EXPECT_FALSE(nuova->trovata);
    EXPECT_TRUE(nuova->righe.isEmpty());
}

TEST_F(ElencoPiccolo, SalvataggioDellaFamigliaConAvvisi) {
    // Traced row by row: the family row takes price 11. The row with no price and the one with a
    // foreign code are turned down with a warning each. "1.234,5" reads the dot as a thousands
    // separator and is stored as 1234.5. The blank last row is skipped with no warning.
    const auto avvisi = SalvaVoce(*db, ModoElenco::Epu,
                                  famiglia(righe({
                                      {"A", "A.01.001", "generico", "m³", "11", "1,77", "30", "12,5", "1", "1"},
                                      {"A", "A.01.001.a", "in terra", "m³", "", "2", "", "", "1", "2"}, // no price
                                      {"A", "B.02.003", "estranea", "m", "1", "", "", "", "1", "9"},   // not of the family
                                      {"A", "a.01.001.C", "nuova", "m²", "1.234,5", "", "", "", "1", "7"},
                                      {"", "", "", "", "", "", "", "", "", ""}, // the grid's empty last row
                                  })));
    // Success still carries a list of warnings; only a refusal makes the result an error.
    ASSERT_TRUE(avvisi) << test::errore(avvisi);
    EXPECT_EQ(*avvisi, QStringList({QStringLiteral("Assenza prezzo per la riga 2 non ammessa"),
                                    QStringLiteral("Codice articolo incongruente : A.01.001 - B.02.003")}));
    // A.01.001 changed; A.01.001.a declined, so left as it was; A.01.001.b, which no row names, deleted;
    // A.01.001.C added as typed; the neighbouring family and section B untouched.
    EXPECT_EQ(contenuto(*db, tabelle::Prezzi), "A|A.01.001|generico|m³|11|1.77|30|12.5|1|1\n"
                                               "A|A.01.001.a|in terra|m³|20|2|30|12.5|1|2\n"
                                               "A|a.01.001.C|nuova|m²|1234.5|NULL|NULL|NULL|1|7\n"
                                               "A|A.01.0010|altra famiglia|m³|99|0|30|12.5|1|4\n"
                                               "B|B.02.003|altra sezione|m³|5|0|30|12.5|1|5");
    // The family's Voci row keeps ID 5 and takes both new descriptions.
    EXPECT_EQ(contenuto(*db, tabelle::Voci), "A|A.01.001|Scavo|Scavo a sezione obbligata, nuovo testo|5\n"
                                             "A|A.01.0010|Altro|NULL|6");
}

// Column numbers in the messages count from 1. "A.01.001.a" and "A.01.001.A" count as the same
// code, so case is ignored when looking for repeats.
TEST_F(ElencoPiccolo, UnErroreNonScriveNulla) {
    // Each of these saves would change the descriptions and delete A.01.001.b: a refusal leaves all of
    // it undone, and says which row or box is at fault.
    const struct {
        const char* caso;
        VoceDaSalvare voce;
        const char* messaggio;
    } casi[] = {
        {"unità troppo lunga", famiglia(righe({{"A", "A.01.001", "g", "metri cubi di scavo in sezione obbligata", "1", "", "", "", "1", "1"}})),
         "Riga 1, colonna 4 (UM)"},
        {"prezzo non numerico", famiglia(righe({{"A", "A.01.001", "g", "m", "1", "", "", "", "1", "1"},
                                                {"A", "A.01.001.a", "g", "m", "dieci", "", "", "", "1", "2"}})),
         "Riga 2, colonna 5 (Prezzo)"},
        {"codice ripetuto", famiglia(righe({{"A", "A.01.001.a", "g", "m", "1", "", "", "", "1", "1"},
                                            {"A", "A.01.001.A", "g", "m", "2", "", "", "", "1", "2"}})),
         "Righe 1 e 2"},
        {"riga spostata in un'altra sezione", famiglia(righe({{"B", "A.01.001", "g", "m", "1", "", "", "", "1", "1"}})),
         "Riga 1: la sezione 'B'"},
        {"ID non numerico", {QStringLiteral("A"), QStringLiteral("A.01.001"), {}, {}, QStringLiteral("primo"), {}}, "ID:"},
        {"codice vuoto", {QStringLiteral("A"), QStringLiteral(" "), {}, {}, {}, {}}, "Indicare la sezione e il codice"},
    };
    // Each case is compared against the same SetUp snapshot, so every case sees the original
    // archive only if the case before it wrote nothing.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        const auto salvato = SalvaVoce(*db, ModoElenco::Epu, caso.voce);
        ASSERT_FALSE(salvato);
        EXPECT_TRUE(salvato.errore().descrizione.startsWith(QString::fromUtf8(caso.messaggio)))
            << salvato.errore().descrizione.toStdString();
        invariato();
    }
}

TEST_F(ElencoPiccolo, CancellazioneDellaFamiglia) {
    ASSERT_TRUE(CancellaVoce(*db, ModoElenco::Epu, QStringLiteral("A"), QStringLiteral("A.01.001")));
    EXPECT_EQ(contenuto(*db, tabelle::Prezzi), "A|A.01.0010|altra famiglia|m³|99|0|30|12.5|1|4\n"
                                               "B|B.02.003|altra sezione|m³|5|0|30|12.5|1|5");
    EXPECT_EQ(contenuto(*db, tabelle::Voci), "A|A.01.0010|Altro|NULL|6");

    // Once the family is gone, a second delete is refused with ChiaveNulla. An empty section is
    // refused as well.
    const auto di_nuovo = CancellaVoce(*db, ModoElenco::Epu, QStringLiteral("A"), QStringLiteral("A.01.001"));
    ASSERT_FALSE(di_nuovo);
    EXPECT_EQ(di_nuovo.errore().numero, Errore::ChiaveNulla);
    EXPECT_FALSE(CancellaVoce(*db, ModoElenco::Epu, QStringLiteral(""), QStringLiteral("A.01.0010")));
}

// The job's price list and the contract's offered prices: one item, one row.
class VoceDelLavoro : public ::testing::TestWithParam<ModoElenco> {
protected:
    // Each run gets a new job archive in its own temporary folder.
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
        ASSERT_TRUE(db);
    }
    // The table comes from the mode's layout, so the same test body checks the Lvx table and the
    // Cont table.
    const QString& tabella() const { return layoutVoci(GetParam()).tabella->nome(); }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
};

TEST_P(VoceDelLavoro, SalvaRileggeECancellaUnaSolaRiga) {
    // In Cont mode each row carries two more cells, which end up as the last two stored fields.
    const bool offerte = GetParam() == ModoElenco::Cont;
    QStringList prima = riga({"1", "A.01", "Scavo", "m³", "12,5", "1,77", "30", "3,75", "1", "4"});
    if (offerte)
        prima << QStringLiteral("11") << QStringLiteral("12,3");
    // Only the first row is stored. The second row, A.02, leaves no trace, and the empty ID field
    // is left as given.
    VoceDaSalvare voce{QStringLiteral("1"), QStringLiteral("A.01"), QStringLiteral("Scavi"), QStringLiteral("Scavi estesi"),
                       {}, {prima, riga({"1", "A.02", "seconda riga", "m", "1"})}};
    const auto salvato = SalvaVoce(*db, GetParam(), voce);
    ASSERT_TRUE(salvato) << test::errore(salvato);
    EXPECT_TRUE(salvato->isEmpty());
    EXPECT_EQ(contenuto(*db, tabella()), offerte ? "1|A.01|Scavi|Scavi estesi|Scavo|m³|12.5|1.77|30|3.75|1|4|11|12.3"
                                                 : "1|A.01|Scavi|Scavi estesi|Scavo|m³|12.5|1.77|30|3.75|1|4");

    // Asking for "a.01" finds "A.01", so the lookup ignores case. The row read back equals what
    // was saved, commas included.
    const auto letta = LetturaDati(*db, GetParam(), QStringLiteral("1"), QStringLiteral("a.01"));
    ASSERT_TRUE(letta) << test::errore(letta);
    EXPECT_EQ(letta->ridotta, QStringLiteral("Scavi"));
    EXPECT_EQ(letta->estesa, QStringLiteral("Scavi estesi"));
    ASSERT_EQ(letta->righe.size(), 1);
    EXPECT_EQ(letta->righe[0], prima);

    // A blank key is said, not silently ignored; nothing is written.
    voce.codice = QStringLiteral("  ");
    const auto vuota = SalvaVoce(*db, GetParam(), voce);
    ASSERT_FALSE(vuota);
    EXPECT_EQ(vuota.errore().numero, Errore::ChiaveNulla);

    // After the delete the table is empty, and a second delete of the same key fails.
    ASSERT_TRUE(CancellaVoce(*db, GetParam(), QStringLiteral("1"), QStringLiteral("A.01")));
    EXPECT_EQ(contenuto(*db, tabella()), "");
    EXPECT_FALSE(CancellaVoce(*db, GetParam(), QStringLiteral("1"), QStringLiteral("A.01")));
}

// The name generator gives the two runs readable names instead of numbered ones.
INSTANTIATE_TEST_SUITE_P(Modi, VoceDelLavoro, ::testing::Values(ModoElenco::Lvx, ModoElenco::Cont),
                         [](const auto& info) { return info.param == ModoElenco::Lvx ? "Lvx" : "Cont"; });

// For each mode: one heading per field, a grid with one column more than there are fields, and
// every field present in the definition of the layout's table.
TEST(LayoutVoci, OgniColonnaAlimentaUnCampoDellaSuaTabella) {
    for (ModoElenco modo : {ModoElenco::Epu, ModoElenco::Lvx, ModoElenco::Cont}) {
        const LayoutVoci& l = layoutVoci(modo);
        SCOPED_TRACE(l.titolo.toStdString());
        const DefinizioneTabella* t = l.tabella->definizione();
        ASSERT_TRUE(t);
        ASSERT_EQ(l.colonne.size(), l.campi.size());
        ASSERT_EQ(l.griglia.colonne(), l.campi.size() + 1);
        for (const QString& campo : l.campi)
            EXPECT_GE(t->indiceCampo(campo), 0) << campo.toStdString();
    }
}

// The classification tables: read in ID order, saved whole, codes of other tables checked.
TEST_F(ElencoPiccolo, TabelleDiClassificazione) {
    // Lookup by name finds "tipi". "Prezzi" returns null, since the items table is not one of
    // these tables.
    const TabellaElenco* tipi = tabellaElenco(u"tipi");
    ASSERT_TRUE(tipi);
    EXPECT_EQ(tabellaElenco(u"Prezzi"), nullptr);
    // The last cell is the ID: B has 1 and A has 2. Reading in ID order therefore returns B before
    // A, the reverse of the order saved.
    const auto salvato = MemorizzaTabella(*db, *tipi, righe({{"A", "A.01", "Scavi", "1,77", "", "1", "2"},
                                                              {"B", "B.02", "Ponteggi", "", "40", "", "1"}}));
    ASSERT_TRUE(salvato) << test::errore(salvato);
    const auto lette = LetturaTabella(*db, *tipi);
    ASSERT_TRUE(lette) << test::errore(lette);
    EXPECT_EQ(*lette, righe({{"B", "B.02", "Ponteggi", "", "40", "", "1"}, {"A", "A.01", "Scavi", "1,77", "", "1", "2"}}));

    const std::string prima = contenuto(*db, tabelle::Tipi);
    // Section "C" does not exist, and neither does group "7" in the sixth cell. Each grid is
    // refused with the row number and leaves Tipi exactly as it was.
    for (const auto& [riga, messaggio] : {std::pair{righe({{"C", "C.01", "Sezione che non c'è", "", "", "", ""}}), "Riga 1: La sezione 'C'"},
                                          std::pair{righe({{"A", "A.01", "", "", "", "7", ""}}), "Riga 1: Il gruppo '7'"}}) {
        const auto rifiutato = MemorizzaTabella(*db, *tipi, riga);
        ASSERT_FALSE(rifiutato);
        EXPECT_TRUE(rifiutato.errore().descrizione.startsWith(QString::fromUtf8(messaggio)))
            << rifiutato.errore().descrizione.toStdString();
        EXPECT_EQ(contenuto(*db, tabelle::Tipi), prima);
    }
}

} // namespace

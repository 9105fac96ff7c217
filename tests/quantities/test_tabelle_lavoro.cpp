// The job's blocks, sections and groups as their grid reads and saves them: what a new job shows, and
// that a save lands whole or not at all.
#include "archive/Archivio.h"
#include "quantities/TabelleLavoro.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Turns nested UTF-8 literals into grid rows, one QStringList of cells per inner list.
QList<QStringList> righe(std::initializer_list<std::initializer_list<const char*>> testo) {
    QList<QStringList> r;
    for (const auto& riga : testo) {
        QStringList celle;
        for (const char* c : riga)
            celle << QString::fromUtf8(c);
        r << celle;
    }
    return r;
}

// Each test opens a newly created job, whose default blocks, sections and groups are the rows the
// first test reads.
class TabelleLavoro : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
        ASSERT_TRUE(db);
    }
    // Looks a table up by its grid name; a name that is not found fails the test.
    const TabellaLavoro& tabella(const char* nome) {
        const TabellaLavoro* t = tabellaLavoro(QString::fromUtf8(nome));
        EXPECT_TRUE(t) << nome;
        return *t;
    }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
};

TEST_F(TabelleLavoro, UnLavoroNuovoMostraLeSueRigheInOrdineDiId) {
    // The grid is read in ID order, not key order: a section moved up by its ID comes first.
    ASSERT_TRUE(db->esegui(QStringLiteral("UPDATE [Sezioni] SET ID = 0.5 WHERE Sezione = '3'")));
    // The lookups use "sezioni" in lower case beside "Blocchi" and "Gruppi", and each must still
    // find its table.
    const struct {
        const char* tabella;
        QList<QStringList> attese;
    } casi[] = {
        {"Blocchi", righe({{"1", "UNICA", "", ""}})},
        {"sezioni", righe({{"3", "ONERI SICUREZZA", "0,5"}, {"1", "LAVORAZIONI", "1"}, {"2", "COSTI SICUREZZA", "2"}})},
        {"Gruppi", righe({{"1", "SETTORE EDILE", "1"}, {"2", "SETTORE IMPIANTI", "2"}})},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.tabella);
        const auto lette = LetturaTabella(*db, tabella(caso.tabella));
        ASSERT_TRUE(lette) << test::errore(lette);
        EXPECT_EQ(*lette, caso.attese);
    }
    EXPECT_FALSE(tabellaLavoro(u"Capitoli")) << "a price-list table, not one of the job's";
}

TEST_F(TabelleLavoro, LaTabellaDiventaLaGriglia) {
    // The cases run in order on one job, so each save starts from what the previous one left. The
    // expected text is the stored table, one record per line, with fields joined by "|" and NULL
    // for an empty amount.
    const struct {
        const char* caso;
        const char* tabella;
        QList<QStringList> righe;
        std::string attesa;
    } casi[] = {
        {"a renamed code replaces its record", "Sezioni",
         righe({{"1", "LAVORAZIONI", "1"}, {"4", "COSTI SICUREZZA", "2"}, {"3", "ONERI SICUREZZA", "3"}}),
         "1|LAVORAZIONI|1\n3|ONERI SICUREZZA|3\n4|COSTI SICUREZZA|2"},
        {"a code typed in another case is the same record", "Gruppi",
         righe({{"1", "EDILE", "1"}, {"2", "IMPIANTI", "2"}, {"a", "ALTRO", "3"}}),
         "1|EDILE|1\n2|IMPIANTI|2\na|ALTRO|3"},
        {"blocks match by number, amounts and IDs with a decimal comma; a block past two digits is kept", "Blocchi",
         righe({{"01", "PRIMO LOTTO", "1.234,5", "1"}, {"12", "SECONDO LOTTO", "", "2,5"}, {"150", "ALTRO", "", "3"}}),
         "1|PRIMO LOTTO|1234.5|1\n12|SECONDO LOTTO|NULL|2.5\n150|ALTRO|NULL|3"},
        {"a row whose code is blank is dropped with its record", "Gruppi", righe({{"1", "EDILE", "1"}, {"  ", "X", "2"}}),
         "1|EDILE|1"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        const auto salvato = MemorizzaTabella(*db, tabella(caso.tabella), caso.righe);
        ASSERT_TRUE(salvato) << test::errore(salvato);
        // The table is read back from the archive, not from the grid, so the comparison is with
        // what was stored.
        EXPECT_EQ(test::tabellaInTesto(*db, tabella(caso.tabella).tabella->nome()), caso.attesa);
    }
    // "a" and "A" are one code: the second save edits the record the first one added.
    ASSERT_TRUE(MemorizzaTabella(*db, tabella("Gruppi"), righe({{"1", "EDILE", "1"}, {"A", "ALTRO", "3"}})));
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::GruppiLavoro), "1|EDILE|1\nA|ALTRO|3");
}

TEST_F(TabelleLavoro, UnaRigaCheNonSiPuoMemorizzareNonToccaNulla) {
    // Both tables are captured as text before any save, so each refused case can be shown to leave
    // them exactly as they were.
    const std::string sezioni = test::tabellaInTesto(*db, tabelle::SezioniLavoro);
    const std::string blocchi = test::tabellaInTesto(*db, tabelle::Blocchi);
    // One character over the block description's 60.
    const QString descrizione61 = QString(61, QLatin1Char('x'));
    const struct {
        const char* caso;
        const char* tabella;
        QList<QStringList> righe;
        int numero;
        const char* parole; // what the message must name
    } casi[] = {
        // Row 1 alone would delete sections 2 and 3: the refusal of row 3 must come before any deletion.
        {"duplicate codes", "Sezioni", righe({{"1", "A", "1"}, {"4", "B", "2"}, {"4", "C", "3"}}), Errore::ChiaveDuplicata,
         "Righe 2 e 3: il codice '4'"},
        {"same code in another case", "Sezioni", righe({{"a", "A", "1"}, {"A", "B", "2"}}), Errore::ChiaveDuplicata,
         "Righe 1 e 2"},
        {"same block typed two ways", "Blocchi", righe({{"1", "A", "", "1"}, {"01", "B", "", "2"}}),
         Errore::ChiaveDuplicata, "Righe 1 e 2"},
        {"an ID that is no number", "Sezioni", righe({{"1", "A", "1"}, {"2", "B", "due"}}), Errore::ConversioneTipo,
         "Riga 2, colonna 3 (ID)"},
        {"block 0", "Blocchi", righe({{"1", "A", "", "1"}, {"0", "B", "", "2"}}), Errore::ErroreGenerico,
         "Riga 2: il blocco deve essere un numero intero non minore di 1"},
        {"a negative block", "Blocchi", righe({{"-1", "B", "", "2"}}), Errore::ErroreGenerico, "non minore di 1"},
        {"a section code of two characters", "Sezioni", righe({{"12", "A", "1"}}), Errore::CampoTroppoPiccolo,
         "Riga 1, colonna 1 (Sezione)"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        // Every case must fail, with the expected error number and a message that names the rows
        // or the column at fault.
        const auto salvato = MemorizzaTabella(*db, tabella(caso.tabella), caso.righe);
        ASSERT_FALSE(salvato);
        EXPECT_EQ(salvato.errore().numero, caso.numero);
        EXPECT_TRUE(salvato.errore().descrizione.contains(QString::fromUtf8(caso.parole)))
            << salvato.errore().descrizione.toStdString();
        EXPECT_EQ(test::tabellaInTesto(*db, tabelle::SezioniLavoro), sezioni);
        EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Blocchi), blocchi);
    }
    // The block's description holds 60 characters: the 61st is refused, never cut.
    const auto lungo = MemorizzaTabella(*db, tabella("Blocchi"), {{QStringLiteral("2"), descrizione61, {}, {}}});
    ASSERT_FALSE(lungo);
    EXPECT_EQ(lungo.errore().numero, Errore::CampoTroppoPiccolo);
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Blocchi), blocchi);
    EXPECT_EQ(tabella("Blocchi").colonne[1].lunghezza, 60) << "the editor stops typing at the field's size";
}

} // namespace

// Field lookups by table slot and the archive list (F3) over the program state.
#include "archive/Archivio.h"
#include "archive/LetturaCampi.h"
#include "archive/Schema.h"
#include "generatori/GeneratoreElenco.h"
#include "state/LetturaTabelle.h"
#include "state/ListaArchivi.h"
#include "state/StatoProgramma.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

TEST(LetturaCampi, LeggiCampoELeggiCampoTabella) {
    test::CartellaTemporanea c;
    StatoProgramma stato;
    // Slots are looked up through NomiTabelle, so the default names are set before any read; slot
    // 1 is renamed further down to reach a price-list table.
    stato.NomiTabelle = nomiTabellePredefiniti();
    EXPECT_EQ(LeggiCampoTabella(stato, 8, QStringLiteral("A"), 2), QString()); // no job open

    // The job archive is made in the temporary folder and held by stato.DbLavoro, which is where
    // LeggiCampoTabella looks for job tables.
    stato.DbLavoro = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
    ASSERT_TRUE(stato.DbLavoro);
    Archivio& db = *stato.DbLavoro;
    ASSERT_TRUE(db.aggiungi(tabelle::Appalto, {}));
    // The first value is the fixed-width key "   1     1" that the cases below look up, and the
    // sixth value "A.01" is what field 5 returns; the empty fourth value makes field 3 Null.
    ASSERT_TRUE(db.aggiungi(tabelle::LibrettoMisure,
                            {QStringLiteral("   1     1"), 1, 1, {}, QStringLiteral("1"), QStringLiteral("A.01")}));

    // LeggiCampo goes by table name, field name and row number, and returns a null variant for a
    // missing row, field or table rather than failing.
    EXPECT_EQ(LeggiCampo(db, QStringLiteral("Blocchi"), QStringLiteral("Descrizione"), 1).toString(), QStringLiteral("UNICA"));
    EXPECT_TRUE(LeggiCampo(db, QStringLiteral("Blocchi"), QStringLiteral("Descrizione"), 2).isNull());
    EXPECT_TRUE(LeggiCampo(db, QStringLiteral("Blocchi"), QStringLiteral("Importo"), 1).isNull());
    EXPECT_TRUE(LeggiCampo(db, QStringLiteral("Manca"), QStringLiteral("Descrizione"), 1).isNull());

    // Each case gives a NomiTabelle slot, the key text, a field index and the text expected back;
    // on failure the slot and key are printed.
    struct Caso {
        int slot;
        const char* chiave;
        int campo;
        const char* atteso;
    };
    const Caso casi[] = {
        {10, "   1     1", 5, "A.01"},
        {10, "   1     1", 3, " "},       // the row exists, the field is Null
        {10, "   1     2", 5, ""},        // no such row
        {10, "   ", 5, ""},               // blank key: the table is not even read
        {10, "   1     1", 99, ""},       // no such field
        {8, "1", 2, ""},                  // two-field key: a single text cannot match
        {7, "x", 0, ""},                  // empty slot
        {6, "x", 0, ""},                  // a table the archive lacks
        {1, "A", 2, ""},                  // price-list slot with no price list open
    };
    for (const auto& caso : casi)
        EXPECT_EQ(LeggiCampoTabella(stato, caso.slot, QString::fromUtf8(caso.chiave), caso.campo), QString::fromUtf8(caso.atteso))
            << caso.slot << " " << caso.chiave;

    // Slots 1-4 read the current price list.
    ASSERT_TRUE(generatori::generaElenco(c.percorso(QStringLiteral("P.EPU")), {20, 1}));
    // Slots 1-4 resolve only against the list open in stato.pool, so the list must be opened here
    // before slot 1 can return anything.
    ASSERT_EQ(stato.pool.apri(c.percorso(QStringLiteral("P.EPU"))), PoolArchivi::Esito::Aperto);
    stato.NomiTabelle[1] = QStringLiteral("Sezioni"); // a single-key table of the price list
    // With slot 1 now naming Sezioni, key "a" and field 1 read from the generated list.
    EXPECT_EQ(LeggiCampoTabella(stato, 1, QStringLiteral("a"), 1), QStringLiteral("OPERE EDILI"));
}

} // namespace

namespace {

// vociListaArchivi lists only slots whose table exists. With no job, slots 1, 2 and 4 are listed
// and slot 3 is not. A read-only job adds slots 5, 8 and 9.
TEST(ListaArchivi, SoloTabelleCheEsistono) {
    test::CartellaTemporanea c;
    StatoProgramma stato;
    stato.NomiTabelle = nomiTabellePredefiniti();
    auto nomi = [&](Archivio* lavoro) {
        QStringList n;
        for (const auto& v : vociListaArchivi(stato, lavoro))
            n << QStringLiteral("%1:%2").arg(v.slot).arg(v.tabella);
        return n;
    };
    EXPECT_EQ(nomi(nullptr), (QStringList{QStringLiteral("1:Capitoli"), QStringLiteral("2:Tipi"), QStringLiteral("4:Prezzi")}));
    auto lavoro = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))), Archivio::Modo::SolaLettura);
    EXPECT_EQ(nomi(lavoro.get()), (QStringList{QStringLiteral("1:Capitoli"), QStringLiteral("2:Tipi"), QStringLiteral("4:Prezzi"),
                                               QStringLiteral("5:Dati Generali"), QStringLiteral("8:EPU"),
                                               QStringLiteral("9:Computo")}));
    // Slot 2 leads to choosing a price list even when the flag is false. Slot 8 leads to
    // consulting the job only when the flag is true.
    EXPECT_EQ(azioneListaArchivi(2, false), AzioneListaArchivi::SceltaElenco);
    EXPECT_EQ(azioneListaArchivi(8, false), AzioneListaArchivi::Nessuna);
    EXPECT_EQ(azioneListaArchivi(8, true), AzioneListaArchivi::ConsultaLavoro);
}

TEST(ListaArchivi, ConsultazioneInOrdineDiChiaveFinoAlMassimo) {
    test::CartellaTemporanea c;
    auto lavoro = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
    for (const char* voce : {"B.02", "a.01", "A.03"})
        ASSERT_TRUE(lavoro->aggiungi(tabelle::Epu, {QStringLiteral("1"), QString::fromUtf8(voce), {}, {}, {}, {}, {}, {}, {}, {},
                                                    QStringLiteral("1")}));
    // The table is asked for as "epu" yet found as EPU, so the name is matched without regard to
    // case; 2 caps the rows read.
    const auto epu = leggiPerConsultazione(*lavoro, QStringLiteral("epu"), 2);
    ASSERT_TRUE(epu) << test::errore(epu);
    EXPECT_EQ(epu->definizione.nome, QStringLiteral("EPU"));
    ASSERT_EQ(epu->righe.size(), 2);
    // Codes in order without regard to case (a.01, A.03, B.02), and no more rows than asked.
    EXPECT_EQ(epu->righe[0].valore(campi::epu::Voce).toString(), QStringLiteral("a.01"));
    EXPECT_EQ(epu->righe[1].valore(campi::epu::Voce).toString(), QStringLiteral("A.03"));
    // Without a row limit, a table absent from the job gives the TabellaNonTrovata error instead
    // of an empty result.
    const auto manca = leggiPerConsultazione(*lavoro, QStringLiteral("Categorie"));
    ASSERT_FALSE(manca);
    EXPECT_EQ(manca.errore().numero, Errore::TabellaNonTrovata);
}

TEST(ListaArchivi, ElenchiDellaCartella) {
    test::CartellaTemporanea c;
    for (const char* n : {"b.EPU", "A.epu", "c.Epu", "lavoro.LVX", "note.txt", "a10.EPU", "a9.EPU"})
        test::scriviFile(c.percorso(QString::fromUtf8(n)), "x");
    // Only files with the EPU extension in any case are returned, and sorted by name without
    // regard to case. The order is by text, so a10 comes before a9. The .LVX and .txt files are
    // left out.
    EXPECT_EQ(elenchiNellaCartella(c.cartella()),
              (QStringList{QStringLiteral("A.epu"), QStringLiteral("a10.EPU"), QStringLiteral("a9.EPU"), QStringLiteral("b.EPU"),
                           QStringLiteral("c.Epu")}));

}

} // namespace

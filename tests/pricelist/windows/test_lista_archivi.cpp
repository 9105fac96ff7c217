/*
 * Checks the archive list, the price-list chooser and the table consultation window against a
 * program state whose folder holds two generated price lists and one damaged file. With no job
 * open, the list offers only the price-list tables. The chooser opens a chosen list in the state's
 * pool and, once destroyed, leaves the previous current archive in place. Consultation shows a
 * capped number of rows, preceded by a numbering column.
 */
#include "archive/Archivio.h"
#include "pricelist/windows/FinestraListaArchivi.h"
#include "generatori/GeneratoreElenco.h"
#include "pricelist/windows/FinestraConsultaTabella.h"
#include "state/StatoProgramma.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QListWidget>
#include "input/windows/GrigliaModifica.h"
#include <gtest/gtest.h>

using namespace lvx;

namespace {

TEST(ListaArchiviFinestre, ListaSceltaEConsultazione) {
    test::CartellaTemporanea c;
    StatoProgramma stato;
    stato.NomiTabelle = nomiTabellePredefiniti();
    stato.cartellaProgramma = c.cartella();
    test::InterazioneFinta dialoghi;
    // The chooser lists all three files, with "altro.epu" first and the damaged file at index 2.
    ASSERT_TRUE(generatori::generaElenco(c.percorso(QStringLiteral("Regione.EPU")), {2100, 5}));
    ASSERT_TRUE(generatori::generaElenco(c.percorso(QStringLiteral("altro.epu")), {10, 6}));
    test::scriviFile(c.percorso(QStringLiteral("rotto.EPU")), "non è un elenco");

    FinestraListaArchivi lista(stato, dialoghi, nullptr);
    ASSERT_EQ(lista.lista()->count(), 3); // no job: only the price-list tables
    EXPECT_EQ(lista.lista()->item(2)->text(), QStringLiteral("Prezzi"));
    EXPECT_EQ(lista.lista()->currentRow(), 0);

    {
        FinestraSceltaElenco scelta(stato, dialoghi, QStringLiteral("Prezzi"), &lista, nullptr);
        ASSERT_EQ(scelta.elenchi()->count(), 3);
        EXPECT_EQ(scelta.elenchi()->item(0)->text(), QStringLiteral("altro.epu"));
        EXPECT_EQ(stato.pool.corrente(), nullptr);
        // A damaged price list chosen from the list says why it cannot be read.
        scelta.scegli(2);
        ASSERT_EQ(dialoghi.messaggi.size(), 1);
        // The message ends with the error number for an unrecognised format.
        EXPECT_TRUE(dialoghi.messaggi[0].endsWith(QStringLiteral("Number: %1").arg(Errore::FormatoNonRiconosciuto)))
            << dialoghi.messaggi[0].toStdString();
        dialoghi.messaggi.clear();
    }
    EXPECT_EQ(stato.pool.corrente(), nullptr); // closing the chooser puts back the previous archive

    ASSERT_EQ(stato.pool.apri(c.percorso(QStringLiteral("Regione.EPU"))), PoolArchivi::Esito::Aperto);
    const auto prezzi = leggiPerConsultazione(*stato.pool.corrente(), QStringLiteral("Prezzi"));
    ASSERT_TRUE(prezzi) << test::errore(prezzi);
    FinestraConsultaTabella consulta(*prezzi, nullptr);
    EXPECT_EQ(consulta.windowTitle(), QStringLiteral("Elenco codici"));
    // The generated list has 2100 rows, but consultation stops at massimoRigheConsultazione. The
    // first column numbers rows from 1, so row index 1999 shows 2000.
    EXPECT_EQ(consulta.modello()->rowCount(), massimoRigheConsultazione);
    EXPECT_EQ(consulta.modello()->columnCount(), 10); // the number and fields 1-9
    EXPECT_EQ(consulta.modello()->cella(0, 1), QStringLiteral("A.01.001.a"));
    EXPECT_EQ(consulta.modello()->cella(1999, 0), QStringLiteral("2000"));

    // A table with no rows hides the grid and raises no message.
    FinestraConsultaTabella vuota(TabellaConsultata{prezzi->definizione, {}}, nullptr);
    EXPECT_TRUE(vuota.griglia()->isHidden());
    EXPECT_TRUE(dialoghi.messaggi.isEmpty());
}

} // namespace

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
    Errore e;
    ASSERT_TRUE(generatori::generaElenco(c.percorso(QStringLiteral("Regione.EPU")), {2100, 5}, nullptr, &e));
    ASSERT_TRUE(generatori::generaElenco(c.percorso(QStringLiteral("altro.epu")), {10, 6}, nullptr, &e));

    FinestraListaArchivi lista(stato, dialoghi, nullptr);
    ASSERT_EQ(lista.lista()->count(), 3); // no job: only the price-list tables
    EXPECT_EQ(lista.lista()->item(2)->text(), QStringLiteral("Prezzi"));
    EXPECT_EQ(lista.lista()->currentRow(), 0);

    {
        FinestraSceltaElenco scelta(stato, dialoghi, QStringLiteral("Prezzi"), &lista, nullptr);
        ASSERT_EQ(scelta.elenchi()->count(), 2);
        EXPECT_EQ(scelta.elenchi()->item(0)->text(), QStringLiteral("altro.epu"));
        EXPECT_EQ(stato.pool.corrente(), nullptr);
    }
    EXPECT_EQ(stato.pool.corrente(), nullptr); // closing the chooser puts back the previous archive

    ASSERT_EQ(stato.pool.apri(c.percorso(QStringLiteral("Regione.EPU"))), PoolArchivi::Esito::Aperto);
    FinestraConsultaTabella consulta(*stato.pool.corrente(), QStringLiteral("SELECT * FROM Prezzi ORDER BY Sezione, Voce"),
                                     dialoghi, nullptr);
    EXPECT_EQ(consulta.windowTitle(), QStringLiteral("Elenco codici"));
    EXPECT_EQ(consulta.modello()->rowCount(), FinestraConsultaTabella::massimoRighe);
    EXPECT_EQ(consulta.modello()->columnCount(), 10); // the number and fields 1-9
    EXPECT_EQ(consulta.modello()->cella(0, 1), QStringLiteral("A.01.001.a"));
    EXPECT_EQ(consulta.modello()->cella(1999, 0), QStringLiteral("2000"));

    FinestraConsultaTabella vuota(*stato.pool.corrente(), QStringLiteral("SELECT * FROM Prezzi WHERE 0"), dialoghi, nullptr);
    EXPECT_TRUE(vuota.griglia()->isHidden());
    EXPECT_TRUE(dialoghi.messaggi.isEmpty());
    FinestraConsultaTabella errata(*stato.pool.corrente(), QStringLiteral("SELECT * FROM Manca"), dialoghi, nullptr);
    EXPECT_TRUE(errata.griglia()->isHidden());
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].endsWith(QStringLiteral("Number: 3078")));
}

} // namespace

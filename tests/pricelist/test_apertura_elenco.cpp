/*
 * Checks that apriElencoPrezzi opens a price-list archive for writing and refuses a job archive, a
 * text file and a missing path. For the job archive, the error description ends with "non è un
 * elenco prezzi."
 */
#include "pricelist/AperturaElenco.h"
#include "support/Archivi.h"
#include "support/ElencoDiProva.h"

#include <gtest/gtest.h>

using namespace lvx;

TEST(AperturaElenco, SoloUnElencoPrezziSiApre) {
    test::CartellaTemporanea c;
    const QString elenco = test::creaElencoDiProva(c.percorso(QStringLiteral("E.EPU")));
    const auto aperto = apriElencoPrezzi(elenco);
    ASSERT_TRUE(aperto) << test::errore(aperto);
    EXPECT_FALSE((*aperto)->solaLettura());

    const QString lavoro = test::creaLavoro(c.percorso(QStringLiteral("L.LVX")));
    const QString testo = c.percorso(QStringLiteral("T.EPU"));
    test::scriviFile(testo, "non è un archivio");
    for (const QString& rifiutato : {lavoro, testo, c.percorso(QStringLiteral("manca.EPU"))}) {
        SCOPED_TRACE(rifiutato.toStdString());
        EXPECT_FALSE(apriElencoPrezzi(rifiutato));
    }
    const auto diLavoro = apriElencoPrezzi(lavoro);
    ASSERT_FALSE(diLavoro);
    EXPECT_TRUE(diLavoro.errore().descrizione.endsWith(QStringLiteral("non è un elenco prezzi.")));
}

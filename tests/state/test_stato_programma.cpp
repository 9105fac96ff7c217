// The program's data folder and its sample price list.
#include "state/StatoProgramma.h"
#include "support/Archivi.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

TEST(CartellaProgramma, LElencoDiEsempioSiCopiaUnaVoltaSola) {
    test::CartellaTemporanea c;
    const QString esempio = c.percorso(QStringLiteral("Esempio.EPU"));
    const QString segno = c.percorso(QStringLiteral(".esempio-copiato"));

    // A copy that fails is reported and leaves no mark, so the next start tries again.
    const QString mancante = c.percorso(QStringLiteral("non/esiste"));
    const auto fallita = copiaElencoDiEsempio(mancante);
    ASSERT_FALSE(fallita);
    EXPECT_EQ(fallita.errore().numero, Errore::ErroreDisco);
    EXPECT_FALSE(QFile::exists(mancante + QStringLiteral("/.esempio-copiato")));

    ASSERT_TRUE(copiaElencoDiEsempio(c.cartella()));
    EXPECT_TRUE(QFile::exists(segno));
    auto elenco = test::apri(esempio, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(elenco);
    EXPECT_GT(elenco->contaRighe(tabelle::Prezzi).valoreOppure(0), 0);
    elenco.reset();

    // Deleted by the user: not made again.
    ASSERT_TRUE(QFile::remove(esempio));
    ASSERT_TRUE(copiaElencoDiEsempio(c.cartella()));
    EXPECT_FALSE(QFile::exists(esempio));
}

} // namespace

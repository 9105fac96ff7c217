// Where windows are put back: the settings keys, the screens that exist now, the main window's edges.
#include "base/Collocazione.h"
#include "base/FileIni.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Width 7500 twips reads as 500 pixels (7500 / 15) and Alto 1500 as a top of 100; the empty Height
// stays unset, so applicaA keeps the rectangle's own x 10 and height 200.
TEST(Collocazione, LettaEScrittaInTwips) {
    test::CartellaTemporanea c;
    FileIni ini(c.percorso(QStringLiteral("lvx.ini")));
    test::scriviFile(ini.percorso(), "[Finestra]\nWidth=7500\nHeight=\nAlto=1500\nState=1\n");
    const auto chiavi = Collocazione::chiaviFinestra();
    const Collocazione letta = Collocazione::leggi(ini, QStringLiteral("Finestra"), chiavi);
    EXPECT_EQ(letta.larghezza, 500);
    EXPECT_FALSE(letta.altezza); // empty: the window keeps its own
    EXPECT_EQ(letta.applicaA(QRect(10, 20, 300, 200)), QRect(10, 100, 500, 200));
    EXPECT_EQ(letta.statoIniziale(Collocazione::Normale), Collocazione::Normale); // never back minimised

    // A width of 200 pixels would be written as 3000 twips, so finding 7500 still there shows that
    // a maximised window leaves the stored size alone.
    ASSERT_TRUE(Collocazione::scrivi(ini, QStringLiteral("Finestra"), chiavi, QRect(4, 8, 200, 100), Collocazione::Ingrandita));
    EXPECT_EQ(ini.leggiIntero(QStringLiteral("Finestra"), QStringLiteral("State")), Collocazione::Ingrandita);
    EXPECT_EQ(ini.leggiIntero(QStringLiteral("Finestra"), QStringLiteral("Width")), 7500); // size kept for a maximised window
}

TEST(Collocazione, FinestreRiportateDoveSiVedono) {
    const QList<QRect> schermi = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Caso {
        QRect rettangolo;
        QRect atteso;
    };
    const Caso casi[] = {
        {QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},    // on the first screen
        {QRect(2000, 50, 800, 600), QRect(2000, 50, 800, 600)},    // on the second
        {QRect(5000, 3000, 800, 600), QRect(0, 0, 800, 600)},      // a screen that is gone
        {QRect(100, -500, 800, 600), QRect(100, 0, 800, 600)},     // title bar above the screen
    };
    for (const auto& c : casi) {
        const QRect r = riportaSulloSchermo(c.rettangolo, schermi);
        // A window on a screen that is gone may land anywhere visible, so only containment in some
        // screen and the unchanged size are checked, not the position.
        EXPECT_TRUE(schermi[0].contains(r) || schermi[1].contains(r)) << r.x() << "," << r.y();
        EXPECT_EQ(r.size(), c.atteso.size());
    }
    EXPECT_EQ(riportaSulloSchermo(QRect(100, 100, 800, 600), schermi), QRect(100, 100, 800, 600));
    // With no screens known the rectangle comes back untouched.
    EXPECT_EQ(riportaSulloSchermo(QRect(100, 100, 800, 600), {}), QRect(100, 100, 800, 600));
}

TEST(Collocazione, FinestreSecondarieDentroLaPrincipale) {
    const QRect principale(0, 0, 1000, 700);
    // 900 + 300 passes the right edge at 1000, so x becomes 700; 650 + 200 passes the bottom at
    // 700, so y becomes 500.
    EXPECT_EQ(tenutoDentro(QRect(900, 650, 300, 200), principale), QRect(700, 500, 300, 200));
    EXPECT_EQ(tenutoDentro(QRect(-40, -10, 300, 200), principale), QRect(0, 0, 300, 200));
    EXPECT_EQ(tenutoDentro(QRect(900, 650, 300, 200), std::nullopt), QRect(900, 650, 300, 200));
    // Fifteen twips to a pixel: 1200 / 15 = 80, and back again.
    EXPECT_EQ(Collocazione::pixelDaTwips(1200), 80);
    EXPECT_EQ(Collocazione::twipsDaPixel(80), 1200);
}

} // namespace

#include "archive/Archivio.h"
#include "print/Anteprima.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

TEST(Anteprima, NavigazioneEDidascalia) {
    StatoAnteprima una(1);
    ASSERT_TRUE(una.inizia());
    EXPECT_EQ(una.didascalia(), QStringLiteral("Pagina 1"));
    EXPECT_FALSE(una.successiva());
    EXPECT_FALSE(una.ultima());
    EXPECT_EQ(una.didascalia(), QStringLiteral("Pagina 1"));

    StatoAnteprima tre(3);
    tre.inizia();
    EXPECT_TRUE(tre.successiva());
    EXPECT_TRUE(tre.successiva());
    EXPECT_FALSE(tre.successiva());
    EXPECT_EQ(tre.corrente(), 3);
    EXPECT_EQ(tre.didascalia(), QStringLiteral("Pagina 3/3"));
    EXPECT_TRUE(tre.prima());
    EXPECT_FALSE(tre.precedente());
    EXPECT_EQ(tre.didascalia(), QStringLiteral("Pagina 1/3"));

    StatoAnteprima nessuna(0);
    EXPECT_FALSE(nessuna.inizia());
    EXPECT_EQ(nessuna.corrente(), 0);
}

TEST(Anteprima, SuperficieEZoom) {
    const QSizeF a4(11906, 16838);
    const QSizeF larga(1000, 600);
    const QSizeF s = dimensioneSuperficie(a4, larga, 1);
    EXPECT_DOUBLE_EQ(s.height(), 480); // limited by the height
    EXPECT_NEAR(s.width(), 480 * 11906.0 / 16838.0, 1e-9);
    EXPECT_EQ(dimensioneSuperficie(a4, larga, 2), s * 2);
    EXPECT_EQ(scorrimentoVerso(QPointF(11906 / 2.0, 16838 / 4.0), a4), QPointF(500, 250));
}

TEST(Anteprima, IntervalloDiStampa) {
    struct Caso {
        int da, a, pagine;
        bool valido;
    };
    for (const auto& c : {Caso{1, 3, 3, true}, Caso{2, 2, 3, true}, Caso{0, 3, 3, false}, Caso{1, 4, 3, false},
                          Caso{3, 2, 3, false}, Caso{1, 1, 0, false}}) {
        QString m;
        EXPECT_EQ(controllaIntervallo(c.da, c.a, c.pagine, &m), c.valido) << c.da << "-" << c.a << "/" << c.pagine;
        EXPECT_EQ(m.isEmpty(), c.valido);
    }
}

TEST(Anteprima, NomiDeiPdf) {
    EXPECT_EQ(nomePdf(QStringLiteral("/lavori/Scuola.LVX"), QStringLiteral("_Libretto.pdf")), QStringLiteral("/lavori/Scuola_Libretto.pdf"));
    EXPECT_EQ(nomePdf(QStringLiteral("/lavori.2012/Strada.lvx"), QStringLiteral("_SAL.pdf")), QStringLiteral("/lavori.2012/Strada_SAL.pdf"));
    EXPECT_EQ(nomePdf(QStringLiteral("/lavori/Scuola.LVX"), QString()), QString());
}

TEST(Anteprima, TabellaDellePagine) {
    test::CartellaTemporanea c;
    Errore e;
    const QString percorso = test::creaLavoro(c.percorso(QStringLiteral("P.LVX")));
    auto db = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura, &e);
    ASSERT_TRUE(scriviTabellaPagine(*db, 5, &e));
    ASSERT_TRUE(scriviTabellaPagine(*db, 3, &e)); // each preview starts afresh
    const auto righe = db->leggiTabella(QStringLiteral("Stampa"));
    ASSERT_EQ(righe->size(), 3);
    EXPECT_EQ(righe->last().valore(1).toString(), QStringLiteral("3"));
    db.reset();
    auto sola = Archivio::apri(percorso, Archivio::Modo::SolaLettura, &e);
    EXPECT_TRUE(scriviTabellaPagine(*sola, 7, &e)); // a read-only job still previews
    EXPECT_EQ(sola->contaRighe(QStringLiteral("Stampa")).value_or(0), 3);
}

} // namespace

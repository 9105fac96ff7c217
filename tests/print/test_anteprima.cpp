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
    const QString percorso = test::creaLavoro(c.percorso(QStringLiteral("P.LVX")));
    auto db = test::apri(percorso);
    ASSERT_TRUE(scriviTabellaPagine(*db, 5));
    ASSERT_TRUE(scriviTabellaPagine(*db, 3)); // each preview starts afresh
    auto righe = db->interroga(QStringLiteral("SELECT Stampa FROM Stampa ORDER BY Pagina"));
    ASSERT_TRUE(righe);
    QStringList pagine;
    while (righe->next())
        pagine << righe->value(0).toString();
    EXPECT_EQ(pagine, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    righe->finish();
    db.reset();
    auto sola = test::apri(percorso, Archivio::Modo::SolaLettura);
    EXPECT_TRUE(scriviTabellaPagine(*sola, 7)); // a read-only job still previews
    EXPECT_EQ(sola->contaRighe(tabelle::Stampa).valoreOppure(0), 3);
}

} // namespace

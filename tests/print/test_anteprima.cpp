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

TEST(Anteprima, ScaleDellaStampanteEDelFoglio) {
    // Device pixels per twip at a printer's resolution: 1440 twips to the inch.
    for (const auto& [dpi, atteso] : {std::pair{1440.0, 1.0}, {600.0, 600.0 / 1440}, {96.0, 1.0 / 15}})
        EXPECT_DOUBLE_EQ(pixelPerTwip(dpi), atteso) << dpi;

    // The printable area is centred on the sheet.
    EXPECT_EQ(origineStampabile(stampa::FormatoPagina{}), QPointF(240, 240));
    EXPECT_EQ(origineStampabile(stampa::FormatoPagina{1000, 2000, 800, 1900}), QPointF(100, 50));

    // A4 drawn 1190.6 pixels wide: a tenth of a pixel per twip, and a click read back in twips.
    const ScalaAnteprima scala(11906, 1190.6);
    EXPECT_DOUBLE_EQ(scala.pixelPerTwip(), 0.1);
    const QPointF cliccato = scala.inPagina(QPointF(119.06, 50));
    EXPECT_NEAR(cliccato.x(), 1190.6, 1e-9);
    EXPECT_NEAR(cliccato.y(), 500, 1e-9);
    // A surface not laid out yet has no scale and no click to convert.
    EXPECT_EQ(ScalaAnteprima(11906, 0).pixelPerTwip(), 0);
    EXPECT_EQ(ScalaAnteprima(11906, 0).inPagina(QPointF(3, 4)), QPointF(3, 4));
}

TEST(Anteprima, FoglioNellaVistaEPuntoIngranditoAlCentro) {
    const QSizeF a4(11906, 16838);
    // The sheet takes 95% of the visible area on the side that limits it, in the page's proportions.
    const struct {
        QSizeF vista;
        bool limitaAltezza;
    } viste[] = {{QSizeF(1000, 600), true}, {QSizeF(400, 1000), false}};
    for (const auto& v : viste) {
        const QSizeF s = dimensioneSuperficieInVista(a4, v.vista, 1);
        if (v.limitaAltezza)
            EXPECT_DOUBLE_EQ(s.height(), 0.95 * v.vista.height());
        else
            EXPECT_DOUBLE_EQ(s.width(), 0.95 * v.vista.width());
        EXPECT_NEAR(s.width() / s.height(), a4.width() / a4.height(), 1e-12);
        EXPECT_EQ(dimensioneSuperficieInVista(a4, v.vista, 2), s * 2);
    }

    // Zoomed onto a sheet of 806 x 1140 in a view of 400 x 300, the clicked point comes to the middle of
    // the view: the scroll bars stand half a view before it (beyond the ends, the scroll bars clamp).
    const QSizeF superficie(806, 1140);
    const QSizeF vista(400, 300);
    const struct {
        QPointF punto;
        QPoint scorrimento;
    } casi[] = {
        {QPointF(11906 / 2.0, 16838 / 2.0), QPoint(203, 420)},
        {QPointF(11906 / 4.0, 16838 / 4.0), QPoint(1, 135)},
        {QPointF(0, 0), QPoint(-200, -150)},
        {QPointF(20000, -5), QPoint(606, -150)},
    };
    for (const auto& c : casi)
        EXPECT_EQ(posizioneScorrimento(c.punto, a4, superficie, vista), c.scorrimento)
            << c.punto.x() << "," << c.punto.y();
}

TEST(Anteprima, IntervalloDiStampa) {
    struct Caso {
        int da, a, pagine;
        const char* messaggio; // nullptr: the range is valid
    };
    const Caso casi[] = {
        {1, 3, 3, nullptr},
        {2, 2, 3, nullptr},
        {0, 3, 3, "La prima pagina da stampare deve essere almeno 1."},
        {1, 4, 3, "L'ultima pagina da stampare non può superare 3: la stampa ha 3 pagine."},
        {3, 2, 3, "La prima pagina (3) viene dopo l'ultima (2)."},
        {1, 1, 0, "La stampa non ha pagine."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.da << "-" << c.a << "/" << c.pagine);
        const Esito e = controllaIntervallo(c.da, c.a, c.pagine);
        ASSERT_EQ(e.riuscito(), c.messaggio == nullptr);
        if (!e) {
            EXPECT_EQ(e.errore().numero, Errore::ErroreGenerico);
            EXPECT_EQ(e.errore().descrizione, QString::fromUtf8(c.messaggio));
        }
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

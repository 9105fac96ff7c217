// Replay onto a painter, as the preview and the printer do it: a spooled page drawn into an image shows
// its texts where the built-in metrics placed them, in the Liberation fonts, and its lines.
#include "print/SpoolStampa.h"
#include "print/windows/DispositivoPainter.h"
#include "support/Archivi.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;
using lvx::test::CartellaTemporanea;

namespace {

// Device pixels per twip: an A4 page 1190 pixels wide (144 dpi).
constexpr double scala = 0.1;

// Columns and rows of the image holding dark pixels inside a rectangle (pixels), as the smallest box
// around them; an empty rectangle when there are none.
QRect inchiostro(const QImage& immagine, const QRect& zona) {
    QRect box;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (qGray(immagine.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(DispositivoPainter, PaginaDisegnataInUnImmagine) {
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    ASSERT_TRUE(spool.ApriStampa());
    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.ImpostaDimensione(12);
    spool.setUnitaRiga(240);
    spool.setUnitaColonna(120);
    spool.ScriviTestaPagina();
    const QString testo = QStringLiteral("Computo metrico estimativo");
    spool.StampaSinistra(4, 10, 0, testo);
    spool.StampaDestra(8, 90, 0, testo);
    spool.LineaOrizzontale(12, 10, 90, 2);
    ASSERT_TRUE(spool.ChiudiStampa());

    QImage immagine(qRound(spool.formato().larghezza * scala), qRound(spool.formato().altezza * scala),
                    QImage::Format_RGB32);
    immagine.fill(Qt::white);
    {
        QPainter painter(&immagine);
        DispositivoPainter dispositivo(painter, scala);
        ASSERT_TRUE(spool.RiproduciPagina(0, dispositivo));
    }

    CarattereStampa arial;
    arial.dimensione = 12;
    const double larghezza = arial.larghezza(testo) * scala; // pixels
    const double altezza = arial.altezzaRiga() * scala;

    // The left-aligned text: ink from its column, within its row, as wide as the metrics say.
    const QRect sinistra =
        inchiostro(immagine, QRect(0, qRound(4 * 240 * scala), immagine.width(), qRound(altezza)));
    ASSERT_FALSE(sinistra.isEmpty()) << "nessun testo disegnato";
    EXPECT_NEAR(sinistra.left(), 10 * 120 * scala, 2);
    EXPECT_NEAR(sinistra.right(), 10 * 120 * scala + larghezza, 3);

    // The right-aligned one ends at its column.
    const QRect destra =
        inchiostro(immagine, QRect(0, qRound(8 * 240 * scala), immagine.width(), qRound(altezza)));
    ASSERT_FALSE(destra.isEmpty());
    EXPECT_NEAR(destra.right(), 90 * 120 * scala, 3);
    EXPECT_NEAR(destra.width(), sinistra.width(), 2);

    // The line, one pixel at least, across its columns.
    const QRect linea = inchiostro(immagine, QRect(0, qRound(12 * 240 * scala) - 2, immagine.width(), 5));
    EXPECT_NEAR(linea.left(), 10 * 120 * scala, 1);
    EXPECT_NEAR(linea.right(), 90 * 120 * scala, 1);

    // Nothing anywhere else: above the first text and below the line the page is blank.
    EXPECT_TRUE(inchiostro(immagine, QRect(0, 0, immagine.width(), qRound(4 * 240 * scala) - 1)).isEmpty());
    EXPECT_TRUE(inchiostro(immagine, QRect(0, qRound(13 * 240 * scala), immagine.width(),
                                           immagine.height() - qRound(13 * 240 * scala)))
                    .isEmpty());
}

TEST(DispositivoPainter, FamiglieLiberationSenzaHinting) {
    const std::pair<const char*, const char*> casi[] = {
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Un carattere qualsiasi", "Liberation Sans"},
    };
    for (const auto& [nome, schermo] : casi) {
        CarattereStampa carattere;
        carattere.nome = QString::fromUtf8(nome);
        const QFont font = DispositivoPainter::fontSchermo(carattere, 96);
        EXPECT_EQ(font.family(), QString::fromUtf8(schermo)) << nome;
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(schermo))
            << nome << ": carattere non installato";
        EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);
        EXPECT_FALSE(font.kerning());
    }
}

} // namespace

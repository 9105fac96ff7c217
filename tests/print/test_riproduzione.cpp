// Replay of a spooled page: what each record draws, in twips, with its font, its truncation and its
// alignment, as every device receives it.
#include "print/ErroriStampa.h"
#include "print/RiproduzionePagina.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/DispositivoRegistrazione.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;
using lvx::test::CartellaTemporanea;

namespace {

// Each primitive is spooled once, with rows of 240 and columns of 120 twips, so row r lies at
// 240·r and column c at 120·c. Replaying page 0 must give exactly the listed calls, in this order.
TEST(RiproduzionePagina, ChiamateDiUnaPaginaConOgniPrimitiva) {
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    ASSERT_TRUE(spool.ApriStampa());
    // Courier New 10: every character 120 twips wide.
    spool.ImpostaFont(QStringLiteral("Courier New"));
    spool.ImpostaDimensione(10);
    spool.setUnitaRiga(240);
    spool.setUnitaColonna(120);
    spool.ScriviTestaPagina();

    spool.StampaSinistra(1, 2, 0, QStringLiteral("senza limite di larghezza"));
    // A width of 10 columns is 1200 twips. At 120 twips a character exactly ten characters fit,
    // which gives «tagliato a».
    spool.StampaSinistra(2, 2, 10, QStringLiteral("tagliato a dieci colonne"));
    spool.StampaDestra(3, 50, 0, QStringLiteral("fine a colonna 50"));
    // The non-zero third argument moves the expected position to 5400, which is 600 twips left of
    // column 50 (6000).
    spool.StampaDestra(3, 50, 10, QStringLiteral("spostato"));
    // A width of 5 columns is 600 twips, so only «centr» (5 × 120) is kept. The centre stays at
    // column 40, which is 4800 twips.
    spool.StampaCentro(4, 40, 5, QStringLiteral("centrato e tagliato"));
    spool.StampaCentro(4, 40, 0, QStringLiteral("centrato"));
    // In the expected list the fifth argument picks the alignment: 1 is right, 7 and 2 are centre,
    // 0 is left. The three-character string sets the bold, italic and underline marks; here that
    // is bold and italic at size 12.
    spool.StampaTesto(5, 10, 0, 12, 1, QStringLiteral("110"), QStringLiteral("grassetto corsivo"));
    spool.StampaTesto(5, 20, 0, 9, 7, QStringLiteral("001"), QStringLiteral("sottolineato"));
    // Three columns are 360 twips. Two characters take 288 and a third would reach 432, so «ab» is
    // what remains.
    spool.StampaTesto(5, 30, 3, 12, 0, QStringLiteral("000"),
                      QStringLiteral("abcdef")); // 144 twips a character
    spool.StampaTesto(5, 40, 0, 12, 2, QStringLiteral("010"), QStringLiteral("corsivo"));
    // The expected record is back to Courier New 10 with no marks: StampaTesto's font does not
    // outlast its own call.
    spool.StampaSinistra(6, 1, 0, QStringLiteral("dopo StampaTesto"));
    spool.ImpostaGrassetto(true);
    spool.ImpostaSottolineato(true);
    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.ImpostaDimensione(8);
    spool.StampaSinistra(7, 1, 0, QStringLiteral("con\ttab"));
    // The comma becomes a point and thousands are grouped with spaces, giving «1 234 567.5»
    // right-aligned at column 60 (7200).
    spool.StampaNumero(8, 60, QStringLiteral("1234567,5"));
    // No call is expected for this zero: the list goes straight on to the next number.
    spool.StampaNumero(8, 60, QStringLiteral("0"));
    // A double is expected as « 123 456», with a leading space, ending at column 70 (8400).
    spool.StampaNumero(8, 70, 123456.0);
    // The arguments are row, column, row, column, thickness and a last value. Rows 9 and 12 give
    // 2160 and 2880, columns 2 and 30 give 240 and 3600, and the last value 1 adds the shadow.
    spool.StampaRiquadro(9, 2, 12, 30, 2, 1);
    // Corners given in reverse order are passed on as they are, not swapped. The last value 2
    // gives no shadow.
    spool.StampaRiquadro(12, 30, 9, 2, 1, 2);
    spool.LineaOrizzontale(13, 2, 30, 4);
    // Column 31 is 3720 twips, and rows 1 to 13 run from 240 to 3120.
    spool.LineaVerticale(31, 1, 13, 2);
    // The recorded call lists 200 before 100, the reverse of the order of the arguments here.
    spool.StampaImmagine(100, 200, 1440, 720, QStringLiteral("/loghi/at_logo.bmp"));
    // A page-start record in the middle of the page: new units and italic from here on.
    spool.setUnitaRiga(360);
    spool.ImpostaCorsivo(true);
    spool.ScriviTestaPagina();
    // Row 10 at the new 360 twips is 3600. The italic joins the bold and underline that are still
    // set, giving GCS.
    spool.StampaSinistra(10, 1, 0, QStringLiteral("unità nuove"));
    ASSERT_TRUE(spool.ChiudiStampa());

    test::DispositivoRegistrazione registro;
    ASSERT_TRUE(spool.RiproduciPagina(0, registro));
    const QStringList attese{
        QStringLiteral("testo 240 240 sinistra Courier New 10 --- «senza limite di larghezza»"),
        QStringLiteral("testo 240 480 sinistra Courier New 10 --- «tagliato a»"),
        QStringLiteral("testo 6000 720 destra Courier New 10 --- «fine a colonna 50»"),
        QStringLiteral("testo 5400 720 destra Courier New 10 --- «spostato»"),
        QStringLiteral("testo 4800 960 centro Courier New 10 --- «centr»"),
        QStringLiteral("testo 4800 960 centro Courier New 10 --- «centrato»"),
        QStringLiteral("testo 1200 1200 destra Courier New 12 GC- «grassetto corsivo»"),
        QStringLiteral("testo 2400 1200 centro Courier New 9 --S «sottolineato»"),
        QStringLiteral("testo 3600 1200 sinistra Courier New 12 --- «ab»"),
        QStringLiteral("testo 4800 1200 centro Courier New 12 -C- «corsivo»"),
        QStringLiteral("testo 120 1440 sinistra Courier New 10 --- «dopo StampaTesto»"),
        QStringLiteral("testo 120 1680 sinistra Arial 8 G-S «con\ttab»"),
        QStringLiteral("testo 7200 1920 destra Arial 8 G-S «1 234 567.5»"),
        QStringLiteral("testo 8400 1920 destra Arial 8 G-S « 123 456»"),
        QStringLiteral("riquadro 240 2160 3600 2880 2 ombra"),
        QStringLiteral("riquadro 3600 2880 240 2160 1"),
        QStringLiteral("linea 240 3120 3600 3120 4"),
        QStringLiteral("linea 3720 240 3720 3120 2"),
        QStringLiteral("immagine 200 100 1440 720 /loghi/at_logo.bmp"),
        QStringLiteral("testo 120 3600 sinistra Arial 8 GCS «unità nuove»"),
    };
    EXPECT_EQ(registro.chiamate, attese);
}

// Worked numbers: the bottom shadow lies at 2880 + 0.1·240 = 2904 and runs from 240 + 0.35·120 =
// 282 to 3600 + 0.1·120 = 3612. The right shadow lies at x 3612 and runs from 2160 + 0.25·240 =
// 2220 down to 2904.
TEST(RiproduzionePagina, OmbraDelRiquadroSuCartaEAnteprima) {
    // Rows of 240 and columns of 120 twips: the shadow lies 0.1 of a unit beyond the bottom and right
    // edges, from 0.35 columns and 0.25 rows in.
    const RiquadroStampa r{QPointF(240, 2160), QPointF(3600, 2880), 2, true, 240, 120};
    const auto linee = r.lineeOmbra();
    EXPECT_EQ(linee[0], QLineF(282, 2904, 3612, 2904));
    EXPECT_EQ(linee[1], QLineF(3612, 2220, 3612, 2904));
    // The rectangle spans the two corners: 3600 − 240 = 3360 wide and 2880 − 2160 = 720 high.
    EXPECT_EQ(r.rettangolo(), QRectF(240, 2160, 3360, 720));
}

// A blank name and a zero size keep the font name and size of the previous record. The units and
// the three style flags are still taken from the new record.
TEST(RiproduzionePagina, TestaDiPaginaConNomeVuotoODimensioneZero) {
    test::DispositivoRegistrazione registro;
    RiproduzionePagina riproduzione(registro);
    riproduzione.esegui(TestaPagina{200, 100, QStringLiteral("Times New Roman"), 11, true, false, false});
    riproduzione.esegui(TestaPagina{300, 150, QStringLiteral("  "), 0, false, true, true});
    EXPECT_EQ(riproduzione.unitaRiga(), 300);
    EXPECT_EQ(riproduzione.unitaColonna(), 150);
    CarattereStampa atteso;
    atteso.nome = QStringLiteral("Times New Roman");
    atteso.dimensione = 11;
    atteso.sottolineato = true;
    atteso.corsivo = true;
    EXPECT_EQ(riproduzione.carattere(), atteso);
}

TEST(RiproduzionePagina, TroncamentoAllaLarghezza) {
    // The longest beginning whose width is at most the limit; a text that fits is left whole.
    CarattereStampa arial;
    arial.dimensione = 9;
    const QString testo = QStringLiteral("Calcestruzzo per strutture di fondazione");
    // The limits run from zero to past the width of the whole text. Each cut must be a prefix that
    // fits within the limit, and one more character must exceed it.
    for (const double limite : {0.0, 500.0, 1234.5, 5000.0}) {
        const QString tagliato = troncaTesto(testo, arial, limite);
        EXPECT_TRUE(testo.startsWith(tagliato));
        EXPECT_LE(arial.larghezza(tagliato), limite);
        if (tagliato.size() < testo.size()) {
            EXPECT_GT(arial.larghezza(testo.left(tagliato.size() + 1)), limite) << limite;
        }
    }
    EXPECT_EQ(troncaTesto(testo, arial, 5000), testo);
    // At zero width not even one character fits.
    EXPECT_TRUE(troncaTesto(testo, arial, 0).isEmpty());
}

// Replay fails while the report is still open, for an index past the last page, and when the page
// file is gone. No failing replay reaches the device.
TEST(RiproduzionePagina, PaginaMancante) {
    CartellaTemporanea base;
    SpoolStampa spool(FormatoPagina{}, base.cartella());
    ASSERT_TRUE(spool.ApriStampa());
    spool.ScriviTestaPagina();
    spool.StampaSinistra(1, 1, 0, QStringLiteral("x"));
    test::DispositivoRegistrazione registro;
    const Esito aperta = spool.RiproduciPagina(0, registro);
    ASSERT_FALSE(aperta) << "stampa ancora aperta";
    EXPECT_EQ(aperta.errore().numero, errorePaginaAssente) << "stampa ancora aperta";
    ASSERT_TRUE(spool.ChiudiStampa());

    const Esito fuori = spool.RiproduciPagina(1, registro);
    ASSERT_FALSE(fuori);
    EXPECT_EQ(fuori.errore().numero, errorePaginaAssente);
    // The message counts pages from 1: index 1 is page 2 of a report with a single page.
    EXPECT_EQ(fuori.errore().descrizione,
              QStringLiteral("La pagina 2 non fa parte della stampa (pagine da 1 a 1)."));

    ASSERT_TRUE(QFile::remove(spool.percorsoPagina(0)));
    const Esito mancante = spool.RiproduciPagina(0, registro);
    ASSERT_FALSE(mancante);
    // A missing file is reported as a file error, not as a missing page, and the message names the
    // file.
    EXPECT_EQ(mancante.errore().numero, erroreFileStampa);
    EXPECT_TRUE(mancante.errore().descrizione.contains(QStringLiteral("~ZRK0000.Tmp")))
        << mancante.errore().descrizione.toStdString();
    EXPECT_TRUE(registro.chiamate.isEmpty());
}

} // namespace

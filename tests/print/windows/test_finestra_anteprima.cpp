// The preview window and printing, offscreen: the same pages reach the printer and the PDF writer.
#include "print/EsportazionePdf.h"
#include "print/ProvaDiStampa.h"
#include "print/SpoolStampa.h"
#include "print/windows/FinestraAnteprima.h"
#include "base/FileIni.h"
#include "support/Archivi.h"
#include "support/ControlloPdf.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;

namespace {

// A report of some pages of numbered lines.
void rapporto(SpoolStampa& spool, int pagine) {
    ASSERT_TRUE(spool.ApriStampa());
    spool.ImpostaFont(QStringLiteral("Arial Narrow"));
    spool.ImpostaDimensione(9);
    // The row unit is the text height and the column unit the width of "M", taken after the font
    // and size are set so that the measurements are those of 9-point Arial Narrow.
    spool.setUnitaRiga(spool.altezzaTesto());
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    spool.ScriviTestaPagina();
    for (int p = 1; p <= pagine; ++p) {
        spool.StampaCentro(2, 40, 0, QStringLiteral("Pagina %1 del computo").arg(p));
        for (int r = 0; r < 5; ++r)
            spool.StampaSinistra(4 + r, 5, 0, QStringLiteral("Riga %1.%2 scavo àè €").arg(p).arg(r + 1));
        spool.LineaOrizzontale(10, 5, 60, 1);
        // A page break is written only between pages, so 3 pages make 2 calls to NuovaPagina and
        // the spool ends with 3 pages, as the "Pagina 3/3" caption later expects.
        if (p < pagine) {
            ASSERT_TRUE(spool.NuovaPagina());
        }
    }
    ASSERT_TRUE(spool.ChiudiStampa());
}

// Splits on any run of whitespace and drops empty pieces, so two PDFs whose writers space or break
// lines differently still compare word by word.
QStringList parole(const QString& testo) {
    return testo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

TEST(FinestraAnteprima, NavigazioneEZoom) {
    test::CartellaTemporanea c;
    SpoolStampa spool(FormatoPagina{}, c.cartella());
    rapporto(spool, 3);
    test::InterazioneFinta dialoghi;
    FinestraAnteprima f(spool, dialoghi, {});
    f.resize(800, 600);
    f.show();
    QApplication::processEvents();
    // The first page's caption carries no "/total", while later pages show "n/3".
    EXPECT_EQ(f.didascaliaNavigatore(), QStringLiteral("Pagina 1"));
    EXPECT_FALSE(f.pulsantePdf()->isVisible()); // no PDF name: no export
    QTest::keyClick(&f, Qt::Key_PageDown);
    QTest::keyClick(&f, Qt::Key_PageDown);
    EXPECT_EQ(f.didascaliaNavigatore(), QStringLiteral("Pagina 3/3"));
    // A third PageDown from the last page leaves the current page at 3, so navigation stops at the
    // end instead of wrapping around.
    QTest::keyClick(&f, Qt::Key_PageDown);
    EXPECT_EQ(f.stato().corrente(), 3);
    QTest::keyClick(&f, Qt::Key_PageUp);
    EXPECT_EQ(f.didascaliaNavigatore(), QStringLiteral("Pagina 2/3"));

    const QSize normale = f.dimensioneSuperficie();
    // The first zoomSu doubles the surface width, even at a point far outside the page, and the
    // second call at the origin brings back the exact original size; the width is compared within
    // 1 pixel to allow for rounding.
    f.zoomSu(QPointF(5000, 8000));
    EXPECT_EQ(f.stato().zoom(), 2);
    EXPECT_NEAR(f.dimensioneSuperficie().width(), 2 * normale.width(), 1);
    f.zoomSu(QPointF(0, 0));
    EXPECT_EQ(f.dimensioneSuperficie(), normale);

    // The page as the user sees it: white, with ink where the text and rules are.
    const QImage immagine = f.findChild<SuperficiePagina*>()->grab().toImage();
    // Samples every second pixel in both directions and counts as ink any pixel whose gray level
    // is below 128.
    int scuri = 0;
    for (int y = 0; y < immagine.height(); y += 2)
        for (int x = 0; x < immagine.width(); x += 2)
            scuri += qGray(immagine.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(scuri, 20);
    // The pixel at (1,1) lies in the page margin and must be pure white.
    EXPECT_EQ(qGray(immagine.pixel(1, 1)), 255);
}

TEST(FinestraAnteprima, SenzaPagineUnMessaggio) {
    test::CartellaTemporanea c;
    SpoolStampa spool(FormatoPagina{}, c.cartella());
    ASSERT_TRUE(spool.ApriStampa());
    ASSERT_TRUE(spool.ChiudiStampa());
    ASSERT_EQ(spool.numeroPagine(), 0);
    test::InterazioneFinta dialoghi;
    // With zero pages, mostra reports through the fake interaction a single message saying the
    // spool has no pages, and opens nothing.
    FinestraAnteprima::mostra(spool, dialoghi, {}, nullptr); // returns at once: no modal window
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(QStringLiteral("non contiene pagine")));
}

TEST(StampaPagine, StampanteEScrittorePdfDannoLeStessePagine) {
    test::CartellaTemporanea c;
    SpoolStampa spool(FormatoPagina{}, c.cartella());
    rapporto(spool, 3);

    const QString daStampante = c.percorso(QStringLiteral("stampante.pdf"));
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(daStampante);
    const Esito stampata = StampaPagine(spool, stampante, 1, 3);
    ASSERT_TRUE(stampata) << stampata.errore().descrizione.toStdString();

    const QString daScrittore = c.percorso(QStringLiteral("scrittore.pdf"));
    ASSERT_TRUE(EsportaPDF(spool, 1, 3, daScrittore, QString()));

    // Both routes must produce 3 pages and the same word list, and the euro sign must survive the
    // text extraction of the printer's PDF.
    EXPECT_EQ(test::campoInfo(daStampante, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(test::campoInfo(daScrittore, QStringLiteral("Pages")), QStringLiteral("3"));
    const QStringList a = parole(test::testoPdf(daStampante));
    const QStringList b = parole(test::testoPdf(daScrittore));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a.contains(QStringLiteral("€")));

    QPrinter altra(QPrinter::HighResolution);
    altra.setOutputFormat(QPrinter::PdfFormat);
    altra.setOutputFileName(c.percorso(QStringLiteral("fuori.pdf")));
    // The range 2–4 exceeds the 3 pages, and the refusal comes before the printer writes anything,
    // so fuori.pdf never appears.
    const Esito fuori = StampaPagine(spool, altra, 2, 4); // checked before any job starts
    ASSERT_FALSE(fuori);
    EXPECT_EQ(fuori.errore().numero, Errore::ErroreGenerico);
    EXPECT_EQ(fuori.errore().descrizione,
              QStringLiteral("L'ultima pagina da stampare non può superare 3: la stampa ha 3 pagine."));
    EXPECT_FALSE(QFile::exists(c.percorso(QStringLiteral("fuori.pdf"))));
}

TEST(FinestraAnteprima, EsportazioneFallitaLasciaLAnteprimaAperta) {
    test::CartellaTemporanea c;
    SpoolStampa spool(FormatoPagina{}, c.cartella());
    rapporto(spool, 1);
    test::InterazioneFinta dialoghi;
    FinestraAnteprima::Impostazioni imp;
    // The folder does not exist, so the export has to fail.
    imp.nomePdf = c.percorso(QStringLiteral("manca/cartella/Lavoro_LVX.pdf"));
    FinestraAnteprima f(spool, dialoghi, imp);
    f.show();
    // isVisibleTo is used because the button's visibility is checked relative to the window; the
    // button appears only when a PDF name is set.
    EXPECT_TRUE(f.pulsantePdf()->isVisibleTo(&f));
    EXPECT_FALSE(f.esportaPdf());
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].startsWith(QStringLiteral("The following Error occurred:")));
    EXPECT_FALSE(QFile::exists(imp.nomePdf));
}

} // namespace

namespace {

TEST(FinestraAnteprima, UnPdfEsistenteSiSostituisceSoloSeLUtenteLoConferma) {
    test::CartellaTemporanea c;
    SpoolStampa spool(FormatoPagina{}, c.cartella());
    rapporto(spool, 2);
    test::InterazioneFinta dialoghi;
    FinestraAnteprima::Impostazioni imp;
    imp.nomePdf = c.percorso(QStringLiteral("Lavoro_LVX.pdf"));
    test::scriviFile(imp.nomePdf, "firmato");
    FinestraAnteprima f(spool, dialoghi, imp);
    // The first answer refuses the overwrite, so the existing file keeps its bytes.
    dialoghi.risposte.push_back(false);
    EXPECT_FALSE(f.esportaPdf());
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_EQ(dialoghi.domande[0], QStringLiteral("Il file %1 esiste già. Vuoi sostituirlo?").arg(imp.nomePdf));
    EXPECT_EQ(test::contenuto(imp.nomePdf), QByteArray("firmato"));
    // The second answer accepts, and the file is replaced by a PDF in which problemiPdf finds
    // nothing.
    dialoghi.risposte.push_back(true);
    f.esportaPdf();
    EXPECT_EQ(test::problemiPdf(imp.nomePdf), QString());
}

} // namespace

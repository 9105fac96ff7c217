/*
 * Checks the print test page end to end: with the layout read from an INI file, it fills a spool
 * with one page, exports that page to PDF and looks for the expected texts. A malformed layout
 * section must instead make the preparation fail.
 */
#include "print/EsportazionePdf.h"
#include "print/ProvaDiStampa.h"
#include "print/SpoolStampa.h"
#include "base/FileIni.h"
#include "support/Archivi.h"
#include "support/ControlloPdf.h"

#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;

namespace {

TEST(provaDiStampa, UnaPaginaChiaraFinoAlPdf) {
    test::CartellaTemporanea c;
    FileIni ini(c.percorso(QStringLiteral("lvx.ini"))); // no layout of its own: the shipped one serves
    SpoolStampa spool(FormatoPagina{}, c.cartella());
    const Esito preparata = provaDiStampa(spool, ini);
    ASSERT_TRUE(preparata) << preparata.errore().descrizione.toStdString();
    EXPECT_EQ(spool.numeroPagine(), 1);

    const QString pdf = c.percorso(QStringLiteral("Prova_di_stampa.pdf"));
    const Esito esportato = EsportaPDF(spool, 1, 1, pdf, QString());
    ASSERT_TRUE(esportato) << esportato.errore().descrizione.toStdString();
    // An empty report from the PDF check counts as a file without problems.
    EXPECT_EQ(test::problemiPdf(pdf), QString());
    const QString testo = test::testoPdf(pdf);
    // Accented letters, the euro sign and an Italian-formatted number test that characters survive
    // intact into the PDF text.
    for (const char* atteso : {"PROVA DI STAMPA", "Tabella di prova delle impostazioni di stampa", "Descrizione",
                               "Quantità", "Scavo di sbancamento", "1.450,00", "Totale", "àèéìòù €",
                               "Grassetto corsivo", "Times New Roman", "Àbc"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
}

TEST(provaDiStampa, LayoutErratoRifiutaLaStampa) {
    test::CartellaTemporanea c;
    FileIni ini(c.percorso(QStringLiteral("lvx.ini")));
    // The section sets a column count but no "Align" entry, and the error must name both the
    // section and that key.
    test::scriviFile(ini.percorso(), "[Prova di stampa]\nNcol=5\n");
    SpoolStampa spool(FormatoPagina{}, c.cartella());
    const Esito preparata = provaDiStampa(spool, ini);
    ASSERT_FALSE(preparata);
    const Errore& e = preparata.errore();
    EXPECT_TRUE(e.descrizione.contains(QStringLiteral("[Prova di stampa]")));
    EXPECT_TRUE(e.descrizione.contains(QStringLiteral("\"Align\"")));
    // A refused layout leaves the spool without any page.
    EXPECT_EQ(spool.numeroPagine(), 0);
}

} // namespace

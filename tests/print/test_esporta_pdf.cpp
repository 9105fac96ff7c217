// The PDF export of a spooled report: a valid file whose text a reader gets back, texts where the page
// layout put them (narrow fonts narrow), boxes with their shadow, the logo, the file name, and the
// cases where nothing is written.
#include "base/FileIni.h"
#include "print/Anteprima.h"
#include "print/DispositivoPdf.h"
#include "print/ErroriStampa.h"
#include "print/EsportazionePdf.h"
#include "print/MetricheTesto.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/ControlloPdf.h"
#include "support/ControlloPdfA.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;
using lvx::test::CartellaTemporanea;

namespace {

// Points per twip in the PDF: positions go through centimetres at 567 twips each.
constexpr double puntiPerTwip = 72.0 / 2.54 / 567.0;

// A 2 x 2 24-bit BMP.
QByteArray bmpMinimo() {
    QByteArray d(54 + 16, '\0');
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(d.size(), d.data() + 2);
    qToLittleEndian<quint32>(54, d.data() + 10);
    qToLittleEndian<quint32>(40, d.data() + 14);
    qToLittleEndian<qint32>(2, d.data() + 18);
    qToLittleEndian<qint32>(2, d.data() + 22);
    qToLittleEndian<quint16>(1, d.data() + 26);
    qToLittleEndian<quint16>(24, d.data() + 28);
    for (int i = 54; i < d.size(); ++i)
        d[i] = char(i * 37);
    return d;
}

class EsportazionePdfTest : public ::testing::Test {
protected:
    // Two pages of report furniture in the fonts the reports use.
    void spoolaRapporto() {
        ASSERT_TRUE(spool.ApriStampa());
        spool.ImpostaFont(QStringLiteral("Arial"));
        spool.ImpostaDimensione(10);
        spool.setUnitaRiga(240);
        spool.setUnitaColonna(120);
        spool.ScriviTestaPagina();
        spool.StampaTesto(2, 4, 0, 13, 0, QStringLiteral("100"), QStringLiteral("LIBRETTO DELLE MISURE"));
        spool.StampaSinistra(4, 4, 0, QStringLiteral("Città di Forlì – perché è così"));
        spool.StampaDestra(5, 90, 0, QStringLiteral("€ 1.234,56"));
        spool.StampaCentro(6, 50, 0, QStringLiteral("Centrato"));
        spool.ImpostaFont(QStringLiteral("Arial Narrow"));
        spool.StampaSinistra(7, 4, 0, QStringLiteral("Strettissimo"));
        spool.ImpostaFont(QStringLiteral("Times New Roman"));
        spool.StampaTesto(8, 4, 0, 10, 0, QStringLiteral("011"), QStringLiteral("Corsivo sottolineato"));
        spool.ImpostaFont(QStringLiteral("Courier New"));
        spool.StampaSinistra(9, 4, 0, QStringLiteral("Disegnato in Arial"));
        spool.StampaRiquadro(10, 4, 14, 60, 2, 1);
        spool.LineaOrizzontale(15, 4, 90, 4);
        spool.StampaImmagine(0, 0, 1440, 720, QStringLiteral("ignorato: il PDF usa il logo"));
        spool.NuovaPagina();
        spool.StampaSinistra(1, 4, 0, QStringLiteral("Seconda pagina àèìòù ÀÈÌÒÙ"));
        ASSERT_TRUE(spool.ChiudiStampa());
    }

    // Exports pages prima to ultima, and checks what every exported file must pass.
    void esporta(const QString& pdf, int prima, int ultima, const QString& logo = {}) {
        const Esito esportato = EsportaPDF(spool, prima, ultima, pdf, logo);
        ASSERT_TRUE(esportato) << esportato.errore().descrizione.toStdString();
        EXPECT_EQ(test::problemiPdf(pdf), QString());
        EXPECT_TRUE(test::testoPdf(pdf).contains(QString::fromUtf8("Città di Forlì – perché è così")));
    }

    CartellaTemporanea cartella;
    SpoolStampa spool{FormatoPagina{}, cartella.cartella()};
};

TEST_F(EsportazionePdfTest, FileValidoConITestiDellaStampa) {
    spoolaRapporto();
    const QString pdf =
        nomePdf(cartella.percorso(QStringLiteral("Scuola.LVX")), QStringLiteral("_Libretto.pdf"));
    EXPECT_EQ(pdf, cartella.percorso(QStringLiteral("Scuola_Libretto.pdf")));
    test::scriviFile(pdf, "un file precedente dello stesso nome");

    esporta(pdf, 1, 2, fileLogo(cartella.percorso(QStringLiteral("programma"))));
    EXPECT_EQ(test::campoInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_EQ(test::campoInfo(pdf, QStringLiteral("Title")), pdf);
    EXPECT_TRUE(test::campoInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("595.2 x 842")));

    const QString testo = test::testoPdf(pdf);
    for (const char* atteso :
         {"LIBRETTO DELLE MISURE", "Città di Forlì – perché è così", "€ 1.234,56", "Centrato", "Strettissimo",
          "Corsivo sottolineato", "Disegnato in Arial", "Seconda pagina àèìòù ÀÈÌÒÙ"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\nin:\n" << testo.toStdString();

    // Fonts by name: Times, Arial Narrow (its own face, unscaled), bold and italic keys.
    const QByteArray byte = test::pdfDecompresso(pdf);
    EXPECT_TRUE(byte.contains("/ArialB 13 Tf"));
    EXPECT_TRUE(byte.contains("/TNRI 10 Tf"));
    EXPECT_TRUE(byte.contains("/ArialN 10 Tf\r\n"));
    EXPECT_FALSE(byte.contains(" Tz\r\n"));
    // The underlined text has its rule, as long as the text, just under its baseline.
    const QRegularExpression sottolineato(QStringLiteral(
        "([\\d.]+) ([\\d.]+) Td\\r\\n\\(Corsivo sottolineato\\) Tj\\r\\nET\\r\\n[\\d.]+ w\\r\\n"
        "([\\d.]+) ([\\d.]+) m\\r\\n([\\d.]+) ([\\d.]+) l\\r\\nS"));
    const auto m = sottolineato.match(QString::fromLatin1(byte));
    ASSERT_TRUE(m.hasMatch());
    const auto n = [&](int i) { return m.captured(i).toDouble(); };
    EXPECT_NEAR(n(3), n(1), 0.01);
    EXPECT_NEAR(n(2) - n(4), 0.106 * 10, 0.05);
    EXPECT_EQ(n(4), n(6));
    EXPECT_NEAR(n(5) - n(3),
                metriche::larghezzaTesto(metriche::Famiglia::TimesNewRoman, metriche::Stile::Corsivo, 10,
                                         QStringLiteral("Corsivo sottolineato")),
                0.05);
    EXPECT_FALSE(byte.contains("/Img1")) << "nessun logo nella cartella del programma";
}

TEST_F(EsportazionePdfTest, TestiDoveLiHaMessiLImpaginazione) {
    spoolaRapporto();
    const QString pdf = cartella.percorso(QStringLiteral("posizioni.pdf"));
    esporta(pdf, 1, 1);

    // Left-aligned from its column, right-aligned to its column, centred on its column (in points).
    const auto parola = [&](const char* p) { return test::riquadroParola(pdf, QString::fromUtf8(p)); };
    const auto citta = parola("Città");
    ASSERT_TRUE(citta.trovata);
    EXPECT_NEAR(citta.xMin, 4 * 120 * puntiPerTwip, 0.3);
    const auto euro = parola("1.234,56");
    ASSERT_TRUE(euro.trovata);
    EXPECT_NEAR(euro.xMax, 90 * 120 * puntiPerTwip, 0.3);
    const auto centrato = parola("Centrato");
    ASSERT_TRUE(centrato.trovata);
    EXPECT_NEAR((centrato.xMin + centrato.xMax) / 2, 50 * 120 * puntiPerTwip, 0.3);

    // Arial Narrow is drawn as narrow as the layout measured it.
    const auto stretto = parola("Strettissimo");
    ASSERT_TRUE(stretto.trovata);
    const double narrow = metriche::larghezzaTesto(metriche::Famiglia::ArialNarrow, metriche::Stile::Normale,
                                                   10, QStringLiteral("Strettissimo"));
    const double arial = metriche::larghezzaTesto(metriche::Famiglia::Arial, metriche::Stile::Normale, 10,
                                                  QStringLiteral("Strettissimo"));
    EXPECT_NEAR(stretto.xMax - stretto.xMin, narrow, 0.3);
    EXPECT_LT(narrow, arial - 5);

    // The baseline lies one font size below the top of the text's row: row 4 of 240 twips, 10 points.
    // The word's box runs from above the baseline down to just below it (poppler measures from the top).
    const double baseline = 4 * 240 * puntiPerTwip + 10 * 0.0353 * 72 / 2.54;
    EXPECT_GT(citta.yMax, baseline - 0.5);
    EXPECT_LT(citta.yMax, baseline + 3);
    EXPECT_LT(citta.yMin, baseline - 5);
}

TEST_F(EsportazionePdfTest, RiquadroConOmbraELinee) {
    spoolaRapporto();
    const QString pdf = cartella.percorso(QStringLiteral("riquadro.pdf"));
    esporta(pdf, 1, 1);
    const QString byte = QString::fromLatin1(test::pdfDecompresso(pdf));

    // The box (rows 10-14, columns 4-60) as a stroked rectangle from its lower-left corner, then its
    // shadow at twice the width: from that corner to 0.1 cm right of the box and 0.05 cm down, then up
    // the right side.
    const QRegularExpression riquadro(
        QStringLiteral("([\\d.]+) w\\r\\nn\\r\\n([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+) re\\r\\nS\\r\\n"
                       "([\\d.]+) w\\r\\n([\\d.]+) ([\\d.]+) m\\r\\n([\\d.]+) ([\\d.]+) l\\r\\n"
                       "([\\d.]+) ([\\d.]+) l\\r\\nS\\r\\n"));
    const auto m = riquadro.match(byte);
    ASSERT_TRUE(m.hasMatch());
    const auto n = [&](int i) { return m.captured(i).toDouble(); };
    const double cm = 72 / 2.54;
    const double altezzaPagina = 29.7 * cm;
    EXPECT_NEAR(n(1), 2 * puntiPerTwip, 0.001);
    EXPECT_NEAR(n(2), 4 * 120 * puntiPerTwip, 0.002);
    EXPECT_NEAR(n(3), altezzaPagina - 14 * 240 * puntiPerTwip, 0.002);
    EXPECT_NEAR(n(4), 56 * 120 * puntiPerTwip, 0.002);
    EXPECT_NEAR(n(5), 4 * 240 * puntiPerTwip, 0.002);
    EXPECT_NEAR(n(6), 4 * puntiPerTwip, 0.001);
    EXPECT_NEAR(n(7), n(2), 0.002);
    EXPECT_NEAR(n(8), n(3), 0.002);
    EXPECT_NEAR(n(9), n(2) + n(4) + 0.1 * cm, 0.002);
    EXPECT_NEAR(n(10), n(3) - 0.05 * cm, 0.002);
    EXPECT_NEAR(n(11), n(9), 0.002);
    EXPECT_NEAR(n(12), n(3) + n(5) - 0.05 * cm, 0.002);
}

TEST_F(EsportazionePdfTest, LogoDellaCartellaDelProgramma) {
    spoolaRapporto();
    const QString programma = cartella.percorso(QStringLiteral("programma"));
    ASSERT_TRUE(QDir().mkpath(programma));
    test::scriviFile(fileLogo(programma), bmpMinimo());
    const QString pdf = cartella.percorso(QStringLiteral("logo.pdf"));
    esporta(pdf, 1, 2, fileLogo(programma));
    const QByteArray byte = test::pdfDecompresso(pdf);
    EXPECT_TRUE(byte.contains("/Subtype /Image"));
    EXPECT_EQ(byte.count("/Img1 Do"), 1) << "solo la pagina con il record dell'immagine";
}

TEST_F(EsportazionePdfTest, NienteFileQuandoLEsportazioneNonPuoRiuscire) {
    spoolaRapporto();
    const QString pdf = cartella.percorso(QStringLiteral("rapporto.pdf"));
    struct Caso {
        const char* nome;
        int prima, ultima;
        QString file;
        int numero;
    };
    const Caso casi[] = {
        {"pagina oltre la fine", 1, 3, pdf, errorePaginaAssente},
        {"pagina zero", 0, 1, pdf, errorePaginaAssente},
        {"intervallo rovesciato", 2, 1, pdf, errorePaginaAssente},
        {"stampa senza nome PDF", 1, 2, QString(), erroreFileStampa},
        {"cartella inesistente", 1, 2, cartella.percorso(QStringLiteral("manca/rapporto.pdf")),
         erroreFileStampa},
    };
    for (const Caso& c : casi) {
        const Esito esportato = EsportaPDF(spool, c.prima, c.ultima, c.file, QString());
        ASSERT_FALSE(esportato) << c.nome;
        const Errore& e = esportato.errore();
        EXPECT_EQ(e.numero, c.numero) << c.nome << ": " << e.descrizione.toStdString();
        EXPECT_FALSE(e.descrizione.isEmpty()) << c.nome;
        EXPECT_FALSE(QFile::exists(pdf)) << c.nome;
    }

    // A page file lost half-way: the error names it and an older PDF of the same name stays as it was.
    test::scriviFile(pdf, "versione precedente");
    ASSERT_TRUE(QFile::remove(spool.percorsoPagina(1)));
    const Esito esportato = EsportaPDF(spool, 1, 2, pdf, QString());
    ASSERT_FALSE(esportato);
    const Errore& e = esportato.errore();
    EXPECT_EQ(e.numero, erroreFileStampa);
    EXPECT_TRUE(e.descrizione.contains(QStringLiteral("~ZRK0001.Tmp"))) << e.descrizione.toStdString();
    EXPECT_EQ(test::contenuto(pdf), QByteArray("versione precedente"));
    EXPECT_EQ(QDir(cartella.cartella()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("rapporto.pdf")});
    EXPECT_TRUE(QDir(cartella.cartella()).entryList({QStringLiteral(".lvx-*")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(EsportazionePdfTest, PdfADaImpostazioni) {
    // Only PDFA=0 turns the archival form off; the fonts are embedded either way.
    const std::pair<const char*, bool> casi[] = {{nullptr, true}, {"1", true}, {"0", false}, {"si", true}};
    for (const auto& [valore, atteso] : casi) {
        SCOPED_TRACE(valore ? valore : "assente");
        const QString percorsoIni = cartella.percorso(QStringLiteral("lvx.ini"));
        QFile::remove(percorsoIni);
        FileIni ini(percorsoIni);
        if (valore) {
            ASSERT_TRUE(ini.ScriviIni(QStringLiteral("Main"), QStringLiteral("PDFA"), QString::fromLatin1(valore)));
        }
        EXPECT_EQ(pdfAImpostato(ini), atteso);
    }
    spoolaRapporto();
    for (const bool pdfA : {true, false}) {
        const QString pdf = cartella.percorso(pdfA ? QStringLiteral("a.pdf") : QStringLiteral("b.pdf"));
        ASSERT_TRUE(EsportaPDF(spool, 1, 2, pdf, QString(), pdfA));
        const QStringList violazioni = test::violazioniPdfA(pdf);
        EXPECT_EQ(violazioni.isEmpty(), pdfA) << violazioni.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(violazioni.filter(QStringLiteral("carattere")).isEmpty());
    }
}

TEST(DispositivoPdf, ChiaviDeiFont) {
    const struct {
        const char* nome;
        bool grassetto, corsivo;
        const char* chiave;
    } casi[] = {
        {"Times New Roman", false, false, "TNR"}, {"Times New Roman", true, true, "TNRBI"},
        {"Arial", true, false, "ArialB"},         {"Arial", false, true, "ArialI"},
        {"Arial Narrow", false, false, "ArialN"}, {"Arial Narrow", true, true, "ArialNBI"},
        {"Courier New", false, false, "Cour"},    {"Courier New", true, false, "CourB"},
        {"Symbol", false, true, "SymI"},          {"Verdana", true, false, "ArialB"},
    };
    for (const auto& c : casi) {
        CarattereStampa carattere;
        carattere.nome = QString::fromUtf8(c.nome);
        carattere.grassetto = c.grassetto;
        carattere.corsivo = c.corsivo;
        carattere.sottolineato = true; // never part of the key
        EXPECT_EQ(DispositivoPdf::chiaveFont(carattere), QString::fromUtf8(c.chiave)) << c.nome;
    }
}

} // namespace

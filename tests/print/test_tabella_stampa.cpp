// Table headers and closings drawn from a layout section, checked on the replayed page.
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"
#include "base/FileIni.h"
#include "support/Archivi.h"
#include "support/DispositivoRegistrazione.h"

#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;

namespace {

// Writes a one-section ini file in a temporary folder, reads section Prova back and returns the
// layout. The titolo bytes go right after the section header, so an empty array gives no title.
LayoutTabella layoutDiProva(const QByteArray& titolo) {
    test::CartellaTemporanea c;
    FileIni ini(c.percorso(QStringLiteral("lvx.ini")));
    test::scriviFile(ini.percorso(), "[Prova]\n" + titolo +
                                         "Ncol=2\nAlign=01\nPosiz=1020\nNtit=2\n"
                                         "Titoli01=\"    0 0001 Descrizione\"\n"
                                         "Titoli02=\"    0 0101 Sul confine\"\n"
                                         "Finco=1\nFinco01=\"  1.5 0002 2\"\n"
                                         "Fincv=3\nFincv01=\"    0 00 1\"\nFincv02=\"    1 01 1\"\nFincv03=\"    0 02 1\"\n");
    const auto l = leggiLayoutTabella(ini, QStringLiteral("Prova"));
    EXPECT_TRUE(l) << l.errore().descrizione.toStdString();
    // If reading fails, the failed expectation is recorded and an empty layout is returned so the
    // test can still run.
    return l.valoreOppure(LayoutTabella{});
}

// Each test starts with an open spool in Courier New 10, with rows of 240 and columns of 120
// twips, after a page-start record.
class TabellaStampaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(spool.ApriStampa());
        spool.ImpostaFont(QStringLiteral("Courier New"));
        spool.ImpostaDimensione(10);
        spool.setUnitaRiga(240);
        spool.setUnitaColonna(120);
        spool.ScriviTestaPagina();
    }
    // Closes the report and replays page 0, so call it once per test, after all drawing is done.
    QStringList pagina() {
        EXPECT_TRUE(spool.ChiudiStampa());
        test::DispositivoRegistrazione r;
        EXPECT_TRUE(spool.RiproduciPagina(0, r));
        return r.chiamate;
    }
    test::CartellaTemporanea base;
    // base is declared before spool, so it is built first and its folder already exists when the
    // spool receives it.
    SpoolStampa spool{FormatoPagina{}, base.cartella()};
};

TEST_F(TabellaStampaTest, IntestazioneEChiusura) {
    const LayoutTabella layout = layoutDiProva({});
    double riga = 5;
    // A header from row 5 across columns 10 to 40 gives boundaries at 10, 20 and 40, alignments 0
    // and 1, and base row 6.
    const IntestazioneStampata t = IntestazioneTabella(spool, layout, riga, 10, 40);
    EXPECT_EQ(t.confini, (QList<double>{10, 20, 40}));
    EXPECT_EQ(t.allineamenti, (QList<int>{0, 1}));
    EXPECT_DOUBLE_EQ(t.rigaBase, 6);
    EXPECT_DOUBLE_EQ(riga, 7.5); // the lowest header rule
    riga = 10;
    // The closing starts at row 10 and leaves the row at 11.
    ChiusuraTabella(spool, layout, riga, t.rigaBase, t.confini);
    EXPECT_DOUBLE_EQ(riga, 11);

    const QStringList c = pagina();
    QStringList linee, testi;
    for (const QString& s : c)
        (s.startsWith(QStringLiteral("linea")) ? linee : testi) << s;
    EXPECT_EQ(linee, (QStringList{
                         QStringLiteral("linea 1200 1800 4800 1800 2"), // header rule at row 6 + 1.5
                         QStringLiteral("linea 1200 1440 1200 2760 1"), // column rules from the base row...
                         QStringLiteral("linea 2400 1680 2400 2760 1"), // ...or from their own offset below it
                         QStringLiteral("linea 4800 1440 4800 2760 1"),
                         QStringLiteral("linea 1200 2760 4800 2760 2"), // closing line half a row below row 11
                     }));
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi[0].startsWith(QStringLiteral("testo 1800 "))) << testi[0].toStdString(); // centred on 15 columns
    EXPECT_TRUE(testi[0].endsWith(QStringLiteral("«Descrizione»")));
    EXPECT_TRUE(testi[1].startsWith(QStringLiteral("testo 2400 "))) << testi[1].toStdString(); // on a boundary
}

TEST_F(TabellaStampaTest, UnTitoloLungoRiservaUnaSolaRigaInPiu) {
    const QByteArray lungo = "Titolo=" + QByteArray("Riepilogo delle lavorazioni eseguite ").repeated(4) + "\n";
    const LayoutTabella layout = layoutDiProva(lungo);
    QString conteggio = layout.titolo;
    // The title is counted on a copy at 30 columns and takes more than two lines.
    ASSERT_GT(spool.ContaRighe(30, conteggio), 2); // it wraps to several lines
    double riga = 5;
    const IntestazioneStampata t = IntestazioneTabella(spool, layout, riga, 10, 40);
    // Worked: 5 + 2 + 1 + 1 = 9 however many lines the title wraps to, against 6 without a title.
    EXPECT_DOUBLE_EQ(t.rigaBase, 5 + 2 + 1 + 1);
    // After the title the spool's font is back to size 10 and not bold.
    EXPECT_DOUBLE_EQ(spool.carattere().dimensione, 10); // the font comes back
    EXPECT_FALSE(spool.carattere().grassetto);
    const QStringList c = pagina();
    int righeTitolo = 0;
    for (const QString& s : c)
        righeTitolo += s.contains(QStringLiteral("Courier New 11 G")) ? 1 : 0;
    EXPECT_GE(righeTitolo, 3);
}

} // namespace

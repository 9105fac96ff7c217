// The body paginator every report builds on, and the page list its options give.
#include "print/ElencoPagine.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/PagineSpool.h"

#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;

namespace {

// Converts the UTF-8 literals of the cases to QString, so accented and non-ASCII inputs reach the
// parser intact.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// An empty or blank choice accepts every page. Ranges include both ends, and an empty item between
// two commas ("3-3,,7") is skipped rather than refused.
TEST(ElencoPagine, LetturaDelleScelte) {
    const struct {
        const char* testo;
        std::vector<int> dentro, fuori;
    } casi[] = {{"", {1, 2, 5000}, {}},
                {"  ", {1, 7}, {}},
                {"2, 4, 8-15", {2, 4, 8, 12, 15}, {1, 3, 5, 16}},
                {"3-3,,7", {3, 7}, {2, 4, 8}},
                {"1-20000", {1, 12345, 20000}, {20001}}};
    for (const auto& c : casi) {
        const auto e = ElencoPagine::leggi(t(c.testo));
        ASSERT_TRUE(e) << c.testo;
        for (int p : c.dentro)
            EXPECT_TRUE(e->contiene(p)) << c.testo << " " << p;
        for (int p : c.fuori)
            EXPECT_FALSE(e->contiene(p)) << c.testo << " " << p;
    }
    // A reversed range, a range open at either end, a word, a semicolon, a chained range, page
    // zero, a decimal and a digit outside ASCII are all refused. Each refusal carries the same
    // fixed opening phrase.
    for (const char* errato : {"5-2", "3-", "-3", "due", "2;4", "1-2-3", "0", "2.5", "١"}) {
        const auto e = ElencoPagine::leggi(t(errato));
        ASSERT_FALSE(e) << errato;
        EXPECT_TRUE(e.errore().descrizione.startsWith(t("Indicazione pagine di stampa errata"))) << errato;
    }
}

// A body whose pages have a heading down to row 3 and a closing rule: texts and totals go on from page
// to page.
class Corpo : public ::testing::Test {
protected:
    // Row and column units are set to the height of a line and the width of "M" at Arial 9. The
    // rows and columns used in prepara are therefore counted in lines and character widths.
    void SetUp() override {
        ASSERT_TRUE(spool.ApriStampa());
        spool.ImpostaFont(t("Arial"));
        spool.ImpostaDimensione(9);
        spool.setUnitaRiga(spool.altezzaTesto());
        spool.setUnitaColonna(spool.larghezzaTesto(t("M")));
        spool.ScriviTestaPagina();
    }
    // The header writes the page number on row 1 and moves the body to row 3. The footer goes down
    // one row and draws a rule of thickness 2 from column 1 to 50. Both lambdas capture corpo by
    // reference to read its current page.
    void prepara(ImpaginatoreCorpo& corpo) {
        corpo.setPagina({[&](double& riga) {
                             spool.StampaSinistra(1, 1, 0, QStringLiteral("Pagina %1").arg(corpo.pagina()));
                             riga = 3;
                         },
                         [&](double& riga) {
                             riga += 1;
                             spool.LineaOrizzontale(riga, 1, 50, 2);
                         }});
    }
    // Pages are indexed from 0. Texts come out in the order righePagina returns them, so the
    // header text comes first.
    QStringList testi(int pagina) {
        QStringList r;
        for (const auto& riga : test::righePagina(spool, pagina))
            for (const auto& [colonna, testo] : riga.testi)
                r << testo;
        return r;
    }

    // Members are built in declaration order, so the temporary folder exists before the spool is
    // created in it.
    test::CartellaTemporanea c;
    SpoolStampa spool{FormatoPagina{}, c.cartella()};
};

TEST_F(Corpo, UnParagrafoProsegueSottoLIntestazioneDellaPaginaDopo) {
    ImpaginatoreCorpo corpo(spool, {}, 1);
    prepara(corpo);
    ASSERT_TRUE(corpo.seOltre(10)); // the first line always starts a page
    QString parole;
    for (int i = 1; i <= 60; ++i)
        parole += QStringLiteral("parola%1 ").arg(i);
    corpo.paragrafo(1, 12, 8, parole, SpoolStampa::ModoSinistra);
    corpo.fine();
    ASSERT_TRUE(spool.ChiudiStampa());
    ASSERT_GE(spool.numeroPagine(), 3);
    QString letto;
    for (int p = 0; p < spool.numeroPagine(); ++p) {
        const QStringList pagina = testi(p);
        // No page is excluded here, so page index p prints as "Pagina p+1".
        EXPECT_EQ(pagina.first(), QStringLiteral("Pagina %1").arg(p + 1));
        // The header is dropped and the rest is joined. Comparing simplified text ignores where
        // the lines broke.
        letto += pagina.mid(1).join(u' ') + u' ';
    }
    EXPECT_EQ(letto.simplified(), parole.simplified());
}

// The last page carries nothing: its totals go nowhere.
TEST_F(Corpo, ITotaliSiRiportanoSoloSeNonSonoZeroELePagineEscluseNonSiScrivono) {
    ImpaginatoreCorpo corpo(spool, *ElencoPagine::leggi(t("2-3, 5")), 1);
    prepara(corpo);
    RiportoPagina riporto;
    riporto.colonnaEtichetta = 2;
    // The total is printed at column 40 with a comma as decimal separator, as the expected "12,50"
    // shows.
    riporto.valori = {{40, t("0.00")}};
    corpo.setRiporto(riporto);
    corpo.interruzione();
    corpo.interruzione(); // nothing carried yet: no line on page 1
    corpo.totali()[0] = 12.5;
    corpo.interruzione();
    corpo.totali()[0] = 20;
    corpo.interruzione();
    corpo.interruzione();
    corpo.totali()[0] = 31;
    corpo.fine();
    ASSERT_TRUE(spool.ChiudiStampa());
    // Pages 1 and 4 are laid out but not written: pages 2, 3 and 5 remain.
    ASSERT_EQ(spool.numeroPagine(), 3);
    // The first break opens page 1 and the second closes it with a zero total. From then on, each
    // break writes "A riportare" with the current total on the page it closes and "Riporto" on the
    // next page: 12.5 carries from 2 to 3, and 20 carries from 3 to 4 and from 4 to 5.
    EXPECT_EQ(testi(0).join(u'|').toStdString(), "Pagina 2|A   r i p o r t a r e|12,50");
    EXPECT_EQ(testi(1).join(u'|').toStdString(), "Pagina 3|R i p o r t o|12,50|A   r i p o r t a r e|20,00");
    EXPECT_EQ(testi(2).join(u'|').toStdString(), "Pagina 5|R i p o r t o|20,00");
}

} // namespace

// The furniture the register, statements and summary will share: the page's end with the footnote of
// the general discount, the heading with and without its page number and authority, the signatures.
#include "base/FileIni.h"
#include "documents/ArredoDocumento.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"
#include "support/PagineSpool.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

// Only page 0 is read, its texts joined with |, so the contains checks see the whole page as one
// string.
QString testi(const stampa::SpoolStampa& spool) {
    QStringList tutti;
    for (const test::RigaTesti& r : test::righePagina(spool, 0))
        for (const auto& [colonna, testo] : r.testi)
            tutti << testo;
    return tutti.join(u'|');
}

TEST(ArredoDocumento, ChiusuraIntestazioneEFirme) {
    const FileIni ini(t(":/lvx.ini"));
    const auto layout = layoutPerStampa(ini, t("Libretto delle Misure"));
    ASSERT_TRUE(layout);
    struct Caso {
        ModoRibasso modo;
        bool senzaTesta;
        bool soloCentro;
    };
    // The general discount prints with the heading and all three signatures; the item-discounted
    // mode prints without the heading and with the centre signature only.
    for (const Caso caso : {Caso{ModoRibasso::RibassoGenerale, false, false}, Caso{ModoRibasso::VociRibassate, true, true}}) {
        SCOPED_TRACE(static_cast<int>(caso.modo));
        ContestoDocumento c;
        c.contratto.modo = caso.modo;
        c.testiContratto.enteAppaltante = t("Comune di Forlì");
        c.testiContratto.lavoriDi = t("Scuola");
        c.testi = QStringList(testoDocumento::Quanti);
        c.testi[testoDocumento::FirmaSinistra] = t("Sinistra");
        c.testi[testoDocumento::FirmaCentro] = t("Centro");
        c.testi[testoDocumento::FirmaDestra] = t("Destra");
        stampa::SpoolStampa spool;
        ASSERT_TRUE(spool.ApriStampa());
        // The geometry from impostaBaseDocumento places both the heading and the signatures, and
        // the page header is written before the heading.
        const GeometriaDocumento g = impostaBaseDocumento(spool);
        spool.ScriviTestaPagina();
        IntestazioneDocumento i;
        i.pagina = 7;
        i.titolo = t("REGISTRO");
        i.senzaTesta = caso.senzaTesta;
        IntestazionePagina(spool, c, g, i);
        double riga = 8.5;
        // The table heading starts at row 8.5; ChiusuraPagina draws the end of the page at row 20
        // from that heading's base row and column edges.
        const auto intestazione = stampa::IntestazioneTabella(spool, *layout, riga, 4, g.c);
        riga = 20;
        ChiusuraPagina(spool, c, *layout, riga, intestazione.rigaBase, intestazione.confini);
        BloccoFirme(spool, c.firme(), g, riga, 3, caso.soloCentro);
        ASSERT_TRUE(spool.ChiudiStampa());

        const QString stampati = testi(spool);
        const bool generale = caso.modo == ModoRibasso::RibassoGenerale;
        // The footnote about prices gross of the discount and the safety costs appears only with
        // the general discount.
        EXPECT_EQ(stampati.contains(t("(*) N.B. I prezzi indicati sono al lordo del ribasso d'asta e della sicurezza")),
                  generale);
        // The page number and the authority appear only when the heading is printed; the title is
        // printed in both cases.
        EXPECT_EQ(stampati.contains(t("Pagina n. 7")), !caso.senzaTesta);
        EXPECT_EQ(stampati.contains(t("Comune di Forlì")), !caso.senzaTesta);
        EXPECT_TRUE(stampati.contains(t("REGISTRO")));
        EXPECT_TRUE(stampati.contains(t("Centro")));
        EXPECT_EQ(stampati.contains(t("Sinistra")), !caso.soloCentro);
        // One signature line for the centre alone, three otherwise.
        EXPECT_EQ(stampati.count(t("_____________________________")), caso.soloCentro ? 1 : 3);
        EXPECT_EQ(test::fuoriAreaStampabile(spool), QStringList());
    }
}

} // namespace

/*
 * Checks the reader that builds a table layout from one INI section. A valid section yields the
 * title, the column count, the alignments, the column edges, the heading titles, the horizontal
 * lines and the vertical lines. Any missing or malformed key makes the read fail with a message
 * naming both the section and the key. The helper that takes the leading number of a positional
 * field is tested on its own.
 */
#include "print/LayoutTabella.h"
#include "base/FileIni.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Positional values keep their leading blanks inside quotes (the reader drops the quotes).
const char* sezioneValida = "[Prova]\n"
                            "Titolo=Tabella di prova\n"
                            "Ncol=2\n"
                            "Align=01\n"
                            "Posiz=1020\n"
                            "Ntit=2\n"
                            "Titoli01=\"    0 0001 Descrizione\"\n"
                            "Titoli02=\"    0 0101 Sul confine\"\n"
                            "Finco=1\n"
                            "Finco01=\"  1.5 0002 2\"\n"
                            "Fincv=3\n"
                            "Fincv01=\"    0 00 1\"\n"
                            "Fincv02=\"    1 01 1\"\n"
                            "Fincv03=\"    0 02 1\"\n";

TEST(LayoutTabella, SezioneValida) {
    test::CartellaTemporanea c;
    FileIni ini(c.percorso(QStringLiteral("lvx.ini")));
    test::scriviFile(ini.percorso(), sezioneValida);
    // The section is asked for as "prova" while the file says "[Prova]", and it is still found.
    const auto t = leggiLayoutTabella(ini, QStringLiteral("prova"));
    ASSERT_TRUE(t) << t.errore().descrizione.toStdString();
    EXPECT_EQ(t->titolo, QStringLiteral("Tabella di prova"));
    EXPECT_EQ(t->colonne(), 2);
    // Align holds one digit per column, "01" giving 0 and 1.
    EXPECT_EQ(t->allineamenti, (QList<int>{0, 1}));
    // With Posiz=1020 and bounds 10 and 40, the two columns give three edges: 10, 20 and 40.
    EXPECT_EQ(t->confini(10, 40), (QList<double>{10, 20, 40}));
    ASSERT_EQ(t->titoli.size(), 2);
    // The field "0101" gives first and last column 1, so this title covers a single column on the
    // boundary.
    EXPECT_EQ(t->titoli[1].primo, 1);
    EXPECT_EQ(t->titoli[1].ultimo, 1);
    EXPECT_EQ(t->titoli[1].testo, QStringLiteral("Sul confine"));
    ASSERT_EQ(t->linee.size(), 1);
    // Finco01 "  1.5 0002 2" gives row 1.5, last column 2 and thickness 2.
    EXPECT_DOUBLE_EQ(t->linee[0].riga, 1.5);
    EXPECT_EQ(t->linee[0].ultimo, 2);
    EXPECT_DOUBLE_EQ(t->linee[0].spessore, 2);
    ASSERT_EQ(t->verticali.size(), 3);
    EXPECT_DOUBLE_EQ(t->verticali[1].riga, 1);
    EXPECT_EQ(t->verticali[1].indice, 1);
}

// Each case swaps one line of the valid section, and an empty replacement deletes the key
// outright.
TEST(LayoutTabella, OgniChiaveMancanteOErrataRifiutaLaStampaNominandola) {
    struct Caso {
        const char* sostituisci; // a line of the valid section
        const char* con;
        const char* chiave;      // the key the message must name
    };
    // Ntit=3 with only two titles present blames the missing Titoli03, not Ntit. A title ending at
    // column 07 goes beyond the two columns and is refused.
    const Caso casi[] = {
        {"Ncol=2\n", "", "Ncol"},
        {"Ncol=2\n", "Ncol=due\n", "Ncol"},
        {"Ncol=2\n", "Ncol=0\n", "Ncol"},
        {"Align=01\n", "Align=0\n", "Align"},
        {"Align=01\n", "Align=03\n", "Align"},
        {"Posiz=1020\n", "Posiz=10\n", "Posiz"},
        {"Posiz=1020\n", "Posiz=0000\n", "Posiz"},
        {"Posiz=1020\n", "Posiz=10xx\n", "Posiz"},
        {"Ntit=2\n", "", "Ntit"},
        {"Ntit=2\n", "Ntit=3\n", "Titoli03"},
        {"Titoli02=\"    0 0101 Sul confine\"\n", "Titoli02=\"    0 0107 Oltre\"\n", "Titoli02"},
        {"Finco=1\n", "Finco=-1\n", "Finco"},
        {"Fincv=3\n", "", "Fincv"},
        {"Fincv03=\"    0 02 1\"\n", "Fincv03=\"    0 09 1\"\n", "Fincv03"},
    };
    test::CartellaTemporanea c;
    FileIni ini(c.percorso(QStringLiteral("lvx.ini")));
    // The same file is rewritten for every case, so each read sees exactly one change.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.chiave);
        QByteArray testo(sezioneValida);
        testo.replace(caso.sostituisci, caso.con);
        test::scriviFile(ini.percorso(), testo);
        const auto t = leggiLayoutTabella(ini, QStringLiteral("Prova"));
        ASSERT_FALSE(t);
        const Errore& e = t.errore();
        EXPECT_TRUE(e.descrizione.contains(QStringLiteral("[Prova]"))) << e.descrizione.toStdString();
        EXPECT_TRUE(e.descrizione.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(caso.chiave))))
            << e.descrizione.toStdString();
    }
    // A section absent from the file is named in brackets as well.
    const auto manca = leggiLayoutTabella(ini, QStringLiteral("Manca"));
    ASSERT_FALSE(manca);
    EXPECT_TRUE(manca.errore().descrizione.contains(QStringLiteral("[Manca]")));
}

// Leading blanks are skipped and the number stops at the first character that cannot extend it, so
// "3.2.1" gives 3.2. A field that does not start with a number, or is empty, gives 0.
TEST(LayoutTabella, NumeroInizialeDeiCampiPosizionali) {
    EXPECT_DOUBLE_EQ(numeroIniziale(QStringLiteral("  1.5")), 1.5);
    EXPECT_DOUBLE_EQ(numeroIniziale(QStringLiteral("-2 ")), -2);
    EXPECT_DOUBLE_EQ(numeroIniziale(QStringLiteral("x1")), 0);
    EXPECT_DOUBLE_EQ(numeroIniziale(QStringLiteral("")), 0);
    EXPECT_DOUBLE_EQ(numeroIniziale(QStringLiteral("3.2.1")), 3.2);
}

} // namespace

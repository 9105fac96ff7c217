/*
 * Drives the print dialog, the text viewer and the cell zoom window directly, without user input.
 * The dialog drops blank printer names and accepts a page range only when it is in order and
 * within the report, answering each refusal with a message and a beep. The viewer decodes a
 * Windows-1252 file, and the zoom window shows a cell's full text under its column title.
 */
#include "print/windows/FinestreStampa.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

TEST(FinestraStampa, SceltaDellaStampanteEIntervallo) {
    test::InterazioneFinta dialoghi;
    FinestraStampa f({QStringLiteral("Ufficio"), QStringLiteral(" "), QStringLiteral("Cantiere")},
                     QStringLiteral("Cantiere"), 1, 12, 12, dialoghi);
    // After the blank name is dropped, row 0 is "Ufficio", and "Cantiere" is preselected because
    // it was passed as the current printer.
    ASSERT_EQ(f.elenco()->count(), 2); // blank names are not printers
    EXPECT_EQ(f.elenco()->currentItem()->text(), QStringLiteral("Cantiere"));
    EXPECT_EQ(f.daPagina()->text(), QStringLiteral("1"));
    EXPECT_EQ(f.aPagina()->text(), QStringLiteral("12"));

    f.aPagina()->setText(QStringLiteral("13"));
    f.conferma();
    EXPECT_FALSE(f.scelta()); // beyond the report: refused before any job starts
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(QStringLiteral("12 pagine"))) << dialoghi.messaggi[0].toStdString();

    f.daPagina()->setText(QStringLiteral("5"));
    f.aPagina()->setText(QStringLiteral("3"));
    // A start page after the end page is refused as well; each refusal adds one message and one
    // beep, so there are now two of each.
    f.conferma();
    EXPECT_FALSE(f.scelta());
    EXPECT_EQ(dialoghi.messaggi.size(), 2);
    EXPECT_EQ(dialoghi.beep_, 2);

    // The start box still holds 5 from the previous attempt, so the accepted range is 5 to 7.
    f.elenco()->setCurrentRow(0);
    f.aPagina()->setText(QStringLiteral("7"));
    f.conferma();
    ASSERT_TRUE(f.scelta());
    EXPECT_EQ(f.scelta()->stampante, QStringLiteral("Ufficio"));
    EXPECT_EQ(f.scelta()->da, 5);
    EXPECT_EQ(f.scelta()->a, 7);

    FinestraStampa chiusa({QStringLiteral("Ufficio")}, QString(), 1, 3, 3, dialoghi);
    chiusa.reject(); // closed with the window button: nothing to print
    EXPECT_FALSE(chiusa.scelta());
}

TEST(FinestraMostra, TestoWindows1252) {
    test::CartellaTemporanea c;
    test::scriviFile(c.percorso(QStringLiteral("stampa.out")), "Citt\xe0 \x80 1.000\r\nseconda riga\r\n");
    FinestraMostra m(QStringLiteral("Esportazione"), c.percorso(QStringLiteral("stampa.out")));
    EXPECT_TRUE(m.letto());
    // The file's bytes must come back as the expected Unicode text, with each CRLF turned into LF.
    EXPECT_EQ(m.testo(), QStringLiteral("Città € 1.000\nseconda riga\n"));
    FinestraMostra manca(QStringLiteral("x"), c.percorso(QStringLiteral("manca.out")));
    // A missing file leaves letto() false instead of showing an empty text.
    EXPECT_FALSE(manca.letto());
}

TEST(FinestraZoom, TestoInteroDellaCella) {
    FinestraZoom z(QStringLiteral("DESCRIZIONE"),
                   QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici"));
    EXPECT_EQ(z.windowTitle(), QStringLiteral("DESCRIZIONE"));
    EXPECT_EQ(z.testo(), QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici"));
}

} // namespace

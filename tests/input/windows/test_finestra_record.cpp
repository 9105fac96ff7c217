// A record window declared through the binder, driven from the keyboard offscreen.
#include "archive/Archivio.h"
#include "input/windows/FinestraRecord.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

class FinestraRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        Errore e;
        db = Archivio::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))), Archivio::Modo::LetturaScrittura, &e);
        ASSERT_TRUE(db);
    }
    static void mostra(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QLineEdit* riga(FinestraRecord& f, int i) { return qobject_cast<QLineEdit*>(f.campo(i)); }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestraRecordTest, ChiaveDaTastieraInvioComeTabEDataCompletata) {
    FinestraRecord f(*db, dialoghi, QStringLiteral("Libretto delle misure"), 1, LegameRecord::Disposizione::ChiaveComposta);
    f.aggiungiCampo(QStringLiteral("Libretto"), QStringLiteral("IOL"), 4);
    f.aggiungiCampo(QStringLiteral("Misura"), QStringLiteral("LOL"), 6);
    f.aggiungiCampo(QStringLiteral("Data"), QStringLiteral("TOLD"), 10);
    f.aggiungiCampo(QStringLiteral("Sezione"), QStringLiteral("AOL"), 1);
    f.aggiungiCampo(QStringLiteral("Voce"), QStringLiteral("AOL"), 20);
    f.aggiungiCampo(QStringLiteral("Annotazioni"), QStringLiteral("MOL"), 0);
    f.completa();
    mostra(f);
    EXPECT_FALSE(f.pulsanteMemorizza()->isEnabled());

    f.campo(0)->setFocus();
    QTest::keyClicks(f.campo(0), QStringLiteral("1,")); // "," refused in a book number
    EXPECT_EQ(riga(f, 0)->text(), QStringLiteral("1"));
    QTest::keyClick(f.campo(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.campo(1));
    QTest::keyClicks(f.campo(1), QStringLiteral("12"));
    QTest::keyClick(f.campo(1), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f.campo(2));
    EXPECT_TRUE(f.pulsanteMemorizza()->isEnabled()); // the key was read: a new record
    EXPECT_FALSE(f.pulsanteElimina()->isEnabled());

    QTest::keyClicks(f.campo(2), QStringLiteral("31022011"));
    QTest::keyClick(f.campo(2), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.campo(2)); // impossible date: the focus stays
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("31022011"));
    riga(f, 2)->clear();
    QTest::keyClicks(f.campo(2), QStringLiteral("25122011"));
    QTest::keyClick(f.campo(2), Qt::Key_Return);
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("25/12/2011"));
    QTest::keyClicks(f.campo(3), QStringLiteral("1"));
    QTest::keyClick(f.campo(3), Qt::Key_Return);
    QTest::keyClicks(f.campo(4), QStringLiteral("A.01.001.a"));
    QTest::keyClick(f.campo(4), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.campo(5));
    QTest::keyClicks(f.campo(5), QStringLiteral("prima riga"));
    QTest::keyClick(f.campo(5), Qt::Key_Return); // a new line, not the next box
    QTest::keyClicks(f.campo(5), QStringLiteral("seconda"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(f.campo(5))->toPlainText(), QStringLiteral("prima riga\nseconda"));
    EXPECT_TRUE(f.modificato());

    dialoghi.risposte = {true};
    f.pulsanteMemorizza()->click();
    EXPECT_EQ(dialoghi.domande, QStringList(QStringLiteral("Confermi memorizzazione modifiche?")));
    const auto r = db->cerca(QStringLiteral("Libretto delle misure"), {QStringLiteral("   1    12")});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valore(3).toString(), QStringLiteral("2011-12-25"));
    EXPECT_EQ(r->valore(6).toString(), QStringLiteral("prima riga\nseconda"));
    EXPECT_TRUE(f.pulsanteElimina()->isEnabled());
    EXPECT_FALSE(f.modificato());
    f.ombra(3)->setText(QStringLiteral("LAVORAZIONI"));
    f.ValidaTutti(false); // empties the companion labels only
    EXPECT_EQ(f.ombra(3)->text(), QString());
    EXPECT_EQ(riga(f, 3)->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.close()); // nothing pending: no question
    EXPECT_EQ(dialoghi.domande.size(), 1);
}

TEST_F(FinestraRecordTest, NumeriFiltratiMostratiEMemorizzatiComeNumeri) {
    FinestraRecord f(*db, dialoghi, QStringLiteral("Blocchi"), 0, LegameRecord::Disposizione::Diretta);
    f.aggiungiCampo(QStringLiteral("Blocco"), QStringLiteral("IOL"), 4);
    f.aggiungiCampo(QStringLiteral("Descrizione"), QStringLiteral("AOL"), 60);
    f.aggiungiCampo(QStringLiteral("Importo"), QStringLiteral("DOL"), 14);
    f.aggiungiCampo(QStringLiteral("ID"), QStringLiteral("DOL"), 14);
    f.completa();
    mostra(f);

    f.campo(0)->setFocus();
    QTest::keyClicks(f.campo(0), QStringLiteral("2"));
    QTest::keyClick(f.campo(0), Qt::Key_Return);
    QTest::keyClicks(f.campo(1), QStringLiteral("Secondo lotto"));
    QTest::keyClick(f.campo(1), Qt::Key_Return);
    QTest::keyClicks(f.campo(2), QStringLiteral("1234.5.6")); // "." is ","; the second one is refused
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("1234,56"));
    riga(f, 2)->selectAll();
    riga(f, 2)->insert(QStringLiteral("1.234,50")); // pasted text meets the same filter
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("1234,56"));
    QTest::keyClick(f.campo(2), Qt::Key_Return);
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("1 234.56")); // shown readable once left
    f.campo(2)->setFocus();
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("1234,56")); // and plain again while edited

    // Closing with changes runs the save step; declining it closes without writing.
    dialoghi.risposte = {true};
    EXPECT_TRUE(f.close());
    const auto r = db->cerca(QStringLiteral("Blocchi"), {2});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valore(1).toString(), QStringLiteral("Secondo lotto"));
    EXPECT_DOUBLE_EQ(r->valore(2).toDouble(), 1234.56);
    EXPECT_TRUE(r->valore(3).isNull());
}

TEST_F(FinestraRecordTest, TornareAllaChiaveDiUnRecordModificatoChiedeDiSalvare) {
    FinestraRecord f(*db, dialoghi, QStringLiteral("Blocchi"), 0, LegameRecord::Disposizione::Diretta);
    f.aggiungiCampo(QStringLiteral("Blocco"), QStringLiteral("IOL"), 4);
    f.aggiungiCampo(QStringLiteral("Descrizione"), QStringLiteral("AOL"), 60);
    f.completa();
    mostra(f);
    f.campo(0)->setFocus();
    QTest::keyClicks(f.campo(0), QStringLiteral("1"));
    QTest::keyClick(f.campo(0), Qt::Key_Return);
    EXPECT_EQ(riga(f, 1)->text(), QStringLiteral("UNICA"));
    riga(f, 1)->selectAll();
    QTest::keyClicks(f.campo(1), QStringLiteral("LOTTO UNICO"));

    // Back to the key to load another block: what was typed is saved first, on confirmation.
    dialoghi.risposte = {true};
    QTest::keyClick(f.campo(1), Qt::Key_Backtab);
    QApplication::processEvents();
    EXPECT_EQ(dialoghi.domande, QStringList(QStringLiteral("Confermi memorizzazione modifiche?")));
    EXPECT_EQ(db->cerca(QStringLiteral("Blocchi"), {1})->valore(1).toString(), QStringLiteral("LOTTO UNICO"));
    EXPECT_FALSE(f.modificato());

    // Declined: the record counts as unchanged and is not asked about again.
    QTest::keyClick(f.campo(0), Qt::Key_Tab);
    riga(f, 1)->selectAll();
    QTest::keyClicks(f.campo(1), QStringLiteral("ALTRO"));
    dialoghi.risposte = {false};
    QTest::keyClick(f.campo(1), Qt::Key_Backtab);
    QApplication::processEvents();
    EXPECT_EQ(dialoghi.domande.size(), 2);
    EXPECT_FALSE(f.modificato());
    EXPECT_EQ(db->cerca(QStringLiteral("Blocchi"), {1})->valore(1).toString(), QStringLiteral("LOTTO UNICO"));
    EXPECT_TRUE(f.close());
    EXPECT_EQ(dialoghi.domande.size(), 2);
}

TEST_F(FinestraRecordTest, UnSalvataggioFallitoNonChiudeLaFinestra) {
    FinestraRecord f(*db, dialoghi, QStringLiteral("Blocchi"), 0, LegameRecord::Disposizione::Diretta);
    f.aggiungiCampo(QStringLiteral("Blocco"), QStringLiteral("IOL"), 6); // wider than an Integer holds
    f.aggiungiCampo(QStringLiteral("Descrizione"), QStringLiteral("AOL"), 60);
    f.completa();
    mostra(f);
    f.campo(0)->setFocus();
    QTest::keyClicks(f.campo(0), QStringLiteral("99999"));
    QTest::keyClick(f.campo(0), Qt::Key_Return);
    QTest::keyClicks(f.campo(1), QStringLiteral("testo da non perdere"));
    dialoghi.risposte = {true};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].endsWith(QStringLiteral("Number: 6"))) << dialoghi.messaggi[0].toStdString();
    EXPECT_EQ(riga(f, 1)->text(), QStringLiteral("testo da non perdere"));
    dialoghi.risposte = {false};
    EXPECT_TRUE(f.close()); // declining the save closes
}

} // namespace

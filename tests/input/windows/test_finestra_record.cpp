// A record window declared through the binder, driven from the keyboard offscreen.
#include "archive/Archivio.h"
#include "input/windows/FinestraRecord.h"
#include "base/Collocazione.h"
#include "base/FileIni.h"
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

// Each test gets a fresh job archive in a temporary folder and a fake interaction object. Its
// risposte queue answers the window's confirmations, and its domande and messaggi lists record
// what was asked and shown.
class FinestraRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
        ASSERT_TRUE(db);
    }
    // Key clicks and focus checks need an active window, so the test waits until the window
    // manager has activated it.
    static void mostra(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // qobject_cast yields null when the box is not a single-line editor, as with the multi-line
    // Annotazioni box, which is a QPlainTextEdit.
    static QLineEdit* riga(FinestraRecord& f, int i) { return qobject_cast<QLineEdit*>(f.campo(i)); }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestraRecordTest, ChiaveDaTastieraInvioComeTabEDataCompletata) {
    // The key spans two fields, Libretto with width 4 and Misura with width 6. The lookup further
    // down shows each part padded on the left to its width: "1" and "12" make "   1    12".
    FinestraRecord f(*db, dialoghi, tabelle::LibrettoMisure, LegameRecord::Disposizione::ChiaveComposta, nullptr, {});
    f.aggiungiCampo(QStringLiteral("Libretto"), QStringLiteral("Libretto"), true, {}, 4);
    f.aggiungiCampo(QStringLiteral("Misura"), QStringLiteral("Misura"), true, {}, 6);
    f.aggiungiCampo(QStringLiteral("Data"), QStringLiteral("Data misura"));
    f.aggiungiCampo(QStringLiteral("Sezione"), QStringLiteral("Sezione"));
    f.aggiungiCampo(QStringLiteral("Voce"), QStringLiteral("Voce"));
    f.aggiungiCampo(QStringLiteral("Annotazioni"), QStringLiteral("Annotazioni"));
    mostra(f);
    // Storing stays disabled until a key has been read.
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

    // A date is typed as ddmmyyyy digits. 31 February is refused: focus stays and the raw digits
    // remain. A valid date is shown as dd/mm/yyyy and stored as yyyy-mm-dd.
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

    // The single true answers the save confirmation with yes.
    dialoghi.risposte = {true};
    f.pulsanteMemorizza()->click();
    EXPECT_EQ(dialoghi.domande, QStringList(QStringLiteral("Confermi memorizzazione modifiche?")));
    const auto r = db->cerca(tabelle::LibrettoMisure, {QStringLiteral("   1    12")});
    ASSERT_TRUE(r && *r);
    EXPECT_EQ((*r)->valore(3).toString(), QStringLiteral("2011-12-25"));
    EXPECT_EQ((*r)->valore(6).toString(), QStringLiteral("prima riga\nseconda"));
    EXPECT_TRUE(f.pulsanteElimina()->isEnabled());
    EXPECT_FALSE(f.modificato());
    // The companion label next to box 3 is set by hand here, so the test can see
    // ValidaTutti(false) clear it while the box text stays.
    f.ombra(3)->setText(QStringLiteral("LAVORAZIONI"));
    f.ValidaTutti(false); // empties the companion labels only
    EXPECT_EQ(f.ombra(3)->text(), QString());
    EXPECT_EQ(riga(f, 3)->text(), QStringLiteral("1"));
    // With no change pending, close asks nothing and returns true.
    EXPECT_TRUE(f.close()); // nothing pending: no question
    EXPECT_EQ(dialoghi.domande.size(), 1);
}

TEST_F(FinestraRecordTest, NumeriFiltratiMostratiEMemorizzatiComeNumeri) {
    FinestraRecord f(*db, dialoghi, tabelle::Blocchi, LegameRecord::Disposizione::Diretta, nullptr, {});
    f.aggiungiCampo(QStringLiteral("Blocco"), QStringLiteral("Blocco"), true, {}, 4);
    f.aggiungiCampo(QStringLiteral("Descrizione"), QStringLiteral("Descrizione"));
    f.aggiungiCampo(QStringLiteral("Importo"), QStringLiteral("Importo"));
    f.aggiungiCampo(QStringLiteral("ID"), QStringLiteral("ID"));
    mostra(f);

    f.campo(0)->setFocus();
    QTest::keyClicks(f.campo(0), QStringLiteral("2"));
    QTest::keyClick(f.campo(0), Qt::Key_Return);
    QTest::keyClicks(f.campo(1), QStringLiteral("Secondo lotto"));
    QTest::keyClick(f.campo(1), Qt::Key_Return);
    // Typed "." is turned into ",", and a second decimal separator is dropped, so "1234.5.6"
    // becomes "1234,56".
    QTest::keyClicks(f.campo(2), QStringLiteral("1234.5.6")); // "." is ","; the second one is refused
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("1234,56"));
    riga(f, 2)->selectAll();
    // Inserting replaces the selection through the same filter, and the box still reads "1234,56"
    // afterwards.
    riga(f, 2)->insert(QStringLiteral("1.234,50")); // pasted text meets the same filter
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("1234,56"));
    QTest::keyClick(f.campo(2), Qt::Key_Return);
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("1 234.56")); // shown readable once left
    f.campo(2)->setFocus();
    EXPECT_EQ(riga(f, 2)->text(), QStringLiteral("1234,56")); // and plain again while edited

    // Closing with changes runs the save step; declining it closes without writing.
    dialoghi.risposte = {true};
    // Closing with changes pending asks to save, and the yes answer writes the record. The ID box,
    // left empty, is stored as Null.
    EXPECT_TRUE(f.close());
    const auto r = db->cerca(tabelle::Blocchi, {2});
    ASSERT_TRUE(r && *r);
    EXPECT_EQ((*r)->valore(1).toString(), QStringLiteral("Secondo lotto"));
    EXPECT_DOUBLE_EQ((*r)->valore(2).toDouble(), 1234.56);
    EXPECT_TRUE((*r)->valore(3).isNull());
}

TEST_F(FinestraRecordTest, TornareAllaChiaveDiUnRecordModificatoChiedeDiSalvare) {
    FinestraRecord f(*db, dialoghi, tabelle::Blocchi, LegameRecord::Disposizione::Diretta, nullptr, {});
    f.aggiungiCampo(QStringLiteral("Blocco"), QStringLiteral("Blocco"), true, {}, 4);
    f.aggiungiCampo(QStringLiteral("Descrizione"), QStringLiteral("Descrizione"));
    mostra(f);
    f.campo(0)->setFocus();
    QTest::keyClicks(f.campo(0), QStringLiteral("1"));
    QTest::keyClick(f.campo(0), Qt::Key_Return);
    EXPECT_EQ(riga(f, 1)->text(), QStringLiteral("UNICA"));
    riga(f, 1)->selectAll();
    QTest::keyClicks(f.campo(1), QStringLiteral("LOTTO UNICO"));

    // Back to the key to load another block: what was typed is saved first, on confirmation.
    dialoghi.risposte = {true};
    // Backtab from the description returns to the key box, and leaving a changed record that way
    // triggers the save question.
    QTest::keyClick(f.campo(1), Qt::Key_Backtab);
    QApplication::processEvents();
    EXPECT_EQ(dialoghi.domande, QStringList(QStringLiteral("Confermi memorizzazione modifiche?")));
    EXPECT_EQ((*db->cerca(tabelle::Blocchi, {1}))->valore(1).toString(), QStringLiteral("LOTTO UNICO"));
    EXPECT_FALSE(f.modificato());

    // Declined: the record counts as unchanged and is not asked about again.
    QTest::keyClick(f.campo(0), Qt::Key_Tab);
    riga(f, 1)->selectAll();
    QTest::keyClicks(f.campo(1), QStringLiteral("ALTRO"));
    // After a declined save the record counts as unchanged, so the later close asks nothing: the
    // question count stays at 2.
    dialoghi.risposte = {false};
    QTest::keyClick(f.campo(1), Qt::Key_Backtab);
    QApplication::processEvents();
    EXPECT_EQ(dialoghi.domande.size(), 2);
    EXPECT_FALSE(f.modificato());
    EXPECT_EQ((*db->cerca(tabelle::Blocchi, {1}))->valore(1).toString(), QStringLiteral("LOTTO UNICO"));
    EXPECT_TRUE(f.close());
    EXPECT_EQ(dialoghi.domande.size(), 2);
}

TEST_F(FinestraRecordTest, UnSalvataggioFallitoNonChiudeLaFinestra) {
    FinestraRecord f(*db, dialoghi, tabelle::Blocchi, LegameRecord::Disposizione::Diretta, nullptr, {});
    // With no width argument the key box accepts more digits. The store of block 99999 then fails,
    // and the failure is reported through one message.
    f.aggiungiCampo(QStringLiteral("Blocco"), QStringLiteral("Blocco"), true); // six digits: wider than an Integer holds
    f.aggiungiCampo(QStringLiteral("Descrizione"), QStringLiteral("Descrizione"));
    mostra(f);
    f.campo(0)->setFocus();
    QTest::keyClicks(f.campo(0), QStringLiteral("99999"));
    QTest::keyClick(f.campo(0), Qt::Key_Return);
    QTest::keyClicks(f.campo(1), QStringLiteral("testo da non perdere"));
    dialoghi.risposte = {true};
    // A failed save makes close return false and keeps the window, with the typed text, on screen.
    // Declining the save lets the next close succeed.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].endsWith(QStringLiteral("Number: 6"))) << dialoghi.messaggi[0].toStdString();
    EXPECT_EQ(riga(f, 1)->text(), QStringLiteral("testo da non perdere"));
    dialoghi.risposte = {false};
    EXPECT_TRUE(f.close()); // declining the save closes
}

TEST_F(FinestraRecordTest, OmbreDalGancioECollocazioneRicordata) {
    // The ini section holds the window size in twips. The window opens at those sizes divided by
    // twipsPerPixel, and on close the new pixel size is written back in twips.
    FileIni ini(c.percorso(QStringLiteral("lvx.ini")));
    test::scriviFile(ini.percorso(), "[Blocchi]\nHeight=4500\nWidth=7500\nAlto=600\nSinistra=450\n");
    const QString sezione = QStringLiteral("Blocchi");
    {
        FinestraRecord f(*db, dialoghi, tabelle::Blocchi, LegameRecord::Disposizione::Diretta, &ini, sezione);
        f.aggiungiCampo(QStringLiteral("Blocco"), QStringLiteral("Blocco"), true, {}, 4);
        f.aggiungiCampo(QStringLiteral("Descrizione"), QStringLiteral("Descrizione"));
        // The ombra hook gets the box index and all box texts. For box 1 it returns the text
        // length: "UNICA" gives 5, and after "!" is appended it gives 6.
        f.legame().ganci().ombra = [](Archivio&, int box, const QStringList& testi) {
            return box == 1 ? QStringLiteral("%1 caratteri").arg(testi[1].size()) : QString();
        };
        mostra(f);
        EXPECT_EQ(f.size(), QSize(7500 / Collocazione::twipsPerPixel, 4500 / Collocazione::twipsPerPixel));
        f.campo(0)->setFocus();
        QTest::keyClicks(f.campo(0), QStringLiteral("1"));
        QTest::keyClick(f.campo(0), Qt::Key_Return);
        EXPECT_EQ(f.ombra(1)->text(), QStringLiteral("5 caratteri")); // filled after the read
        QTest::keyClick(f.campo(1), Qt::Key_End);
        QTest::keyClicks(f.campo(1), QStringLiteral("!"));
        // Tab from the last box wraps to the key box, which offers to save, and the queued false
        // declines it.
        dialoghi.risposte = {false}; // Tab wraps to the key box, which offers to save
        QTest::keyClick(f.campo(1), Qt::Key_Tab);
        EXPECT_EQ(f.ombra(1)->text(), QStringLiteral("6 caratteri")); // and when the box is left
        f.resize(500, 260);
        ASSERT_TRUE(f.close());
    }
    // The size set with resize is written at close, so after the window has gone the ini holds 500
    // x 260 pixels converted to twips.
    EXPECT_EQ(ini.leggiIntero(sezione, QStringLiteral("Width")).value_or(0), 500 * Collocazione::twipsPerPixel);
    EXPECT_EQ(ini.leggiIntero(sezione, QStringLiteral("Height")).value_or(0), 260 * Collocazione::twipsPerPixel);
}

} // namespace

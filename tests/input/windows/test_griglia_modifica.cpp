// The grid kit driven from the keyboard, offscreen.
#include "input/windows/GrigliaModifica.h"
#include "input/windows/CampiFinestra.h"
#include "base/FileIni.h"
#include "support/Archivi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Builds a column description with only the tag and the length set, so every other field keeps its
// default.
ColonnaGriglia colonna(const QString& tag, int lunghezza) {
    ColonnaGriglia c;
    c.tag = tag;
    c.lunghezza = lunghezza;
    return c;
}

// Runs each test on a shown, active window that holds the grid and a line edit below it. The
// model's layout names four headers, and each row carries four tab-separated cells, so the tests
// address columns 0 to 3. Column 1 takes only A, B and C in upper case, and column 3 is numeric.
class GrigliaTest : public ::testing::Test {
protected:
    // The model and every widget are children of finestra, which deletes them. The raw pointers
    // only point at them and own nothing.
    void SetUp() override {
        modello = new ModelloGriglia(&finestra);
        modello->impostaLayout(LayoutGriglia::da(QStringLiteral("7117"), QStringLiteral("4444"),
                                                 QStringLiteral("N.|Sezione|Descrizione|ID|")));
        modello->impostaColonne({colonna(QStringLiteral("AOLRABC"), 1), colonna(QStringLiteral("AOL"), 250),
                                 colonna(QStringLiteral("DOL"), 14)});
        // Each text row fills columns 0 to 3 in order, so row 0 holds "1", "A", "Scavi" and "1".
        for (const char* r : {"1\tA\tScavi\t1", "2\tB\tDemolizioni\t2"})
            modello->aggiungiRigaTesto(QString::fromUtf8(r));
        griglia = new GrigliaModifica(&finestra);
        griglia->impostaModello(modello);
        // Sits after the grid in the layout. The tests use it to see where the focus goes when
        // Enter leaves the last cell.
        dopo = new QLineEdit(&finestra);
        auto* l = new QVBoxLayout(&finestra);
        l->addWidget(griglia);
        l->addWidget(dopo);
        finestra.resize(500, 300);
        finestra.show();
        // Key clicks and focusWidget() need an active window. ASSERT_TRUE stops the test here if
        // the window never becomes active.
        QApplication::setActiveWindow(&finestra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
        griglia->setFocus();
    }
    // The open editor is the focus widget. This returns null when the focus is elsewhere, or on a
    // combo box.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    void vaiA(int riga, int colonna) { griglia->setCurrentIndex(modello->index(riga, colonna)); }

    QWidget finestra;
    ModelloGriglia* modello = nullptr;
    GrigliaModifica* griglia = nullptr;
    QLineEdit* dopo = nullptr;
};

// A digit typed on a closed cell opens the editor with that digit as its text. After ".25" is
// typed, the cell stores "5,25", so the dot ends up as a comma.
TEST_F(GrigliaTest, UnTastoApreLEditorEInvioVaAvanti) {
    vaiA(0, 3);
    QTest::keyClick(griglia, Qt::Key_5);
    ASSERT_TRUE(griglia->editorAperto());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("5"));
    QTest::keyClicks(editor(), QStringLiteral(".25"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_FALSE(griglia->editorAperto());
    EXPECT_EQ(modello->cella(0, 3), QStringLiteral("5,25"));
    EXPECT_EQ(griglia->currentIndex().row(), 1); // from the last column to column 1 of the next row
    EXPECT_EQ(griglia->currentIndex().column(), 1);

    vaiA(1, 3);
    QTest::keyClick(griglia, Qt::Key_X); // refused by a numeric column: the editor keeps the old text
    ASSERT_TRUE(griglia->editorAperto());
    EXPECT_EQ(editor()->text(), QStringLiteral("2"));
    // Enter from the last cell of the last row leaves the grid (no row is added).
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dopo);
    EXPECT_EQ(modello->rowCount(), 2);
    // Row 0 was edited above, so the model may already be flagged modified. This check only
    // requires that, in that case, row 1 column 3 still holds "2".
    EXPECT_FALSE(modello->modificato() && modello->cella(1, 3) != QStringLiteral("2"));

    // Where the window wants it, Enter there adds a row instead.
    griglia->impostaAggiungiInFondo(true);
    // The focus went to dopo, so it is put back before the next keys.
    griglia->setFocus();
    vaiA(1, 3);
    // The key goes to the grid with no editor open. The row count goes from 2 to 3, and the cursor
    // moves to column 1 of the new row 2.
    QTest::keyClick(griglia, Qt::Key_Return);
    EXPECT_EQ(modello->rowCount(), 3);
    EXPECT_EQ(griglia->currentIndex().row(), 2);
    EXPECT_EQ(griglia->currentIndex().column(), 1);
}

// F2 opens the editor on the cell's current text. Esc throws away what was typed and leaves the
// model unmodified.
TEST_F(GrigliaTest, EscEFrecceNonModificano) {
    vaiA(0, 2);
    QTest::keyClick(griglia, Qt::Key_F2);
    ASSERT_TRUE(griglia->editorAperto());
    EXPECT_EQ(editor()->text(), QStringLiteral("Scavi"));
    QTest::keyClicks(editor(), QStringLiteral(" a mano"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_EQ(modello->cella(0, 2), QStringLiteral("Scavi"));
    EXPECT_FALSE(modello->modificato());
    // Down moves to row 1. Up inside the editor then closes it and goes back to row 0.
    QTest::keyClick(griglia, Qt::Key_Down);
    QTest::keyClick(griglia, Qt::Key_F2);
    QTest::keyClick(editor(), Qt::Key_Up); // leaves the editor upwards, nothing changed
    EXPECT_FALSE(griglia->editorAperto());
    EXPECT_EQ(griglia->currentIndex().row(), 0);
    EXPECT_FALSE(modello->modificato());

    // "R" columns take only their characters, upper-cased.
    vaiA(1, 1);
    QTest::keyClick(griglia, Qt::Key_C);
    EXPECT_EQ(editor()->text(), QStringLiteral("C"));
    // After Backspace, "z" is refused and "b" is stored upper-cased, so the editor shows only "B".
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClicks(editor(), QStringLiteral("zb"));
    EXPECT_EQ(editor()->text(), QStringLiteral("B"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(modello->cella(1, 1), QStringLiteral("B"));
    EXPECT_FALSE(modello->modificato()); // B was already there
}

// selectAll makes the typed text replace "Demolizioni" instead of adding to it.
TEST_F(GrigliaTest, SalvareConLEditorApertoConservaIlTesto) {
    vaiA(1, 2);
    QTest::keyClick(griglia, Qt::Key_F2);
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("Demolizioni parziali"));
    ASSERT_TRUE(griglia->editorAperto());
    griglia->confermaEditor(); // what every save, close and command does first
    EXPECT_FALSE(griglia->editorAperto());
    EXPECT_EQ(modello->cella(1, 2), QStringLiteral("Demolizioni parziali"));
    EXPECT_TRUE(modello->modificato());

    // Closing the window with the editor still open keeps the text too.
    vaiA(0, 2);
    QTest::keyClick(griglia, Qt::Key_F2);
    QTest::keyClicks(editor(), QStringLiteral(" a mano"));
    // Closing the window commits the open editor, so the cell becomes "Scavi" plus the typed " a
    // mano".
    finestra.close();
    EXPECT_EQ(modello->cella(0, 2), QStringLiteral("Scavi a mano"));
}

// The width is stored under the key name followed by the column number, multiplied by 15. So 321
// on column 2 is stored as "Richieste2" = 4815, and leggiLarghezze on another grid brings back
// 321.
TEST_F(GrigliaTest, LarghezzeRicordateAllaRiapertura) {
    test::CartellaTemporanea c;
    FileIni ini(c.percorso(QStringLiteral("lvx.ini")));
    griglia->setColumnWidth(2, 321);
    ASSERT_TRUE(griglia->scriviLarghezze(ini, QStringLiteral("Tab_EPU_Sezioni"), QStringLiteral("Richieste")));
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Tab_EPU_Sezioni"), QStringLiteral("Richieste2")), QString::number(321 * 15));
    GrigliaModifica altra;
    altra.impostaModello(modello);
    altra.leggiLarghezze(ini, QStringLiteral("Tab_EPU_Sezioni"), QStringLiteral("Richieste"));
    EXPECT_EQ(altra.columnWidth(2), 321);

    ASSERT_TRUE(griglia->scriviLarghezze(ini, QStringLiteral("Quadro"), QStringLiteral("colonna"), 50));
    // With column 1 at width 0, the stored value is the given 50, not 0.
    griglia->setColumnWidth(1, 0);
    ASSERT_TRUE(griglia->scriviLarghezze(ini, QStringLiteral("Quadro"), QStringLiteral("colonna"), 50));
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Quadro"), QStringLiteral("colonna1")), QStringLiteral("50"));
}

// A column with voci opens a combo box instead of a line edit. Its starting entry is the one for
// the cell's code: row 1 holds "B", so the entry is 1.
TEST_F(GrigliaTest, ColonnaConElencoDiCodici) {
    ColonnaGriglia codici = colonna(QStringLiteral("AOL"), 1);
    codici.voci = {QStringLiteral("A - Opere edili"), QStringLiteral("B - Opere stradali")};
    modello->impostaColonne({codici, colonna(QStringLiteral("AOL"), 250), colonna(QStringLiteral("DOL"), 14)});
    vaiA(1, 1);
    QTest::keyClick(griglia, Qt::Key_F2);
    auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->currentIndex(), 1); // the entry of the cell's code
    // setCurrentIndex does not emit activated, so the signal is sent by hand to stand in for the
    // user's choice. The popup is hidden first. Picking "A - Opere edili" stores "A".
    lista->hidePopup();
    lista->setCurrentIndex(0);
    Q_EMIT lista->activated(0);
    EXPECT_FALSE(griglia->editorAperto());
    EXPECT_EQ(modello->cella(1, 1), QStringLiteral("A"));
    EXPECT_TRUE(modello->modificato());
}

// Deleting the last remaining row leaves one empty row rather than none. The grid's own model
// shows the same count.
TEST_F(GrigliaTest, EliminareLUnicaRigaLaSvuota) {
    modello->eliminaRiga(1);
    modello->eliminaRiga(0);
    EXPECT_EQ(modello->rowCount(), 1);
    EXPECT_EQ(modello->cella(0, 2), QString());
    EXPECT_EQ(griglia->model()->rowCount(), 1);
}

// With column 2 hidden, Enter goes from column 1 to column 3. With column 1 hidden as well, Enter
// from column 3 wraps to column 3 of row 1. Column 0 is not a target, as in the first test, where
// the wrap lands on column 1.
TEST_F(GrigliaTest, InvioSaltaLeColonneNascoste) {
    // The code column of a coding the job does not define is hidden: Enter goes past it.
    griglia->setColumnHidden(2, true);
    vaiA(0, 1);
    QTest::keyClick(griglia, Qt::Key_Return);
    EXPECT_EQ(griglia->currentIndex().column(), 3);
    griglia->setColumnHidden(1, true);
    QTest::keyClick(griglia, Qt::Key_Return);
    EXPECT_EQ(griglia->currentIndex().row(), 1);
    EXPECT_EQ(griglia->currentIndex().column(), 3) << "the next row's first visible column";
}

// A wheel delta of -120 is one notch downward, which moves a focused combo box from entry 0 to
// entry 1.
TEST_F(GrigliaTest, UnaListaSenzaFuocoNonCambiaConLaRotella) {
    auto* lista = new QComboBox(&finestra);
    lista->addItems({QStringLiteral("1 - UNICA"), QStringLiteral("2 - SECONDO"), QStringLiteral("3 - TERZO")});
    ignoraRotellaSenzaFuoco(lista);
    finestra.layout()->addWidget(lista);
    lista->show();
    const auto rotella = [&] {
        const QPointF centro = QRectF(lista->rect()).center();
        QWheelEvent giu(centro, lista->mapToGlobal(centro), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(lista, &giu);
    };
    // The focus is on the grid, so the combo box gets the wheel event without having the focus.
    griglia->setFocus();
    rotella();
    EXPECT_EQ(lista->currentIndex(), 0) << "scrolling past it changes nothing";
    lista->setFocus();
    ASSERT_TRUE(lista->hasFocus());
    rotella();
    EXPECT_EQ(lista->currentIndex(), 1) << "with the focus the wheel chooses as usual";
}

} // namespace

// The coding detail editor, offscreen: codes typed and pasted, what "Conferma" and the ways of
// cancelling hand back, the 36 lines, headings and widths from the settings file.
#include "pricelist/windows/FinestraDettCodif.h"

#include "base/FileIni.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/DettaglioCodifica.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace lvx;

namespace {

const QString sezione = QStringLiteral("Dettaglio Codifiche");
const QString domanda = QStringLiteral("Abbandonare le modifiche all'elenco dei codici?");

QString testo(const char* t) { return QString::fromUtf8(t); }

class DettCodifTest : public ::testing::Test {
protected:
    void SetUp() override { ini = std::make_unique<FileIni>(c.percorso(QStringLiteral("lvx.ini"))); }

    // The editor on the list, shown and active, the grid focused.
    FinestraDettCodif& apri(const QString& codici) {
        f = std::make_unique<FinestraDettCodif>(QStringLiteral("Categorie di lavoro"), codici, dialoghi, ini.get());
        f->show();
        QApplication::setActiveWindow(f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        f->griglia()->setFocus();
        return *f;
    }
    GrigliaModifica* griglia() const { return f->griglia(); }
    ModelloGriglia& m() const { return *f->modello(); }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    void vaiA(int riga, int colonna) { griglia()->setCurrentIndex(m().index(riga, colonna)); }
    QPushButton* pulsante(const char* nome) const { return f->findChild<QPushButton*>(QString::fromUtf8(nome)); }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    test::InterazioneFinta dialoghi;
    std::unique_ptr<FinestraDettCodif> f;
};

TEST_F(DettCodifTest, IlCodiceEUnSoloCarattereMaiuscoloTraQuelliAmmessi) {
    apri(testo("A\tScavi\r\n"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Categorie di lavoro"));
    EXPECT_EQ(f->objectName(), QStringLiteral("DettCodif"));
    EXPECT_EQ(griglia()->objectName(), QStringLiteral("Lavori"));
    ASSERT_EQ(m().rowCount(), codifica::righe);
    EXPECT_EQ(m().cella(35, 0), QStringLiteral("36"));
    EXPECT_FALSE(m().flags(m().index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(griglia()->currentIndex(), m().index(0, 1));

    // A lower-case letter is stored upper-case; a second character does not go in.
    vaiA(1, 1);
    QTest::keyClick(griglia(), Qt::Key_B);
    ASSERT_TRUE(griglia()->editorAperto());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("B"));
    QTest::keyClicks(editor(), QStringLiteral("c"));
    EXPECT_EQ(editor()->text(), QStringLiteral("B"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(m().cella(1, 1), QStringLiteral("B"));
    EXPECT_EQ(griglia()->currentIndex(), m().index(1, 2));

    // Neither typed nor pasted does a character outside the digits and letters go in; a pasted lower-case
    // letter is upper-cased too.
    vaiA(2, 1);
    QTest::keyClick(griglia(), '*');
    ASSERT_NE(editor(), nullptr);
    QTest::keyClick(editor(), '*');
    EXPECT_EQ(editor()->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("-"));
    editor()->paste();
    EXPECT_EQ(editor()->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("q"));
    editor()->paste();
    EXPECT_EQ(editor()->text(), QStringLiteral("Q"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(m().cella(2, 1), QStringLiteral("Q"));
}

TEST_F(DettCodifTest, ConfermaRendeLElencoConLeRigheAlLoroPosto) {
    apri(testo("1\tPiano terra\r\n2\tPiano primo\r\n"));
    // A description pasted with a TAB and a line break, and one set with a line break, stay one line each.
    vaiA(1, 2);
    QTest::keyClick(griglia(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Piano\tprimo\r\nsoppalco"));
    editor()->paste();
    QTest::keyClick(editor(), Qt::Key_Return);
    m().impostaCella(0, 2, QStringLiteral("Piano\nterra"));

    // Line 4 typed after an empty line 3; the description's editor is still open when "Conferma" is pressed.
    vaiA(3, 1);
    QTest::keyClick(griglia(), Qt::Key_C);
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClick(griglia(), 'C');
    QTest::keyClicks(editor(), QStringLiteral("antina"));
    ASSERT_TRUE(griglia()->editorAperto());
    pulsante("Conferma")->click();

    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->esito().codici.toStdString(), "1\tPiano terra\r\n2\tPiano primo  soppalco\r\n\t\r\nC\tCantina\r\n");
    EXPECT_TRUE(f->esito().modificato);
    EXPECT_TRUE(dialoghi.domande.isEmpty());
}

TEST_F(DettCodifTest, ConfermaSenzaModificheRendeIlTestoComeEraArrivato) {
    QString quaranta;
    for (int i = 1; i <= 40; ++i)
        quaranta += QStringLiteral("%1\tRiga %2\r\n").arg(QChar(u'A' + (i - 1) % 26)).arg(i);
    const QString casi[] = {
        QString(),
        testo("A\t  Scavi  \r\nB\tDemolizioni"), // blanks the grid does not show, no final CR LF
        quaranta,                                 // only the first 36 lines are shown
    };
    for (const QString& ricevuto : casi) {
        SCOPED_TRACE(ricevuto.left(30).toStdString());
        apri(ricevuto);
        ASSERT_EQ(m().rowCount(), codifica::righe);
        // A code typed over and typed back is no change either.
        vaiA(0, 1);
        QTest::keyClick(griglia(), Qt::Key_Z);
        QTest::keyClick(editor(), Qt::Key_Return);
        vaiA(0, 1);
        QTest::keyClick(griglia(), Qt::Key_F2);
        editor()->setText(LeggiCodifica(ricevuto)[0][0]);
        QTest::keyClick(editor(), Qt::Key_Return);
        pulsante("Conferma")->click();
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(f->esito().codici.toStdString(), ricevuto.toStdString());
        EXPECT_FALSE(f->esito().modificato);
    }
    EXPECT_EQ(m().cella(35, 2), QStringLiteral("Riga 36"));
    EXPECT_TRUE(dialoghi.domande.isEmpty());
}

TEST_F(DettCodifTest, AbbandonareLeModificheSiChiede) {
    const QString ricevuto = testo("A\tScavi\r\n");
    apri(ricevuto);
    // The frame's close with a code still in its editor: the question, and No keeps the window as it was.
    vaiA(0, 1);
    QTest::keyClick(griglia(), Qt::Key_X);
    ASSERT_TRUE(griglia()->editorAperto());
    dialoghi.risposte = {false};
    f->close();
    EXPECT_EQ(dialoghi.domande, QStringList{domanda});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(m().cella(0, 1), QStringLiteral("X"));

    // Esc on the grid asks again; Yes closes and gives back the list as it came.
    griglia()->setFocus();
    dialoghi.risposte = {true};
    QTest::keyClick(griglia(), Qt::Key_Escape);
    EXPECT_EQ(dialoghi.domande.size(), 2);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(f->esito().codici.toStdString(), ricevuto.toStdString());
    EXPECT_FALSE(f->esito().modificato);

    // "Annulla" with nothing changed closes without a question.
    apri(ricevuto);
    pulsante("Annulla")->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dialoghi.domande.size(), 2);
    EXPECT_EQ(f->esito().codici.toStdString(), ricevuto.toStdString());
}

TEST_F(DettCodifTest, InvioNonAggiungeRigheENonChiude) {
    apri(QString());
    vaiA(35, 2);
    QTest::keyClick(griglia(), Qt::Key_Return);
    EXPECT_EQ(m().rowCount(), codifica::righe);
    vaiA(35, 2);
    QTest::keyClick(griglia(), Qt::Key_F2);
    QTest::keyClicks(editor(), QStringLiteral("ultima"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(m().rowCount(), codifica::righe);
    EXPECT_EQ(m().cella(35, 2), QStringLiteral("ultima"));
    vaiA(0, 1);
    griglia()->setFocus();
    QTest::keyClick(griglia(), Qt::Key_Enter);
    EXPECT_EQ(griglia()->currentIndex(), m().index(0, 2));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(DettCodifTest, IntestazioniELarghezzeDalFileDelleImpostazioni) {
    ASSERT_TRUE(ini->ScriviIni(sezione, QStringLiteral("Titolo1"), QStringLiteral("Codice")));
    ASSERT_TRUE(ini->ScriviIni(sezione, QStringLiteral("colonna2"), QStringLiteral("3000")));
    apri(QString());
    EXPECT_EQ(m().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Codice"));
    EXPECT_EQ(m().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(m().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(griglia()->columnWidth(2), 200);

    // A column dragged shut is written as 50 twips, so it can be found and widened again.
    griglia()->setColumnWidth(1, 0);
    griglia()->setColumnWidth(2, 250);
    pulsante("Annulla")->click();
    EXPECT_EQ(ini->LeggiIni(sezione, QStringLiteral("colonna1")), QStringLiteral("50"));
    EXPECT_EQ(ini->LeggiIni(sezione, QStringLiteral("colonna2")), QStringLiteral("3750"));
    EXPECT_GE(ini->leggiIntero(sezione, QStringLiteral("colonna0")).value_or(0), 50);
    EXPECT_TRUE(dialoghi.messaggi.isEmpty());
}

TEST_F(DettCodifTest, ApertoModaleSulCentroDellaFinestraEDentroLoSchermo) {
    QWidget genitore;
    genitore.setGeometry(60, 80, 400, 300);
    genitore.show();
    const QRect schermo = genitore.screen()->availableGeometry();
    QRect posto;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<FinestraDettCodif*>(QApplication::activeModalWidget());
        if (!d)
            return;
        posto = d->frameGeometry();
        d->griglia()->setCurrentIndex(d->modello()->index(0, 1));
        QTest::keyClick(d->griglia(), Qt::Key_K); // left in its editor: "Conferma" takes it
        d->findChild<QPushButton*>(QStringLiteral("Conferma"))->click();
    });
    const EsitoDettCodif esito =
        FinestraDettCodif::DettCodif(QStringLiteral("Piani"), testo("A\tScavi\r\n"), dialoghi, ini.get(), &genitore);
    EXPECT_EQ(esito.codici.toStdString(), "K\tScavi\r\n");
    EXPECT_TRUE(esito.modificato);
    ASSERT_TRUE(posto.isValid());
    EXPECT_NEAR(posto.center().x(), genitore.frameGeometry().center().x(), 1);
    EXPECT_TRUE(schermo.contains(posto)) << posto.top() << " " << posto.bottom();
}

} // namespace

// The price-list report window as a user drives it: its checks that follow each other, the block list,
// a page list it refuses without closing, the text file it writes where the user says, and its opening
// from the job price-list window.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "quantities/windows/FinestraEpuComputo.h"
#include "quantities/windows/FinestraStampaElenco.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace lvx;
using C = FinestraStampaElenco;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

class FinestraStampaElencoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings file is created empty before FileIni opens it, so the placement that the F3
        // test later finds under Sta_EPU can only have been written by the window.
        test::scriviFile(c.percorso(t("lvx.ini")), "");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        // The job is opened and its path stored in stato, since the window reads the job through
        // the program state it is given.
        const QString percorso = test::creaLavoro(c.percorso(t("Scuola.LVX")));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        // The unit-price print format comes from stato rather than from the job, and the file test
        // expects the price printed through it as 12,05.
        stato.formati.App_PU_Sta = t("#,##0.00");
        // The one price-list article, code A.01 with long description "Scavo di sbancamento", unit
        // m³ and price 12.05, is the only article the written file must contain.
        ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::Epu, {t("1"), t("A.01"), t("Scavo"), t("Scavo di sbancamento"), QVariant(),
                                                            t("m³"), 12.05, QVariant(), QVariant(), QVariant(), t("1"), 1.0}));
        // A measured line in block 3 that uses A.01; block 3 gets its own Blocchi row only when
        // blocchi() is called.
        ASSERT_TRUE(stato.DbLavoro->esegui(t("INSERT INTO Computo (Blocco, Sezione, Voce, Progr) VALUES (3, '1', 'A.01', 1)")));
    }
    // Block 7 is added before block 3, and block 3 has no name, so the combo must sort by key and
    // show "3 - " for the missing name.
    void blocchi() {
        ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::Blocchi, {7, t("SECONDO"), QVariant(), 1.0}));
        ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::Blocchi, {3, QVariant(), QVariant(), 2.0}));
    }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestraStampaElencoTest, PredefinitiESpunteCheSiSeguono) {
    blocchi();
    FinestraStampaElenco f(stato, dialoghi, ini.get());
    EXPECT_EQ(f.windowTitle(), t("Stampa elenco prezzi"));
    EXPECT_EQ(f.schede()->tabText(0), t("Generale"));
    EXPECT_EQ(f.campo(C::PrimaPagina)->text(), t("1"));
    // Each check's caption and default state; all are ticked except "Senza Prezzi" and "Stampa su
    // file".
    const struct {
        C::Casella casella;
        const char* didascalia;
        bool attiva;
    } spunte[] = {{C::InteroComputo, "EPU intero computo", true}, {C::Copertina, "Copertina", true},
                  {C::ArticoliEstesi, "Articoli estesi", true},   {C::FincaturaVerticale, "Fincatura verticale", true},
                  {C::PrezziInLettere, "Prezzi in lettere", true}, {C::SenzaPrezzi, "Senza Prezzi", false},
                  {C::NumerazioneArticoli, "Numerazione articoli", true},
                  {C::CodiceElenco, "Stampa codice elenco prezzi", true}, {C::StampaSuFile, "Stampa su file", false}};
    for (const auto& s : spunte) {
        EXPECT_EQ(f.casella(s.casella)->text(), t(s.didascalia));
        EXPECT_EQ(f.casella(s.casella)->isChecked(), s.attiva) << s.didascalia;
    }

    // "Senza Prezzi" takes the words away and gives the check back unticked.
    f.casella(C::SenzaPrezzi)->click();
    // Ticking "Senza Prezzi" clears and disables the price in words; unticking it enables the box
    // again but does not restore the earlier tick.
    EXPECT_FALSE(f.casella(C::PrezziInLettere)->isChecked());
    EXPECT_FALSE(f.casella(C::PrezziInLettere)->isEnabled());
    f.casella(C::SenzaPrezzi)->click();
    EXPECT_TRUE(f.casella(C::PrezziInLettere)->isEnabled());
    EXPECT_FALSE(f.casella(C::PrezziInLettere)->isChecked());

    // The blocks in key order (block 1 comes with every job); unticking the whole bill picks the first
    // and prints that block.
    ASSERT_EQ(f.blocchi()->count(), 3);
    EXPECT_EQ(f.blocchi()->itemText(0), t("1 - UNICA"));
    EXPECT_EQ(f.blocchi()->itemText(1), t("3 - "));
    EXPECT_EQ(f.blocchi()->itemText(2), t("7 - SECONDO"));
    // While the whole bill is ticked, the combo is disabled and opzioni().blocco is empty;
    // unticking selects index 0, which is block 1, and index 2 then gives block 7.
    EXPECT_FALSE(f.blocchi()->isEnabled());
    EXPECT_FALSE(f.opzioni().blocco);
    f.casella(C::InteroComputo)->click();
    EXPECT_TRUE(f.blocchi()->isEnabled());
    EXPECT_EQ(f.opzioni().blocco, 1);
    f.blocchi()->setCurrentIndex(2);
    EXPECT_EQ(f.opzioni().blocco, 7);
    // Ticking the whole bill again empties blocco, so the block chosen before is not carried into
    // the options.
    f.casella(C::InteroComputo)->click();
    EXPECT_FALSE(f.blocchi()->isEnabled());
    EXPECT_FALSE(f.opzioni().blocco);
}

TEST_F(FinestraStampaElencoTest, F3ApreLElencoDegliArchiviEscChiude) {
    int liste = 0;
    // The callback stands in for the archive list; F3 must call it exactly once and leave the
    // window open.
    FinestraStampaElenco f(stato, dialoghi, ini.get(), [&] { ++liste; });
    f.show();
    // Events are processed so the shown window is ready before key clicks are sent to it.
    QApplication::processEvents();
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // Its place is kept in the settings file.
    EXPECT_TRUE(ini->haSezione(t("Sta_EPU")));
}

TEST_F(FinestraStampaElencoTest, SenzaBlocchiSoloLInteroComputo) {
    // With every block deleted, the whole-bill check stays ticked but disabled, so no missing
    // block can be chosen.
    ASSERT_TRUE(stato.DbLavoro->esegui(t("DELETE FROM Blocchi")));
    FinestraStampaElenco f(stato, dialoghi, ini.get());
    EXPECT_FALSE(f.casella(C::InteroComputo)->isEnabled());
    EXPECT_TRUE(f.casella(C::InteroComputo)->isChecked());
    EXPECT_EQ(f.blocchi()->count(), 0);
}

TEST_F(FinestraStampaElencoTest, PagineErrateSiDiconoELaFinestraResta) {
    FinestraStampaElenco f(stato, dialoghi, ini.get());
    f.show();
    QApplication::processEvents();
    // Each page string is wrong in a different way: a reversed range, a range with no end, and a
    // non-number after a comma.
    for (const char* pagine : {"5-2", "3-", "2, x"}) {
        // Cleared on each pass so that the size check counts only the message for the current
        // string.
        dialoghi.messaggi.clear();
        f.campo(C::Pagine)->setText(t(pagine));
        QTest::mouseClick(f.pulsanteAnteprima(), Qt::LeftButton);
        ASSERT_EQ(dialoghi.messaggi.size(), 1) << pagine;
        EXPECT_TRUE(dialoghi.messaggi[0].contains(t("Indicazione pagine di stampa errata"))) << pagine;
        EXPECT_TRUE(f.isVisible()) << pagine;
    }
    // No save dialog is ever shown, so invalid pages stop the print before any file is asked for.
    EXPECT_TRUE(dialoghi.richiesteFile.isEmpty());
}

TEST_F(FinestraStampaElencoTest, SuFileDoveDiceLUtenteChiedendoPrimaDiSostituire) {
    FinestraStampaElenco f(stato, dialoghi, ini.get());
    f.show();
    QApplication::processEvents();
    f.casella(C::StampaSuFile)->click();
    const QString file = c.percorso(t("elenco.txt"));
    test::scriviFile(file, "da tenere");

    // Replacing is refused: the file stays as it was and so does the window.
    dialoghi.file = {file};
    // The fake answers "no" to the question about replacing the existing file.
    dialoghi.risposte = {false};
    QTest::mouseClick(f.pulsanteAnteprima(), Qt::LeftButton);
    ASSERT_EQ(dialoghi.domande.size(), 1);
    EXPECT_TRUE(dialoghi.domande[0].contains(file));
    EXPECT_EQ(test::contenuto(file), QByteArray("da tenere"));
    EXPECT_TRUE(f.isVisible());
    // Exactly one file request is made, in save mode.
    ASSERT_EQ(dialoghi.richiesteFile.size(), 1);
    EXPECT_EQ(dialoghi.richiesteFile[0].modo, RichiestaFile::Modo::Salva);

    // Cancelling the file question writes nothing either.
    dialoghi.file = {QString()};
    QTest::mouseClick(f.pulsanteAnteprima(), Qt::LeftButton);
    EXPECT_EQ(test::contenuto(file), QByteArray("da tenere"));
    EXPECT_TRUE(f.isVisible());

    dialoghi.file = {file};
    dialoghi.risposte = {true};
    QTest::mouseClick(f.pulsanteAnteprima(), Qt::LeftButton);
    // The expected text is the article number, the code in brackets with the long description,
    // then the price in words, the unit and 12,05, separated by tabs, with CRLF line ends and a
    // blank line after the article.
    EXPECT_EQ(test::contenuto(file), QByteArray(" 1\r\n[A.01] Scavo di sbancamento\r\n\teuro dodici / 05\tm\xb3\t12,05\r\n\r\n"));
    ASSERT_FALSE(dialoghi.messaggi.isEmpty());
    EXPECT_EQ(dialoghi.messaggi.back(), t("Scritto EPU sul file ") + QDir::toNativeSeparators(file));
    // Once the file is written the window closes, and the fake's attese counter is back to 0.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dialoghi.attese, 0);
}

TEST_F(FinestraStampaElencoTest, SiApreDalTastoStampaDellElencoDelLavoro) {
    FinestraEpuComputo epu(stato, dialoghi, ini.get());
    QAction* stampa = epu.findChild<QAction*>(t("Stampa"));
    ASSERT_TRUE(stampa);
    QString titolo;
    // The report window opens modally, so the zero-delay timer runs inside its event loop, records
    // the title and presses Esc; only then does trigger() return.
    QTimer::singleShot(0, [&] {
        auto* finestra = qobject_cast<FinestraStampaElenco*>(QApplication::activeModalWidget());
        if (finestra) {
            titolo = finestra->windowTitle();
            QTest::keyClick(finestra, Qt::Key_Escape);
        }
    });
    stampa->trigger();
    EXPECT_EQ(titolo, t("Stampa elenco prezzi"));
}

} // namespace

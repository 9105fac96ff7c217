// The job's tables window and its general-data window as a user drives them: what they show, that what
// is typed is stored exactly, that a refused save keeps it in the window, and the coding editor's list
// coming back into the general data.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/FinestraTabellaGriglia.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/windows/FinestraDettCodif.h"
#include "quantities/DatiGenerali.h"
#include "quantities/windows/FinestraDatiGenerali.h"
#include "quantities/windows/FinestraTabelleLavoro.h"
#include "state/FormatiLavoro.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lvx;
namespace dg = lvx::datiGenerali;

namespace {

// Converts a UTF-8 literal to a QString so expected window texts compare exactly.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Each test gets a new job and an empty ini file. The formats are set by hand, so the general-data
// window starts from known patterns.
class FinestreLavoro : public ::testing::Test {
protected:
    void SetUp() override {
        percorso = test::creaLavoro(c.percorso(t("L.LVX")));
        test::scriviFile(c.percorso(t("lvx.ini")), "");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        // Three formats share "#######0.000", the pattern the window's first format box is
        // expected to show.
        stato.formati.App_PU_Cal = stato.formati.App_PU_Sta = stato.formati.App_Imp_Cal = t("#######0.000");
        stato.formati.App_Imp_Sta = t("#######0.00");
        stato.formati.App_Q_Sta = t("0.00");
    }

    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<FileIni> ini;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestreLavoro, TabelleDelLavoroSalvateAllaChiusuraEInSolaLetturaSoloMostrate) {
    // The window is built from the table's name; for a name it does not serve, such as "Capitoli"
    // below, it returns null.
    auto finestra = creaTabelleLavoro(*stato.DbLavoro, t("Blocchi"), dialoghi, ini.get(), nullptr);
    ASSERT_TRUE(finestra);
    EXPECT_EQ(finestra->windowTitle(), t("Tabelle LVX - Blocchi"));
    ModelloGriglia& m = *finestra->modello();
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), t("Blocco"));
    EXPECT_EQ(m.colonna(2).lunghezza, 60);
    ASSERT_EQ(m.rowCount(), 1);
    // A new job holds one block, 1 UNICA, with its last two fields empty.
    EXPECT_EQ(m.riga(0), QStringList({t("1"), t("UNICA"), t(""), t("")}));

    finestra->show();
    m.aggiungiRiga();
    m.impostaCella(1, 1, t("2"));
    m.impostaCella(1, 2, t("Impianti"));
    dialoghi.risposte = {true};
    finestra->close();
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(dialoghi.domande, QStringList{t("Confermi memorizzazione modifiche?")});
    // The added row is stored with its two untouched fields as NULL.
    EXPECT_EQ(test::tabellaInTesto(*stato.DbLavoro, tabelle::Blocchi), "1|UNICA|NULL|NULL\n2|Impianti|NULL|NULL");
    // Closing also writes the grid's settings into the ini file under Tab_LVX_Blocchi.
    EXPECT_TRUE(ini->leggiIntero(t("Tab_LVX_Blocchi"), t("Richieste2"))) << "the widths are kept";

    // A job that cannot be written: nothing can be typed, nothing is asked.
    auto solaLettura = test::apri(percorso, Archivio::Modo::SolaLettura);
    auto sezioni = creaTabelleLavoro(*solaLettura, t("sezioni"), dialoghi, ini.get(), nullptr);
    ASSERT_TRUE(sezioni);
    // The name "sezioni" is matched regardless of case, and the title marks the window as
    // read-only.
    EXPECT_EQ(sezioni->windowTitle(), t("Tabelle LVX - Sezioni (sola lettura)"));
    EXPECT_EQ(sezioni->modello()->rowCount(), 3);
    EXPECT_FALSE(sezioni->modello()->flags(sezioni->modello()->index(0, 1)) & Qt::ItemIsEditable);
    sezioni->show();
    sezioni->close();
    // Closing the read-only window asks nothing, so the single question is still the one from the
    // Blocchi window.
    EXPECT_EQ(dialoghi.domande.size(), 1);
    EXPECT_FALSE(creaTabelleLavoro(*stato.DbLavoro, t("Capitoli"), dialoghi, ini.get(), nullptr));
}

TEST_F(FinestreLavoro, DatiGeneraliMemorizzatiComeScrittiEFormatiApplicatiSubito) {
    FinestraDatiGenerali f(stato, dialoghi, ini.get());
    ASSERT_TRUE(f.carica());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), t("Dati generali"));
    EXPECT_EQ(f.formato(0)->text(), t("#######0.000"));
    // Each format box has an example rounding 12345,6785 with its pattern; two decimals give
    // 12345,68.
    EXPECT_EQ(f.esempio(3)->text(), t("Esempio: 12345,6785 diventa 12345,68"));

    auto* data = qobject_cast<QLineEdit*>(f.casella(dg::DataInizio));
    ASSERT_TRUE(data);
    data->setFocus();
    // Only the digits are typed; Return fills in the slashes and moves the focus on to the next
    // box.
    QTest::keyClicks(data, t("25122011"));
    QTest::keyClick(data, Qt::Key_Return); // Enter moves on and completes the date
    EXPECT_EQ(data->text(), t("25/12/2011"));
    EXPECT_EQ(QApplication::focusWidget(), f.casella(dg::UltimaRevisione));
    qobject_cast<QPlainTextEdit*>(f.casella(dg::Descrizione))->setPlainText(t("Scuola\nlotto 2"));
    EXPECT_TRUE(f.modificato());

    // A pattern that cannot round is shown at once and refuses the save: nothing is written.
    f.formato(2)->setText(t("0.00 €"));
    EXPECT_TRUE(f.esempio(2)->text().contains(t("sono ammessi solo"))) << f.esempio(2)->text().toStdString();
    const std::string prima = test::tabellaInTesto(*stato.DbLavoro, tabelle::DatiGenerali);
    // Memorizza refuses the save, switches to the tab holding the bad format, names it ("Importi
    // nei calcoli") in one message, and writes nothing.
    EXPECT_EQ(f.Memorizza(), FinestraDatiGenerali::Esito::Fallito);
    EXPECT_EQ(f.schede()->currentIndex(), 2);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(t("Importi nei calcoli"))) << dialoghi.messaggi[0].toStdString();
    EXPECT_EQ(test::tabellaInTesto(*stato.DbLavoro, tabelle::DatiGenerali), prima);

    // Put right, everything lands together and the job's formats change at once.
    f.formato(2)->setText(t("0.00"));
    EXPECT_EQ(f.esempio(2)->text(), t("Esempio: 12345,6785 diventa 12345,68"));
    dialoghi.risposte = {true};
    EXPECT_EQ(f.Memorizza(), FinestraDatiGenerali::Esito::Salvato);
    EXPECT_EQ(dialoghi.domande.back(), t("Vuoi salvare i cambiamenti?"));
    // Format box 2 feeds App_Imp_Cal, which takes the new pattern as soon as the save succeeds.
    EXPECT_EQ(stato.formati.App_Imp_Cal, t("0.00"));
    EXPECT_EQ(stato.formati.App_Q_Sta, t("0.00")) << "the settings-only format stays";
    const auto testi = dg::leggi(*stato.DbLavoro);
    ASSERT_TRUE(testi);
    EXPECT_EQ((*testi)[dg::Descrizione], t("Scuola\nlotto 2"));
    EXPECT_EQ((*testi)[dg::DataInizio], t("25/12/2011"));
    // The four formats the window shows are stored together in the Parametri table.
    EXPECT_EQ(test::tabellaInTesto(*stato.DbLavoro, tabelle::Parametri), "#######0.000|#######0.000|0.00|#######0.00");
    EXPECT_FALSE(f.modificato());

    // "&Elimina" empties what the window shows and stores Null; the formats stay.
    dialoghi.risposte = {true};
    // Elimina asks first; the queued Yes lets it empty the boxes and store NULLs.
    f.Elimina();
    EXPECT_TRUE(GestoreCampi::testo(f.casella(dg::Descrizione)).isEmpty());
    EXPECT_TRUE(GestoreCampi::testo(f.casella(dg::DataInizio)).isEmpty());
    EXPECT_EQ(f.formato(2)->text(), t("0.00"));
    // The general-data row keeps its leading 1 after the deletion.
    EXPECT_EQ(test::tabellaInTesto(*stato.DbLavoro, tabelle::DatiGenerali).substr(0, 2), "1|");
    // Every box reads back empty: numeroCaselle empty strings.
    EXPECT_EQ(dg::leggi(*stato.DbLavoro).valoreOppure({}), QStringList(dg::numeroCaselle));
}

TEST_F(FinestreLavoro, ChiudereConModificheChiedeEUnSalvataggioFallitoTieneLaFinestra) {
    // A title longer than its box, as another program may have stored it, is shown whole.
    const QString lungo = QString(45, QLatin1Char('t'));
    ASSERT_TRUE(stato.DbLavoro->esegui(t("UPDATE [Dati Generali] SET [Codifica 1] = ?"), {lungo}));
    FinestraDatiGenerali f(stato, dialoghi, ini.get());
    ASSERT_TRUE(f.carica());
    EXPECT_EQ(GestoreCampi::testo(f.casella(dg::titoloCodifica(1))), lungo);
    f.show();
    auto* note = qobject_cast<QPlainTextEdit*>(f.casella(dg::Note));
    // 401 characters in the notes; the save is refused with a message naming that length, and the
    // text stays in the box.
    note->setPlainText(QString(401, QLatin1Char('n')));
    dialoghi.risposte = {true};
    f.close();
    EXPECT_TRUE(f.isVisible()) << "the save failed: what was typed is still there";
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(t("401"))) << dialoghi.messaggi[0].toStdString();
    EXPECT_EQ(note->toPlainText().size(), 401);

    // Declining the save closes without writing.
    dialoghi.risposte = {false};
    f.close();
    EXPECT_FALSE(f.isVisible());
    // The long title written before opening is still in the job, and the notes were never stored.
    EXPECT_EQ(dg::leggi(*stato.DbLavoro).valoreOppure({}).value(dg::titoloCodifica(1)), lungo);
    EXPECT_TRUE(dg::leggi(*stato.DbLavoro).valoreOppure({}).value(dg::Note).isEmpty());
}

TEST_F(FinestreLavoro, F6SulTitoloApreLaCodificaEIlSuoElencoTorna) {
    FinestraDatiGenerali f(stato, dialoghi, ini.get());
    ASSERT_TRUE(f.carica());
    f.show();
    // Tab 1 holds the coding titles.
    f.schede()->setCurrentIndex(1);
    auto* titolo = qobject_cast<QLineEdit*>(f.casella(dg::titoloCodifica(2)));
    ASSERT_TRUE(titolo);
    titolo->setFocus();
    QTest::keyClicks(titolo, t("Finanziamento"));
    EXPECT_EQ(f.codiciDefiniti(2)->text(), t("nessun codice"));

    // In the editor: caption from the title, a code typed, confirmed.
    QString didascalia;
    // F6 opens the coding editor modally, so its caption is read and a code entered from a queued
    // call.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<FinestraDettCodif*>(QApplication::activeModalWidget());
        ASSERT_TRUE(editor);
        didascalia = editor->windowTitle();
        // Row 0 gets the code in column 1 and its description in column 2; accept returns the list
        // to the window.
        editor->modello()->impostaCella(0, 1, t("F"));
        editor->modello()->impostaCella(0, 2, t("Fondi propri"));
        editor->accept();
    });
    QTest::keyClick(titolo, Qt::Key_F6);
    EXPECT_EQ(didascalia, t("Finanziamento"));
    EXPECT_EQ(f.codiciDefiniti(2)->text(), t("1 codice"));
    // The codes come back as tab-separated code and description, each line ended by CR LF.
    EXPECT_EQ(f.testi()[dg::codiciCodifica(2)], t("F\tFondi propri\r\n"));

    // F6 in a box that is not a coding title does nothing.
    QTest::keyClick(f.casella(dg::Descrizione), Qt::Key_F6);
    // F6 outside a coding title opens no modal window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The Yes saves on close, storing the typed title and the codes returned by the editor.
    dialoghi.risposte = {true};
    f.close();
    EXPECT_FALSE(f.isVisible());
    const auto testi = dg::leggi(*stato.DbLavoro);
    ASSERT_TRUE(testi);
    EXPECT_EQ((*testi)[dg::titoloCodifica(2)], t("Finanziamento"));
    EXPECT_EQ((*testi)[dg::codiciCodifica(2)], t("F\tFondi propri\r\n"));
}

} // namespace

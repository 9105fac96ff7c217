// The bill-of-quantities hub and the measurement window as a user drives them: lines typed and valued,
// saved, refused without losing them, and the hub's totals following.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "generatori/GeneratoreLavori.h"
#include "input/Numeri.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/RicercaElenco.h"
#include "pricelist/windows/FinestraConsultaEPU.h"
#include "pricelist/windows/PannelloVociElenco.h"
#include "quantities/ConsultaComputo.h"
#include "quantities/windows/FinestraComputo.h"
#include "quantities/windows/FinestraConsultaLVX.h"
#include "quantities/windows/FinestraEpuComputo.h"
#include "state/FormatiLavoro.h"
#include "support/Archivi.h"
#include "support/ElencoDiProva.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lvx;
namespace cm = lvx::colonneMisure;

namespace {

// Converts a UTF-8 literal to a QString, so texts such as "m²" compare exactly.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Each test starts with an empty ini file and opens its own job through apriLavoro.
class FinestreComputo : public ::testing::Test {
protected:
    void SetUp() override {
        test::scriviFile(c.percorso(t("lvx.ini")), "");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
    }
    // Makes the given file the open job and reads its formats, falling back to defaults. An ASSERT
    // failing here returns only from this helper, not from the calling test.
    void apriLavoro(const QString& percorso) {
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        stato.formati = leggiFormatiLavoro(*stato.DbLavoro, {}).valoreOppure({}).value_or(FormatiNumerici{});
    }
    // Types text into a cell of the grid (F2, the text over what was there) and commits it with Enter, as
    // a user does.
    static void scriviCella(GrigliaModifica& g, int riga, int colonna, const char* testo) {
        // Keyboard events reach a widget only in the active window, so the grid's window is
        // activated and pending events are processed before the focus is set.
        g.window()->activateWindow();
        QApplication::processEvents();
        g.setFocus();
        g.setCurrentIndex(g.model()->index(riga, colonna));
        QTest::keyClick(&g, Qt::Key_F2);
        // F2 opens the cell editor, which takes the focus, so the focused widget is that editor.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << "the cell editor opens";
        // Selecting everything first makes the typed text replace the cell's old content instead
        // of being appended to it.
        editor->selectAll();
        QTest::keyClicks(editor, t(testo));
        QTest::keyClick(editor, Qt::Key_Return);
    }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestreComputo, LeRigheSiValutanoScrivendoESiMemorizzano) {
    apriLavoro(test::creaLavoro(c.percorso(t("L.LVX"))));
    // One item A.01 priced 12.5 with labour 3.3333 per unit; these are the figures the valued line
    // below is traced from.
    ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::Epu, {t("1"), t("A.01"), t("Muratura"), QVariant(), t("in mattoni"), t("m²"),
                                                        12.5, QVariant(), QVariant(), 3.3333, t("1"), 1.0}));
    // Codings 1 and 3 defined, 2 not.
    ASSERT_TRUE(stato.DbLavoro->esegui(t("UPDATE [Dati Generali] SET [Codici 1] = ?, [Codici 3] = ?"),
                                       {t("A\tStrutture\r\nB\tFiniture\r\n"), t("X\tLotto uno\r\n")}));
    // The item is given as "a.01" while the price list holds "A.01", and the window still finds it
    // and shows its description and price.
    FinestraComputo f(stato, dialoghi, ini.get(), blocchiLavoro(*stato.DbLavoro).valoreOppure({}),
                      sezioniLavoro(*stato.DbLavoro).valoreOppure({}), {1, t("1"), t("a.01")});
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.descrizioneVoce()->text(), t("Muratura\nin mattoni"));
    EXPECT_EQ(f.pannello(1)->text(), t("(P.U.) € 12,500"));
    GrigliaModifica& g = *f.griglia();
    EXPECT_FALSE(g.isColumnHidden(cm::codice(1)));
    // A coding column is shown only when its codes list is filled: coding 2 has none, so its
    // column is hidden.
    EXPECT_TRUE(g.isColumnHidden(cm::codice(2)));
    EXPECT_FALSE(g.isColumnHidden(cm::codice(3)));
    // Coding 3's choices are an empty entry followed by each tab-separated line as "code
    // (description)".
    EXPECT_EQ(f.modello()->colonna(cm::codice(3)).voci, QStringList({QString(), t("X (Lotto uno)")}));

    scriviCella(g, 0, cm::Espressione, "2*3.5");
    ModelloGriglia& m = *f.modello();
    // The dot typed is shown as a decimal comma and the line is valued at once: 2×3,5 gives 7, the
    // amount is 7×12,5 = 87,5, and the labour is 7×3,3333 = 23,3331, shown as 23,333.
    EXPECT_EQ(m.cella(0, cm::Espressione), t("2*3,5"));
    EXPECT_EQ(m.cella(0, cm::Quantita), t("7"));
    EXPECT_EQ(m.cella(0, cm::Importo), t("87,5"));
    EXPECT_EQ(m.cella(0, cm::Manodopera), t("23,333"));
    m.impostaCella(0, cm::codice(3), t("X"));
    // A second line, then an empty one inserted above it: only two lines are stored, renumbered.
    m.aggiungiRiga();
    m.impostaCella(1, cm::Descrizione, t("Parete nord"));
    m.inserisciRiga(1);
    EXPECT_TRUE(f.modificato());

    // Queues a Yes for the next yes/no question, so closing saves before the window goes.
    dialoghi.risposte = {true};
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dialoghi.domande, QStringList{t("Confermi memorizzazione modifiche?")});
    // Stored numbers use dots (87.5, 23.333), the expression keeps its comma, and the coding 3
    // code X sits in its own column.
    EXPECT_EQ(test::tabellaInTesto(*stato.DbLavoro, tabelle::Computo),
              "1|1|a.01|1|NULL|2*3,5|7|87.5|23.333|NULL|NULL|NULL|X|NULL|NULL|NULL|NULL|NULL|NULL|NULL\n"
              "1|1|a.01|2|Parete nord|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL");
}

TEST_F(FinestreComputo, UnSalvataggioRifiutatoTieneLaFinestraELeRighe) {
    apriLavoro(test::creaLavoro(c.percorso(t("L.LVX"))));
    // A test price list is opened for browsing, so the window can find items the job does not hold
    // yet.
    stato.DbElenco = test::apri(test::creaElencoDiProva(c.percorso(t("E.EPU"))));
    FinestraComputo f(stato, dialoghi, ini.get(), blocchiLavoro(*stato.DbLavoro).valoreOppure({}),
                      {t("A - Opere edili"), t("B - Impianti")}, {1, t("A"), t("A.01.001.a")});
    f.show();
    QApplication::processEvents();
    // Only in the price list being browsed: shown with its family's description, not added by looking.
    EXPECT_EQ(f.descrizioneVoce()->text(), t("Scavo\nin terra"));
    EXPECT_EQ(stato.DbLavoro->contaRighe(tabelle::Epu).valoreOppure(-1), 0);

    // The product is too large for a quantity; the refusal comes only when saving.
    scriviCella(*f.griglia(), 0, cm::Espressione, "99999999*99999");
    dialoghi.risposte = {true};
    f.close();
    EXPECT_TRUE(f.isVisible()) << "the quantity is refused: the window and the line stay";
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(t("troppo grande"))) << dialoghi.messaggi[0].toStdString();
    // The refused expression is left in the cell as typed, and nothing reaches the Computo table.
    EXPECT_EQ(f.modello()->cella(0, cm::Espressione), t("99999999*99999"));
    EXPECT_EQ(stato.DbLavoro->contaRighe(tabelle::Computo).valoreOppure(-1), 0);

    // Put right and saved: the item joins the job's price list with its line.
    f.modello()->impostaCella(0, cm::Espressione, QString());
    scriviCella(*f.griglia(), 0, cm::Espressione, "3");
    // The amount follows the new quantity as soon as the cell is committed, rendered "60," by the
    // amount format.
    EXPECT_EQ(f.modello()->cella(0, cm::Importo), t("60,"));
    dialoghi.risposte = {true};
    // A successful save also copies the browsed item into the job's price list, taking its row
    // count from 0 to 1.
    EXPECT_EQ(f.MemorizzaMisure(), FinestraComputo::Esito::Salvato);
    EXPECT_EQ(stato.DbLavoro->contaRighe(tabelle::Epu).valoreOppure(-1), 1);
    // With everything saved, closing asks nothing and the window goes.
    f.close();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(FinestreComputo, LaVoceSceltaNellElencoInConsultazione) {
    apriLavoro(test::creaLavoro(c.percorso(t("L.LVX"))));
    // Builds a window with the given sections and double-clicks the item box to open the picker. A
    // queued call emits a choice of A.01.001.b as if the user picked it. Returns the item box and
    // description texts once the picker closes.
    const auto sceglie = [&](const QStringList& sezioni) {
        FinestraComputo f(stato, dialoghi, ini.get(), {t("1 - UNICA")}, sezioni, {1, {}, {}});
        f.show();
        // The picker runs modally inside the double click, so the choice is queued to fire once
        // its event loop runs.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<FinestraSelezionaVoce*>(QApplication::activeModalWidget());
            ASSERT_TRUE(picker);
            Q_EMIT picker->pannello()->voceScelta(t("A"), t("A.01.001.b"));
        });
        QTest::mouseDClick(f.casellaVoce(), Qt::LeftButton);
        return std::pair{f.casellaVoce()->text(), f.descrizioneVoce()->text()};
    };
    // Without a price list being browsed there is nothing to choose from.
    FinestraComputo senza(stato, dialoghi, ini.get(), {t("1 - UNICA")}, {t("A - Opere edili")}, {1, {}, {}});
    senza.show();
    QTest::mouseDClick(senza.casellaVoce(), Qt::LeftButton);
    EXPECT_EQ(dialoghi.messaggi.value(0), t("Per dettaglio aprire elenco prezzi"));

    stato.DbElenco = test::apri(test::creaElencoDiProva(c.percorso(t("E.EPU"))));
    // Section A is among the job's sections, so the item is taken and its "Scavo in roccia"
    // description shown.
    EXPECT_EQ(sceglie({t("A - Opere edili")}), (std::pair{t("A.01.001.b"), t("Scavo\nin roccia")}));
    // An item of a section the job lacks is not taken: the user is told why.
    EXPECT_EQ(sceglie({t("B - Impianti")}), (std::pair{QString(), QString()}));
    EXPECT_TRUE(dialoghi.messaggi.last().contains(t("non è tra le sezioni del lavoro")));

    // Lines typed before the item is named: closing asks whether to leave them; No keeps them.
    senza.modello()->impostaCella(0, cm::Descrizione, t("scritta senza voce"));
    // false answers No to "Abbandonarle?", so the typed lines and the window stay.
    dialoghi.risposte = {false};
    senza.close();
    EXPECT_TRUE(senza.isVisible());
    EXPECT_TRUE(dialoghi.domande.last().contains(t("Abbandonarle?")));
    dialoghi.risposte = {true};
    senza.close();
    EXPECT_FALSE(senza.isVisible());
    // Leaving the lines writes nothing to the Computo table.
    EXPECT_EQ(stato.DbLavoro->contaRighe(tabelle::Computo).valoreOppure(-1), 0);
}

TEST_F(FinestreComputo, IlComputoMostraITotaliCheSeguonoLeMisure) {
    const QString lavoro = c.percorso(t("G.LVX"));
    ASSERT_TRUE(generatori::generaLavoro(lavoro, {60, 8, 7}));
    apriLavoro(lavoro);
    FinestraConsultaLVX hub(stato, dialoghi, ini.get());
    hub.show();
    QApplication::processEvents();
    EXPECT_EQ(hub.windowTitle(), lavoro + t(" - LVX"));
    const auto tutto = RicercaComputo(*stato.DbLavoro, {});
    ASSERT_TRUE(tutto);
    ModelloGriglia& m = *hub.modello();
    EXPECT_EQ(m.rowCount(), tutto->righe.size() + 1) << "one row per block and item, and the empty one";
    // The hub starts with its trailing empty row current.
    EXPECT_EQ(hub.griglia()->currentIndex().row(), m.rowCount() - 1);
    // The hub's total is the search's works total, formatted with two decimals and thousands
    // grouping.
    EXPECT_EQ(hub.totaleLavori(), t("LAVORI = ") + formatta(tutto->lavori, u"#,##0.00"));

    // The first item's lines, one more line added in the measurement window.
    const QStringList prima = m.riga(0);
    // apriRiga opens the measurement window modally, so the added line and the save are queued to
    // run inside it.
    QTimer::singleShot(0, [&] {
        auto* misure = qobject_cast<FinestraComputo*>(QApplication::activeModalWidget());
        ASSERT_TRUE(misure);
        // The measurement window opens on the item named in column 2 of the hub row.
        EXPECT_EQ(misure->casellaVoce()->text(), prima.value(2));
        ModelloGriglia& righe = *misure->modello();
        righe.aggiungiRiga();
        scriviCella(*misure->griglia(), righe.rowCount() - 1, cm::Espressione, "1000");
        dialoghi.risposte = {true};
        misure->close();
    });
    hub.apriRiga(0);
    // After the window closes, the hub's total has moved from the old figure and matches a fresh
    // search of the job.
    EXPECT_NE(hub.totaleLavori(), t("LAVORI = ") + formatta(tutto->lavori, u"#,##0.00"));
    const auto dopo = RicercaComputo(*stato.DbLavoro, {});
    ASSERT_TRUE(dopo);
    EXPECT_EQ(hub.totaleLavori(), t("LAVORI = ") + formatta(dopo->lavori, u"#,##0.00"));
    EXPECT_EQ(hub.griglia()->currentIndex().row(), 0) << "the same row stays current";

    // A filter on the block lists that block's rows only.
    hub.listaBlocchi()->setCurrentIndex(1);
    hub.RicercaDocumenti();
    for (int r = 0; r + 1 < m.rowCount(); ++r)
        EXPECT_EQ(m.cella(r, 1), codiceDiVoceFiltro(hub.listaBlocchi()->currentText()));
}

TEST_F(FinestreComputo, LElencoPrezziDelLavoroFiltraMostraEApreLeVoci) {
    const QString lavoro = c.percorso(t("G.LVX"));
    ASSERT_TRUE(generatori::generaLavoro(lavoro, {40, 6, 3}));
    apriLavoro(lavoro);
    FinestraEpuComputo epu(stato, dialoghi, ini.get());
    epu.show();
    QApplication::processEvents();
    ModelloGriglia& m = *epu.modello();
    EXPECT_EQ(m.rowCount(), 7) << "six items and the empty row";
    // A click shows the item's extended description, read from the job's price list.
    const QStringList prima = m.riga(0);
    // The item is looked up by the row's section and code, columns 0 and 1, so the extended
    // description can be checked against the stored one.
    const auto voce = stato.DbLavoro->cerca(tabelle::Epu, {prima.value(0), prima.value(1)});
    ASSERT_TRUE(voce && *voce);
    // Emitting clicked directly stands in for a mouse click on the description column.
    Q_EMIT epu.griglia()->clicked(m.index(0, 2));
    EXPECT_EQ(epu.descrizioneEstesa()->text(), (*voce)->valore(campi::epu::DescEstesa).toString());
    // The section filter keeps that section's items.
    epu.listaSezioni()->setCurrentIndex(epu.listaSezioni()->findText(prima.value(0), Qt::MatchStartsWith));
    epu.RicercaDocumenti();
    for (int r = 0; r + 1 < m.rowCount(); ++r)
        EXPECT_EQ(m.cella(r, 1), prima.value(0));
    // The item window opens on the row's item.
    QString aperta;
    // The item window runs modally inside apriRiga, so its title is read and the window closed
    // from a queued call, which lets apriRiga return.
    QTimer::singleShot(0, [&] {
        QWidget* finestra = QApplication::activeModalWidget();
        ASSERT_TRUE(finestra);
        aperta = finestra->windowTitle();
        finestra->close();
    });
    epu.apriRiga(0);
    EXPECT_FALSE(aperta.isEmpty());
}

} // namespace

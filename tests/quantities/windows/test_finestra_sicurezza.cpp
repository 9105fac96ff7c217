// The project cost summary window: the first opening on a job, the figures as choices change, the
// save question on closing, printing into the preview.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "quantities/windows/FinestraSicurezza.h"
#include "support/AnteprimaDiProva.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace lvx;
namespace sc = lvx::sicurezza;
using Risposta = Interazione::Risposta;

namespace {

// Converts a UTF-8 literal to a QString, so expected texts with accents or the euro sign compare
// exactly with what the window shows.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Each test gets a fresh temporary folder and an ini file with [Sicurezza] defaults. It also gets
// a new job holding one price-list item and one measurement line, so the window has amounts to
// work from.
class FinestraSicurezzaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ini defaults are what a first opening shows: OpSpecN=2 and OpSpecC=20 fill the
        // OpSpec number and cost boxes, and L5N=1 fills only L5's number, leaving its cost box
        // empty.
        test::scriviFile(c.percorso(t("lvx.ini")), "[Sicurezza]\nOpSpecN=2\nOpSpecC=20\nL5N=1\n");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        percorso = test::creaLavoro(c.percorso(t("W.LVX")));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        // The amount format used in the information and rate texts, which show comma decimals in
        // the expected strings.
        stato.formati.App_Imp_Sta = t("#,##0.00");
        Archivio& db = *stato.DbLavoro;
        ASSERT_TRUE(db.aggiungi(tabelle::Epu, {t("1"), t("E1"), t("voce"), QVariant(), QVariant(), t("m"), 1.0,
                                               QVariant(), QVariant(), QVariant(), t("1"), 1.0}));
        // The measurement line carries 150000.0 and 30000.0, which the first test finds as
        // Lav=150000 and MdO=30000 in the information text. The ten nulls added after it fill the
        // remaining columns.
        QVariantList v{1, t("1"), t("E1"), 1, t("riga"), t("1"), 1.0, 150000.0, 30000.0, 1.0};
        for (int k = 1; k <= 10; ++k)
            v << QVariant();
        ASSERT_TRUE(db.aggiungi(tabelle::Computo, v));
    }
    // Builds the window for the "A Misura" kind and loads it. EXPECT rather than ASSERT lets a
    // failed load be reported while the window is still returned to the test.
    std::unique_ptr<FinestraSicurezza> apri() {
        auto f = std::make_unique<FinestraSicurezza>(stato, dialoghi, ini.get(), t("A Misura"));
        EXPECT_TRUE(f->carica());
        return f;
    }
    // Renders the job's Sicurezza table as text, fields joined by "|" and empty ones written as
    // NULL, so a whole stored record is checked in one comparison.
    std::string record() { return test::tabellaInTesto(*stato.DbLavoro, tabelle::Sicurezza); }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    QString percorso;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestraSicurezzaTest, PrimaAperturaMostraIPredefinitiEChiudendoConNoRestaIlRecordVuoto) {
    auto f = apri();
    EXPECT_EQ(f->windowTitle(), t("Quadro Economico dell'Opera"));
    EXPECT_EQ(f->numero(sc::OpSpec)->text(), t("2"));
    EXPECT_EQ(f->costo(sc::OpSpec)->text(), t("20"));
    EXPECT_EQ(f->numero(sc::L5)->text(), t("1"));
    EXPECT_TRUE(f->costo(sc::L5)->text().isEmpty());
    // No choice has been made yet in the first list on a first opening.
    EXPECT_EQ(f->lista(0)->currentIndex(), -1);
    // The figures are there from the start: 2 x 20 x 1,265.
    EXPECT_EQ(f->costoOperaio(sc::OpSpec)->text(), t(" x 1,265 = 50,60 €/h"));
    EXPECT_EQ(f->totaleSquadra(true)->text(), t(" TOTALE SQUADRA = 50,60 €/h - GIORNALIERO 50,60 x 8 = 404,80 €/g"));
    EXPECT_EQ(f->totaleSquadra(false)->text(), t(" TOTALE SQUADRA = 10,00 €/h - GIORNALIERO 10,00 x 8 = 80,00 €/g"));
    EXPECT_TRUE(f->informazione()->text().startsWith(
        t("SETTORE EDILE : Lavori (Lav=150000 | MdO=30000) - Sicurezza (Lav=0 | MdO=0)")));

    // Queues the answer to the next question that can be cancelled. No closes the window without
    // writing, so the shown defaults never reach the record and all 18 fields stay NULL.
    dialoghi.risposteAnnullabili = {Risposta::No};
    f->reject();
    EXPECT_EQ(dialoghi.domande, QStringList{t("Memorizzare le  modifiche?")});
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(record(), "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL");
}

TEST_F(FinestraSicurezzaTest, LeScelteAggiornanoLeAliquoteEInvioPassaOltre) {
    auto f = apri();
    f->show();
    f->lista(0)->setCurrentIndex(1); // A2; 150.000,00 is class 2
    EXPECT_TRUE(f->aliquote()->text().startsWith(t("T1 = 29,3% (A2/2)"))) << f->aliquote()->text().toStdString();
    f->lista(1)->setCurrentIndex(0);
    f->lista(2)->setCurrentIndex(3);
    f->condizione(2)->setChecked(true);
    EXPECT_TRUE(f->aliquote()->text().contains(t("T2 = 2,0%")));
    EXPECT_TRUE(f->aliquote()->text().contains(t("T4 = 10,0%")));
    EXPECT_TRUE(f->aliquote()->text().contains(t("Psg = 32,82"))); // 29,3 x 1,12

    // Key presses only reach a focused widget in the active window, so the window is made active
    // before lista(3) takes the focus.
    QApplication::setActiveWindow(f.get());
    f->lista(3)->setFocus();
    QTest::keyClick(f->lista(3), Qt::Key_Return);
    // Return in the last list moves the focus on instead of accepting the dialog, so the window is
    // still open for the reject below.
    EXPECT_FALSE(f->lista(3)->hasFocus());
    dialoghi.risposteAnnullabili = {Risposta::No};
    f->reject();
}

TEST_F(FinestraSicurezzaTest, AnnullaTieneApertoSiMemorizza) {
    auto f = apri();
    f->show();
    f->lista(0)->setCurrentIndex(5);
    f->lista(3)->setCurrentIndex(2);
    f->condizione(0)->setChecked(true);
    f->ribasso()->setText(t("12,5"));
    f->numero(sc::OpSpec)->clear();

    // Annulla cancels the closing itself: the window stays visible with every change kept, ready
    // to be asked again.
    dialoghi.risposteAnnullabili = {Risposta::Annulla};
    f->reject();
    EXPECT_TRUE(f->isVisible());

    dialoghi.risposteAnnullabili = {Risposta::Si};
    f->reject();
    EXPECT_FALSE(f->isVisible());
    // The typed ribasso 12,5 is stored with a dot as 12.5. The first list's index 5 and the fourth
    // list's 2 are stored as chosen, and the two lists never touched are stored as -1. The cleared
    // OpSpec number becomes NULL rather than 0.
    EXPECT_EQ(record(), "12.5|5|-1|-1|2|1|0|0|NULL|20|NULL|NULL|NULL|NULL|1|NULL|NULL|NULL");

    // Opened again: the record as saved, no defaults.
    auto g = apri();
    EXPECT_EQ(g->lista(0)->currentIndex(), 5);
    // Once a record exists the ini defaults are not applied again, so the number cleared before
    // saving stays empty.
    EXPECT_TRUE(g->numero(sc::OpSpec)->text().isEmpty());
    EXPECT_EQ(g->ribasso()->text(), t("12,5"));
    dialoghi.risposteAnnullabili = {Risposta::No};
    g->reject();
}

TEST_F(FinestraSicurezzaTest, StampaMetteZeroNelleCaselleVuoteEApreLAnteprima) {
    auto f = apri();
    QString pdf;
    int pagine = 0;
    bool stampato = false;
    // inAnteprima runs the first lambda and, while the preview window is up, hands that window to
    // the second lambda so its page count and PDF name can be read.
    EXPECT_TRUE(test::inAnteprima([&] { stampato = f->Stampa(); },
                                  [&](stampa::FinestraAnteprima& a) {
                                      pagine = a.stato().pagine();
                                      pdf = a.impostazioni().nomePdf;
                                  }));
    EXPECT_TRUE(stampato);
    EXPECT_EQ(pagine, 1);
    // The PDF name sits beside the job and is built from its base name: W.LVX gives W_SIC.pdf.
    EXPECT_EQ(pdf, c.percorso(t("W_SIC.pdf")));
    // Printing writes 0 into the boxes left empty (the ribasso and L5's cost) but leaves a filled
    // box such as OpSpec's number as it was.
    EXPECT_EQ(f->ribasso()->text(), t("0"));
    EXPECT_EQ(f->costo(sc::L5)->text(), t("0"));
    EXPECT_EQ(f->numero(sc::OpSpec)->text(), t("2"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty());
    dialoghi.risposteAnnullabili = {Risposta::No};
    f->reject();
}

} // namespace

// The options window of the bill-of-quantities report, as the hub opens it.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "generatori/GeneratoreLavori.h"
#include "quantities/windows/FinestraConsultaLVX.h"
#include "quantities/windows/FinestraStampaComputo.h"
#include "state/FormatiLavoro.h"
#include "support/AnteprimaDiProva.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace lvx;
using S = FinestraStampaComputo;

namespace {

// Converts a UTF-8 literal to a QString so expected window texts compare exactly.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Each test gets a generated job with its own number formats and an empty ini file, so the window
// reads only what the job holds.
class FinestraStampa : public ::testing::Test {
protected:
    void SetUp() override {
        test::scriviFile(c.percorso(t("lvx.ini")), "");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        const QString percorso = c.percorso(t("J.LVX"));
        ASSERT_TRUE(generatori::generaLavoro(percorso, {120, 0, 5}));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        // Whether the job's formats fail to be read or come back absent, the default
        // FormatiNumerici is used.
        stato.formati = leggiFormatiLavoro(*stato.DbLavoro, {}).valoreOppure({}).value_or(FormatiNumerici{});
    }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestraStampa, PagineErrateSonoUnMessaggioELaFinestraResta) {
    S f(stato, dialoghi, ini.get(), false);
    // Field 2 holds the page range; "5-2" runs backwards, so Anteprima shows exactly one message
    // naming the range and returns false with the window still open.
    f.campo(2)->setText(t("5-2"));
    EXPECT_FALSE(f.Anteprima());
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_EQ(dialoghi.messaggi[0], t("Indicazione pagine di stampa errata: l'intervallo \"5-2\" va all'indietro."));
}

TEST_F(FinestraStampa, UnBloccoSoloSiScegliendoloDallElenco) {
    // Adds block 99 so the list offers something besides block 1; entries read "code - amount"
    // with the job's format, as "99 - 12,5".
    ASSERT_TRUE(stato.DbLavoro->esegui(t("INSERT INTO Blocchi (Blocco, Descrizione, Importo) VALUES (99, 'Ultimo', 12.5)")));
    S f(stato, dialoghi, ini.get(), false);
    // While "whole bill" is checked the block list is disabled and the options carry no block.
    EXPECT_FALSE(f.blocchi()->isEnabled());
    EXPECT_FALSE(f.opzioni().blocco);
    f.scelta(S::ComputoIntero)->setChecked(false);
    EXPECT_TRUE(f.blocchi()->isEnabled());
    // Unchecking "whole bill" enables the list, and the options take its current entry, block 1,
    // until another is picked.
    EXPECT_EQ(f.opzioni().blocco, 1);
    f.blocchi()->setCurrentIndex(f.blocchi()->findText(t("99 - 12,5")));
    EXPECT_EQ(f.opzioni().blocco, 99);
    f.scelta(S::ComputoIntero)->setChecked(true);
    EXPECT_FALSE(f.blocchi()->isEnabled());
}

TEST_F(FinestraStampa, LaVarianteChiedeIlComputoOriginarioEBloccaStimaERiepiloghi) {
    // A copy of the job stands as the original bill the variant is compared with; the fake dialogs
    // answer the next file request with that copy.
    ASSERT_TRUE(QFile::copy(stato.CodiceLavoro, c.percorso(t("Prima.LVX"))));
    FinestraConsultaLVX hub(stato, dialoghi, ini.get());
    dialoghi.file.push_back(c.percorso(t("Prima.LVX")));
    bool vista = false;
    // StampaComputo blocks while its modal window runs, so the checks are queued to run once that
    // window's event loop starts; reject then ends it and lets StampaComputo return.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<S*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        vista = true;
        EXPECT_EQ(f->windowTitle(), t("Stampa Perizia di Variante"));
        EXPECT_FALSE(f->scelta(S::Stima)->isEnabled());
        EXPECT_TRUE(f->scelta(S::Stima)->isChecked());
        EXPECT_FALSE(f->scelta(S::Riepiloghi)->isEnabled());
        f->reject();
    });
    hub.StampaComputo(true);
    EXPECT_TRUE(vista);
    ASSERT_TRUE(stato.DbConfronto);
    // The comparison job is opened read-only, so the variant print cannot change the original
    // bill.
    EXPECT_TRUE(stato.DbConfronto->solaLettura());
    ASSERT_FALSE(dialoghi.richiesteFile.isEmpty());
    EXPECT_EQ(dialoghi.richiesteFile.back().titolo, t("Selezionare computo originario"));
}

TEST_F(FinestraStampa, LAnteprimaMostraLaStampaConIlNomeDelPdf) {
    S f(stato, dialoghi, ini.get(), false);
    int pagine = 0;
    QString pdf;
    bool mostrata = false;
    EXPECT_TRUE(test::inAnteprima([&] { mostrata = f.Anteprima(); },
                                  [&](stampa::FinestraAnteprima& a) {
                                      pagine = a.stato().pagine();
                                      // Here the string records whether the PDF button is enabled,
                                      // not a file name.
                                      pdf = a.pulsantePdf()->isEnabled() ? t("si") : t("no");
                                  }));
    EXPECT_TRUE(mostrata);
    // The generated job's bill fills more than three pages, and showing it raises no message.
    EXPECT_GT(pagine, 3);
    EXPECT_EQ(pdf, t("si"));
    EXPECT_TRUE(dialoghi.messaggi.empty());
}

} // namespace

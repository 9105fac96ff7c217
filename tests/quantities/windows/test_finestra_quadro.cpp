// The comparison window, as the hub opens it: the grid from the comparison, the cell zoom, the widths
// and headings of the settings, the report in the preview, a refused reference.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "generatori/GeneratoreLavori.h"
#include "print/windows/FinestraAnteprima.h"
#include "print/windows/FinestreStampa.h"
#include "quantities/windows/FinestraConsultaLVX.h"
#include "quantities/windows/FinestraQuadro.h"
#include "state/FormatiLavoro.h"
#include "support/AnteprimaDiProva.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Converts UTF-8 literals for comparison with window titles, messages and cell texts.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// A generated job, and its copy with one line's quantity changed as the reference.
class FinestraQuadroDiProva : public ::testing::Test {
protected:
    // The settings give column 1 a width of 3000 and column 2 a width of 10, plus a heading for
    // column 3. The reference is a copy of a 40-line job, in which the line with the lowest ID has
    // its quantity raised by 1.
    void SetUp() override {
        test::scriviFile(c.percorso(t("lvx.ini")), "[Quadro]\ncolonna1=3000\ncolonna2=10\nTitolo3=Q. prima\n");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        const QString percorso = c.percorso(t("J.LVX"));
        ASSERT_TRUE(generatori::generaLavoro(percorso, {40, 0, 3}));
        ASSERT_TRUE(QFile::copy(percorso, c.percorso(t("Prima.LVX"))));
        {
            auto prima = test::apri(c.percorso(t("Prima.LVX")));
            ASSERT_TRUE(prima);
            ASSERT_TRUE(prima->esegui(t("UPDATE Computo SET Quant = Quant + 1 WHERE ID = (SELECT min(ID) FROM Computo)")));
        }
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        stato.formati = leggiFormatiLavoro(*stato.DbLavoro, {}).valoreOppure({}).value_or(FormatiNumerici{});
    }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestraQuadroDiProva, DalPannelloConLaSceltaDelComputoOriginarioAlloZoomDiUnaCella) {
    // The hub asks for the reference file, and the queued path answers with the altered copy.
    FinestraConsultaLVX hub(stato, dialoghi, ini.get());
    dialoghi.file.push_back(c.percorso(t("Prima.LVX")));
    bool vista = false;
    QString zoomTitolo, zoomTesto, cella;
    // quadroComparativo shows the window modally and returns only when it closes. The checks
    // therefore run from a zero-delay timer, which fires inside that modal loop.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<FinestraQuadro*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        vista = true;
        EXPECT_EQ(f->windowTitle(), t("Quadro Comparativo"));
        const QAbstractItemModel* m = f->griglia()->model();
        // The grid has one row per comparison row and eleven columns.
        ASSERT_EQ(m->rowCount(), f->quadro().righe.size());
        ASSERT_EQ(m->columnCount(), 11);
        // Every cell is the core's text of its row.
        for (int r = 0; r < m->rowCount(); ++r)
            for (int k = 0; k < 11; ++k)
                ASSERT_EQ(m->index(r, k).data().toString(), testoCella(f->quadro().righe[r], k, stato.formati));
        EXPECT_TRUE(m->index(0, 1).data().toString().startsWith(t("Categoria ")));
        EXPECT_EQ(m->index(1, 0).data().toString(), t(" 1"));
        // Even rows shaded, but not their number column; odd rows not at all.
        EXPECT_EQ(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0x80));
        EXPECT_FALSE(m->index(1, 0).data(Qt::BackgroundRole).isValid());
        EXPECT_FALSE(m->index(2, 3).data(Qt::BackgroundRole).isValid());
        // The headings: the settings' where there is one, else the built-in.
        EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), t("Q. prima"));
        EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), titoloColonnaQuadro(6));
        // The window opens with the cursor on column 1 of the first row.
        EXPECT_EQ(f->griglia()->currentIndex(), m->index(0, 1));
        // The number column stays in view: it follows the rows up and down, not the columns sideways.
        f->resize(500, 300);
        QApplication::processEvents();
        auto* fissa = f->griglia()->findChild<QTableView*>(t("ColonnaFissa"));
        ASSERT_TRUE(fissa);
        f->griglia()->horizontalScrollBar()->setValue(f->griglia()->horizontalScrollBar()->maximum());
        f->griglia()->verticalScrollBar()->setValue(f->griglia()->verticalScrollBar()->maximum());
        EXPECT_GT(f->griglia()->verticalScrollBar()->value(), 0);
        EXPECT_EQ(fissa->verticalScrollBar()->value(), f->griglia()->verticalScrollBar()->value());
        EXPECT_EQ(fissa->rowHeight(3), f->griglia()->rowHeight(3));
        EXPECT_TRUE(fissa->isVisible());
        EXPECT_FALSE(fissa->isColumnHidden(0));
        // The fixed view is a second table over the same rows that shows column 0 only.
        EXPECT_TRUE(fissa->isColumnHidden(1));
        f->griglia()->setCurrentIndex(m->index(1, 1));
        cella = m->index(1, 1).data().toString();
        // F2 opens the zoom modally too, so a nested timer reads it and closes it. keyClick then
        // returns and the comparison window is rejected.
        QTimer::singleShot(0, [&] {
            auto* z = qobject_cast<FinestraZoom*>(QApplication::activeModalWidget());
            ASSERT_TRUE(z);
            zoomTitolo = z->windowTitle();
            zoomTesto = z->testo();
            z->reject();
        });
        QTest::keyClick(f->griglia(), Qt::Key_F2);
        f->reject();
    });
    hub.quadroComparativo();
    EXPECT_TRUE(vista);
    ASSERT_TRUE(stato.DbConfronto);
    // The chosen reference stays in the program state, opened read-only.
    EXPECT_TRUE(stato.DbConfronto->solaLettura());
    ASSERT_EQ(dialoghi.richiesteFile.size(), 1);
    EXPECT_EQ(dialoghi.richiesteFile.back().titolo, t("Selezionare computo originario"));
    EXPECT_EQ(dialoghi.richiesteFile.back().filtro, t("Computo (*.LVX)|*.lvx"));
    EXPECT_EQ(zoomTitolo, titoloColonnaQuadro(1));
    EXPECT_FALSE(cella.isEmpty());
    EXPECT_EQ(zoomTesto, cella.replace(t("\r\n"), t("\n"))); // the text box keeps lines, not their CR
    // The changed line shows as a difference.
    int differenze = 0;
    // Recomputed from the two archives: only the line changed in the copy differs in quantity.
    auto q = CalcolaQuadro(*stato.DbLavoro, *stato.DbConfronto, stato.formati);
    ASSERT_TRUE(q);
    for (const RigaQuadro& r : q->righe)
        if (r.tipo == RigaQuadro::Tipo::Voce && r.differenzaQuantita() != 0)
            ++differenze;
    EXPECT_EQ(differenze, 1);
}

TEST_F(FinestraQuadroDiProva, UnFileCheNonEUnLavoroNonApreNulla) {
    // A file with the job's extension that is not an archive.
    test::scriviFile(c.percorso(t("Falso.LVX")), "non un archivio");
    FinestraConsultaLVX hub(stato, dialoghi, ini.get());
    dialoghi.file.push_back(c.percorso(t("Falso.LVX")));
    bool aperta = false;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<FinestraQuadro*>(QApplication::activeModalWidget())) {
            aperta = true;
            f->reject();
        }
    });
    hub.quadroComparativo();
    // Events are processed here so the timer fires even if no window entered a modal loop.
    QApplication::processEvents();
    EXPECT_FALSE(aperta);
    // Nothing is kept as a reference, and the user gets exactly one non-empty message.
    EXPECT_FALSE(stato.DbConfronto);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_FALSE(dialoghi.messaggi[0].isEmpty());
}

TEST_F(FinestraQuadroDiProva, LarghezzeLetteEScritteEStampaSenzaPdf) {
    // The reference is opened here and the window is built directly, without the hub.
    stato.DbConfronto = test::apri(c.percorso(t("Prima.LVX")), Archivio::Modo::SolaLettura);
    ASSERT_TRUE(stato.DbConfronto);
    auto q = CalcolaQuadro(*stato.DbLavoro, *stato.DbConfronto, stato.formati);
    ASSERT_TRUE(q) << test::errore(q);
    {
        FinestraQuadro f(stato, dialoghi, ini.get(), *q);
        // The settings' width of 3000 divided by 15 gives the column's pixels. The 100 pixels set
        // below are written back as 1500.
        EXPECT_EQ(f.griglia()->columnWidth(1), 3000 / 15);
        int pagine = 0;
        bool pdf = true;
        bool stampato = false;
        // Stampa runs with the preview, which reports its page count and whether its PDF button
        // can be used; this report offers no PDF.
        EXPECT_TRUE(test::inAnteprima([&] { stampato = f.Stampa(); },
                                      [&](stampa::FinestraAnteprima& a) {
                                          pagine = a.stato().pagine();
                                          pdf = a.pulsantePdf()->isEnabled() && a.pulsantePdf()->isVisible();
                                      }));
        EXPECT_TRUE(stampato);
        EXPECT_GT(pagine, 0);
        EXPECT_FALSE(pdf);
        f.griglia()->setColumnWidth(4, 100);
        // Leaving the scope destroys the window. The settings are reread only after that, so they
        // show what the window wrote back.
        f.reject();
    }
    EXPECT_TRUE(dialoghi.messaggi.empty()) << dialoghi.messaggi.join(u'\n').toStdString();
    const FileIni riletto(c.percorso(t("lvx.ini")));
    EXPECT_EQ(riletto.leggiIntero(t("Quadro"), t("colonna1")), 3000);
    EXPECT_EQ(riletto.leggiIntero(t("Quadro"), t("colonna4")), 1500);
    // Column 2, which was 10 in the settings, is written back as at least 50, and the heading of
    // column 3 stays as it was read.
    EXPECT_GE(riletto.leggiIntero(t("Quadro"), t("colonna2")).value_or(0), 50);
    EXPECT_EQ(riletto.LeggiIni(t("Quadro"), t("Titolo3")), t("Q. prima"));
}

} // namespace

// The certificate window on screen: the last number chosen with its figures brought up to date (a
// change to save), amounts typed recompute the totals, saving, printing what is stored only, and the
// questions before another number, before printing and on closing.
#include "accounting/LibriMisure.h"
#include "base/FileIni.h"
#include "documents/windows/FinestraCertificato.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"
#include "state/StatoProgramma.h"
#include "support/AnteprimaDiProva.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"
#include "support/MisureDiProva.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace lvx;
namespace sc = campi::stampaCertificati;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

class FinestraCertificatoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString percorso = test::creaLavoro(c.percorso(t("Scuola.LVX")));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        stato.formati.App_PU_Cal = t("#######0.000");
        stato.formati.App_Imp_Sta = t("#,##0.00");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        namespace po = campi::prezziOfferti;
        QVariantList v(14);
        v[po::Sezione.indice()] = t("1");
        v[po::Voce.indice()] = t("A");
        v[po::Prezzo.indice()] = 100.0;
        v[po::PrezzoOfferto.indice()] = 100.0;
        ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::PrezziOfferti, v));
        ASSERT_TRUE(stato.DbLavoro->esegui(t("INSERT INTO Appalto (Appl_ribasso, Misura_lavori_netto) VALUES ('1', 1)")));
        for (int libretto : {1, 2}) {
            QVariantList m = test::rigaMisura(libretto, 1, t("1"), t("A"));
            m[campi::libretto::Sviluppi.indice()] = sviluppiDaRighe({{QString(), t("100"), t("100")}});
            ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::LibrettoMisure, m));
        }
    }
    std::unique_ptr<FinestraCertificato> finestra() {
        auto f = std::make_unique<FinestraCertificato>(stato, interazione, ini.get());
        f->show();
        return f;
    }
    static QString cella(FinestraCertificato& f, int riga, int colonna) {
        return f.griglia()->model()->index(riga - 1, colonna).data().toString();
    }
    QVariant salvato(int numero, const CampoSchema& campo) {
        const auto r = stato.DbLavoro->cerca(tabelle::StampaCertificati.nome(), {numero});
        return r && *r ? (*r)->valore(campo) : QVariant(t("mancante"));
    }

    test::CartellaTemporanea c;
    StatoProgramma stato;
    test::InterazioneFinta interazione;
    std::unique_ptr<FileIni> ini;
};

TEST_F(FinestraCertificatoTest, ImportiSalvataggioEStampa) {
    auto f = finestra();
    EXPECT_EQ(f->windowTitle(), t("Stampa Certificato di Pagamento"));
    EXPECT_EQ(f->schede()->tabText(1), t("IMPORTI"));
    ASSERT_EQ(f->numeri()->count(), 2);
    EXPECT_EQ(f->numero(), 2);
    // Certificate 2, never issued: books 1-2 worth 20 000, the retention, a change to save.
    EXPECT_EQ(cella(*f, 1, 2), t("20.000,00"));
    EXPECT_EQ(cella(*f, 7, 2), t("100,00"));
    EXPECT_EQ(cella(*f, 21, 3), t("19.900,00"));
    EXPECT_TRUE(f->modificato());
    EXPECT_TRUE(GestoreCampi::testo(f->dato(sc::Dettaglio)).startsWith(t("così disaggregate")));

    // Only the certificate's cells take typing; an amount typed recomputes the totals.
    QAbstractItemModel* m = f->griglia()->model();
    EXPECT_FALSE(m->flags(m->index(4, 3)) & Qt::ItemIsEditable) << "row 5, a total";
    EXPECT_TRUE(m->flags(m->index(10, 2)) & Qt::ItemIsEditable) << "row 11, the advance";
    EXPECT_EQ(m->index(6, 2).data(Qt::EditRole).toString(), t("100,00")) << "edited as a plain number";
    ASSERT_TRUE(m->setData(m->index(10, 2), t("1000"), Qt::EditRole));
    EXPECT_EQ(cella(*f, 11, 2), t("1.000,00"));
    EXPECT_EQ(cella(*f, 21, 3), t("18.900,00"));

    // Printing a changed certificate asks to save first: No prints nothing.
    interazione.risposte = {false};
    f->Stampa();
    EXPECT_EQ(interazione.domande, QStringList{t("Vuoi salvare i cambiamenti?")});
    EXPECT_EQ(salvato(2, sc::ImportoCertificato).toString(), t("mancante"));
    // Yes: stored, then previewed as stored.
    interazione.domande.clear();
    interazione.risposte = {true};
    int pagine = 0;
    EXPECT_TRUE(test::inAnteprima([&] { f->Stampa(); }, [&](stampa::FinestraAnteprima& a) { pagine = a.stato().pagine(); }));
    EXPECT_EQ(pagine, 1);
    EXPECT_DOUBLE_EQ(salvato(2, sc::ImportoCertificato).toDouble(), 18900);
    EXPECT_FALSE(f->modificato());

    // A text typed alone is a change too.
    QTest::keyClicks(f->dato(sc::Rata), t("seconda"));
    EXPECT_TRUE(f->modificato());
    // Another number with a change: asked first, the change saved under its own number.
    ASSERT_TRUE(m->setData(m->index(10, 2), t("500"), Qt::EditRole));
    f->griglia()->cellaConfermata(10, 2);
    EXPECT_TRUE(f->modificato());
    interazione.domande.clear();
    interazione.risposte = {true};
    f->numeri()->setCurrentIndex(0);
    EXPECT_EQ(interazione.domande, QStringList{t("Vuoi salvare i cambiamenti?")});
    EXPECT_DOUBLE_EQ(salvato(2, sc::ImportoCertificato).toDouble(), 19400);
    EXPECT_EQ(salvato(2, sc::Rata).toString(), t("seconda"));
    // Certificate 1: books 1 only; closing with its update unsaved asks.
    EXPECT_EQ(cella(*f, 1, 2), t("10.000,00"));
    interazione.domande.clear();
    interazione.risposte = {false};
    f->close();
    EXPECT_EQ(interazione.domande, QStringList{t("Vuoi salvare i cambiamenti?")});
    EXPECT_EQ(salvato(1, sc::ImportoCertificato).toString(), t("mancante"));
}

} // namespace

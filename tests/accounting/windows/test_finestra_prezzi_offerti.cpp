// The offered-prices window on a small job: "Recupera" with its questions, the filters, "Rinumera" under a
// filter and the extended description in the status bar.
#include "accounting/windows/FinestraPrezziOfferti.h"
#include "archive/Archivio.h"
#include "input/ModelloGriglia.h"
#include "input/windows/GrigliaModifica.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

class FinestraPrezziOffertiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString percorso = test::creaLavoro(c.percorso(t("Offerte.LVX")));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        // Three items in the job's price list; the bill uses two of them, one on two lines.
        const struct {
            const char *sezione, *voce, *estesa;
            double prezzo, id;
        } voci[] = {{"1", "A.01", "Scavo a sezione obbligata", 12.5, 3},
                    {"1", "B.02", "Calcestruzzo C25/30", 100, 1},
                    {"2", "S.01", "Ponteggio", 20, 2}};
        for (const auto& v : voci)
            ASSERT_TRUE(stato.DbLavoro->esegui(t("INSERT INTO EPU (Sezione, Voce, \"Desc ridotta\", \"Desc estesa\", UM, "
                                                 "Prezzo, Manodopera, Gruppo, ID) VALUES (?, ?, ?, ?, 'm³', ?, 5, '1', ?)"),
                                               {t(v.sezione), t(v.voce), t(v.voce), t(v.estesa), v.prezzo, v.id}));
        int progr = 0;
        for (const char* voce : {"A.01", "A.01", "B.02"})
            ASSERT_TRUE(stato.DbLavoro->esegui(t("INSERT INTO Computo (Blocco, Sezione, Voce, Progr, Quant) "
                                                 "VALUES (1, '1', ?, ?, 1)"),
                                               {t(voce), ++progr}));
    }
    std::string tabella() { return test::tabellaInTesto(*stato.DbLavoro, t("Prezzi Offerti")); }
    QStringList colonna(int c) {
        QStringList r;
        for (int i = 0; i + 1 < f->modello()->rowCount(); ++i)
            r << f->modello()->cella(i, c);
        return r;
    }

    test::CartellaTemporanea c;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
    FinestraPrezziOfferti* f = nullptr;
    std::unique_ptr<FinestraPrezziOfferti> proprietario;
};

TEST_F(FinestraPrezziOffertiTest, RecuperaFiltriERinumera) {
    proprietario = std::make_unique<FinestraPrezziOfferti>(stato, dialoghi, nullptr);
    f = proprietario.get();
    proprietario->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    EXPECT_TRUE(f->windowTitle().endsWith(t("CONT - Prezzi Offerti")));
    EXPECT_EQ(f->modello()->rowCount(), 1); // the empty closing row only

    // Cancelled at the percentage, or a percentage that is no number: nothing written.
    dialoghi.risposte = {true, true};
    dialoghi.testi = {std::nullopt, t("dieci")};
    f->Recupera();
    f->Recupera();
    EXPECT_EQ(tabella(), "");
    EXPECT_EQ(dialoghi.messaggi.size(), 1);

    dialoghi.risposte = {true};
    dialoghi.testi = {t("10")};
    f->Recupera();
    EXPECT_EQ(dialoghi.domande.back(), t("Inserire percentuale Ribasso(+)/Aumento(-)"));
    // In article order, the items the bill uses, once each, with the discount typed.
    EXPECT_EQ(colonna(2), (QStringList{t("B.02"), t("A.01")}));
    EXPECT_EQ(colonna(12), (QStringList{t("1"), t("3")}));
    EXPECT_EQ(colonna(14), (QStringList{t("10"), t("10")}));
    EXPECT_EQ(colonna(7), (QStringList{t("100,000"), t("12,500")}));

    // A click shows the extended description.
    f->griglia()->setCurrentIndex(f->modello()->index(1, 2));
    Q_EMIT f->griglia()->clicked(f->modello()->index(1, 2));
    EXPECT_EQ(f->descrizioneEstesa()->text(), t("Scavo a sezione obbligata"));

    // Under a code filter typed in lower case, "Rinumera" numbers the listed article first.
    f->casellaVoce()->setText(t(" a."));
    f->RicercaDocumenti();
    EXPECT_EQ(colonna(2), QStringList{t("A.01")});
    dialoghi.risposte = {true};
    f->Rinumera();
    f->casellaVoce()->clear();
    f->RicercaDocumenti();
    EXPECT_EQ(colonna(2), (QStringList{t("A.01"), t("B.02")}));
    EXPECT_EQ(colonna(12), (QStringList{t("1"), t("2")}));
}

} // namespace

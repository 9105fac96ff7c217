// The contract window on a small job: the contract typed, the categories taken from the bill, saved and
// read back into the program's contract state; a category listed twice refused with what was typed kept;
// a contract whose safety share cannot be worked out saved with a warning.
#include "accounting/SchedaAppalto.h"
#include "accounting/windows/FinestraAppalto.h"
#include "quantities/windows/FinestraSicurezza.h"
#include "archive/Archivio.h"
#include "input/ModelloGriglia.h"
#include "input/windows/GrigliaModifica.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Converts a UTF-8 literal to a QString.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Each test uses a job with "Categorie" as coding 1, whose codes are A and B, "Finanziamento" as
// coding 2, and three bill lines.
class FinestraAppaltoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString percorso = test::creaLavoro(c.percorso(t("Contratto.LVX")));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        // Number formats the window applies to amounts and unit prices; the category amounts
        // appear with a decimal comma.
        stato.formati.App_Imp_Cal = stato.formati.App_PU_Cal = t("#######0.000");
        stato.formati.App_Imp_Sta = t("#,##0.00");
        // Code list of coding 1: one "code, tab, description" line per category, each ending in
        // CRLF.
        ASSERT_TRUE(stato.DbLavoro->esegui(t("UPDATE \"Dati Generali\" SET \"Codifica 1\" = 'Categorie', \"Codici 1\" = ?, "
                                             "\"Codifica 2\" = 'Finanziamento'"),
                                           {t("A\tEdifici civili\r\nB\tStrade\r\n")}));
        int progr = 0;
        // Bill lines coded A at 600, lower-case b at 400 and A again at 0; the first test expects
        // A = 600 and B = 400, so codes are matched regardless of case.
        for (const auto& [codice, importo] : {std::pair{"A", 600.0}, {"b", 400.0}, {"A", 0.0}})
            ASSERT_TRUE(stato.DbLavoro->esegui(t("INSERT INTO Computo (Blocco, Sezione, Voce, Progr, Importo, \"Cod 1\") "
                                                 "VALUES (1, '1', 'A.01', ?, ?, ?)"),
                                               {++progr, importo, t(codice)}));
    }
    // The window's box bound to the named field, found through its box index.
    QWidget* casella(const char* campo) { return f->casella(casellaAppalto(campo)); }
    // Only line edits are cleared first; plain-text boxes receive the keys where the focus puts
    // them. Typing key by key, rather than setting text, is what marks the window as changed.
    void scrivi(const char* campo, const char* testo) {
        QWidget* w = casella(campo);
        w->setFocus();
        if (auto* riga = qobject_cast<QLineEdit*>(w))
            riga->clear();
        QTest::keyClicks(w, t(testo));
    }
    // Expects exactly one contract row, and returns an empty Record otherwise so the checks fail
    // instead of crashing.
    Record appalto() {
        const auto righe = stato.DbLavoro->leggiTabella(tabelle::Appalto);
        EXPECT_TRUE(righe && righe->size() == 1);
        return righe && !righe->isEmpty() ? righe->first() : Record{};
    }
    QVariant campo(const Record& r, const char* nome) {
        return r.valore(tabelle::Appalto.definizione()->indiceCampo(t(nome)));
    }

    test::CartellaTemporanea c;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
    std::unique_ptr<FinestraAppalto> f;
};

TEST_F(FinestraAppaltoTest, ContrattoScrittoCategorieDalComputoESalvatoAllaChiusura) {
    f = std::make_unique<FinestraAppalto>(stato, dialoghi, nullptr);
    ASSERT_TRUE(f->carica());
    f->show();
    EXPECT_EQ(f->windowTitle(), t("Informazioni APPALTO"));
    EXPECT_EQ(f->lista("Appl_ribasso")->currentText(), t("Voci al netto sicurezza"));
    EXPECT_EQ(f->lista("Codifica")->count(), 2); // "Categorie", "Finanziamento"; the untitled ones dropped
    // No financing coding chosen yet, so the list shows no selection.
    EXPECT_EQ(f->lista("Codifica2")->currentIndex(), -1);
    EXPECT_FALSE(f->modificato());

    scrivi("Ditta app", "Edil Costruzioni S.r.l.");
    scrivi("Importo lavori", "97000");
    scrivi("Misura_manodopera", "2000");
    scrivi("Misura_on_sic_sp_gen", "1000");
    EXPECT_TRUE(f->modificato());

    // Choosing the coding of the measured categories fills their table from the bill, once confirmed.
    dialoghi.risposte = {true};
    // The answer queued above confirms the question that follows the choice.
    f->sceltaCodificaCategorie(false, 0);
    EXPECT_EQ(dialoghi.domande.back(), t("Confermi modifica parametri categorie?"));
    const ModelloGriglia* m = f->categorie(false)->modello();
    ASSERT_EQ(m->rowCount(), 2);
    // Each category's share of the 1000 total: 600 / 1000 gives 60,000 and 400 / 1000 gives
    // 40,000.
    EXPECT_EQ(m->riga(0), (QStringList{t("A"), t("Edifici civili"), t("600,00"), t("60,000")}));
    EXPECT_EQ(m->riga(1), (QStringList{t("B"), t("Strade"), t("400,00"), t("40,000")}));
    // Refused: the table and the choice stay.
    dialoghi.risposte = {false};
    // A No answer undoes the list change and keeps the table as it was.
    f->sceltaCodificaCategorie(false, 1);
    EXPECT_EQ(f->lista("Codifica")->currentIndex(), 0);
    EXPECT_EQ(m->rowCount(), 2);

    // Closing asks to save, saves the one row and refreshes the contract state.
    dialoghi.risposte = {true};
    // Closing with changes asks to save; the queued Yes saves and closes.
    f->reject();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dialoghi.domande.back(), t("Vuoi salvare i cambiamenti?"));
    const Record r = appalto();
    EXPECT_EQ(campo(r, "Ditta app").toString(), t("Edil Costruzioni S.r.l."));
    EXPECT_EQ(campo(r, "Importo lavori").toDouble(), 97000);
    EXPECT_EQ(campo(r, "Appl_ribasso").toString(), t("3"));
    // List index 0 is stored as coding number 1, and the unselected financing list as 0.
    EXPECT_EQ(campo(r, "Codifica").toInt(), 1);
    EXPECT_EQ(campo(r, "Codifica2").toInt(), 0);
    EXPECT_FALSE(campo(r, "Codifica2").isNull());
    EXPECT_EQ(campo(r, "Categorie").toString(), t("A\tEdifici civili\t600,00\t60,000\r\nB\tStrade\t400,00\t40,000\r\n"));
    // The program's contract state is refreshed from the save and holds the B row.
    EXPECT_EQ(stato.contratto.CategorieMisura.cella(1, 2), t("B"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();

    // Opened again: what was saved, unchanged.
    FinestraAppalto di_nuovo(stato, dialoghi, nullptr);
    ASSERT_TRUE(di_nuovo.carica());
    EXPECT_EQ(qobject_cast<QLineEdit*>(di_nuovo.casella(casellaAppalto("Ditta app")))->text(), t("Edil Costruzioni S.r.l."));
    EXPECT_EQ(di_nuovo.lista("Codifica")->currentIndex(), 0);
    EXPECT_EQ(di_nuovo.categorie(false)->modello()->rowCount(), 2);
    EXPECT_FALSE(di_nuovo.modificato());
}

TEST_F(FinestraAppaltoTest, CategoriaRipetutaRifiutataEFinestraApertaConIlTesto) {
    f = std::make_unique<FinestraAppalto>(stato, dialoghi, nullptr);
    ASSERT_TRUE(f->carica());
    f->show();
    dialoghi.risposte = {true};
    // Fills the table returned by categorie(true), then duplicates its second row, so B appears
    // twice.
    f->sceltaCodificaCategorie(true, 0);
    f->categorie(true)->setCurrentIndex(f->categorie(true)->modello()->index(1, 1));
    f->duplicaCategoria(true);
    ASSERT_EQ(f->categorie(true)->modello()->rowCount(), 3);
    scrivi("Lavori di", "Nuova scuola");

    dialoghi.risposte = {true};
    // The save is refused: the window stays open, the message names the repeated "B", the typed
    // text is kept and no row is written.
    f->reject();
    EXPECT_TRUE(f->isVisible());
    ASSERT_FALSE(dialoghi.messaggi.isEmpty());
    EXPECT_TRUE(dialoghi.messaggi.back().contains(t("\"B\""))) << dialoghi.messaggi.back().toStdString();
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(casella("Lavori di"))->toPlainText(), t("Nuova scuola"));
    const auto righe = stato.DbLavoro->leggiTabella(tabelle::Appalto);
    ASSERT_TRUE(righe);
    EXPECT_TRUE(righe->isEmpty());

    // The copy removed, the contract saves; its mode cannot share the safety charges yet: said, and saved.
    f->eliminaCategoria(true);
    dialoghi.risposte = {true};
    f->reject();
    EXPECT_FALSE(f->isVisible());
    // The warning is shown, yet the row is still written.
    EXPECT_TRUE(dialoghi.messaggi.back().startsWith(t("Impossibile calcolare la quota"))) << dialoghi.messaggi.back().toStdString();
    EXPECT_EQ(campo(appalto(), "Lavori di").toString(), t("Nuova scuola"));
}

TEST_F(FinestraAppaltoTest, ChiusuraSenzaModificheNonChiedeNullaEAggiornaLoStato) {
    // A row written directly, with only two fields set.
    ASSERT_TRUE(stato.DbLavoro->esegui(t("INSERT INTO Appalto (Misura_lavori_netto, Base_d_asta1) VALUES (1000, 500)")));
    // Emptying the state means TipoLavori can only come from the close.
    stato.contratto.svuota();
    f = std::make_unique<FinestraAppalto>(stato, dialoghi, nullptr);
    ASSERT_TRUE(f->carica());
    f->show();
    f->reject();
    EXPECT_FALSE(f->isVisible());
    // Nothing was changed, so no save question is asked.
    EXPECT_TRUE(dialoghi.domande.isEmpty());
    EXPECT_EQ(stato.contratto.TipoLavori, 2);
}

// Each works tab opens the cost summary with its own tag; the contract counts as changed afterwards.
TEST_F(FinestraAppaltoTest, CalcoloIncidenzaSicurezzaConLaSchedaCheLoApre) {
    f = std::make_unique<FinestraAppalto>(stato, dialoghi, nullptr);
    ASSERT_TRUE(f->carica());
    f->show();
    QStringList chiamanti;
    for (const bool corpo : {false, true}) {
        // Queued before the modal summary opens, so it runs inside that modal's loop: it records
        // the tag, answers No to its question and closes it.
        QTimer::singleShot(0, [&] {
            auto* s = qobject_cast<FinestraSicurezza*>(QApplication::activeModalWidget());
            ASSERT_TRUE(s);
            chiamanti << s->chiamante();
            dialoghi.risposteAnnullabili = {Interazione::Risposta::No};
            s->reject();
        });
        // Returns once the queued callback has rejected the modal window.
        f->incidenzaSicurezza(corpo);
    }
    // The false argument opens the summary tagged "A Misura" and true opens it tagged "A Corpo".
    EXPECT_EQ(chiamanti, (QStringList{t("A Misura"), t("A Corpo")}));
    EXPECT_TRUE(f->modificato());
    // Declining the save still closes the window.
    dialoghi.risposte = {false};
    f->reject();
    EXPECT_FALSE(f->isVisible());
}

} // namespace

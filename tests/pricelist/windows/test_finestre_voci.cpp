// The classification tables window and the item window on the small price list: what they show, and
// that what is typed is saved, or kept in the window when it cannot be.
#include "archive/Archivio.h"
#include "input/windows/FinestraTabellaGriglia.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/windows/FinestraTabelleElenco.h"
#include "pricelist/windows/FinestraVociElenco.h"
#include "support/Archivi.h"
#include "support/ElencoDiProva.h"
#include "support/InterazioneFinta.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

const QStringList sezioni = {QStringLiteral("A - Opere edili"), QStringLiteral("B - Impianti")};
const QStringList gruppi = {QStringLiteral("1 - EDILE")};

// The codes of "Prezzi" in key order, joined by blanks.
std::string codiciPrezzi(Archivio& db) {
    QStringList codici;
    for (const Record& r : db.leggiTabella(tabelle::Prezzi).valoreOppure({}))
        codici << r.valore(campi::prezzi::Voce).toString();
    return codici.join(QLatin1Char(' ')).toStdString();
}

class FinestreElenco : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaElencoDiProva(c.percorso(QStringLiteral("E.EPU"))));
        ASSERT_TRUE(db);
    }
    std::unique_ptr<FinestraVociElenco> voce(ModoElenco modo, const char* sezione, const char* codice) {
        FinestraVociElenco::Apertura a;
        a.modo = modo;
        a.sezione = QString::fromUtf8(sezione);
        a.codice = QString::fromUtf8(codice);
        a.sezioni = sezioni;
        a.gruppi = gruppi;
        return std::make_unique<FinestraVociElenco>(*db, a, dialoghi, nullptr);
    }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestreElenco, TabellaSalvataAllaChiusuraOTenutaSeNonSiPuo) {
    auto finestra = creaTabelleElenco(*db, QStringLiteral("Sezioni"), sezioni, gruppi, dialoghi, nullptr, nullptr);
    ASSERT_TRUE(finestra);
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Tabelle EPU - Sezioni"));
    ModelloGriglia& m = *finestra->modello();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.riga(1), QStringList({QStringLiteral("B"), QStringLiteral("Impianti"), QStringLiteral("2")}));

    // Two rows with one code: the save is refused, the window stays open with both rows.
    finestra->show();
    m.aggiungiRiga();
    m.impostaCella(2, 1, QStringLiteral("b"));
    m.impostaCella(2, 2, QStringLiteral("Doppione"));
    dialoghi.risposte = {true};
    finestra->close();
    EXPECT_TRUE(finestra->isVisible());
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(QStringLiteral("Righe 2 e 3"))) << dialoghi.messaggi[0].toStdString();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(db->contaRighe(tabelle::Sezioni).valoreOppure(0), 2);

    // Put right, it is saved when the window closes.
    m.impostaCella(2, 1, QStringLiteral("C"));
    dialoghi.risposte = {true};
    finestra->close();
    EXPECT_FALSE(finestra->isVisible());
    const auto c = db->cerca(tabelle::Sezioni, {QStringLiteral("C")});
    ASSERT_TRUE(c && *c);
    EXPECT_EQ((*c)->valore(1).toString(), QStringLiteral("Doppione"));

    // The section column of "Tipi" chooses from the sections.
    auto tipi = creaTabelleElenco(*db, QStringLiteral("Tipi"), sezioni, gruppi, dialoghi, nullptr, nullptr);
    ASSERT_TRUE(tipi);
    EXPECT_EQ(tipi->modello()->colonna(1).voci, sezioni);
    EXPECT_EQ(tipi->modello()->colonna(6).voci, gruppi);
    EXPECT_EQ(creaTabelleElenco(*db, QStringLiteral("Prezzi"), sezioni, gruppi, dialoghi, nullptr, nullptr), nullptr);
}

TEST_F(FinestreElenco, LaVoceApreLaFamigliaERigheNuoveNeHannoIlCodice) {
    auto finestra = voce(ModoElenco::Epu, "A", "A.01.001.b");
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Elenco Prezzi"));
    EXPECT_EQ(finestra->casellaCodice()->text(), QStringLiteral("A.01.001"));
    EXPECT_EQ(finestra->listaSezioni()->currentText(), sezioni[0]);
    EXPECT_EQ(finestra->casellaEstesa()->toPlainText(), QStringLiteral("Scavo a sezione obbligata"));
    ModelloGriglia& m = *finestra->modello();
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.cella(2, 2), QStringLiteral("A.01.001.b"));
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable); // the section is the item's
    EXPECT_FALSE(finestra->modificato());

    m.aggiungiRiga();
    EXPECT_EQ(m.cella(3, 1), QStringLiteral("A"));
    EXPECT_EQ(m.cella(3, 2), QStringLiteral("A.01.001"));
    m.impostaCella(3, 2, QStringLiteral("A.01.001.c"));
    m.impostaCella(3, 5, QStringLiteral("7,5"));
    m.impostaCella(1, 5, QString()); // a price removed: this row is declined with a warning

    // Closing saves; the declined row keeps the window open and changed, so nothing typed is lost.
    finestra->show();
    dialoghi.risposte = {true};
    finestra->close();
    EXPECT_EQ(dialoghi.domande, QStringList{QStringLiteral("Confermi memorizzazione modifiche?")});
    EXPECT_EQ(dialoghi.messaggi, QStringList{QStringLiteral("Assenza prezzo per la riga 2 non ammessa")});
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_TRUE(finestra->modificato());
    EXPECT_EQ(codiciPrezzi(*db), "A.01.001 A.01.001.a A.01.001.b A.01.001.c A.01.0010 B.02.003");

    // Closing again asks again; declining closes without writing.
    dialoghi.risposte = {false};
    finestra->close();
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(dialoghi.domande.size(), 2);
}

TEST_F(FinestreElenco, UnSalvataggioFallitoNonVieneRilettoSopra) {
    auto finestra = voce(ModoElenco::Epu, "A", "A.01.001");
    finestra->show();
    finestra->activateWindow();
    QApplication::processEvents();
    ModelloGriglia& m = *finestra->modello();
    m.impostaCella(0, 4, QStringLiteral("metri cubi di scavo in sezione obbligata")); // too long for U.M.
    ASSERT_TRUE(finestra->modificato());

    // Back to the code box: the save step runs and fails; leaving the box with the same code must not
    // read the item over what was typed.
    dialoghi.risposte = {true};
    finestra->casellaCodice()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(dialoghi.domande.size(), 1);
    ASSERT_EQ(dialoghi.messaggi.size(), 1); // the error box
    finestra->casellaRidotta()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(m.cella(0, 4), QStringLiteral("metri cubi di scavo in sezione obbligata"));
    EXPECT_TRUE(finestra->modificato());

    // Closing and giving the changes up closes.
    dialoghi.risposte = {false};
    finestra->close();
    EXPECT_FALSE(finestra->isVisible());
}

TEST_F(FinestreElenco, EliminaSvuotaLaVoce) {
    auto finestra = voce(ModoElenco::Epu, "A", "A.01.001");
    dialoghi.risposte = {true};
    finestra->CancellaVoce();
    EXPECT_EQ(dialoghi.domande, QStringList{QStringLiteral("Confermi eliminazione Voce?")});
    EXPECT_TRUE(finestra->casellaCodice()->text().isEmpty());
    EXPECT_EQ(finestra->modello()->rowCount(), 1); // one empty row
    EXPECT_EQ(codiciPrezzi(*db), "A.01.0010 B.02.003");
}

TEST(FinestraVociLavoro, UnaSolaRigaEChiaveVuotaDetta) {
    test::CartellaTemporanea c;
    auto db = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
    ASSERT_TRUE(db);
    test::InterazioneFinta dialoghi;
    FinestraVociElenco::Apertura a;
    a.modo = ModoElenco::Cont;
    a.sezione = QStringLiteral("1");
    a.codice = QStringLiteral("A.01.001.b"); // the item itself, not its family
    a.sezioni = {QStringLiteral("1 - LAVORAZIONI")};
    FinestraVociElenco finestra(*db, a, dialoghi, nullptr);
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Contabilità Prezzi Offerti"));
    EXPECT_EQ(finestra.casellaCodice()->text(), QStringLiteral("A.01.001.b"));
    EXPECT_TRUE(finestra.casellaId()->isHidden());
    EXPECT_EQ(finestra.modello()->columnCount(), 13);

    finestra.modello()->impostaCella(0, 3, QStringLiteral("Scavo"));
    finestra.modello()->impostaCella(0, 11, QStringLiteral("9,5"));
    dialoghi.risposte = {true};
    EXPECT_EQ(finestra.SalvaVoce(), FinestraVociElenco::EsitoSalvataggio::Salvato);
    const auto r = db->cerca(tabelle::PrezziOfferti, {QStringLiteral("1"), QStringLiteral("A.01.001.b")});
    ASSERT_TRUE(r && *r);
    EXPECT_EQ((*r)->valore(tabelle::PrezziOfferti.definizione()->indiceCampo(QStringLiteral("Prezzo offerto"))), QVariant(9.5));

    finestra.casellaCodice()->clear();
    dialoghi.risposte = {true};
    EXPECT_EQ(finestra.SalvaVoce(), FinestraVociElenco::EsitoSalvataggio::Fallito);
    ASSERT_FALSE(dialoghi.messaggi.isEmpty());
    EXPECT_TRUE(dialoghi.messaggi.last().contains(QStringLiteral("Indicare la sezione e il codice")));
}

} // namespace

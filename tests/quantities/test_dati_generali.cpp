// The job's general data and rounding formats: stored exactly as typed, refused whole when anything
// cannot be stored, and the code table no window edits kept through every save and delete.
#include "archive/Archivio.h"
#include "quantities/DatiGenerali.h"
#include "state/FormatiLavoro.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;
namespace dg = lvx::datiGenerali;

namespace {

// Code tables are tab-separated rows ending in CRLF.
const QString codici = QStringLiteral("A\tStrutture\r\nB\tFiniture\r\n");
const QString tabellaCodici = QStringLiteral("A.01\tX\r\n");

class DatiGenerali : public ::testing::Test {
protected:
    void SetUp() override {
        percorso = test::creaLavoro(c.percorso(QStringLiteral("L.LVX")));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
        // Tabella Codici is set through SQL because no window edits it; the tests check that
        // saving and deleting keep it unchanged.
        ASSERT_TRUE(db->esegui(QStringLiteral("UPDATE [Dati Generali] SET [Tabella Codici] = ?"), {tabellaCodici}));
    }
    QStringList compilati() const {
        QStringList t(dg::numeroCaselle);
        // The description's newline must come back as typed, and every box left unset stays an
        // empty string.
        t[dg::Descrizione] = QStringLiteral("Scuola media\nlotto 2");
        t[dg::DataInizio] = QStringLiteral("25/12/2011");
        t[dg::Note] = QStringLiteral("Note del lavoro");
        t[dg::titoloCodifica(1)] = QStringLiteral("Categorie");
        t[dg::codiciCodifica(1)] = codici;
        t[dg::titoloCodifica(10)] = QStringLiteral("Ultima");
        return t;
    }

    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<Archivio> db;
};

TEST_F(DatiGenerali, SiRileggeQuelCheSiEScrittoETabellaCodiciResta) {
    const auto vuoti = dg::leggi(*db);
    ASSERT_TRUE(vuoti) << test::errore(vuoti);
    // A fresh job's record reads back as numeroCaselle empty boxes.
    EXPECT_EQ(*vuoti, QStringList(dg::numeroCaselle)) << "a new job's record is empty";

    FormatiNumerici formati;
    formati.App_PU_Cal = QStringLiteral("0.0000");
    formati.App_PU_Sta = QStringLiteral("#,##0.000");
    formati.App_Imp_Cal = QStringLiteral("0.00");
    formati.App_Imp_Sta = QStringLiteral("#,##0.00");
    const auto scritto = dg::memorizza(*db, compilati(), formati);
    ASSERT_TRUE(scritto) << test::errore(scritto);
    const auto letti = dg::leggi(*db);
    ASSERT_TRUE(letti);
    EXPECT_EQ(*letti, compilati());
    // Parametri keeps the four formats in the order PU_Cal, PU_Sta, Imp_Cal, Imp_Sta, and
    // leggiFormatiLavoro reads them back equal.
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Parametri), "0.0000|#,##0.000|0.00|#,##0.00");
    const auto formatiLetti = leggiFormatiLavoro(*db, {});
    ASSERT_TRUE(formatiLetti && *formatiLetti);
    EXPECT_EQ(**formatiLetti, formati);

    // Empty boxes store Null, never ""; the code table no window shows stays; the formats are untouched.
    ASSERT_TRUE(dg::elimina(*db));
    const auto riga = db->primoRecord(tabelle::DatiGenerali);
    ASSERT_TRUE(riga && *riga);
    // After elimina, only Chiave (still 1) and Tabella Codici hold values; every other field must
    // be Null rather than an empty string.
    for (int i = 0; i < (*riga)->valori.size(); ++i) {
        const QString campo = tabelle::DatiGenerali.definizione()->campi[i].nome;
        SCOPED_TRACE(campo.toStdString());
        if (campo == QStringLiteral("Chiave"))
            EXPECT_EQ((*riga)->valore(i).toInt(), 1);
        else if (campo == QStringLiteral("Tabella Codici"))
            EXPECT_EQ((*riga)->valore(i).toString(), tabellaCodici);
        else
            EXPECT_TRUE((*riga)->valore(i).isNull()) << (*riga)->valore(i).toString().toStdString();
    }
    // Deleting the general data leaves the formats in Parametri untouched.
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Parametri), "0.0000|#,##0.000|0.00|#,##0.00");
}

TEST_F(DatiGenerali, UnRecordMancanteSiCreaSoloSeIlLavoroSiPuoScrivere) {
    ASSERT_TRUE(db->svuota(tabelle::DatiGenerali));
    {
        // On a read-only job, leggi returns empty boxes for the missing record without creating
        // it, so the row count is still 0 afterwards.
        auto solaLettura = test::apri(percorso, Archivio::Modo::SolaLettura);
        const auto letti = dg::leggi(*solaLettura);
        ASSERT_TRUE(letti) << test::errore(letti);
        EXPECT_EQ(*letti, QStringList(dg::numeroCaselle));
    }
    EXPECT_EQ(db->contaRighe(tabelle::DatiGenerali).valoreOppure(-1), 0);
    // Reading through the writable archive creates the missing record with key 1.
    ASSERT_TRUE(dg::leggi(*db));
    EXPECT_EQ(db->primoRecord(tabelle::DatiGenerali).valoreOppure({}).value_or(Record{}).valore(0).toInt(), 1);
    EXPECT_EQ(db->contaRighe(tabelle::DatiGenerali).valoreOppure(-1), 1);
}

TEST_F(DatiGenerali, UnValoreCheNonSiPuoMemorizzareNonScriveNulla) {
    ASSERT_TRUE(dg::memorizza(*db, compilati(), std::nullopt));
    const std::string prima = test::tabellaInTesto(*db, tabelle::DatiGenerali);
    const std::string formatiPrima = test::tabellaInTesto(*db, tabelle::Parametri);
    FormatiNumerici buoni;
    buoni.App_PU_Cal = buoni.App_PU_Sta = buoni.App_Imp_Cal = buoni.App_Imp_Sta = QStringLiteral("0.00");
    FormatiNumerici cattivo = buoni;
    cattivo.App_Imp_Sta = QStringLiteral("0.00 €");
    const struct {
        const char* caso;
        int casella;
        QString testo;
        FormatiNumerici formati;
        const char* parole;
    } casi[] = {
        {"a date that does not exist", dg::UltimaRevisione, QStringLiteral("31/02/2012"), buoni, "31/02/2012"},
        {"notes past 400 characters", dg::Note, QString(401, QLatin1Char('n')), buoni, "401"},
        {"a coding title past 40 characters", dg::titoloCodifica(3), QString(41, QLatin1Char('t')), buoni, "Codifica 3"},
        {"a format that cannot round", dg::Descrizione, QStringLiteral("Nuova"), cattivo, "Importi nelle stampe"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        QStringList testi = compilati();
        // Descrizione is always changed as well, so a partial write would show up as a difference
        // in the table text.
        testi[dg::Descrizione] = QStringLiteral("Cambiata");
        testi[caso.casella] = caso.testo;
        const auto scritto = dg::memorizza(*db, testi, caso.formati);
        ASSERT_FALSE(scritto);
        EXPECT_TRUE(scritto.errore().descrizione.contains(QString::fromUtf8(caso.parole)))
            << scritto.errore().descrizione.toStdString();
        // Neither table may change: the refusal covers the general data and the formats together.
        EXPECT_EQ(test::tabellaInTesto(*db, tabelle::DatiGenerali), prima);
        EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Parametri), formatiPrima);
    }
}

} // namespace

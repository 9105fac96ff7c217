// Input-box conventions and the record binder on real job tables.
#include "archive/Archivio.h"
#include "input/CampiInput.h"
#include "input/LegameRecord.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

TEST(CampiInput, FiltroDeiTastiEDelTestoIncollato) {
    struct Caso {
        const char* tag;
        const char* testo;
        std::optional<const char*> ammesso;
    };
    const Caso casi[] = {
        {"DOL", "12.5", "12,5"},          // "." typed in a numeric box is ","
        {"DOL", "-12,5", "-12,5"},
        {"DOL", "12,5,", std::nullopt},   // a second ","
        {"DOL", "1.234,50", std::nullopt}, // pasted text goes through the same filter
        {"DOL", "-1-", std::nullopt},
        {"DOL", "12a", std::nullopt},
        {"DOL", "1 234", std::nullopt},
        {"IOL", "12,", std::nullopt},     // no decimals in integer boxes
        {"LOL", "-7", "-7"},
        {"COL", "0,50", "0,50"},
        {"TOL", "25/12/2011", "25/12/2011"},
        {"TOLD", "25.12.2011", std::nullopt},
        {"AOL", "Via Roma, 1 - 3°", "Via Roma, 1 - 3°"},
        {"MOL", "due\nrighe", "due\nrighe"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.testo);
        const auto r = TestoAmmesso(Etichetta(QString::fromUtf8(c.tag)), QString::fromUtf8(c.testo));
        ASSERT_EQ(r.has_value(), c.ammesso.has_value());
        if (r) {
            EXPECT_EQ(*r, QString::fromUtf8(*c.ammesso));
        }
    }
}

TEST(CampiInput, ValidazioneAllUscita) {
    struct Caso {
        const char* tag;
        const char* testo;
        std::optional<const char*> valido;
    };
    const Caso casi[] = {
        {"AOLRVv", "V", "V"},
        {"AOLRVv", "v", "v"},
        {"AOLRVv", "x", std::nullopt},
        {"TOLD", "25122011", "25/12/2011"},
        {"TOLD", "25/12/2011", "25/12/2011"},
        {"TOLD+", "01022003", "01/02/2003"},
        {"TOLD", "1/2/2011", std::nullopt}, // day and month need two digits
        {"TOLD", "31022011", std::nullopt}, // no such day
        {"TOLD", "", ""},
        {"TOL", "12/25/2011", std::nullopt}, // never read month first
        {"DOL", "-", std::nullopt},          // a numeric box must hold a number
        {"DOL", ",", std::nullopt},
        {"DOL", "12,", "12,"},
        {"DOL", "", ""},
        {"AOL", "qualsiasi", "qualsiasi"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tag) + " '" + c.testo + "'");
        const auto r = ValidaCampo(Etichetta(QString::fromUtf8(c.tag)), QString::fromUtf8(c.testo));
        ASSERT_EQ(r.has_value(), c.valido.has_value());
        if (r) {
            EXPECT_EQ(*r, QString::fromUtf8(*c.valido));
        }
    }
}

QList<CampoRecord> campiChiave(const char* tag1, int l1, const char* tag2, int l2) {
    return {{Etichetta(QString::fromUtf8(tag1)), l1, 0}, {Etichetta(QString::fromUtf8(tag2)), l2, 1},
            {Etichetta(QStringLiteral("AOL")), 50, 2}};
}

TEST(CampiInput, ChiaveComposta) {
    struct Caso {
        const char* tag1;
        int l1;
        const char* tag2;
        int l2;
        const char* a;
        const char* b;
        const char* chiave;
        bool vuota;
        int errore;
    };
    const Caso casi[] = {
        {"IOL", 4, "LOL", 6, "1", "12", "   1    12", false, 0},
        {"IOL", 4, "LOL", 6, "1234", "1", "1234     1", false, 0},
        {"IOL", 4, "LOL", 6, "12345", "1", "", false, Errore::CampoTroppoPiccolo}, // never book 1234
        {"IOL", 4, "LOL", 6, "", "", "   0     0", true, 0},                     // every key box blank
        {"IOL", 4, "LOL", 6, "", "5", "   0     5", false, 0},
        {"AOL", 1, "AOL", 5, "a", "b.1", "AB.1  ", false, 0},
        {"AOL", 1, "AOL", 3, "a", "codice", "ACOD", false, 0},
        {"TOLD", 10, "AOL", 2, "25/12/2011", "x", "20111225X ", false, 0},
        {"TOLD-", 4, "AOL", 2, "25/12/2011", "x", "2011X ", false, 0},
        {"IOL", 4, "DOL", 8, "-3", "2,5", "  -3     2.5", false, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        const ChiaveComposta k = ChiaveRecord(campiChiave(c.tag1, c.l1, c.tag2, c.l2),
                                              {QString::fromUtf8(c.a), QString::fromUtf8(c.b), QStringLiteral("non chiave")}, 1);
        EXPECT_EQ(k.errore.numero, c.errore) << k.errore.descrizione.toStdString();
        if (!c.errore) {
            EXPECT_EQ(k.chiave, QString::fromUtf8(c.chiave));
        }
        EXPECT_EQ(k.vuota, c.vuota);
    }
}

class LegameSuLibretto : public ::testing::Test {
protected:
    void SetUp() override {
        Errore e;
        db = Archivio::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))), Archivio::Modo::LetturaScrittura, &e);
        ASSERT_TRUE(db);
    }
    // The measured-works book: boxes 0.. are fields 1.. after the composed key.
    LegameRecord libretto() {
        const char* tag[] = {"IOL", "LOL", "TOLD", "AOL", "AOL", "MOL", "MOL", "AOL", "AOL", "AOL", "AOL", "TOLD",
                             "DOL", "DOL", "DOL", "DOL", "DOL"};
        const int lunghezze[] = {4, 6, 10, 1, 20, 0, 0, 50, 5, 5, 5, 10, 14, 14, 14, 14, 14};
        QList<CampoRecord> campi;
        for (int i = 0; i < 17; ++i)
            campi << CampoRecord{Etichetta(QString::fromUtf8(tag[i])), lunghezze[i], i};
        return LegameRecord(QStringLiteral("Libretto delle misure"), campi, 1, LegameRecord::Disposizione::ChiaveComposta);
    }
    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
};

TEST_F(LegameSuLibretto, ScriveLeggeECancellaConNumeriVeri) {
    LegameRecord l = libretto();
    QStringList testi(17);
    testi[0] = QStringLiteral("1");
    testi[1] = QStringLiteral("12");
    Errore e;
    EXPECT_EQ(l.LeggiRecord(*db, testi, &e), LegameRecord::Esito::NonTrovato);
    EXPECT_TRUE(l.memorizzaAbilitato());
    EXPECT_FALSE(l.eliminaAbilitato());

    testi[2] = QStringLiteral("25/12/2011");
    testi[3] = QStringLiteral("1");
    testi[4] = QStringLiteral("a.01.001.a"); // not a key box: stored as typed
    testi[5] = QStringLiteral("Misura\ndel primo piano");
    testi[14] = QStringLiteral("1.234,500"); // Quant
    testi[15] = QStringLiteral("");          // Importo: Null
    ASSERT_TRUE(l.ScriviRecord(*db, testi, &e)) << e.descrizione.toStdString();
    EXPECT_TRUE(l.eliminaAbilitato());

    const auto riga = db->cerca(QStringLiteral("Libretto delle misure"), {QStringLiteral("   1    12")});
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->valore(1).toInt(), 1);
    EXPECT_EQ(riga->valore(2).toInt(), 12);
    EXPECT_EQ(riga->valore(3).toString(), QStringLiteral("2011-12-25"));
    EXPECT_EQ(riga->valore(5).toString(), QStringLiteral("a.01.001.a"));
    EXPECT_EQ(riga->valore(15).toDouble(), 1234.5);
    EXPECT_TRUE(riga->valore(16).isNull());
    EXPECT_TRUE(riga->valore(8).isNull()); // empty box: Null, never ""

    QStringList letti(17);
    letti[0] = QStringLiteral("1");
    letti[1] = QStringLiteral("12");
    ASSERT_EQ(l.LeggiRecord(*db, letti, &e), LegameRecord::Esito::Trovato);
    EXPECT_EQ(letti[2], QStringLiteral("25/12/2011"));
    EXPECT_EQ(letti[5], QStringLiteral("Misura\ndel primo piano"));
    EXPECT_EQ(letti[14], QStringLiteral("1 234.5"));
    EXPECT_EQ(letti[15], QString());

    // Saving what was read changes nothing.
    ASSERT_TRUE(l.ScriviRecord(*db, letti, &e)) << e.descrizione.toStdString();
    EXPECT_EQ(db->cerca(QStringLiteral("Libretto delle misure"), {QStringLiteral("   1    12")})->valore(15).toDouble(), 1234.5);
    EXPECT_EQ(db->contaRighe(QStringLiteral("Libretto delle misure")).value_or(0), 1);

    ASSERT_TRUE(l.CancellaRecord(*db, letti, &e));
    EXPECT_TRUE(letti.join(QString()).isEmpty());
    EXPECT_FALSE(l.eliminaAbilitato());
    EXPECT_EQ(db->contaRighe(QStringLiteral("Libretto delle misure")).value_or(-1), 0);
}

TEST_F(LegameSuLibretto, NienteScrittoConChiaveVuotaOTroppoLungaOValoriErrati) {
    LegameRecord l = libretto();
    Errore e;
    QStringList vuota(17);
    vuota[4] = QStringLiteral("A.01");
    EXPECT_FALSE(l.ScriviRecord(*db, vuota, &e));
    EXPECT_EQ(e.numero, LegameRecord::erroreChiaveVuota);
    EXPECT_EQ(l.LeggiRecord(*db, vuota, &e), LegameRecord::Esito::ChiaveVuota);

    QStringList lunga(17);
    lunga[0] = QStringLiteral("12345");
    lunga[1] = QStringLiteral("1");
    EXPECT_FALSE(l.ScriviRecord(*db, lunga, &e));
    EXPECT_EQ(e.numero, Errore::CampoTroppoPiccolo);

    QStringList errata(17);
    errata[0] = QStringLiteral("1");
    errata[1] = QStringLiteral("1");
    errata[2] = QStringLiteral("31/02/2011");
    EXPECT_FALSE(l.ScriviRecord(*db, errata, &e));
    EXPECT_EQ(e.numero, Errore::ConversioneTipo);
    errata[2].clear();
    errata[3] = QStringLiteral("12"); // Sezione holds one character
    EXPECT_FALSE(l.ScriviRecord(*db, errata, &e));
    EXPECT_EQ(e.numero, Errore::CampoTroppoPiccolo);
    EXPECT_EQ(db->contaRighe(QStringLiteral("Libretto delle misure")).value_or(-1), 0);
    EXPECT_FALSE(l.CancellaRecord(*db, errata, &e)); // no such record
}

TEST_F(LegameSuLibretto, DisposizioneDirettaSuiBlocchi) {
    const QList<CampoRecord> campi = {{Etichetta(QStringLiteral("IOL")), 4, 0},
                                      {Etichetta(QStringLiteral("AOL")), 60, 1},
                                      {Etichetta(QStringLiteral("DOL")), 14, 2},
                                      {Etichetta(QStringLiteral("DOL")), 14, 3}};
    LegameRecord l(QStringLiteral("Blocchi"), campi, 0, LegameRecord::Disposizione::Diretta);
    Errore e;
    QStringList testi = {QStringLiteral("1"), {}, {}, {}};
    ASSERT_EQ(l.LeggiRecord(*db, testi, &e), LegameRecord::Esito::Trovato);
    EXPECT_EQ(testi[1], QStringLiteral("UNICA"));
    testi = {QStringLiteral("2"), QStringLiteral("Secondo lotto"), QStringLiteral("150000,5"), QStringLiteral("2")};
    ASSERT_TRUE(l.ScriviRecord(*db, testi, &e)) << e.descrizione.toStdString();
    const auto riga = db->cerca(QStringLiteral("Blocchi"), {2});
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->valore(1).toString(), QStringLiteral("Secondo lotto"));
    EXPECT_EQ(riga->valore(2).toDouble(), 150000.5);
    testi = {QStringLiteral("3"), {}, {}, {}};
    EXPECT_EQ(l.LeggiRecord(*db, testi, &e), LegameRecord::Esito::NonTrovato);
}

} // namespace

// Opening and creating archives: nothing is ever created by opening, an existing file is never touched
// by creating, and a failed creation leaves nothing that could open as an archive.
#include "archive/Archivio.h"
#include "archive/VerificaVersione.h"
#include "support/Archivi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

TEST(AperturaArchivio, RifiutaCiòCheNonÈUnArchivioSenzaCreareNulla) {
    test::CartellaTemporanea cartella;
    const QString valido = test::creaLavoro(cartella.percorso(QStringLiteral("Valido.LVX")));
    const QByteArray byte = test::contenuto(valido);
    ASSERT_GT(byte.size(), 4096);

    test::scriviFile(cartella.percorso(QStringLiteral("vuoto.LVX")), {});
    test::scriviFile(cartella.percorso(QStringLiteral("testo.LVX")), "Questo non è un archivio\r\n");
    test::scriviFile(cartella.percorso(QStringLiteral("troncato.LVX")), byte.left(byte.size() / 2));
    test::scriviFile(cartella.percorso(QStringLiteral("intestazione.LVX")), byte.left(100));
    QDir(cartella.cartella()).mkdir(QStringLiteral("cartella.LVX"));

    struct Caso {
        const char* nome;
        int errore;
    };
    const Caso casi[] = {{"manca.LVX", Errore::FileNonTrovato},
                         {"vuoto.LVX", Errore::FormatoNonRiconosciuto},
                         {"testo.LVX", Errore::FormatoNonRiconosciuto},
                         {"troncato.LVX", Errore::FormatoNonRiconosciuto},
                         {"intestazione.LVX", Errore::FormatoNonRiconosciuto},
                         {"cartella.LVX", Errore::FormatoNonRiconosciuto}};
    const QStringList prima = QDir(cartella.cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = cartella.percorso(QString::fromUtf8(c.nome));
        const QByteArray primaDi = test::contenuto(percorso);
        for (auto modo : {Archivio::Modo::LetturaScrittura, Archivio::Modo::SolaLettura}) {
            Errore e;
            EXPECT_FALSE(Archivio::apri(percorso, modo, &e));
            EXPECT_EQ(e.numero, c.errore) << e.descrizione.toStdString();
        }
        EXPECT_FALSE(VerificaVersione(percorso).compatibile());
        EXPECT_EQ(test::contenuto(percorso), primaDi);
    }
    EXPECT_EQ(QDir(cartella.cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), prima);
}

TEST(CreazioneArchivio, NonToccaMaiUnFileEsistente) {
    test::CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("Esiste.LVX"));
    test::scriviFile(percorso, "dati preziosi");
    Errore e;
    EXPECT_FALSE(Archivio::crea(percorso, schema::tabelleLavoro(), &e));
    EXPECT_EQ(e.numero, Errore::DatabaseEsistente);
    EXPECT_EQ(test::contenuto(percorso), QByteArray("dati preziosi"));

    // Nor an archive that is already there.
    const QString lavoro = test::creaLavoro(cartella.percorso(QStringLiteral("Lavoro.LVX")));
    const QByteArray byte = test::contenuto(lavoro);
    EXPECT_FALSE(Archivio::crea(lavoro, schema::tabelleLavoro(), &e));
    EXPECT_EQ(test::contenuto(lavoro), byte);
}

TEST(CreazioneArchivio, UnErroreAMetàNonLasciaFileNéResidui) {
    test::CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("Rotto.LVX"));
    // The ninth table clashes with the first: creation fails after eight tables are written.
    QList<DefinizioneTabella> tabelle = schema::tabelleLavoro();
    tabelle.insert(8, tabelle.first());
    Errore e;
    EXPECT_FALSE(Archivio::crea(percorso, tabelle, &e));
    EXPECT_TRUE(e.presente());
    EXPECT_TRUE(QDir(cartella.cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // A default row the table refuses also undoes everything.
    QList<DefinizioneTabella> righeErrate = schema::tabelleLavoro();
    righeErrate[4].righe << QVariantList{QStringLiteral("XX")};
    EXPECT_FALSE(Archivio::crea(percorso, righeErrate, &e));
    EXPECT_EQ(e.numero, Errore::CampoTroppoPiccolo);
    EXPECT_TRUE(QDir(cartella.cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    EXPECT_FALSE(Archivio::crea(cartella.percorso(QStringLiteral("manca/Nuovo.LVX")), schema::tabelleLavoro(), &e));
    EXPECT_EQ(e.numero, Errore::FileNonTrovato);
}

TEST(CreazioneArchivio, PercorsiConCaratteriSpeciali) {
    test::CartellaTemporanea cartella;
    for (const char* nome : {"Dati.2012/Strada #1 ?%20&.LVX", "Città e più/Lavoro è.LVX"}) {
        const QString percorso = cartella.percorso(QString::fromUtf8(nome));
        QDir().mkpath(QFileInfo(percorso).absolutePath());
        test::creaLavoro(percorso);
        ASSERT_TRUE(QFileInfo::exists(percorso)) << nome;
        EXPECT_TRUE(VerificaVersione(percorso).compatibile()) << nome;
        Errore e;
        EXPECT_TRUE(Archivio::apri(percorso, Archivio::Modo::LetturaScrittura, &e)) << e.descrizione.toStdString();
    }
}

TEST(TransazioneArchivio, TuttoONiente) {
    test::CartellaTemporanea cartella;
    Errore e;
    auto db = Archivio::apri(test::creaLavoro(cartella.percorso(QStringLiteral("T.LVX"))),
                             Archivio::Modo::LetturaScrittura, &e);
    ASSERT_TRUE(db);
    {
        Archivio::Transazione t(*db);
        ASSERT_TRUE(db->aggiungi(QStringLiteral("Blocchi"), {2, QStringLiteral("SECONDO")}));
        ASSERT_FALSE(db->aggiungi(QStringLiteral("Blocchi"), {1, QStringLiteral("DOPPIO")}));
        EXPECT_EQ(db->ultimoErrore().numero, Errore::ChiaveDuplicata);
        // not committed
    }
    EXPECT_EQ(db->ultimoErrore().numero, Errore::ChiaveDuplicata); // the cause survives the rollback
    EXPECT_EQ(db->contaRighe(QStringLiteral("Blocchi")).value_or(-1), 1);
    {
        Archivio::Transazione esterna(*db);
        {
            Archivio::Transazione interna(*db);
            ASSERT_TRUE(db->aggiungi(QStringLiteral("Blocchi"), {3, QStringLiteral("TERZO")}));
            ASSERT_TRUE(interna.commit());
        }
        ASSERT_TRUE(esterna.commit());
    }
    EXPECT_EQ(db->contaRighe(QStringLiteral("Blocchi")).value_or(-1), 2);
}

TEST(AperturaArchivio, FileInSolaLetturaSiApreInSolaLettura) {
    test::CartellaTemporanea cartella;
    const QString percorso = test::creaLavoro(cartella.percorso(QStringLiteral("Ro.LVX")));
    const QByteArray byte = test::contenuto(percorso);
    Errore e;
    auto db = Archivio::apri(percorso, Archivio::Modo::SolaLettura, &e);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->solaLettura());
    EXPECT_FALSE(db->aggiungi(QStringLiteral("Blocchi"), {5}));
    EXPECT_EQ(db->ultimoErrore().numero, Errore::SolaLettura);
    db.reset();
    EXPECT_EQ(test::contenuto(percorso), byte);
}

TEST(ValoriArchivio, ConversioniEsplicite) {
    const DefinizioneTabella t{QStringLiteral("T"),
                               {{QStringLiteral("I"), TipoCampo::Integer},
                                {QStringLiteral("S"), TipoCampo::Single},
                                {QStringLiteral("D"), TipoCampo::Date},
                                {QStringLiteral("X"), TipoCampo::Text, 5, true}},
                               {},
                               {}};
    struct Caso {
        int campo;
        QVariant valore;
        QVariant atteso; // invalid: refused
    };
    const Caso casi[] = {
        {0, 2.5, 2LL},  // halves to even, as the archive engine converted
        {0, 3.5, 4LL},
        {0, QStringLiteral("12"), 12LL},
        {0, QStringLiteral("12,5"), QVariant()}, // text with a decimal comma never reaches the archive
        {1, 0.1, static_cast<double>(0.1f)},
        {1, 1e39, QVariant()},
        {2, QDate(2012, 2, 29), QStringLiteral("2012-02-29")},
        {2, QStringLiteral("2012-02-30"), QVariant()},
        {3, 12.5, QStringLiteral("12.5")},
        {3, QStringLiteral(""), QStringLiteral("")},
    };
    for (const auto& c : casi) {
        Errore e;
        const auto v = Archivio::convertiPerCampo(t, c.campo, c.valore, &e);
        SCOPED_TRACE(c.valore.toString().toStdString());
        if (!c.atteso.isValid()) {
            EXPECT_FALSE(v);
            EXPECT_TRUE(e.presente());
        } else {
            ASSERT_TRUE(v);
            EXPECT_EQ(*v, c.atteso);
        }
    }
}

} // namespace

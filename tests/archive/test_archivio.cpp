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

// Six paths that are not usable archives are each opened in both modes. Every attempt must fail
// with the expected number, and neither the folder listing nor any file's bytes may change.
TEST(AperturaArchivio, RifiutaCiòCheNonÈUnArchivioSenzaCreareNulla) {
    test::CartellaTemporanea cartella;
    const QString valido = test::creaLavoro(cartella.percorso(QStringLiteral("Valido.LVX")));
    const QByteArray byte = test::contenuto(valido);
    // More than 4096 bytes means both truncated copies lose real content: half of the file is at
    // least 2049 bytes, and the 100-byte copy keeps only a fraction of the start.
    ASSERT_GT(byte.size(), 4096);

    // The empty file and the plain text are expected to be refused as an unknown format. The two
    // cut copies of a real archive are expected to be reported as damaged instead.
    test::scriviFile(cartella.percorso(QStringLiteral("vuoto.LVX")), {});
    test::scriviFile(cartella.percorso(QStringLiteral("testo.LVX")), "Questo non è un archivio\r\n");
    test::scriviFile(cartella.percorso(QStringLiteral("troncato.LVX")), byte.left(byte.size() / 2));
    test::scriviFile(cartella.percorso(QStringLiteral("intestazione.LVX")), byte.left(100));
    // A directory with an archive's name must also be refused as an unknown format, and must not
    // be replaced.
    QDir(cartella.cartella()).mkdir(QStringLiteral("cartella.LVX"));

    struct Caso {
        const char* nome;
        int errore;
    };
    // "manca.LVX" is never written, so it covers a missing path. The final listing check also
    // proves that opening did not create it.
    const Caso casi[] = {{"manca.LVX", Errore::FileNonTrovato},
                         {"vuoto.LVX", Errore::FormatoNonRiconosciuto},
                         {"testo.LVX", Errore::FormatoNonRiconosciuto},
                         {"troncato.LVX", Errore::ArchivioDanneggiato},
                         {"intestazione.LVX", Errore::ArchivioDanneggiato},
                         {"cartella.LVX", Errore::FormatoNonRiconosciuto}};
    // Hidden entries are included, so any extra file that an open attempt leaves beside the
    // archive shows up as a difference at the end.
    const QStringList prima = QDir(cartella.cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = cartella.percorso(QString::fromUtf8(c.nome));
        // The bytes are read before any attempt and compared once both modes and the version check
        // have run.
        const QByteArray primaDi = test::contenuto(percorso);
        // Read-write opening is expected to fail with the same number as read-only, so it must not
        // initialise or repair the file.
        for (auto modo : {Archivio::Modo::LetturaScrittura, Archivio::Modo::SolaLettura}) {
            const auto aperto = Archivio::apri(percorso, modo);
            ASSERT_FALSE(aperto);
            EXPECT_EQ(aperto.errore().numero, c.errore) << aperto.errore().descrizione.toStdString();
        }
        // The version check must reject each of these paths as well.
        EXPECT_FALSE(VerificaVersione(percorso).compatibile());
        EXPECT_EQ(test::contenuto(percorso), primaDi);
    }
    EXPECT_EQ(QDir(cartella.cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), prima);
}

// Creation must refuse a path that exists, whether it holds arbitrary bytes or a valid archive,
// and must leave those bytes as they were.
TEST(CreazioneArchivio, NonToccaMaiUnFileEsistente) {
    test::CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("Esiste.LVX"));
    test::scriviFile(percorso, "dati preziosi");
    const auto creato = Archivio::crea(percorso, schema::tabelleLavoro());
    ASSERT_FALSE(creato);
    EXPECT_EQ(creato.errore().numero, Errore::DatabaseEsistente);
    EXPECT_EQ(test::contenuto(percorso), QByteArray("dati preziosi"));

    // Nor an archive that is already there.
    const QString lavoro = test::creaLavoro(cartella.percorso(QStringLiteral("Lavoro.LVX")));
    const QByteArray byte = test::contenuto(lavoro);
    // Only the failure is asserted here; the byte comparison shows the existing archive was not
    // rewritten.
    EXPECT_FALSE(Archivio::crea(lavoro, schema::tabelleLavoro()));
    EXPECT_EQ(test::contenuto(lavoro), byte);
}

TEST(CreazioneArchivio, UnErroreAMetàNonLasciaFileNéResidui) {
    test::CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("Rotto.LVX"));
    // The ninth table clashes with the first: creation fails after eight tables are written.
    QList<DefinizioneTabella> tabelle = schema::tabelleLavoro();
    // The copy of the first definition becomes the ninth table, so eight tables are already in the
    // file when creation fails. The empty listing shows the partial file is removed, not just left
    // incomplete.
    tabelle.insert(8, tabelle.first());
    EXPECT_FALSE(Archivio::crea(percorso, tabelle));
    EXPECT_TRUE(QDir(cartella.cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // A default row the table refuses also undoes everything.
    QList<DefinizioneTabella> righeErrate = schema::tabelleLavoro();
    // The two-character value "XX" is longer than the field it lands in allows, hence
    // CampoTroppoPiccolo.
    righeErrate[4].righe << QVariantList{QStringLiteral("XX")};
    // The same path is reused. If the previous failure had left a file, this attempt would report
    // DatabaseEsistente instead.
    const auto rigaRifiutata = Archivio::crea(percorso, righeErrate);
    ASSERT_FALSE(rigaRifiutata);
    EXPECT_EQ(rigaRifiutata.errore().numero, Errore::CampoTroppoPiccolo);
    EXPECT_TRUE(QDir(cartella.cartella()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // The parent folder is missing. Creation does not make it and reports FileNonTrovato.
    const auto senzaCartella = Archivio::crea(cartella.percorso(QStringLiteral("manca/Nuovo.LVX")), schema::tabelleLavoro());
    ASSERT_FALSE(senzaCartella);
    EXPECT_EQ(senzaCartella.errore().numero, Errore::FileNonTrovato);
}

TEST(CreazioneArchivio, PercorsiConCaratteriSpeciali) {
    test::CartellaTemporanea cartella;
    // The names mix characters that have a meaning in URLs ('#', '?', '%20', '&') with non-ASCII
    // letters, in both the folder and the file name.
    for (const char* nome : {"Dati.2012/Strada #1 ?%20&.LVX", "Città e più/Lavoro è.LVX"}) {
        const QString percorso = cartella.percorso(QString::fromUtf8(nome));
        // Parent folders are made here because crea does not create missing directories.
        QDir().mkpath(QFileInfo(percorso).absolutePath());
        test::creaLavoro(percorso);
        ASSERT_TRUE(QFileInfo::exists(percorso)) << nome;
        EXPECT_TRUE(VerificaVersione(percorso).compatibile()) << nome;
        EXPECT_TRUE(test::apri(percorso)) << nome;
    }
}

TEST(TransazioneArchivio, TuttoONiente) {
    test::CartellaTemporanea cartella;
    auto db = test::apri(test::creaLavoro(cartella.percorso(QStringLiteral("T.LVX"))));
    ASSERT_TRUE(db);
    {
        // This scope ends without a commit, so the successful insert of block 2 is expected to be
        // undone along with everything else in it.
        Archivio::Transazione t(*db);
        ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, {2, QStringLiteral("SECONDO")}));
        // Block 1 is the default row of Blocchi, so this insert hits the primary key.
        const auto doppio = db->aggiungi(tabelle::Blocchi, {1, QStringLiteral("DOPPIO")});
        ASSERT_FALSE(doppio);
        EXPECT_EQ(doppio.errore().numero, Errore::ChiaveDuplicata);
        // not committed
    }
    // Only the default block remains. The -1 fallback makes a failed count fail the check rather
    // than pass.
    EXPECT_EQ(db->contaRighe(tabelle::Blocchi).valoreOppure(-1), 1);
    {
        Archivio::Transazione esterna(*db);
        {
            Archivio::Transazione interna(*db);
            ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, {3, QStringLiteral("TERZO")}));
            ASSERT_TRUE(interna.commit());
        }
        // Block 3 survives only because both levels commit, so the count becomes 2.
        ASSERT_TRUE(esterna.commit());
    }
    EXPECT_EQ(db->contaRighe(tabelle::Blocchi).valoreOppure(-1), 2);
    // An inner transaction that is not committed takes back only its own work; the outer one commits.
    {
        Archivio::Transazione esterna(*db);
        ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, {4, QStringLiteral("QUARTO")}));
        {
            // The inner scope closes without a commit, so only block 5 is undone. Block 6, added
            // afterwards through the still-open outer transaction, is kept.
            Archivio::Transazione interna(*db);
            ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, {5, QStringLiteral("QUINTO")}));
        }
        ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, {6, QStringLiteral("SESTO")}));
        ASSERT_TRUE(esterna.commit());
    }
    QList<int> blocchi;
    for (const Record& r : *db->leggiTabella(tabelle::Blocchi))
        blocchi << r.valore(0).toInt();
    // Final rows: the default 1, 3 from the nested commit, then 4 and 6; 2 and 5 were rolled back.
    EXPECT_EQ(blocchi, (QList<int>{1, 3, 4, 6}));
}

TEST(AperturaArchivio, FileInSolaLetturaSiApreInSolaLettura) {
    test::CartellaTemporanea cartella;
    const QString percorso = test::creaLavoro(cartella.percorso(QStringLiteral("Ro.LVX")));
    const QByteArray byte = test::contenuto(percorso);
    // The file is opened in read-only mode. The archive must report it, refuse writes, and leave
    // the bytes unchanged.
    auto db = test::apri(percorso, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->solaLettura());
    const auto aggiunto = db->aggiungi(tabelle::Blocchi, {5});
    ASSERT_FALSE(aggiunto);
    // The write is refused with its own number, SolaLettura, not with a generic failure.
    EXPECT_EQ(aggiunto.errore().numero, Errore::SolaLettura);
    // The archive is closed before the bytes are compared, so anything written at close would also
    // be caught.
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
    // 2.5 becomes 2 and 3.5 becomes 4, i.e. halves go to the even neighbour. A Single keeps float
    // precision, so 0.1 must equal the double value of 0.1f. 1e39 is above the largest float, so
    // it is refused. 2012-02-29 is a real leap day, while 2012-02-30 is refused. A number sent to
    // a text field becomes its text, "12.5".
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
        const auto v = Archivio::convertiPerCampo(t, c.campo, c.valore);
        SCOPED_TRACE(c.valore.toString().toStdString());
        // An invalid atteso means the conversion itself must fail, not return an empty value.
        if (!c.atteso.isValid()) {
            EXPECT_FALSE(v);
        } else {
            ASSERT_TRUE(v);
            EXPECT_EQ(*v, c.atteso);
        }
    }
}

} // namespace

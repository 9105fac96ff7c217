// Version check, archive kinds, the pool of price lists and the field lookups.
#include "archive/Archivio.h"
#include "archive/LetturaCampi.h"
#include "archive/PoolArchivi.h"
#include "archive/Schema.h"
#include "archive/VerificaVersione.h"
#include "generatori/GeneratoreElenco.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// A job-like archive whose "Versione" holds whatever the case needs (even "" or Null).
QString archivioConVersione(const test::CartellaTemporanea& c, const QString& nome, const QVariant& versione,
                            bool conTabella = true) {
    // The "Versione" table gets one row holding the given value; with conTabella false the archive
    // gets only a "Blocchi" table, so there is no version table at all.
    const QString percorso = c.percorso(nome);
    DefinizioneTabella t{QStringLiteral("Versione"),
                         {{QStringLiteral("Numero Versione"), TipoCampo::Text, 50, true}},
                         {},
                         {{versione}}};
    DefinizioneTabella altra{QStringLiteral("Blocchi"), {{QStringLiteral("Blocco"), TipoCampo::Integer}}, {}, {}};
    // EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function that
    // returns a value; if creation fails, the path is still returned and the case then fails in
    // the calling test.
    EXPECT_TRUE(Archivio::crea(percorso, conTabella ? QList<DefinizioneTabella>{t} : QList<DefinizioneTabella>{altra}));
    return percorso;
}

TEST(VerificaVersione, SoloLaVersione2012SiApre) {
    test::CartellaTemporanea c;
    // Holds the right text but is not an archive, so it must be rejected as an invalid file, not
    // as the wrong version.
    test::scriviFile(c.percorso(QStringLiteral("testo.LVX")), "2012");
    struct Caso {
        QString percorso;
        EsitoVersione::Stato stato;
    };
    // Only a version that reads "2012" once surrounding spaces are removed is compatible. "2011",
    // an empty string, Null, a non-number and a missing table are all a different version. A
    // missing file and a plain text file are invalid files.
    const Caso casi[] = {
        {test::creaLavoro(c.percorso(QStringLiteral("nuovo.LVX"))), EsitoVersione::Stato::Compatibile},
        {archivioConVersione(c, QStringLiteral("spazi.LVX"), QStringLiteral(" 2012 ")), EsitoVersione::Stato::Compatibile},
        {archivioConVersione(c, QStringLiteral("2011.LVX"), QStringLiteral("2011")), EsitoVersione::Stato::VersioneDiversa},
        {archivioConVersione(c, QStringLiteral("vuota.LVX"), QStringLiteral("")), EsitoVersione::Stato::VersioneDiversa},
        {archivioConVersione(c, QStringLiteral("nulla.LVX"), QVariant()), EsitoVersione::Stato::VersioneDiversa},
        {archivioConVersione(c, QStringLiteral("lettere.LVX"), QStringLiteral("duemila")), EsitoVersione::Stato::VersioneDiversa},
        {archivioConVersione(c, QStringLiteral("senza.LVX"), {}, false), EsitoVersione::Stato::VersioneDiversa},
        {c.percorso(QStringLiteral("manca.LVX")), EsitoVersione::Stato::FileNonValido},
        {c.percorso(QStringLiteral("testo.LVX")), EsitoVersione::Stato::FileNonValido},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.percorso.toStdString());
        // The check must leave every file byte for byte as it was.
        const QByteArray prima = test::contenuto(caso.percorso);
        EXPECT_EQ(VerificaVersione(caso.percorso).stato, caso.stato);
        EXPECT_EQ(test::contenuto(caso.percorso), prima);
    }
    // Checking a missing path must not create it.
    EXPECT_FALSE(QFile::exists(c.percorso(QStringLiteral("manca.LVX"))));
}

TEST(SchemaElenco, LeVociSiCopianoNelLavoroCampoPerCampo) {
    // Fields 0-9 of "Prezzi" are fields 0, 1 and 4-11 of the job's "EPU", same names and types.
    const DefinizioneTabella* epu = schema::tabellaLavoro(QStringLiteral("EPU"));
    const auto& elenco = schema::tabelleElenco();
    const auto prezzi = std::find_if(elenco.begin(), elenco.end(), [](const auto& t) { return t.nome == QStringLiteral("Prezzi"); });
    ASSERT_NE(prezzi, elenco.end());
    // Fields 2 and 3 of "EPU" have no counterpart in "Prezzi". For example, field 2 of "Prezzi" is
    // compared with field 4 of "EPU".
    const int campiEpu[] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11};
    // Asserted first so the loop below never indexes past the field list.
    ASSERT_EQ(prezzi->campi.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(prezzi->campi[i], epu->campi[campiEpu[i]]) << i;
    QStringList nomi;
    for (const auto& t : elenco)
        nomi << t.nome;
    // The list must hold exactly these six tables, in this order.
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("Sezioni"), QStringLiteral("Gruppi"), QStringLiteral("Capitoli"),
                                 QStringLiteral("Tipi"), QStringLiteral("Voci"), QStringLiteral("Prezzi")}));
}

TEST(GeneratoreElenco, ElencoRealisticoECoerente) {
    test::CartellaTemporanea c;
    const auto generato = generatori::generaElenco(c.percorso(QStringLiteral("G.EPU")), {75, 7});
    ASSERT_TRUE(generato) << test::errore(generato);
    const generatori::RiepilogoElenco& r = *generato;
    EXPECT_EQ(r.voci, 75);
    auto db = test::apri(c.percorso(QStringLiteral("G.EPU")), Archivio::Modo::SolaLettura);
    ASSERT_TRUE(db);
    EXPECT_EQ(riconosciArchivio(*db).valore(), TipoArchivio::Elenco);
    EXPECT_EQ(db->contaRighe(tabelle::Prezzi).valoreOppure(0), 75);
    // The summary's family count must match the rows actually written to "Voci".
    EXPECT_EQ(db->contaRighe(tabelle::Voci).valoreOppure(0), r.famiglie);
    // Every priced item belongs to a family (its code is the family code, a dot and a letter), has a
    // type (the code up to the second dot), a price and a labour amount consistent with its share.
    auto q = db->interroga(QStringLiteral(
        "SELECT count(*) FROM Prezzi p WHERE NOT EXISTS (SELECT 1 FROM Voci v WHERE v.Sezione = p.Sezione "
        "AND p.Voce LIKE v.Voce || '._') OR NOT EXISTS (SELECT 1 FROM Tipi t WHERE t.Sezione = p.Sezione "
        "AND p.Voce LIKE t.Tipo || '.%') OR Prezzo <= 0 OR abs(Manodopera - round(Prezzo * PercMdO / 100, 2)) > 0.001"));
    // The query counts priced items that break any rule, so the result must be zero. An item code
    // must be a family code, a dot and one character (family "A.1" gives "A.1.b"). It must start
    // with a type code and a dot. For example, a price of 120.00 with a 25% share needs a labour
    // amount of 30.00, within 0.001.
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toInt(), 0);
    // Descriptions as long as a regional price list's: extended ones of several sentences, items' own of
    // a few words to a line.
    auto lunghezze = db->interroga(QStringLiteral("SELECT (SELECT avg(length(\"Desc estesa\")) FROM Voci), "
                                                  "(SELECT avg(length(Descrizione)) FROM Prezzi)"));
    ASSERT_TRUE(lunghezze && lunghezze->next());
    // The averages are in characters: over 400 for extended family descriptions and over 25 for
    // item descriptions.
    EXPECT_GT(lunghezze->value(0).toDouble(), 400);
    EXPECT_GT(lunghezze->value(1).toDouble(), 25);

    // The same seed gives the same price list.
    ASSERT_TRUE(generatori::generaElenco(c.percorso(QStringLiteral("H.EPU")), {75, 7}));
    auto altro = test::apri(c.percorso(QStringLiteral("H.EPU")), Archivio::Modo::SolaLettura);
    // Both archives are compared table by table and row by row. The size is asserted before
    // indexing so the inner loop stays in range for both.
    for (const QString& t : db->tabelle().valore()) {
        const auto a = db->leggiTabella(t);
        const auto b = altro->leggiTabella(t);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->size(), b->size()) << t.toStdString();
        for (qsizetype i = 0; i < a->size(); ++i)
            EXPECT_EQ((*a)[i].valori, (*b)[i].valori);
    }
}

// Each test gets a fresh temporary folder, an empty pool and fake dialogs that record messages and
// beeps instead of showing them.
class PoolElenchi : public ::testing::Test {
protected:
    QString elenco(const QString& nome) {
        const QString p = c.percorso(nome + QStringLiteral(".EPU"));
        // Creates an empty price list with the program's own tables, so the pool accepts it.
        EXPECT_TRUE(Archivio::crea(p, creaTabelleElenco));
        return p;
    }
    test::CartellaTemporanea c;
    PoolArchivi pool;
    test::InterazioneFinta dialoghi;
};

TEST_F(PoolElenchi, StessoNomeStessoArchivio) {
    elenco(QStringLiteral("Regione"));
    // The name is trimmed, so "  Regione " and "Regione" lead to the same file. The second open
    // therefore reuses the first archive and the pool still holds one.
    ASSERT_TRUE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("  Regione "), 0));
    Archivio* primo = pool.corrente();
    ASSERT_TRUE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("Regione"), 0));
    EXPECT_EQ(pool.corrente(), primo);
    EXPECT_EQ(pool.quanti(), 1);
    // A blank name fails without any message and leaves the current archive unchanged.
    EXPECT_FALSE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("   "), 0));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty());
    EXPECT_EQ(pool.corrente(), primo);
}

TEST_F(PoolElenchi, FileMancanteODanneggiatoSegnalatoTranneInModoSilenzioso) {
    elenco(QStringLiteral("Esiste"));
    ASSERT_TRUE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("Esiste"), 0));
    Archivio* corrente = pool.corrente();
    // A missing file gives one message with the full path and one beep. The previously current
    // archive stays current.
    EXPECT_FALSE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("Manca"), 0));
    EXPECT_EQ(dialoghi.messaggi,
              QStringList(QStringLiteral("Database '") + c.percorso(QStringLiteral("Manca.EPU")) + QStringLiteral("' non trovato.")));
    EXPECT_EQ(dialoghi.beep_, 1);
    EXPECT_EQ(pool.corrente(), corrente);
    // The silent mode still fails but adds no message. The failed open must not create the file
    // either.
    EXPECT_FALSE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("Manca"), modoElencoSilenzioso));
    EXPECT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_FALSE(QFile::exists(c.percorso(QStringLiteral("Manca.EPU"))));

    // A file that is there but is not a price list says so, with its error box, never "non trovato".
    test::scriviFile(c.percorso(QStringLiteral("Rotto.EPU")), "non è un elenco prezzi");
    EXPECT_FALSE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("Rotto"), 0));
    ASSERT_EQ(dialoghi.messaggi.size(), 2);
    EXPECT_TRUE(dialoghi.messaggi[1].contains(QStringLiteral("Formato di database non riconosciuto"))) << dialoghi.messaggi[1].toStdString();
    // The message also carries the error's number.
    EXPECT_TRUE(dialoghi.messaggi[1].contains(QString::number(Errore::FormatoNonRiconosciuto)));
    EXPECT_FALSE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("Rotto"), modoElencoSilenzioso));
    EXPECT_EQ(dialoghi.messaggi.size(), 2);
    EXPECT_EQ(pool.corrente(), corrente);
}

TEST_F(PoolElenchi, PoolPienoHaIlSuoMessaggio) {
    // One more list is created than the pool can hold. With a capacity of 100, E0 to E99 fill the
    // pool and E100 is left over to be refused.
    for (int i = 0; i <= PoolArchivi::capienza; ++i)
        elenco(QStringLiteral("E%1").arg(i));
    for (int i = 0; i < PoolArchivi::capienza; ++i)
        ASSERT_TRUE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("E%1").arg(i), 0)) << i;
    EXPECT_FALSE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("E100"), 0));
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(QStringLiteral("100 elenchi"))) << dialoghi.messaggi[0].toStdString();
    // Reopening a list already in the pool needs no new slot, so it succeeds even when the pool is
    // full.
    EXPECT_TRUE(ApriElenco(pool, dialoghi, c.cartella(), QStringLiteral("E5"), 0)); // already open: still fine
}

} // namespace

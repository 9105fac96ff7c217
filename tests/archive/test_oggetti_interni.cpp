// The objects a price list may hold besides its tables (indexes, a word index and the tables SQLite keeps
// beside it, triggers): named by the registry, never offered as tables, accepted by the archive checks.
#include "archive/Archivio.h"
#include "archive/VerificaVersione.h"
#include "support/Archivi.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

TEST(OggettiInterni, IlRegistroLiNominaUnaVoltaSulleTabelleDellElenco) {
    const QStringList dichiarati = {interni::PrezziPerId,           interni::PrezziPerCodice,
                                    interni::PrezziPerPadre,        interni::IndiceParole,
                                    interni::ParolePrezziAggiunti,  interni::ParolePrezziModificati,
                                    interni::ParolePrezziEliminati, interni::ParoleVociAggiunte,
                                    interni::ParoleVociModificate,  interni::ParoleVociEliminate};
    QStringList nelRegistro;
    for (const schema::OggettoInterno& o : schema::oggettiInterniElenco()) {
        SCOPED_TRACE(o.nome.toStdString());
        nelRegistro << o.nome;
        if (o.tipo == schema::OggettoInterno::Tipo::TabellaParole) {
            EXPECT_TRUE(o.tabella.isEmpty());
            continue;
        }
        // An index or trigger belongs to a table of the price list, and never shares a table's name.
        bool suUnaTabella = false;
        for (const DefinizioneTabella& t : schema::tabelleElenco()) {
            suUnaTabella = suUnaTabella || t.nome == o.tabella;
            EXPECT_NE(t.nome.toLower(), o.nome.toLower());
        }
        EXPECT_TRUE(suUnaTabella);
    }
    EXPECT_EQ(nelRegistro, dichiarati);
    EXPECT_EQ(QSet<QString>(nelRegistro.begin(), nelRegistro.end()).size(), nelRegistro.size());

    const struct {
        const char* nome;
        bool interna;
    } casi[] = {
        {"IndiceParole", true},
        {"indiceparole", true},
        {"IndiceParole_data", true},
        {"IndiceParole_idx", true},
        {"IndiceParole_content", true},
        {"IndiceParole_docsize", true},
        {"IndiceParole_config", true},
        {"IndiceParole_altro", false},
        {"Prezzi", false},
        {"Prezzi_ID", false},
        {"Note", false},
        {"", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(schema::eTabellaInterna(QString::fromUtf8(c.nome)), c.interna) << c.nome;
}

TEST(OggettiInterni, NonSonoTabelleEGliArchiviLiAccettano) {
    test::CartellaTemporanea c;
    const QString percorso = c.percorso(QStringLiteral("Elenco.EPU"));
    ASSERT_TRUE(Archivio::crea(percorso, creaTabelleElenco));
    auto db = test::apri(percorso);
    // A word index (FTS5: it brings five tables of its own), an index and a trigger, beside a table the
    // user added.
    ASSERT_TRUE(
        db->esegui(QStringLiteral("CREATE VIRTUAL TABLE IndiceParole USING fts5(Codice, Descrizione)")));
    ASSERT_TRUE(db->esegui(QStringLiteral("CREATE INDEX Prezzi_ID ON Prezzi(ID)")));
    ASSERT_TRUE(
        db->esegui(QStringLiteral("CREATE TRIGGER IndiceParole_PrezziEliminati AFTER DELETE ON Prezzi BEGIN "
                                  "DELETE FROM IndiceParole WHERE rowid = OLD.rowid; END")));
    ASSERT_TRUE(db->esegui(QStringLiteral("CREATE TABLE Note (Testo TEXT)")));
    auto tutte = db->interroga(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    ASSERT_TRUE(tutte && tutte->next());
    EXPECT_EQ(tutte->value(0).toInt(), 6 + 1 + 5 + 1);

    QStringList attese;
    for (const DefinizioneTabella& t : schema::tabelleElenco())
        attese << t.nome;
    attese << QStringLiteral("Note");
    EXPECT_EQ(db->tabelle().valore(), attese);
    EXPECT_TRUE(db->haTabella(interni::IndiceParole).valore());
    EXPECT_TRUE(controllaSchema(*db, Registro::Elenco))
        << test::errore(controllaSchema(*db, Registro::Elenco));
    EXPECT_EQ(riconosciArchivio(*db).valore(), TipoArchivio::Elenco);
    db.reset();

    // Opened again, read-only as the archive list opens it.
    auto letto = test::apri(percorso, Archivio::Modo::SolaLettura);
    EXPECT_EQ(letto->tabelle().valore(), attese);
    EXPECT_EQ(riconosciArchivio(*letto).valore(), TipoArchivio::Elenco);
}

} // namespace

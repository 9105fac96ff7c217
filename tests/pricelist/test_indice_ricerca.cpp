// The word search of the browser: the words of the box, the word index (made, kept in step, made again)
// and the searches through it, alone and with the other filters.
#include "archive/Schema.h"
#include "archive/VerificaVersione.h"
#include "generatori/GeneratoreElenco.h"
#include "pricelist/ElencoProva.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/RicercaElenco.h"
#include "support/Archivi.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) {
    return QString::fromUtf8(testo);
}

QStringList testi(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* s : l)
        r << t(s);
    return r;
}

QStringList ordinati(QStringList l) {
    l.sort();
    return l;
}

TEST(ParoleDiRicerca, LettereCifreEPuntiDeiCodici) {
    const struct {
        const char* testo;
        QStringList parole;
    } casi[] = {
        {"  Scavo  di\troccia ", testi({"Scavo", "di", "roccia"})},
        {"dell'arte", testi({"dell", "arte"})},
        {"A.01.001.", testi({"A.01.001"})}, // "." belongs to codes, not to the ends of words
        {".5 ...", testi({"5"})},           // a run without letters or digits is no word
        {"C20/25-b", testi({"C20", "25", "b"})},
        {"perche\u0301", testi({"perché"})}, // composed, as the index reads it
        {"\"scavo\" OR (roccia*) NOT ^x:y", testi({"scavo", "OR", "roccia", "NOT", "x", "y"})},
        {"\U0001D400bc", testi({"\U0001D400bc"})}, // a letter beyond the first 65,536 characters
        {"", {}},
        {" ,;' ", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(paroleDiRicerca(t(c.testo)), c.parole);
    }
    EXPECT_EQ(interrogazioneParole(t("Scavo dell'arte")), t("\"Scavo\"* \"dell\"* \"arte\"*"));
    EXPECT_EQ(interrogazioneParole(t(" ( ) ")), QString());
    // While typing, a word counts from its second letter.
    EXPECT_EQ(paroleDellaCasella(t("c")), QString());
    EXPECT_EQ(paroleDellaCasella(t("a calcestr. C25 b è")), t("calcestr C25"));
}

TEST(IndiceParole, LaLibreriaSqliteHaFts5) {
    test::CartellaTemporanea c;
    auto db = test::creaElencoProva(c.percorso(QStringLiteral("P.EPU")));
    auto q = db->interroga(QStringLiteral("SELECT sqlite_compileoption_used('ENABLE_FTS5')"));
    ASSERT_TRUE(q && q->next()) << test::errore(q);
    EXPECT_EQ(q->value(0).toInt(), 1) << Archivio::versioneSqlite().toStdString();
}

class RicercaParole : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db);
        const auto pronto = preparaElenco(*db);
        ASSERT_TRUE(pronto) << test::errore(pronto);
        ASSERT_EQ(*pronto, EsitoPreparazione::Pronto);
    }

    QStringList cerca(const char* parole, FiltroElenco filtro = {}) {
        filtro.parole = t(parole);
        const auto r = RicercaDocumenti(*db, filtro);
        EXPECT_TRUE(r) << test::errore(r);
        QStringList codici;
        if (r) {
            for (const QStringList& riga : r->righe)
                codici << riga[colonnaVoce];
            EXPECT_EQ(r->trovate, codici.size());
        }
        return codici;
    }

    // Every entry of the word index is what a new index would write for the rows as they are now: the
    // code, the description and the family's descriptions as DescrizioneVoce finds them, one entry per
    // row of "Prezzi", with its rowid.
    void indiceAlPasso() {
        QStringList attese, nellIndice;
        auto righe = db->leggiTabella(tabelle::Prezzi);
        ASSERT_TRUE(righe);
        for (const Record& r : *righe) {
            const QString sezione = r.valore(campi::prezzi::Sezione).toString();
            const QString voce = r.valore(campi::prezzi::Voce).toString();
            attese << QStringList{QString::number(r.id), voce,
                                  r.valore(campi::prezzi::Descrizione).toString(),
                                  DescrizioneVoce(*db, sezione, voce, campi::voci::DescRidotta).valore(),
                                  DescrizioneVoce(*db, sezione, voce, campi::voci::DescEstesa).valore()}
                          .join(QLatin1Char('|'));
        }
        auto indice = db->interroga(
            QStringLiteral("SELECT rowid, Codice, Descrizione, Ridotta, Estesa FROM IndiceParole"));
        ASSERT_TRUE(indice);
        while (indice->next())
            nellIndice << QStringList{indice->value(0).toString(), indice->value(1).toString(),
                                      indice->value(2).toString(), indice->value(3).toString(),
                                      indice->value(4).toString()}
                              .join(QLatin1Char('|'));
        EXPECT_EQ(ordinati(nellIndice), ordinati(attese));
        EXPECT_TRUE(
            db->esegui(QStringLiteral("INSERT INTO IndiceParole(IndiceParole) VALUES('integrity-check')")));
    }

    qint64 rowid(const TabellaSchema& tabella, const char* sezione, const char* codice) {
        const auto r = db->cerca(tabella, {t(sezione), t(codice)});
        EXPECT_TRUE(r && *r) << codice;
        return r && *r ? (*r)->id : -1;
    }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db = test::creaElencoProva(c.percorso(QStringLiteral("Prova.EPU")));
};

TEST_F(RicercaParole, SenzaRiguardoAMaiuscoleEAccentiPerInizioDiParola) {
    const QStringList calcestruzzo = testi({"B.01.001.b", "B.01.001.a", "C.5%.a"});
    const struct {
        const char* parole;
        QStringList attese;
    } casi[] = {
        {"calcestruzzo", calcestruzzo}, // "CALCESTRUZZO bituminoso", "annegato nel calcestruzzo"
        {"CalcEstr", calcestruzzo},     // the beginning of a word
        {"perche", testi({"B.01.001.a", "B.01.001.b"})}, // "perché"
        {"PERCHÉ", testi({"B.01.001.a", "B.01.001.b"})},
        {"scavo roccia", testi({"A.01.001.b"})}, // every word, in any field
        {"scavo", testi({"A.01.001.a", "A.01.001.b", "SCAVO"})},
        {"sbancamento terreno", testi({"A.01.001.a"})},
        {"dell'arte", testi({"A.01.001.b"})},
        {"\"roccia", testi({"A.01.001.b"})},
        {"ro\"ccia", {}},
        {"a.01",
         testi({"A.01.001.a", "A.01.001.b", "A.01.002.a", "A.010.001.a"})}, // codes by their beginning
        {"A.01.001.", testi({"A.01.001.a", "A.01.001.b"})},
        {"5%", testi({"A.01.002.a", "C.5%.a"})},
        {"NOT scavo", {}}, // the query language is words like any other
        {"scavo OR demolizione", {}},
        {"^scavo*", testi({"A.01.001.a", "A.01.001.b", "SCAVO"})},
        {"-roccia", testi({"A.01.001.b"})},
        {"NEAR(scavo roccia)", {}},
        {"martellone muratura", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.parole);
        EXPECT_EQ(ordinati(cerca(c.parole)), ordinati(c.attese));
    }
    // No words: no word filter.
    EXPECT_EQ(cerca(" ( ) ").size(), 12);
    EXPECT_EQ(cerca("").size(), 12);
}

TEST_F(RicercaParole, LeVociMiglioriPrima) {
    // In the item's own description and its family's short one, in the short one only, in the extended
    // description only.
    EXPECT_EQ(cerca("calcestruzzo"), testi({"B.01.001.b", "B.01.001.a", "C.5%.a"}));
    // The code weighs most.
    EXPECT_EQ(cerca("scavo").first(), t("SCAVO"));
}

TEST_F(RicercaParole, ParoleConGliAltriFiltri) {
    EXPECT_EQ(cerca("calcestruzzo", test::filtro("C")), testi({"C.5%.a"}));
    EXPECT_EQ(cerca("calcestruzzo", test::filtro("b", "1")), testi({"B.01.001.b", "B.01.001.a"}));
    EXPECT_EQ(cerca("calcestruzzo", test::filtro("B", "", "B.01", " b.01.001.A")), testi({"B.01.001.a"}));
    EXPECT_EQ(cerca("calcestruzzo", test::filtro("", "2")), testi({"C.5%.a"}));
    EXPECT_EQ(cerca("calcestruzzo", test::filtro("A")), QStringList());
    EXPECT_EQ(cerca("scavo", test::filtro("", "", "", "'")), QStringList());
}

TEST_F(RicercaParole, LIndiceSegueOgniSalvataggioEOgniEliminazione) {
    const QVariant nullo;
    // A new item, found by its own words and its family's.
    ASSERT_TRUE(db->aggiungi(tabelle::Prezzi, {t("A"), t("A.01.001.c"), t("in argilla compatta"), nullo, 5.0,
                                               nullo, nullo, nullo, t("1"), 50.0}));
    EXPECT_EQ(cerca("argilla sbancamento"), testi({"A.01.001.c"}));
    indiceAlPasso();

    // Its description changed; then only its price (the entry stays as it is).
    const qint64 c = rowid(tabelle::Prezzi, "A", "A.01.001.c");
    ASSERT_TRUE(db->modifica(
        tabelle::Prezzi, c,
        {t("A"), t("A.01.001.c"), t("in sabbia"), nullo, 5.0, nullo, nullo, nullo, t("1"), 50.0}));
    EXPECT_EQ(cerca("argilla"), QStringList());
    EXPECT_EQ(cerca("sabbia"), testi({"A.01.001.c"}));
    ASSERT_TRUE(db->modifica(
        tabelle::Prezzi, c,
        {t("A"), t("A.01.001.c"), t("in sabbia"), nullo, 9.0, nullo, nullo, nullo, t("1"), 50.0}));
    EXPECT_EQ(cerca("sabbia"), testi({"A.01.001.c"}));
    // Its code moved to another family.
    ASSERT_TRUE(db->modifica(
        tabelle::Prezzi, c,
        {t("B"), t("B.01.001.c"), t("in sabbia"), nullo, 9.0, nullo, nullo, nullo, t("1"), 50.0}));
    EXPECT_EQ(cerca("sabbia bituminoso"), testi({"B.01.001.c"}));
    EXPECT_EQ(cerca("sabbia sbancamento"), QStringList());
    indiceAlPasso();

    // Deleted.
    ASSERT_TRUE(db->elimina(tabelle::Prezzi, c));
    EXPECT_EQ(cerca("sabbia"), QStringList());
    indiceAlPasso();

    // A family's descriptions changed: every item of the family, and not the item with a row of its own.
    const qint64 famiglia = rowid(tabelle::Voci, "A", "A.01.001");
    ASSERT_TRUE(
        db->modifica(tabelle::Voci, famiglia,
                     {t("A"), t("A.01.001"), t("Movimento terra"), t("Movimento di terra generale."), 1.0}));
    EXPECT_EQ(cerca("sbancamento"), QStringList());
    EXPECT_EQ(cerca("movimento"), testi({"A.01.001.a"}));
    indiceAlPasso();

    // A family row added where there was none; an item's own row deleted (its family's counts again).
    ASSERT_TRUE(
        db->aggiungi(tabelle::Voci, {t("A"), t("A.01.002"), t("Ghiaia"), t("Ghiaia in natura."), 30.0}));
    EXPECT_EQ(cerca("ghiaia"), testi({"A.01.002.a"}));
    ASSERT_TRUE(db->elimina(tabelle::Voci, rowid(tabelle::Voci, "A", "A.01.001.b")));
    EXPECT_EQ(cerca("martellone"), QStringList());
    EXPECT_EQ(ordinati(cerca("movimento")), testi({"A.01.001.a", "A.01.001.b"}));
    indiceAlPasso();

    // A family's code changed: its items lose its words, the items of the new code get them.
    const qint64 demolizione = rowid(tabelle::Voci, "A", "A.02.001");
    const auto occupato =
        db->modifica(tabelle::Voci, demolizione, {t("A"), t("A.01.002"), t("Muratura"), nullo, 4.0});
    ASSERT_FALSE(occupato); // A.01.002 is taken: refused, and nothing changed
    EXPECT_EQ(occupato.errore().numero, Errore::ChiaveDuplicata);
    EXPECT_EQ(cerca("muratura"), testi({"A.02.001.a"}));
    ASSERT_TRUE(db->elimina(tabelle::Voci, rowid(tabelle::Voci, "A", "A.01.002")));
    ASSERT_TRUE(db->modifica(tabelle::Voci, demolizione, {t("A"), t("a.01.002"), t("Muratura"), nullo, 4.0}));
    EXPECT_EQ(cerca("muratura"), testi({"A.01.002.a"}));
    indiceAlPasso();

    // Statements over many rows, as another program may write them.
    ASSERT_TRUE(db->esegui(
        QStringLiteral("UPDATE Voci SET \"Desc estesa\" = 'Testo comune a tutte.' WHERE Sezione = 'A'")));
    EXPECT_EQ(ordinati(cerca("comune")),
              testi({"A.01.001.a", "A.01.001.b", "A.01.002.a", "A.010.001.a", "NOLO", "a.02.001.c"}));
    ASSERT_TRUE(db->esegui(QStringLiteral("DELETE FROM Prezzi WHERE Sezione = 'B'")));
    EXPECT_EQ(cerca("bituminoso"), QStringList());
    // A row given another rowid.
    ASSERT_TRUE(db->esegui(QStringLiteral("UPDATE Prezzi SET rowid = rowid + 1000 WHERE Voce = 'NOLO'")));
    EXPECT_EQ(cerca("noli"), testi({"NOLO"}));
    indiceAlPasso();
    // A deleted rowid that comes back.
    ASSERT_TRUE(
        db->esegui(QStringLiteral("DELETE FROM Prezzi WHERE rowid = (SELECT max(rowid) FROM Prezzi)")));
    ASSERT_TRUE(db->aggiungi(tabelle::Prezzi, {t("A"), t("A.01.009"), t("ultima"), nullo, 1.0, nullo, nullo,
                                               nullo, t("1"), 99.0}));
    indiceAlPasso();
}

TEST(IndiceParole, SiCreaDoveMancaConIlSuoAvanzamentoUnaVoltaSola) {
    test::CartellaTemporanea c;
    const QString percorso = c.percorso(QStringLiteral("Regione.EPU"));
    constexpr int voci = 4500;
    ASSERT_TRUE(generatori::generaElenco(percorso, {voci, 9}));
    auto db = test::apri(percorso);
    EXPECT_EQ(statoIndiceParole(*db).valore(), StatoIndiceParole::Mancante);

    QList<std::pair<qint64, qint64>> passi;
    const auto registra = [&](qint64 fatte, qint64 totale) {
        passi << std::make_pair(fatte, totale);
        return true;
    };
    ASSERT_EQ(preparaElenco(*db, registra).valore(), EsitoPreparazione::Pronto);
    EXPECT_EQ(statoIndiceParole(*db).valore(), StatoIndiceParole::Presente);
    ASSERT_GE(passi.size(), 3);
    EXPECT_EQ(passi.first(), std::make_pair(qint64(0), qint64(voci)));
    EXPECT_EQ(passi.last(), std::make_pair(qint64(voci), qint64(voci)));
    for (qsizetype i = 1; i < passi.size(); ++i)
        EXPECT_GT(passi[i].first, passi[i - 1].first);

    FiltroElenco f;
    f.parole = t("calcestruzzo classe");
    const auto trovate = RicercaDocumenti(*db, f);
    ASSERT_TRUE(trovate) << test::errore(trovate);
    EXPECT_GT(trovate->trovate, 0);
    for (const QStringList& riga : trovate->righe)
        EXPECT_TRUE(riga[colonnaDescrizione].contains(t("Calcestruzzo")))
            << riga.join(QLatin1Char('|')).toStdString();

    // Once made, nothing is made again.
    passi.clear();
    ASSERT_EQ(preparaElenco(*db, registra).valore(), EsitoPreparazione::Pronto);
    EXPECT_TRUE(passi.isEmpty());
}

// The index is filled with a larger memory and without merges; afterwards FTS5 works with its own
// defaults again, so that the saves that follow neither hold 16 MiB nor pile up segments unmerged.
TEST(IndiceParole, DopoIlRiempimentoFts5TornaAlleSueImpostazioni) {
    test::CartellaTemporanea c;
    const QString percorso = c.percorso(QStringLiteral("Regione.EPU"));
    ASSERT_TRUE(generatori::generaElenco(percorso, {300, 9}));
    auto db = test::apri(percorso);
    ASSERT_EQ(preparaElenco(*db).valore(), EsitoPreparazione::Pronto);
    auto q = db->interroga(QStringLiteral("SELECT k, v FROM IndiceParole_config WHERE k <> 'version'"));
    ASSERT_TRUE(q) << test::errore(q);
    QHash<QString, qint64> impostazioni;
    while (q->next())
        impostazioni.insert(q->value(0).toString(), q->value(1).toLongLong());
    // What FTS5 takes when nothing is set: a pending memory of 1 MiB, merges after 4 segments, at once
    // at 16.
    const QHash<QString, qint64> predefinite = {
        {QStringLiteral("hashsize"), 1024 * 1024},
        {QStringLiteral("automerge"), 4},
        {QStringLiteral("crisismerge"), 16},
    };
    for (auto it = impostazioni.cbegin(); it != impostazioni.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(predefinite.contains(it.key()));
        EXPECT_EQ(*it, predefinite.value(it.key()));
    }
}

TEST(IndiceParole, UnaCreazioneInterrottaNonLasciaNulla) {
    test::CartellaTemporanea c;
    const QString percorso = c.percorso(QStringLiteral("Regione.EPU"));
    ASSERT_TRUE(generatori::generaElenco(percorso, {4500, 9}));
    auto db = test::apri(percorso);
    const auto oggetti = [&] {
        auto q = db->interroga(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return q && q->next() ? q->value(0).toInt() : -1;
    };
    const int prima = oggetti();
    int chiamate = 0;
    ASSERT_EQ(preparaElenco(*db, [&](qint64, qint64) { return ++chiamate < 2; }).valore(),
              EsitoPreparazione::Interrotto);
    EXPECT_EQ(chiamate, 2);
    EXPECT_EQ(oggetti(), prima);
    EXPECT_EQ(statoIndiceParole(*db).valore(), StatoIndiceParole::Mancante);
}

// Whatever the file holds that is not the word index as this program makes it (a trigger gone, one
// changed, an index of another program's) is made again; a table of the user's by its name is not touched.
TEST_F(RicercaParole, UnIndiceDiversoSiRifàUnaTabellaAltruiNo) {
    const char* alterazioni[] = {
        "DROP TRIGGER IndiceParole_VociModificate",
        "DROP TRIGGER IndiceParole_PrezziAggiunti|CREATE TRIGGER IndiceParole_PrezziAggiunti AFTER INSERT ON "
        "Prezzi BEGIN SELECT 1; END",
        "DROP TABLE IndiceParole|CREATE VIRTUAL TABLE IndiceParole USING fts5(Codice, Descrizione, Ridotta, "
        "Estesa)",
        "DROP INDEX Prezzi_ID|CREATE INDEX Prezzi_ID ON Prezzi(Voce)",
    };
    for (const char* alterazione : alterazioni) {
        SCOPED_TRACE(alterazione);
        for (const QString& istruzione : t(alterazione).split(QLatin1Char('|')))
            ASSERT_TRUE(db->esegui(istruzione)) << istruzione.toStdString();
        ASSERT_EQ(preparaElenco(*db).valore(), EsitoPreparazione::Pronto);
        EXPECT_EQ(statoIndiceParole(*db).valore(), StatoIndiceParole::Presente);
        EXPECT_EQ(cerca("calcestruzzo").size(), 3);
        indiceAlPasso();
    }
    const QVariant nullo;
    ASSERT_TRUE(db->aggiungi(tabelle::Prezzi, {t("A"), t("A.01.001.z"), t("zeta"), nullo, 5.0, nullo, nullo,
                                               nullo, t("1"), 50.0}));
    EXPECT_EQ(cerca("zeta sbancamento"), testi({"A.01.001.z"}));

    ASSERT_TRUE(db->esegui(QStringLiteral("DROP TABLE IndiceParole")));
    ASSERT_TRUE(db->esegui(QStringLiteral("CREATE TABLE IndiceParole (Nota TEXT)")));
    ASSERT_TRUE(db->esegui(QStringLiteral("INSERT INTO IndiceParole VALUES ('mia')")));
    const auto rifiuto = preparaElenco(*db);
    ASSERT_FALSE(rifiuto);
    EXPECT_TRUE(rifiuto.errore().descrizione.contains(t("'IndiceParole'")))
        << rifiuto.errore().descrizione.toStdString();
    auto nota = db->interroga(QStringLiteral("SELECT Nota FROM IndiceParole"));
    ASSERT_TRUE(nota && nota->next());
    EXPECT_EQ(nota->value(0).toString(), t("mia"));
}

TEST(IndiceParole, InSolaLetturaSenzaIndiceLeParoleDiconoPerchéIlRestoFunziona) {
    test::CartellaTemporanea c;
    const QString senza = c.percorso(QStringLiteral("Senza.EPU"));
    const QString con = c.percorso(QStringLiteral("Con.EPU"));
    test::creaElencoProva(senza);
    ASSERT_EQ(preparaElenco(*test::creaElencoProva(con)).valore(), EsitoPreparazione::Pronto);

    auto db = test::apri(senza, Archivio::Modo::SolaLettura);
    ASSERT_EQ(preparaElenco(*db).valore(), EsitoPreparazione::SolaLettura);
    FiltroElenco f = test::filtro("B");
    EXPECT_EQ(RicercaDocumenti(*db, f).valore().trovate, 2);
    f.parole = t("calcestruzzo");
    const auto parole = RicercaDocumenti(*db, f);
    ASSERT_FALSE(parole);
    EXPECT_EQ(parole.errore().numero, Errore::SolaLettura);
    EXPECT_EQ(
        parole.errore().descrizione,
        t("L'elenco prezzi è in sola lettura: l'indice per la ricerca per parole non può essere creato."));
    EXPECT_EQ(statoIndiceParole(*db).valore(), StatoIndiceParole::Mancante);

    // Where it can be written but has not been prepared, the search says so too.
    const auto nonPreparato = RicercaDocumenti(*test::apri(senza), f);
    ASSERT_FALSE(nonPreparato);
    EXPECT_TRUE(nonPreparato.errore().descrizione.contains(t("ricerca per parole")))
        << nonPreparato.errore().descrizione.toStdString();

    // A read-only price list that has the index searches it.
    auto conIndice = test::apri(con, Archivio::Modo::SolaLettura);
    ASSERT_EQ(preparaElenco(*conIndice).valore(), EsitoPreparazione::Pronto);
    const auto trovate = RicercaDocumenti(*conIndice, f);
    ASSERT_TRUE(trovate) << test::errore(trovate);
    EXPECT_EQ(trovate->trovate, 2);
}

// What the browser adds is internal: the archive's tables are still the registry's six, the checks
// accept it, and every object the file holds is the registry's.
TEST_F(RicercaParole, GliOggettiDellIndiceSonoInterniEDelRegistro) {
    QStringList elenco;
    for (const DefinizioneTabella& d : schema::tabelleElenco())
        elenco << d.nome;
    EXPECT_EQ(db->tabelle().valore(), elenco);
    EXPECT_TRUE(controllaSchema(*db, Registro::Elenco))
        << test::errore(controllaSchema(*db, Registro::Elenco));
    EXPECT_EQ(riconosciArchivio(*db).valore(), TipoArchivio::Elenco);

    QSet<QString> dichiarati;
    for (const schema::OggettoInterno& o : schema::oggettiInterniElenco())
        dichiarati << o.nome.toLower();
    auto oggetti = db->interroga(QStringLiteral("SELECT name FROM sqlite_master"));
    ASSERT_TRUE(oggetti);
    QStringList interni;
    while (oggetti->next()) {
        const QString nome = oggetti->value(0).toString();
        if (elenco.contains(nome) || nome.startsWith(QLatin1String("sqlite_autoindex_")))
            continue;
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(dichiarati.contains(nome.toLower()) || schema::eTabellaInterna(nome));
        interni << nome;
    }
    EXPECT_EQ(interni.size(), schema::oggettiInterniElenco().size() + schema::suffissiTabelleParole().size());
}

} // namespace

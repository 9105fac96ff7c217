// The list of the price-list browser: the entries of the filter boxes, the family's description, the
// filters and their combinations, the texts of a row and the page limit.
#include "archive/TestoGriglia.h"
#include "generatori/GeneratoreElenco.h"
#include "pricelist/ElencoProva.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/RicercaElenco.h"
#include "support/Archivi.h"

#include <QFileInfo>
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

// QStringList::value gives an empty string for a row shorter than c, where operator[] would
// assert.
QStringList colonna(const RisultatoElenco& r, int c) {
    QStringList valori;
    for (const QStringList& riga : r.righe)
        valori << riga.value(c);
    return valori;
}

// Each test gets a fresh sample archive in a temporary folder.
class ListaElenco : public ::testing::Test {
protected:
    // db is built in its member initializer before SetUp runs, so a failed creation shows up here
    // as a fatal failure of the test.
    void SetUp() override { ASSERT_TRUE(db); }
    // Declared before db, so the folder exists when db is created, and db is destroyed, closing
    // the archive, before the folder is removed.
    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db = test::creaElencoProva(c.percorso(QStringLiteral("Prova.EPU")));
};

TEST_F(ListaElenco, VociDeiFiltriInOrdineDiIdSenzaCodiciNulli) {
    // A table written by another program may take a Null code: its row is no entry.
    ASSERT_TRUE(db->esegui(QStringLiteral("DROP TABLE Gruppi")));
    // In SQLite a TEXT primary key accepts NULL, so this table can hold the row with no code that
    // the sample's own table would refuse.
    ASSERT_TRUE(
        db->esegui(QStringLiteral("CREATE TABLE Gruppi (Gruppo TEXT(1) COLLATE NOCASE, Descrizione TEXT(250) "
                                  "COLLATE NOCASE, ID DOUBLE, PRIMARY KEY (Gruppo))")));
    ASSERT_TRUE(db->esegui(
        QStringLiteral("INSERT INTO Gruppi VALUES ('2', 'SETTORE IMPIANTI', 1), (NULL, 'SENZA CODICE', 0), "
                       "('1', NULL, 2)")));

    // Entries come in ID order, not code order. An empty description still leaves "code - ", as "Z
    // - " shows.
    EXPECT_EQ(sezioniElenco(*db).valore(),
              testi({"B - OPERE STRADALI", "A - OPERE EDILI", "C - IMPIANTI", "Z - "}));
    // The NULL-code row, ID 0, is left out. The other two follow their IDs, 1 and 2, so group 2
    // comes before group 1.
    EXPECT_EQ(gruppiElenco(*db).valore(), testi({"2 - SETTORE IMPIANTI", "1 - "}));
    const QStringList tipiA = testi({"A.02 - DEMOLIZIONI", "A.01 - SCAVI", "A.010 - "});
    EXPECT_EQ(RicercaCapitoli(*db, t("A")).valore(), tipiA);
    // The section is trimmed and compared without regard to case.
    EXPECT_EQ(RicercaCapitoli(*db, t(" a ")).valore(), tipiA);
    EXPECT_EQ(RicercaCapitoli(*db, t("B")).valore(), testi({"B.01 - PAVIMENTAZIONI"}));
    EXPECT_TRUE(RicercaCapitoli(*db, t("Z")).valore().isEmpty());
    EXPECT_TRUE(RicercaCapitoli(*db, t("  ")).valore().isEmpty());
    // An unknown, blank or null section gives an empty list rather than an error.
    EXPECT_TRUE(RicercaCapitoli(*db, {}).valore().isEmpty());

    const struct {
        const char* voce;
        const char* codice;
    } voci[] = {{"A.01 - SCAVI", "A.01"}, {"Z - ", "Z"}, {"A - OPERE - EDILI", "A"}, {"", ""}, {" B ", "B"}};
    for (const auto& v : voci)
        EXPECT_EQ(codiceDiVoceFiltro(t(v.voce)), t(v.codice)) << v.voce;
}

// DescrizioneVoce takes the code's own row in Voci when there is one, even when its field is Null.
// Otherwise it drops the last "."-segment once and reads that row. A code with no "." is looked up
// only as it is, trimmed.
TEST_F(ListaElenco, DescrizioneVoceDallaVoceOppureDalPadre) {
    const CampoSchema& ridotta = campi::voci::DescRidotta;
    const CampoSchema& estesa = campi::voci::DescEstesa;
    const struct {
        const char* sezione;
        const char* codice;
        const CampoSchema& campo;
        const char* attesa;
    } casi[] = {
        {"A", "A.01.001.a", ridotta, "Scavo di sbancamento"}, // the family's row
        {"a", "a.01.001.A", ridotta, "Scavo di sbancamento"}, // codes without regard to case
        {"A", "A.01.001.b", ridotta, "Scavo in roccia"},      // a row of its own comes first
        {"A", "A.01.001.b", estesa, "Scavo in roccia dura con martellone."},
        {"A", "A.01.001.b.1", ridotta, "Scavo in roccia"}, // one level up only
        {"A", "A.01.001.a.1", ridotta, ""},
        {"A", "A.01.002.a", ridotta, ""}, // no row, no family row
        {"A", "A.02.001.C", ridotta, ""}, // its own row, Null: not the parent's
        {"A", "A.02.001.C", estesa, "Demolizione parziale."},
        {"A", "NOLO", ridotta, "Noli"},   // no "." and a row
        {"A", " NOLO ", ridotta, "Noli"}, // the second look is trimmed
        {"A", "SCAVO", ridotta, ""},      // no "." and no row
        {"B", "A.01.001.a", ridotta, ""}, // another section
        {"", "A.01.001.a", ridotta, ""},
        {"A", "", ridotta, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.sezione) + " " + c.codice + " " + c.campo.nome().toStdString());
        const auto d = DescrizioneVoce(*db, t(c.sezione), t(c.codice), c.campo);
        ASSERT_TRUE(d) << test::errore(d);
        EXPECT_EQ(*d, t(c.attesa));
    }
    // A field that is not in the Voci schema is an error, not an empty text.
    const auto altroCampo = DescrizioneVoce(*db, t("A"), t("NOLO"), campi::prezzi::Descrizione);
    ASSERT_FALSE(altroCampo);
    EXPECT_EQ(altroCampo.errore().numero, Errore::CampoNonTrovato);
}

// The list reads the family's description in its own query: for every row it says what DescrizioneVoce
// says, with control characters blanked, whatever the code looks like.
TEST_F(ListaElenco, LaDescrizioneDellaListaÈQuellaDiDescrizioneVoce) {
    const QVariant nullo;
    // The Voci row "A." is the parent that "A..b" reaches by dropping its last segment.
    ASSERT_TRUE(db->aggiungi(tabelle::Voci, {t("A"), t("A."), t("Doppio punto"), nullo, 20.0}));
    const char* codici[] = {" NOLO", "\tA.01.001.c", "A.01.001.", "A..b",
                            "...",   "A.01.001.b.1", "NOLO.x",    "a.01.001.d "};
    double id = 100;
    for (const char* codice : codici)
        ASSERT_TRUE(db->aggiungi(
            tabelle::Prezzi, {t("A"), t(codice), t("x"), nullo, nullo, nullo, nullo, nullo, t("1"), ++id}));

    const auto lista = RicercaDocumenti(*db, {});
    ASSERT_TRUE(lista) << test::errore(lista);
    // The sample's 12 price rows plus the 8 added here.
    ASSERT_EQ(lista->righe.size(), 20);
    QStringList nonVuote;
    for (const QStringList& riga : lista->righe) {
        SCOPED_TRACE(riga[colonnaVoce].toStdString());
        const auto attesa =
            DescrizioneVoce(*db, riga[colonnaSezione], riga[colonnaVoce], campi::voci::DescRidotta);
        ASSERT_TRUE(attesa);
        // The list's cell is compared with the description after TestoPerGriglia, which blanks the
        // control characters.
        EXPECT_EQ(riga[colonnaDescrizione], TestoPerGriglia(*attesa));
        if (!attesa->isEmpty())
            nonVuote << riga[colonnaVoce];
    }
    // The cases above find families through every path, not only the empty text.
    EXPECT_EQ(nonVuote.size(), 15) << nonVuote.join(QLatin1Char(',')).toStdString();
}

TEST_F(ListaElenco, TestiDiUnaRiga) {
    const auto lista = RicercaDocumenti(*db, {});
    ASSERT_TRUE(lista) << test::errore(lista);
    // Returns an empty list when the code is absent, so the whole-row comparison fails instead of
    // matching a wrong row.
    const auto riga = [&](const char* codice) {
        for (const QStringList& r : lista->righe)
            if (r[colonnaVoce] == t(codice))
                return r;
        return QStringList();
    };
    // Numbers use a decimal comma and point thousands, and each keeps the decimals it shows here,
    // for example "1.234,500" beside "1,77".
    EXPECT_EQ(riga("A.01.001.a"),
              testi({"A", "A.01.001.a", "Scavo di sbancamento", "in terreno di qualsiasi natura", "m³",
                     "1.234,500", "1,77", "29,62", "365,660", "1"}));
    // A Single shows as typed (2,2, never 2,2000000476837158); the family's TAB is a blank.
    EXPECT_EQ(riga("A.01.001.b")[colonnaSic], t("2,2"));
    EXPECT_EQ(riga("A.02.001.a")[colonnaDescrizione], t("Demolizione di muratura"));
    EXPECT_EQ(riga("A.01.001.b")[colonnaManodopera], t("3,675"));
    // Null is an empty cell.
    EXPECT_EQ(riga("Z.01.001.a"), testi({"Z", "Z.01.001.a", "", "", "", "", "", "", "", ""}));
    // A stored zero still shows as "0", unlike Null.
    EXPECT_EQ(riga("NOLO")[colonnaSic], t("0"));
}

TEST_F(ListaElenco, FiltriECombinazioni) {
    const QStringList tutte =
        testi({"A.01.002.a", "a.02.001.c", "A.01.001.b", "A.02.001.a", "A.01.001.a", "B.01.001.b",
               "B.01.001.a", "C.5%.a", "A.010.001.a", "NOLO", "SCAVO", "Z.01.001.a"});
    // A.010.001.a is not here: a type filter matches the type followed by its point, where the
    // code filter below is a plain prefix and does include it.
    const QStringList a01 = testi({"A.01.002.a", "A.01.001.b", "A.01.001.a"});
    const struct {
        const char* nome;
        FiltroElenco filtro;
        QStringList attese;
    } casi[] = {
        {"nessun filtro, in ordine di ID", {}, tutte},
        {"sezione", test::filtro("B"), testi({"B.01.001.b", "B.01.001.a"})},
        {"sezione minuscola con spazi", test::filtro(" b "), testi({"B.01.001.b", "B.01.001.a"})},
        {"gruppo", test::filtro("", " 2 "), testi({"A.01.002.a", "C.5%.a"})},
        {"tipo seguito dal punto", test::filtro("", "", "A.01"), a01},
        {"tipo minuscolo con spazi", test::filtro("", "", " a.01 "), a01},
        {"tipo più lungo", test::filtro("", "", "A.010"), testi({"A.010.001.a"})},
        {"tipo rimasto da un'altra sezione", test::filtro("B", "", "A.01"), {}},
        {"sezione, gruppo e tipo", test::filtro("A", "1", "A.02"), testi({"a.02.001.c", "A.02.001.a"})},
        {"codice con spazi davanti", test::filtro("", "", "", "  a.01.00"), a01},
        {"codice senza riguardo alle maiuscole", test::filtro("", "", "", "a.01.001.B"),
         testi({"A.01.001.b"})},
        {"codice: un prefisso, non un tipo", test::filtro("", "", "", "A.01"),
         testi({"A.01.002.a", "A.01.001.b", "A.01.001.a", "A.010.001.a"})},
        {"codice più lungo di ogni voce", test::filtro("", "", "", "A.01.001.a.x"), {}},
        {"codice con %", test::filtro("", "", "", "C.5%"), testi({"C.5%.a"})},
        {"% non è un jolly", test::filtro("", "", "", "%"), {}},
        {"_ non è un jolly", test::filtro("", "", "", "c.5_"), {}},
        {"apice", test::filtro("", "", "", "'"), {}},
        {"barra inversa", test::filtro("", "", "", "A\\"), {}},
        {"apici in ogni casella", test::filtro("'", "'", "'", "'"), {}},
        {"jolly in ogni casella", test::filtro("%", "_", "%", "_%"), {}},
        {"codice senza punti", test::filtro("A", "1", "", "s"), testi({"SCAVO"})},
        {"codice vuoto: nessun filtro", test::filtro("", "", "", "   "), tutte},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto r = RicercaDocumenti(*db, c.filtro);
        ASSERT_TRUE(r) << test::errore(r);
        EXPECT_EQ(colonna(*r, colonnaVoce), c.attese);
        // Below the page limit the count of matches equals the rows returned.
        EXPECT_EQ(r->trovate, c.attese.size());
    }
}

// The indexes of the list change how its rows are found, never which: the same filters without them and
// with them (preparaElenco makes them) give the same rows.
TEST_F(ListaElenco, GliIndiciNonCambianoLeRighe) {
    const FiltroElenco filtri[] = {{},
                                   test::filtro("A"),
                                   test::filtro("", "1"),
                                   test::filtro("", "", "A.01"),
                                   test::filtro("", "", "", " a.0"),
                                   test::filtro("A", "1", "A.02", "a.02.001")};
    QList<QStringList> senza;
    for (const FiltroElenco& f : filtri)
        senza << colonna(RicercaDocumenti(*db, f).valore(), colonnaVoce);
    // preparaElenco creates the indexes. The second pass must give, for each filter, exactly the
    // rows of the first.
    ASSERT_EQ(preparaElenco(*db).valore(), EsitoPreparazione::Pronto);
    for (qsizetype i = 0; i < senza.size(); ++i)
        EXPECT_EQ(colonna(RicercaDocumenti(*db, filtri[i]).valore(), colonnaVoce), senza[i]) << i;
}

TEST(ListaElencoLimite, AlPiùDuecentocinquantunoRigheEIlNumeroDiQuelleTrovate) {
    test::CartellaTemporanea c;
    const struct {
        int voci;
        const char* sezione;
        bool oltreLaPagina; // more rows meet the filter than the page shows
    } casi[] = {
        {righeMassimeElenco, "", false},
        {righeMassimeElenco + 1, "", true},
        {1000, "", true},
        {1000, "A", true},
        {1000, "S", false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::to_string(caso.voci) + caso.sezione);
        // The count of entries and the section are part of the file name, and the file is
        // generated only when it does not exist yet.
        const QString percorso = c.percorso(QStringLiteral("E%1%2.EPU").arg(caso.voci).arg(t(caso.sezione)));
        if (!QFileInfo::exists(percorso)) {
            ASSERT_TRUE(generatori::generaElenco(percorso, {caso.voci, 3}));
        }
        auto db = test::apri(percorso);
        const auto r = RicercaDocumenti(*db, test::filtro(caso.sezione));
        ASSERT_TRUE(r) << test::errore(r);
        // The count and the page, as a plain query over the file gives them: the first rows in ID order.
        const QVariantList sezione{t(caso.sezione), t(caso.sezione)};
        auto n =
            db->interroga(QStringLiteral("SELECT count(*) FROM Prezzi WHERE ? = '' OR Sezione = ?"), sezione);
        ASSERT_TRUE(n && n->next());
        const qint64 trovate = n->value(0).toLongLong();
        // Checks the case table against the file itself: oltreLaPagina must agree with the real
        // count, so a case cannot pass without testing the limit it claims to test.
        ASSERT_EQ(trovate > righeMassimeElenco, caso.oltreLaPagina);
        EXPECT_EQ(r->trovate, trovate);
        // The page holds the smaller of the matches and righeMassimeElenco. With 1000 entries and
        // no section, that is righeMassimeElenco rows while trovate stays 1000.
        EXPECT_EQ(r->righe.size(), std::min<qint64>(trovate, righeMassimeElenco));
        auto primi = db->interroga(
            QStringLiteral("SELECT Voce FROM Prezzi WHERE ? = '' OR Sezione = ? ORDER BY ID LIMIT %1")
                .arg(righeMassimeElenco),
            sezione);
        ASSERT_TRUE(primi);
        QStringList attesi;
        while (primi->next())
            attesi << primi->value(0).toString();
        // The page is the first matching rows in ID order, the same rows a plain LIMIT query
        // returns.
        EXPECT_EQ(colonna(*r, colonnaVoce), attesi);
    }
}

} // namespace

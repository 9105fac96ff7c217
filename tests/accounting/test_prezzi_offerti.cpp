// Offered prices: the offered unit price and labour of a row, the list's filters, "Recupera" and
// "Rinumera" on a small job, and the two commands with scripted answers.
#include "accounting/PrezziOfferti.h"
#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace lvx;

namespace {

// Turns UTF-8 literals into QString, so accented texts and symbols such as "m³" compare equal.
QString t(const char* testo) {
    return QString::fromUtf8(testo);
}

// The three-decimal pattern for computed unit prices; offered prices and labour are rounded with
// it.
const QString formatoPU = QStringLiteral("#######0.000");
// A null QVariant, used for fields left empty.
const QVariant nullo;

// The fields are price, labour, offered price and discount. 12,5 less 20 % is 10, and labour
// scales by the same ratio, 5 → 4. A given offer wins even over a discount and is kept unrounded
// at 11,1234, while labour 5 × 11,1234 ÷ 12,5 = 4,44936 is rounded to 4,449. An offer of 0 counts
// as none. With no price and no usable offer there is no result, but a price of 0 is valued at 0.
TEST(CalcoloOfferta, PrezzoEManodoperaOfferti) {
    struct Caso {
        const char* nome;
        QVariant prezzo, manodopera, prezzoOfferto, ribasso;
        std::optional<Offerta> atteso;
    };
    const Caso casi[] = {
        {"ribasso 20", 12.5, 5.0, nullo, 20.0, Offerta{10.0, 4.0}},
        {"prezzo offerto 0, ribasso Null: il prezzo arrotondato", 12.3456, 5.0, 0.0, nullo,
         Offerta{12.346, 5.0}},
        {"fattore in precisione singola", 1.09, nullo, nullo, 5.0, Offerta{1.035, 0}},
        {"nessun ribasso: solo l'arrotondamento", 1.0005, nullo, nullo, nullo, Offerta{1.001, 0}},
        {"ribasso negativo: aumento", 12.5, 5.0, nullo, -10.0, Offerta{13.75, 5.5}},
        {"il prezzo offerto vince sul ribasso, com'è", 12.5, 5.0, 11.1234, 20.0, Offerta{11.1234, 4.449}},
        {"prezzo 0: nessuna manodopera", 0.0, 3.0, 8.0, nullo, Offerta{8.0, 0}},
        {"prezzo Null: nessuna manodopera", nullo, 3.0, 8.0, 10.0, Offerta{8.0, 0}},
        {"prezzo 0 senza offerta: vale 0", 0.0, 3.0, nullo, 10.0, Offerta{0, 0}},
        {"niente prezzo né offerta", nullo, 3.0, nullo, 20.0, std::nullopt},
        {"prezzo offerto 0 senza prezzo", nullo, nullo, 0.0, nullo, std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The four QVariants go in as read from a row, so null and 0 stay distinct.
        const auto o = calcolaOfferta({c.prezzo, c.manodopera, c.prezzoOfferto, c.ribasso}, formatoPU);
        ASSERT_EQ(o.has_value(), c.atteso.has_value());
        if (o) {
            EXPECT_DOUBLE_EQ(o->prezzo, c.atteso->prezzo);
            EXPECT_DOUBLE_EQ(o->manodopera, c.atteso->manodopera);
        }
    }
    // The single-precision case tells the two apart: in double precision 1,09 × 0,95 is 1,0355 exactly
    // and rounds up.
    EXPECT_DOUBLE_EQ(arrotondaConModello(1.09 * (1 - 5.0 / 100), formatoPU), 1.036);
}

// Blanks alone read as 0 and blanks inside are dropped, so "1 0,5" is 10,5. Both comma and point
// serve as the decimal mark. A percent sign or a second separator makes the answer an error.
TEST(CalcoloOfferta, PercentualeLettaDallaRisposta) {
    struct Caso {
        const char* risposta;
        std::optional<double> atteso; // nothing: an error
    };
    const Caso casi[] = {
        {"", 0},
        {"   ", 0},
        {"10", 10},
        {" 12,5 ", 12.5},
        {"-10", -10},
        {"1 0,5", 10.5},
        {"7.5", 7.5},
        {"abc", std::nullopt},
        {"10%", std::nullopt},
        {"5,5,5", std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta);
        const auto r = leggiPercentualeRibasso(t(c.risposta));
        ASSERT_EQ(r.riuscito(), c.atteso.has_value());
        if (r) {
            EXPECT_DOUBLE_EQ(*r, *c.atteso);
        } else {
            // The error text quotes the answer as typed, so the user sees what was refused.
            EXPECT_TRUE(r.errore().descrizione.contains(t(c.risposta)))
                << r.errore().descrizione.toStdString();
        }
    }
}

// A job made by hand: the job price list, the bill's lines and offered-price rows.
class LavoroOfferte : public ::testing::Test {
protected:
    void SetUp() override {
        percorso = test::creaLavoro(c.percorso(t("O.LVX")));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
    }
    // A job price list row with twelve fields: labour is a fifth of the price and the last field
    // is the article ID. Recupera copies these fields into the offered-price row as they are, as
    // the dump below shows.
    void voceEpu(const char* sezione, const char* voce, double prezzo, double id) {
        ASSERT_TRUE(db->aggiungi(tabelle::Epu, {t(sezione), t(voce), t("rid ") + t(voce), t("est"), nullo,
                                                t("m"), prezzo, 1.5, 20.0, prezzo / 5, t("A"), id}));
    }
    // A bill line. Only its section and item matter to Recupera, which writes an item once however
    // many lines use it.
    void riga(int blocco, const char* sezione, const char* voce, int progr) {
        ASSERT_TRUE(db->aggiungi(tabelle::Computo, {blocco, t(sezione), t(voce), progr, t("riga"), t("1"),
                                                    1.0, 1.0, 0.0, double(progr)}));
    }
    // Rows start with description "vecchia" and price 1, so a dump shows at once whether Recupera
    // overwrote them.
    void offerta(const char* sezione, const char* voce, const char* gruppo, QVariant id,
                 QVariant prezzoOfferto = {}, QVariant ribasso = {}) {
        ASSERT_TRUE(db->aggiungi(tabelle::PrezziOfferti,
                                 {t(sezione), t(voce), t("vecchia"), nullo, nullo, t("m"), 1.0, nullo, nullo,
                                  nullo, t(gruppo), id, prezzoOfferto, ribasso}));
    }
    // The whole table as text, one row per line, for comparing before and after.
    std::string offerte() { return test::tabellaInTesto(*db, tabelle::PrezziOfferti); }
    // Keeps the order in which RicercaPrezziOfferti returns the rows, which the cases expect to
    // follow the ID.
    QStringList voci(const QList<Record>& righe) {
        QStringList v;
        for (const Record& r : righe)
            v << r.valore(campi::prezziOfferti::Voce).toString();
        return v;
    }

    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<Archivio> db;
};

TEST_F(LavoroOfferte, FiltriDellElenco) {
    // The IDs are: a.01.002 1, S.01 2, A.01.001 3, B'1 4, " A.03" 5, A.04 6.
    offerta("1", "A.01.001", "a", 3);
    offerta("1", "a.01.002", "B", 1);
    offerta("2", "S.01", "A", 2);
    offerta("1", "B'1", "A", 4);
    offerta("1", " A.03", "B", 5);
    offerta("C", "A.04", "B", 6);
    struct Caso {
        const char *sezione, *gruppo, *voce;
        std::vector<const char*> attese; // in ID order
    };
    // The section and group filters use only the code before " - " and ignore case. The item
    // filter is a prefix match that ignores case, and "a.0" still picks " A.03", so a stored
    // leading blank does not block it. Filters combine: section 1, group B and items starting with
    // "a" leave a.01.002 and " A.03". Quotes match literally, so "b'" finds B'1 and the injected
    // text finds nothing.
    const Caso casi[] = {
        {"", "", "", {"a.01.002", "S.01", "A.01.001", "B'1", " A.03", "A.04"}},
        {"2 - COSTI SICUREZZA", "", "", {"S.01"}},
        {"c - Sezione minuscola", "", "", {"A.04"}},
        {"", "a - Edili", "", {"S.01", "A.01.001", "B'1"}},
        {"", "", "a.0", {"a.01.002", "A.01.001", " A.03", "A.04"}},
        {"", "", " A.01", {"a.01.002", "A.01.001"}}, // a leading blank: the trimmed text and its length
        {"", "", "b'", {"B'1"}},
        {"", "", "x' OR '1'='1", {}},
        {"1 - Lavori", "B - Impianti", "a", {"a.01.002", " A.03"}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(testing::Message() << k.sezione << " | " << k.gruppo << " | " << k.voce);
        const auto righe = RicercaPrezziOfferti(*db, {t(k.sezione), t(k.gruppo), t(k.voce)});
        ASSERT_TRUE(righe) << test::errore(righe);
        QStringList attese;
        for (const char* v : k.attese)
            attese << t(v);
        EXPECT_EQ(voci(*righe), attese);
    }
}

TEST_F(LavoroOfferte, CelleDellaRiga) {
    ASSERT_TRUE(db->aggiungi(tabelle::PrezziOfferti, {t("1"), t("A.01"), t("Scavo"), nullo, t("sub"), t("m³"),
                                                      1234.5, 1.77, 12.5, 0.25, t("A"), 7.0, 1100.0, 10.0}));
    // An empty filter lists every row.
    const auto righe = RicercaPrezziOfferti(*db, {});
    ASSERT_TRUE(righe && righe->size() == 1);
    // Price and labour get three decimals and a thousands point. Other numbers are written plainly
    // ("1,77", "12,5", "7", "1100"), and the null field becomes an empty cell.
    EXPECT_EQ(celleRigaOfferta(righe->first()),
              (QStringList{t("1"), t("A.01"), t("Scavo"), QString(), t("sub"), t("m³"), t("1.234,500"),
                           t("1,77"), t("12,5"), t("0,250"), t("A"), t("7"), t("1100"), t("10")}));
}

TEST_F(LavoroOfferte, RecuperaCopiaLeVociUsateUnaVoltaSola) {
    voceEpu("1", "A", 12.5, 30);
    voceEpu("1", "B", 20, 10);
    voceEpu("1", "C", 7, 20);   // no longer used by the bill
    voceEpu("2", "D", 3.3, 40); // never used
    riga(1, "1", "a", 1);       // three lines of A, one in lower case
    riga(1, "1", "A", 2);
    riga(2, "1", "A", 1);
    riga(1, "1", "B", 1);
    riga(1, "1", "MANCA", 1);              // missing from the job price list: not copied
    offerta("1", "b", "Z", 99, 18.0, 5.0); // an offered price and a discount of 5 %
    offerta("1", "C", "Z", 98, nullo, 5.0);

    // Only items used by the bill and present in the job price list are written. A is new and B
    // matches "b" regardless of case, giving 2 rows, while C, D and MANCA are not written.
    auto scritte = AggiornaPrezziOfferti(*db, 0);
    ASSERT_TRUE(scritte) << test::errore(scritte);
    EXPECT_EQ(*scritte, 2);
    // A added with the fields and ID of the job price list; B updated, its offered price kept and its
    // discount cleared by the answer 0; C as it was.
    EXPECT_EQ(offerte(), "1|A|rid A|est|NULL|m|12.5|1.5|20|2.5|A|30|NULL|NULL\n"
                         "1|B|rid B|est|NULL|m|20|1.5|20|4|A|10|18|NULL\n"
                         "1|C|vecchia|NULL|NULL|m|1|NULL|NULL|NULL|Z|98|NULL|5");

    // A second run finds the same two items and sets the discount to 12,5 on both. The row count
    // stays 3, so existing rows are updated, not added.
    scritte = AggiornaPrezziOfferti(*db, 12.5);
    ASSERT_TRUE(scritte) << test::errore(scritte);
    EXPECT_EQ(*scritte, 2);
    const auto a = db->cerca(tabelle::PrezziOfferti, {t("1"), t("A")});
    ASSERT_TRUE(a && *a);
    EXPECT_EQ((*a)->valore(campi::prezziOfferti::Ribasso).toDouble(), 12.5);
    // The row read back prices a measurement: 12,5 less 12,5 %.
    const auto o = calcolaOfferta(CampiOfferta::da(**a), formatoPU);
    ASSERT_TRUE(o);
    EXPECT_EQ(*o, (Offerta{10.938, 2.188}));
    EXPECT_EQ(db->contaRighe(tabelle::PrezziOfferti).valoreOppure(-1), 3);
}

TEST_F(LavoroOfferte, RecuperaNonRiuscitoNonCambiaNulla) {
    voceEpu("1", "A", 12.5, 1);
    voceEpu("1", "B", 20, 2);
    voceEpu("1", "GUASTA", 5, 3);
    riga(1, "1", "A", 1);
    riga(1, "1", "B", 1);
    riga(1, "1", "GUASTA", 1);
    offerta("1", "A", "Z", 9, 11.0, 5.0); // updated before the failing row is added
    // A row the file refuses, whatever order the rows are written in.
    ASSERT_TRUE(
        db->esegui(t("CREATE TRIGGER guasto BEFORE INSERT ON \"Prezzi Offerti\" WHEN NEW.Voce = 'GUASTA' "
                     "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END")));
    // Taken after the trigger exists. An unchanged table afterwards means A's update was undone
    // along with the failed insert.
    const std::string prima = offerte();
    const auto r = AggiornaPrezziOfferti(*db, 10);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.errore().descrizione.contains(t("riga rifiutata"))) << r.errore().descrizione.toStdString();
    EXPECT_EQ(offerte(), prima);

    // A job opened read-only is refused too.
    db.reset();
    // The first handle is closed before the file is reopened read-only.
    auto sola = test::apri(percorso, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(sola);
    // The refused run leaves the dump equal to the one taken before.
    EXPECT_FALSE(AggiornaPrezziOfferti(*sola, 10));
    EXPECT_EQ(test::tabellaInTesto(*sola, tabelle::PrezziOfferti), prima);
}

TEST_F(LavoroOfferte, RinumeraConESenzaFiltro) {
    offerta("1", "X", "A", 10);
    offerta("2", "S", "A", 20);
    offerta("1", "Y", "A", 30);
    offerta("2", "T", "A", 5);
    offerta("2", "U", "A", nullo); // no number yet: first in ID order
    const auto numeri = [&] {
        QStringList n;
        for (const Record& r : *RicercaPrezziOfferti(*db, {}))
            n << r.valore(campi::prezziOfferti::Voce).toString() + QLatin1Char('=') +
                     r.valore(campi::prezziOfferti::ID).toString();
        return n;
    };

    // Without a filter every row is numbered from 1 in current ID order: U (none), T 5, X 10, S
    // 20, Y 30. The result is the count of rows numbered.
    auto n = RinumeraPrezziOfferti(*db, {});
    ASSERT_TRUE(n) << test::errore(n);
    EXPECT_EQ(*n, 5);
    EXPECT_EQ(numeri(), (QStringList{t("U=1"), t("T=2"), t("X=3"), t("S=4"), t("Y=5")}));

    // Under a filter the listed rows come first; the hidden ones follow in their own order, so no number
    // is given twice.
    n = RinumeraPrezziOfferti(*db, {t("1 - Lavori"), {}, {}});
    ASSERT_TRUE(n) << test::errore(n);
    EXPECT_EQ(*n, 2);
    EXPECT_EQ(numeri(), (QStringList{t("X=1"), t("Y=2"), t("U=3"), t("T=4"), t("S=5")}));

    // A row the file refuses after four others were numbered: every number stays as it was.
    ASSERT_TRUE(db->esegui(t("UPDATE \"Prezzi Offerti\" SET ID = 100 - ID")));
    ASSERT_TRUE(db->esegui(t("CREATE TRIGGER guasto BEFORE UPDATE ON \"Prezzi Offerti\" WHEN OLD.Voce = 'X' "
                             "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END")));
    const std::string prima = offerte();
    EXPECT_FALSE(RinumeraPrezziOfferti(*db, {}));
    EXPECT_EQ(offerte(), prima);
}

TEST_F(LavoroOfferte, ComandiConLeRisposteDellUtente) {
    voceEpu("1", "A", 12.5, 9); // the article number "Rinumera" changes below
    riga(1, "1", "A", 1);
    // The discount starts at 5, so a case that writes nothing leaves it at 5.
    offerta("1", "A", "Z", 9, nullo, 5.0);
    const std::string prima = offerte();
    struct Caso {
        const char* nome;
        bool conferma;
        std::optional<QString> risposta; // nothing: Cancel
        bool scritto;
        const char* ribasso; // Ribasso of A afterwards
        int errori;          // error boxes shown
    };
    // Answering No stops after the first question. Cancel on the percentage stops with neither a
    // write nor an error. An unreadable answer shows one error box. An empty answer writes and
    // leaves the discount null, and "-3,5" writes an increase.
    const Caso casi[] = {
        {"No", false, std::nullopt, false, "5", 0},
        {"Annulla", true, std::nullopt, false, "5", 0},
        {"non un numero", true, t("dieci"), false, "5", 1},
        {"vuota: ribasso Null", true, QString(), true, "NULL", 0},
        {"aumento", true, t("-3,5"), true, "-3.5", 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        test::InterazioneFinta finta;
        // One yes/no answer is given per question, and testi answers the percentage prompt, with
        // nullopt standing for Cancel.
        finta.risposte = {k.conferma};
        if (k.conferma)
            finta.testi = {k.risposta};
        EXPECT_EQ(comandoRecupera(*db, finta), k.scritto);
        // The percentage is asked only after the confirmation.
        QStringList domande{testiPrezziOfferti::domandaAggiornamento};
        if (k.conferma)
            domande << testiPrezziOfferti::richiestaPercentuale;
        EXPECT_EQ(finta.domande, domande);
        EXPECT_EQ(finta.messaggi.size(), k.errori);
        const auto a = db->cerca(tabelle::PrezziOfferti, {t("1"), t("A")});
        ASSERT_TRUE(a && *a);
        const QVariant ribasso = (*a)->valore(campi::prezziOfferti::Ribasso);
        EXPECT_EQ(ribasso.isNull() ? t("NULL") : ribasso.toString(), t(k.ribasso));
        if (!k.scritto) { // the cases that write come last
            EXPECT_EQ(offerte(), prima);
        }
    }

    test::InterazioneFinta finta;
    // The first Rinumera call gets No and the second gets Yes.
    finta.risposte = {false, true};
    // Refused, so A keeps ID 9.
    EXPECT_FALSE(comandoRinumera(*db, finta, {}));
    EXPECT_EQ(db->cerca(tabelle::PrezziOfferti, {t("1"), t("A")})
                  ->value()
                  .valore(campi::prezziOfferti::ID)
                  .toDouble(),
              9.0);
    // Confirmed with no filter; A is the only row, so it becomes 1.
    EXPECT_TRUE(comandoRinumera(*db, finta, {}));
    EXPECT_EQ(finta.domande, QStringList(2, testiPrezziOfferti::domandaRinumerazione));
    EXPECT_EQ(db->cerca(tabelle::PrezziOfferti, {t("1"), t("A")})
                  ->value()
                  .valore(campi::prezziOfferti::ID)
                  .toDouble(),
              1.0);
}

} // namespace

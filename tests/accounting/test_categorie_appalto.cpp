// The contract's category tables: taken from the bill by a coding, their percentages, and the check
// that no code appears twice.
#include "accounting/CategorieAppalto.h"
#include "archive/Archivio.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Reads each literal as UTF-8, so accented codes such as "Ò" and the comma decimals reach the code
// as written.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Each case gives the amounts as text and the percentages expected at three decimals. The rounding
// rest goes to the last line with a nonzero amount. Three lines of 1 give 33,333 twice and 100 −
// 66,666 = 33,334 on the third. Six lines of 1 before a zero give five 16,667, then 16,665 on the
// sixth, and the zero line keeps 0,000.
TEST(CalcoloPercentuali, IResiSullUltimaRigaConUnImporto) {
    const struct {
        const char* nome;
        QStringList importi, percentuali;
    } casi[] = {
        {"terzi", {t("1"), t("1"), t("1")}, {t("33,333"), t("33,333"), t("33,334")}},
        {"uno a due", {t("1.000,00"), t("2.000,00")}, {t("33,333"), t("66,667")}},
        {"tutto zero", {t("0,00"), t(""), t("0")}, {t(""), t(""), t("")}},
        {"ultima riga a zero",
         {t("1"), t("1"), t("1"), t("1"), t("1"), t("1"), t("0")},
         {t("16,667"), t("16,667"), t("16,667"), t("16,667"), t("16,667"), t("16,665"), t("0,000")}},
        {"vuote e illeggibili valgono zero", {t(""), t("abc"), t("5")}, {t("0,000"), t("0,000"), t("100,000")}},
        {"nessuna riga", {}, {}},
    };
    // When every amount is zero or blank, the expected percentages are empty strings rather than
    // 0,000, and no lines give an empty list.
    for (const auto& c : casi)
        EXPECT_EQ(CalcoloPercentuali(c.importi, t("#######0.000")), c.percentuali) << c.nome;
}

// Codes are compared trimmed and without regard to case, so "og1 " at row 5 repeats "OG1" at row
// 1; it comes back trimmed, in the form written at the later row.
TEST(CodiceCategoriaRipetuto, CodiciUgualiSenzaRiguardoAlleMaiuscole) {
    TabellaTesto categorie;
    const char* codici[] = {"OG1", "", "OS3", "", "og1 "};
    // The table's rows are numbered from 1, so row r takes codici[r - 1].
    for (int r = 1; r <= 5; ++r)
        categorie.imposta(colonneCategoria::codice, r, t(codici[r - 1]));
    EXPECT_EQ(codiceCategoriaRipetuto(categorie, 5), t("og1"));
    EXPECT_FALSE(codiceCategoriaRipetuto(categorie, 4)); // the empty codes do not count
}

// A job whose coding 3 lists 45 one-character codes and whose bill carries some of them.
class Categorie : public ::testing::Test {
protected:
    // Each test gets a fresh job file in its own temporary folder: coding 3 is filled with 45
    // codes, and coding 4 has a title but no codes.
    void SetUp() override {
        percorso = test::creaLavoro(c.percorso(t("Cat.LVX")));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
        QString elenco;
        const QString segni = t("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZÀÈÉÌÒÙ#+-");
        // Each accented letter is a single QChar here, so the count of 45 holds only with the
        // UTF-8 reading of t.
        ASSERT_EQ(segni.size(), 45);
        for (const QChar s : segni)
            elenco += QString(s) + u'\t' + t("Categoria ") + s + t("\r\n");
        ASSERT_TRUE(db->esegui(t("UPDATE \"Dati Generali\" SET \"Codifica 3\" = ' Categorie ', \"Codici 3\" = ?, "
                                 "\"Codifica 4\" = 'Senza codici'"),
                               {elenco}));
        // Percentages and line amounts are figured at three decimals and shown with thousands dots
        // and two decimals, as "1.234,50".
        formati.App_Imp_Cal = t("#######0.000");
        formati.App_Imp_Sta = t("#,##0.00");
    }
    // Every bill line goes in block 1, section 1, item A.01; an empty QVariant stores no code.
    void riga(int progr, const QVariant& codice, double importo) {
        ASSERT_TRUE(db->esegui(t("INSERT INTO Computo (Blocco, Sezione, Voce, Progr, Importo, \"Cod 3\") "
                                 "VALUES (1, '1', 'A.01', ?, ?, ?)"),
                               {progr, importo, codice}));
    }

    // Declared before db, so members destroyed in reverse order close the archive before the
    // folder is removed.
    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<Archivio> db;
    FormatiNumerici formati;
};

// Codes 0-9 take rows 1-10, so A is row 11 and B row 12; after the 26 letters come À, È, É and Ì,
// the 40th. A sums 10,000 + 5,000 = 15,00. Only the A and B lines enter the total of 1249,5, so A
// is 15 / 1249,5 = 1,200 % and B takes the rest, 98,800.
TEST_F(Categorie, DalComputoPerCodiceNeiPrimiQuaranta) {
    riga(1, t("a"), 10.0004); // lower case counts under "A"; each line rounded to the thousandth
    riga(2, t("A"), 5.0004);
    riga(3, t("B"), 1234.5);
    riga(4, QVariant(), 100);  // no code
    riga(5, t("Ò"), 70);       // the 41st code: beyond the first 40
    riga(6, t("?"), 50);       // not in the list
    const auto categorie = RegolaGrigliaTotali(*db, 3, formati);
    ASSERT_TRUE(categorie) << test::errore(categorie);
    // The list holds 45 codes, but the table stops at 40 rows.
    ASSERT_EQ(categorie->righe(), 40);
    EXPECT_EQ(categorie->cella(colonneCategoria::codice, 11), t("A"));
    EXPECT_EQ(categorie->cella(colonneCategoria::descrizione, 11), t("Categoria A"));
    EXPECT_EQ(categorie->cella(colonneCategoria::importo, 11), t("15,00"));
    EXPECT_EQ(categorie->cella(colonneCategoria::importo, 12), t("1.234,50"));
    EXPECT_EQ(categorie->cella(colonneCategoria::importo, 1), t("0,00")); // a code with no line
    EXPECT_EQ(categorie->cella(colonneCategoria::codice, 40), t("Ì"));
    EXPECT_EQ(categorie->cella(colonneCategoria::percentuale, 11), t("1,200"));
    EXPECT_EQ(categorie->cella(colonneCategoria::percentuale, 12), t("98,800"));
    EXPECT_EQ(categorie->cella(colonneCategoria::percentuale, 40), t("0,000"));
}

// With no bill lines, every code shows 0,00 and no percentage, as CalcoloPercentuali gives for an
// all-zero column.
TEST_F(Categorie, ComputoVuotoCodificaSenzaCodiciOSenzaTitolo) {
    const auto vuoto = RegolaGrigliaTotali(*db, 3, formati);
    ASSERT_TRUE(vuoto) << test::errore(vuoto);
    ASSERT_EQ(vuoto->righe(), 40);
    for (int r = 1; r <= 40; ++r) {
        EXPECT_EQ(vuoto->cella(colonneCategoria::importo, r), t("0,00"));
        EXPECT_TRUE(vuoto->cella(colonneCategoria::percentuale, r).isEmpty());
    }
    for (const int codifica : {4, 5, 0, 11}) { // no codes, no title, no coding
        const auto una = RegolaGrigliaTotali(*db, codifica, formati);
        ASSERT_TRUE(una) << test::errore(una);
        // Each of these codings still gives a single row whose first four cells are empty.
        EXPECT_EQ(una->righe(), 1) << codifica;
        for (int k = 1; k <= 4; ++k)
            EXPECT_TRUE(una->cella(k, 1).isEmpty()) << codifica;
    }
}

} // namespace

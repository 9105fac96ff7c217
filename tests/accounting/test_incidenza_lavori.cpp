// The lump-sum incidence on one small job: planned items and their incidences, executed aliquotas of a
// book, the notices, and the codings that mean no lump-sum coding.
#include "accounting/IncidenzaLavori.h"
#include "accounting/LibriMisure.h"
#include "archive/Archivio.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

FormatiNumerici formati() {
    FormatiNumerici f;
    f.App_PU_Cal = f.App_PU_Sta = f.App_Imp_Cal = t("#######0.000");
    f.App_Imp_Sta = t("#######0.00");
    return f;
}

class Incidenza : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(t("I.LVX"))));
        ASSERT_TRUE(db);
        // Categories: code, description, amount A, aliquota P.
        const char* righe[][4] = {{"C", "Strutture", "1000", "40"},
                                  {"D", "Senza importo", "0", "10"},
                                  {"E", "Senza righe", "200", "5"},
                                  {"", "riga senza codice", "1", "1"},
                                  {"f", "Finiture", "500", "50"}};
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 4; ++k)
                categorie.imposta(k + 1, r + 1, t(righe[r][k]));
        // The bill: coding 2 marks the lump-sum categories.
        riga("X", 40, 400, "C");
        riga("X", 20, 200, "c"); // the same item and category, another line, in lower case
        riga("Y", 10, 400, "C");
        riga("Z", 5, 100, "D");
        riga("X", 30, 500, "F"); // the same item in a second category
        riga("Q", 0, 100, "F");  // planned quantity 0
        riga("W", 1, 1, "");     // no category
        // Book 1 (N - 1) and book 3 must not count for book 2.
        misura(1, 1, "C", "X", 50);
        misura(2, 1, "C", "X", 10);
        misura(2, 2, "c", "x", 20); // lower-case category and item: the same group
        misura(2, 3, "C", "V", 5);  // an item the category did not plan
        misura(2, 4, "D", "Z", 1);  // incidence 0: notice
        misura(2, 5, "F", "X", 15);
        misura(2, 6, "F", "Q", 1);  // planned quantity 0: notice
        misura(2, 7, "G", "X", 99); // not a category
        misura(2, 8, "E", "X", 0);  // a group of 0 is not settled
        misura(3, 1, "C", "X", 120); // beyond the planned 60: uncapped
        codifica(2);
    }
    void riga(const char* voce, double quantita, double importo, const char* codice) {
        static int progr = 0;
        QVariantList v{1, t("1"), t(voce), ++progr, QVariant(), t("1"), quantita, importo, importo / 10, QVariant()};
        for (int k = 1; k <= 10; ++k)
            v << (k == 2 && *codice ? QVariant(t(codice)) : QVariant());
        ASSERT_TRUE(db->aggiungi(tabelle::Computo, v));
    }
    void misura(int libretto, int numero, const char* categoria, const char* voce, double quantita) {
        QVariantList v = test::rigaMisura(libretto, numero, t("1"), t(voce));
        v[campi::libretto::CategoriaOpere.indice()] = t(categoria);
        v[campi::libretto::Sviluppi.indice()] = sviluppiDaRighe({{t("r"), t("x"), testoParziale(quantita)}});
        ASSERT_TRUE(db->aggiungi(tabelle::LavoriACorpo, v));
    }
    void codifica(QVariant k) {
        ASSERT_TRUE(db->svuota(tabelle::Appalto));
        QVariantList v(tabelle::Appalto.definizione()->campi.size());
        v[campi::appalto::Codifica1.indice()] = k;
        ASSERT_TRUE(db->aggiungi(tabelle::Appalto, v));
    }
    Risultato<IncidenzaLavori> calcola(int primo, int ultimo) {
        return CalcoloIncidenzaLavori(*db, categorie, primo, ultimo, formati());
    }
    // "code: item Q I W, ... = E" for each category.
    static QStringList riassunto(const IncidenzaLavori& r) {
        QStringList righe;
        for (const CategoriaIncidenza& c : r.categorie) {
            QStringList voci;
            for (const VoceIncidenza& v : c.voci)
                voci << QStringLiteral("%1 %2 %3 %4").arg(v.identificativo()).arg(v.quantita).arg(v.importo).arg(v.incidenza);
            righe << QStringLiteral("%1: %2 = %3").arg(c.codice, voci.join(QStringLiteral(", "))).arg(c.eseguita);
        }
        return righe;
    }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    TabellaTesto categorie;
};

TEST_F(Incidenza, AliquoteEseguiteDelLibretto) {
    const auto r = calcola(2, 2);
    ASSERT_TRUE(r) << test::errore(r);
    EXPECT_EQ(r->codifica, 2);
    EXPECT_EQ(riassunto(*r), (QStringList{t("C: 1X 60 600 24, 1Y 10 400 16 = 12"), t("D: 1Z 5 100 0 = 0"), t("E:  = 0"),
                                          t("f: 1Q 0 100 10, 1X 30 500 50 = 25")}));
    EXPECT_EQ(r->avvisi, (QStringList{t("Quantità non trovata per l'articolo 1Z categoria D"),
                                      t("Quantità non trovata per l'articolo 1Q categoria f")}));
    // Book 3 measures 120 of the 60 planned: 48, twice the item's incidence.
    const auto oltre = calcola(3, 3);
    ASSERT_TRUE(oltre);
    EXPECT_DOUBLE_EQ(oltre->categorie[0].eseguita, 48);
    EXPECT_TRUE(oltre->avvisi.isEmpty());
    // A range adds the books: 50 + 30 + 120 of 60 at 24.
    const auto tutti = calcola(1, 3);
    ASSERT_TRUE(tutti);
    EXPECT_DOUBLE_EQ(tutti->categorie[0].eseguita, 80);
}

TEST_F(Incidenza, SenzaCodificaACorpoNessunaVoce) {
    for (const QVariant& k : {QVariant(), QVariant(0), QVariant(11), QVariant(-1)}) {
        SCOPED_TRACE(k.toString().toStdString());
        codifica(k);
        const auto r = calcola(2, 2);
        ASSERT_TRUE(r) << test::errore(r);
        EXPECT_EQ(r->codifica, 0);
        EXPECT_EQ(riassunto(*r), (QStringList{t("C:  = 0"), t("D:  = 0"), t("E:  = 0"), t("f:  = 0")}));
        EXPECT_TRUE(r->avvisi.isEmpty());
    }
    ASSERT_TRUE(db->svuota(tabelle::Appalto));
    const auto r = calcola(2, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->codifica, 0);
}

} // namespace

// The measurement books: the valuation of a measurement, saving through the binder, "&Ricalcola",
// "&Duplica misure", the keys and the lists the windows share.
#include "accounting/LibriMisure.h"
#include "archive/Archivio.h"
#include "input/Numeri.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Turns UTF-8 literals into QString, so texts with accents compare equal to the strings the code
// under test produces.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// A default QVariant is null; here it stands for a field left empty in a row or for an absent
// price.
const QVariant nullo;
namespace cm = caselleMisura;

// Computed unit prices and amounts get three decimals and printed amounts two. The expected
// figures depend on this: 1,235 × 10,005 = 12,356 is stored as 12,36 because the amount is rounded
// with App_Imp_Sta.
FormatiNumerici formati() {
    FormatiNumerici f;
    f.App_PU_Cal = t("#######0.000");
    f.App_PU_Sta = t("#######0.000");
    f.App_Imp_Cal = t("#######0.000");
    f.App_Imp_Sta = t("#######0.00");
    return f;
}

// Detail lines whose partial cells hold these texts.
QString sviluppi(std::initializer_list<const char*> parziali) {
    QList<QStringList> righe;
    for (const char* p : parziali)
        righe << QStringList{t("riga"), t("1"), t(p)};
    return sviluppiDaRighe(righe);
}

// In the first case, 1,2345 and 2,0004 round to 1,235 and 2,000 before they are added, giving
// 3,235. At price 100 that is 323,50, and labour per unit 25 gives 3,235 × 25 = 80,875, stored as
// 80,88. In the list-price case the offer is 10 less 20 % = 8 and labour per unit is 4 × 0,8 =
// 3,2. So labour is 2 × 3,2 = 6,4, while the amount is 2 × 10 = 20.
TEST(ValutazioneMisura, QuantitaImportoEManodopera) {
    struct Caso {
        const char* nome;
        QString sviluppi;
        std::optional<CampiOfferta> riga; // nothing: the item is missing
        BasePrezzo base;
        ValoreMisura atteso;
    };
    const Caso casi[] = {
        {"parziali arrotondati poi sommati", sviluppi({"1,2345", "2,0004"}), CampiOfferta{100.0, 25.0, nullo, nullo},
         BasePrezzo::Offerto, {3.235, 323.50, 80.88}},
        {"importo arrotondato come si stampa", sviluppi({"1,235"}), CampiOfferta{20.0, nullo, 10.005, nullo},
         BasePrezzo::Offerto, {1.235, 12.36, 0}},
        {"voce mancante: zero", sviluppi({"2"}), std::nullopt, BasePrezzo::Offerto, {2, 0, 0}},
        {"prezzo 0", sviluppi({"2"}), CampiOfferta{0.0, 5.0, nullo, nullo}, BasePrezzo::Offerto, {2, 0, 0}},
        // Mode 2 values at the list price; labour stays at the offered price's labour per unit.
        {"base prezzo di elenco", sviluppi({"2"}), CampiOfferta{10.0, 4.0, nullo, 20.0}, BasePrezzo::Elenco, {2, 20, 6.4}},
        {"parziali vuoti e illeggibili contano 0", sviluppi({"", "x", "0,5"}), CampiOfferta{2.0, nullo, nullo, nullo},
         BasePrezzo::Offerto, {0.5, 1, 0}},
        {"nessuna riga", QString(), CampiOfferta{2.0, nullo, nullo, nullo}, BasePrezzo::Offerto, {0, 0, 0}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The quantity is read from the detail text alone and the prices never change it, so a
        // missing item still yields quantity 2.
        const double q = quantitaSviluppi(c.sviluppi);
        // prezziMisura turns the row into prices rounded with the unit-price pattern. valutaMisura
        // then multiplies by the quantity and rounds the amount with the printing pattern.
        const ValoreMisura v = valutaMisura(q, prezziMisura(c.riga, formati().App_PU_Cal), c.base, formati().App_Imp_Sta);
        EXPECT_DOUBLE_EQ(v.quantita, c.atteso.quantita);
        EXPECT_DOUBLE_EQ(v.importo, c.atteso.importo);
        EXPECT_DOUBLE_EQ(v.manodopera, c.atteso.manodopera);
    }
    // testoParziale writes three decimals with a comma. A value that rounds to zero, like 0,0004,
    // gives an empty text, and a negative value keeps its sign.
    EXPECT_EQ(testoParziale(7), t("7,000"));
    EXPECT_EQ(testoParziale(0.0004), QString());
    EXPECT_EQ(testoParziale(-1.2345), t("-1,235"));
}

TEST(LibriMisure, ChiaviELibretti) {
    // The key right-aligns the book in four characters and the measurement in six: "   3" followed
    // by "    12". A number too wide for its field gives no key at all rather than a longer one.
    EXPECT_EQ(chiaveMisura(3, 12), t("   3    12"));
    EXPECT_EQ(chiaveMisura(9999, 999999), t("9999999999"));
    EXPECT_FALSE(chiaveMisura(10000, 1));
    EXPECT_FALSE(chiaveMisura(1, 1000000));
    // Even with no book yet, the list offers book 1, so a first measurement can be entered.
    EXPECT_EQ(vociLibretti(0), QStringList{t("1")});
    EXPECT_EQ(vociLibretti(3), (QStringList{t("1"), t("2"), t("3")}));
}

TEST(LibriMisure, CodiciDelleCategorie) {
    TabellaTesto categorie;
    categorie.imposta(1, 1, t("A"));
    categorie.imposta(2, 1, t("Opere edili"));
    categorie.imposta(1, 2, t(" b "));
    categorie.imposta(2, 2, t("Impianti"));
    // Codes match regardless of case and surrounding blanks, so "a" finds "A" and "B" finds " b ".
    // An empty code yields an empty description, while an unknown code yields nothing.
    EXPECT_EQ(descrizioneCodice(categorie, t("a")), t("Opere edili"));
    EXPECT_EQ(descrizioneCodice(categorie, t("B")), t("Impianti"));
    EXPECT_EQ(descrizioneCodice(categorie, t("")), QString());
    EXPECT_FALSE(descrizioneCodice(categorie, t("C")));
}

// A job with offered prices and a few measurements, made by hand.
class Libretti : public ::testing::Test {
protected:
    void SetUp() override {
        percorso = test::creaLavoro(c.percorso(t("C.LVX")));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
    }
    void offerta(const char* sezione, const char* voce, QVariant id, QVariant prezzo, QVariant manodopera,
                 QVariant prezzoOfferto = {}) {
        ASSERT_TRUE(db->aggiungi(tabelle::PrezziOfferti, {t(sezione), t(voce), t("rid ") + t(voce), nullo, t("sub"), t("m"),
                                                          prezzo, nullo, nullo, manodopera, t("A"), id, prezzoOfferto, nullo}));
    }
    // Writes straight to the table, bypassing the binder. Quantity and labour are stored as 0 and
    // the amount as given, so the figures stay stale until a recalculation.
    void misura(TipoLibretto tipo, int libretto, int numero, const char* sezione, const char* voce, const QString& righe,
                QVariant importo = 0.0, const char* categoria = nullptr) {
        QVariantList v = test::rigaMisura(libretto, numero, t(sezione), t(voce));
        v[campi::libretto::Sviluppi.indice()] = righe;
        v[campi::libretto::Quant.indice()] = 0.0;
        v[campi::libretto::Importo.indice()] = importo;
        v[campi::libretto::MdO.indice()] = 0.0;
        if (categoria)
            v[campi::libretto::CategoriaOpere.indice()] = t(categoria);
        ASSERT_TRUE(db->aggiungi(tabellaLibretto(tipo), v));
    }
    // Saves a measurement through the entry windows' binder.
    Risultato<void> salva(TipoLibretto tipo, int libretto, int numero, const char* sezione, const char* voce,
                          const QString& righe) {
        // Fills the cells as an entry window would, with the category in lower case, and lets the
        // binder compute and write the figures.
        LegameRecord legame = legameMisura(tipo, formati());
        QStringList testi(cm::numero(tipo));
        testi[cm::Libretto] = QString::number(libretto);
        testi[cm::Misura] = QString::number(numero);
        testi[cm::Sezione] = t(sezione);
        testi[cm::Voce] = t(voce);
        testi[cm::Sviluppi] = righe;
        testi[cm::Categoria] = t("a");
        return legame.ScriviRecord(*db, testi);
    }
    // Looks the row up by its padded key. A missing row fails the test and returns an empty
    // Record, so callers can go on.
    Record riga(TipoLibretto tipo, int libretto, int numero) {
        const auto r = db->cerca(tabellaLibretto(tipo), {*chiaveMisura(libretto, numero)});
        EXPECT_TRUE(r && *r);
        return r && *r ? **r : Record{};
    }
    // Returns the three stored figures as "quantity|amount|labour", written with numeroInTesto so
    // they show a decimal comma.
    std::string figure(TipoLibretto tipo, int libretto, int numero) {
        const Record r = riga(tipo, libretto, numero);
        return QStringLiteral("%1|%2|%3")
            .arg(numeroInTesto(r.valore(campi::libretto::Quant).toDouble()),
                 numeroInTesto(r.valore(campi::libretto::Importo).toDouble()),
                 numeroInTesto(r.valore(campi::libretto::MdO).toDouble()))
            .toStdString();
    }

    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<Archivio> db;
};

TEST_F(Libretti, SalvataggioERicalcoloDannoLeStesseCifre) {
    // With the offer of 10,005, saving 1,235 gives 1,235 × 10,005 = 12,356, stored as 12,36.
    // Labour is 1,235 × 4,002 = 4,942, stored as 4,94. The item typed as "a" finds row "A".
    offerta("1", "A", 1, 20.0, 8.0, 10.005); // labour per unit 8 ÷ 20 × 10,005 = 4,002
    offerta("1", "SENZA", 2, nullo, nullo);   // no price, no offer
    offerta("1", "NOMDO", 3, 10.0, nullo);

    ASSERT_TRUE(salva(TipoLibretto::Misura, 1, 1, "1", "a", sviluppi({"1,235"})));
    EXPECT_EQ(figure(TipoLibretto::Misura, 1, 1), "1,235|12,36|4,94");
    // The codes are stored as the lists hold them.
    EXPECT_EQ(riga(TipoLibretto::Misura, 1, 1).valore(campi::libretto::CategoriaOpere).toString(), t("A"));
    EXPECT_EQ(riga(TipoLibretto::Misura, 1, 1).valore(campi::libretto::Chiave).toString(), t("   1     1"));

    // An item without labour per unit stores labour 0, whatever the measurement held before.
    ASSERT_TRUE(salva(TipoLibretto::Misura, 1, 1, "1", "NOMDO", sviluppi({"2"})));
    EXPECT_EQ(figure(TipoLibretto::Misura, 1, 1), "2|20|0");

    // No offered price: refused, and nothing written.
    const auto rifiutata = salva(TipoLibretto::Misura, 1, 2, "1", "SENZA", sviluppi({"2"}));
    ASSERT_FALSE(rifiutata);
    EXPECT_EQ(rifiutata.errore().descrizione, testiLibretti::prezzoNonOfferto);
    // Only the first measurement is in the table, so the refused save left no row behind.
    EXPECT_EQ(db->contaRighe(tabelle::LibrettoMisure).valoreOppure(-1), 1);

    // A lump-sum measurement is saved at its own item's price.
    ASSERT_TRUE(salva(TipoLibretto::Corpo, 1, 1, "1", "A", sviluppi({"1,2345", "2,0004"})));
    // The lump-sum book has its own table, so key 1/1 does not clash with the measurement above.
    // The figures are 3,235 × 10,005 = 32,366, stored as 32,37, and 3,235 × 4,002 = 12,946, stored
    // as 12,95.
    EXPECT_EQ(figure(TipoLibretto::Corpo, 1, 1), "3,235|32,37|12,95");

    // Recalculating saved books changes nothing.
    for (TipoLibretto tipo : {TipoLibretto::Misura, TipoLibretto::Corpo}) {
        // Recalculation rounds as saving does, so rows written by the binder are counted but none
        // of them changes.
        const auto esito = RicalcolaLibretto(*db, tipo, 1, formati());
        ASSERT_TRUE(esito) << test::errore(esito);
        EXPECT_EQ(esito->misure, 1);
        EXPECT_EQ(esito->cambiate, 0);
        EXPECT_TRUE(esito->vociMancanti.isEmpty());
    }
}

TEST_F(Libretti, RicalcoloNominaLeVociMancantiUnaVolta) {
    offerta("1", "A", 1, 100.0, 25.0);
    // Its stored amount is null and its quantity 0, so recalculation rewrites all three figures as
    // 3,235 | 323,5 | 80,88.
    misura(TipoLibretto::Misura, 2, 1, "1", "a", sviluppi({"1,2345", "2,0004"}), nullo);
    // MANCA and manca have no offered price. Both are reset to their quantity with amount and
    // labour 0, which counts as a change for each, yet the item is named only once.
    misura(TipoLibretto::Misura, 2, 2, "1", "MANCA", sviluppi({"1"}), 50.0);
    misura(TipoLibretto::Misura, 2, 3, "1", "manca", sviluppi({"2"}), 50.0);
    misura(TipoLibretto::Misura, 1, 1, "1", "A", sviluppi({"9"}), 1.0); // another book: untouched

    const auto esito = RicalcolaLibretto(*db, TipoLibretto::Misura, 2, formati());
    ASSERT_TRUE(esito) << test::errore(esito);
    EXPECT_EQ(esito->misure, 3);
    EXPECT_EQ(esito->cambiate, 3);
    EXPECT_EQ(esito->vociMancanti, QStringList{t("1 - MANCA")});
    EXPECT_TRUE(messaggioVociMancanti(esito->vociMancanti).startsWith(t("Manca Prezzo unitario per voce - 1 - MANCA")));
    EXPECT_EQ(figure(TipoLibretto::Misura, 2, 1), "3,235|323,5|80,88");
    EXPECT_EQ(figure(TipoLibretto::Misura, 2, 2), "1|0|0");
    // Book 1 keeps its hand-written figures, because only the requested book is recalculated.
    EXPECT_EQ(figure(TipoLibretto::Misura, 1, 1), "0|1|0");
    EXPECT_EQ(messaggioVociMancanti({}), QString());
}

TEST_F(Libretti, ElenchiENumeri) {
    // An empty job reports book 0.
    auto ultimo = ultimoLibretto(*db);
    ASSERT_TRUE(ultimo);
    EXPECT_EQ(*ultimo, 0);
    // Only lump-sum measurements, in book 3.
    misura(TipoLibretto::Corpo, 3, 7, "1", "A", QString());
    misura(TipoLibretto::Misura, 2, 4, "1", "A", QString());
    ultimo = ultimoLibretto(*db);
    ASSERT_TRUE(ultimo);
    // The last book is taken across both kinds, so lump-sum book 3 outranks measurement book 2.
    EXPECT_EQ(vociLibretti(*ultimo), (QStringList{t("1"), t("2"), t("3")}));
    // The next number is one past the highest in that book and kind. That gives 7 + 1 = 8 here and
    // 4 + 1 = 5 for measurement book 2, and 1 where the kind has no row in the book.
    EXPECT_EQ(primoNumeroUtile(*db, TipoLibretto::Corpo, 3).valoreOppure(-1), 8);
    EXPECT_EQ(primoNumeroUtile(*db, TipoLibretto::Misura, 3).valoreOppure(-1), 1);
    EXPECT_EQ(primoNumeroUtile(*db, TipoLibretto::Misura, 4).valoreOppure(-1), 1);
    EXPECT_EQ(primoNumeroUtile(*db, TipoLibretto::Misura, 2).valoreOppure(-1), 5);
}

TEST_F(Libretti, ArticoloEVoceCercatiConValoriLegati) {
    offerta("1", "A.01", 1234, 10.0, 2.0);
    offerta("2", "x'y", 5, 10.0, 2.0);
    struct Caso {
        const char* testo;
        const char* voce; // nullptr: nothing found
    };
    // The article text is trimmed and read as a number with a thousands point, so " 1.234 " finds
    // 1234. Empty, non-numeric and unknown texts find nothing without an error. "5 OR 1=1" also
    // finds nothing, since the text is passed as a bound value.
    const Caso articoli[] = {{"1234", "A.01"}, {" 1.234 ", "A.01"}, {"5", "x'y"}, {"", nullptr}, {"abc", nullptr},
                             {"5 OR 1=1", nullptr}, {"99", nullptr}};
    for (const Caso& k : articoli) {
        SCOPED_TRACE(k.testo);
        const auto v = cercaArticolo(*db, t(k.testo), formati().App_PU_Cal);
        ASSERT_TRUE(v) << test::errore(v);
        ASSERT_EQ(v->has_value(), k.voce != nullptr);
        if (*v) {
            EXPECT_EQ((*v)->voce, t(k.voce));
        }
    }
    // The item is matched regardless of case and keeps its quote, so "X'Y" finds row "x'y" with ID
    // 5.
    const auto v = cercaVoceOfferta(*db, t("2"), t("X'Y"), formati().App_PU_Cal);
    ASSERT_TRUE(v && *v);
    EXPECT_EQ((*v)->id.toInt(), 5);
    EXPECT_DOUBLE_EQ(*(*v)->prezzi.offerto, 10);
    EXPECT_DOUBLE_EQ((*v)->prezzi.manodopera, 2);
}

TEST_F(Libretti, DuplicazioneDellUltimoLibretto) {
    misura(TipoLibretto::Corpo, 2, 1, "1", "A", sviluppi({"1"}), 1.0, "A");
    misura(TipoLibretto::Corpo, 2, 2, "1", "B", sviluppi({"2"}), 2.0, "B");
    misura(TipoLibretto::Corpo, 3, 2, "1", "VECCHIA", sviluppi({"5"}), 5.0);
    misura(TipoLibretto::Corpo, 3, 9, "1", "RESTA", sviluppi({"9"}), 9.0);
    misura(TipoLibretto::Misura, 1, 1, "1", "A", sviluppi({"1"}));
    // The last book is 3 (lump-sum): nothing of book 2 is copied.
    auto piano = pianoDuplicazione(*db);
    ASSERT_TRUE(piano) << test::errore(piano);
    EXPECT_EQ(piano->libretto, 3);
    EXPECT_EQ(piano->daCopiare, 2);
    EXPECT_EQ(piano->sovrascritte, 0);

    // The argument names the source book. Book 2's two rows land in book 3 under their own
    // numbers: they replace 3/2 ("VECCHIA") and add 3/1, while 3/9 stays. So 4 rows become 5.
    const auto copiate = DuplicaMisure(*db, 2);
    ASSERT_TRUE(copiate) << test::errore(copiate);
    EXPECT_EQ(*copiate, 2);
    EXPECT_EQ(riga(TipoLibretto::Corpo, 3, 2).valore(campi::libretto::Voce).toString(), t("B"));
    EXPECT_EQ(riga(TipoLibretto::Corpo, 3, 2).valore(campi::libretto::Libretto).toInt(), 3);
    EXPECT_EQ(riga(TipoLibretto::Corpo, 3, 1).valore(campi::libretto::CategoriaOpere).toString(), t("A"));
    EXPECT_EQ(riga(TipoLibretto::Corpo, 3, 9).valore(campi::libretto::Voce).toString(), t("RESTA"));
    // The measurement-book row of book 1 lives in another table and is not counted here.
    EXPECT_EQ(db->contaRighe(tabelle::LavoriACorpo).valoreOppure(-1), 5);

    // Book 3 into 4; done again, the copies replace the first ones.
    ASSERT_TRUE(DuplicaMisure(*db, 3));
    piano = pianoDuplicazione(*db);
    ASSERT_TRUE(piano);
    EXPECT_EQ(piano->libretto, 4);
    EXPECT_EQ(piano->daCopiare, 3);
    EXPECT_EQ(piano->sovrascritte, 0);
    ASSERT_TRUE(DuplicaMisure(*db, 3));
    // Book 3 now holds 1, 2 and 9, so 5 + 3 = 8 rows. The second run writes over those three and
    // the count stays 8.
    EXPECT_EQ(db->contaRighe(tabelle::LavoriACorpo).valoreOppure(-1), 8);
}

} // namespace

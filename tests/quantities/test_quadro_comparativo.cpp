// The comparison of two versions of a job: the per-item quantities, the row model the window and the
// report share, and the report's page records.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "input/Numeri.h"
#include "print/SpoolStampa.h"
#include "quantities/ConfrontoComputo.h"
#include "quantities/StampaComputo.h"
#include "support/Archivi.h"
#include "support/PagineSpool.h"

#include <gtest/gtest.h>

using namespace lvx;
using test::RigaTesti;
using Tipo = RigaQuadro::Tipo;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

double numero(const QString& testo) { return leggiNumero(testo).value_or(-1e99); }

FormatiNumerici formatiDiProva() {
    FormatiNumerici f;
    f.App_Q_Sta = t("#,##0.000");
    f.App_PU_Cal = t("0.00");
    f.App_PU_Sta = t("#,##0.00");
    f.App_Imp_Cal = t("0.00");
    f.App_Imp_Sta = t("#,##0.00");
    return f;
}

// Two small jobs made by hand: the reference version and the open one.
class Confronto : public ::testing::Test {
protected:
    void SetUp() override {
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        rif = test::apri(test::creaLavoro(c.percorso(t("R.LVX"))));
        att = test::apri(test::creaLavoro(c.percorso(t("A.LVX"))));
        ASSERT_TRUE(rif && att);
    }
    // A price-list item: short description, description, unit, price and place.
    static void voce(Archivio& db, const char* sezione, const char* codice, const char* ridotta, const char* desc,
                     const char* um, QVariant prezzo, double id) {
        ASSERT_TRUE(db.aggiungi(tabelle::Epu, {t(sezione), t(codice), *ridotta ? QVariant(t(ridotta)) : QVariant(),
                                               QVariant(), *desc ? QVariant(t(desc)) : QVariant(), t(um), prezzo,
                                               QVariant(), QVariant(), 0.0, t("1"), id}));
    }
    // The same items in both versions.
    void vocePerEntrambi(const char* sezione, const char* codice, const char* ridotta, const char* desc,
                         const char* um, double prezzo, double id) {
        voce(*rif, sezione, codice, ridotta, desc, um, prezzo, id);
        voce(*att, sezione, codice, ridotta, desc, um, prezzo, id);
    }
    static void riga(Archivio& db, int blocco, const char* sezione, const char* codice, int progr, QVariant q) {
        QVariantList v{blocco, t(sezione), t(codice), progr, t("riga"), t("1"), q, 0.0, 0.0, double(progr)};
        for (int k = 1; k <= 10; ++k)
            v << QVariant();
        ASSERT_TRUE(db.aggiungi(tabelle::Computo, v));
    }
    static void blocco(Archivio& db, int numero, const char* descrizione) {
        ASSERT_TRUE(db.esegui(t("INSERT OR REPLACE INTO Blocchi (Blocco, Descrizione, ID) VALUES (?, ?, ?)"),
                              {numero, t(descrizione), double(numero)}));
    }

    QuadroComparativo calcola() {
        auto q = CalcolaQuadro(*att, *rif, formati);
        EXPECT_TRUE(q) << test::errore(q);
        return q ? *q : QuadroComparativo{};
    }
    Esito stampa(const QuadroComparativo& q) { return StampaQuadro(spool, {*att, att->percorso(), formati, *ini}, q); }
    // Column 1 of every row, the kind of the row before it.
    QStringList righe(const QuadroComparativo& q) const {
        static const char* nomi[] = {"V", "C", "TC", "TOT", "", "R", "FIN"};
        QStringList r;
        for (const RigaQuadro& riga : q.righe)
            r << QString::fromLatin1(nomi[int(riga.tipo)]) + u'|' + testoCella(riga, 1, formati).section(u'\r', 0, 0);
        return r;
    }
    QList<QList<RigaTesti>> pagine() const {
        QList<QList<RigaTesti>> p;
        for (int i = 0; i < spool.numeroPagine(); ++i)
            p.append(test::righePagina(spool, i));
        return p;
    }
    static QStringList testi(const RigaTesti& r) {
        QStringList s;
        for (const auto& [colonna, testo] : r.testi)
            s << testo;
        return s;
    }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    FormatiNumerici formati = formatiDiProva();
    std::unique_ptr<Archivio> rif, att;
    stampa::SpoolStampa spool{stampa::FormatoPagina{}, c.cartella()};
};

// The quantity of an item is the sum of its lines, however they are ordered or spelt, and whether or not
// the price list has the item.
TEST_F(Confronto, QuantitaSommatePerBloccoSezioneEVoce) {
    voce(*att, "A", "01", "Scavo", "", "m3", 10.004, 1);
    voce(*att, "A", "02", "Rinterro", "", "m3", QVariant(), 1); // shares the place of 01
    struct Riga {
        int blocco;
        const char* sezione;
        const char* codice;
        QVariant q;
    };
    const Riga righe[] = {
        {1, "A", "01", 1.0},     {1, "A", "02", 2.0},   {1, "A", "01", 3.0},  // sharing an ID, interleaved
        {1, "Z", "X9", 1.0},     {1, "Z", "X8", 5.0},   {1, "Z", "X9", 1.5},  // missing from the list, interleaved
        {1, "a", "a.01", 1.0},   {1, "A", "A.01", 2.0},                       // one item spelt two ways
        {1, "A", "NP-01", 0.25}, {1, "A", "NP-01", QVariant()},               // a Null quantity counts 0
        {2, "A", "01", 0.0004},                                              // 0 to three decimals
        {1, "A", "03", 0.0015},                                              // ties go to even: 0,002
    };
    int progr = 0;
    for (const Riga& r : righe)
        riga(*att, r.blocco, r.sezione, r.codice, ++progr, r.q);
    const auto lette = quantitaVoci(*att, std::nullopt);
    ASSERT_TRUE(lette) << test::errore(lette);
    QStringList visto;
    for (const QuantitaVoce& v : *lette)
        visto << QStringLiteral("%1 %2-%3 %4 %5").arg(v.blocco).arg(v.sezione.toUpper(), v.voce.toUpper())
                     .arg(v.quantita).arg(v.prezzo ? QString::number(*v.prezzo) : t("-"));
    // By block, place in the price list (none first), section, code.
    EXPECT_EQ(visto, (QStringList{t("1 A-03 0.002 -"), t("1 A-A.01 3 -"), t("1 A-NP-01 0.25 -"), t("1 Z-X8 5 -"),
                                  t("1 Z-X9 2.5 -"), t("1 A-01 4 10.004"), t("1 A-02 2 -"), t("2 A-01 0 10.004")}));

    // The earlier version of the variant report reads the same quantities, and leaves out the zero.
    const auto precedenti = LeggiComputoPrecedente(*att, std::nullopt);
    ASSERT_TRUE(precedenti);
    EXPECT_EQ(precedenti->size(), 7);
    EXPECT_DOUBLE_EQ(precedenti->value(t("1-A-A.01")), 3);
    EXPECT_DOUBLE_EQ(precedenti->value(t("1-A-NP-01")), 0.25);
    EXPECT_FALSE(precedenti->contains(t("2-A-01")));
}

// An item row finds its texts in the open job's price list as the archive compares codes: ASCII letters
// in either case, any other character only as it is spelt.
TEST_F(Confronto, TestiDellElencoComeLiConfrontaLArchivio) {
    voce(*att, "a", "b.01", "Rinterro", "", "m3", 1.0, 1);
    voce(*att, "A", "\u00c0.01", "Accento", "", "kg", 1.0, 2);
    riga(*att, 1, "A", "B.01", 1, 2.0);
    riga(*att, 1, "A", "\u00e0.01", 2, 2.0);
    const QuadroComparativo q = calcola();
    ASSERT_EQ(q.righe.size(), 8);
    EXPECT_TRUE(q.righe[2].inElenco);
    EXPECT_EQ(q.righe[2].descRidotta, t("Rinterro"));
    EXPECT_EQ(q.righe[2].um, t("m3"));
    EXPECT_FALSE(q.righe[1].inElenco) << q.righe[1].voce.toStdString();
    EXPECT_TRUE(q.righe[1].um.isEmpty());
}

// Two versions: a quantity reduced, an item added, an item dropped, a code with "-", a code spelt in
// another case, a block only in the open job, a block numbered beyond 99.
TEST_F(Confronto, QuadroPerBloccoConTotaliERiepilogo) {
    vocePerEntrambi("A", "01", "Scavo", "Scavo a sezione obbligata", "m3", 5, 1);
    vocePerEntrambi("A", "NP-01", "Nuovo prezzo", "", "kg", 2.5, 2);
    vocePerEntrambi("A", "a.01", "Rinterro", "", "m3", 1, 3);
    voce(*rif, "A", "99", "Tolto", "", "n", 4, 4);
    blocco(*rif, 1, "Edile");
    blocco(*att, 1, "");           // the open job's description is empty: the reference's is shown
    blocco(*att, 3, "Impianti");   // only in the open job
    blocco(*rif, 120, "Verde");
    riga(*rif, 1, "A", "01", 1, 10.0);
    riga(*rif, 1, "A", "a.01", 2, 2.0);
    riga(*rif, 1, "A", "99", 3, 1.0);
    riga(*rif, 120, "A", "01", 4, 1.0);
    riga(*att, 1, "A", "01", 1, 7.0);
    riga(*att, 1, "A", "A.01", 2, 2.0);
    riga(*att, 1, "A", "NP-01", 3, 4.0);
    riga(*att, 3, "A", "01", 4, 2.0);
    riga(*att, 120, "A", "01", 5, 1.0);

    const QuadroComparativo q = calcola();
    EXPECT_EQ(righe(q), (QStringList{t("C|Categoria 1 - Edile"), t("V|A-01"), t("V|A-NP-01"), t("V|A-a.01"),
                                     t("V|A-99"), t("TC|Totale Categoria 1 - Edile"), t("C|Categoria 3 - Impianti"),
                                     t("V|A-01"), t("TC|Totale Categoria 3 - Impianti"), t("C|Categoria 120 - Verde"),
                                     t("V|A-01"), t("TC|Totale Categoria 120 - Verde"), t("TOT|Totale Confronto"),
                                     t("|"), t("R| 1 - Edile"), t("R| 3 - Impianti"), t("R| 120 - Verde"),
                                     t("FIN|Totale Confronto")}));

    // The grid's texts of each kind of item: columns 0 to 10.
    const auto colonne = [&](const RigaQuadro& r) {
        QStringList s;
        for (int k = 0; k < colonneQuadro; ++k)
            s << testoCella(r, k, formati);
        return s;
    };
    EXPECT_EQ(colonne(q.righe[1]), (QStringList{t(" 1"), t("A-01\r\nScavo\r\nScavo a sezione obbligata"), t("m3"),
                                                t("10,000"), t("5,00"), t("50,00"), t("7,000"), t("5,00"), t("35,00"),
                                                t("-3,000"), t("-15,00")}));
    EXPECT_EQ(colonne(q.righe[2]), (QStringList{t(" 2"), t("A-NP-01\r\nNuovo prezzo"), t("kg"), {}, {}, {}, t("4,000"),
                                                t("2,50"), t("10,00"), t("4,000"), t("10,00")}));
    EXPECT_EQ(colonne(q.righe[3]), (QStringList{t(" 3"), t("A-a.01\r\nRinterro"), t("m3"), t("2,000"), t("1,00"),
                                                t("2,00"), t("2,000"), t("1,00"), t("2,00"), {}, t("0,00")}));
    // Dropped from the open job's price list: the key alone, no unit, valued at the reference's price.
    EXPECT_EQ(colonne(q.righe[4]), (QStringList{t(" 4"), t("A-99"), {}, t("1,000"), t("4,00"), t("4,00"), {}, {}, {},
                                                t("-1,000"), t("-4,00")}));
    EXPECT_EQ(colonne(q.righe[5]).mid(5), (QStringList{t("56,00"), {}, {}, t("47,00"), {}, t("-9,00")}));

    // The summary adds up to the final total, which equals the grand total.
    double s0 = 0, s1 = 0;
    for (const RigaQuadro& r : q.righe)
        if (r.tipo == Tipo::Riepilogo) {
            s0 += r.a0;
            s1 += r.a1;
        }
    EXPECT_DOUBLE_EQ(q.righe.back().a0, s0);
    EXPECT_DOUBLE_EQ(q.righe.back().a1, s1);
    EXPECT_DOUBLE_EQ(s0, 61);
    EXPECT_DOUBLE_EQ(s1, 62);
    EXPECT_EQ(testoCella(q.righe.back(), 10, formati), t("1,00"));
}

// The report of the same comparison: article numbers by the open job's codes (in any case), the item
// rows with their increases and decreases, and the summary's net amount.
TEST_F(Confronto, StampaDelleVociEDelRiepilogo) {
    vocePerEntrambi("A", "01", "Scavo", "", "m3", 5, 1);
    vocePerEntrambi("A", "NP-01", "Nuovo prezzo", "", "kg", 2.5, 2);
    vocePerEntrambi("A", "A.01", "Rinterro", "", "m3", 1, 3);
    riga(*rif, 1, "A", "01", 1, 10.0);
    riga(*rif, 1, "A", "a.01", 2, 2.0);
    riga(*att, 1, "A", "01", 1, 7.0);
    riga(*att, 1, "A", "A.01", 2, 2.0);
    riga(*att, 1, "A", "NP-01", 3, 4.0);
    blocco(*att, 1, "Edile");
    const Esito e = stampa(calcola());
    ASSERT_TRUE(e) << test::errore(e);
    ASSERT_EQ(spool.numeroPagine(), 1);
    const auto p = pagine();
    QList<QStringList> righeTesti;
    for (const RigaTesti& r : p[0])
        righeTesti << testi(r);
    const auto trova = [&](const QString& primo) -> QStringList {
        for (const QStringList& r : righeTesti)
            if (!r.isEmpty() && r.first() == primo)
                return r;
        return {};
    };
    EXPECT_FALSE(trova(t("QUADRO COMPARATIVO")).isEmpty());
    EXPECT_FALSE(trova(t("Pagina n.  1")).isEmpty());
    EXPECT_FALSE(trova(t("1 / (01)")).isEmpty());
    EXPECT_FALSE(trova(t("2 / (NP-01)")).isEmpty());
    EXPECT_FALSE(trova(t("3 / (a.01)")).isEmpty());
    // Reduced from 10 to 7: the decrease prints positive, the increase column dashed.
    EXPECT_EQ(trova(t("10,000")), (QStringList{t("10,000"), t("7,000"), t("-----------"), t("3,000"), t("50,00"),
                                               t("35,00"), t("-----------"), t("15,00")}));
    // Added: reference quantity 0, no reference amount.
    EXPECT_EQ(trova(t("0,000")), (QStringList{t("0,000"), t("4,000"), t("4,000"), t("-----------"), t("10,00"),
                                              t("10,00"), t("-----------")}));
    EXPECT_EQ(trova(t("Totale Confronto")), (QStringList{t("Totale Confronto"), t("52,00"), t("47,00"), t("10,00"),
                                                         t("15,00")}));
    EXPECT_EQ(trova(t("IMPORTO COMPLESSIVO NETTO")),
              (QStringList{t("IMPORTO COMPLESSIVO NETTO"), t("52,00"), t("47,00"), t("-----------"), t("5,00")}));
    EXPECT_EQ(trova(t(" 1 - Edile")), (QStringList{t(" 1 - Edile"), t("52,00"), t("47,00"), t("-----------"), t("5,00")}));
}

// Two versions without lines: the totals and the report's net amount are 0.
TEST_F(Confronto, ConfrontoVuoto) {
    const QuadroComparativo vuoto = calcola();
    EXPECT_EQ(righe(vuoto), (QStringList{t("TOT|Totale Confronto"), t("|"), t("FIN|Totale Confronto")}));
    const Esito e = stampa(vuoto);
    ASSERT_TRUE(e) << test::errore(e);
    bool netto = false;
    for (const RigaTesti& r : pagine().value(0))
        if (r.contiene(t("IMPORTO COMPLESSIVO NETTO"))) {
            netto = true;
            EXPECT_EQ(testi(r), (QStringList{t("IMPORTO COMPLESSIVO NETTO"), t("0,00"), t("0,00"), t("-----------"),
                                             t("0,00")}));
        }
    EXPECT_TRUE(netto);
}

// A version compared with an identical copy: equal figures, no differences, dashed increases.
TEST_F(Confronto, CopiaIdentica) {
    vocePerEntrambi("A", "01", "Scavo", "", "m3", 5, 1);
    vocePerEntrambi("A", "02", "Rinterro", "", "m3", 1.25, 2);
    for (Archivio* db : {rif.get(), att.get()}) {
        riga(*db, 1, "A", "01", 1, 3.0);
        riga(*db, 1, "A", "02", 2, 1.0);
        riga(*db, 2, "A", "02", 3, 8.0);
    }
    const QuadroComparativo q = calcola();
    int voci = 0;
    for (const RigaQuadro& r : q.righe) {
        if (r.tipo != Tipo::Voce)
            continue;
        ++voci;
        EXPECT_EQ(testoCella(r, 3, formati), testoCella(r, 6, formati));
        EXPECT_EQ(testoCella(r, 5, formati), testoCella(r, 8, formati));
        EXPECT_EQ(testoCella(r, 9, formati), QString());
        EXPECT_EQ(testoCella(r, 10, formati), t("0,00"));
    }
    EXPECT_EQ(voci, 3);
    const Esito e = stampa(q);
    ASSERT_TRUE(e) << test::errore(e);
    int righeVoce = 0;
    for (const RigaTesti& r : pagine().value(0)) {
        const QStringList s = testi(r);
        if (s.size() == 8 && s[0].contains(u',')) { // an item's quantities and amounts
            ++righeVoce;
            EXPECT_EQ(s[2], t("-----------"));
            EXPECT_EQ(s[3], t("0,000"));
            EXPECT_EQ(s[6], t("-----------"));
            EXPECT_EQ(s[7], t("0,00"));
        }
    }
    EXPECT_EQ(righeVoce, 3);
}

// Many items with descriptions of several lines, so that some go on from one page to the next: every
// carried line holds the sums of the amounts printed above it, and the next page brings them forward.
TEST_F(Confronto, RiportiConDescrizioniACavalloDiPagina) {
    for (int k = 1; k <= 40; ++k) {
        QString ridotta = t("INIZIO%1").arg(k), desc;
        for (int p = 0; p < 24; ++p) {
            ridotta += t(" parola%1").arg(p);
            desc += t("testo%1 ").arg(p);
        }
        desc += t("FINE%1").arg(k);
        const QByteArray codice = QByteArray::number(k), r = ridotta.toUtf8(), d = desc.toUtf8();
        vocePerEntrambi("A", codice.constData(), r.constData(), d.constData(), "m", 1 + k * 0.5, k);
        riga(*rif, 1, "A", codice.constData(), k, double(k));
        riga(*att, 1, "A", codice.constData(), k, double(k % 3 == 0 ? k - 2 : k + 1));
    }
    const Esito e = stampa(calcola());
    ASSERT_TRUE(e) << test::errore(e);
    const auto p = pagine();
    ASSERT_GE(p.size(), 3);

    double somme[4] = {0, 0, 0, 0};
    double riportate[4] = {0, 0, 0, 0};
    int riporti = 0;
    QHash<QString, int> paginaDi; // the page of each INIZIOn and FINEn
    for (int n = 0; n < p.size(); ++n) {
        for (const RigaTesti& r : p[n]) {
            const QStringList s = testi(r);
            for (const QString& parola : s.join(u' ').split(u' '))
                if (parola.startsWith(t("INIZIO")) || parola.startsWith(t("FINE")))
                    paginaDi.insert(parola, n);
            if (s.size() == 8 && s[0].contains(u',')) {
                somme[0] += numero(s[4]);
                somme[1] += numero(s[5]);
                somme[2] += s[6] == t("-----------") ? 0 : numero(s[6]);
                somme[3] += s[7] == t("-----------") ? 0 : numero(s[7]);
            } else if (!s.isEmpty() && s[0] == t("A   r i p o r t a r e")) {
                ASSERT_EQ(s.size(), 5) << s.join(u'|').toStdString();
                ++riporti;
                for (int i = 0; i < 4; ++i) {
                    riportate[i] = numero(s[i + 1]);
                    EXPECT_NEAR(riportate[i], somme[i], 0.001) << "pagina " << n + 1 << ", colonna " << i;
                    EXPECT_GE(riportate[i], 0);
                }
            } else if (!s.isEmpty() && s[0] == t("R i p o r t o")) {
                ASSERT_EQ(s.size(), 5) << s.join(u'|').toStdString();
                for (int i = 0; i < 4; ++i)
                    EXPECT_DOUBLE_EQ(numero(s[i + 1]), riportate[i]) << "pagina " << n + 1;
            }
        }
    }
    EXPECT_GE(riporti, 2);
    EXPECT_EQ(riporti, p.size() - 1) << "every page but the last carries its totals";
    int aCavallo = 0;
    for (int k = 1; k <= 40; ++k) {
        ASSERT_TRUE(paginaDi.contains(t("INIZIO%1").arg(k)) && paginaDi.contains(t("FINE%1").arg(k))) << k;
        if (paginaDi.value(t("FINE%1").arg(k)) > paginaDi.value(t("INIZIO%1").arg(k)))
            ++aCavallo;
    }
    EXPECT_GE(aCavallo, 1);
}

} // namespace

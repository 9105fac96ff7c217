// The project cost summary, checked on its page records: the amounts by group, the aliquots and the
// general-expense charges, the cost summary, the labour share and the men-days of a job made by hand.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "print/SpoolStampa.h"
#include "quantities/StampaSicurezza.h"
#include "support/Archivi.h"
#include "support/PagineSpool.h"

#include <gtest/gtest.h>

using namespace lvx;
using test::RigaTesti;
namespace sc = lvx::sicurezza;

namespace {

// Converts UTF-8 literals, so expected texts with accents or "€" compare equal to the QString rows
// read from the page.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Each test gets a new job in a temporary folder with an empty settings file, two works items and
// one safety item. The inputs are fixed so that every figure on the page can be traced by hand.
class QuadroEconomico : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty lvx.ini is written first, so the settings object is built on a file that
        // exists.
        test::scriviFile(c.percorso(t("lvx.ini")), "");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        percorso = test::creaLavoro(c.percorso(t("Q.LVX")));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
        // Amounts print with dot thousands and comma decimals, so 1000000 appears as 1.000.000,00
        // in the expected rows.
        formati.App_Imp_Sta = t("#,##0.00");
        // E1 and I1 of section "1" go to groups 1 and 2, and S1 of section "2" goes to group 1.
        // That is why the safety figures show only on the SETTORE EDILE row.
        voce("1", "E1", "1");
        voce("1", "I1", "2");
        voce("2", "S1", "1");
        // Works 1.000.000,00 (labour 200.000,00), safety 20.000,00 (labour 5.000,00).
        riga("1", "E1", 1, 500000, 100000);
        riga("1", "E1", 2, 300000, 50000);
        riga("1", "I1", 1, 200000, 50000);
        riga("2", "S1", 1, 20000, 5000);

        ingressi.tipologia = 1;  // A2
        ingressi.natura = 0;     // building works
        ingressi.difficolta = 1; // site B
        ingressi.rischio = 1;    // medium
        ingressi.amianto = true;
        ingressi.ribasso = 10;
        // Squad members are given as {count, hourly rate}. The first three make the four-man squad
        // whose day cost divides group 1's labour, and the last two make the two-man squad for
        // group 2.
        ingressi.squadra[sc::OpSpec] = {1, 20};
        ingressi.squadra[sc::OpQual] = {2, 18};
        ingressi.squadra[sc::ManSpec] = {1, 15};
        ingressi.squadra[sc::L5] = {1, 22};
        ingressi.squadra[sc::L3] = {1, 19};
    }
    // Adds a price-list item with its section, code, unit "m" and group; the other positional
    // fields are null or 1.
    void voce(const char* sezione, const char* codice, const char* gruppo) {
        ASSERT_TRUE(db->aggiungi(tabelle::Epu, {t(sezione), t(codice), t("voce"), QVariant(), QVariant(), t("m"), 1.0,
                                                QVariant(), QVariant(), QVariant(), t(gruppo), 1.0}));
    }
    void riga(const char* sezione, const char* codice, int progr, double importo, double manodopera) {
        // A bill line with the given amount and labour; progr also fills the tenth field as a
        // double. The ten nulls after it pad the record to twenty fields.
        QVariantList v{1, t(sezione), t(codice), progr, t("riga"), t("1"), 1.0, importo, manodopera, double(progr)};
        for (int k = 1; k <= 10; ++k)
            v << QVariant();
        ASSERT_TRUE(db->aggiungi(tabelle::Computo, v));
    }
    // The summary printed; every row of its one page as its texts joined by "|".
    QStringList stampa() {
        // A failed result or a second page fails the test, but the rows are still collected and
        // returned.
        const Esito e = StampaQuadroEconomico(spool, {*db, percorso, formati, *ini}, ingressi);
        EXPECT_TRUE(e) << test::errore(e);
        EXPECT_EQ(spool.numeroPagine(), 1);
        QStringList righe;
        for (const RigaTesti& r : test::righePagina(spool, 0)) {
            QStringList parti;
            for (const auto& [colonna, testo] : r.testi)
                parti << testo;
            righe << parti.join(u'|');
        }
        return righe;
    }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    QString percorso;
    std::unique_ptr<Archivio> db;
    FormatiNumerici formati;
    sc::Ingressi ingressi;
    stampa::SpoolStampa spool{stampa::FormatoPagina{}, c.cartella()};
};

TEST_F(QuadroEconomico, CifreDellaPagina) {
    const QStringList r = stampa();
    const QString tutto = r.join(u'\n');
    // ha needs a whole row to match. contiene finds a text anywhere, and is used where only part
    // of a row is checked.
    const auto ha = [&](const char* riga) { return r.contains(t(riga)); };
    const auto contiene = [&](const char* testo) { return tutto.contains(t(testo)); };
    SCOPED_TRACE(tutto.toStdString());

    // A. By group, zero amounts blank; the totals over all groups.
    EXPECT_TRUE(ha("SETTORE EDILE|800.000,00|150.000,00|20.000,00|5.000,00"));
    EXPECT_TRUE(ha("SETTORE IMPIANTI|200.000,00|50.000,00"));
    EXPECT_TRUE(ha("COMPLESSIVI|1.000.000,00|200.000,00|20.000,00|5.000,00"));
    // B. Aliquots: A2 class 3, site B of building works, medium risk, one extra condition.
    EXPECT_TRUE(ha("ALIQUOTA APPLICABILE:|Tab. 1 - Percentuale di base|A2/3|21,5%"));
    EXPECT_TRUE(ha("Tab. 2 - Incremento per difficoltà operative|B/1|8,0%"));
    EXPECT_TRUE(ha("Tab. 3 - Incremento per livello di rischio|Medio|10,0%"));
    EXPECT_TRUE(ha("Tab. 4 - Altri incrementi|T4/1|10,0%"));
    // 21,5 raised by 8 + 10 + 10 = 28%: 21,5 x 1,28 = 27,52.
    EXPECT_TRUE(ha("Psg =|27,52"));
    // 1.000.000 / 1,265 = 790.513,83, and times 0,15 that gives 118.577,08. Taking 27,52% of that
    // gives the 32.632,41 of the next row, and 32.632,41 over 1.000.000 is 3,26324%.
    EXPECT_TRUE(ha("SPESE GENERALI = (1.000.000,00 : 1,265 x 0,15) = 118.577,08"));
    EXPECT_TRUE(ha("ONERI NELLE S.G. = 118.577,08 x Psg = 32.632,41"));
    EXPECT_TRUE(ha("% ONERI SICUREZZA SUI LAVORI LORDI = 3,26324%"));
    // C. The cost summary.
    EXPECT_TRUE(ha("IMPORTO LAVORI AL LORDO DI ONERI E MANODOPERA|1.000.000,00"));
    EXPECT_TRUE(ha("IMPORTO ONERI NELLE SPESE GENERALI|32.632,41"));
    // 1.000.000 less the 32.632,41 of charges and the 200.000 of works labour. Its 10% is
    // 76.736,76, which leaves 690.630,83.
    EXPECT_TRUE(ha("IMPORTO LAVORI SOGGETTO A RIBASSO|767.367,59"));
    EXPECT_TRUE(ha("RIBASSO DI AGGIUDICAZIONE|10,0000%|76.736,76"));
    EXPECT_TRUE(ha("IMPORTO LAVORI NETTO|690.630,83"));
    EXPECT_TRUE(ha("COSTO SICUREZZA|20.000,00"));
    // 690.630,83 + 32.632,41 + 200.000 + 20.000 = 943.263,24: the charges, labour and safety cost
    // are added back after the discount.
    EXPECT_TRUE(ha("IMPORTO DI CONTRATTO|943.263,24"));
    // D.-F. Labour: 205.000 of 1.020.000.
    EXPECT_TRUE(ha("D. COSTO MANODOPERA PER NOTIFICA PRELIMINARE|205.000,00"));
    // 205.000 / 1.020.000 = 20,098%, shown as 20,10. A quarter of it is 5,02, and the threshold is
    // 20,098 - 5,0245 = 15,07.
    EXPECT_TRUE(ha("E. PERCENTUALE MINIMA MANODOPERA|20,10"));
    EXPECT_TRUE(ha("F. FASE SPERIMENTALE TOLLERANZA 20,10 x 25%|5,02"));
    EXPECT_TRUE(contiene("SOGLIA MINIMA|15,07"));
    // G. Squads and men-days: 150.000 / 718,52 x 4 and 50.000 / 414,92 x 2, each rounded up.
    EXPECT_TRUE(ha("2 Operaio qualificato (18 x 1,265 x 2) = 45,54"));
    // 20 x 1,265 + 45,54 + 15 x 1,265 = 89,815 an hour. The day is taken from the unrounded
    // figure: 89,815 x 8 = 718,52, not 89,82 x 8.
    EXPECT_TRUE(ha(" TOTALE SQUADRA = 89,82 €/h - GIORNALIERO 89,82 x 8 = 718,52 €/g"));
    EXPECT_TRUE(ha("1 Operaio qualificato (19 x 1,265 x 1) = 24,04"));
    // 208,76 x 4 = 835,05 is rounded up to 836, and 120,51 x 2 = 241,02 to 242. Only each group's
    // works labour is divided, not the 5.000 of safety labour.
    EXPECT_TRUE(ha(" UOMINI GIORNO = 150.000,00 / 718,52 = GIORNI 208,76 x 4 uomini/giorno  = 836"));
    EXPECT_TRUE(ha(" UOMINI GIORNO = 50.000,00 / 414,92 = GIORNI 120,51 x 2 uomini/giorno  = 242"));
    EXPECT_TRUE(ha(" TOTALE UOMINI GIORNO = 1078"));
}

TEST_F(QuadroEconomico, ConTutteLeCondizioniStaInUnaPagina) {
    // These are added to the asbestos condition, so Tab. 4 gets three rows and the increments
    // reach 48%.
    ingressi.demolizioni = ingressi.prefabbricati = true;
    const QStringList r = stampa();
    EXPECT_TRUE(r.contains(t("Tab. 4 - Altri incrementi|T4/1|10,0%")));
    EXPECT_TRUE(r.contains(t("T4/2|10,0%")));
    EXPECT_TRUE(r.contains(t("T4/3|10,0%")));
    EXPECT_TRUE(r.contains(t("Psg =|31,82"))); // 21,5 x 1,48
    // Nothing runs off the page: the last row, 11 points tall, ends inside the printable area.
    const QList<RigaTesti> righe = test::righePagina(spool, 0);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_TRUE(righe.last().contiene(t(" TOTALE UOMINI GIORNO = 1078")));
    // The last row's bottom, its index plus one and a half row units, must stay below the
    // printable height.
    EXPECT_LT((righe.last().riga + 1.5) * spool.unitaRiga(), spool.altezzaStampabile());
}

TEST_F(QuadroEconomico, DueStampeUgualiSenzaModifiche) {
    // The second print into the same spool must reproduce page 0 record for record, so nothing may
    // carry over from the first run.
    stampa();
    const QStringList prima = test::recordPagina(spool, 0);
    stampa();
    EXPECT_EQ(test::recordPagina(spool, 0), prima);
}

TEST_F(QuadroEconomico, LavoriSonoLaSezioneInTestaAllElenco) {
    // "2" listed before "1": the works are the 20.000,00 of section "2", class 1 of A2.
    ASSERT_TRUE(db->esegui(t("UPDATE Sezioni SET ID = 9 WHERE Sezione = '1'")));
    const QStringList r = stampa();
    SCOPED_TRACE(r.join(u'\n').toStdString());
    EXPECT_TRUE(r.contains(t("COMPLESSIVI|20.000,00|5.000,00")));
    // With 20.000 as the works amount, the base aliquot changes from class 3's 21,5% to class 1's
    // 34,0%.
    EXPECT_TRUE(r.contains(t("ALIQUOTA APPLICABILE:|Tab. 1 - Percentuale di base|A2/1|34,0%")));
    EXPECT_TRUE(r.contains(t("SPESE GENERALI = (20.000,00 : 1,265 x 0,15) = 2.371,54")));
}

TEST_F(QuadroEconomico, SenzaLavoriLaPercentualeEZero) {
    ASSERT_TRUE(db->svuota(tabelle::Computo));
    // Resetting the inputs empties the squads and drops every condition.
    ingressi = {};
    const QStringList r = stampa();
    SCOPED_TRACE(r.join(u'\n').toStdString());
    // With no works the percentages print as zero.
    EXPECT_TRUE(r.contains(t("% ONERI SICUREZZA SUI LAVORI LORDI = 0,00000%")));
    EXPECT_TRUE(r.contains(t("E. PERCENTUALE MINIMA MANODOPERA|0,00")));
    // Empty squads are valued at 10 an hour, and no labour makes no men-days.
    EXPECT_TRUE(r.contains(t(" TOTALE SQUADRA = 10,00 €/h - GIORNALIERO 10,00 x 8 = 80,00 €/g")));
    EXPECT_TRUE(r.contains(t(" TOTALE UOMINI GIORNO = 0")));
}

TEST(NomePdfSicurezza, PercorsoDelLavoroSenzaEstensione) {
    // Only the extension is replaced, by "_SIC.pdf"; the folder and the name stay as they are.
    EXPECT_EQ(nomePdfSicurezza(t("/lavori/Scuola.LVX")), t("/lavori/Scuola_SIC.pdf"));
}

} // namespace

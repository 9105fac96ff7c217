// The bill-of-quantities report, checked on its page records: the carried totals, the block, section
// and coding summaries against the bill, items that must not split, revaluation, the variant, the page
// list.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "generatori/GeneratoreLavori.h"
#include "input/Numeri.h"
#include "print/SpoolStampa.h"
#include "quantities/StampaComputo.h"
#include "support/Archivi.h"
#include "support/PagineSpool.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lvx;
using test::RigaTesti;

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

// All the text rows of a closed report, page by page.
QList<QList<RigaTesti>> pagine(const stampa::SpoolStampa& spool) {
    QList<QList<RigaTesti>> p;
    for (int i = 0; i < spool.numeroPagine(); ++i)
        p.append(test::righePagina(spool, i));
    return p;
}

// The texts of a row that ends with a label, as numbers from the right: the last text, the one before...
double daDestra(const RigaTesti& r, int posizione) { return numero(r.testi[r.testi.size() - 1 - posizione].second); }

class StampaDiProva : public ::testing::Test {
protected:
    void SetUp() override { ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini"))); }

    Esito stampa(Archivio& lavoro, const OpzioniComputo& o, Archivio* confronto = nullptr) {
        return StampaComputo(spool, {lavoro, lavoro.percorso(), formati, *ini}, o, confronto);
    }

    test::CartellaTemporanea c;
    std::unique_ptr<FileIni> ini;
    FormatiNumerici formati = formatiDiProva();
    stampa::SpoolStampa spool{stampa::FormatoPagina{}, c.cartella()};
};

// A generated job of several blocks and many pages: every figure the report carries or totals agrees
// with the running sums of what it printed, and the summaries with the bill.
TEST_F(StampaDiProva, RiportiTotaliDiBloccoERiepiloghiConcordanoConIlComputo) {
    const QString percorso = c.percorso(t("G.LVX"));
    ASSERT_TRUE(generatori::generaLavoro(percorso, {600, 0, 7}));
    auto lavoro = test::apri(percorso, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(lavoro);
    const Esito e = stampa(*lavoro, {});
    ASSERT_TRUE(e) << test::errore(e);
    const auto p = pagine(spool);
    ASSERT_GT(p.size(), 10);

    double corrente = 0, riportato = 0, sommaBlocchi = 0;
    int riporti = 0, blocchi = 0;
    std::optional<double> totaleComputo;
    for (const auto& pagina : p) {
        for (const RigaTesti& r : pagina) {
            if (r.contiene(t("R i p o r t o"))) {
                EXPECT_DOUBLE_EQ(daDestra(r, 1), riportato);
                EXPECT_DOUBLE_EQ(daDestra(r, 1), arrotondaDecimali(corrente, 2));
            } else if (r.contiene(t("Totale")) && r.testi.size() >= 6) {
                corrente += daDestra(r, 1);
            } else if (r.contiene(t("A   r i p o r t a r e"))) {
                riportato = daDestra(r, 1);
                EXPECT_DOUBLE_EQ(riportato, arrotondaDecimali(corrente, 2));
                ++riporti;
            } else if (r.contiene(t("TOTALE")) && !r.contiene(t("TOTALE COMPUTO"))) {
                EXPECT_DOUBLE_EQ(daDestra(r, 1), arrotondaDecimali(corrente, 2));
                sommaBlocchi += corrente;
                corrente = 0;
                ++blocchi;
            } else if (r.contiene(t("TOTALE COMPUTO")) && !totaleComputo) {
                totaleComputo = daDestra(r, 0);
            }
        }
    }
    EXPECT_GT(riporti, 5);
    EXPECT_GT(blocchi, 1);
    // The hub's total: the sum of the lines' stored amounts.
    auto somma = lavoro->interroga(t("SELECT sum(Importo) FROM Computo"));
    ASSERT_TRUE(somma && somma->next());
    const double lavori = somma->value(0).toDouble();
    ASSERT_TRUE(totaleComputo);
    // The block summary adds the items as printed; the section and coding summaries add the stored line
    // amounts, the hub's total, which the printed items round to the cent.
    EXPECT_DOUBLE_EQ(*totaleComputo, arrotondaDecimali(sommaBlocchi, 2));
    EXPECT_NEAR(sommaBlocchi, lavori, 0.005 * lavoro->contaRighe(t("EPU")).valoreOppure(0));
    // The section summary (the second total) gives the hub's total.
    int totali = 0;
    for (const auto& pagina : p)
        for (const RigaTesti& r : pagina)
            if (r.contiene(t("TOTALE COMPUTO")) && ++totali == 2) {
                EXPECT_DOUBLE_EQ(daDestra(r, 1), arrotondaDecimali(lavori, 2));
            }
    EXPECT_GE(totali, 3); // and at least one coding summary
}

// A small job made by hand, for the figures of the summaries and the order of the items.
class LavoroAMano : public StampaDiProva {
protected:
    void SetUp() override {
        StampaDiProva::SetUp();
        db = test::apri(test::creaLavoro(c.percorso(t("M.LVX"))));
        ASSERT_TRUE(db);
        const auto voce = [&](const char* sezione, const char* codice, const char* desc, double prezzo, double id) {
            ASSERT_TRUE(db->aggiungi(tabelle::Epu, {t(sezione), t(codice), t(desc), QVariant(), QVariant(), t("m"),
                                                    prezzo, QVariant(), QVariant(), 1.0, t("1"), id}));
        };
        voce("A", "01.A02.003", "Scavo", 10, 1);
        voce("A", "01.B01", "Rinterro", 0.5, 2);
        voce("B", "02.C01", "Tubo", 4, 3);
        ASSERT_TRUE(db->aggiungi(tabelle::SezioniLavoro, {t("A"), t("Opere edili"), 1.0}));
        ASSERT_TRUE(db->esegui(t("UPDATE Blocchi SET Descrizione = 'Primo' WHERE Blocco = 1")));
        ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, {2, t("Secondo"), QVariant(), 2.0}));
    }
    // A line with its stored figures and its code in coding 1.
    void riga(int blocco, const char* sezione, const char* codice, int progr, double q, double importo,
              const char* cod1 = "") {
        QVariantList v{blocco, t(sezione), t(codice), progr, t("riga"), t("1"), q, importo, q};
        v << double(progr);
        v << (*cod1 ? QVariant(t(cod1)) : QVariant());
        for (int k = 2; k <= 10; ++k)
            v << QVariant();
        ASSERT_TRUE(db->aggiungi(tabelle::Computo, v));
    }
    void datiGenerali() {
        ASSERT_TRUE(db->esegui(t("UPDATE [Dati Generali] SET Descrizione = 'Strada', [Codifica 1] = 'Categorie', "
                                 "[Codici 1] = ?, [Tabella Codici] = ?"),
                               {t("E\tEdilizia\r\nI\tImpianti\r\n"), t("02.C01\tTB\r\n")}));
        auto n = db->contaRighe(tabelle::DatiGenerali);
        ASSERT_TRUE(n && *n == 1);
    }
    // Every text of the report, page by page, one row a line.
    QStringList testi() {
        QStringList righe;
        for (const auto& pagina : pagine(spool))
            for (const RigaTesti& r : pagina) {
                QStringList parti;
                for (const auto& [colonna, testo] : r.testi)
                    parti << testo;
                righe << parti.join(u'|');
            }
        return righe;
    }

    std::unique_ptr<Archivio> db;
};

TEST_F(LavoroAMano, RiepiloghiPerBloccoSezioneECodificaConIlNonCodificato) {
    datiGenerali();
    riga(1, "A", "01.A02.003", 1, 2, 20, "E");
    riga(1, "A", "01.A02.003", 2, 1, 10, "Z"); // a code the coding does not list
    riga(1, "B", "02.C01", 1, 5, 20, "I");
    riga(2, "A", "01.B01", 1, 100, 50);        // no code
    OpzioniComputo o;
    o.completa = false;
    const Esito e = stampa(*db, o);
    ASSERT_TRUE(e) << test::errore(e);
    const QStringList r = testi();
    const auto ha = [&](const char* riga) { return r.contains(t(riga)); };
    // By block, with the shares of the total of 100.
    EXPECT_TRUE(ha("1 - Primo|50,00|(50,00)")) << r.join(u'\n').toStdString();
    EXPECT_TRUE(ha("2 - Secondo|50,00|(50,00)"));
    EXPECT_TRUE(ha("TOTALE COMPUTO|100,00"));
    // By section: a section missing from the job's table still counts, under its code.
    EXPECT_TRUE(ha("Opere edili|80,00|(103,00)"));
    EXPECT_TRUE(ha("B|20,00|(5,00)"));
    EXPECT_TRUE(ha("TOTALE COMPUTO|100,00|(108,00)"));
    // By coding: the listed codes, then what is outside the list; lines without a code are not shown.
    EXPECT_TRUE(r.join(u'\n').contains(t("Categorie"))) << r.join(u'\n').toStdString();
    EXPECT_TRUE(ha("E - Edilizia|20,00|(20,00)|(40,00)"));
    EXPECT_TRUE(ha("I - Impianti|20,00|(20,00)|(40,00)"));
    EXPECT_TRUE(ha("non codificato|10,00|(10,00)|(20,00)"));
    EXPECT_TRUE(ha("Totale|50,00"));
    EXPECT_TRUE(ha("TOTALE COMPUTO|50,00"));
}

TEST_F(LavoroAMano, ImportiTuttiAZeroNonDividonoPerZero) {
    datiGenerali();
    riga(1, "A", "01.A02.003", 1, 0, 0, "E");
    OpzioniComputo o;
    o.completa = false;
    const Esito e = stampa(*db, o);
    ASSERT_TRUE(e) << test::errore(e);
    for (const QString& r : testi())
        EXPECT_FALSE(r.contains(t("nan")) || r.contains(t("inf"))) << r.toStdString();
}

// Lines of items missing from the price list, and of one item written in two cases, come out one item
// each, whatever order they were typed in.
TEST_F(LavoroAMano, LeVociNonSiSpezzanoEICodiciNonBadanoAlleMaiuscole) {
    datiGenerali();
    riga(1, "A", "X.2", 1, 1, 0);
    riga(1, "A", "X.1", 1, 1, 0);
    riga(1, "A", "X.2", 2, 1, 0);
    riga(1, "A", "01.b01", 1, 1, 0.5);
    riga(1, "A", "X.1", 2, 1, 0);
    riga(1, "A", "01.B01", 2, 3, 1.5);
    OpzioniComputo o;
    o.riepiloghi = false;
    o.copertina = false;
    const Esito e = stampa(*db, o);
    ASSERT_TRUE(e) << test::errore(e);
    QStringList totali;
    for (const QString& r : testi())
        if (r.startsWith(t("Totale|")))
            totali << r;
    // Three items: the two missing ones (by code), then 01.B01 with its four units at 0,50.
    EXPECT_EQ(totali.join(u'\n').toStdString(), "Totale||2,000|2,000|0,00|0,00|2,00\nTotale||2,000|2,000|0,00|0,00|2,00\n"
                                                 "Totale|m|4,000|4,000|0,50|2,00|4,00");
}

TEST_F(LavoroAMano, RivalutazioneDelCinquePerCentoSuCinquantaCentesimi) {
    datiGenerali();
    riga(1, "A", "01.B01", 1, 10, 5);
    OpzioniComputo o;
    o.rivalutazione = t("5");
    o.copertina = false;
    ASSERT_TRUE(stampa(*db, o));
    // 0,50 x 1,05 = 0,525, which rounds to 0,53; ten units make 5,30.
    EXPECT_TRUE(testi().contains(t("Totale|m|10,000|10,000|0,53|5,30|10,50"))) << testi().join(u'\n').toStdString();
    o.rivalutazione = t("cinque");
    const Esito e = stampa(*db, o);
    ASSERT_FALSE(e);
    EXPECT_TRUE(e.errore().descrizione.contains(t("cinque")));
}

TEST_F(LavoroAMano, VarianteControUnaCopiaConUnaRigaCambiata) {
    datiGenerali();
    riga(1, "A", "01.A02.003", 1, 2, 20);
    riga(1, "B", "02.C01", 1, 5, 20);
    db.reset();
    ASSERT_TRUE(QFile::copy(c.percorso(t("M.LVX")), c.percorso(t("Prima.LVX"))));
    db = test::apri(c.percorso(t("M.LVX")));
    ASSERT_TRUE(db->esegui(t("UPDATE Computo SET Quant = 7.5 WHERE Voce = '02.C01'")));
    auto prima = test::apri(c.percorso(t("Prima.LVX")), Archivio::Modo::SolaLettura);
    const Esito e = stampa(*db, {}, prima.get());
    ASSERT_TRUE(e) << test::errore(e);
    const QStringList r = testi();
    EXPECT_TRUE(r.contains(t("PERIZIA DI VARIANTE")));
    // The changed item: 5 before, 7,5 now; the other: no difference.
    const qsizetype tubo = r.indexOf(t("Totale|m|7,500|7,500|4,00|20,00|5,00"));
    ASSERT_GE(tubo, 0) << r.join(u'\n').toStdString();
    EXPECT_EQ(r[tubo + 1], t("Previsto precedente computo|m|5,000"));
    EXPECT_EQ(r[tubo + 2], t("Differenza|m|2,500"));
    const qsizetype scavo = r.indexOf(t("Totale|m|2,000|2,000|10,00|20,00|2,00"));
    ASSERT_GE(scavo, 0);
    EXPECT_EQ(r[scavo + 2], t("Differenza|m|0,000"));
}

TEST_F(LavoroAMano, CodiciDiStampaDallaTabellaEDallaScelta) {
    datiGenerali();
    riga(1, "A", "01.A02.003", 1, 1, 10);
    riga(1, "B", "02.C01", 1, 1, 4);
    OpzioniComputo o;
    o.numerazioneArticoli = false;
    o.codiceElenco = false;
    o.riepiloghi = false;
    ASSERT_TRUE(stampa(*db, o));
    const QString tutto = testi().join(u'\n');
    EXPECT_TRUE(tutto.contains(t("1|A02.003|"))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(t("2|TB|"))) << tutto.toStdString();
}

// Pages left out of the list are laid out all the same: the pages printed are those of the whole report.
TEST_F(StampaDiProva, LePagineScelteSonoQuelleDellaStampaIntera) {
    const QString percorso = c.percorso(t("G.LVX"));
    ASSERT_TRUE(generatori::generaLavoro(percorso, {300, 0, 3}));
    auto lavoro = test::apri(percorso, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(stampa(*lavoro, {}));
    QList<QStringList> intere;
    for (int i = 0; i < spool.numeroPagine(); ++i)
        intere << test::recordPagina(spool, i, true);
    ASSERT_GT(intere.size(), 6);

    OpzioniComputo o;
    o.pagine = t("2, 4-5");
    stampa::SpoolStampa scelte{stampa::FormatoPagina{}, c.cartella()};
    ASSERT_TRUE(StampaComputo(scelte, {*lavoro, lavoro->percorso(), formati, *ini}, o, nullptr));
    ASSERT_EQ(scelte.numeroPagine(), 4); // the cover, pages 2, 4 and 5
    const int numeri[] = {0, 2, 4, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(test::recordPagina(scelte, i, true), intere[numeri[i]]) << "pagina " << numeri[i];

    for (const char* errata : {"5-2", "3-", "due", "2;4"}) {
        o.pagine = t(errata);
        const Esito e = StampaComputo(scelte, {*lavoro, lavoro->percorso(), formati, *ini}, o, nullptr);
        ASSERT_FALSE(e) << errata;
        EXPECT_TRUE(e.errore().descrizione.startsWith(t("Indicazione pagine di stampa errata"))) << errata;
    }
}

TEST_F(LavoroAMano, SenzaImportiESenzaStima) {
    datiGenerali();
    riga(1, "A", "01.A02.003", 1, 2, 20);
    OpzioniComputo o;
    o.senzaImporti = true;
    ASSERT_TRUE(stampa(*db, o));
    QStringList r = testi();
    EXPECT_TRUE(r.contains(t("Totale|m|2,000|2,000|10,00"))) << r.join(u'\n').toStdString();
    EXPECT_FALSE(r.join(u'\n').contains(t("TOTALE|")));
    EXPECT_TRUE(r.contains(t("TOTALE COMPUTO|20,00"))); // the summaries still print
    o = {};
    o.stima = false;
    ASSERT_TRUE(stampa(*db, o));
    r = testi();
    EXPECT_TRUE(r.contains(t("COMPUTO METRICO")));
    EXPECT_TRUE(r.contains(t("Totale|m|2,000|2,000")));
    EXPECT_FALSE(r.join(u'\n').contains(t("TOTALE")));
}

} // namespace

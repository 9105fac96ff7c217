// The document windows' numbers and texts: the number lists over books with gaps, reading a number's
// texts with the default signatures, saving them, and the statement's own texts over the register's.
#include "accounting/LibriMisure.h"
#include "base/FileIni.h"
#include "documents/TestiDocumento.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"

#include <gtest/gtest.h>

using namespace lvx;
namespace td = testoDocumento;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

class TestiDocumenti : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(cartella.percorso(t("D.LVX"))));
        ASSERT_TRUE(db);
        ini = std::make_unique<FileIni>(cartella.percorso(t("lvx.ini")));
        ASSERT_TRUE(ini->ScriviIni(t("Firme Libretto"), t("destra"), t("Il Direttore dei Lavori")));
        ASSERT_TRUE(ini->ScriviIni(t("Firme Libretto"), t("centro"), t("Il R.U.P.")));
        ASSERT_TRUE(ini->ScriviIni(t("Firme Libretto"), t("sinistra"), t("L'Impresa")));
        ASSERT_TRUE(ini->ScriviIni(t("Firme Registro"), t("centro"), t("Il Collaudatore")));
    }
    void misura(TipoLibretto tipo, int libretto, int numero) {
        ASSERT_TRUE(db->aggiungi(tabellaLibretto(tipo), test::rigaMisura(libretto, numero, t("1"), t("A.01"))));
    }
    static QStringList testi(int numero, std::initializer_list<std::pair<int, const char*>> valori = {}) {
        QStringList l(td::Quanti);
        l[td::Numero] = QString::number(numero);
        for (const auto& [i, v] : valori)
            l[i] = t(v);
        return l;
    }

    test::CartellaTemporanea cartella;
    std::unique_ptr<Archivio> db;
    std::unique_ptr<FileIni> ini;
};

TEST_F(TestiDocumenti, NumeriConLacune) {
    struct Caso {
        const char* nome;
        QList<int> misura, corpo;
        QList<int> libretti, altri;
    };
    const Caso casi[] = {
        {"nessuna misura", {}, {}, {}, {}},
        {"1, 2 a misura e 3 a corpo", {1, 2}, {3}, {1, 2, 3}, {1, 2, 3}},
        {"1, 5 a misura e 3 a corpo", {1, 5}, {3}, {1, 3, 5}, {1, 2, 3, 4, 5}},
        {"1, 2 a misura e 5 a corpo", {1, 2}, {5}, {1, 2, 5}, {1, 2, 3, 4, 5}},
        {"lo stesso libretto nei due tipi", {2}, {2, 1}, {1, 2}, {1, 2}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const TabellaSchema* tabella : {&tabelle::LibrettoMisure, &tabelle::LavoriACorpo})
            ASSERT_TRUE(db->svuota(*tabella));
        int numero = 0;
        for (const int l : c.misura)
            misura(TipoLibretto::Misura, l, ++numero);
        for (const int l : c.corpo)
            misura(TipoLibretto::Corpo, l, ++numero);
        EXPECT_EQ(numeriDocumento(*db, TipoDocumento::Libretto).valoreOppure(QList<int>{-1}), c.libretti);
        for (const TipoDocumento tipo : {TipoDocumento::Registro, TipoDocumento::Sal, TipoDocumento::Sommario})
            EXPECT_EQ(numeriDocumento(*db, tipo).valoreOppure(QList<int>{-1}), c.altri);
    }
}

TEST_F(TestiDocumenti, RicercaEMemorizza) {
    TestiDocumento libretto(TipoDocumento::Libretto);
    // A number without texts: the signature captions from the settings, everything else as shown.
    QStringList l = testi(1, {{td::Titolo, "Scuola media"}, {td::Relazione, "Relazione"}, {td::FirmaSinistra, "vecchia"},
                              {td::NomeSinistra, "Rossi"}});
    ASSERT_TRUE(libretto.ricerca(*db, *ini, l));
    EXPECT_EQ(l, testi(1, {{td::Titolo, "Scuola media"}, {td::Relazione, "Relazione"},
                           {td::FirmaSinistra, "Il Direttore dei Lavori"}, {td::NomeSinistra, "Rossi"},
                           {td::FirmaCentro, "Il R.U.P."}, {td::FirmaDestra, "L'Impresa"}}));

    // Saved: input 4 goes to "Firma destra" (it prints on the left), an empty title is Null.
    l[td::DataStampa] = t("14/12/2026");
    l[td::Titolo].clear();
    ASSERT_TRUE(libretto.memorizza(*db, l));
    const auto riga = db->cerca(tabelle::StampaLibretti.nome(), {1});
    ASSERT_TRUE(riga && *riga);
    const Record& r = **riga;
    EXPECT_EQ(r.valori.value(4).toString(), t("Il Direttore dei Lavori"));
    EXPECT_EQ(r.valori.value(8).toString(), t("L'Impresa"));
    EXPECT_TRUE(r.valori.value(2).isNull());
    EXPECT_EQ(dataDaArchivio(r.valori.value(1)), QDate(2026, 12, 14));

    // Read back whole, whatever the inputs showed; another number keeps them but its captions.
    QStringList letti = testi(1, {{td::Titolo, "altro"}});
    ASSERT_TRUE(libretto.ricerca(*db, *ini, letti));
    EXPECT_EQ(letti, l);
    letti[td::Numero] = t("2");
    ASSERT_TRUE(libretto.ricerca(*db, *ini, letti));
    EXPECT_EQ(letti[td::Relazione], t("Relazione"));
    EXPECT_EQ(letti[td::FirmaCentro], t("Il R.U.P."));

    // No number: refused, as the window beeps.
    QStringList vuoti = testi(0);
    vuoti[td::Numero].clear();
    const auto senza = libretto.ricerca(*db, *ini, vuoti);
    ASSERT_FALSE(senza);
    EXPECT_EQ(senza.errore().numero, LegameRecord::erroreChiaveVuota);
}

// The statement keeps its own texts; a number it has none for shows the register's, and without those
// the register's default captions (a missing key is an empty caption).
TEST_F(TestiDocumenti, TestiDelSalERiservaDelRegistro) {
    TestiDocumento registro(TipoDocumento::Registro);
    TestiDocumento sal(TipoDocumento::Sal);
    TestiDocumento sommario(TipoDocumento::Sommario);
    ASSERT_TRUE(registro.memorizza(*db, testi(1, {{td::Titolo, "Registro 1"}, {td::FirmaCentro, "RUP"}})));

    QStringList l = testi(1);
    ASSERT_TRUE(sal.ricerca(*db, *ini, l));
    EXPECT_EQ(l[td::Titolo], t("Registro 1"));
    l[td::Titolo] = t("SAL 1");
    ASSERT_TRUE(sal.memorizza(*db, l));
    QStringList ancora = testi(1);
    ASSERT_TRUE(sal.ricerca(*db, *ini, ancora));
    EXPECT_EQ(ancora[td::Titolo], t("SAL 1"));

    // The summary shares the register's texts, untouched by the statement's.
    QStringList s = testi(1);
    ASSERT_TRUE(sommario.ricerca(*db, *ini, s));
    EXPECT_EQ(s[td::Titolo], t("Registro 1"));

    QStringList nuovo = testi(2, {{td::FirmaSinistra, "x"}});
    ASSERT_TRUE(sal.ricerca(*db, *ini, nuovo));
    EXPECT_EQ(nuovo[td::FirmaSinistra], QString());
    EXPECT_EQ(nuovo[td::FirmaCentro], t("Il Collaudatore"));
}

} // namespace

// What the contract window edits: every field of "Appalto" either shown or carried over, the one row read
// and saved through the record binder, and the lists' positions as they are stored.
#include "accounting/SchedaAppalto.h"
#include "archive/Archivio.h"
#include "state/DatiAppalto.h"
#include "support/Archivi.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Converts a UTF-8 literal to a QString, so field names and expected texts compare as Qt strings.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// The Appalto fields that no box of the window binds; the first test requires that none of them is
// bound and that they make up the rest of the table's fields.
const QStringList nascosti{t("Figure"),    t("II_Param"),  t("III_Param"),  t("Natura_lavori"),  t("I_Corr"),
                           t("II_Corr"),   t("II_Param1"), t("III_Param1"), t("Natura_lavori1"), t("I_Corr1"),
                           t("II_Corr1")};

// Every box's field must exist in the table and be bound only once. Bound plus unbound names must
// then equal the 47 fields, so each field is either shown or carried over.
TEST(SchedaAppalto, OgniCampoMostratoOPortatoImmutato) {
    const DefinizioneTabella* d = tabelle::Appalto.definizione();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->campi.size(), 47);
    QSet<QString> legati;
    for (const CasellaAppalto& c : caselleAppalto()) {
        EXPECT_GE(d->indiceCampo(t(c.campo)), 0) << c.campo;
        EXPECT_FALSE(legati.contains(t(c.campo))) << c.campo;
        legati.insert(t(c.campo));
    }
    for (const QString& n : nascosti)
        EXPECT_FALSE(legati.contains(n)) << n.toStdString();
    EXPECT_EQ(legati.size() + nascosti.size(), d->campi.size());
}

TEST(SchedaAppalto, PosizioniDelleListe) {
    // Stored reduction modes: "1" and "2" map to positions 0 and 1, and anything else (empty, "0",
    // out of range or not a number) falls to position 2.
    const struct {
        const char* testo;
        int modo;
    } modi[] = {{"1", 0}, {"2", 1}, {"3", 2}, {"", 2}, {"0", 2}, {"7", 2}, {"x", 2}};
    for (const auto& m : modi)
        EXPECT_EQ(posizioneModoRibasso(t(m.testo)), m.modo) << m.testo;
    // posizioneCodifica turns a stored 1-based number into a 0-based index only within the list's
    // size: "4" of 4 entries gives 3, "5" of 4 gives -1, and 0, empty, over range or letters give
    // -1.
    const struct {
        const char* testo;
        int voci, posizione;
    } codifiche[] = {{"1", 10, 0}, {"4", 4, 3}, {"5", 4, -1}, {"0", 10, -1}, {"", 10, -1}, {"11", 10, -1}, {"a", 10, -1}};
    for (const auto& c : codifiche)
        EXPECT_EQ(posizioneCodifica(t(c.testo), c.voci), c.posizione) << c.testo;
    // testoPosizione is the reverse, index plus one, so the unselected -1 is stored as "0".
    EXPECT_EQ(testoPosizione(-1), t("0"));
    EXPECT_EQ(testoPosizione(2), t("3"));
}

// Each test gets a fresh job file in its own temporary folder and the contract's record binder.
class Appalto : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(t("A.LVX"))));
        ASSERT_TRUE(db);
    }
    // Reads the single row as one text per box and reports the binder's error on failure, still
    // returning what it has.
    QStringList leggi() {
        QStringList testi;
        const auto esito = legame.LeggiRecord(*db, testi);
        EXPECT_TRUE(esito) << test::errore(esito);
        return testi;
    }
    // QStringList::value gives an empty string if the box index is out of range.
    QString testo(const QStringList& testi, const char* campo) { return testi.value(casellaAppalto(campo)); }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
    LegameRecord legame = legameAppalto();
};

// Blank titles between titled codings are listed as "-", and blank ones after the last title are
// dropped, giving three entries here.
TEST_F(Appalto, CodificheDaiTitoliSenzaITrattiniInFondo) {
    ASSERT_TRUE(db->esegui(t("UPDATE \"Dati Generali\" SET \"Codifica 1\" = 'Categorie', \"Codifica 3\" = 'Finanziamento', "
                             "\"Codifica 5\" = ''")));
    const auto voci = vociCodifiche(*db);
    ASSERT_TRUE(voci) << test::errore(voci);
    EXPECT_EQ(*voci, (QStringList{t("Categorie"), t("-"), t("Finanziamento")}));
}

// The first save adds the row; later ones edit it, leaving the fields no box shows as they were. No
// financing coding is stored as 0 and read back as none.
TEST_F(Appalto, IlRecordUnicoLettoESalvato) {
    QStringList testi = leggi();
    // One text per box of the window.
    ASSERT_EQ(testi.size(), static_cast<qsizetype>(caselleAppalto().size()));
    testi[casellaAppalto("Lavori di")] = t("Scuola primaria\nadeguamento sismico");
    testi[casellaAppalto("Importo lavori")] = t("97000");
    testi[casellaAppalto("Data consegna")] = t("15/03/2026");
    testi[casellaAppalto("Appl_ribasso")] = testoPosizione(1);
    // No financing coding: -1 becomes "0".
    testi[casellaAppalto("Codifica2")] = testoPosizione(-1);
    // A category table: tab-separated cells, each row ending in CRLF.
    testi[casellaAppalto("Categorie")] = t("OG1\tEdifici\t1000\t100\r\n");
    ASSERT_TRUE(legame.ScriviRecord(*db, testi));
    // Written straight into fields no box shows, so the second save can be checked to leave them
    // untouched.
    ASSERT_TRUE(db->esegui(t("UPDATE Appalto SET Figure = 'figure', II_Param = 3, I_Corr1 = 7, Natura_lavori1 = -2")));

    QStringList riletti = leggi();
    EXPECT_EQ(testo(riletti, "Lavori di"), t("Scuola primaria\nadeguamento sismico"));
    EXPECT_EQ(testo(riletti, "Data consegna"), t("15/03/2026"));
    EXPECT_EQ(posizioneModoRibasso(testo(riletti, "Appl_ribasso")), 1);
    // The stored "0" reads back as -1 out of 10 entries.
    EXPECT_EQ(posizioneCodifica(testo(riletti, "Codifica2"), 10), -1);
    // As the window saves: every list's position written back, 0 for none.
    riletti[casellaAppalto("Codifica2")] = testoPosizione(posizioneCodifica(testo(riletti, "Codifica2"), 10));
    riletti[casellaAppalto("Ditta app")] = t("Edil Costruzioni S.r.l.");
    ASSERT_TRUE(legame.ScriviRecord(*db, riletti));

    const auto righe = db->leggiTabella(tabelle::Appalto);
    ASSERT_TRUE(righe);
    // Two saves, one row: the second save edited the row the first added.
    ASSERT_EQ(righe->size(), 1);
    const Record& r = righe->first();
    const auto campo = [&](const char* nome) { return r.valore(tabelle::Appalto.definizione()->indiceCampo(t(nome))); };
    EXPECT_EQ(campo("Figure").toString(), t("figure"));
    EXPECT_EQ(campo("II_Param").toInt(), 3);
    EXPECT_EQ(campo("I_Corr1").toInt(), 7);
    EXPECT_EQ(campo("Natura_lavori1").toInt(), -2);
    EXPECT_EQ(campo("Ditta app").toString(), t("Edil Costruzioni S.r.l."));
    EXPECT_EQ(r.valore(campi::appalto::Codifica2).toInt(), 0);
    // Zero is stored as a value, not as null, yet numeroCodifica still reports no coding.
    EXPECT_FALSE(r.valore(campi::appalto::Codifica2).isNull());
    EXPECT_FALSE(numeroCodifica(r.valore(campi::appalto::Codifica2)));
    EXPECT_EQ(r.valore(campi::appalto::ApplRibasso).toString(), t("2"));
}

} // namespace

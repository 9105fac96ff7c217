// Input-box conventions and the record binder on real job tables.
#include "archive/Archivio.h"
#include "input/CampiInput.h"
#include "input/LegameRecord.h"
#include "support/Archivi.h"

#include <functional>

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Each case passes a box's tag and a typed or pasted text to testoAmmesso; a present ammesso is
// the text the box keeps after filtering, and nullopt means the whole text is refused. For
// example, "12.5" in a DOL box comes back as "12,5", while "12," in an IOL box is refused
// outright.
TEST(CampiInput, FiltroDeiTastiEDelTestoIncollato) {
    struct Caso {
        const char* tag;
        const char* testo;
        // nullopt here expects testoAmmesso to return no value at all, not an empty string.
        std::optional<const char*> ammesso;
    };
    const Caso casi[] = {
        {"DOL", "12.5", "12,5"},          // "." typed in a numeric box is ","
        {"DOL", "-12,5", "-12,5"},
        {"DOL", "12,5,", std::nullopt},   // a second ","
        {"DOL", "1.234,50", std::nullopt}, // pasted text goes through the same filter
        {"DOL", "-1-", std::nullopt},
        {"DOL", "12a", std::nullopt},
        {"DOL", "1 234", std::nullopt},
        {"IOL", "12,", std::nullopt},     // no decimals in integer boxes
        {"LOL", "-7", "-7"},
        {"COL", "0,50", "0,50"},
        {"TOL", "25/12/2011", "25/12/2011"},
        {"TOLD", "25.12.2011", std::nullopt},
        {"AOL", "Via Roma, 1 - 3°", "Via Roma, 1 - 3°"},
        {"MOL", "due\nrighe", "due\nrighe"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.testo);
        const auto r = testoAmmesso(Etichetta(QString::fromUtf8(c.tag)), QString::fromUtf8(c.testo));
        // Presence is compared first and with ASSERT, so a refused case stops before *r or
        // *c.ammesso is dereferenced.
        ASSERT_EQ(r.has_value(), c.ammesso.has_value());
        if (r) {
            EXPECT_EQ(*r, QString::fromUtf8(*c.ammesso));
        }
    }
}

// ValidaCampo runs when a box is left. It returns the text to keep, possibly rewritten, or nothing
// when the text is not valid. "25122011" in a TOLD box becomes "25/12/2011". With the tag AOLRVv,
// only "V" and "v" pass. An empty text passes unchanged in both date and numeric boxes.
TEST(CampiInput, ValidazioneAllUscita) {
    struct Caso {
        const char* tag;
        const char* testo;
        std::optional<const char*> valido;
    };
    const Caso casi[] = {
        {"AOLRVv", "V", "V"},
        {"AOLRVv", "v", "v"},
        {"AOLRVv", "x", std::nullopt},
        {"TOLD", "25122011", "25/12/2011"},
        {"TOLD", "25/12/2011", "25/12/2011"},
        {"TOLD+", "01022003", "01/02/2003"},
        {"TOLD", "1/2/2011", std::nullopt}, // day and month need two digits
        {"TOLD", "31022011", std::nullopt}, // no such day
        {"TOLD", "", ""},
        {"TOL", "12/25/2011", std::nullopt}, // never read month first
        {"DOL", "-", std::nullopt},          // a numeric box must hold a number
        {"DOL", ",", std::nullopt},
        {"DOL", "12,", "12,"},
        {"DOL", "", ""},
        {"AOL", "qualsiasi", "qualsiasi"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tag) + " '" + c.testo + "'");
        const auto r = ValidaCampo(Etichetta(QString::fromUtf8(c.tag)), QString::fromUtf8(c.testo));
        ASSERT_EQ(r.has_value(), c.valido.has_value());
        if (r) {
            EXPECT_EQ(*r, QString::fromUtf8(*c.valido));
        }
    }
}

// Builds three CampoRecord entries: two key boxes with the given tags and widths, whose third
// values are 0 and 1, and a 50-wide AOL box whose third value is 2. Only the first two feed the
// composed key in ChiaveComposta.
QList<CampoRecord> campiChiave(const char* tag1, int l1, const char* tag2, int l2) {
    return {{Etichetta(QString::fromUtf8(tag1)), l1, 0}, {Etichetta(QString::fromUtf8(tag2)), l2, 1},
            {Etichetta(QStringLiteral("AOL")), 50, 2}};
}

// Expected keys are traced from the cases. Numeric parts are right-aligned in their width: "1" in
// 4 gives "   1" and "12" in 6 gives "    12". Text parts are upper-cased, then padded or cut to
// width: "b.1" in 5 gives "B.1  " and "codice" in 3 gives "COD". A TOLD date becomes "20111225"
// and a TOLD- date of width 4 becomes "2011". A DOL "2,5" becomes "2.5" in 8 columns.
TEST(CampiInput, ChiaveComposta) {
    struct Caso {
        const char* tag1;
        int l1;
        const char* tag2;
        int l2;
        const char* a;
        const char* b;
        const char* chiave;
        bool vuota;
        int errore;
    };
    const Caso casi[] = {
        {"IOL", 4, "LOL", 6, "1", "12", "   1    12", false, 0},
        {"IOL", 4, "LOL", 6, "1234", "1", "1234     1", false, 0},
        {"IOL", 4, "LOL", 6, "12345", "1", "", false, Errore::CampoTroppoPiccolo}, // never book 1234
        {"IOL", 4, "LOL", 6, "", "", "   0     0", true, 0},                     // every key box blank
        {"IOL", 4, "LOL", 6, "", "5", "   0     5", false, 0},
        {"AOL", 1, "AOL", 5, "a", "b.1", "AB.1  ", false, 0},
        {"AOL", 1, "AOL", 3, "a", "codice", "ACOD", false, 0},
        {"TOLD", 10, "AOL", 2, "25/12/2011", "x", "20111225X ", false, 0},
        {"TOLD-", 4, "AOL", 2, "25/12/2011", "x", "2011X ", false, 0},
        {"IOL", 4, "DOL", 8, "-3", "2,5", "  -3     2.5", false, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        // The third text, "non chiave", sits in the non-key box and appears in no expected key, so
        // the key is built from the first two boxes only.
        const ChiaveComposta k = ChiaveRecord(campiChiave(c.tag1, c.l1, c.tag2, c.l2),
                                              {QString::fromUtf8(c.a), QString::fromUtf8(c.b), QStringLiteral("non chiave")}, 1);
        EXPECT_EQ(k.errore.numero, c.errore) << k.errore.descrizione.toStdString();
        // The key text is only checked when no error is expected. vuota is checked in every case:
        // a single blank part still reads as 0 but leaves vuota false.
        if (!c.errore) {
            EXPECT_EQ(k.chiave, QString::fromUtf8(c.chiave));
        }
        EXPECT_EQ(k.vuota, c.vuota);
    }
}

// Each test gets a new job archive in its own temporary folder. Changes made by one test never
// reach another.
class LegameSuLibretto : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
        ASSERT_TRUE(db);
    }
    // The measured-works book: the book and measurement numbers compose the key "Chiave", and every box
    // names its field; the two key boxes are as wide as the key's parts.
    static LegameRecord libretto() {
        // The two key boxes are added first, with the true flag and explicit widths 4 and 6. The
        // remaining boxes are added by field name only, so their tags and widths come from the
        // table, as TagELunghezzeDalloSchema checks.
        LegameRecord l(tabelle::LibrettoMisure, LegameRecord::Disposizione::ChiaveComposta);
        l.aggiungi(QStringLiteral("Libretto"), true, {}, 4);
        l.aggiungi(QStringLiteral("Misura"), true, {}, 6);
        for (const char* campo : {"Data misura", "Sezione", "Voce", "Annotazioni", "Sviluppi", "Allegati", "Codice forfait",
                                  "Categoria opere", "Codice suppl", "Data stampa", "Pagina libretto", "Numero cont",
                                  "Quant", "Importo", "MdO"})
            l.aggiungi(QString::fromUtf8(campo));
        return l;
    }
    // Uses the Diretta layout on Blocchi: the key box Blocco, 4 wide, followed by three data
    // boxes, so a text list for it holds four entries.
    static LegameRecord blocchi() {
        LegameRecord l(tabelle::Blocchi, LegameRecord::Disposizione::Diretta);
        l.aggiungi(QStringLiteral("Blocco"), true, {}, 4);
        for (const char* campo : {"Descrizione", "Importo", "ID"})
            l.aggiungi(QString::fromUtf8(campo));
        return l;
    }
    // Looks a row up by its composed key text. The EXPECT flags a failed lookup; both a failed
    // lookup and a missing row return nullopt.
    std::optional<Record> libro(const char* chiave) {
        const auto r = db->cerca(tabelle::LibrettoMisure, {QString::fromUtf8(chiave)});
        EXPECT_TRUE(r) << test::errore(r);
        return r ? *r : std::nullopt;
    }
    // valoreOppure(-1) makes a failed count show as -1, so a count check fails instead of passing
    // by chance.
    qint64 righe(const TabellaSchema& t) { return db->contaRighe(t).valoreOppure(-1); }

    test::CartellaTemporanea c;
    std::unique_ptr<Archivio> db;
};

// The two MOL boxes have length 0, while the data boxes take their lengths from the schema: 1 for
// Sezione, 14 for each DOL box.
TEST_F(LegameSuLibretto, TagELunghezzeDalloSchema) {
    const LegameRecord l = libretto();
    QStringList tag;
    QList<int> lunghezze;
    for (const CampoRecord& r : l.campi()) {
        tag << r.etichetta.testo();
        lunghezze << r.lunghezzaMassima;
    }
    EXPECT_EQ(tag.join(QLatin1Char(' ')), QStringLiteral("IOL LOL TOLD AOL AOL MOL MOL AOL AOL AOL AOL TOLD DOL DOL DOL DOL DOL"));
    EXPECT_EQ(lunghezze, (QList<int>{4, 6, 10, 1, 20, 0, 0, 50, 5, 5, 5, 10, 14, 14, 14, 14, 14}));
    // Box 0 maps to field 1. The two key boxes are 0 and 1, so box 2 is the first data box.
    EXPECT_EQ(l.campoDi(0), 1); // after the composed key
    EXPECT_TRUE(l.eCampoChiave(1));
    EXPECT_FALSE(l.eCampoChiave(2));
}

// Box i is stored in field i+1, because field 0 holds the composed key. For example, box 14
// (Quant) is read back from valore(15), and the empty box 7 from valore(8).
TEST_F(LegameSuLibretto, ScriveLeggeECancellaConNumeriVeri) {
    LegameRecord l = libretto();
    QStringList testi(17);
    testi[0] = QStringLiteral("1");
    testi[1] = QStringLiteral("12");
    const auto letto = l.LeggiRecord(*db, testi);
    ASSERT_TRUE(letto) << test::errore(letto);
    // A key that is not stored yet reads as NonTrovato. That enables saving but not deleting until
    // a write succeeds.
    EXPECT_EQ(*letto, LegameRecord::Esito::NonTrovato);
    EXPECT_TRUE(l.memorizzaAbilitato());
    EXPECT_FALSE(l.eliminaAbilitato());

    testi[2] = QStringLiteral("25/12/2011");
    testi[3] = QStringLiteral("1");
    testi[4] = QStringLiteral("a.01.001.a"); // not a key box: stored as typed
    testi[5] = QStringLiteral("Misura\ndel primo piano");
    testi[14] = QStringLiteral("1.234,500"); // Quant
    testi[15] = QStringLiteral("");          // Importo: Null
    const auto scritto = l.ScriviRecord(*db, testi);
    ASSERT_TRUE(scritto) << test::errore(scritto);
    EXPECT_TRUE(l.eliminaAbilitato());

    const auto riga = libro("   1    12");
    ASSERT_TRUE(riga);
    EXPECT_EQ(riga->valore(1).toInt(), 1);
    EXPECT_EQ(riga->valore(2).toInt(), 12);
    // The typed date "25/12/2011" is stored in ISO form, and read back in the typed form at
    // letti[2].
    EXPECT_EQ(riga->valore(3).toString(), QStringLiteral("2011-12-25"));
    EXPECT_EQ(riga->valore(5).toString(), QStringLiteral("a.01.001.a"));
    EXPECT_EQ(riga->valore(15).toDouble(), 1234.5);
    EXPECT_TRUE(riga->valore(16).isNull());
    EXPECT_TRUE(riga->valore(8).isNull()); // empty box: Null, never ""

    QStringList letti(17);
    letti[0] = QStringLiteral("1");
    letti[1] = QStringLiteral("12");
    ASSERT_EQ(l.LeggiRecord(*db, letti).valoreOppure(LegameRecord::Esito::ChiaveVuota), LegameRecord::Esito::Trovato);
    EXPECT_EQ(letti[2], QStringLiteral("25/12/2011"));
    EXPECT_EQ(letti[5], QStringLiteral("Misura\ndel primo piano"));
    // The number comes back as "1 234.5", not as typed ("1.234,500"). Writing this text again
    // keeps 1234.5, as the next check shows.
    EXPECT_EQ(letti[14], QStringLiteral("1 234.5"));
    EXPECT_EQ(letti[15], QString());

    // Saving what was read changes nothing.
    ASSERT_TRUE(l.ScriviRecord(*db, letti));
    EXPECT_EQ(libro("   1    12")->valore(15).toDouble(), 1234.5);
    // Still one row, so writing an existing key replaces the row instead of adding one.
    EXPECT_EQ(righe(tabelle::LibrettoMisure), 1);

    // A successful delete blanks every box and disables delete again.
    ASSERT_TRUE(l.CancellaRecord(*db, letti));
    EXPECT_TRUE(letti.join(QString()).isEmpty());
    EXPECT_FALSE(l.eliminaAbilitato());
    EXPECT_EQ(righe(tabelle::LibrettoMisure), 0);
}

// numero turns success into 0, so each write's outcome compares as a single error number. Every
// refusal leaves the table empty, as checked at the end.
TEST_F(LegameSuLibretto, NienteScrittoConChiaveVuotaOTroppoLungaOValoriErrati) {
    LegameRecord l = libretto();
    const auto numero = [](const Risultato<void>& r) { return r ? 0 : r.errore().numero; };
    QStringList vuota(17);
    vuota[4] = QStringLiteral("A.01");
    EXPECT_EQ(numero(l.ScriviRecord(*db, vuota)), LegameRecord::erroreChiaveVuota);
    EXPECT_EQ(l.LeggiRecord(*db, vuota).valore(), LegameRecord::Esito::ChiaveVuota);

    QStringList lunga(17);
    lunga[0] = QStringLiteral("12345");
    lunga[1] = QStringLiteral("1");
    EXPECT_EQ(numero(l.ScriviRecord(*db, lunga)), Errore::CampoTroppoPiccolo);

    QStringList errata(17);
    errata[0] = QStringLiteral("1");
    errata[1] = QStringLiteral("1");
    errata[2] = QStringLiteral("31/02/2011");
    // 31/02/2011 fails while the value is converted, not in the box filter. The next refusal comes
    // from the one-character Sezione field.
    EXPECT_EQ(numero(l.ScriviRecord(*db, errata)), Errore::ConversioneTipo);
    errata[2].clear();
    errata[3] = QStringLiteral("12"); // Sezione holds one character
    EXPECT_EQ(numero(l.ScriviRecord(*db, errata)), Errore::CampoTroppoPiccolo);
    EXPECT_EQ(righe(tabelle::LibrettoMisure), 0);
    EXPECT_EQ(numero(l.CancellaRecord(*db, errata)), LegameRecord::erroreChiaveVuota); // no such record: a beep
}

// With Diretta, box i maps to field i, so valore(1) is box 1. A new job already holds block 1,
// described as "UNICA". "150000,5" is stored as 150000.5.
TEST_F(LegameSuLibretto, DisposizioneDirettaSuiBlocchi) {
    LegameRecord l = blocchi();
    QStringList testi = {QStringLiteral("1"), {}, {}, {}};
    ASSERT_EQ(l.LeggiRecord(*db, testi).valore(), LegameRecord::Esito::Trovato);
    EXPECT_EQ(testi[1], QStringLiteral("UNICA"));
    testi = {QStringLiteral("2"), QStringLiteral("Secondo lotto"), QStringLiteral("150000,5"), QStringLiteral("2")};
    ASSERT_TRUE(l.ScriviRecord(*db, testi));
    const auto riga = db->cerca(tabelle::Blocchi, {2});
    ASSERT_TRUE(riga && *riga);
    EXPECT_EQ((*riga)->valore(1).toString(), QStringLiteral("Secondo lotto"));
    EXPECT_EQ((*riga)->valore(2).toDouble(), 150000.5);
    testi = {QStringLiteral("3"), {}, {}, {}};
    EXPECT_EQ(l.LeggiRecord(*db, testi).valore(), LegameRecord::Esito::NonTrovato);
}

// A refusing write hook stops the write: the row count stays at the seeded block's 1. The read
// hook receives nullopt for a key that is not found, which is why block 6 adds "(nuovo)" to visti.
// ombra is asked per box index and returns a text only for box 2.
TEST_F(LegameSuLibretto, GanciDiLetturaScritturaEliminazioneEOmbre) {
    LegameRecord l = blocchi();
    // The write hook checks across fields and derives a value; the delete hook removes what depends on
    // the record; the read hook and the companion labels see what was read.
    l.ganci().primaDellaScrittura = [](Archivio&, const QStringList& testi, QVariantList& valori) -> Risultato<void> {
        if (testi[1].trimmed().isEmpty())
            return Errore{Errore::ErroreGenerico, QStringLiteral("Manca la descrizione del blocco.")};
        // valori holds converted values, so block 5 gives an ID of 50.0, checked just after the
        // write.
        valori[3] = valori[0].toDouble() * 10; // ID follows the block number
        return {};
    };
    l.ganci().dopoEliminazione = [](Archivio& a, const Record& eliminato) -> Risultato<void> {
        return a.esegui(QStringLiteral("DELETE FROM Computo WHERE Blocco = ?"), {eliminato.valore(0)});
    };
    QStringList visti;
    l.ganci().dopoLettura = [&](Archivio&, const std::optional<Record>& riga, QStringList& testi) -> Risultato<void> {
        visti << (riga ? testi[1] : QStringLiteral("(nuovo)"));
        return {};
    };
    l.ganci().ombra = [](Archivio&, int box, const QStringList& testi) {
        return box == 2 && !testi[2].isEmpty() ? QStringLiteral("euro") : QString();
    };

    QStringList testi = {QStringLiteral("5"), {}, QStringLiteral("10"), {}};
    const auto rifiutato = l.ScriviRecord(*db, testi);
    ASSERT_FALSE(rifiutato);
    EXPECT_EQ(rifiutato.errore().descrizione, QStringLiteral("Manca la descrizione del blocco."));
    EXPECT_EQ(righe(tabelle::Blocchi), 1); // nothing written
    testi[1] = QStringLiteral("Quinto");
    ASSERT_TRUE(l.ScriviRecord(*db, testi));
    EXPECT_EQ((*db->cerca(tabelle::Blocchi, {5}))->valore(3).toDouble(), 50.0);
    EXPECT_EQ(l.ombra(*db, 2, testi), QStringLiteral("euro"));
    EXPECT_EQ(l.ombra(*db, 1, testi), QString());

    // The first value of each Computo row is the block number, which the delete hook matches
    // against the deleted record's field 0.
    ASSERT_TRUE(db->aggiungi(tabelle::Computo, {5, QStringLiteral("1"), QStringLiteral("A.01"), 1}));
    ASSERT_TRUE(db->aggiungi(tabelle::Computo, {1, QStringLiteral("1"), QStringLiteral("A.01"), 1}));
    QStringList letti = {QStringLiteral("5"), {}, {}, {}};
    ASSERT_TRUE(l.LeggiRecord(*db, letti));
    letti[0] = QStringLiteral("6");
    ASSERT_TRUE(l.LeggiRecord(*db, letti));
    EXPECT_EQ(visti, (QStringList{QStringLiteral("Quinto"), QStringLiteral("(nuovo)")}));

    letti = {QStringLiteral("5"), {}, {}, {}};
    ASSERT_TRUE(l.CancellaRecord(*db, letti));
    EXPECT_EQ(righe(tabelle::Blocchi), 1);
    EXPECT_EQ(righe(tabelle::Computo), 1); // block 5's lines went with it, block 1's stayed

    // A delete hook that fails takes the delete back with it.
    l.ganci().dopoEliminazione = [](Archivio&, const Record&) -> Risultato<void> {
        return Errore{Errore::ErroreDisco, QStringLiteral("disco pieno")};
    };
    letti = {QStringLiteral("1"), {}, {}, {}};
    ASSERT_FALSE(l.CancellaRecord(*db, letti));
    // The failing hook undid the delete, so block 1 is still there.
    EXPECT_EQ(righe(tabelle::Blocchi), 1);
    EXPECT_EQ(letti[0], QStringLiteral("1")); // the boxes keep what they held
}

// Each wrong declaration is accepted when made. Only the first read or write fails, and both fail,
// so no row is added beyond the seeded block. The box list is sized by numeroCampi, with "1" in
// every box.
TEST_F(LegameSuLibretto, DichiarazioniSbagliateSonoRifiutateAlPrimoUso) {
    struct Caso {
        const char* descrizione;
        std::function<void(LegameRecord&)> dichiara;
    };
    const Caso casi[] = {
        {"campo inesistente", [](LegameRecord& l) { l.aggiungi(QStringLiteral("Blocco"), true); l.aggiungi(QStringLiteral("Manca")); }},
        {"chiave dopo i dati", [](LegameRecord& l) { l.aggiungi(QStringLiteral("Descrizione")); l.aggiungi(QStringLiteral("Blocco"), true); }},
        {"chiave che non è quella della tabella", [](LegameRecord& l) { l.aggiungi(QStringLiteral("Descrizione"), true); }},
        {"nessuna chiave", [](LegameRecord& l) { l.aggiungi(QStringLiteral("Descrizione")); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        LegameRecord l(tabelle::Blocchi, LegameRecord::Disposizione::Diretta);
        c.dichiara(l);
        QStringList testi(l.numeroCampi(), QStringLiteral("1"));
        EXPECT_FALSE(l.LeggiRecord(*db, testi));
        EXPECT_FALSE(l.ScriviRecord(*db, testi));
    }
    EXPECT_EQ(righe(tabelle::Blocchi), 1);
}

} // namespace

// The job archive as a new job gets it, checked table by table against the documented layout, written
// out here independently of the schema registry.
#include "archive/Archivio.h"
#include "support/Archivi.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Field notation: "Name:Type" with Type I Integer, L Long, A auto-increment Long, S Single, D Double,
// DT Date, T<n> Text(n), M Memo; a trailing "z" marks zero-length text allowed.
struct TabellaAttesa {
    // The table's name exactly as the archive lists it.
    const char* nome;
    // Fields in their stored order, written in the notation described above.
    std::vector<const char*> campi;
    // Key fields in key order; an empty list means the table has no key.
    std::vector<const char*> chiave;
    std::vector<std::vector<const char*>> righe; // cells as text, "" = Null
};

// Shared by "Libretto delle misure" and "Lavori a corpo", which must have identical layouts.
const std::vector<const char*> campiLibretto = {
    "Chiave:T10",        "Libretto:I",          "Misura:L",         "Data misura:DT",     "Sezione:T1",
    "Voce:T20",          "Annotazioni:Mz",      "Sviluppi:Mz",      "Allegati:T50z",      "Codice forfait:T5z",
    "Categoria opere:T5z", "Codice suppl:T5z",  "Data stampa:DT",   "Pagina libretto:D",  "Numero cont:D",
    "Quant:D",           "Importo:D",           "MdO:D",            "Codifica2:T5z",      "Codifica3:T5z",
    "Codifica4:T5z"};

// The base list for EPU. "Prezzi Offerti" is this list plus two fields.
const std::vector<const char*> campiEpu = {"Sezione:T1", "Voce:T20",  "Desc ridotta:T250z", "Desc estesa:Mz",
                                           "Descrizione:T250z", "UM:T25z", "Prezzo:D", "Sic:S",
                                           "PercMdO:D", "Manodopera:D", "Gruppo:T1", "ID:D"};

// a is taken by value, so appending b leaves the shared list untouched.
std::vector<const char*> piu(std::vector<const char*> a, std::initializer_list<const char*> b) {
    a.insert(a.end(), b);
    return a;
}

// The print tables differ only in their first field, which is also each table's key.
std::vector<const char*> campiStampaDocumento(const char* primo) {
    return {primo, "Data stampa:DT", "Titolo:T50z", "Relazione:Mz", "Firma destra:T50z", "Nome destra:T50z",
            "Firma centro:T50z", "Nome centro:T50z", "Firma sinistra:T50z", "Nome sinistra:T50z"};
}

// Built once on first use. The order is the creation order that tabelle() must return.
const std::vector<TabellaAttesa>& tabelleAttese() {
    static const std::vector<TabellaAttesa> t = {
        {"Versione", {"Numero Versione:T50"}, {}, {{"2012"}}},
        {"Appalto",
         {"Lavori di:Mz", "Finanziamento:T50z", "Ente appaltante:Mz", "Ditta app:T100z", "Sede ditta:T50z",
          "PIVA ditta:T50z", "Rappr ditta:T50z", "Contratto:Mz", "Articolo capitolato:T50z", "Varianti:Mz",
          "Ass INAIL:Mz", "Importo lavori:D", "Anticipazione:D", "Somme a disposizione:D", "Data consegna:DT",
          "Data inizio:DT", "Tempo utile:D", "Proroghe:T50z", "Scadenza:DT", "Figure:Mz", "Misura_lavori_netto:D",
          "Misura_costi_sicur:D", "II_Param:I", "III_Param:I", "Natura_lavori:I", "I_Corr:I", "II_Corr:I",
          "Misura_ribasso:S", "Codifica:I", "Categorie:Mz", "Appl_ribasso:T50z", "Base_d_asta1:D", "Oneri_sicur1:D",
          "II_Param1:I", "III_Param1:I", "Natura_lavori1:I", "I_Corr1:I", "II_Corr1:I", "Ribasso1:S", "Codifica1:I",
          "Categorie1:Mz", "Codifica2:I", "Codifica3:I", "Codifica4:I", "Misura_manodopera:D",
          "Misura_on_sic_sp_gen:D", "Importo contratto:D"},
         {},
         {}},
        {"Blocchi", {"Blocco:I", "Descrizione:T60z", "Importo:D", "ID:D"}, {"Blocco"}, {{"1", "UNICA", "", ""}}},
        {"Dati Generali",
         {"Chiave:A", "Descrizione:Mz", "Data inizio:DT", "Ultima revisione:DT", "Note:Mz", "Tabella Codici:Mz",
          "Codifica 1:Mz", "Codici 1:Mz", "Codifica 2:Mz", "Codici 2:Mz", "Codifica 3:Mz", "Codici 3:Mz",
          "Codifica 4:Mz", "Codici 4:Mz", "Codifica 5:Mz", "Codici 5:Mz", "Codifica 6:Mz", "Codici 6:Mz",
          "Codifica 7:Mz", "Codici 7:Mz", "Codifica 8:Mz", "Codici 8:Mz", "Codifica 9:Mz", "Codici 9:Mz",
          "Codifica 10:Mz", "Codici 10:Mz"},
         {"Chiave"},
         {{"1"}}},
        {"Sezioni",
         {"Sezione:T1", "Descrizione:T250z", "ID:D"},
         {"Sezione"},
         {{"1", "LAVORAZIONI", "1"}, {"2", "COSTI SICUREZZA", "2"}, {"3", "ONERI SICUREZZA", "3"}}},
        {"Lavori a corpo", campiLibretto, {"Chiave"}, {}},
        {"Gruppi",
         {"Gruppo:T1", "Descrizione:T250z", "ID:D"},
         {"Gruppo"},
         {{"1", "SETTORE EDILE", "1"}, {"2", "SETTORE IMPIANTI", "2"}}},
        {"Libretto delle misure", campiLibretto, {"Chiave"}, {}},
        {"Parametri",
         {"App_PU_Cal:T50z", "App_PU_Sta:T50z", "App_Imp_Cal:T50z", "App_Imp_Sta:T50z"},
         {},
         {{"#######0.000", "#######0.000", "#######0.000", "#######0.00"}}},
        {"EPU", campiEpu, {"Sezione", "Voce"}, {}},
        {"Prezzi Offerti", piu(campiEpu, {"Prezzo offerto:D", "Ribasso:S"}), {"Sezione", "Voce"}, {}},
        {"Computo",
         {"Blocco:I", "Sezione:T1", "Voce:T20", "Progr:I", "Descrizione:Mz", "Espressione:Mz", "Quant:D", "Importo:D",
          "Manodopera:D", "ID:D", "Cod 1:T1z", "Cod 2:T1z", "Cod 3:T1z", "Cod 4:T1z", "Cod 5:T1z", "Cod 6:T1z",
          "Cod 7:T1z", "Cod 8:T1z", "Cod 9:T1z", "Cod 10:T1z"},
         {"Blocco", "Sezione", "Voce", "Progr"},
         {}},
        {"Stampa", {"Pagina:A", "Stampa:Mz"}, {"Pagina"}, {}},
        {"Stampa Certificati",
         {"Certificato:I", "Data:DT", "Rata:T50z", "Contratto:Mz", "Certifica:Mz", "Assicurazioni:Mz",
          "Direttore lavori:T50z", "Importi:Mz", "Importo certificato:D", "Luogo:T50z", "Data2:DT", "Dettaglio:M"},
         {"Certificato"},
         {}},
        {"Stampa Libretti", campiStampaDocumento("Libretto:I"), {"Libretto"}, {}},
        {"Stampa Registro", campiStampaDocumento("Registro:I"), {"Registro"}, {}},
        {"Stampa SAL", campiStampaDocumento("SAL:I"), {"SAL"}, {}},
        {"Stampa Sommario", campiStampaDocumento("Sommario:I"), {"Sommario"}, {}},
    };
    return t;
}

// Rebuilds the notation from a field's definition so it can be compared as text. For example, Long
// with autoIncremento becomes "A", and Text of size 20 without zero length becomes "Voce:T20".
QString notazione(const DefinizioneCampo& c) {
    QString t;
    switch (c.tipo) {
    case TipoCampo::Integer: t = QStringLiteral("I"); break;
    case TipoCampo::Long: t = c.autoIncremento ? QStringLiteral("A") : QStringLiteral("L"); break;
    case TipoCampo::Single: t = QStringLiteral("S"); break;
    case TipoCampo::Double: t = QStringLiteral("D"); break;
    case TipoCampo::Date: t = QStringLiteral("DT"); break;
    case TipoCampo::Text: t = QStringLiteral("T%1").arg(c.dimensione); break;
    case TipoCampo::Memo: t = QStringLiteral("M"); break;
    }
    // The 'z' is added only to text-like fields (eTesto covers Memo too, as "Mz" shows), so no
    // numeric field ever carries it.
    if (c.eTesto() && c.zeroLength)
        t += QLatin1Char('z');
    return c.nome + QLatin1Char(':') + t;
}

// Null becomes "", which matches the "" = Null convention of the expected rows.
QString testoCella(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Each test gets a freshly created job archive in its own temporary folder. db is declared after
// cartella, so it is destroyed first and the archive is closed before the folder goes.
class SchemaLavoro : public ::testing::Test {
protected:
    void SetUp() override {
        db = test::apri(test::creaLavoro(cartella.percorso(QStringLiteral("Nuovo.LVX"))));
        ASSERT_TRUE(db);
    }
    test::CartellaTemporanea cartella;
    std::unique_ptr<Archivio> db;
};

// Exactly eighteen tables are created. Sicurezza is not among them, because it is made separately.
TEST_F(SchemaLavoro, HaLeDiciottoTabelleNellOrdineDiCreazione) {
    QStringList attese;
    for (const auto& t : tabelleAttese())
        attese << QString::fromUtf8(t.nome);
    EXPECT_EQ(db->tabelle().valore(), attese);
    EXPECT_FALSE(db->haTabella(tabelle::Sicurezza).valore());
}

// Each table is checked for fields with type and size, key, NOT NULL flags and default rows.
TEST_F(SchemaLavoro, OgniTabellaHaCampiTipiChiaveERighePredefinite) {
    for (const auto& atteso : tabelleAttese()) {
        SCOPED_TRACE(atteso.nome);
        const auto t = db->struttura(QString::fromUtf8(atteso.nome));
        ASSERT_TRUE(t);
        QStringList campi, attesi;
        for (const auto& c : t->campi)
            campi << notazione(c);
        for (const char* c : atteso.campi)
            attesi << QString::fromUtf8(c);
        EXPECT_EQ(campi, attesi);

        QStringList chiaveAttesa;
        for (const char* c : atteso.chiave)
            chiaveAttesa << QString::fromUtf8(c);
        EXPECT_EQ(t->chiave, chiaveAttesa);

        // Key fields are NOT NULL in the file itself.
        auto info = db->interroga(QStringLiteral("SELECT name, \"notnull\" FROM pragma_table_info(?)"), {t->nome});
        ASSERT_TRUE(info);
        // NOT NULL must hold exactly for the key fields, so every other field accepts Null.
        while (info->next())
            EXPECT_EQ(info->value(1).toInt() != 0, chiaveAttesa.contains(info->value(0).toString()))
                << info->value(0).toString().toStdString();

        const auto righe = db->leggiTabella(t->nome);
        ASSERT_TRUE(righe);
        ASSERT_EQ(righe->size(), static_cast<qsizetype>(atteso.righe.size()));
        for (size_t r = 0; r < atteso.righe.size(); ++r)
            for (int c = 0; c < t->campi.size(); ++c) {
                // Expected rows may list fewer cells than there are fields, and the missing ones
                // must be Null. For example, Dati Generali {"1"} expects Chiave = 1 and every
                // other field empty.
                const QString attesa = c < static_cast<int>(atteso.righe[r].size())
                                           ? QString::fromUtf8(atteso.righe[r][c])
                                           : QString();
                EXPECT_EQ(testoCella((*righe)[r].valore(c)), attesa) << "riga " << r << " campo " << c;
            }
    }
}

TEST_F(SchemaLavoro, ChiaviUnicheSenzaRiguardoAlleMaiuscole) {
    // Gruppo "a" is stored first. "A" must then clash, which shows uniqueness ignores case.
    ASSERT_TRUE(db->aggiungi(tabelle::GruppiLavoro, {QStringLiteral("a"), QStringLiteral("Altro"), 3.0}));
    const auto gruppoDoppio = db->aggiungi(tabelle::GruppiLavoro, {QStringLiteral("A"), QStringLiteral("Doppio"), 4.0});
    ASSERT_FALSE(gruppoDoppio);
    EXPECT_EQ(gruppoDoppio.errore().numero, Errore::ChiaveDuplicata);

    // The Computo key is Blocco, Sezione, Voce, Progr. "a.01" matches "A.01" on all four fields,
    // but block 2 makes a new key.
    const QVariantList riga = {1, QStringLiteral("1"), QStringLiteral("A.01"), 1};
    ASSERT_TRUE(db->aggiungi(tabelle::Computo, riga));
    const auto rigaDoppia = db->aggiungi(tabelle::Computo, {1, QStringLiteral("1"), QStringLiteral("a.01"), 1});
    ASSERT_FALSE(rigaDoppia);
    EXPECT_EQ(rigaDoppia.errore().numero, Errore::ChiaveDuplicata);
    EXPECT_TRUE(db->aggiungi(tabelle::Computo, {2, QStringLiteral("1"), QStringLiteral("A.01"), 1}));

    // The outer result reports whether the search succeeded, and the inner one whether a row was
    // found. A lowercase key finds the row stored as "A.01".
    const auto trovato = db->cerca(tabelle::Computo, {1, QStringLiteral("1"), QStringLiteral("a.01"), 1});
    ASSERT_TRUE(trovato && *trovato);
    EXPECT_EQ((*trovato)->valore(2).toString(), QStringLiteral("A.01")); // stored as typed
}

// Each case inserts one row, naming only its leading fields, and expects its error number or
// success. Sezione is Text(1), so "AB" is too long. Computo's Integer fields accept -32768 and
// 32767 but not 40000. Voce is Text(20), so 21 characters fail and 20 pass. EPU's eleventh field
// and Dettaglio, the last field of Stampa Certificati, refuse "" but accept Null. Libretto's "z"
// fields accept "". 3000000000 exceeds a Long.
TEST_F(SchemaLavoro, ValoriNonAmmessiSonoRifiutatiConIlLoroNumero) {
    struct Caso {
        const char* tabella;
        QVariantList valori;
        int errore; // 0: accepted
    };
    const QString vuoto = QStringLiteral("");
    const std::vector<Caso> casi = {
        {"Sezioni", {vuoto, QStringLiteral("X")}, Errore::TestoLunghezzaZero},
        {"Sezioni", {QVariant(), QStringLiteral("X")}, Errore::ChiaveNulla},
        {"Sezioni", {QStringLiteral("AB")}, Errore::CampoTroppoPiccolo},
        {"EPU", {QStringLiteral("1"), vuoto, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("1")}, Errore::TestoLunghezzaZero},
        {"EPU", {QStringLiteral("1"), QStringLiteral("V"), {}, {}, {}, {}, {}, {}, {}, {}, vuoto}, Errore::TestoLunghezzaZero},
        {"EPU", {QStringLiteral("1"), QStringLiteral("V"), {}, {}, {}, {}, {}, {}, {}, {}, QVariant()}, 0},
        {"Computo", {1, QStringLiteral("1"), vuoto, 1}, Errore::TestoLunghezzaZero},
        {"Computo", {40000, QStringLiteral("1"), QStringLiteral("V"), 1}, Errore::Overflow},
        {"Computo", {-32768, QStringLiteral("1"), QStringLiteral("V"), 32767}, 0},
        {"Computo", {1, QStringLiteral("1"), QString(21, QLatin1Char('x')), 1}, Errore::CampoTroppoPiccolo},
        {"Computo", {1, QStringLiteral("1"), QString(20, QLatin1Char('x')), 2}, 0},
        {"Computo", {1, QStringLiteral("1"), QStringLiteral("W"), QStringLiteral("uno")}, Errore::ConversioneTipo},
        {"Stampa Certificati", {1, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, vuoto}, Errore::TestoLunghezzaZero},
        {"Stampa Certificati", {2, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QVariant()}, 0},
        {"Libretto delle misure",
         {QStringLiteral("   1     1"), 1, 1, {}, QStringLiteral("1"), QStringLiteral("A"), {}, {}, {}, vuoto, vuoto, vuoto},
         0},
        {"Lavori a corpo",
         {QStringLiteral("   1     1"), 1, 1, {}, QStringLiteral("1"), QStringLiteral("A"), {}, {}, {}, vuoto, vuoto, vuoto},
         0},
        {"Libretto delle misure", {QStringLiteral("   1     2"), 1, 3000000000LL}, Errore::Overflow},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.tabella << " " << QVariant(c.valori).toStringList().join(QLatin1Char('|')).toStdString());
        const auto esito = db->aggiungi(QString::fromUtf8(c.tabella), c.valori);
        // Success is compared too, so an insert expected to fail that succeeds is reported.
        EXPECT_EQ(esito.riuscito(), c.errore == 0);
        if (!esito) {
            EXPECT_EQ(esito.errore().numero, c.errore) << esito.errore().descrizione.toStdString();
        }
    }
}

// Raw SQL skips the access layer's conversions, so these rules must live in the file's own
// constraints. Blocchi's default description is "UNICA", 5 characters; appending 60 blanks gives
// 65, which is over its Text(60) limit.
TEST_F(SchemaLavoro, IlFileStessoRifiutaCiòCheLoStratoDiAccessoRifiuterebbe) {
    // Writes that bypass the access layer meet the same rules in the file, and are reported with the
    // same numbers.
    const struct {
        const char* sql;
        int errore;
    } rifiutate[] = {
        {"INSERT INTO Sezioni (Sezione) VALUES ('')", Errore::TestoLunghezzaZero},
        {"INSERT INTO Sezioni (Sezione) VALUES ('XY')", Errore::CampoTroppoPiccolo},
        {"INSERT INTO Sezioni (Sezione) VALUES (NULL)", Errore::ChiaveNulla},
        {"INSERT INTO Blocchi (Blocco) VALUES (70000)", Errore::Overflow},
        {"UPDATE Blocchi SET Descrizione = Descrizione || printf('%60s', '')", Errore::CampoTroppoPiccolo},
    };
    for (const auto& r : rifiutate) {
        const auto esito = db->esegui(QString::fromUtf8(r.sql));
        ASSERT_FALSE(esito) << r.sql;
        EXPECT_EQ(esito.errore().numero, r.errore) << r.sql << ": " << esito.errore().descrizione.toStdString();
    }
    EXPECT_TRUE(db->esegui(QStringLiteral("INSERT INTO Sezioni (Sezione) VALUES ('l')")));
    // "l" then "L" clash even in raw SQL, so the case-insensitive key is enforced by the file
    // itself.
    const auto doppia = db->esegui(QStringLiteral("INSERT INTO Sezioni (Sezione) VALUES ('L')"));
    ASSERT_FALSE(doppia);
    EXPECT_EQ(doppia.errore().numero, Errore::ChiaveDuplicata);
}

TEST_F(SchemaLavoro, SicurezzaSiCreaAParteConUnaRigaVuota) {
    // Sicurezza is made on demand from its own definition.
    ASSERT_TRUE(db->creaTabella(schema::tabellaSicurezza()));
    const auto t = db->struttura(QStringLiteral("Sicurezza"));
    ASSERT_TRUE(t);
    QStringList campi;
    for (const auto& c : t->campi)
        campi << notazione(c);
    EXPECT_EQ(campi.join(QLatin1Char(',')),
              QStringLiteral("Ribasso:S,Tipologia:I,Natura:I,Difficoltà:I,Rischio:I,Amianto:I,Demolizioni:I,"
                             "Prefabbr:I,OpSpecN:I,OpSpecC:S,OpQualN:I,OpQualC:S,ManSpecN:I,ManSpecC:S,L5N:I,"
                             "L5C:S,L3N:I,L3C:S"));
    // The count must be exactly one default row. The -1 fallback makes a failed count fail the
    // check.
    EXPECT_EQ(db->contaRighe(tabelle::Sicurezza).valoreOppure(-1), 1);
    // An empty key means the table has no primary key.
    EXPECT_TRUE(t->chiave.isEmpty());
}

} // namespace

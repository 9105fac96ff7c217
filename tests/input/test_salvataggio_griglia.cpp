// Saving an edited grid back into its table, on a price list's item types (a two-field key) and a job's
// blocks (a numeric key).
#include "archive/Archivio.h"
#include "input/SalvataggioGriglia.h"
#include "support/Archivi.h"

#include <functional>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

std::string contenuto(Archivio& db, const QString& tabella) { return test::tabellaInTesto(db, tabella); }

std::string atteso(std::initializer_list<const char*> righe) {
    std::string testo;
    for (const char* riga : righe)
        testo += (testo.empty() ? "" : "\n") + std::string(riga);
    return testo;
}

// Grid rows as ModelloGriglia::riga gives them: columns 1.. of the grid.
QList<QStringList> griglia(std::initializer_list<std::initializer_list<const char*>> righe) {
    QList<QStringList> g;
    for (const auto& riga : righe) {
        QStringList celle;
        for (const char* cella : riga)
            celle << QString::fromUtf8(cella);
        g << celle;
    }
    return g;
}

QVariantList tipo(const char* sezione, const char* codice, const char* descrizione, double sic,
                  double manodopera, const char* gruppo, double id) {
    return {QString::fromUtf8(sezione),
            QString::fromUtf8(codice),
            QString::fromUtf8(descrizione),
            sic,
            manodopera,
            QString::fromUtf8(gruppo),
            id};
}

// A price list whose item types ("Tipi": Sezione, Tipo | Descrizione, Sic, Manodopera, Gruppo, ID) hold
// four records, one of them with a code in lower case.
class GrigliaTipi : public ::testing::Test {
protected:
    void SetUp() override {
        percorso = c.percorso(QStringLiteral("E.EPU"));
        ASSERT_TRUE(Archivio::crea(percorso, creaTabelleElenco));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->aggiungi(tabelle::Gruppi, {QStringLiteral("1"), QStringLiteral("EDILE"), 1.0}));
        ASSERT_TRUE(db->aggiungi(tabelle::Gruppi, {QStringLiteral("2"), QStringLiteral("IMPIANTI"), 2.0}));
        for (const QVariantList& record :
             {tipo("1", "A.01", "Scavi", 10, 30, "1", 1), tipo("1", "a.02", "Rinterri", 5, 25, "1", 2),
              tipo("2", "B.01", "Ponteggi", 100, 40, "1", 3), tipo("1", "C.09", "Vecchio", 0, 0, "2", 4)})
            ASSERT_TRUE(db->aggiungi(tabelle::Tipi, record));
        prima = contenuto(*db, tabelle::Tipi);
    }

    // The grid of the price list's "Tipi" window: column c holds field c - 1, with the editors' tags.
    static SalvataggioGriglia tipi() {
        return SalvataggioGriglia::inOrdineDiCampo(
            tabelle::Tipi,
            {QStringLiteral("AOL"), QStringLiteral("AOL"), QStringLiteral("AOL"), QStringLiteral("SOL"),
             QStringLiteral("SOL"), QStringLiteral("AOL"), QStringLiteral("DOL")});
    }

    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<Archivio> db;
    std::string prima;
};

TEST_F(GrigliaTipi, LaTabellaDiventaLaGriglia) {
    const auto salvato = tipi().MemorizzaTabella(
        *db, griglia({
                 {"1", "A.01", "Scavi a sezione", "10,5", "", "1", "1"}, // changed; an empty cell stores Null
                 {"1", "A.02", "Rinterri", "5", "25", "1", "2"}, // finds "a.02", stores the code as typed
                 {"2", "  ", "Ponteggi", "100", "40", "1", "3"}, // no type code: B.01 is not kept
                 {"2", "A.01", "Scavi in roccia", "", "", "2", "1.234,5"}, // same type, another section: new
                 {"3", "D.01", "Primo", "1", "1", "1", "9"},               // new
                 {"", "", "", "", "", "", ""},                             // the grid's empty last row
             }));
    ASSERT_TRUE(salvato) << test::errore(salvato);
    // C.09, which no row names, is gone with B.01.
    EXPECT_EQ(contenuto(*db, tabelle::Tipi), atteso({
                                                 "1|A.01|Scavi a sezione|10.5|NULL|1|1",
                                                 "1|A.02|Rinterri|5|25|1|2",
                                                 "2|A.01|Scavi in roccia|NULL|NULL|2|1234.5",
                                                 "3|D.01|Primo|1|1|1|9",
                                             }));
}

TEST_F(GrigliaTipi, DueRigheConLoStessoCodiceSonoRifiutate) {
    // One of the two would silently overwrite the other: the save names both rows and writes nothing,
    // whatever the case or the blanks of the second code.
    for (const char* ripetuto : {"A.01", "a.01", " A.01 "}) {
        SCOPED_TRACE(ripetuto);
        const auto salvato = tipi().MemorizzaTabella(*db, griglia({
                                                              {"1", "A.01", "Scavi", "1", "", "1", "1"},
                                                              {"2", "A.01", "Altra sezione", "", "", "1", "2"},
                                                              {"1", ripetuto, "Doppione", "2", "", "1", "3"},
                                                          }));
        ASSERT_FALSE(salvato);
        EXPECT_EQ(salvato.errore().numero, Errore::ChiaveDuplicata);
        EXPECT_TRUE(salvato.errore().descrizione.startsWith(QStringLiteral("Righe 1 e 3: il codice '1, A.01'")))
            << salvato.errore().descrizione.toStdString();
        EXPECT_EQ(contenuto(*db, tabelle::Tipi), prima);
    }
}

TEST_F(GrigliaTipi, RigheScartateEAmbitoParziale) {
    // The grid stands for section 1 only, and declines rows without a description: a declined row is
    // neither written nor deleted, records of other sections are out of its reach, the rest is saved.
    SalvataggioGriglia s = tipi();
    s.impostaAmbito([](Archivio& a) -> Risultato<QList<Record>> {
        auto tutti = a.leggiTabella(tabelle::Tipi);
        if (!tutti)
            return tutti.errore();
        QList<Record> sezione1;
        for (const Record& r : *tutti)
            if (r.valore(0).toString() == QLatin1String("1"))
                sezione1 << r;
        return sezione1;
    });
    s.impostaScarto([](const QStringList& celle, int numero) -> std::optional<QString> {
        if (!celle.value(2).trimmed().isEmpty())
            return std::nullopt;
        return QStringLiteral("Riga %1 senza descrizione").arg(numero);
    });
    const auto salvato = s.MemorizzaTabella(*db, griglia({
                                                     {"1", "A.01", "Scavi nuovi", "1", "2", "1", "1"},
                                                     {"1", "a.02", "", "99", "99", "1", "2"}, // declined, kept
                                                     {"1", "N.01", "", "1", "1", "1", "8"},   // declined, not added
                                                     {"1", "N.02", "Nuovo", "xx", "", "1", "9"}, // would fail
                                                 }));
    ASSERT_FALSE(salvato); // the bad number of row 4 is still refused: declining is no licence to store junk
    EXPECT_EQ(contenuto(*db, tabelle::Tipi), prima);

    const auto corretto = s.MemorizzaTabella(*db, griglia({
                                                      {"1", "A.01", "Scavi nuovi", "1", "2", "1", "1"},
                                                      {"1", "a.02", "", "99", "99", "1", "2"},
                                                      {"1", "N.01", "", "1", "1", "1", "8"},
                                                  }));
    ASSERT_TRUE(corretto) << test::errore(corretto);
    EXPECT_EQ(*corretto, QStringList({QStringLiteral("Riga 2 senza descrizione"), QStringLiteral("Riga 3 senza descrizione")}));
    // C.09 of section 1 had no row and is gone; B.01 of section 2 is out of the grid's reach.
    EXPECT_EQ(contenuto(*db, tabelle::Tipi), atteso({
                                                 "1|A.01|Scavi nuovi|1|2|1|1",
                                                 "1|a.02|Rinterri|5|25|1|2",
                                                 "2|B.01|Ponteggi|100|40|1|3",
                                             }));
}

TEST_F(GrigliaTipi, ColonneDichiaratePerNomeEdAltriCampiIntatti) {
    // A grid that shows the type code before the section and leaves the figures out: columns reach
    // their fields by name, and the fields no column feeds keep their values (Null on a new record). The
    // code typed in lower case still finds "A.01": had the record been deleted and added again, its
    // figures would be gone.
    const auto aol = Etichetta(QStringLiteral("AOL"));
    SalvataggioGriglia s(tabelle::Tipi, {{QStringLiteral("Tipo"), aol, true},
                                         {QStringLiteral("Sezione"), aol, true},
                                         {QStringLiteral("Descrizione"), aol, false}});
    const auto salvato =
        s.MemorizzaTabella(*db, griglia({{"a.01", "1", "Scavi nuovi"}, {"Z.01", "1", "Nuovo"}}));
    ASSERT_TRUE(salvato) << test::errore(salvato);
    EXPECT_EQ(contenuto(*db, tabelle::Tipi), atteso({
                                                 "1|a.01|Scavi nuovi|10|30|1|1",
                                                 "1|Z.01|Nuovo|NULL|NULL|NULL|NULL",
                                             }));
}

TEST_F(GrigliaTipi, UnaRigaSbagliataNonScriveNulla) {
    // Saving this grid would change A.01 and delete B.01: any refusal must leave all of it undone.
    const QList<QStringList> base = griglia({
        {"1", "A.01", "Scavi cambiati", "10", "30", "1", "1"},
        {"2", "", "Ponteggi", "100", "40", "1", "3"}, // skipped, yet it keeps its number in the grid
        {"1", "a.02", "Rinterri", "5", "25", "1", "2"},
        {"1", "C.09", "Vecchio", "0", "0", "2", "4"},
    });
    struct Modifica {
        int riga;    // from 0
        int colonna; // from 0 (grid column 1)
        QString testo;
    };
    struct Caso {
        const char* descrizione;
        QList<Modifica> modifiche;
        int numero;
        const char* inizio;
    };
    const Caso casi[] = {
        {"testo troppo lungo",
         {{2, 2, QString(251, QLatin1Char('x'))}},
         Errore::CampoTroppoPiccolo,
         "Riga 3, colonna 3 (Descrizione): "},
        {"codice troppo lungo",
         {{3, 1, QStringLiteral("C.09.0000000000000001")}},
         Errore::CampoTroppoPiccolo,
         "Riga 4, colonna 2 (Tipo): "},
        {"non è un numero",
         {{2, 3, QStringLiteral("cinque")}},
         Errore::ConversioneTipo,
         "Riga 3, colonna 4 (Sic): "},
        {"numero troppo grande per un Single",
         {{0, 4, QStringLiteral("1E+39")}},
         Errore::Overflow,
         "Riga 1, colonna 5 (Manodopera): "},
        {"il controllo della riga rifiuta",
         {{3, 5, QStringLiteral("9")}},
         Errore::ErroreGenerico,
         "Riga 4: Il gruppo '9' non esiste."},
        {"conta la prima riga sbagliata",
         {{3, 3, QStringLiteral("x")}, {2, 6, QStringLiteral("y")}},
         Errore::ConversioneTipo,
         "Riga 3, colonna 7 (ID): "},
    };
    const int gruppo = tabelle::Tipi.definizione()->indiceCampo(QStringLiteral("Gruppo"));
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        SalvataggioGriglia s = tipi();
        s.impostaControllo([gruppo](Archivio& a, const QStringList&,
                                    const QVariantList& valori) -> Risultato<void> {
            if (valori[gruppo].isNull())
                return {};
            const auto trovato = a.cerca(tabelle::Gruppi, {valori[gruppo]});
            if (!trovato)
                return trovato.errore();
            if (!*trovato)
                return Errore{Errore::ErroreGenerico,
                              QStringLiteral("Il gruppo '%1' non esiste.").arg(valori[gruppo].toString())};
            return {};
        });
        QList<QStringList> righe = base;
        for (const Modifica& m : caso.modifiche)
            righe[m.riga][m.colonna] = m.testo;

        const auto salvato = s.MemorizzaTabella(*db, righe);
        ASSERT_FALSE(salvato);
        EXPECT_EQ(salvato.errore().numero, caso.numero) << salvato.errore().descrizione.toStdString();
        EXPECT_TRUE(salvato.errore().descrizione.startsWith(QString::fromUtf8(caso.inizio)))
            << salvato.errore().descrizione.toStdString();
        EXPECT_EQ(contenuto(*db, tabelle::Tipi), prima);
    }
}

TEST_F(GrigliaTipi, UnErroreDellArchivioAMetaRiportaTuttoIndietro) {
    // The archive refuses the third row only after the deletions and the first two rows have been
    // written.
    ASSERT_TRUE(
        db->esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Tipi WHEN NEW.Tipo = 'Z.99' "
                                  "BEGIN SELECT RAISE(ABORT, 'tipo rifiutato'); END")));
    const QList<QStringList> righe = griglia({
        {"1", "A.01", "Scavi cambiati", "", "", "1", "1"},
        {"2", "N.01", "Nuovo", "", "", "1", "2"},
        {"2", "Z.99", "Rifiutato", "", "", "1", "3"},
    });
    const auto salvato = tipi().MemorizzaTabella(*db, righe);
    ASSERT_FALSE(salvato);
    EXPECT_TRUE(salvato.errore().descrizione.startsWith(QStringLiteral("Riga 3: ")))
        << salvato.errore().descrizione.toStdString();
    EXPECT_TRUE(salvato.errore().descrizione.contains(QStringLiteral("tipo rifiutato")))
        << salvato.errore().descrizione.toStdString();
    EXPECT_EQ(contenuto(*db, tabelle::Tipi), prima);

    // Nothing was left open: the same archive saves again, and another connection sees it.
    const auto ripreso = tipi().MemorizzaTabella(*db, righe.first(2));
    ASSERT_TRUE(ripreso) << test::errore(ripreso);
    auto altro = test::apri(percorso, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(altro);
    EXPECT_EQ(contenuto(*altro, tabelle::Tipi),
              atteso({"1|A.01|Scavi cambiati|NULL|NULL|1|1", "2|N.01|Nuovo|NULL|NULL|1|2"}));

    // An archive open read-only refuses the first write, here the deletion of C.09, named in the error.
    const auto negato = tipi().MemorizzaTabella(*altro, griglia({{"1", "A.01", "Scavi", "", "", "1", "1"}}));
    ASSERT_FALSE(negato);
    EXPECT_EQ(negato.errore().numero, Errore::SolaLettura);
    EXPECT_TRUE(negato.errore().descrizione.startsWith(QStringLiteral("Eliminazione del record '2, N.01': ")))
        << negato.errore().descrizione.toStdString();
    EXPECT_EQ(contenuto(*db, tabelle::Tipi), contenuto(*altro, tabelle::Tipi));
}

TEST_F(GrigliaTipi, DichiarazioniCheNonCombacianoConLaTabellaSonoRifiutate) {
    const auto aol = Etichetta(QStringLiteral("AOL"));
    const auto colonna = [&](const char* campo, bool chiave) {
        return ColonnaTabella{QString::fromUtf8(campo), aol, chiave};
    };
    struct Caso {
        const char* descrizione;
        SalvataggioGriglia salvataggio;
    };
    const Caso casi[] = {
        {"campo inesistente",
         {tabelle::Tipi, {colonna("Sezione", true), colonna("Tipo", true), colonna("Desc", false)}}},
        {"chiave incompleta", {tabelle::Tipi, {colonna("Sezione", true), colonna("Tipo", false)}}},
        {"campo non chiave come chiave",
         {tabelle::Tipi, {colonna("Sezione", true), colonna("Tipo", true), colonna("Gruppo", true)}}},
        {"stesso campo due volte",
         {tabelle::Tipi, {colonna("Sezione", true), colonna("Tipo", true), colonna("Tipo", true)}}},
        {"più colonne che campi",
         SalvataggioGriglia::inOrdineDiCampo(tabelle::Tipi, QStringList(8, QStringLiteral("AOL")))},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.descrizione);
        const auto salvato =
            caso.salvataggio.MemorizzaTabella(*db, griglia({{"1", "A.01", "Scavi", "", "", "", "", ""}}));
        EXPECT_FALSE(salvato);
        EXPECT_EQ(contenuto(*db, tabelle::Tipi), prima);
    }
}

TEST(SalvataggioBlocchi, ChiaviNumericheConfrontatePerValore) {
    // A job's blocks, in a grid without the ID column: "01" is block 1, kept and changed, so its ID stays;
    // deleted and added again, it would have lost it.
    test::CartellaTemporanea c;
    auto db = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
    ASSERT_TRUE(db);
    const auto unica = db->cerca(tabelle::Blocchi, {1});
    ASSERT_TRUE(unica && *unica);
    ASSERT_TRUE(db->modifica(tabelle::Blocchi, (*unica)->id, {1, QStringLiteral("UNICA"), QVariant(), 7.0}));
    const SalvataggioGriglia s(tabelle::Blocchi,
                               {{QStringLiteral("Blocco"), Etichetta(QStringLiteral("IOL")), true},
                                {QStringLiteral("Descrizione"), Etichetta(QStringLiteral("AOL")), false},
                                {QStringLiteral("Importo"), Etichetta(QStringLiteral("DOL")), false}});
    const auto salvato =
        s.MemorizzaTabella(*db, griglia({{"01", "Lotto A", ""}, {"2", "Lotto B", "1.500,25"}}));
    ASSERT_TRUE(salvato) << test::errore(salvato);
    EXPECT_EQ(contenuto(*db, tabelle::Blocchi), atteso({"1|Lotto A|NULL|7", "2|Lotto B|1500.25|NULL"}));
}

} // namespace

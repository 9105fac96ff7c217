// How SQLite failures become the program's errors, and the names the code reaches tables and fields by.
#include "archive/ErroriSqlite.h"
#include "archive/NomiSchema.h"
#include "archive/Schema.h"

#include <QSqlError>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// erroreSqlite turns an SQLite result code plus message into an Errore. Each case checks both the
// number and a fragment that the description must contain.
TEST(ErroriSqlite, OgniCodiceHaIlSuoNumero) {
    const QString percorso = QStringLiteral("/lavori/Scuola.LVX");
    struct Caso {
        int codice; // SQLite's extended result code
        const char* testo;
        int numero;
        const char* nellaDescrizione;
    };
    // Extended codes carry the primary code in their low byte: 1555, 2067 and 275 belong to 19;
    // 1032 to 8; 266 to 10. Here they map like their primary code. Code 275 is told apart by the
    // check's name in the message, "lunghezza:", "nonvuoto:" or "intervallo:" followed by the
    // field. The field then appears quoted in the description, and an unrecognised check text
    // falls back to a generic error.
    const Caso casi[] = {
        {1555, "UNIQUE constraint failed: Blocchi.Blocco", Errore::ChiaveDuplicata, "duplicati"},  // PRIMARYKEY
        {2067, "UNIQUE constraint failed: T.A", Errore::ChiaveDuplicata, "duplicati"},             // UNIQUE
        {1299, "NOT NULL constraint failed: Sezioni.Sezione", Errore::ChiaveNulla, "Null"},
        {275, "CHECK constraint failed: lunghezza:Descrizione", Errore::CampoTroppoPiccolo, "'Descrizione'"},
        {275, "CHECK constraint failed: nonvuoto:Voce", Errore::TestoLunghezzaZero, "'Voce'"},
        {275, "CHECK constraint failed: intervallo:Blocco", Errore::Overflow, "'Blocco'"},
        {275, "CHECK constraint failed: length(a) <= 3", Errore::ErroreGenerico, "regola"}, // a check not of ours
        {19, "constraint failed", Errore::ErroreGenerico, "regola"},
        {8, "attempt to write a readonly database", Errore::SolaLettura, "sola lettura"},
        {1032, "attempt to write a readonly database", Errore::SolaLettura, "Scuola.LVX"}, // READONLY_DBMOVED
        {5, "database is locked", Errore::FileInUso, "in uso da un altro programma"},
        {6, "database table is locked", Errore::FileInUso, "in uso"},
        {10, "disk I/O error", Errore::ErroreDisco, "disco"},
        {266, "disk I/O error", Errore::ErroreDisco, "disco"}, // IOERR_READ
        {13, "database or disk is full", Errore::ErroreDisco, "pieno"},
        {11, "database disk image is malformed", Errore::ArchivioDanneggiato, "danneggiato"},
        {26, "file is not a database", Errore::FormatoNonRiconosciuto, "non riconosciuto"},
        {14, "unable to open database file", Errore::AccessoNegato, "permesso"},
        {3, "access permission denied", Errore::AccessoNegato, "permesso"},
        {7, "out of memory", Errore::MemoriaInsufficiente, "Memoria"},
        {18, "string or blob too big", Errore::CampoTroppoPiccolo, "troppo grande"},
        {20, "datatype mismatch", Errore::ConversioneTipo, "tipo"},
        {1, "no such table: Manca", Errore::ErroreGenerico, "no such table"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.codice << " " << c.testo);
        const Errore e = erroreSqlite(c.codice, QString::fromUtf8(c.testo), percorso);
        EXPECT_EQ(e.numero, c.numero);
        EXPECT_TRUE(e.descrizione.contains(QString::fromUtf8(c.nellaDescrizione))) << e.descrizione.toStdString();
    }
    // The driver hands the code over as text; a missing code is a generic failure.
    const QSqlError dalDriver(QStringLiteral("Unable to fetch row"), QStringLiteral("database is locked"),
                              QSqlError::StatementError, QStringLiteral("5"));
    // This overload reads the native code from the error's text, "5", and maps it like the numeric
    // form.
    EXPECT_EQ(erroreSqlite(dalDriver, percorso).numero, Errore::FileInUso);
    // With no native code there is nothing to map, and the result is the generic error.
    EXPECT_EQ(erroreSqlite(QSqlError(QStringLiteral("?"), QString(), QSqlError::UnknownError), percorso).numero,
              Errore::ErroreGenerico);
}

// Looks up a name's definition in its own registry: through tabellaLavoro for the job registry,
// otherwise by an exact, case-sensitive scan of tabelleElenco. It returns nullptr when the name is
// absent.
const DefinizioneTabella* nelRegistro(const TabellaSchema& t) {
    if (t.registro() == Registro::Lavoro)
        return schema::tabellaLavoro(t.nome());
    for (const DefinizioneTabella& d : schema::tabelleElenco())
        if (d.nome == t.nome())
            return &d;
    return nullptr;
}

// Every declared table and field name must resolve in its registry, and every field's index must
// point at a field of that same name.
TEST(NomiSchema, OgniNomeEsisteNelRegistroAlSuoPosto) {
    ASSERT_FALSE(TabellaSchema::tutte().isEmpty());
    for (const TabellaSchema* t : TabellaSchema::tutte()) {
        SCOPED_TRACE(t->nome().toStdString());
        const DefinizioneTabella* d = nelRegistro(*t);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->nome, t->nome()); // spelt as the registry spells it, case included
        // Pointers are compared: definizione() must return the very registry entry that the lookup
        // finds.
        EXPECT_EQ(t->definizione(), d);
    }
    ASSERT_FALSE(CampoSchema::tutti().isEmpty());
    for (const CampoSchema* c : CampoSchema::tutti()) {
        SCOPED_TRACE((c->tabella().nome() + QLatin1Char('.') + c->nome()).toStdString());
        const DefinizioneTabella* d = nelRegistro(c->tabella());
        ASSERT_NE(d, nullptr);
        // The index is checked against the bounds before it is used to index campi.
        ASSERT_GE(c->indice(), 0);
        ASSERT_LT(c->indice(), d->campi.size());
        EXPECT_EQ(d->campi[c->indice()].nome, c->nome());
    }
    // Every coding of "Dati Generali" has its title and code-list fields.
    const DefinizioneTabella* generali = tabelle::DatiGenerali.definizione();
    // Codings are numbered from 1 to numeroCodifiche inclusive, matching the field names "Codifica
    // 1", "Codici 1" and so on.
    for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
        EXPECT_GE(generali->indiceCampo(campi::datiGenerali::titoloCodifica(k)), 0) << k;
        EXPECT_GE(generali->indiceCampo(campi::datiGenerali::codiciCodifica(k)), 0) << k;
    }
    // A measurement line's code of coding k is the field "Cod k".
    const DefinizioneTabella* computo = tabelle::Computo.definizione();
    for (int k = 1; k <= campi::computo::numeroCodici; ++k)
        EXPECT_EQ(computo->campi.value(campi::computo::campoCodice(k)).nome, QStringLiteral("Cod %1").arg(k));
    // The two measurement books share their layout, so one set of names serves both.
    const DefinizioneTabella* misura = tabelle::LibrettoMisure.definizione();
    const DefinizioneTabella* corpo = tabelle::LavoriACorpo.definizione();
    // The sizes are asserted first, so indexing corpo with misura's indices stays in range.
    ASSERT_EQ(misura->campi.size(), corpo->campi.size());
    for (int i = 0; i < misura->campi.size(); ++i) {
        EXPECT_EQ(misura->campi[i].nome, corpo->campi[i].nome) << i;
        EXPECT_EQ(misura->campi[i].tipo, corpo->campi[i].tipo) << i;
    }
    EXPECT_EQ(misura->chiave, corpo->chiave);
}

} // namespace

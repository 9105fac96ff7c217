// What a crash, a kill, a power cut or a hostile file can do to an archive, and what opening and
// creating archives do about it. Interruptions are real: a child process killed with SIGKILL.
#include "archive/Archivio.h"
#include "archive/FileNuovo.h"
#include "archive/PoolArchivi.h"
#include "archive/VerificaVersione.h"
#include "support/Archivi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lvx;

namespace {

qint64 righe(Archivio& a, const TabellaSchema& t) { return a.contaRighe(t).valoreOppure(-1); }

bool integro(Archivio& a) {
    auto q = a.interroga(QStringLiteral("PRAGMA integrity_check"));
    return q && q->next() && q->value(0).toString() == QLatin1String("ok");
}

QStringList fileNellaCartella(const QString& cartella) {
    QStringList nomi = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System);
    nomi.sort();
    return nomi;
}

// Blocks written in the child until it is killed: enough rows that SQLite must spill changed pages into
// the archive itself before the commit, so the archive on disk is half-changed and only the journal
// can put it back.
void scriviEUccidi(const QString& percorso, bool wal) {
    auto aperto = Archivio::apri(percorso, Archivio::Modo::LetturaScrittura);
    if (!aperto)
        std::_Exit(2);
    Archivio& a = **aperto;
    if (wal) {
        // Committed rows left only in the "-wal" file: they must survive.
        (void)a.esegui(QStringLiteral("PRAGMA journal_mode=WAL"));
        (void)a.esegui(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        for (int i = 0; i < 50; ++i)
            (void)a.aggiungi(tabelle::Blocchi, {100 + i, QStringLiteral("IMPEGNATO")});
        std::raise(SIGKILL);
    }
    (void)a.esegui(QStringLiteral("PRAGMA cache_size=1"));
    Archivio::Transazione t(a);
    for (int i = 0; i < 3000; ++i)
        (void)a.aggiungi(tabelle::Computo, {1, QStringLiteral("1"), QStringLiteral("A.%1").arg(i), 1,
                                            QString(200, QLatin1Char('x'))});
    std::raise(SIGKILL); // inside the transaction
}

TEST(Affidabilita, UnSalvataggioInterrottoSiRipristinaAllApertura) {
    test::CartellaTemporanea c;
    const QString percorso = test::creaLavoro(c.percorso(QStringLiteral("Interrotto.LVX")));
    ASSERT_TRUE(test::apri(percorso)->aggiungi(tabelle::Blocchi, {2, QStringLiteral("SALVATO PRIMA")}));
    const QByteArray prima = test::contenuto(percorso);

    for (const auto modo : {Archivio::Modo::SolaLettura, Archivio::Modo::LetturaScrittura}) {
        SCOPED_TRACE(modo == Archivio::Modo::SolaLettura ? "sola lettura" : "lettura e scrittura");
        EXPECT_EXIT(scriviEUccidi(percorso, false), testing::KilledBySignal(SIGKILL), "");
        ASSERT_TRUE(QFile::exists(percorso + QStringLiteral("-journal")));
        ASSERT_NE(test::contenuto(percorso), prima); // the archive itself was half-written

        // The version check, which only looks, and an open of either kind both see the archive as it was
        // before the interrupted save.
        if (modo == Archivio::Modo::SolaLettura) {
            EXPECT_TRUE(VerificaVersione(percorso).compatibile());
        }
        auto a = test::apri(percorso, modo);
        ASSERT_TRUE(a);
        EXPECT_TRUE(integro(*a));
        EXPECT_EQ(righe(*a, tabelle::Computo), 0);
        EXPECT_EQ(righe(*a, tabelle::Blocchi), 2);
        a.reset();
        EXPECT_FALSE(QFile::exists(percorso + QStringLiteral("-journal")));
    }
}

TEST(Affidabilita, UnArchivioInModoWalNonLasciaFileAccanto) {
    test::CartellaTemporanea c;
    const QString percorso = test::creaLavoro(c.percorso(QStringLiteral("Wal.LVX")));
    const QStringList soloLArchivio = fileNellaCartella(c.cartella());

    // Killed after committing in WAL mode: the rows are only in "-wal".
    EXPECT_EXIT(scriviEUccidi(percorso, true), testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(QFile::exists(percorso + QStringLiteral("-wal")));
    {
        auto a = test::apri(percorso, Archivio::Modo::SolaLettura);
        ASSERT_TRUE(a);
        EXPECT_EQ(righe(*a, tabelle::Blocchi), 51); // committed rows kept
        EXPECT_TRUE(integro(*a));
    }
    EXPECT_EQ(fileNellaCartella(c.cartella()), soloLArchivio);
    // The archive is back in the program's journal mode: a later look makes no files either.
    const QByteArray intestazione = test::contenuto(percorso).left(20);
    EXPECT_EQ(intestazione[18], 1);
    EXPECT_EQ(intestazione[19], 1);
    {
        auto a = test::apri(percorso, Archivio::Modo::LetturaScrittura);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->aggiungi(tabelle::Blocchi, {999, QStringLiteral("DOPO")}));
    }
    EXPECT_EQ(fileNellaCartella(c.cartella()), soloLArchivio);
}

TEST(Affidabilita, OgniCausaDiUnAperturaRifiutataHaIlSuoMessaggio) {
    test::CartellaTemporanea c;
    const QString valido = test::creaLavoro(c.percorso(QStringLiteral("Valido.LVX")));

    // Damaged: a real archive header, pages overwritten.
    QByteArray byte = test::contenuto(valido);
    for (int i = 4096; i < byte.size(); i += 7)
        byte[i] = static_cast<char>(0xA5);
    test::scriviFile(c.percorso(QStringLiteral("Danneggiato.LVX")), byte);
    // Of another kind.
    test::scriviFile(c.percorso(QStringLiteral("Testo.LVX")), "Caro direttore dei lavori,\n");
    // Locked: another program is in the middle of writing it.
    const QString occupato = test::creaLavoro(c.percorso(QStringLiteral("Occupato.LVX")));
    auto altroProgramma = test::apri(occupato);
    ASSERT_TRUE(altroProgramma->esegui(QStringLiteral("BEGIN EXCLUSIVE")));
    // Not readable (root reads everything: that case needs an ordinary user).
    const QString protetto = test::creaLavoro(c.percorso(QStringLiteral("Protetto.LVX")));
    ASSERT_TRUE(QFile::setPermissions(protetto, QFileDevice::Permissions()));
    const bool comeRoot = ::geteuid() == 0;

    struct Caso {
        QString percorso;
        int numero;
        const char* nelTesto;
    };
    QList<Caso> casi = {
        {c.percorso(QStringLiteral("Danneggiato.LVX")), Errore::ArchivioDanneggiato, "è danneggiato"},
        {c.percorso(QStringLiteral("Testo.LVX")), Errore::FormatoNonRiconosciuto, "non riconosciuto"},
        {occupato, Errore::FileInUso, "in uso da un altro programma"},
    };
    if (!comeRoot)
        casi.append({protetto, Errore::AccessoNegato, "permesso"});
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.percorso.toStdString());
        const QByteArray primaDi = test::contenuto(caso.percorso);
        for (const auto modo : {Archivio::Modo::SolaLettura, Archivio::Modo::LetturaScrittura}) {
            const auto aperto = Archivio::apri(caso.percorso, modo);
            ASSERT_FALSE(aperto);
            EXPECT_EQ(aperto.errore().numero, caso.numero);
            EXPECT_TRUE(aperto.errore().descrizione.contains(QString::fromUtf8(caso.nelTesto)))
                << aperto.errore().descrizione.toStdString();
        }
        const EsitoVersione verifica = VerificaVersione(caso.percorso);
        EXPECT_EQ(verifica.stato, EsitoVersione::Stato::FileNonValido);
        EXPECT_EQ(verifica.errore.numero, caso.numero);
        EXPECT_EQ(test::contenuto(caso.percorso), primaDi);
    }
    ASSERT_TRUE(altroProgramma->esegui(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(test::apri(occupato)); // free again
}

TEST(Affidabilita, FileProvvisoriAbbandonatiSiRimuovonoQuelliInUsoNo) {
    test::CartellaTemporanea c;
    // Left by a process that was killed: nobody holds them.
    test::scriviFile(c.percorso(QStringLiteral(".lvx-abcdefghijkl.tmp")), "mezzo archivio");
    test::scriviFile(c.percorso(QStringLiteral(".lvx-abcdefghijkl.tmp-journal")), "giornale");
    test::scriviFile(c.percorso(QStringLiteral(".lvx-mnopqrstuvwx.tmp-journal")), "giornale orfano");
    // Not ours: similar names stay.
    test::scriviFile(c.percorso(QStringLiteral(".lvx-corto.tmp")), "altro");
    test::scriviFile(c.percorso(QStringLiteral("lvx-abcdefghijkl.tmp")), "altro");
    // In use by this very program while the folder is cleaned.
    auto inUso = FileNuovo::crea(c.percorso(QStringLiteral("InCorso.LVX")), FileNuovo::Destinazione::Nuova);
    ASSERT_TRUE(inUso);

    test::creaLavoro(c.percorso(QStringLiteral("Nuovo.LVX")));
    const QString inCorso = QFileInfo(inUso->provvisorio()).fileName();
    QStringList attesi{inCorso, QStringLiteral(".lvx-corto.tmp"), QStringLiteral("Nuovo.LVX"),
                       QStringLiteral("lvx-abcdefghijkl.tmp")};
    attesi.sort();
    EXPECT_EQ(fileNellaCartella(c.cartella()), attesi);
    const QString mancato = inUso->provvisorio();
    ASSERT_TRUE(inUso->completa());
    EXPECT_FALSE(QFile::exists(mancato));
    EXPECT_TRUE(QFile::exists(c.percorso(QStringLiteral("InCorso.LVX"))));

    // Opening an archive cleans its folder too.
    test::scriviFile(c.percorso(QStringLiteral(".lvx-zzzzzzzzzzzz.tmp")), "mezzo archivio");
    EXPECT_TRUE(test::apri(c.percorso(QStringLiteral("Nuovo.LVX")), Archivio::Modo::SolaLettura));
    EXPECT_FALSE(QFile::exists(c.percorso(QStringLiteral(".lvx-zzzzzzzzzzzz.tmp"))));
}

TEST(Affidabilita, UnFileNuovoNonSostituisceMaiUnFileComparsoNelFrattempo) {
    test::CartellaTemporanea c;
    const QString destinazione = c.percorso(QStringLiteral("Lavoro.LVX"));
    {
        auto nuovo = FileNuovo::crea(destinazione, FileNuovo::Destinazione::Nuova);
        ASSERT_TRUE(nuovo);
        test::scriviFile(nuovo->provvisorio(), "nuovo");
        test::scriviFile(destinazione, "scritto da un altro nel frattempo");
        const auto completato = nuovo->completa();
        ASSERT_FALSE(completato);
        EXPECT_EQ(completato.errore().numero, Errore::DatabaseEsistente);
    }
    EXPECT_EQ(test::contenuto(destinazione), QByteArray("scritto da un altro nel frattempo"));
    EXPECT_EQ(fileNellaCartella(c.cartella()), QStringList(QStringLiteral("Lavoro.LVX")));

    // A copy that replaces an older one does so in one step.
    {
        auto copia = FileNuovo::crea(destinazione, FileNuovo::Destinazione::Sostituisci);
        ASSERT_TRUE(copia);
        test::scriviFile(copia->provvisorio(), "copia nuova");
        ASSERT_TRUE(copia->completa());
    }
    EXPECT_EQ(test::contenuto(destinazione), QByteArray("copia nuova"));
    // Never completed: nothing left.
    {
        auto abbandonato = FileNuovo::crea(c.percorso(QStringLiteral("Altro.LVX")), FileNuovo::Destinazione::Nuova);
        ASSERT_TRUE(abbandonato);
        test::scriviFile(abbandonato->provvisorio(), "a metà");
    }
    EXPECT_EQ(fileNellaCartella(c.cartella()), QStringList(QStringLiteral("Lavoro.LVX")));
}

TEST(Affidabilita, TabelleConAltriCampiSonoRifiutateConIlLoroNome) {
    test::CartellaTemporanea c;
    // Right table names, other fields: the program would write into the wrong columns.
    struct Caso {
        const char* nome;
        const char* sql;
        const char* nelTesto;
    };
    const Caso casi[] = {
        {"Ordine.LVX", "CREATE TABLE Blocchi2 (Descrizione TEXT(60), Blocco INTEGER, Importo DOUBLE, ID DOUBLE)", "al posto 1"},
        {"Tipo.LVX", "CREATE TABLE Blocchi2 (Blocco INTEGER, Descrizione MEMO TEXT, Importo DOUBLE, ID DOUBLE)", "Memo"},
        {"Manca.LVX", "CREATE TABLE Blocchi2 (Blocco INTEGER, Descrizione TEXT(60), Importo DOUBLE)", "manca il campo 'ID'"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString percorso = test::creaLavoro(c.percorso(QString::fromUtf8(caso.nome)));
        {
            auto a = test::apri(percorso);
            ASSERT_TRUE(a->esegui(QString::fromUtf8(caso.sql)));
            ASSERT_TRUE(a->esegui(QStringLiteral("DROP TABLE Blocchi")));
            ASSERT_TRUE(a->esegui(QStringLiteral("ALTER TABLE Blocchi2 RENAME TO Blocchi")));
        }
        const EsitoVersione esito = VerificaVersione(percorso);
        ASSERT_EQ(esito.stato, EsitoVersione::Stato::FileNonValido);
        EXPECT_TRUE(esito.errore.descrizione.contains(QStringLiteral("'Blocchi'"))) << esito.errore.descrizione.toStdString();
        EXPECT_TRUE(esito.errore.descrizione.contains(QString::fromUtf8(caso.nelTesto))) << esito.errore.descrizione.toStdString();
    }
    // A job made by the program, with its optional table added later, passes.
    const QString buono = test::creaLavoro(c.percorso(QStringLiteral("Buono.LVX")));
    ASSERT_TRUE(test::apri(buono)->creaTabella(schema::tabellaSicurezza()));
    EXPECT_TRUE(VerificaVersione(buono).compatibile());

    // A price list with other fields is refused by the pool with the reason.
    const QString elenco = c.percorso(QStringLiteral("Strano.EPU"));
    ASSERT_TRUE(Archivio::crea(elenco, creaTabelleElenco));
    ASSERT_TRUE(test::apri(elenco)->esegui(QStringLiteral("ALTER TABLE Prezzi ADD COLUMN Extra DOUBLE")));
    PoolArchivi pool;
    Errore errore;
    EXPECT_EQ(pool.apri(elenco, &errore), PoolArchivi::Esito::Rifiutato);
    EXPECT_TRUE(errore.descrizione.contains(QStringLiteral("'Prezzi'"))) << errore.descrizione.toStdString();
    EXPECT_EQ(pool.corrente(), nullptr);
}

// The child of the kill test: saves the same archive over and over, each save rewriting every row with
// the save's number in one transaction, and creates new archives, until it is killed.
[[noreturn]] void salvaFinoAllaFine(const QString& cartella, const QString& salvato, int giro) {
    auto aperto = Archivio::apri(salvato, Archivio::Modo::LetturaScrittura);
    if (!aperto)
        std::_Exit(2);
    Archivio& a = **aperto;
    for (int versione = 1;; ++versione) {
        {
            Archivio::Transazione t(a);
            (void)a.esegui(QStringLiteral("UPDATE Blocchi SET Descrizione = ?"), {QStringLiteral("V%1").arg(versione)});
            (void)a.aggiungi(tabelle::Computo, {1, QStringLiteral("1"), QStringLiteral("G%1.%2").arg(giro).arg(versione), 1});
            (void)t.commit();
        }
        (void)Archivio::crea(QStringLiteral("%1/N%2-%3.LVX").arg(cartella).arg(giro).arg(versione), CreaTabelleBaseComputo);
    }
}

TEST(Affidabilita, UccisoAMetàLasciaArchiviIntegriENessunResiduo) {
    test::CartellaTemporanea c;
    const QString salvato = test::creaLavoro(c.percorso(QStringLiteral("Salvato.LVX")));
    {
        auto a = test::apri(salvato);
        for (int b = 2; b <= 40; ++b)
            ASSERT_TRUE(a->aggiungi(tabelle::Blocchi, {b, QStringLiteral("UNICA")}));
    }
    std::srand(20121213);
    constexpr int uccisioni = 25;
    for (int giro = 0; giro < uccisioni; ++giro) {
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0)
            salvaFinoAllaFine(c.cartella(), salvato, giro);
        // Mostly short lives, which land inside a save; the last rounds live long enough to make new
        // archives whatever the speed of the build (a sanitized build is several times slower).
        const int massimo = giro < uccisioni - 5 ? 40000 : 600000;
        ::usleep(static_cast<useconds_t>(2000 + std::rand() % massimo));
        ::kill(figlio, SIGKILL);
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        ASSERT_TRUE(WIFSIGNALED(stato)) << "il figlio è uscito da solo con " << WEXITSTATUS(stato);

        // The saved archive holds one whole save: every block of the same version, one line per save.
        auto a = test::apri(salvato);
        ASSERT_TRUE(a);
        ASSERT_TRUE(integro(*a)) << giro;
        auto versioni = a->interroga(QStringLiteral("SELECT count(DISTINCT Descrizione), count(*) FROM Blocchi"));
        ASSERT_TRUE(versioni && versioni->next());
        EXPECT_EQ(versioni->value(0).toInt(), 1) << giro;
        EXPECT_EQ(versioni->value(1).toInt(), 40) << giro;
    }
    // Every archive that got its name is complete; the temporaries of the killed children are gone
    // once an archive has been opened in the folder (done above at each round).
    test::creaLavoro(c.percorso(QStringLiteral("Ultimo.LVX")));
    int nuovi = 0;
    for (const QString& nome : fileNellaCartella(c.cartella())) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_FALSE(nome.startsWith(QString::fromLatin1(FileNuovo::prefisso)));
        if (nome == QLatin1String("Salvato.LVX-journal")) {
            // A save killed as it began can leave the journal it was starting, empty or without its
            // header. SQLite does not count it (the archive was read above with every save whole) and
            // replaces it at the next save; a journal with its header would have been rolled back and
            // removed when the archive was opened.
            const QByteArray inizio = test::contenuto(c.percorso(nome)).left(8);
            EXPECT_NE(inizio, QByteArray::fromHex("d9d505f920a163d7"));
            continue;
        }
        EXPECT_FALSE(nome.endsWith(QStringLiteral("-journal")) || nome.endsWith(QStringLiteral(".tmp")));
        if (!nome.startsWith(QLatin1Char('N')))
            continue;
        ++nuovi;
        auto a = test::apri(c.percorso(nome), Archivio::Modo::SolaLettura);
        ASSERT_TRUE(a);
        EXPECT_TRUE(integro(*a));
        EXPECT_TRUE(VerificaVersione(*a).compatibile());
    }
    EXPECT_GT(nuovi, 0);
}

TEST(Affidabilita, NomiLunghiQuantoConsenteIlSistema) {
    test::CartellaTemporanea c;
    // The longest names a Linux folder takes (255 bytes), ".LVX" included.
    for (const int lunghezza : {206, 251}) {
        const QString percorso = c.percorso(QString(lunghezza, QLatin1Char('n')) + QStringLiteral(".LVX"));
        SCOPED_TRACE(lunghezza);
        test::creaLavoro(percorso);
        EXPECT_TRUE(test::apri(percorso));
    }
}

} // namespace

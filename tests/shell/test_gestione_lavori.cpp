/*
 * These tests cover how jobs are opened, created and remembered, without any main window. One
 * group checks the recent-files list (order, duplicates, letter case, the settings file and menu
 * captions), two small contract helpers, and the names a new job and its backup copy receive. The
 * CicloLavoro fixture then drives GestioneLavori through new, open, reopen-from-recent and close.
 * The fake interaction supplies the chosen files and the yes/no answers, and it records messages,
 * questions, beeps and status texts. It checks the title and panel texts, which formats come from
 * the job and which from the settings file, the backup question, the refusals and their messages,
 * and the contract data loaded when a job opens.
 */
#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "archive/TestoGriglia.h"
#include "state/DatiAppalto.h"
#include "shell/ElencoRecenti.h"
#include "base/FileIni.h"
#include "shell/GestioneLavori.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Each case opens paths in order on a fresh list and reads the four entries, most recent first. A
// path opened again moves to the top without being duplicated, a fifth path drops the oldest, and
// a path that differs only in letter case replaces the earlier spelling.
TEST(ElencoRecenti, SequenzeDiAperture) {
    struct Caso {
        std::vector<const char*> aperti;
        std::vector<const char*> atteso; // entries 1-4
    };
    const Caso casi[] = {
        {{"/a.LVX"}, {"/a.LVX", "", "", ""}},
        {{"/a.LVX", "/b.LVX", "/c.LVX", "/d.LVX", "/e.LVX"}, {"/e.LVX", "/d.LVX", "/c.LVX", "/b.LVX"}},
        {{"/a.LVX", "/b.LVX", "/c.LVX", "/a.LVX"}, {"/a.LVX", "/c.LVX", "/b.LVX", ""}},
        {{"/a.LVX", "/b.LVX", "/A.lvx"}, {"/A.lvx", "/b.LVX", "", ""}}, // same job whatever the case
        {{"/a.LVX", "/a.LVX"}, {"/a.LVX", "", "", ""}},
        {{"/a.LVX", "/b.LVX", "/c.LVX", "/d.LVX", "/d.LVX"}, {"/d.LVX", "/c.LVX", "/b.LVX", "/a.LVX"}},
        {{"/a.LVX", "/b.LVX", "/c.LVX", "/d.LVX", "/b.LVX"}, {"/b.LVX", "/d.LVX", "/c.LVX", "/a.LVX"}},
    };
    for (const auto& c : casi) {
        ElencoRecenti e;
        for (const char* p : c.aperti)
            e.AggiornaRecent(QString::fromUtf8(p));
        // Entries are numbered 1 to 4, and an unused slot reads as an empty string.
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(e.percorso(i), QString::fromUtf8(c.atteso[i - 1])) << "voce " << i << " dopo " << c.aperti.size();
    }
}

// File3 is present but empty, so it is a hidden gap: quanti() counts 3 and percorso(3) is empty.
// Captions start with "&n " and double any "&", so the menu shows it as a literal character
// instead of a shortcut.
TEST(ElencoRecenti, ImpostazioniEDidascalie) {
    test::CartellaTemporanea cartella;
    FileIni ini(cartella.percorso(QStringLiteral("lvx.ini")));
    test::scriviFile(ini.percorso(), "[Main]\nFile1=/uno.LVX\nFile2=/Soci & Figli.LVX\nFile3=\nFile4=/quattro.LVX\n");
    ElencoRecenti e;
    e.leggi(ini);
    EXPECT_EQ(e.percorso(3), QString()); // present but empty: hidden
    EXPECT_EQ(e.quanti(), 3);
    EXPECT_EQ(e.didascalia(2), QStringLiteral("&2 /Soci && Figli.LVX"));
    // Worked example: uno, Soci, gap, quattro becomes cinque, uno, Soci, gap, and quattro falls
    // off the end.
    e.AggiornaRecent(QStringLiteral("/cinque.LVX"));
    ASSERT_TRUE(e.scrivi(ini));
    ElencoRecenti riletto;
    riletto.leggi(ini);
    EXPECT_EQ(riletto.percorso(1), QStringLiteral("/cinque.LVX"));
    EXPECT_EQ(riletto.percorso(3), QStringLiteral("/Soci & Figli.LVX"));
    EXPECT_EQ(riletto.percorso(4), QString()); // the gap moved down and pushed the oldest out
}

TEST(DatiAppalto, TipoLavori) {
    struct Caso {
        double netto, base;
        int tipo;
    };
    // Both zero gives 0, only the base gives 1, both give 2, and only the net amount gives 3; a
    // negative net amount counts as present.
    for (const auto& c : {Caso{0, 0, 0}, Caso{0, 5, 1}, Caso{5, 5, 2}, Caso{5, 0, 3}, Caso{-1, 0, 3}})
        EXPECT_EQ(TipoLavori(c.netto, c.base), c.tipo) << c.netto << " " << c.base;
}

TEST(DatiAppalto, NumeroCodifica) {
    // Only whole numbers from 1 to 10 give a coding number; null, 0, 11 and -1 give none.
    EXPECT_FALSE(numeroCodifica(QVariant()));
    EXPECT_FALSE(numeroCodifica(0));
    EXPECT_FALSE(numeroCodifica(11));
    EXPECT_FALSE(numeroCodifica(-1));
    EXPECT_EQ(numeroCodifica(1), 1);
    EXPECT_EQ(numeroCodifica(10), 10);
}

TEST(GestioneLavori, NomeDelNuovoLavoroEDellaCopia) {
    struct Caso {
        const char* scelto;
        const char* lavoro;
    };
    const Caso casi[] = {
        {"/home/u/Dati.2012/Strada", "/home/u/Dati.2012/Strada.LVX"},
        {"/home/u/Dati.2012/Strada.lvx", "/home/u/Dati.2012/Strada.LVX"},
        {"/home/u/Strada.vecchia.LVX", "/home/u/Strada.vecchia.LVX"},
        {"/home/u/.nascosto", "/home/u/.nascosto.LVX"},
    };
    // The expected names: a dot in a folder name is left alone, a lowercase ".lvx" becomes ".LVX",
    // a name already ending in ".LVX" keeps any earlier dots, and a name starting with a dot gets
    // ".LVX" added after it.
    for (const auto& c : casi)
        EXPECT_EQ(GestioneLavori::nomeNuovoLavoro(QString::fromUtf8(c.scelto)).valoreOppure({}), QString::fromUtf8(c.lavoro));
    // Without a name the job would be a hidden ".LVX".
    for (const char* vuoto : {"", "   ", "/home/u/", "/home/u/  "})
        EXPECT_FALSE(GestioneLavori::nomeNuovoLavoro(QString::fromUtf8(vuoto))) << vuoto;

    // The backup path replaces a ".LVX" ending with ".bak", adds ".bak" when there is no
    // extension, and adds another ".bak" to a name already ending in ".BAK".
    EXPECT_EQ(GestioneLavori::percorsoBackup(QStringLiteral("/l/Dati.2012/Strada.LVX")), QStringLiteral("/l/Dati.2012/Strada.bak"));
    EXPECT_EQ(GestioneLavori::percorsoBackup(QStringLiteral("/l/Strada")), QStringLiteral("/l/Strada.bak"));
    EXPECT_EQ(GestioneLavori::percorsoBackup(QStringLiteral("/l/Copia.BAK")), QStringLiteral("/l/Copia.BAK.bak"));
}

class CicloLavoro : public ::testing::Test {
protected:
    // The settings file gives three formats before leggiImpostazioni reads it, so later tests can
    // tell settings formats from job formats.
    void SetUp() override {
        ini = std::make_unique<FileIni>(cartella.percorso(QStringLiteral("lvx.ini")));
        test::scriviFile(ini->percorso(), "[Main]\nApp_Q_Sta=#,##0.000\nApp_PU_Cal=0.00\nApp_Imp_Sta=#,##0.00\n");
        gestione = std::make_unique<GestioneLavori>(stato, *ini, dialoghi);
        // The window check reads finestreAperte on every call, so a test can set it to true after
        // the fixture is built.
        gestione->impostaControlloFinestre([this] { return finestreAperte; });
        gestione->leggiImpostazioni();
    }
    // The path is queued as the fake's answer to the file dialog. What is returned is the path
    // actually used, which can differ from the name chosen.
    QString nuovo(const char* nome) {
        dialoghi.file.push_back(cartella.percorso(QString::fromUtf8(nome)));
        EXPECT_TRUE(gestione->nuovoLavoro());
        return stato.CodiceLavoro;
    }

    test::CartellaTemporanea cartella;
    std::unique_ptr<FileIni> ini;
    StatoProgramma stato;
    test::InterazioneFinta dialoghi;
    std::unique_ptr<GestioneLavori> gestione;
    bool finestreAperte = false;
};

TEST_F(CicloLavoro, NuovoLavoroSiApreConIFormatiDelLavoro) {
    const QString percorso = nuovo("Dati.2012");
    // The chosen "Dati.2012" becomes Dati.LVX in the same folder.
    EXPECT_EQ(percorso, cartella.percorso(QStringLiteral("Dati.LVX")));
    EXPECT_TRUE(stato.lavoroAperto());
    EXPECT_EQ(gestione->didascalia(), QStringLiteral("LVX - ") + percorso);
    EXPECT_EQ(gestione->pannelloLavoro(), QStringLiteral("Codice lavoro: ") + percorso);
    EXPECT_EQ(gestione->recenti().percorso(1), percorso);
    EXPECT_EQ(stato.CartellaLavoro, cartella.cartella());
    // A new job brings its own formats, which replace the settings values 0.00 and #,##0.00;
    // App_Q_Sta keeps the settings value.
    EXPECT_EQ(stato.formati.App_PU_Cal, QStringLiteral("#######0.000"));
    EXPECT_EQ(stato.formati.App_Imp_Sta, QStringLiteral("#######0.00"));
    EXPECT_EQ(stato.formati.App_Q_Sta, QStringLiteral("#,##0.000")); // not a job format
    ASSERT_EQ(dialoghi.richiesteFile.size(), 1);
    EXPECT_EQ(dialoghi.richiesteFile[0].titolo, QStringLiteral("Indicare codice computo"));
    // The busy status shown during creation names the new path, and attese back at 0 shows the
    // wait it started was ended.
    EXPECT_TRUE(dialoghi.stati.contains(QStringLiteral("Creazione nuovo computo ") + percorso + QStringLiteral(", Prego attendere...")));
    EXPECT_EQ(dialoghi.attese, 0);
    EXPECT_TRUE(dialoghi.messaggi.isEmpty());
}

TEST_F(CicloLavoro, NuovoLavoroSuUnFileEsistenteNonLoTocca) {
    const QString percorso = cartella.percorso(QStringLiteral("Esiste.LVX"));
    test::scriviFile(percorso, "altro");
    dialoghi.file.push_back(percorso);
    // Creating over an existing file fails without touching it. It gives one error message ending
    // in "Number: 3204" and one beep, and leaves no job open.
    EXPECT_FALSE(gestione->nuovoLavoro());
    EXPECT_EQ(test::contenuto(percorso), QByteArray("altro"));
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].startsWith(QStringLiteral("The following Error occurred:\n\n")));
    EXPECT_TRUE(dialoghi.messaggi[0].endsWith(QStringLiteral("Number: 3204")));
    EXPECT_EQ(dialoghi.beep_, 1);
    EXPECT_FALSE(stato.lavoroAperto());
}

TEST_F(CicloLavoro, CambioLavoroRifiutatoConFinestreAperte) {
    nuovo("Primo");
    // From here on the window check reports open windows.
    finestreAperte = true;
    const QString primo = stato.CodiceLavoro;
    EXPECT_FALSE(gestione->nuovoLavoro());
    EXPECT_FALSE(gestione->apriLavoroEsistente());
    EXPECT_FALSE(gestione->apriRecente(1));
    // New, open and open-recent each give the same refusal, and only the file request from
    // creating "Primo" exists, so no refused command asks for a file.
    EXPECT_EQ(dialoghi.messaggi,
              QStringList(3, QStringLiteral("Chiudere finestre aperte prima di selezionale un altro lavoro")));
    EXPECT_EQ(stato.CodiceLavoro, primo);
    EXPECT_EQ(dialoghi.richiesteFile.size(), 1);
}

TEST_F(CicloLavoro, AperturaRifiutataNonLasciaIlVecchioLavoroNelTitolo) {
    nuovo("Primo");
    const QString junk = cartella.percorso(QStringLiteral("Junk.LVX"));
    test::scriviFile(junk, "non sono un archivio");
    const QString vecchio = cartella.percorso(QStringLiteral("Vecchio.LVX"));
    test::creaLavoro(vecchio);
    // An archive whose version is '2011' must be refused as incompatible, not opened.
    ASSERT_TRUE(test::apri(vecchio)->esegui(QStringLiteral("UPDATE Versione SET [Numero Versione] = '2011'")));
    struct Caso {
        QString percorso;
        QString messaggio;
    };
    // Three failing opens: a file that is not an archive (3343), a missing file (3024) and an
    // old-version archive.
    const Caso casi[] = {
        {junk, QStringLiteral("Number: 3343")},
        {cartella.percorso(QStringLiteral("Manca.LVX")), QStringLiteral("Number: 3024")},
        {vecchio, QStringLiteral("Formato non compatibile, eseguire la conversione dell'archivio")},
    };
    const QString primo = stato.CodiceLavoro;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        // Each pass first reopens "Primo", so every failure starts with a job already open and
        // must close it.
        ASSERT_TRUE(gestione->apriFile(primo));
        dialoghi.messaggi.clear();
        // Read before the attempt, so the comparison afterwards shows that the failed open wrote
        // nothing.
        const QByteArray prima = test::contenuto(c.percorso);
        EXPECT_FALSE(gestione->apriFile(c.percorso));
        ASSERT_EQ(dialoghi.messaggi.size(), 1);
        EXPECT_TRUE(dialoghi.messaggi[0].endsWith(c.messaggio)) << dialoghi.messaggi[0].toStdString();
        EXPECT_FALSE(stato.lavoroAperto());
        // After a failed open no job is left, and the title and panel go back to their state with
        // no job instead of naming the previous one.
        EXPECT_EQ(gestione->didascalia(), GestioneLavori::didascaliaIniziale());
        EXPECT_EQ(gestione->pannelloLavoro(), QString());
        EXPECT_EQ(test::contenuto(c.percorso), prima);
    }
    // Trying to open a missing job does not create the file.
    EXPECT_FALSE(QFile::exists(cartella.percorso(QStringLiteral("Manca.LVX"))));
}

TEST_F(CicloLavoro, RecenteMancanteLasciaApertoIlLavoro) {
    const QString primo = nuovo("Primo");
    const QString secondo = nuovo("Secondo");
    QFile::remove(primo);
    dialoghi.messaggi.clear();
    // Entry 2 points at the deleted first job. The attempt fails with an error-icon message, keeps
    // the second job open and leaves the entry in place.
    EXPECT_FALSE(gestione->apriRecente(2));
    EXPECT_EQ(dialoghi.messaggi, QStringList(QStringLiteral("Archivio < ") + primo + QStringLiteral(" > non trovato")));
    EXPECT_EQ(dialoghi.icone.last(), Interazione::Icona::Errore);
    EXPECT_EQ(stato.CodiceLavoro, secondo);
    EXPECT_EQ(gestione->recenti().percorso(2), primo);
}

TEST_F(CicloLavoro, RecenteRiapertoConDidascaliaLvx) {
    const QString primo = nuovo("Primo");
    nuovo("Secondo");
    EXPECT_TRUE(gestione->apriRecente(2));
    EXPECT_EQ(stato.CodiceLavoro, primo);
    // A job reopened from the recent list is titled "Lvx - ", while a new job is titled "LVX - ";
    // the reopened path moves to entry 1.
    EXPECT_EQ(gestione->didascalia(), QStringLiteral("Lvx - ") + primo);
    EXPECT_EQ(gestione->recenti().percorso(1), primo);
}

TEST_F(CicloLavoro, IFormatiNonPassanoDaUnLavoroAlSuccessivo) {
    const QString conFormati = nuovo("ConFormati");
    // One job stores its own App_PU_Cal and a null App_PU_Sta; the other has no Parametri row at
    // all.
    ASSERT_TRUE(test::apri(conFormati)->esegui(QStringLiteral("UPDATE Parametri SET App_PU_Cal = '0.0', App_PU_Sta = NULL")));
    const QString senzaParametri = nuovo("SenzaParametri");
    ASSERT_TRUE(test::apri(senzaParametri)->esegui(QStringLiteral("DELETE FROM Parametri")));
    ASSERT_TRUE(gestione->apriFile(conFormati));
    EXPECT_EQ(stato.formati.App_PU_Cal, QStringLiteral("0.0"));
    EXPECT_EQ(stato.formati.App_PU_Sta, QString()); // Null field: the settings file's (none) stays

    // The job without formats adopts the settings file's, not those of the job before it, and keeps them.
    ASSERT_TRUE(gestione->apriFile(senzaParametri));
    // The job with no parameters takes 0.00 from the settings file, not the 0.0 of the job opened
    // before it.
    EXPECT_EQ(stato.formati.App_PU_Cal, QStringLiteral("0.00"));
    EXPECT_EQ(stato.formati.App_Imp_Sta, QStringLiteral("#,##0.00"));
    // Read back by the field names the file itself has, not by the program's own constants.
    auto riga = stato.DbLavoro->interroga(QStringLiteral("SELECT App_PU_Cal, App_PU_Sta, App_Imp_Cal, App_Imp_Sta FROM Parametri"));
    // A single parameters row is written for the job without parameters. It holds the settings
    // values, and the formats the settings file lacks stay null.
    ASSERT_TRUE(riga && riga->next());
    EXPECT_EQ(riga->value(0).toString(), QStringLiteral("0.00"));
    EXPECT_TRUE(riga->value(1).isNull());
    EXPECT_TRUE(riga->value(2).isNull());
    EXPECT_EQ(riga->value(3).toString(), QStringLiteral("#,##0.00"));
    EXPECT_FALSE(riga->next());

    gestione->chiudiLavoro();
    // Closing the job gives the program state back the settings formats.
    EXPECT_EQ(stato.formati, stato.formatiImpostazioni);
}

TEST_F(CicloLavoro, CopiaDiBackup) {
    const QString lavoro = nuovo("Strada");
    gestione->chiudiLavoro();
    // Backup is switched on in the settings file and read again, since GestioneLavori uses only
    // what leggiImpostazioni last read.
    ASSERT_TRUE(ini->ScriviIni(QStringLiteral("Main"), QStringLiteral("Backup"), QStringLiteral("1")));
    gestione->leggiImpostazioni();
    const QString copia = cartella.percorso(QStringLiteral("Strada.bak"));
    test::scriviFile(copia, "copia vecchia");

    dialoghi.risposte = {false};
    ASSERT_TRUE(gestione->apriFile(lavoro));
    // Answering "no" leaves the earlier copy untouched; answering "yes" replaces it with the job's
    // bytes, and the same question is asked on both opens.
    EXPECT_EQ(test::contenuto(copia), QByteArray("copia vecchia"));

    dialoghi.risposte = {true};
    ASSERT_TRUE(gestione->apriFile(lavoro));
    EXPECT_EQ(dialoghi.domande, QStringList(2, QStringLiteral("Creare una copia di backup del lavoro?")));
    EXPECT_EQ(test::contenuto(copia), test::contenuto(lavoro));

    // A copy that cannot be written is reported and the job is not opened.
    QFile::remove(copia);
    // A folder at the copy's path makes writing the backup fail.
    QDir().mkdir(copia);
    dialoghi.messaggi.clear();
    dialoghi.risposte = {true};
    // The failed copy gives one message and stops the open, so no job is open and the title is
    // back to its starting text.
    EXPECT_FALSE(gestione->apriFile(lavoro));
    EXPECT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_FALSE(stato.lavoroAperto());
    EXPECT_EQ(gestione->didascalia(), GestioneLavori::didascaliaIniziale());
}

TEST_F(CicloLavoro, DatiDelContrattoCaricatiAllApertura) {
    const QString lavoro = nuovo("Contratto");
    gestione->chiudiLavoro();
    {
        // Written by the fields' own names, so a constant of the program pointing at the wrong field fails.
        auto db = test::apri(lavoro);
        // Net 1000 and base 500 are both present, so TipoLavori becomes 2. The single category
        // line supplies "Edifici" as its second field.
        ASSERT_TRUE(db->esegui(QStringLiteral("INSERT INTO Appalto (Misura_lavori_netto, Categorie, Base_d_asta1, Codifica2, "
                                              "Codifica3, Codifica4) VALUES (1000, ?, 500, 2, 0, NULL)"),
                               {QStringLiteral("OG1\tEdifici\t1000\t100\r\n")}));
        // Coding 1 ("Note") is not used by the contract: Codifica3 = 0 means no coding.
        ASSERT_TRUE(db->esegui(QStringLiteral("UPDATE \"Dati Generali\" SET \"Codifica 1\" = 'Note del lavoro', \"Codici 1\" = ?, "
                                              "\"Codifica 2\" = '  Finanziamento  ', \"Codici 2\" = ?"),
                               {QStringLiteral("X\tY\r\n"), QStringLiteral("A\tStato\r\nB\tRegione\r\n")}));
    }
    ASSERT_TRUE(gestione->apriFile(lavoro));
    const DatiContratto& c = stato.contratto;
    EXPECT_EQ(c.TipoLavori, 2);
    EXPECT_EQ(c.CategorieMisura.cella(2, 1), QStringLiteral("Edifici"));
    EXPECT_TRUE(c.CategorieCorpo.vuota());
    // Coding 2 is used for financing: its title is read trimmed, and "Regione" is the second field
    // of its second line. Coding 3 is 0 and coding 4 is NULL, so both stay empty.
    EXPECT_EQ(c.CodificaFinanziamento.cella(0, 0), QStringLiteral("Finanziamento"));
    EXPECT_EQ(c.CodificaFinanziamento.cella(2, 2), QStringLiteral("Regione"));
    EXPECT_TRUE(c.CodificaManodopera.vuota());
    EXPECT_TRUE(c.CodificaSupplementare.vuota());
}

} // namespace

// Import of the small published lists of tests/pricelist/dati (one per shape, described at their top or
// in LEGGIMI.md) into new archives, checked through the browser's own filters; and what an import must
// never leave behind: a file over an existing one, a half-built archive after an error or a cancel.
#include "pricelist/ImportazioneElenco.h"
#include "pricelist/RicercaElenco.h"
#include "support/Archivi.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Pastes the name onto the test data folder of the source tree; LVX_SORGENTI has to expand to a
// string literal, because it is joined to the literal inside QStringLiteral.
QString dati(const char* nome) { return QStringLiteral(LVX_SORGENTI "/tests/pricelist/dati/") + QString::fromUtf8(nome); }

QString t(const char* testo) { return QString::fromUtf8(testo); }

Risultato<ResocontoImportazione> importa(const QString& file, const QString& destinazione,
                                         const OpzioniImportazione& opzioni = {},
                                         const AvanzamentoImportazione& avanzamento = {}) {
    // An import always runs in two steps: the list is examined first, and only a successful
    // examination is passed on. If the examination fails, its error is returned as it is,
    // importaElenco is never called and no destination is touched.
    auto esame = esaminaElenco(file, opzioni);
    if (!esame)
        return esame.errore();
    return importaElenco(file, destinazione, opzioni, *esame, avanzamento);
}

// The codes the browser lists for a section and a type.
QStringList codici(Archivio& db, const QString& sezione, const QString& tipo) {
    // Filters by section and type only, with the other fields left empty. A failed search is
    // reported as a test failure but still returns an empty list, so the caller's comparison also
    // fails instead of crashing.
    const auto r = RicercaDocumenti(db, FiltroElenco{sezione, {}, tipo, {}, {}});
    EXPECT_TRUE(r) << test::errore(r);
    QStringList c;
    if (r)
        for (const QStringList& riga : r->righe)
            c << riga.value(colonnaVoce);
    return c;
}

// The files the folder holds besides the archive made in it.
QStringList altriFile(const QString& cartella) {
    // Hidden files are listed too, so a journal or temporary file left beside an archive would
    // show. NoDotAndDotDot leaves only real entries.
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(ImportazioneFile, OgniFormaDiventaUnElencoConsultabile) {
    struct Caso {
        const char* file;
        QString listino;
        qint64 importabili, duplicati, lunghi, dubbi;
        QString sezione, tipo;
        QStringList codiciTipo; // what the browser lists for section and type
        QString sezioni;        // the sections table
        qint64 scavi;           // items the words "scavo sbancamento" find
    };
    // The second case reads the same XML file with listino "2". It expects 3 importable items and
    // no doubtful numbers, where the first case expects 1 and 1.
    const QList<Caso> casi = {
        {"elenco.six.xml", {}, 1, 1, 1, 1, t("A"), t("A.01"), {t("A.01.001.a")}, t("A|Opere edili|1"), 1},
        {"elenco.six.xml", t("2"), 3, 1, 1, 0, t("A"), t("A.01"), {t("A.01.001.a"), t("A.01.002.b"), t("A.01.003.c")},
         t("A|Opere edili|1"), 1},
        {"elenco.xpwe", {}, 1, 1, 1, 1, t("E"), t("E.01"), {t("E.01.001.a")}, t("E|Opere edili|1"), 1},
        {"elenco.csv", {}, 2, 1, 1, 1, t("B"), t("B.02"), {t("B.02.001")}, t("A|OPERE EDILI|1\nB|Impianti|2"), 1},
        {"elenco-1252.csv", {}, 3, 1, 1, 1, t("E"), t("E.02"), {t("E.02.003")}, t("E|NULL|1"), 0},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file);
        // Each case gets a new folder, so the final check that it holds Nuovo.EPU alone sees only
        // this case's files.
        test::CartellaTemporanea c;
        OpzioniImportazione o;
        o.lettura.listino = caso.listino;
        const QString destinazione = c.percorso(QStringLiteral("Nuovo.EPU"));
        const auto r = importa(dati(caso.file), destinazione, o);
        ASSERT_TRUE(r) << test::errore(r);
        EXPECT_EQ(r->vociImportabili, caso.importabili);
        EXPECT_EQ(r->duplicati, caso.duplicati);
        EXPECT_EQ(r->codiciLunghi, caso.lunghi);
        EXPECT_EQ(r->numeriDubbi, caso.dubbi);
        auto db = test::apri(destinazione);
        ASSERT_TRUE(db);
        // Every importable item becomes exactly one row of Prezzi, so the row count equals the
        // report's vociImportabili.
        EXPECT_EQ(db->contaRighe(tabelle::Prezzi).valore(), caso.importabili);
        EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Sezioni), caso.sezioni.toStdString());
        EXPECT_EQ(codici(*db, caso.sezione, caso.tipo), caso.codiciTipo);
        // The word index is made with the archive: the "Cerca" box finds items by their words at once.
        const auto parole = RicercaDocumenti(*db, FiltroElenco{{}, {}, {}, {}, t("scavo sbancamento")});
        ASSERT_TRUE(parole);
        EXPECT_EQ(parole->trovate, caso.scavi);
        // Nothing may lie beside the archive, hidden files included: the folder's whole listing is
        // the archive's name.
        EXPECT_EQ(QDir(c.cartella()).entryList(QDir::Files | QDir::Hidden), QStringList{t("Nuovo.EPU")});
    }
}

TEST(ImportazioneFile, PrezziConRumoreBinarioEDescrizioniIntere) {
    test::CartellaTemporanea c;
    const QString destinazione = c.percorso(QStringLiteral("X.EPU"));
    // Uses default options and no progress callback.
    ASSERT_TRUE(importa(dati("elenco.xpwe"), destinazione));
    auto db = test::apri(destinazione);
    ASSERT_TRUE(db);
    const auto voce = db->cerca(tabelle::Prezzi, {t("E"), t("E.01.001.a")});
    ASSERT_TRUE(voce && *voce);
    // The comparison is exact, so the value read from the file must be the very double that 8.63
    // gives.
    EXPECT_EQ((*voce)->valore(campi::prezzi::Prezzo).toDouble(), 8.63); // written 8.6300000000000008
    EXPECT_EQ((*voce)->valore(campi::prezzi::PercMdO).toDouble(), 29.62);
    EXPECT_EQ(DescrizioneVoce(*db, t("E"), t("E.01.001.a"), campi::voci::DescRidotta).valore(),
              t("Scavo di sbancamento"));
    EXPECT_EQ(RicercaCapitoli(*db, t("E")).valore(), QStringList{t("E.01 - Scavi")});
}

TEST(ImportazioneFile, IlPrefissoToltoFaEntrareICodiciLunghi) {
    test::CartellaTemporanea c;
    OpzioniImportazione o;
    // The same file as the first table case, which gave 1 importable item and 1 long code. With
    // the prefix removed there are no long codes, and 2 items are imported.
    o.prefissoDaTogliere = t("TOS25_");
    const QString destinazione = c.percorso(QStringLiteral("X.EPU"));
    const auto r = importa(dati("elenco.six.xml"), destinazione, o);
    ASSERT_TRUE(r) << test::errore(r);
    EXPECT_EQ(r->codiciLunghi, 0);
    EXPECT_EQ(r->vociImportabili, 2);
    auto db = test::apri(destinazione);
    ASSERT_TRUE(db);
    // The second section, "B|01|2", appears only because the prefix is removed.
    EXPECT_EQ(test::tabellaInTesto(*db, tabelle::Sezioni), "A|Opere edili|1\nB|01|2");
    const auto estesa = DescrizioneVoce(*db, t("B"), t("01.A03.001.001X"), campi::voci::DescEstesa);
    ASSERT_TRUE(estesa);
    // Over 250 characters shows the extended description is stored whole.
    EXPECT_GT(estesa->size(), 250);
}

TEST(ImportazioneFile, FileRottiONuoviNomiOccupatiNonLascianoNulla) {
    test::CartellaTemporanea c;
    // An XML list cut in the middle, and a CSV cut inside a quote: the line, and no archive.
    QByteArray six = test::contenuto(dati("elenco.six.xml"));
    // The file is cut just before the second product's element, so the XML ends with elements left
    // open.
    six.truncate(six.indexOf("<prodotto prdId=\"A.01.002.b\""));
    const QString troncato = c.percorso(QStringLiteral("troncato.xml"));
    test::scriviFile(troncato, six);
    struct Caso {
        QString file;
        const char* riga;
    };
    // Each case pairs a broken file with the line its error must name. Both cases share one
    // destination, which must not exist after either failure.
    for (const Caso& caso : {Caso{troncato, "riga 57"}, Caso{dati("elenco-troncato.csv"), "Riga 6"}}) {
        SCOPED_TRACE(caso.file.toStdString());
        const QString destinazione = c.percorso(QStringLiteral("Rotto.EPU"));
        const auto r = importa(caso.file, destinazione);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.errore().numero, Errore::FormatoNonRiconosciuto);
        EXPECT_TRUE(r.errore().descrizione.contains(QString::fromUtf8(caso.riga))) << r.errore().descrizione.toStdString();
        EXPECT_FALSE(QFileInfo::exists(destinazione));
    }

    // An existing file is never replaced.
    const QString esistente = c.percorso(QStringLiteral("Esistente.EPU"));
    test::scriviFile(esistente, "dati preziosi");
    // Asking to import onto an existing file must fail with DatabaseEsistente and leave its bytes
    // exactly as written.
    const auto sopra = importa(dati("elenco.csv"), esistente);
    ASSERT_FALSE(sopra);
    EXPECT_EQ(sopra.errore().numero, Errore::DatabaseEsistente);
    EXPECT_EQ(test::contenuto(esistente), QByteArray("dati preziosi"));

    // A list with nothing to import makes no archive.
    const QString vuoto = c.percorso(QStringLiteral("intestazioni.csv"));
    // A header and a section row with no price leave nothing to import.
    test::scriviFile(vuoto, "CODICE;DESCRIZIONE;PREZZO\nA;Opere edili;\n");
    const auto niente = importa(vuoto, c.percorso(QStringLiteral("Niente.EPU")));
    ASSERT_FALSE(niente);
    EXPECT_FALSE(QFileInfo::exists(c.percorso(QStringLiteral("Niente.EPU"))));

    // Only the files the test wrote itself remain, listed in name order. No Rotto.EPU, Niente.EPU
    // or file beside them is left.
    EXPECT_EQ(altriFile(c.cartella()), (QStringList{t("Esistente.EPU"), t("intestazioni.csv"), t("troncato.xml")}));
}

TEST(ImportazioneFile, AnnullatoInOgniFaseNonLasciaFile) {
    // Cancels once in the writing phase and once in the index phase, each in a new folder.
    for (const FaseImportazione fermata : {FaseImportazione::Scrittura, FaseImportazione::Indici}) {
        test::CartellaTemporanea c;
        const QString destinazione = c.percorso(QStringLiteral("X.EPU"));
        bool vista = false;
        // The callback returns false on its first call in the chosen phase, which cancels the
        // import. The flag `vista` proves that phase was reached, so an error earlier on cannot
        // pass for a cancel.
        const auto r = importa(dati("elenco.csv"), destinazione, {}, [&](FaseImportazione fase, qint64, qint64) {
            vista = vista || fase == fermata;
            return fase != fermata;
        });
        EXPECT_TRUE(vista);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.errore().numero, Errore::Annullato);
        // The folder started empty, so any file here was left by the cancelled import.
        EXPECT_TRUE(altriFile(c.cartella()).isEmpty()) << altriFile(c.cartella()).join(QLatin1Char(' ')).toStdString();
    }
}

TEST(ImportazioneFile, NomePropostoAccantoAlFileMaiSuUnoEsistente) {
    test::CartellaTemporanea c;
    const QString file = c.percorso(QStringLiteral("prezzario.2026.csv"));
    // The proposed name lies beside the source, with only the last suffix replaced:
    // "prezzario.2026.csv" gives "prezzario.2026.EPU".
    EXPECT_EQ(nomeNuovoElenco(file), c.percorso(QStringLiteral("prezzario.2026.EPU")));
    // The lower-case ".epu" file counts as taking the plain name, and "(2)" is taken as well, so
    // numbering moves on to "(3)".
    test::scriviFile(c.percorso(QStringLiteral("prezzario.2026.epu")), "x");
    test::scriviFile(c.percorso(QStringLiteral("prezzario.2026 (2).EPU")), "x");
    EXPECT_EQ(nomeNuovoElenco(file), c.percorso(QStringLiteral("prezzario.2026 (3).EPU")));
}

// Page-file records: every record type survives the file, texts cannot break their line, numbers are
// read back whatever decimal separator wrote them, and the readers skip what they do not know.
#include "print/FilePagina.h"
#include "print/RecordPagina.h"
#include "support/Archivi.h"
#include "support/PagineSpool.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;
using lvx::test::CartellaTemporanea;

namespace {

const QString accenti = QStringLiteral("Città di Forlì – € 1.234,56 «perché»");

TEST(RecordPagina, OgniTipoTornaDalFileComeEraScritto) {
    const QList<RecordPagina> record{
        TestaPagina{283.5f, 120.25f, QStringLiteral("Times New Roman"), 11.5f, true, false, true},
        RecordFont{QStringLiteral("Arial Narrow")},
        RecordDimensione{7},
        RecordGrassetto{true},
        RecordSottolineato{false},
        RecordTesto{2, 40.5f, 0, 13, 2, QStringLiteral("101"), QStringLiteral("TITOLO\tcon tab")},
        RecordSinistra{-0.5f, 4.25f, 10, accenti},
        RecordDestra{7, 79.75f, 0, QStringLiteral("Pagina n.  12")},
        RecordCentro{8.1f, 50, 30, QString()},
        RecordNumero{9, 70, QStringLiteral("1234567,89")},
        RecordRiquadro{5, 5, 8, 80, 2, 1},
        RecordLineaOrizzontale{6.5f, 4, 80, 4},
        RecordLineaVerticale{12, 6.5f, 60.5f, 0.3f},
        RecordImmagine{100, 200, 1440, 720, QStringLiteral("/dati/loghi/at_logo.bmp")},
    };
    ASSERT_EQ(record.size(), qsizetype(std::variant_size_v<RecordPagina>)) << "un caso per ogni tipo";

    CartellaTemporanea cartella;
    const QString file = cartella.percorso(QStringLiteral("~ZRK0000.Tmp"));
    ScrittorePagina scrittore;
    ASSERT_TRUE(scrittore.apri(file));
    for (const RecordPagina& r : record)
        ASSERT_TRUE(scrittore.scrivi(r));
    ASSERT_TRUE(scrittore.chiudi());
    EXPECT_EQ(scrittore.recordDisegno(), 9);

    const auto letti = leggiPagina(file);
    ASSERT_TRUE(letti);
    ASSERT_EQ(letti->size(), record.size());
    for (qsizetype i = 0; i < record.size(); ++i)
        EXPECT_EQ((*letti)[i], record[i]) << test::descriviRecord(record[i]).toStdString() << "\nletto come\n"
                                          << test::descriviRecord((*letti)[i]).toStdString();

    // One Windows-1252 line per record, CR LF at the end of each, the TAB of a text written as ESC.
    const QByteArray byte = test::contenuto(file);
    EXPECT_EQ(byte.count("\r\n"), record.size());
    EXPECT_EQ(byte.count('\n'), record.size());
    EXPECT_TRUE(byte.contains("TITOLO\x1b"
                              "con tab\r\n"));
    EXPECT_TRUE(byte.contains("Citt\xe0 di Forl\xec \x96 \x80 1.234,56 \xabperch\xe9\xbb\r\n"));
}

TEST(RecordPagina, UnAcapoNonSpezzaIlRecord) {
    // A text of one line that brings line ends with it: they become blanks, the record stays one line.
    const QByteArray riga =
        scriviRecord(RecordSinistra{1, 2, 0, QStringLiteral("prima\r\nseconda\nterza\r")});
    EXPECT_EQ(riga.count('\n'), 1);
    EXPECT_EQ(riga.count('\r'), 1);
    EXPECT_TRUE(riga.endsWith("prima  seconda terza \r\n")) << riga.toStdString();
    const auto letto = leggiRecord(riga);
    ASSERT_TRUE(letto);
    EXPECT_EQ(std::get<RecordSinistra>(*letto).testo, QStringLiteral("prima  seconda terza "));
}

TEST(RecordPagina, FormatoDeiNumeriScritti) {
    // A blank before a number that is not negative, one after every number, no zero before the point;
    // a page holding only its page-start record stays well within 60 bytes.
    const QByteArray testa =
        scriviRecord(TestaPagina{240, 120, QStringLiteral("Arial"), 7, true, false, false});
    EXPECT_EQ(testa, QByteArray(" 0 \t 240 \t 120 \tArial\t 7 \t-1 \t 0 \t 0 \r\n"));
    EXPECT_LE(testa.size(), 60);
    EXPECT_EQ(scriviRecord(RecordLineaOrizzontale{0.5f, -3, 0.1f, 12.25f}),
              QByteArray(" 31 \t .5 \t-3 \t .1 \t 12.25 \r\n"));

    // Whatever the magnitude: the shortest digits that read back as the same single, in plain notation
    // from 1E-04 up to below 1E+15, in exponent notation outside.
    const std::pair<RecordPagina, const char*> casi[] = {
        {RecordLineaOrizzontale{172.018f, -0.5f, 3518772736.f, 1e-5f},
         " 31 \t 172.018 \t-.5 \t 3518772736 \t 1E-05 \r\n"},
        {RecordLineaVerticale{-8191.875f, 16777217.f, 1e20f, -3e-39f},
         " 32 \t-8191.875 \t 16777216 \t 1E+20 \t-3E-39 \r\n"},
        {RecordRiquadro{0.001f, 0.0001f, 123456.79f, 1e15f, 1e14f, -7},
         " 30 \t .001 \t .0001 \t 123456.79 \t 1E+15 \t 100000000000000 \t-7 \r\n"},
    };
    for (const auto& [record, atteso] : casi) {
        EXPECT_EQ(scriviRecord(record), QByteArray(atteso));
        EXPECT_EQ(leggiRecord(atteso), record) << atteso;
    }
}

TEST(RecordPagina, NumeriLettiConVirgolaOPunto) {
    const std::pair<const char*, double> casi[] = {
        {" 12,5 ", 12.5}, {" 12.5 ", 12.5}, {" .5 ", 0.5}, {"-3 ", -3},   {" 1 234,5 ", 1234.5},
        {"+7", 7},        {"", 0},          {"abc", 0},    {"12abc", 12}, {" 1E+20 ", 1e20},
    };
    for (const auto& [campo, atteso] : casi)
        EXPECT_DOUBLE_EQ(leggiNumeroCampo(QString::fromUtf8(campo)), atteso) << campo;

    // A whole record written on a system with a decimal comma reads as one written with a point.
    const auto virgola = leggiRecord("21\t 12,5 \t 3,25 \t 0 \tx\r\n");
    const auto punto = leggiRecord("21\t 12.5 \t 3.25 \t 0 \tx\r\n");
    ASSERT_TRUE(virgola && punto);
    EXPECT_EQ(*virgola, *punto);
    EXPECT_EQ(std::get<RecordSinistra>(*virgola).riga, 12.5f);
}

TEST(RecordPagina, RigheCheILettoriIgnorano) {
    CartellaTemporanea cartella;
    const QString file = cartella.percorso(QStringLiteral("pagina.Tmp"));
    test::scriviFile(
        file, " 99 \tsconosciuto\r\n"
              "\r\n"
              "non un record\r\n"
              " 12 \t-1 \r\n"
              " 21 \t 1E+39 \t 2 \t 0 \tfuori dal campo di un float\r\n" // damaged: refused, never drawn at 0
              " 31 \t 1 \t 2 \t-4E+38 \t 5 \r\n"
              " 20 \t 1 \t 2 \t 0 \t 9 \t 1 \t  010  \tstile senza blank\n"); // LF alone is a line end too
    const auto record = leggiPagina(file);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->size(), 2);
    EXPECT_EQ((*record)[0], RecordPagina(RecordGrassetto{true}));
    EXPECT_EQ(std::get<RecordTesto>((*record)[1]).stile, QStringLiteral("010"));

    const auto mancante = leggiPagina(cartella.percorso(QStringLiteral("manca.Tmp")));
    ASSERT_FALSE(mancante);
    const QString errore = mancante.errore().descrizione;
    EXPECT_TRUE(errore.contains(QStringLiteral("manca.Tmp"))) << errore.toStdString();
}

TEST(RecordPagina, RigheDanneggiateLetteSenzaDanni) {
    // Whatever a damaged file holds, a line reads as a record of the values its fields give, or as no
    // record, and takes no more memory than itself.
    const QByteArray lungo(200000, 'x');
    static const char conNulli[] = "21\0\t1\t2\0\t0\tx\0y";
    const struct {
        const char* nome;
        QByteArray riga;
        std::optional<RecordPagina> atteso;
    } casi[] = {
        {"testo lunghissimo", "21\t 1 \t 2 \t 0 \t" + lungo,
         RecordSinistra{1, 2, 0, QString::fromLatin1(lungo)}},
        {"troppi campi: l'ultimo tiene il resto", "21\t1\t2\t0\tx\ty\tz\t\t\t\t\t\t\t\t",
         RecordSinistra{1, 2, 0, QStringLiteral("x")}},
        {"numero di cinquemila cifre", "21\t" + QByteArray(5000, '9') + "\t2\t0\tt",
         RecordSinistra{0, 2, 0, QStringLiteral("t")}},
        {"numeri fuori scala o non finiti", "31\t1e400\tinf\tnan\t-1e999",
         RecordLineaOrizzontale{0, 0, 0, 0}},
        {"numero seguito da altro", "31\t12abc\t 1 234,5 \t+-7\t--7",
         RecordLineaOrizzontale{12, 1234.5f, -7, 0}},
        {"codice oltre ogni codice", "99999999999\t1\t2\t0\tx", std::nullopt},
        {"codice negativo", "-5\t1", std::nullopt},
        {"codice di soli spazi", "\xA0 \t1\t2\t0\tx", std::nullopt},
        {"byte nulli", QByteArray(conNulli, sizeof conNulli - 1),
         RecordSinistra{1, 2, 0, QString::fromLatin1("x\0y", 3)}},
        {"solo TAB", "\t\t\t", std::nullopt},
        {"riga vuota", "", std::nullopt},
    };
    for (const auto& c : casi)
        EXPECT_EQ(leggiRecord(c.riga), c.atteso) << c.nome;
}

TEST(RecordPagina, FileTroppoGrandePerUnaPagina) {
    CartellaTemporanea cartella;
    const QString file = cartella.percorso(QStringLiteral("~ZRK0000.Tmp"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(dimensioneMassimaPagina + 1)); // sparse: no disk is used
    }
    const auto letta = leggiPagina(file);
    ASSERT_FALSE(letta);
    const QString errore = letta.errore().descrizione;
    EXPECT_TRUE(errore.contains(QStringLiteral("~ZRK0000.Tmp"))) << errore.toStdString();
    EXPECT_TRUE(errore.contains(QStringLiteral("troppo grande"))) << errore.toStdString();
}

TEST(RecordPagina, NumeroRaggruppatoPerMigliaia) {
    const std::pair<const char*, const char*> casi[] = {
        {"1234567,89", "1 234 567.89"},
        {"123456", " 123 456"},
        {"12", "12"},
        {" 1234.5 ", "1 234.5"},
        {"-1234", "-1 234"},
        {"0", ""},
        {"0,00", ""},
        {"   ", ""},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(testoNumeroRaggruppato(QString::fromUtf8(testo)), QString::fromUtf8(atteso)) << testo;
}

} // namespace

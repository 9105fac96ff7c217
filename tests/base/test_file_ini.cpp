/*
 * Checks the INI reader and writer against a hand-written file, and the Windows-1252 codec that
 * stores its text. Lookups ignore case and the blanks around names, take the first matching
 * section and key, and treat empty values as missing. Writes rewrite only the line they change,
 * append new keys and sections, and keep the file's line ends. The codec tests run every byte
 * through a round trip and place non-ASCII characters at many offsets of long texts.
 */
#include "base/FileIni.h"
#include "base/Windows1252.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// CRLF line ends throughout, a comment, Altezza twice, a key padded with blanks, an empty and a
// quoted value, a second section named main in lower case, and a section name containing a space.
const QByteArray esempio = "; Impostazioni scritte a mano\r\n"
                           "[Main]\r\n"
                           "Altezza=7200\r\n"
                           "larghezza = 9600 \r\n"
                           "Vuota=\r\n"
                           "Citata=\"con spazi \"\r\n"
                           "Altezza=1\r\n"
                           "; commento interno\r\n"
                           "\r\n"
                           "[main]\r\n"
                           "Stato=2\r\n"
                           "[Firme Libretto]\r\n"
                           "destra=Il Direttore dei Lavori\r\n";

TEST(FileIni, LetturaComeLeFunzioniDiProfilo) {
    test::CartellaTemporanea cartella;
    FileIni ini(cartella.percorso(QStringLiteral("lvx.ini")));
    test::scriviFile(ini.percorso(), esempio);
    struct Caso {
        const char* sezione;
        const char* chiave;
        std::optional<const char*> atteso;
    };
    const Caso casi[] = {
        {"Main", "Altezza", "7200"},        // first match wins
        {"MAIN", "LARGHEZZA", "9600"},      // case and blanks do not matter
        {"Main", "Vuota", std::nullopt},    // empty reads as missing
        {"Main", "Citata", "con spazi "},   // quotes dropped
        {"Main", "Stato", std::nullopt},    // only the first section of a name is read
        {"Main", "Manca", std::nullopt},
        {"Manca", "Altezza", std::nullopt},
        {"firme libretto", "DESTRA", "Il Direttore dei Lavori"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.sezione) + "/" + c.chiave);
        const auto v = ini.LeggiIni(QString::fromUtf8(c.sezione), QString::fromUtf8(c.chiave));
        ASSERT_EQ(v.has_value(), c.atteso.has_value());
        if (v) {
            EXPECT_EQ(*v, QString::fromUtf8(*c.atteso));
        }
    }
    // leggiIntero parses the padded 9600, gives an empty optional for text that is not a number,
    // and a file that does not exist reads as absent rather than failing.
    EXPECT_EQ(ini.leggiIntero(QStringLiteral("Main"), QStringLiteral("larghezza")), 9600);
    EXPECT_FALSE(ini.leggiIntero(QStringLiteral("Firme Libretto"), QStringLiteral("destra")));
    EXPECT_FALSE(FileIni(cartella.percorso(QStringLiteral("manca.ini"))).LeggiIni(QStringLiteral("Main"), QStringLiteral("A")));
}

TEST(FileIni, ScritturaCambiaSoloLaSuaRiga) {
    test::CartellaTemporanea cartella;
    FileIni ini(cartella.percorso(QStringLiteral("lvx.ini")));
    test::scriviFile(ini.percorso(), esempio);
    // Section and key given in capitals still find Main/Altezza, and only the first Altezza is
    // replaced; the later Altezza=1 stays as it was.
    ASSERT_TRUE(ini.ScriviIni(QStringLiteral("MAIN"), QStringLiteral("ALTEZZA"), QStringLiteral("8000")));
    // New keys go after the last key line of the first Main section, ahead of its trailing comment
    // and blank line, and never into [main].
    ASSERT_TRUE(ini.ScriviIni(QStringLiteral("Main"), QStringLiteral("File1"), QStringLiteral("/lavori/a.LVX")));
    // An empty value is still written, as File2=, yet reads back as missing.
    ASSERT_TRUE(ini.ScriviIni(QStringLiteral("Main"), QStringLiteral("File2"), QString()));
    // The new section is appended after a blank line; CR and LF in the value each become a space
    // so it stays on one line, and the new lines use CRLF like the rest of the file.
    ASSERT_TRUE(ini.ScriviIni(QStringLiteral("Nuova"), QStringLiteral("Chiave"), QStringLiteral("riga\r\nspezzata")));
    const QByteArray atteso = "; Impostazioni scritte a mano\r\n"
                              "[Main]\r\n"
                              "Altezza=8000\r\n"
                              "larghezza = 9600 \r\n"
                              "Vuota=\r\n"
                              "Citata=\"con spazi \"\r\n"
                              "Altezza=1\r\n"
                              "File1=/lavori/a.LVX\r\n"
                              "File2=\r\n"
                              "; commento interno\r\n"
                              "\r\n"
                              "[main]\r\n"
                              "Stato=2\r\n"
                              "[Firme Libretto]\r\n"
                              "destra=Il Direttore dei Lavori\r\n"
                              "\r\n"
                              "[Nuova]\r\n"
                              "Chiave=riga  spezzata\r\n";
    EXPECT_EQ(test::contenuto(ini.percorso()), atteso);
    EXPECT_FALSE(ini.LeggiIni(QStringLiteral("Main"), QStringLiteral("File2")));
}

TEST(FileIni, CreaFileESezioneEMantieneWindows1252) {
    test::CartellaTemporanea cartella;
    // With no file yet the write creates it with the section, using LF line ends, and stores the
    // text as Windows-1252 bytes that read back as the same string.
    FileIni ini(cartella.percorso(QStringLiteral("nuovo.ini")));
    const QString testo = QStringLiteral("Città – più € «virgolette»");
    ASSERT_TRUE(ini.ScriviIni(QStringLiteral("Firme Registro"), QStringLiteral("centro"), testo));
    EXPECT_EQ(test::contenuto(ini.percorso()), QByteArray("[Firme Registro]\ncentro=") + windows1252::codifica(testo) + "\n");
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Firme Registro"), QStringLiteral("centro")), testo);
}

TEST(FileIni, ValoriLunghiLettiFinoA254Caratteri) {
    test::CartellaTemporanea cartella;
    FileIni ini(cartella.percorso(QStringLiteral("lvx.ini")));
    const QString lungo = QString(300, QLatin1Char('x'));
    ASSERT_TRUE(ini.ScriviIni(QStringLiteral("Main"), QStringLiteral("File1"), lungo));
    // Reading stops at 254 characters although all 300 are in the file.
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Main"), QStringLiteral("File1"))->size(), 254);
    EXPECT_TRUE(test::contenuto(ini.percorso()).contains(lungo.toLatin1())); // what is written is kept whole
}

TEST(FileIni, SezioniInOrdineUnaVoltaSola) {
    test::CartellaTemporanea cartella;
    FileIni ini(cartella.percorso(QStringLiteral("lvx.ini")));
    EXPECT_TRUE(ini.sezioni().isEmpty()); // no file yet
    test::scriviFile(ini.percorso(), esempio + "; [Commento]\r\n  [ Rientrata ]  \r\n");
    // Sections come out in first-seen order: [main] is dropped as a repeat of Main, the commented
    // [Commento] is skipped, and blanks inside and around the brackets are trimmed.
    EXPECT_EQ(ini.sezioni(), (QStringList{QStringLiteral("Main"), QStringLiteral("Firme Libretto"), QStringLiteral("Rientrata")}));
}

TEST(Windows1252, AndataERitornoDiOgniCarattereDellaTabella) {
    QByteArray tutti;
    for (int b = 0; b < 256; ++b)
        tutti.append(static_cast<char>(b));
    // Every one of the 256 bytes survives decoding then encoding, the 0x80-0x9F range included.
    EXPECT_EQ(windows1252::codifica(windows1252::decodifica(tutti)), tutti);
    EXPECT_EQ(windows1252::codifica(QStringLiteral("€ ‚ ƒ … Š Ÿ")), QByteArray("\x80 \x82 \x83 \x85 \x8a \x9f"));
    // Characters outside the table become ?, and the emoji, a surrogate pair, yields a single ?.
    EXPECT_EQ(windows1252::codifica(QStringLiteral("Ω😀")), QByteArray("??"));
    EXPECT_FALSE(windows1252::rappresentabile(QStringLiteral("Ω")));
}

TEST(Windows1252, CaratteriOltreLAsciiInOgniPosizioneDiUnTestoLungo) {
    // Long texts are converted a block of characters at a time: a character outside ASCII must come out
    // right wherever it stands, at the edge of a block too, and whatever its code (up to 0xFFFF, and a
    // surrogate pair, which is one character and one substitute).
    const std::pair<QString, QByteArray> casi[] = {
        {QStringLiteral("€"), "\x80"}, {QStringLiteral("è"), "\xE8"}, {QString(QChar(0x81)), "\x81"},
        {QStringLiteral("Ω"), "?"},    {QString(QChar(0xD55C)), "?"}, {QString(QChar(0xFFFD)), "?"},
        {QStringLiteral("😀"), "?"},    {QString(QChar(0xDC00)), "?"}, // a lone low surrogate
    };
    for (const auto& [carattere, byte] : casi) {
        // The offsets sit on and around 8 and 16 and just below 32, so the character falls at and
        // next to the edges of the blocks.
        for (const int posizione : {0, 6, 7, 8, 15, 16, 17, 31}) {
            const QString testo =
                QString(posizione, QLatin1Char('a')) + carattere + QString(20, QLatin1Char('b'));
            const QByteArray atteso = QByteArray(posizione, 'a') + byte + QByteArray(20, 'b');
            EXPECT_EQ(windows1252::codifica(testo), atteso) << carattere.toStdString() << " at " << posizione;
        }
    }
    // Bytes 0x80-0x9F are the only ones that are not the character of the same number.
    for (const auto& [byte, carattere] :
         {std::pair{'\x80', u'€'}, {'\x9F', u'Ÿ'}, {'\x81', u'\x81'}, {'\xE8', u'è'}}) {
        // Decoding is checked at the edges around 16 and 32, with bytes both inside and outside
        // 0x80-0x9F.
        for (const int posizione : {0, 15, 16, 17, 31, 32}) {
            const QByteArray dati = QByteArray(posizione, 'a') + byte + QByteArray(20, 'b');
            const QString atteso =
                QString(posizione, QLatin1Char('a')) + QChar(carattere) + QString(20, QLatin1Char('b'));
            EXPECT_EQ(windows1252::decodifica(dati), atteso)
                << int(static_cast<unsigned char>(byte)) << " at " << posizione;
        }
    }
}

} // namespace

/*
 * Tests the named column maps of the CSV import, kept in an INI file. salvaMappa writes a map
 * under a name, with its separator, its encoding and the header text of each mapped field.
 * leggiMappa finds a map by name without regard to case or surrounding blanks. applicaMappa
 * matches the saved header texts against the header of a later edition to rebuild the column
 * indexes, and lists the fields whose text it no longer finds. The tests also check that saving
 * again replaces a map, that a rejected name or header leaves the file byte for byte as it was,
 * and that other sections survive each save.
 */
#include "pricelist/MappeImportazione.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Splits on ';' only and honours no quoting, so "\"Prezzo\"" stays a header that includes its
// quotes, and a newline stays inside its header.
QStringList righe(const char* intestazione) {
    return QString::fromUtf8(intestazione).split(QLatin1Char(';'));
}

// Fills the map through operator[], so a field given twice keeps its last column.
MappaColonne mappa(std::initializer_list<std::pair<CampoElenco, int>> campi) {
    MappaColonne m;
    for (const auto& [campo, colonna] : campi)
        m[campo] = colonna;
    return m;
}

} // namespace

TEST(MappeImportazione, LaMappaSalvataRitrovaLeColonneDellEdizioneSuccessiva) {
    test::CartellaTemporanea cartella;
    FileIni ini(cartella.percorso(QStringLiteral("lvx.ini")));
    // A hand-written comment, CRLF line ends and an unrelated key, which the check below expects
    // to find unchanged after salvaMappa.
    test::scriviFile(ini.percorso(), "; scritto a mano\r\n[Main]\r\nAltezza=7200\r\n");

    const QStringList edizione2025 = righe("CODICE;DESCRIZIONE;\"Prezzo\";UM;MDO;Unità  di\nmisura");
    const MappaColonne m2025 = mappa({{CampoElenco::Codice, 0},
                                      {CampoElenco::Descrizione, 1},
                                      {CampoElenco::Prezzo, 2},
                                      {CampoElenco::Manodopera, 4},
                                      {CampoElenco::Um, 5}});
    ASSERT_TRUE(salvaMappa(ini, QStringLiteral("Regione 2025"), edizione2025, m2025, QLatin1Char(';'),
                           QStringLiteral("Windows-1252")));
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Main"), QStringLiteral("Altezza")), QStringLiteral("7200"));
    // The saved map sits in the section "Mappa CSV " plus its name, with one key per field holding
    // the header text the field had.
    EXPECT_EQ(ini.LeggiIni(QStringLiteral("Mappa CSV Regione 2025"), QStringLiteral("codice")), QStringLiteral("CODICE"));

    // The next edition moves the columns, renames one in case and blanks, and drops the labour share.
    const QStringList edizione2026 = righe("\"Prezzo\";Note;codice;UNITÀ DI MISURA;Descrizione;UM");
    // The name is looked up in a different case from the one it was saved with.
    const auto letta = leggiMappa(ini, QStringLiteral("regione 2025"));
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->nome, QStringLiteral("Regione 2025"));
    EXPECT_EQ(letta->separatore, QLatin1Char(';'));
    EXPECT_EQ(letta->codifica, QStringLiteral("Windows-1252"));
    // The matching ignores case and runs of blanks and newlines: Um was saved as column 5, "Unità
    // di\nmisura", and it is found at column 3, "UNITÀ DI MISURA", not at the column headed "UM".
    const MappaApplicata applicata = applicaMappa(*letta, edizione2026);
    EXPECT_EQ(applicata.colonne, mappa({{CampoElenco::Codice, 2},
                                        {CampoElenco::Descrizione, 4},
                                        {CampoElenco::Prezzo, 0},
                                        {CampoElenco::Um, 3}}));
    ASSERT_EQ(applicata.mancanti.size(), 1);
    EXPECT_EQ(applicata.mancanti[0].first, CampoElenco::Manodopera);
    // The missing field is reported with the header text it had when it was saved, so the user can
    // be told which column is gone.
    EXPECT_EQ(applicata.mancanti[0].second, QStringLiteral("MDO"));
    // Names come back as saved, without the section prefix.
    EXPECT_EQ(nomiMappe(ini), QStringList{QStringLiteral("Regione 2025")});
}

TEST(MappeImportazione, SalvareDiNuovoSostituisceLaMappaDiQuelNome) {
    test::CartellaTemporanea cartella;
    FileIni ini(cartella.percorso(QStringLiteral("lvx.ini")));
    const QStringList colonne = righe("CODICE;DESCRIZIONE;PREZZO;SICUREZZA");
    ASSERT_TRUE(salvaMappa(ini, QStringLiteral("Lazio"), colonne,
                           mappa({{CampoElenco::Codice, 0}, {CampoElenco::Prezzo, 2}, {CampoElenco::Sicurezza, 3}}),
                           QLatin1Char(';'), QStringLiteral("UTF-8")));
    // A null separator and an empty encoding are accepted and are stored as not set.
    ASSERT_TRUE(salvaMappa(ini, QStringLiteral("Toscana"), colonne, mappa({{CampoElenco::Codice, 0}}), QChar(), QString()));
    // " LAZIO " trims and matches "Lazio" without regard to case, so it overwrites that map
    // instead of adding a third one.
    ASSERT_TRUE(salvaMappa(ini, QStringLiteral(" LAZIO "), colonne,
                           mappa({{CampoElenco::Codice, 0}, {CampoElenco::Descrizione, 1}, {CampoElenco::Prezzo, 2}}),
                           QLatin1Char('\t'), QString()));

    // After the overwrite the listed name keeps its first spelling.
    EXPECT_EQ(nomiMappe(ini), (QStringList{QStringLiteral("Lazio"), QStringLiteral("Toscana")}));
    const auto lazio = leggiMappa(ini, QStringLiteral("lazio"));
    ASSERT_TRUE(lazio);
    EXPECT_EQ(applicaMappa(*lazio, colonne).colonne,
              mappa({{CampoElenco::Codice, 0}, {CampoElenco::Descrizione, 1}, {CampoElenco::Prezzo, 2}}))
        << "la sicurezza della mappa precedente non resta";
    EXPECT_EQ(lazio->separatore, QLatin1Char('\t'));
    EXPECT_TRUE(lazio->codifica.isEmpty());
    const auto toscana = leggiMappa(ini, QStringLiteral("Toscana"));
    ASSERT_TRUE(toscana);
    EXPECT_TRUE(toscana->separatore.isNull());
    EXPECT_FALSE(leggiMappa(ini, QStringLiteral("Umbria")));
}

TEST(MappeImportazione, NomiEColonneCheIlFileNonPuoConservareSonoRifiutati) {
    test::CartellaTemporanea cartella;
    FileIni ini(cartella.percorso(QStringLiteral("lvx.ini")));
    const QStringList colonne = righe("CODICE;PREZZO");
    const MappaColonne m = mappa({{CampoElenco::Codice, 0}, {CampoElenco::Prezzo, 1}});
    ASSERT_TRUE(salvaMappa(ini, QStringLiteral("Esistente"), colonne, m, QChar(), QString()));
    const QByteArray prima = test::contenuto(ini.percorso());

    // Each case breaks one rule: a blank name, a name with a bracket, an '=' or a newline, a
    // character outside Windows-1252, a 255-character header, an empty header, or a mapped column
    // beyond the end of the header.
    const struct {
        const char* caso;
        QString nome;
        QStringList colonne;
    } casi[] = {
        {"nome vuoto", QStringLiteral("   "), colonne},
        {"parentesi", QStringLiteral("Lazio [2025]"), colonne},
        {"uguale", QStringLiteral("a=b"), colonne},
        {"a capo", QStringLiteral("Lazio\n2025"), colonne},
        {"fuori da Windows-1252", QStringLiteral("Ω"), colonne},
        {"intestazione troppo lunga", QStringLiteral("Lunga"), QStringList{QString(255, QLatin1Char('c')), QStringLiteral("PREZZO")}},
        {"intestazione vuota", QStringLiteral("Vuota"), QStringList{QString(), QStringLiteral("PREZZO")}},
        {"colonna che l'intestazione non ha", QStringLiteral("Corta"), QStringList{QStringLiteral("CODICE")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const Esito e = salvaMappa(ini, c.nome, c.colonne, m, QChar(), QString());
        ASSERT_FALSE(e);
        EXPECT_FALSE(e.errore().descrizione.isEmpty());
        // A rejection leaves every byte of the file as it was, including the map saved before.
        EXPECT_EQ(test::contenuto(ini.percorso()), prima) << "un rifiuto non scrive nulla";
    }
    // Parentheses, the en dash and the euro sign are all in Windows-1252, so this name is
    // accepted.
    EXPECT_TRUE(nomeMappaNonValido(QStringLiteral("Lazio (2025) – €")) == std::nullopt);

    // The longest header the file holds is kept whole.
    const QStringList lunghe{QString(254, QLatin1Char('c')), QStringLiteral("PREZZO")};
    // A 254-character header is saved and read back whole, so the limit lies between 254 and 255
    // characters.
    ASSERT_TRUE(salvaMappa(ini, QStringLiteral("Lunga"), lunghe, m, QChar(), QString()));
    EXPECT_EQ(applicaMappa(*leggiMappa(ini, QStringLiteral("Lunga")), lunghe).colonne, m);
}

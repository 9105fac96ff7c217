/*
 * Exercises the CSV price-list reader through its two entry points. profiloCsv inspects a device
 * for its encoding, separator and header, and proposes a column mapping. creaLettoreCsv builds a
 * reader, and the local leggiTutto collects its items. Most tests turn the result into text lines
 * with Lettura::testo, cutting short texts at breveNelleRighe, compare them with expected lists,
 * then check whole texts through voce. Inputs are fixture files under the source tree or byte
 * arrays wrapped by test::buffer. Cases cover both encodings, refused files, forced options,
 * malformed rows, level columns, chunked reading of a large file and header matching.
 */
#include "pricelist/LetturaElenco.h"
#include "pricelist/LettoriFormati.h"
#include "support/Archivi.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lvx;

namespace {

// Joins the source root with the fixture folder and the given file name; the root is pasted inside
// QStringLiteral next to another literal, so it must itself be a string literal.
QString dati(const char* nome) {
    return QStringLiteral(LVX_SORGENTI "/tests/pricelist/dati/") + QLatin1String(nome);
}

std::unique_ptr<QIODevice> file(const QString& percorso) {
    auto f = std::make_unique<QFile>(percorso);
    // A failed open is only a non-fatal expectation carrying the path; the unopened file is still
    // returned, so the later profile or read fails with its own message.
    EXPECT_TRUE(f->open(QIODevice::ReadOnly)) << percorso.toStdString();
    return f;
}

using test::buffer;
using test::leggiTutto;
using test::Lettura;

// Overload for a raw device. The using-declaration above keeps test::leggiTutto, which takes an
// already built reader, visible beside this one, and the call at the end picks that overload by
// argument type.
Lettura leggiTutto(std::unique_ptr<QIODevice> dispositivo, const OpzioniLettura& opzioni = {}) {
    auto lettore = creaLettoreCsv(std::move(dispositivo), opzioni);
    EXPECT_TRUE(lettore) << test::errore(lettore);
    // When creation fails, an empty Lettura is returned, so the caller's checks on its lines fail
    // instead of dereferencing a missing reader.
    if (!lettore)
        return {};
    return leggiTutto(**lettore);
}

// Short texts are cut in the expected lines: the tests of the whole texts are apart.
constexpr int breveNelleRighe = 30;

// A missing code records a failure and yields a default-constructed static item, so the caller's
// field comparisons still run and fail on their own.
const VoceLetta& voce(const Lettura& l, const char* codice) {
    if (const VoceLetta* v = l.voce(QString::fromUtf8(codice)))
        return *v;
    ADD_FAILURE() << "manca la voce " << codice;
    static const VoceLetta nessuna;
    return nessuna;
}

// The mapping as "field:header" words, in the order of the fields.
std::string mappaInTesto(const MappaColonne& mappa, const QStringList& colonne) {
    // Walks the fields in enum order, not column order, and leaves out those mapped to a negative
    // index. An index past the header list prints as "#". For example, Codice mapped to 0 with
    // columns {"CODICE"} gives "codice:CODICE", as the expected strings below show.
    QStringList parti;
    for (int i = 0; i < numeroCampiElenco; ++i) {
        const auto campo = static_cast<CampoElenco>(i);
        if (mappa[campo] >= 0)
            parti.append(nomeCampoElenco(campo) + QLatin1Char(':') + colonne.value(mappa[campo], QStringLiteral("#")));
    }
    return parti.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(LettoreCsv, ElencoUtf8ConRigheDiCapitoloEColonneDiLivello) {
    auto f = file(dati("elenco.csv"));
    // The profile is taken on the same open file that is later handed to the reader.
    const auto profilo = profiloCsv(*f);
    ASSERT_TRUE(profilo) << test::errore(profilo);
    EXPECT_EQ(profilo->codifica, QStringLiteral("UTF-8"));
    EXPECT_EQ(profilo->separatore, QLatin1Char(';'));
    EXPECT_EQ(profilo->colonne.size(), 11);
    // Expected fields follow the enum order, so item columns come before the level columns
    // whatever their position in the header.
    EXPECT_EQ(mappaInTesto(profilo->mappaProposta, profilo->colonne),
              "codice:CODICE descrizione:DESCRIZIONE estesa:DESCRIZIONE_ESTESA um:UM prezzo:PREZZO "
              "manodopera:% manodopera capitolo:CAPITOLO testo_capitolo:DESCRIZIONE_CAPITOLO tipo:TIPOLOGIA "
              "testo_tipo:DESCRIZIONE_TIPOLOGIA");
    // profiloCsv must put the device back where it was, otherwise the reader built from f below
    // would start past the header.
    EXPECT_EQ(f->pos(), 0) << "il profilo lascia il file dov'era";

    const Lettura l = leggiTutto(std::move(f));
    ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
    // Row 10 has no code and row 12 has too few fields; both are reported among the elements
    // instead of stopping the read. The lower-case code on row 5 stays an item of its own beside
    // the upper-case one on row 4.
    const std::vector<std::string> attese = {
        "I 2 1 1:A A | Opere edili",
        "I 2 0  A | OPERE EDILI",
        "I 3 2 2:A.01 A.01 | Scavi e rinterri",
        "I 3 0  A.01 | Scavi e rinterri",
        "V 4 A.01.001.a | Scavo di sbancamento | m³ | 12.5 | 25.3 | - | 1:A,2:A.01,",
        "V 5 a.01.001.a | Scavo a sezione obbligata | m³ | 1826.34 | 18.5 | - | 1:A,2:A.01,",
        "V 6 A.01.002.CLS.RCK30.XC2.S4 | Calcestruzzo a prestazione gar | m³ | 135.8 | 12 | - | 1:A,2:A.01,",
        "V 8 A.01.003 | Rinterro con materiale di risu | m³ | ? | - | - | 1:A,2:A.01,",
        "S 10 riga senza codice",
        "I 11 1 1:B B | Impianti",
        "I 11 2 2:B.02 B.02 | Impianti elettrici",
        "V 11 B.02.001 | Punto luce | cad | 48 | 40 | - | 1:B,2:B.02,",
        "S 12 riga con 3 campi invece di 11",
    };
    EXPECT_EQ(l.testo(breveNelleRighe), attese);

    // Long codes and texts come whole; the extended text is its own column.
    EXPECT_GT(voce(l, "A.01.002.CLS.RCK30.XC2.S4").breve.size(), 250);
    EXPECT_TRUE(voce(l, "A.01.002.CLS.RCK30.XC2.S4").breve.endsWith(QStringLiteral("compresa la vibrazione")));
    EXPECT_EQ(voce(l, "a.01.001.a").estesa, QStringLiteral("Scavo a sezione obbligata fino a 2 m di profondità"));
}

TEST(LettoreCsv, Elenco1252ConVirgoletteSeparatoriEACapoNeiCampi) {
    // Same checks on a Windows-1252 file separated by commas, where quoted fields hold separators,
    // doubled quotes and line breaks.
    auto f = file(dati("elenco-1252.csv"));
    const auto profilo = profiloCsv(*f);
    ASSERT_TRUE(profilo) << test::errore(profilo);
    EXPECT_EQ(profilo->codifica, QStringLiteral("Windows-1252"));
    EXPECT_EQ(profilo->separatore, QLatin1Char(','));
    EXPECT_EQ(mappaInTesto(profilo->mappaProposta, profilo->colonne),
              "codice:Tariffa descrizione:Descrizione breve estesa:Declaratoria um:U.M. prezzo:Prezzo € "
              "manodopera:Incidenza manodopera sicurezza:Sicurezza");

    const Lettura l = leggiTutto(std::move(f));
    ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
    const std::vector<std::string> attese = {
        "I 2 0  E.01 | Demolizioni",
        "V 3 E.01.001 | Demolizione di muratura, di qu | m³ | 185.4 | 62.5 | 2.1 | ,,",
        "V 6 E.01.002 | Rimozione di tubazione da 3/4\" | m | 7.8 | - | - | ,,",
        "V 7 e.01.002 | Rimozione di tubazione da 1\" i | m | 8.1 | - | - | ,,",
        "I 8 0  E.02 | Opere in cemento armato",
        // "1.826" could group thousands; the column has shown the decimal point, so it is 1.826.
        "V 9 E.02.001.CLS.C25/30.XC1.S3 | Calcestruzzo C25/30 – XC1 | m³ | 1.826 | 12 | 3 | ,,",
        "V 10 E.02.002 | Casseforme in legno | m² | ? | ? | - | ,,",
        "S 11 riga senza codice",
        "V 12 E.02.003 | Armatura in acciaio B450C, \"co | kg | 1.45 | 30.2 | 1.5 | ,,",
    };
    EXPECT_EQ(l.testo(breveNelleRighe), attese);

    // Line breaks inside a quoted field stay in the text, so one item spans several file lines, as
    // the jump from row 3 to row 6 above shows.
    EXPECT_EQ(voce(l, "E.01.001").estesa,
              QStringLiteral("Demolizione di muratura in mattoni pieni,\nforati o pietrame,\neseguita a mano."));
    // A doubled quote inside a quoted field becomes a single quote.
    EXPECT_EQ(voce(l, "E.02.003").breve, QStringLiteral("Armatura in acciaio B450C, \"controllato in stabilimento\""));
    const QString lunga = voce(l, "E.02.001.CLS.C25/30.XC1.S3").estesa;
    EXPECT_GT(lunga.size(), 250);
    EXPECT_TRUE(lunga.contains(QStringLiteral("i \"ferri di ripresa\", la vibrazione")));
    EXPECT_TRUE(lunga.endsWith(QStringLiteral("da pagarsi a parte.")));
    // std::get throws if the first element is not a heading, and gtest reports that as an error of
    // this test.
    const auto& intestazione = std::get<IntestazioneLetta>(l.elementi.front());
    EXPECT_EQ(intestazione.estesa, QStringLiteral("Demolizioni e rimozioni, compreso il trasporto a discarica"));
}

TEST(LettoreCsv, FileTroncatoDentroLeVirgoletteFermaLaLetturaConLaRiga) {
    // The file breaks off inside an open quote. The items before it are kept, and the read ends
    // with an error naming row 6.
    const Lettura l = leggiTutto(file(dati("elenco-troncato.csv")));
    EXPECT_EQ(l.testo(breveNelleRighe), (std::vector<std::string>{"I 2 0  E.01 | Demolizioni",
                                                  "V 3 E.01.001 | Demolizione di muratura, di qu | m³ | 185.4 | 62.5 | 2.1 | ,,"}));
    ASSERT_TRUE(l.errore);
    EXPECT_EQ(l.errore->numero, Errore::FormatoNonRiconosciuto);
    EXPECT_TRUE(l.errore->descrizione.startsWith(QStringLiteral("Riga 6:"))) << l.errore->descrizione.toStdString();
}

TEST(LettoreCsv, FileCheNonSiPossonoLeggere) {
    // Every input must make creaLettoreCsv refuse with FormatoNonRiconosciuto and a description
    // starting with the named row. profilo says whether profiloCsv still succeeds, as it does when
    // a header is found but lacks a needed column.
    const struct {
        const char* nome;
        QByteArray byte;
        bool profilo; // whether the header can still be shown
        const char* inizio; // of the description
    } casi[] = {
        {"vuoto", "", false, "Riga 1:"},
        {"solo righe vuote", "\r\n\n\r\n", false, "Riga 1:"},
        {"UTF-16", QByteArray("\xFF\xFE" "C\0O\0D\0", 8), false, "Riga 1:"},
        {"intestazione troncata", "CODICE;\"PREZZO\n", false, "Riga 1:"},
        {"senza colonna del prezzo", "CODICE;DESCRIZIONE\nA.1;Scavo\n", true, "Riga 1:"},
        {"senza colonna del codice", "\n\nDESCRIZIONE;PREZZO\n", true, "Riga 3:"},
    };
    // The UTF-16 bytes are given an explicit length of 8 because they contain NUL bytes, where a
    // plain C string would end. The last case names row 3 because two empty lines precede its
    // header.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // creaLettoreCsv takes its device by unique_ptr, so the profile is given a buffer of its
        // own.
        auto perProfilo = buffer(c.byte);
        EXPECT_EQ(profiloCsv(*perProfilo).riuscito(), c.profilo);
        const auto lettore = creaLettoreCsv(buffer(c.byte), {});
        // An ASSERT inside the loop ends the whole test at the first case that wrongly yields a
        // reader, since the next lines call errore() on it.
        ASSERT_FALSE(lettore);
        EXPECT_EQ(lettore.errore().numero, Errore::FormatoNonRiconosciuto);
        EXPECT_TRUE(lettore.errore().descrizione.startsWith(QLatin1String(c.inizio))) << lettore.errore().descrizione.toStdString();
    }
}

TEST(LettoreCsv, CodificaESeparatoreTrovatiOImposti) {
    // lungo1252 is pure ASCII for over 100 KiB and holds one Windows-1252 byte only on its last
    // line. The profile, judging the start, must report UTF-8, yet the read must still give Città
    // for that last item.
    QByteArray lungo1252 = "CODICE;DESCRIZIONE;PREZZO\n";
    while (lungo1252.size() < 100 * 1024) // beyond the first block the encoding is judged on
        lungo1252 += "X.1;Riga in ASCII;1,00\n";
    lungo1252 += "A.1;Citt\xE0;1,00\n";

    const struct {
        const char* nome;
        QByteArray byte;
        const char* codifica;   // imposed; "" as found
        char separatore;        // imposed; 0 as found
        const char* trovata;    // the encoding the profile finds
        char trovato;           // the separator it finds
        const char* breve;      // of the last item
    } casi[] = {
        {"UTF-8 con BOM", "\xEF\xBB\xBF" "CODICE;DESCRIZIONE;PREZZO\nA.1;Città;1,00\n", "", 0, "UTF-8", ';', "Città"},
        {"UTF-8", "codice,descrizione,prezzo\r\nA.1,Città,1.00\r\n", "", 0, "UTF-8", ',', "Città"},
        {"Windows-1252 a tabulazioni", "CODICE\tDESCRIZIONE\tPREZZO\r\nA.1\tCitt\xE0\t1,00\r\n", "", 0, "Windows-1252", '\t',
         "Città"},
        {"righe chiuse da CR", "CODICE;DESCRIZIONE;PREZZO\rA.1;Citt\xE0;1,00\r", "", 0, "Windows-1252", ';', "Città"},
        {"Windows-1252 dopo il primo blocco", lungo1252, "", 0, "UTF-8", ';', "Città"},
        {"codifica imposta", "CODICE;DESCRIZIONE;PREZZO\nA.1;Città alta;1,00\n", "Windows-1252", 0, "UTF-8", ';',
         "Citt\xC3\x83\xC2\xA0 alta"},
        {"separatore imposto", "CODICE|DESCRIZIONE|PREZZO\nA.1|Città, \"centro\"|1,00\n", "", '|', "UTF-8", ';',
         "Città, \"centro\""},
        {"virgola in un nome dell'intestazione", "CODICE;Prezzo, €;DESCRIZIONE\nA.1;1,00;Città\n", "", 0, "UTF-8", ';',
         "Città"},
        {"virgole tra virgolette nell'intestazione", "\"Prezzo, €\";CODICE;DESCRIZIONE\n1,00;A.1;Città\n", "", 0, "UTF-8",
         ';', "Città"},
    };
    // With an imposed encoding, the UTF-8 bytes read as Windows-1252 give the expected garbled
    // text, compared as UTF-8 through toStdString. With an imposed separator, the profile still
    // finds ';', while reading with '|' keeps the comma and quotes inside the description.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto perProfilo = buffer(c.byte);
        const auto profilo = profiloCsv(*perProfilo);
        ASSERT_TRUE(profilo) << test::errore(profilo);
        EXPECT_EQ(profilo->codifica, QLatin1String(c.trovata));
        EXPECT_EQ(profilo->separatore, QLatin1Char(c.trovato));

        OpzioniLettura opzioni;
        // When nothing is imposed, the encoding option is set to an empty string, which the
        // table's comment gives as "as found"; the separator is set only for a non-zero char.
        opzioni.codifica = QLatin1String(c.codifica);
        if (c.separatore)
            opzioni.separatore = QLatin1Char(c.separatore);
        const Lettura l = leggiTutto(buffer(c.byte), opzioni);
        ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
        ASSERT_FALSE(l.elementi.empty());
        const auto* v = std::get_if<VoceLetta>(&l.elementi.back());
        ASSERT_TRUE(v) << l.testo(breveNelleRighe).back();
        EXPECT_EQ(v->breve.toStdString(), c.breve);
        // Both "1,00" and "1.00" must read as 1.
        EXPECT_EQ(v->prezzo.valore, 1);
        // Every line ends with one terminator, so the count of '\n' (or of '\r' in the CR-only
        // case) is the number of the last line, where the last item sits; for the short cases that
        // is 2.
        EXPECT_EQ(v->riga, static_cast<qint64>(c.byte.count('\n') ? c.byte.count('\n') : c.byte.count('\r')));
    }
}

TEST(LettoreCsv, RigheIncompleteSenzaCodiceVuoteERipetute) {
    // The header has 5 columns. Extra fields on row 2 are accepted, and rows 3 and 4, made only of
    // separators and blanks, leave no line. A code and text with no price or labour makes a
    // heading on row 5. A repeated header and a short row are reported, and a quoted field keeps
    // its inner quotes and separator.
    const QByteArray csv = "CODICE;DESCRIZIONE;PREZZO;MDO;FONTE\n"
                           "A.1;Con campi in più;10,00;;;x;y\n"
                           ";;;\n"
                           "  ;  ; \n"
                           "A.2;Capitolo senza prezzo;;;nota\n"
                           "A.3;Solo manodopera;;25;\n"
                           "Codice;Descrizione;Prezzo;MDO;Fonte\n"
                           "A.4;Corta\n"
                           ";Senza codice;3,00;;\n"
                           "A.5;\"Tra virgolette \"\"interne\"\"; e separatore\";4;;\n"
                           "A.6;Prezzo illeggibile;?;;\n";
    const Lettura l = leggiTutto(buffer(csv));
    ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
    const std::vector<std::string> attese = {
        "V 2 A.1 | Con campi in più |  | 10 | - | - | ,,",
        "I 5 0  A.2 | Capitolo senza prezzo",
        "V 6 A.3 | Solo manodopera |  | - | 25 | - | ,,",
        "S 7 riga d'intestazione ripetuta",
        "S 8 riga con 2 campi invece di 5",
        "S 9 riga senza codice",
        "V 10 A.5 | Tra virgolette \"interne\"; e se |  | 4 | - | - | ,,",
        "V 11 A.6 | Prezzo illeggibile |  | ? | - | - | ,,",
    };
    EXPECT_EQ(l.testo(breveNelleRighe), attese);
}

TEST(LettoreCsv, ColonneDiLivelloLeganoLeVociAlleIntestazioni) {
    // Level 1 by code (first spelling kept, whatever the case later), level 3 by text alone (no code column).
    const QByteArray csv = "livello1;desc_livello1;FAMIGLIA;CODICE;PREZZO\n"
                           "01;Edilizia;Murature;01.001;10\n"
                           "01;Edilizia;Murature;01.002;11\n"
                           "01;EDILIZIA (ripetuto);Intonaci;01.003;12\n"
                           ";;;01.004;13\n"
                           "02;;Intonaci;02.001;14\n"
                           "01;Edilizia;MURATURE;01.005;15\n";
    // The mapping is imposed through opzioni.colonne, so no proposal is involved; level 1 gets
    // code and text and level 3 only text, so its headings have an empty code.
    MappaColonne mappa;
    mappa[CampoElenco::CodiceCapitolo] = 0;
    mappa[CampoElenco::TestoCapitolo] = 1;
    mappa[CampoElenco::TestoFamiglia] = 2;
    mappa[CampoElenco::Codice] = 3;
    mappa[CampoElenco::Prezzo] = 4;
    OpzioniLettura opzioni;
    opzioni.colonne = mappa;
    const Lettura l = leggiTutto(buffer(csv), opzioni);
    ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
    // Row 5, with empty level cells, gets no links. Row 6's code "02" makes a heading with empty
    // text. Row 7's "MURATURE" links to the heading first written "Murature" instead of making a
    // new one.
    const std::vector<std::string> attese = {
        "I 2 1 1:01 01 | Edilizia",
        "I 2 3 3:Murature  | Murature",
        "V 2 01.001 |  |  | 10 | - | - | 1:01,,3:Murature",
        "V 3 01.002 |  |  | 11 | - | - | 1:01,,3:Murature",
        "I 4 3 3:Intonaci  | Intonaci",
        "V 4 01.003 |  |  | 12 | - | - | 1:01,,3:Intonaci",
        "V 5 01.004 |  |  | 13 | - | - | ,,",
        "I 6 1 1:02 02 | ",
        "V 6 02.001 |  |  | 14 | - | - | 1:02,,3:Intonaci",
        "V 7 01.005 |  |  | 15 | - | - | 1:01,,3:Murature",
    };
    EXPECT_EQ(l.testo(breveNelleRighe), attese);
}

TEST(LettoreCsv, LeggeABlocchiEContaIByteLetti) {
    test::CartellaTemporanea cartella;
    const QString percorso = cartella.percorso(QStringLiteral("grande.csv"));
    QByteArray csv = "CODICE;DESCRIZIONE;DESCRIZIONE_ESTESA;UM;PREZZO\n";
    // Each extended description is a quoted field of 3000 'x', a line break and "su due righe".
    // Every item therefore spans two file lines and, without its quotes, holds 3000 + 1 + 12 =
    // 3013 characters.
    const QByteArray estesa = "\"" + QByteArray(3000, 'x') + "\nsu due righe\"";
    const int voci = 3000;
    for (int i = 0; i < voci; ++i)
        csv += "V." + QByteArray::number(i) + ";Voce;" + estesa + ";m;" + QByteArray::number(i) + ",50\n";
    test::scriviFile(percorso, csv);

    auto lettore = creaLettoreCsv(file(percorso), {});
    ASSERT_TRUE(lettore) << test::errore(lettore);
    EXPECT_EQ((*lettore)->dimensione(), csv.size());
    auto primo = (*lettore)->prossimo();
    ASSERT_TRUE(primo && *primo);
    // Each line is about 3030 bytes and there are 3000 of them, so the file is about 9 MB; having
    // read under 256 KiB after the first item shows the reader works in chunks.
    EXPECT_LT((*lettore)->letti(), 256 * 1024) << "la prima voce non richiede di leggere tutto il file";
    EXPECT_EQ(std::get<VoceLetta>(**primo).estesa.size(), 3000 + 13);

    // test::leggiTutto continues from where prossimo stopped, so it collects the remaining 2999
    // items.
    const Lettura resto = leggiTutto(**lettore);
    ASSERT_FALSE(resto.errore);
    ASSERT_EQ(resto.elementi.size(), static_cast<size_t>(voci - 1));
    // The header is on row 1 and item i starts on row 2 + 2i, so the last one, i = 2999, is
    // expected on row 6000.
    const auto& ultima = std::get<VoceLetta>(resto.elementi.back());
    EXPECT_EQ(ultima.codice, QStringLiteral("V.%1").arg(voci - 1));
    EXPECT_EQ(ultima.riga, 2 + 2 * (voci - 1)); // each item spans two lines
}

// proponiMappa judges header names alone. The cases show it preferring CODICE_TOTALE over CODICE
// and PREZZO_LORDO over PREZZO, leaving columns such as "N." or "Note" unmapped, and proposing
// nothing for names it cannot match.
TEST(LettoreCsv, MappaPropostaDalleIntestazioniDegliElenchi) {
    const struct {
        const char* intestazione;
        const char* attesa;
    } casi[] = {
        {"CODICE;DESCRIZIONE;DESCRIZIONE_ESTESA;UM;PREZZO;INC_MANODOPERA;ONERI_SICUREZZA",
         "codice:CODICE descrizione:DESCRIZIONE estesa:DESCRIZIONE_ESTESA um:UM prezzo:PREZZO "
         "manodopera:INC_MANODOPERA sicurezza:ONERI_SICUREZZA"},
        {"CODICE;CODICE_TOTALE;DES_RIDOTTA;DES_ESTESA;SIMBOLO;PREZZO_LORDO;PREZZO;MDO",
         "codice:CODICE_TOTALE descrizione:DES_RIDOTTA estesa:DES_ESTESA um:SIMBOLO prezzo:PREZZO_LORDO manodopera:MDO"},
        {"Tariffa;Descrizione breve;descrizione estesa;U.M.;Prezzo €;% manodopera;% sicurezza",
         "codice:Tariffa descrizione:Descrizione breve estesa:descrizione estesa um:U.M. prezzo:Prezzo € "
         "manodopera:% manodopera sicurezza:% sicurezza"},
        {"N.;Cod.;Declaratoria;UNITÀ DI MISURA;Importo;Incidenza manodopera;inc. sicurezza;Note",
         "codice:Cod. estesa:Declaratoria um:UNITÀ DI MISURA prezzo:Importo manodopera:Incidenza manodopera "
         "sicurezza:inc. sicurezza"},
        {"CAPITOLO;DESCRIZIONE_CAPITOLO;TIPOLOGIA;FAMIGLIA;codice_pug2026;DESCRIZIONE_VOCE;um;TOTALE_GENERALE",
         "codice:codice_pug2026 descrizione:DESCRIZIONE_VOCE um:um prezzo:TOTALE_GENERALE capitolo:CAPITOLO "
         "testo_capitolo:DESCRIZIONE_CAPITOLO tipo:TIPOLOGIA famiglia:FAMIGLIA"},
        {"livello1;desc_livello1;livello2;desc_livello2;livello3;desc_livello3;livello4;Articolo;Descrizione;"
         "UNITA_MISURA;Euro",
         "codice:Articolo descrizione:Descrizione um:UNITA_MISURA prezzo:Euro capitolo:livello1 "
         "testo_capitolo:desc_livello1 tipo:livello2 testo_tipo:desc_livello2 famiglia:livello3 "
         "testo_famiglia:desc_livello3"},
        {"COD_CAPITOLO;CAPITOLO;SOTTOCAPITOLO;DESC SOTTOCAPITOLO;CODICE;Descrizione;Unità di misura;PREZZO",
         "codice:CODICE descrizione:Descrizione um:Unità di misura prezzo:PREZZO capitolo:COD_CAPITOLO "
         "testo_capitolo:CAPITOLO tipo:SOTTOCAPITOLO testo_tipo:DESC SOTTOCAPITOLO"},
        {"Codice articolo;Descrizione articolo;u.m.;prezzo unitario", // a code word beside a text word
         "codice:Codice articolo descrizione:Descrizione articolo um:u.m. prezzo:prezzo unitario"},
        {"A;B;C", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.intestazione);
        // Headers are split on ';' here, so no case name may contain one.
        const QStringList colonne = QString::fromUtf8(c.intestazione).split(QLatin1Char(';'));
        EXPECT_EQ(mappaInTesto(proponiMappa(colonne), colonne), c.attesa);
    }
}

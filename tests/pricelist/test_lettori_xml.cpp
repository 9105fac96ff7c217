// The SIX and XPWE readers, on the two fixture files and on small documents made here: what they yield
// (headings, items, discarded rows, with their lines), encodings, broken files and documents that try to
// make the parser expand entities or open files.

#include "base/Windows1252.h"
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

// These fixtures are also cut at fixed line counts in the truncation test, so their line layout
// matters there.
const QString fileSix = QStringLiteral(LVX_SORGENTI "/tests/pricelist/dati/elenco.six.xml");
const QString fileXpwe = QStringLiteral(LVX_SORGENTI "/tests/pricelist/dati/elenco.xpwe");

// This helper does not open the file; the readers are handed an unopened QFile, and the last test
// expects creation to fail when the path does not exist.
std::unique_ptr<QIODevice> file(const QString& percorso) {
    return std::make_unique<QFile>(percorso);
}

using test::buffer;
using test::leggiTutto;
using test::Lettura;

// An empty listino selects the first price level the file declares, as the fixture test's first
// case shows. A failed creation records an expectation and returns an empty Lettura.
Lettura leggiSix(std::unique_ptr<QIODevice> f, const QString& listino = {}) {
    auto lettore = creaLettoreSix(std::move(f), listino);
    EXPECT_TRUE(lettore) << test::errore(lettore);
    return lettore ? leggiTutto(**lettore) : Lettura{};
}

Lettura leggiXpwe(std::unique_ptr<QIODevice> f) {
    auto lettore = creaLettoreXpwe(std::move(f));
    EXPECT_TRUE(lettore) << test::errore(lettore);
    return lettore ? leggiTutto(**lettore) : Lettura{};
}

// A small XPWE document with the given items (EPItem elements), after the given prolog.
QByteArray xpwe(const QByteArray& voci,
                const QByteArray& prologo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {
    return prologo + "<PweDocumento><PweMisurazioni><PweElencoPrezzi>\n" + voci +
           "\n</PweElencoPrezzi></PweMisurazioni></PweDocumento>\n";
}

// A small SIX document with the given content of its prezzario.
QByteArray six(const QByteArray& contenuto) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Documento><prezzario>\n" + contenuto +
           "\n</prezzario></Documento>\n";
}

} // namespace

TEST(LettoreSix, IlFileDiProvaSiLeggeNelListinoScelto) {
    // The headings are the same whatever level is chosen; only the items differ.
    const std::vector<std::string> intestazioni = {
        "I 31 0  A | Opere edili",
        "I 34 0  A.01 | Scavi e rinterri",
        "I 37 0  A.01.001 | Scavo a sezione aperta",
    };
    const struct {
        const char* listino;
        std::vector<std::string> voci;
    } casi[] = {
        {"", // the first level the file declares
         {"V 40 A.01.001.a | Scavo di sbancamento | m³ | 9.27 | 29.62 | 1.77 | ,,",
          "V 46 a.01.001.a | Scavo a mano | m³ | 8.63 | - | 2 | ,,",
          "V 51 TOS25_01.A03.001.001X | Pavimentazione in masselli | m² | 1234.56 | - | 3 | ,,",
          "V 57 A.01.002.b | Acciaio per armature | kg | ? | - | - | ,,",
          "S 63 prodotto senza prezzo nel listino 1: A.01.003.c", "S 67 prodotto senza codice"}},
        {"1",
         {"V 40 A.01.001.a | Scavo di sbancamento | m³ | 9.27 | 29.62 | 1.77 | ,,",
          "V 46 a.01.001.a | Scavo a mano | m³ | 8.63 | - | 2 | ,,",
          "V 51 TOS25_01.A03.001.001X | Pavimentazione in masselli | m² | 1234.56 | - | 3 | ,,",
          "V 57 A.01.002.b | Acciaio per armature | kg | ? | - | - | ,,",
          "S 63 prodotto senza prezzo nel listino 1: A.01.003.c", "S 67 prodotto senza codice"}},
        {"2",
         {"V 40 A.01.001.a | Scavo di sbancamento | m³ | 9.55 | 29.62 | 1.77 | ,,",
          "V 46 a.01.001.a | Scavo a mano | m³ | 8.9 | - | 2 | ,,",
          "V 51 TOS25_01.A03.001.001X | Pavimentazione in masselli | m² | 1250 | - | 3 | ,,",
          "V 57 A.01.002.b | Acciaio per armature | kg | 15.4 | - | - | ,,",
          "V 63 A.01.003.c | Rinterro | m³ | 3.1 | - | - | ,,", "S 67 prodotto senza codice"}},
        {"9", // a level the file does not have: nothing is priced
         {"S 40 prodotto senza prezzo nel listino 9: A.01.001.a",
          "S 46 prodotto senza prezzo nel listino 9: a.01.001.a",
          "S 51 prodotto senza prezzo nel listino 9: TOS25_01.A03.001.001X",
          "S 57 prodotto senza prezzo nel listino 9: A.01.002.b",
          "S 63 prodotto senza prezzo nel listino 9: A.01.003.c", "S 67 prodotto senza codice"}},
    };
    // The same file with Windows line ends: the same lines.
    const QByteArray lf = test::contenuto(fileSix);
    // Replacing each LF with CRLF must leave every reported line number unchanged.
    const QByteArray crlf = QByteArray(lf).replace("\n", "\r\n");
    for (const auto& c : casi) {
        for (const QByteArray* byte : {&lf, &crlf}) {
            SCOPED_TRACE(std::string(c.listino) + (byte == &crlf ? " CRLF" : " LF"));
            const Lettura l = leggiSix(buffer(*byte), QString::fromUtf8(c.listino));
            ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
            std::vector<std::string> attesi = intestazioni;
            attesi.insert(attesi.end(), c.voci.begin(), c.voci.end());
            // Without a limit, testo() keeps short texts whole here.
            EXPECT_EQ(l.testo(), attesi);
        }
    }

    // Read again from the file on disk, with the default level.
    const Lettura l = leggiSix(file(fileSix));
    const VoceLetta* lunga = l.voce(QStringLiteral("TOS25_01.A03.001.001X"));
    ASSERT_TRUE(lunga);
    EXPECT_GT(lunga->estesa.size(), 250);
    EXPECT_TRUE(lunga->estesa.startsWith(QStringLiteral("Fornitura e posa in opera di pavimentazione")));
    EXPECT_TRUE(lunga->estesa.endsWith(QStringLiteral("a regola d'arte.")));
    const VoceLetta* dubbia = l.voce(QStringLiteral("A.01.002.b"));
    ASSERT_TRUE(dubbia);
    // A.01.002.b has no usable price in level 1, shown as "?" above, and the reason kept in
    // prezzo.motivo quotes the figure that was rejected.
    EXPECT_EQ(dubbia->prezzo.motivo.contains(QStringLiteral("15.403.443")), true)
        << dubbia->prezzo.motivo.toStdString();
    // The Italian text, though the German one comes first.
    EXPECT_EQ(dubbia->estesa, QStringLiteral("Acciaio in barre per armature B450C"));
    // The first element must be the chapter heading; std::get would throw, failing the test, if it
    // were an item.
    const auto& capitolo = std::get<IntestazioneLetta>(l.elementi.front());
    EXPECT_EQ(capitolo.estesa, QStringLiteral("Opere edili e affini"));
}

TEST(LettoreSix, ProdottiScrittiInModiDiversi) {
    const struct {
        const char* nome;
        QByteArray prezzario;
        std::vector<std::string> attesi;
    } casi[] = {
        {"no price level declared: the product's first quotation",
         "<unitaDiMisura unitaDiMisuraId=\"u\" simbolo=\"t\"/>\n"
         "<prodotto prdId=\"X.1\" unitaDiMisuraId=\"u\"><prdQuotazione listaQuotazioneId=\"7\" "
         "valore=\"4,5\"/>"
         "<prdQuotazione listaQuotazioneId=\"8\" valore=\"5\"/></prodotto>",
         {"V 4 X.1 |  | t | 4.5 | - | - | ,,"}},
        {"a start tag over several lines begins on the line of its \"<\"",
         "<listaQuotazione listaQuotazioneId=\"1\"/>\n"
         "<prodotto\n  prdId=\"X.2\"\n  onereSicurezza=\"1.5\">\n"
         "<prdQuotazione\n listaQuotazioneId=\"1\"\n valore=\"2\"/></prodotto>",
         {"V 4 X.2 |  |  | 2 | - | 1.5 | ,,"}},
        {"a unit the file does not declare, blanks around the code, a description without language",
         "<listaQuotazione listaQuotazioneId=\"1\"/>\n"
         "<prodotto prdId=\"  X.3 \" unitaDiMisuraId=\"9\"><prdDescrizione breve=\" breve \" estesa=\"riga "
         "uno&#10;riga due\"/>"
         "<prdDescrizione lingua=\"en\" breve=\"short\"/><prdQuotazione listaQuotazioneId=\"1\" "
         "valore=\"1\"/></prodotto>",
         {"V 4 X.3 | breve |  | 1 | - | - | ,,"}},
        {"blank code, heading without a code, figures out of range",
         "<listaQuotazione listaQuotazioneId=\"1\"/>\n"
         "<prodotto prdId=\" \"><prdQuotazione listaQuotazioneId=\"1\" valore=\"1\"/></prodotto>\n"
         "<prodotto><prdDescrizione lingua=\"it\" breve=\"capitolo\"/></prodotto>\n"
         "<prodotto prdId=\"X.4\" onereSicurezza=\"120\"><incidenzaManodopera>n.d.</incidenzaManodopera>"
         "<prdQuotazione listaQuotazioneId=\"1\" valore=\"-3\"/></prodotto>",
         {"S 4 prodotto senza codice", "S 5 prodotto senza codice", "V 6 X.4 |  |  | ? | ? | ? | ,,"}},
        {"labour share written in pieces around a comment and a CDATA section",
         "<listaQuotazione listaQuotazioneId=\"1\"/>\n"
         "<prodotto prdId=\"X.5\"><incidenzaManodopera> 12<!-- nota -->,<![CDATA[5]]> </incidenzaManodopera>"
         "<prdQuotazione listaQuotazioneId=\"1\" valore=\"10\"/></prodotto>",
         {"V 4 X.5 |  |  | 10 | 12.5 | - | ,,"}},
        {"the decimal separator shown by an earlier figure settles a later one",
         "<listaQuotazione listaQuotazioneId=\"1\"/>\n"
         "<prodotto prdId=\"X.6\"><prdQuotazione listaQuotazioneId=\"1\" valore=\"1.234\"/></prodotto>\n"
         "<prodotto prdId=\"X.7\"><prdQuotazione listaQuotazioneId=\"1\" valore=\"0,50\"/></prodotto>\n"
         "<prodotto prdId=\"X.8\"><prdQuotazione listaQuotazioneId=\"1\" valore=\"1.234\"/></prodotto>",
         {"V 4 X.6 |  |  | ? | - | - | ,,", "V 5 X.7 |  |  | 0.5 | - | - | ,,",
          "V 6 X.8 |  |  | 1234 | - | - | ,,"}},
    };
    // In the last case, the first "1.234" is ambiguous and stays unpriced. "0,50" then shows the
    // comma is the decimal mark, so the second "1.234" reads as 1234. A negative price and a
    // safety share of 120 both give "?".
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const Lettura l = leggiSix(buffer(six(c.prezzario)));
        ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
        EXPECT_EQ(l.testo(), c.attesi);
    }
    // Case 2 is read again for its extended text. The reference &#10; must become a real line
    // break, and the description without a language is the one taken, not the English one.
    const Lettura l = leggiSix(buffer(six(casi[2].prezzario)));
    ASSERT_EQ(l.elementi.size(), 1u);
    EXPECT_EQ(std::get<VoceLetta>(l.elementi[0]).estesa, QStringLiteral("riga uno\nriga due"));
}

// profiloSix must report the encoding and the declared price levels in file order with their
// descriptions.
TEST(LettoreSix, IlProfiloDaLaCodificaEIListini) {
    QFile f(fileSix);
    auto p = profiloSix(f);
    ASSERT_TRUE(p) << test::errore(p);
    EXPECT_EQ(p->formato, FormatoElenco::Six);
    EXPECT_EQ(p->codifica, QStringLiteral("UTF-8"));
    ASSERT_EQ(p->listini.size(), 2);
    EXPECT_EQ(p->listini[0].id, QStringLiteral("1"));
    EXPECT_EQ(p->listini[0].descrizione, QStringLiteral("Prezzi 2025"));
    EXPECT_EQ(p->listini[1].id, QStringLiteral("2"));
    EXPECT_EQ(p->listini[1].descrizione, QStringLiteral("Prezzi 2026"));

    // It stops at the first product: a level declared after it is not looked for, and a large file is
    // not read to its end.
    QByteArray grande = "<Documento><prezzario><listaQuotazione listaQuotazioneId=\"A\" anno=\"2025\"/>\n";
    for (int i = 0; i < 20000; ++i)
        grande += "<prodotto prdId=\"P." + QByteArray::number(i) +
                  "\"><prdQuotazione listaQuotazioneId=\"A\" valore=\"1\"/></prodotto>\n";
    grande += "<listaQuotazione listaQuotazioneId=\"B\"/></prezzario></Documento>";
    QBuffer b(&grande);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    auto q = profiloSix(b);
    ASSERT_TRUE(q) << test::errore(q);
    // Only A is found because the profile stops at the first product; A's expected description is
    // the year, the only text its declaration carries.
    ASSERT_EQ(q->listini.size(), 1);
    EXPECT_EQ(q->listini[0].descrizione, QStringLiteral("2025"));
    // The position stays under a quarter of the document, so the profile has not read to the end.
    EXPECT_LT(b.pos(), grande.size() / 4);
}

TEST(LettoreXpwe, IlFileDiProvaSiLegge) {
    const Lettura l = leggiXpwe(file(fileXpwe));
    ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
    // Each heading and item is pinned to the line where its element starts; the last element has
    // no tariff and is only reported.
    const std::vector<std::string> attesi = {
        "I 37 1 1:1 E | Opere edili",
        "I 42 2 2:4 E.01 | Scavi",
        "I 47 3 3:7 E.01.001 | Scavi a sezione aperta",
        "V 72 E.01.001.a | Scavo di sbancamento | m³ | 8.63 | 29.62 | 2.5 | 1:1,2:4,3:7",
        "V 85 e.01.001.a | Scavo a mano | m³ | 1.5 | - | - | 1:1,2:4,",
        "V 103 TOS25_01.A03.001.001X | Cordolo prefabbricato | m | 13.63 | - | 1.5 | 1:1,2:99,",
        "V 112 E.02.001 | Nolo di autocarro | cad | ? | - | - | ,,",
        "S 119 voce di elenco senza tariffa",
    };
    EXPECT_EQ(l.testo(), attesi);

    // elementi[1] is the second heading, whose extended text differs from its short one.
    const auto& capitolo = std::get<IntestazioneLetta>(l.elementi[1]);
    EXPECT_EQ(capitolo.estesa, QStringLiteral("Scavi e movimenti di terra"));
    const VoceLetta* mano = l.voce(QStringLiteral("e.01.001.a"));
    ASSERT_TRUE(mano);
    // Its own text, not the analysis's; the inner line break kept.
    EXPECT_EQ(mano->estesa,
              QStringLiteral("Scavo a mano in terreno sciolto,\neseguito in presenza di sottoservizi"));
    const VoceLetta* lunga = l.voce(QStringLiteral("TOS25_01.A03.001.001X"));
    ASSERT_TRUE(lunga);
    EXPECT_GT(lunga->estesa.size(), 250);
    // The unpriced item keeps, as its reason, the figure that was rejected, as in the SIX fixture.
    EXPECT_TRUE(l.voce(QStringLiteral("E.02.001"))->prezzo.motivo.contains(QStringLiteral("15.403.443")));

    QFile f(fileXpwe);
    // The XPWE profile reports the encoding but no price levels.
    auto p = profiloXpwe(f);
    ASSERT_TRUE(p) << test::errore(p);
    EXPECT_EQ(p->formato, FormatoElenco::Xpwe);
    EXPECT_EQ(p->codifica, QStringLiteral("UTF-8"));
    EXPECT_TRUE(p->listini.isEmpty());
}

TEST(LettoreXpwe, CapitoliEVociScritteInModiDiversi) {
    const struct {
        const char* nome;
        QByteArray documento;
        std::vector<std::string> attesi;
    } casi[] = {
        {"price list before the general data; a chapter without ID",
         "<PweDocumento><PweMisurazioni><PweElencoPrezzi>\n"
         "<EPItem><Prezzo1>2</Prezzo1><IDSbCap>3</IDSbCap><Tariffa>B.1</Tariffa></EPItem>\n"
         "</PweElencoPrezzi></PweMisurazioni><PweDatiGenerali><PweDGCapitoliCategorie><PweDGCapitoli>\n"
         "<DGCapitoliItem ID=\"3\"><Codice>B</Codice></DGCapitoliItem>\n"
         "<DGCapitoliItem><Codice>C</Codice></DGCapitoliItem>\n"
         "</PweDGCapitoli></PweDGCapitoliCategorie></PweDatiGenerali></PweDocumento>",
         {"V 2 B.1 |  |  | 2 | - | - | ,,3:3", "I 4 2 2:3 B | ", "S 5 capitolo senza ID: C"}},
        {"bill categories are not chapters; a nested element's text is not the field's",
         "<PweDocumento><PweDatiGenerali><PweDGCapitoliCategorie><PweDGCategorie>"
         "<DGCategorieItem "
         "ID=\"1\"><Codice>K</Codice></DGCategorieItem></PweDGCategorie></PweDGCapitoliCategorie></"
         "PweDatiGenerali>\n"
         "<PweMisurazioni><PweElencoPrezzi><EPItem><Tariffa>B.2</Tariffa><DesRidotta>breve <b>grassetto</b> "
         "fine</DesRidotta></EPItem>"
         "</PweElencoPrezzi></PweMisurazioni></PweDocumento>",
         {"V 2 B.2 | breve  fine |  | - | - | - | ,,"}},
        {"an empty document", "<PweDocumento/>", {}},
    };
    // In the first case, chapters declared after the price list still become headings, listed
    // after the item referring to them, and a chapter without ID is reported. In the second,
    // categories make no headings, and a nested <b> element's text is left out of the short
    // description.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const Lettura l = leggiXpwe(buffer(c.documento));
        ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
        EXPECT_EQ(l.testo(), c.attesi);
    }
}

TEST(LettoriXml, CodificheDichiarateETrovate) {
    // "Scavo à mano – 1€" in Windows-1252 (à E0, – 96, € 80) and in UTF-8.
    const QByteArray cp1252 = "Scavo \xE0 mano \x96 1\x80";
    const QByteArray utf8 = QStringLiteral("Scavo à mano – 1€").toUtf8();
    const QByteArray voce = "<EPItem><Tariffa>A</Tariffa><DesRidotta>%1</DesRidotta></EPItem>";
    // Builds an XPWE document with the given prolog and one item whose short description is the
    // given bytes.
    const auto documento = [&](const QByteArray& prologo, const QByteArray& testo) {
        return xpwe(QByteArray(voce).replace("%1", testo), prologo);
    };
    const struct {
        const char* nome;
        QByteArray byte;
        const char* codifica;
    } casi[] = {
        {"no declaration, Windows-1252 bytes", documento("", cp1252), "Windows-1252"},
        {"declaration without encoding, Windows-1252 bytes", documento("<?xml version=\"1.0\"?>\n", cp1252),
         "Windows-1252"},
        {"no declaration, UTF-8", documento("", utf8), "UTF-8"},
        {"UTF-8 with its byte order mark", "\xEF\xBB\xBF" + documento("", utf8), "UTF-8"},
        {"declared windows-1252", documento("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", cp1252),
         "Windows-1252"},
        {"declared ISO-8859-1, read as Windows-1252",
         documento("<?xml version='1.0' encoding='ISO-8859-1' standalone='yes'?>\n", cp1252), "Windows-1252"},
        {"declared US-ASCII with accented letters",
         documento("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n", cp1252), "Windows-1252"},
        {"UTF-16 with its byte order mark",
         [&] {
             // The document, which declares UTF-16, is turned into a QString, and its 16-bit
             // units, size() * 2 bytes, are written after the byte order mark.
             const QString t =
                 QString::fromUtf8(documento("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n", utf8));
             return QByteArray("\xFF\xFE", 2) +
                    QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
         }(),
         "UTF-16"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Every case must give the same short description, and the profile must report the
        // encoding in the table; declared ISO-8859-1 and US-ASCII are both expected as
        // Windows-1252.
        const Lettura l = leggiXpwe(buffer(c.byte));
        ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
        ASSERT_EQ(l.elementi.size(), 1u);
        EXPECT_EQ(std::get<VoceLetta>(l.elementi[0]).breve, QStringLiteral("Scavo à mano – 1€"));
        // The profile reads a separate QBuffer set to the same bytes, since the reader owns its
        // own buffer.
        QBuffer b;
        b.setData(c.byte);
        auto p = profiloXpwe(b);
        ASSERT_TRUE(p) << test::errore(p);
        EXPECT_EQ(p->codifica, QString::fromUtf8(c.codifica));
    }

    // ISO-8859-15 is not Windows-1252: its euro sign is 0xA4.
    const Lettura latino9 =
        leggiXpwe(buffer(documento("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n", "1\xA4")));
    ASSERT_FALSE(latino9.errore) << latino9.errore->descrizione.toStdString();
    EXPECT_EQ(std::get<VoceLetta>(latino9.elementi.at(0)).breve, QStringLiteral("1€"));

    // A declaration is honoured: bytes that are not the UTF-8 it declares are an error, on their line.
    const Lettura falsa =
        leggiXpwe(buffer(documento("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", cp1252)));
    ASSERT_TRUE(falsa.errore);
    EXPECT_EQ(falsa.errore->numero, Errore::FormatoNonRiconosciuto);
    EXPECT_TRUE(falsa.errore->descrizione.contains(QStringLiteral("riga 3")))
        << falsa.errore->descrizione.toStdString();
}

TEST(LettoriXml, UnCarattereACavalloDiDueBlocchiResta) {
    // The reader takes the file in chunks of 64 KiB; characters whose bytes straddle a chunk's end are
    // read whole, in an undeclared file that turns out UTF-8 and in one that turns out Windows-1252.
    for (int spostamento = -3; spostamento <= 1; ++spostamento) {
        for (const bool windows : {false, true}) {
            SCOPED_TRACE(std::to_string(spostamento) + (windows ? " Windows-1252" : " UTF-8"));
            const QByteArray testa =
                "<PweDocumento><PweMisurazioni><PweElencoPrezzi>\n<EPItem><Tariffa>A</Tariffa><DesEstesa>";
            const QByteArray accentate =
                windows ? QByteArray("\xE8\xE0\xF9") : QStringLiteral("è€ù").toUtf8();
            // The filler brings head plus filler to exactly 65536 + spostamento bytes.
            QByteArray riempimento(65536 + spostamento - testa.size(), 'x');
            const QByteArray byte = testa + riempimento + accentate +
                                    "</DesEstesa></EPItem></PweElencoPrezzi></PweMisurazioni></PweDocumento>";
            const Lettura l = leggiXpwe(buffer(byte));
            ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
            ASSERT_EQ(l.elementi.size(), 1u);
            // Only the last three characters, those around the boundary, are compared.
            EXPECT_EQ(std::get<VoceLetta>(l.elementi[0]).estesa.right(3),
                      windows ? QStringLiteral("èàù") : QStringLiteral("è€ù"));
        }
    }
}

TEST(LettoriXml, UnFileInterrottoSiFermaConLaSuaRiga) {
    // The fixtures cut inside an item: what comes before is read, then the error with the line of the cut.
    const struct {
        const char* nome;
        QString percorso;
        int righeIntere; // lines kept whole before the cut
        size_t elementiPrima;
        bool six;
    } casi[] = {
        {"SIX", fileSix, 52, 5, true},
        {"XPWE", fileXpwe, 90, 4, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QByteArray intero = test::contenuto(c.percorso);
        qsizetype taglio = 0;
        for (int i = 0; i < c.righeIntere; ++i)
            taglio = intero.indexOf('\n', taglio) + 1;
        taglio += 10; // into the next line
        const Lettura l =
            c.six ? leggiSix(buffer(intero.left(taglio))) : leggiXpwe(buffer(intero.left(taglio)));
        // Only the elements completed before the cut come out: 5 for SIX and 4 for XPWE.
        EXPECT_EQ(l.elementi.size(), c.elementiPrima);
        ASSERT_TRUE(l.errore);
        EXPECT_EQ(l.errore->numero, Errore::FormatoNonRiconosciuto);
        EXPECT_EQ(l.errore->descrizione, QStringLiteral("File XML interrotto o non valido alla riga %1: il "
                                                        "file finisce prima della chiusura dei suoi elementi")
                                             .arg(c.righeIntere + 1));
    }

    const struct {
        const char* nome;
        QByteArray byte;
        const char* descrizione;
    } rotti[] = {
        {"empty", "", "File XML interrotto o non valido alla riga 1: il file è vuoto"},
        {"tags crossed", "<PweDocumento>\n<PweMisurazioni>\n<EPItem>\n</PweMisurazioni>", "alla riga 4: "},
        {"not XML", "CODICE;DESCRIZIONE\nA;B\n", "alla riga 1: "},
        {"undeclared entity", "<PweDocumento>\n<EPItem><Tariffa>&x;</Tariffa></EPItem></PweDocumento>",
         "alla riga 2: "},
    };
    // For the empty file the whole message is fixed. For the others the named line must be that of
    // the crossed closing tag, the first line, or the undeclared entity.
    for (const auto& c : rotti) {
        SCOPED_TRACE(c.nome);
        const Lettura l = leggiXpwe(buffer(c.byte));
        ASSERT_TRUE(l.errore);
        EXPECT_EQ(l.errore->numero, Errore::FormatoNonRiconosciuto);
        EXPECT_TRUE(l.errore->descrizione.contains(QString::fromUtf8(c.descrizione)))
            << l.errore->descrizione.toStdString();
    }
}

TEST(LettoriXml, NessunaEntitaSiEspandeENessunFileSiApre) {
    test::CartellaTemporanea cartella;
    const QString esterno = cartella.percorso(QStringLiteral("esterno.dtd"));
    // The external file declares the same entity the item refers to, so reading it would put its
    // text into the description.
    test::scriviFile(esterno, "<!ENTITY segreto \"LETTO\">");
    const QByteArray voce = "<EPItem><Tariffa>A</Tariffa><DesRidotta>a&segreto;b</DesRidotta></EPItem>";

    // Entities declared in the document: refused before any is used, however small or large.
    QByteArray risate = "<!DOCTYPE PweDocumento [\n<!ENTITY r0 \"ha\">\n";
    for (int i = 1; i < 10; ++i)
        risate += "<!ENTITY r" + QByteArray::number(i) + " \"" +
                  QByteArray("&r" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    risate += "]>\n";
    const QByteArray dichiarate[] = {
        "<!DOCTYPE PweDocumento [<!ENTITY segreto \"LETTO\">]>\n",
        risate + xpwe("<EPItem><Tariffa>A</Tariffa><DesRidotta>&r9;</DesRidotta></EPItem>", ""),
        "<!DOCTYPE PweDocumento [<!ENTITY segreto SYSTEM \"file://" + esterno.toUtf8() + "\">]>\n",
    };
    for (const QByteArray& prologo : dichiarate) {
        // The second prolog already holds a whole document, recognised by PweElencoPrezzi, and is
        // used as is; the other two are wrapped around the item that refers to &segreto;.
        const QByteArray documento = prologo.contains("PweElencoPrezzi") ? prologo : xpwe(voce, prologo);
        const Lettura l = leggiXpwe(buffer(documento));
        // No element may come out, and the error must mention entities, whether the declaration is
        // an inline text, nested or an external file.
        EXPECT_TRUE(l.elementi.empty());
        ASSERT_TRUE(l.errore);
        EXPECT_TRUE(l.errore->descrizione.contains(QStringLiteral("entità")))
            << l.errore->descrizione.toStdString();
    }

    // An external DTD is never opened: the reference it would resolve stays unresolved, the read goes on.
    const Lettura l =
        leggiXpwe(buffer(xpwe(voce, "<!DOCTYPE PweDocumento SYSTEM \"" + esterno.toUtf8() + "\">\n")));
    ASSERT_FALSE(l.errore) << l.errore->descrizione.toStdString();
    ASSERT_EQ(l.elementi.size(), 1u);
    EXPECT_EQ(std::get<VoceLetta>(l.elementi[0]).breve, QStringLiteral("ab"));

    // The five predefined entities and character references are plain text, not expansion.
    const Lettura c = leggiXpwe(buffer(
        xpwe("<EPItem><Tariffa>A&amp;B</Tariffa><DesRidotta>&lt;&#232;&#x20AC;&gt;</DesRidotta></EPItem>")));
    ASSERT_FALSE(c.errore) << c.errore->descrizione.toStdString();
    EXPECT_EQ(test::elementoInTesto(c.elementi.at(0)), "V 3 A&B | <è€> |  | - | - | - | ,,");
}

TEST(LettoriXml, SiLeggeAPezziSenzaCaricareIlFile) {
    // 1,000 items with 3 KB descriptions (about 3 MB): the first item comes after reading little of the
    // file, and the progress reaches the size at the end.
    const QByteArray descrizione = QByteArray("Descrizione estesa lunga di prova. ").repeated(90);
    QByteArray voci;
    for (int i = 0; i < 1000; ++i)
        voci += "<EPItem><Tariffa>V." + QByteArray::number(i) + "</Tariffa><DesEstesa>" + descrizione +
                "</DesEstesa><Prezzo1>1.5</Prezzo1></EPItem>\n";
    const QByteArray documento = xpwe(voci);
    auto lettore = creaLettoreXpwe(buffer(documento));
    ASSERT_TRUE(lettore) << test::errore(lettore);
    EXPECT_EQ((*lettore)->dimensione(), documento.size());
    auto primo = (*lettore)->prossimo();
    ASSERT_TRUE(primo && *primo);
    // Having read under 200 KiB when the first item comes out shows the reader works in chunks.
    EXPECT_LT((*lettore)->letti(), 200 * 1024);
    const Lettura resto = leggiTutto(**lettore);
    ASSERT_FALSE(resto.errore);
    // The remaining 999 items are read, and the count of bytes read must then equal the document
    // size exactly.
    EXPECT_EQ(resto.elementi.size(), 999u);
    EXPECT_EQ((*lettore)->letti(), documento.size());
}

TEST(LettoriXml, UnFileCheNonSiPuoLeggereENonCreaIlLettore) {
    test::CartellaTemporanea cartella;
    // Creation must fail for a null device and for a path that does not exist, and the profile
    // must fail on a file opened only for writing.
    EXPECT_FALSE(creaLettoreSix(nullptr, QString()));
    EXPECT_FALSE(creaLettoreXpwe(file(cartella.percorso(QStringLiteral("manca.xpwe")))));
    QFile scritto(cartella.percorso(QStringLiteral("solo_scrittura.xml")));
    ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
    EXPECT_FALSE(profiloSix(scritto));
}

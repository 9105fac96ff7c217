// The line-breaking of the report printers: paragraphs in their four modes, the line counter, the
// measurement-expression printer, and the words too wide for their column. Texts are laid out in
// Courier New 10 with a column unit of one character (120 twips), so a width of n columns holds n - 1
// characters before a break (the width test is strict).
#include "print/DivisioneRighe.h"
#include "print/SpoolStampa.h"
#include "support/Archivi.h"
#include "support/PagineSpool.h"

#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;
using lvx::test::CartellaTemporanea;

namespace {

constexpr double carattereCourier = 120; // twips of one Courier New character at 10 points

CarattereStampa courier() {
    CarattereStampa c;
    c.nome = QStringLiteral("Courier New");
    c.dimensione = 10;
    return c;
}

QStringList righe(const QString& testo, int colonne, QByteArrayView separatori = separatoriParole) {
    QStringList testi;
    for (const RigaDivisa& r :
         DivisioneRighe::tutte(testo, colonne * carattereCourier, courier(), separatori))
        testi << r.testo + (r.ultima ? QStringLiteral("|") : QString());
    return testi;
}

TEST(DivisioneRighe, RigheAttese) {
    // Each line as handed out; "|" marks the last line of a paragraph.
    struct Caso {
        const char* nome;
        QString testo;
        int colonne;
        QStringList attese;
        QByteArrayView separatori = separatoriParole;
    };
    const Caso casi[] = {
        {"parole",
         QStringLiteral("Scavo di sbancamento in terreno"),
         12,
         {QStringLiteral(" Scavo di "), QStringLiteral("sbancamento "), QStringLiteral("in terreno|")}},
        {"ultima parola su una riga propria",
         QStringLiteral("abc defgh"),
         8,
         {QStringLiteral(" abc "), QStringLiteral("defgh|")}},
        {"parola più larga della colonna",
         QStringLiteral("Precipitevolissimevolmente"),
         10,
         {QStringLiteral(" "), QStringLiteral("Precipite"), QStringLiteral("volissime"),
          QStringLiteral("volmente|")}},
        {"colonna di un carattere",
         QStringLiteral("ab c"),
         1,
         {QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c|")}},
        {"larghezza nulla",
         QStringLiteral("ab"),
         0,
         {QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("b|")}},
        {"capoversi con CR LF, LF e CR",
         QStringLiteral("uno\r\ndue\nTre\rquattro\r\n"),
         20,
         {QStringLiteral(" uno|"), QStringLiteral(" due|"), QStringLiteral(" Tre|"),
          QStringLiteral(" quattro|")}},
        {"capoverso vuoto",
         QStringLiteral("a\r\n\r\nb"),
         20,
         {QStringLiteral(" a|"), QStringLiteral(" |"), QStringLiteral(" b|")}},
        {"testo vuoto", QString(), 20, {}},
        {"blank in coda", QStringLiteral("abc   "), 5, {QStringLiteral(" abc |")}},
        {"espressione",
         QStringLiteral("12,50*3,20*(1,5+0,25)"),
         10,
         {QStringLiteral(" 12,50*"), QStringLiteral("3,20*(1,5+"), QStringLiteral("0,25)|")},
         separatoriEspressione},
        {"espressione senza separatori",
         QStringLiteral("123456789012"),
         5,
         {QStringLiteral(" "), QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("9012|")},
         separatoriEspressione},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(righe(c.testo, c.colonne, c.separatori), c.attese) << c.nome;
}

TEST(DivisioneRighe, OgniRigaStaNellaColonnaETuttoIlTestoCiArriva) {
    // Long words, long runs of separators, accented letters: every line but a one-character cut fits,
    // nothing is lost but the blanks at the breaks, and the breaking ends.
    const QString testo = QStringLiteral("Fornitura e posa in opera di conglomerato cementizio "
                                         "preconfezionatoperstrutturedifondazioneedelevazione  "
                                         "a   prestazione garantita, classe di esposizione XC2 — "
                                         "compreso ogni onere (€/m³ 123,45)\r\nseconda riga");
    for (int colonne : {1, 2, 3, 7, 15, 40, 200}) {
        const double disponibile = colonne * carattereCourier;
        QString ricomposto;
        for (const RigaDivisa& r : DivisioneRighe::tutte(testo, disponibile, courier())) {
            if (r.testo.trimmed().size() > 1) {
                EXPECT_LT(courier().larghezza(r.testo.trimmed()), disponibile)
                    << colonne << " «" << r.testo.toStdString();
            }
            ricomposto += r.testo;
        }
        QString atteso = testo;
        atteso.replace(QStringLiteral("\r\n"), QString());
        ricomposto.remove(QLatin1Char(' '));
        atteso.remove(QLatin1Char(' '));
        EXPECT_EQ(ricomposto, atteso) << colonne;
    }
}

class ParagrafiSpool : public ::testing::Test {
protected:
    void SetUp() override { avvia(); }
    // A new report in Courier New 10, rows of 240 twips, columns of one character.
    void avvia() {
        ASSERT_TRUE(spool.ApriStampa());
        spool.ImpostaFont(QStringLiteral("Courier New"));
        spool.ImpostaDimensione(10);
        spool.setUnitaRiga(240);
        spool.setUnitaColonna(carattereCourier);
        spool.ScriviTestaPagina();
    }
    // What the page holds once the spool is closed, drawing records only.
    QStringList stampato() {
        EXPECT_TRUE(spool.ChiudiStampa());
        return test::recordPagina(spool, 0, true);
    }

    CartellaTemporanea cartella;
    SpoolStampa spool{FormatoPagina{}, cartella.cartella()};
};

TEST_F(ParagrafiSpool, QuattroModi) {
    const QString testo = QStringLiteral("Scavo di sbancamento in terreno");
    struct Caso {
        int modo;
        QStringList attese;
    };
    const Caso casi[] = {
        {SpoolStampa::ModoSinistra,
         {QStringLiteral("21 3 5 0 « Scavo di »"), QStringLiteral("21 4 5 0 «sbancamento »"),
          QStringLiteral("21 5 5 0 «in terreno»")}},
        {SpoolStampa::ModoDestra,
         {QStringLiteral("22 3 16 0 « Scavo di »"), QStringLiteral("22 4 16 0 «sbancamento »"),
          QStringLiteral("22 5 16 0 «in terreno»")}},
        {SpoolStampa::ModoCentro,
         {QStringLiteral("23 3 11 0 « Scavo di »"), QStringLiteral("23 4 11 0 «sbancamento »"),
          QStringLiteral("23 5 11 0 «in terreno»")}},
        // Justified: three blanks make " Scavo di" twelve characters wide (the indent takes the first
        // and, when the scan comes round again, the third); the last word ends on the right margin.
        // "sbancamento" has no blank to widen and is set on the right margin whole; the paragraph's last
        // line is left-aligned.
        {SpoolStampa::ModoGiustificato,
         {QStringLiteral("21 3 5 0 «   Scavo  »"), QStringLiteral("22 3 17 0 «di»"),
          QStringLiteral("22 4 17 0 «sbancamento»"), QStringLiteral("21 5 5 0 «in terreno»")}},
    };
    for (const Caso& c : casi) {
        avvia();
        double riga = 3;
        QString t = testo;
        spool.StampaParagrafo(5, 12, riga, 100, t, c.modo, 1);
        EXPECT_EQ(riga, 6) << c.modo;
        EXPECT_TRUE(t.isEmpty()) << c.modo;
        EXPECT_EQ(stampato(), c.attese) << "modo " << c.modo;
    }
}

TEST_F(ParagrafiSpool, GiustificatoAlMargineDestroPerOgniRigaTranneLUltima) {
    // Wherever the blanks go, every justified line but a paragraph's last is exactly as wide as the
    // column: its words from the left margin, its last word up to the right one.
    double riga = 1;
    QString testo =
        QStringLiteral("Fornitura e posa in opera di pozzetto prefabbricato in calcestruzzo vibrato, "
                       "compreso lo scavo e il rinfianco\r\nSecondo capoverso breve");
    spool.StampaParagrafo(4, 30, riga, 100, testo, SpoolStampa::ModoGiustificato, 1);
    const QStringList pagina = stampato();
    ASSERT_FALSE(pagina.isEmpty());
    int giustificate = 0;
    for (const QString& r : pagina) {
        if (!r.startsWith(QLatin1String("22 ")))
            continue;
        EXPECT_TRUE(r.startsWith(QLatin1String("22 ")) &&
                    r.section(QLatin1Char(' '), 2, 2) == QLatin1String("34"))
            << r.toStdString();
        ++giustificate;
    }
    EXPECT_GE(giustificate, 3);
    // The last lines of both paragraphs are left-aligned at the left margin.
    EXPECT_TRUE(pagina.last().startsWith(QLatin1String("21 ")) &&
                pagina.last().contains(QLatin1String("breve")))
        << pagina.last().toStdString();
    // Each justified line's words and last word fill the 30 columns: 29 characters of words and added
    // blanks before the last word's own characters, the line at most 30.
    for (qsizetype i = 0; i + 1 < pagina.size(); ++i) {
        if (!pagina[i].startsWith(QLatin1String("21 ")) || !pagina[i + 1].startsWith(QLatin1String("22 ")) ||
            pagina[i].section(QLatin1Char(' '), 1, 1) != pagina[i + 1].section(QLatin1Char(' '), 1, 1))
            continue;
        const QString parole = pagina[i].section(QStringLiteral("«"), 1).chopped(1);
        const QString ultima = pagina[i + 1].section(QStringLiteral("«"), 1).chopped(1);
        EXPECT_EQ(parole.size() + ultima.size(), 30) << pagina[i].toStdString();
    }
}

TEST_F(ParagrafiSpool, FondoPaginaRestituisceIlTestoNonStampato) {
    double riga = 3;
    QString testo = QStringLiteral("Scavo di sbancamento in terreno\r\nSecondo paragrafo");
    spool.StampaParagrafo(5, 12, riga, 4, testo, SpoolStampa::ModoSinistra, 1);
    EXPECT_EQ(riga, 5);
    EXPECT_EQ(testo, QStringLiteral("in terreno\r\nSecondo paragrafo"));

    // Resumed lower down, the rest of the paragraph gets a new indent.
    riga = 10;
    spool.StampaParagrafo(5, 12, riga, 100, testo, SpoolStampa::ModoSinistra, 1);
    EXPECT_EQ(riga, 13);
    EXPECT_TRUE(testo.isEmpty());

    // A paragraph ending exactly at the bottom row hands back only the paragraphs after it.
    riga = 20;
    testo = QStringLiteral("uno\r\ndue");
    spool.StampaParagrafo(5, 12, riga, 20, testo, SpoolStampa::ModoSinistra, 1);
    EXPECT_EQ(testo, QStringLiteral("due"));

    // Already below the bottom row: nothing printed, nothing taken.
    riga = 50;
    testo = QStringLiteral("non stampato");
    spool.StampaParagrafo(5, 12, riga, 40, testo, SpoolStampa::ModoSinistra, 1);
    EXPECT_EQ(riga, 50);
    EXPECT_EQ(testo, QStringLiteral("non stampato"));

    EXPECT_EQ(stampato(),
              (QStringList{QStringLiteral("21 3 5 0 « Scavo di »"), QStringLiteral("21 4 5 0 «sbancamento »"),
                           QStringLiteral("21 10 5 0 « in terreno»"), QStringLiteral("21 11 5 0 « Secondo »"),
                           QStringLiteral("21 12 5 0 «paragrafo»"), QStringLiteral("21 20 5 0 « uno»")}));
}

TEST_F(ParagrafiSpool, PassoDiRiga) {
    for (const auto& [passo, rigaFinale] : {std::pair{0.0, 6.0}, {1.5, 7.5}}) {
        double riga = 3;
        QString testo = QStringLiteral("Scavo di sbancamento in terreno");
        spool.StampaParagrafo(5, 12, riga, 100, testo, SpoolStampa::ModoSinistra, passo);
        EXPECT_EQ(riga, rigaFinale) << passo;
    }
}

TEST_F(ParagrafiSpool, ContaRigheUgualeAlleRigheStampate) {
    const QString testi[] = {
        QStringLiteral("Scavo di sbancamento in terreno"),
        QStringLiteral("Precipitevolissimevolmente precipitevolissimevolmente"),
        QStringLiteral("a\r\n\r\nb c d e f g h i l m n o p q r s t u v z"),
        QStringLiteral("   blank   in   testa e in coda   "),
        QString(),
    };
    for (const QString& testo : testi) {
        for (int colonne : {1, 4, 9, 25, 80}) {
            for (int modo = 0; modo < 4; ++modo) {
                QString daContare = testo;
                const int conteggio = spool.ContaRighe(colonne, daContare);
                EXPECT_TRUE(daContare.isEmpty());
                double riga = 0;
                QString daStampare = testo;
                spool.StampaParagrafo(1, colonne, riga, 1e9, daStampare, modo, 1);
                EXPECT_EQ(conteggio, riga)
                    << testo.toStdString() << " colonne " << colonne << " modo " << modo;
            }
        }
    }
}

TEST_F(ParagrafiSpool, EspressioneSpezzataDopoGliOperatori) {
    double riga = 2;
    QString testo = QStringLiteral("12,50*3,20*(1,5+0,25)\r\n2*3");
    spool.StampaEspressione(6, 10, riga, 3, testo);
    EXPECT_EQ(riga, 4);
    EXPECT_EQ(testo, QStringLiteral("0,25)\r\n2*3"));
    riga = 5;
    spool.StampaEspressione(6, 10, riga, 100, testo);
    EXPECT_EQ(riga, 7);
    EXPECT_TRUE(testo.isEmpty());
    EXPECT_EQ(stampato(),
              (QStringList{QStringLiteral("21 2 6 0 « 12,50*»"), QStringLiteral("21 3 6 0 «3,20*(1,5+»"),
                           QStringLiteral("21 5 6 0 « 0,25)»"), QStringLiteral("21 6 6 0 « 2*3»")}));
}

} // namespace

// The job's price-list report: the items of the bill in price-list order with their numbers or codes,
// texts, prices (revalued, in words), one block, the page list, and the text export, checked on the
// page records and on the bytes of the file.
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "print/EsportazionePdf.h"
#include "print/FilePagina.h"
#include "print/SpoolStampa.h"
#include "quantities/StampaElencoPrezzi.h"
#include "support/Archivi.h"
#include "support/ControlloPdf.h"

#include <gtest/gtest.h>

using namespace lvx;
using namespace lvx::stampa;

namespace {

// Turns a UTF-8 literal into a QString, so that texts with accents or signs such as "m²" and "m³"
// reach the code under test as the right characters.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// A text drawn on a page, as its record places it.
struct TestoDisegnato {
    // The alignment code of the record the text came from (codiceSinistra, codiceDestra,
    // codiceCentro or codiceTesto), so a test can check that a figure is right-aligned.
    int codice = 0;
    double riga = 0;
    double colonna = 0;
    QString testo;
};

// Reads the record file of one page of the spool and keeps only the four kinds of text record, in
// file order; lines and every other record are dropped.
QList<TestoDisegnato> testiPagina(const SpoolStampa& spool, int pagina) {
    QList<TestoDisegnato> testi;
    const auto record = leggiPagina(spool.percorsoPagina(pagina));
    EXPECT_TRUE(record) << "pagina " << pagina;
    // When the page cannot be read, the EXPECT above has already recorded the failure, and
    // valoreOppure({}) yields an empty list so the caller's checks fail instead of crashing.
    for (const RecordPagina& r : record.valoreOppure({})) {
        if (const auto* s = std::get_if<RecordSinistra>(&r))
            testi.append({codiceSinistra, s->riga, s->colonna, s->testo});
        else if (const auto* d = std::get_if<RecordDestra>(&r))
            testi.append({codiceDestra, d->riga, d->colonna, d->testo});
        else if (const auto* c = std::get_if<RecordCentro>(&r))
            testi.append({codiceCentro, c->riga, c->colonna, c->testo});
        else if (const auto* x = std::get_if<RecordTesto>(&r))
            testi.append({codiceTesto, x->riga, x->colonna, x->testo});
    }
    return testi;
}

// The texts of a list page below its headings, in the order they were drawn.
QStringList corpo(const SpoolStampa& spool, int pagina) {
    // Row 9 is where the first item is drawn, so dropping the rows above it removes the page
    // heading and column titles, and pages of different runs or page numbers can be compared on
    // their content alone.
    QStringList testi;
    for (const TestoDisegnato& x : testiPagina(spool, pagina))
        if (x.riga >= 9)
            testi << x.testo;
    return testi;
}

// Returns the first text that matches exactly, or nullptr. The pointer points into the list passed
// in, so callers keep that list in a named local for as long as they use the pointer.
const TestoDisegnato* trova(const QList<TestoDisegnato>& testi, const QString& testo) {
    for (const TestoDisegnato& x : testi)
        if (x.testo == testo)
            return &x;
    return nullptr;
}

// Four items in the job price list, three of them in the bill (a fourth item of the bill, Z.99, is
// missing from the list); the code table prints 01.C.9 as PONT.1. Block 1 (every new job has it) holds A02.003, B01.001 and
// Z.99; block 2 holds C.9 and A02.003 again (spelled in lower case).
class ElencoPrezziDiProva : public ::testing::Test {
protected:
    // The last value of each Epu row sets the list order: the pages print Muratura (1.0), then
    // Scavo (2.0), then Ponteggio (3.0), not the order of their codes. The tenth value of Scavo,
    // 3.3333, is what prints as the labour figure "3,33".
    void SetUp() override {
        percorso = test::creaLavoro(c.percorso(t("Scuola.LVX")));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
        // Only the printed price format is set; every other format keeps its default.
        formati.App_PU_Sta = t("#,##0.00");
        const QVariant nulla;
        const QList<QVariantList> voci = {
            {t("1"), t("01.B01.001"), t("Muratura"), t("Muratura in mattoni pieni"), nulla, t("m²"), 0.05, nulla, nulla, nulla, t("1"), 1.0},
            {t("1"), t("01.A02.003"), t("Scavo"), t("Scavo di sbancamento"), t("in terreno"), t("m³"), 12.5, nulla, nulla, 3.3333, t("1"), 2.0},
            {t("1"), t("01.C.9"), t("Ponteggio"), t("Ponteggio metallico"), t("a giunti"), t("m²"), 1105.05, nulla, nulla, nulla, t("1"), 3.0},
            {t("1"), t("02.X"), t("Non usata"), t("Voce non usata"), nulla, t("cad"), 1.0, nulla, nulla, nulla, t("1"), 4.0}};
        for (const QVariantList& v : voci)
            ASSERT_TRUE(db->aggiungi(tabelle::Epu, v));
        ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, {2, nulla, nulla, 2.0}));
        // "01.a02.003" in block 2 still finds 01.A02.003. In the single-block case, block 2 lists
        // Scavo and Ponteggio and nothing else.
        const std::pair<int, const char*> righe[] = {{1, "01.A02.003"}, {1, "01.B01.001"}, {1, "Z.99"}, {2, "01.C.9"}, {2, "01.a02.003"}};
        for (const auto& [blocco, voce] : righe)
            ASSERT_TRUE(db->esegui(t("INSERT INTO Computo (Blocco, Sezione, Voce, Progr) VALUES (?, '1', ?, 1)"), {blocco, t(voce)}));
        // Each line of Tabella Codici is an item code and its print code, separated by a tab and
        // ended by CRLF.
        ASSERT_TRUE(db->esegui(t("UPDATE [Dati Generali] SET Descrizione = ?, Note = ?, [Tabella Codici] = ?"),
                               {t("Scuola elementare"), t("Ampliamento"), t("01.C.9\tPONT.1\r\n")}));
    }
    // Bundles the archive, its path, the formats and an ini with an empty path: the arguments that
    // both StampaElencoPrezzi and EsportaElencoPrezzi take.
    LavoroInStampa lavoro() { return {*db, percorso, formati, ini}; }
    // Every call makes a new spool in the same temporary folder, so one test can keep several runs
    // side by side. The spool is returned even when the report fails, and the error text is
    // recorded by the EXPECT.
    std::unique_ptr<SpoolStampa> stampa(const OpzioniElencoPrezzi& opzioni) {
        auto spool = std::make_unique<SpoolStampa>(FormatoPagina{}, c.cartella());
        const Esito e = StampaElencoPrezzi(*spool, lavoro(), opzioni);
        EXPECT_TRUE(e) << e.errore().descrizione.toStdString();
        return spool;
    }

    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<Archivio> db;
    FormatiNumerici formati;
    FileIni ini{QString()};
};

TEST_F(ElencoPrezziDiProva, CopertinaEPaginaConIntestazioniEColonne) {
    const auto spool = stampa({});
    // With default options there is a cover and one list page holding all four numbered entries,
    // Z.99 included.
    ASSERT_EQ(spool->numeroPagine(), 2);
    const auto copertina = testiPagina(*spool, 0);
    ASSERT_TRUE(trova(copertina, t("ELENCO DEI PREZZI UNITARI")));
    EXPECT_TRUE(trova(copertina, t("CODICE: ") + percorso));
    EXPECT_FALSE(trova(copertina, t("Pagina n.  1")));

    const auto pagina = testiPagina(*spool, 1);
    for (const char* intestazione : {"ELENCO DEI PREZZI UNITARI", "Pagina n.  1", "Num. Art.", "DESCRIZIONE ARTICOLO", "U.M."})
        EXPECT_TRUE(trova(pagina, t(intestazione))) << intestazione;
    // Figures stand under their headings: the price under "PREZZO", the labour under "MdO", the words
    // end 14 columns left of the price, the number at 8.5.
    const auto* prezzo = trova(pagina, t("PREZZO"));
    const auto* mdo = trova(pagina, t("MdO"));
    ASSERT_TRUE(prezzo && mdo);
    // Positions are measured from one column right of the MdO heading, so the test does not depend
    // on the page width. The price ends at w−6 and the words end 14 columns further left, at w−20;
    // the labour ends at w−1.
    const double w = mdo->colonna + 1;
    const auto* scavo = trova(pagina, t("12,50"));
    const auto* manodopera = trova(pagina, t("3,33"));
    const auto* lettere = trova(pagina, t("euro dodici / 50"));
    // Scavo is number 3 because Z.99 takes 1 and Muratura 2; numbers are drawn with a leading
    // space.
    const auto* numero = trova(pagina, t(" 3"));
    ASSERT_TRUE(scavo && manodopera && lettere && numero);
    EXPECT_EQ(scavo->codice, codiceDestra);
    EXPECT_DOUBLE_EQ(scavo->colonna, prezzo->colonna);
    EXPECT_DOUBLE_EQ(scavo->colonna, w - 6);
    EXPECT_DOUBLE_EQ(manodopera->colonna, w - 1);
    EXPECT_DOUBLE_EQ(lettere->colonna, w - 20);
    EXPECT_DOUBLE_EQ(numero->colonna, 8.5);
    EXPECT_EQ(scavo->riga, lettere->riga);
    EXPECT_GT(scavo->riga, numero->riga); // the price row follows the item's text
    EXPECT_DOUBLE_EQ(trova(pagina, t(" 1"))->riga, 9); // the first item on the first body row

    // The page closes under its last row with the rule and the four column rules from the headings down;
    // without "Fincatura verticale" only the rule.
    for (const bool fincatura : {true, false}) {
        OpzioniElencoPrezzi o;
        o.fincaturaVerticale = fincatura;
        const auto s = stampa(o);
        // The lowest text row on the page; both the closing rule and the vertical rules must end
        // 2.5 rows below it.
        double ultimaRiga = 0;
        for (const TestoDisegnato& x : testiPagina(*s, 1))
            ultimaRiga = std::max(ultimaRiga, x.riga);
        QList<double> colonne;
        double chiusura = 0;
        const auto record = leggiPagina(s->percorsoPagina(1));
        ASSERT_TRUE(record);
        for (const RecordPagina& r : *record) {
            if (const auto* v = std::get_if<RecordLineaVerticale>(&r)) {
                colonne << v->colonna;
                EXPECT_DOUBLE_EQ(v->riga1, 6.5);
                EXPECT_DOUBLE_EQ(v->riga2, ultimaRiga + 2.5);
            } else if (const auto* h = std::get_if<RecordLineaOrizzontale>(&r)) {
                // Keeping the largest row picks the closing rule and ignores any rules drawn
                // higher up in the headings.
                chiusura = std::max<double>(chiusura, h->riga);
            }
        }
        EXPECT_DOUBLE_EQ(chiusura, ultimaRiga + 2.5) << fincatura;
        // Seen from w, the third column rule at w−19 lies one column right of where the price in
        // words ends (w−20).
        const QList<double> attese = fincatura ? QList<double>{4, 12, w - 19, w} : QList<double>{};
        EXPECT_EQ(colonne, attese);
    }
}

TEST_F(ElencoPrezziDiProva, FinoAlPdf) {
    const auto spool = stampa({});
    // For the job Scuola.LVX the PDF is named Scuola_EPU.pdf, in the job's own folder.
    const QString pdf = nomePdfElencoPrezzi(percorso);
    EXPECT_EQ(pdf, c.percorso(t("Scuola_EPU.pdf")));
    const Esito esportato = EsportaPDF(*spool, 1, spool->numeroPagine(), pdf, QString());
    ASSERT_TRUE(esportato) << esportato.errore().descrizione.toStdString();
    EXPECT_EQ(test::problemiPdf(pdf), QString());
    const QString testo = test::testoPdf(pdf);
    // The PDF keeps the print code PONT.1 in brackets, the thousands separator of 1.105,05 and the
    // "m³" sign.
    for (const char* atteso : {"ELENCO DEI PREZZI UNITARI", "Scuola elementare", "Pagina n.", "[PONT.1]", "euro zero / 05",
                               "1.105,05", "m³"})
        EXPECT_TRUE(testo.contains(t(atteso))) << atteso;
}

// Each case: the options and the texts of the first list page below the headings, in drawing order.
struct CasoElenco {
    const char* nome;
    OpzioniElencoPrezzi opzioni;
    QStringList corpo;
};

// Starts from the default options with the cover off, so page 0 is the first list page. The lambda
// then changes the rest; its auto parameter makes con a function template.
OpzioniElencoPrezzi con(auto modifica) {
    OpzioniElencoPrezzi o;
    o.copertina = false;
    modifica(o);
    return o;
}

TEST_F(ElencoPrezziDiProva, VociNumerateCodiciPrezziEParoleSecondoLeOpzioni) {
    // Revaluation by 10% applies to prices, words and labour alike: 12.5×1.1 = 13.75; 0.05×1.1 =
    // 0.055, printed 0,06; 1105.05×1.1 = 1215.555, printed 1.215,56; labour 3.3333×1.1 = 3.6666,
    // printed 3,67. Without the list code, each code loses its first segment and its brackets, so
    // Z.99 prints as "99". With one block, the items are numbered 1 and 2 from the start of that
    // block.
    const CasoElenco casi[] = {
        {"predefinite", con([](auto&) {}),
         {t(" 1"),
          t(" 2"), t(" [01.B01.001] Muratura in mattoni pieni"), t("euro zero / 05"), t("m²"), t("0,05"),
          t(" 3"), t(" [01.A02.003] Scavo di sbancamento"), t(" in terreno"), t("euro dodici / 50"), t("m³"), t("12,50"), t("3,33"),
          t(" 4"), t(" [PONT.1] Ponteggio metallico"), t(" a giunti"), t("euro millecentocinque / 05"), t("m²"), t("1.105,05")}},
        {"rivalutazione del 10%, parole comprese", con([](auto& o) { o.rivalutazione = t("10"); }),
         {t(" 1"),
          t(" 2"), t(" [01.B01.001] Muratura in mattoni pieni"), t("euro zero / 06"), t("m²"), t("0,06"),
          t(" 3"), t(" [01.A02.003] Scavo di sbancamento"), t(" in terreno"), t("euro tredici / 75"), t("m³"), t("13,75"), t("3,67"),
          t(" 4"), t(" [PONT.1] Ponteggio metallico"), t(" a giunti"), t("euro milleduecentoquindici / 56"), t("m²"), t("1.215,56")}},
        {"senza prezzi", con([](auto& o) { o.senzaPrezzi = true; }),
         {t(" 1"), t(" 2"), t(" [01.B01.001] Muratura in mattoni pieni"), t("m²"),
          t(" 3"), t(" [01.A02.003] Scavo di sbancamento"), t(" in terreno"), t("m³"),
          t(" 4"), t(" [PONT.1] Ponteggio metallico"), t(" a giunti"), t("m²")}},
        {"codici senza numeri, descrizioni ridotte, senza parole", con([](auto& o) {
             o.numerazioneArticoli = false;
             o.codiceElenco = false;
             o.articoliEstesi = false;
             o.prezziInLettere = false;
         }),
         {t("99"),
          t("B01.001"), t(" Muratura"), t("m²"), t("0,05"),
          t("A02.003"), t(" Scavo"), t(" in terreno"), t("m³"), t("12,50"), t("3,33"),
          t("PONT.1"), t(" Ponteggio"), t(" a giunti"), t("m²"), t("1.105,05")}},
        {"un blocco, numerato da sé", con([](auto& o) { o.blocco = 2; }),
         {t(" 1"), t(" [01.A02.003] Scavo di sbancamento"), t(" in terreno"), t("euro dodici / 50"), t("m³"), t("12,50"), t("3,33"),
          t(" 2"), t(" [PONT.1] Ponteggio metallico"), t(" a giunti"), t("euro millecentocinque / 05"), t("m²"), t("1.105,05")}},
    };
    // Every case fits on a single page, and page 0 is the list because con turns the cover off.
    for (const CasoElenco& caso : casi) {
        const auto spool = stampa(caso.opzioni);
        ASSERT_EQ(spool->numeroPagine(), 1) << caso.nome;
        EXPECT_EQ(corpo(*spool, 0), caso.corpo) << caso.nome;
    }
}

// A bad page list or revaluation stops both the print and the export before anything is laid out
// or written: the spool is not in progress, it has no pages, and no file appears.
TEST_F(ElencoPrezziDiProva, OpzioniIlleggibiliNonApronoLaStampa) {
    const struct {
        const char* pagine;
        const char* rivalutazione;
        const char* messaggio;
    } casi[] = {{"5-2", "", "Indicazione pagine di stampa errata"},
                {"3-", "", "Indicazione pagine di stampa errata"},
                {"2, a", "", "Indicazione pagine di stampa errata"},
                {"", "dieci", "Rivalutazione %"}};
    for (const auto& caso : casi) {
        OpzioniElencoPrezzi o;
        o.pagine = t(caso.pagine);
        o.rivalutazione = t(caso.rivalutazione);
        SpoolStampa spool(FormatoPagina{}, c.cartella());
        const Esito e = StampaElencoPrezzi(spool, lavoro(), o);
        ASSERT_FALSE(e) << caso.pagine;
        EXPECT_TRUE(e.errore().descrizione.startsWith(t(caso.messaggio))) << e.errore().descrizione.toStdString();
        EXPECT_FALSE(spool.inCorso());
        EXPECT_EQ(spool.numeroPagine(), 0);
        // The same file name is used in every case; since a failed export never creates it, the
        // existence check holds each time round.
        const QString file = c.percorso(t("non.txt"));
        EXPECT_FALSE(EsportaElencoPrezzi(file, lavoro(), o));
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(ElencoPrezziDiProva, LElencoPagineSceglieLePagineENeTieneIlNumero) {
    // Enough items for several pages, each with a text of a few lines.
    const QString lungo = t("Fornitura e posa in opera di materiale vario compreso ogni onere e magistero per dare il lavoro "
                            "finito a regola d'arte secondo le prescrizioni del capitolato speciale d'appalto");
    // Sixty items with codes 03.000 to 03.059, padded to three digits, priced 1 to 60 and ordered
    // after the four fixture items by their order values 10 to 69.
    for (int i = 0; i < 60; ++i) {
        const QString voce = QStringLiteral("03.%1").arg(i, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(db->aggiungi(tabelle::Epu, {t("1"), voce, t("Voce"), lungo, QVariant(), t("kg"), 1.0 + i, QVariant(),
                                                QVariant(), QVariant(), t("1"), 10.0 + i}));
        ASSERT_TRUE(db->esegui(t("INSERT INTO Computo (Blocco, Sezione, Voce, Progr) VALUES (1, '1', ?, 1)"), {voce}));
    }
    OpzioniElencoPrezzi tutte;
    const auto intero = stampa(tutte);
    ASSERT_GE(intero->numeroPagine(), 5); // the cover and at least four list pages

    OpzioniElencoPrezzi scelte;
    scelte.pagine = t("2-3");
    const auto parte = stampa(scelte);
    // The list "2-3" gives three pages: the cover, which prints even though page 1 is not listed,
    // and list pages 2 and 3.
    ASSERT_EQ(parte->numeroPagine(), 3);
    EXPECT_TRUE(trova(testiPagina(*parte, 0), t("CODICE: ") + percorso)) << "the cover is always printed";
    EXPECT_TRUE(trova(testiPagina(*parte, 1), t("Pagina n.  2")));
    EXPECT_TRUE(trova(testiPagina(*parte, 2), t("Pagina n.  3")));
    // The pages left out are laid out all the same: pages 2 and 3 are those of the whole list.
    EXPECT_EQ(corpo(*parte, 1), corpo(*intero, 2));
    EXPECT_EQ(corpo(*parte, 2), corpo(*intero, 3));

    OpzioniElencoPrezzi numerate;
    numerate.copertina = false;
    // With the first list page numbered 7, "8" picks the second list page. It matches page 2 of
    // the whole run, and it sits at index 0 because the cover is off.
    numerate.primaPagina = 7;
    numerate.pagine = t("8");
    const auto ottava = stampa(numerate);
    ASSERT_EQ(ottava->numeroPagine(), 1);
    EXPECT_TRUE(trova(testiPagina(*ottava, 0), t("Pagina n.  8")));
    EXPECT_EQ(corpo(*ottava, 0), corpo(*intero, 2));
}

// The export writes Windows-1252 text with CRLF line ends, so "m²" and "m³" become the single
// bytes 0xB2 and 0xB3.
TEST_F(ElencoPrezziDiProva, EsportazioneTestoWindows1252ConCrLf) {
    // A CRLF inside the long description comes out in the file as two separate lines.
    ASSERT_TRUE(db->esegui(t("UPDATE EPU SET [Desc estesa] = ? WHERE Voce = '01.A02.003'"), {t("Scavo di sbancamento\r\nin sezione aperta")}));
    OpzioniElencoPrezzi o;
    const QString file = c.percorso(t("elenco.txt"));
    // The file already holds longer text; the exact match below shows that the export replaces the
    // whole file rather than overwriting only its start.
    test::scriviFile(file, "vecchio contenuto da sostituire per intero, più lungo del nuovo? no");
    const Esito e = EsportaElencoPrezzi(file, lavoro(), o);
    ASSERT_TRUE(e) << e.errore().descrizione.toStdString();
    // Each entry is its number line, the bracketed code with the description, its continuation
    // lines, then a tab-led line with the price in words, the unit, the price and the labour when
    // there is one, then a blank line. Z.99 has only its number line.
    const QByteArray atteso =
        " 1\r\n"
        " 2\r\n[01.B01.001] Muratura in mattoni pieni\r\n\teuro zero / 05\tm\xb2\t0,05\r\n\r\n"
        " 3\r\n[01.A02.003] Scavo di sbancamento\r\nin sezione aperta\r\nin terreno\r\n\teuro dodici / 50\tm\xb3\t12,50\t3,33\r\n\r\n"
        " 4\r\n[PONT.1] Ponteggio metallico\r\na giunti\r\n\teuro millecentocinque / 05\tm\xb2\t1.105,05\r\n\r\n";
    EXPECT_EQ(test::contenuto(file), atteso);

    o.numerazioneArticoli = false;
    o.senzaPrezzi = true;
    // Block 1 only, without numbers or prices: codes stand alone on their own line, only the unit
    // follows the tab, and Ponteggio, which is only in block 2, is absent.
    o.blocco = 1;
    ASSERT_TRUE(EsportaElencoPrezzi(file, lavoro(), o));
    EXPECT_EQ(test::contenuto(file), QByteArray("Z.99\r\n"
                                                "01.B01.001\r\nMuratura in mattoni pieni\r\n\tm\xb2\r\n\r\n"
                                                "01.A02.003\r\nScavo di sbancamento\r\nin sezione aperta\r\nin terreno\r\n\tm\xb3\r\n\r\n"));

    // The folder does not exist, so the export fails, and its error names the path it tried to
    // write.
    const QString inesistente = c.percorso(t("manca/elenco.txt"));
    const Esito fallita = EsportaElencoPrezzi(inesistente, lavoro(), o);
    ASSERT_FALSE(fallita);
    EXPECT_TRUE(fallita.errore().descrizione.contains(inesistente));
}

TEST(prezzoInLettere, DecimaliSempreInCifreEZeroPerMenoDiUnEuro) {
    const struct {
        double prezzo;
        double rivalutazione;
        int decimali;
        const char* atteso;
    } casi[] = {
        {1105.05, 1, 2, "euro millecentocinque / 05"},
        {0.05, 1, 2, "euro zero / 05"},
        {0, 1, 2, "euro zero / 00"},
        {0.4, 1, 3, "euro zero / 400"},
        {21000.5, 1, 2, "euro ventunomila / 50"},
        {12.5, 1.1, 2, "euro tredici / 75"},
        // Halves rounded as the printed price "0,53" is, not to even.
        {0.5, 1.05, 2, "euro zero / 53"},
        {0.125, 1, 2, "euro zero / 13"},
        {2.675, 1, 2, "euro due / 68"},
        {7, 1, 0, "euro sette"},
        {999999999999.99, 1, 2, "euro novecentonovantanovemiliardinovecentonovantanovemilioninovecentonovantanovemilanovecentonovantanove / 99"},
        {1e12, 1, 2, ""},  // past what words can say
        {1e300, 1, 2, ""},
        {-3, 1, 2, ""},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(prezzoInLettere(caso.prezzo, caso.rivalutazione, caso.decimali), t(caso.atteso)) << caso.prezzo;

    const std::pair<const char*, int> formati[] = {{"#,##0.00", 2}, {"#######0.000", 3}, {"#,##0", 2}, {"", 2}, {"0.", 0}};
    // The cases show the number of decimals taken from a format: three for "#######0.000", none
    // for "0.", and two when the format has no point or is empty.
    for (const auto& [formato, decimali] : formati)
        EXPECT_EQ(decimaliInLettere(t(formato)), decimali) << formato;
}

} // namespace

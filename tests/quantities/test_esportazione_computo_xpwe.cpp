// A job's bill written as an XPWE file and read back with the bill reader: every line's cells give the
// import an expression of the same value, the job's price list, blocks and codings land where the import
// looks for them, what the file cannot carry is said, two exports are the same bytes, and a failure or a
// stop leaves no file and an earlier one whole.
#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "generatori/GeneratoreElenco.h"
#include "generatori/GeneratoreLavori.h"
#include "generatori/ScritturaArchivi.h"
#include "input/Espressione.h"
#include "input/Numeri.h"
#include "quantities/EsportazioneComputoXpwe.h"
#include "quantities/LettoreComputoXpwe.h"
#include "quantities/RigheXpwe.h"
#include "support/Archivi.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>

using namespace lvx;
using namespace Qt::StringLiterals;
using generatori::riga;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }
std::string s(const QString& testo) { return testo.toStdString(); }
// A list as lines of text, so that a difference prints readably.
std::string s(const QStringList& righe) { return righe.join(u'\n').toStdString(); }

// ---- One line as cells --------------------------------------------------------------------------------------

// Each line's cells, and what the import makes of them: an expression of the line's own value (a text
// row for a text line), whatever form the cells took.
TEST(CelleDaLinea, LImportazioneRitrovaLoStessoValore) {
    const struct {
        const char* descrizione;
        const char* espressione;
        std::array<const char*, 4> celle;
        qint64 flags;
        const char* descrizioneFile;
    } casi[] = {
        {"Muro", "2*3,5", {"2", "3.5", "", ""}, 0, "Muro"},
        {"Muro", "2*(3+4)", {"2", "3+4", "", ""}, 0, "Muro"},
        {"", "2*(1,2+0,3)*(6/3)", {"2", "1.2+0.3", "(6/3)", ""}, 0, ""},
        {"", "1*2*3*4*5*6", {"1", "2", "3", "4*5*6"}, 0, ""},
        {"", "1*2*3*(4+1)*5", {"1", "2", "3", "(4+1)*5"}, 0, ""},
        {"", "10/2", {"10/2", "", "", ""}, 0, ""},
        {"", "3+4", {"3+4", "", "", ""}, 0, ""},
        {"", "(2*3)", {"2", "3", "", ""}, 0, ""},
        {"A dedurre", "0-(2*3)", {"2", "3", "", ""}, 1, "A dedurre"},
        {"A dedurre", "0 - 2", {"2", "", "", ""}, 1, "A dedurre"},
        {"A dedurre", "0-(1,5+0,5)", {"1.5+0.5", "", "", ""}, 1, "A dedurre"},
        // Not a deduction of 2+3: "0-2+3" is 1, whole.
        {"", "0-2+3", {"0-2+3", "", "", ""}, 0, ""},
        // Negative: by value, the expression kept in the description.
        {"Conguaglio", "3-5", {"2", "", "", ""}, 1, "Conguaglio <3-5>"},
        {"", "2*(3-5)", {"4", "", "", ""}, 1, "<2*(3-5)>"},
        // Factors the import would refuse one by one, whole when the product is not negative.
        {"", "(0-2)*(0-3)", {"(0-2)*(0-3)", "", "", ""}, 0, ""},
        {"Nota", "", {"", "", "", ""}, 0, "Nota"},
        {"Parete", "2*3 <muro nord>", {"2", "3", "", ""}, 0, "Parete <muro nord>"},
        {"", "<solo commento>", {"", "", "", ""}, 0, "<solo commento>"},
        {"", "2*3 <muro nord>", {"2", "3", "", ""}, 0, "<muro nord>"},
        {"", "1 000,5*2", {"1000.5", "2", "", ""}, 0, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.espressione);
        const QString espressione = t(c.espressione);
        const double valore = CalcolaEspressione(espressione).numero();
        const CelleXpwe celle = celleDaLinea(t(c.descrizione), espressione, valore);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(s(celle.dimensioni[i]), c.celle[i]) << "cella " << i;
        EXPECT_EQ(celle.flags, c.flags);
        EXPECT_EQ(s(celle.descrizione), c.descrizioneFile);
        EXPECT_EQ(celle.quantita, numeroXpwe(valore));

        RigaXpwe letta;
        letta.descrizione = celle.descrizione;
        letta.dimensioni = celle.dimensioni;
        letta.quantita = celle.quantita;
        letta.flags = celle.flags;
        const LineaXpwe linea = lineaDaRigaXpwe(letta);
        EXPECT_FALSE(linea.rifiutata) << s(linea.motivo);
        const bool rigaDiTesto = std::all_of(c.celle.begin(), c.celle.end(), [](const char* x) { return !*x; });
        EXPECT_EQ(linea.testo, rigaDiTesto);
        if (!linea.testo) {
            EXPECT_EQ(CalcolaEspressione(linea.espressione).numero(), valore) << s(linea.espressione);
        }
    }
}

// An expression that cannot be evaluated keeps its text in the description; the stored quantity, when
// there is one, is carried by value.
TEST(CelleDaLinea, EspressioneNonCorretta) {
    const CelleXpwe conQuantita = celleDaLinea(u"Scavo"_s, u"2*x"_s, -4.5);
    EXPECT_EQ(s(QStringList(conQuantita.dimensioni.begin(), conQuantita.dimensioni.end())), s({u"4.5"_s, {}, {}, {}}));
    EXPECT_EQ(conQuantita.flags, 1);
    EXPECT_EQ(s(conQuantita.quantita), "-4.5");
    EXPECT_EQ(s(conQuantita.descrizione), "Scavo <2*x>");

    const CelleXpwe senza = celleDaLinea(u"Scavo"_s, u"2*(3"_s, 0);
    EXPECT_EQ(s(QStringList(senza.dimensioni.begin(), senza.dimensioni.end())), s({{}, {}, {}, {}}));
    EXPECT_EQ(s(senza.descrizione), "Scavo <2*(3>");
}

TEST(NumeroXpwe, PuntoDecimaleSenzaEsponente) {
    const struct {
        double valore;
        const char* testo;
    } casi[] = {
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3, "0.666666666666667"},
        {1234567.891, "1234567.891"},
        {1e-7, "0.0000001"},
        {1.2e20, "120000000000000000000"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(s(numeroXpwe(c.valore)), c.testo) << c.testo;
}

// ---- The job as a file ----------------------------------------------------------------------------------------

Risultato<ComputoXpwe> rileggi(const QString& percorso) {
    QFile file(percorso);
    return leggiComputoXpwe(file);
}

// A small job whose every part shows one rule of the file: the price list out of key order, a safety
// item without group, a Single share, a control character XML cannot hold, notes with the import's labels
// and other text, codings 1 and 2 with a code outside the list, coding 4 used by a line, an item the price
// list lacks, two blocks.
void scriviLavoroPiccolo(const QString& percorso) {
    test::creaLavoro(percorso);
    auto db = test::apri(percorso);
    ASSERT_TRUE(db);
    const auto dati = db->primoRecord(tabelle::DatiGenerali);
    ASSERT_TRUE(dati && *dati);
    QVariantList valori = (*dati)->valori;
    const DefinizioneTabella* tdg = tabelle::DatiGenerali.definizione();
    valori[campi::datiGenerali::Descrizione.indice()] = u"Scuola media"_s;
    valori[campi::datiGenerali::Note.indice()] =
        u"Comune: Borgo Marino\nProvincia: Perugia\nSopralluogo del 3 marzo\nImpresa: Costruzioni Alfa"_s;
    valori[tdg->indiceCampo(campi::datiGenerali::titoloCodifica(1))] = u"Categorie"_s;
    valori[tdg->indiceCampo(campi::datiGenerali::codiciCodifica(1))] = u"A\tOpere edili\r\nB\tImpianti\r\n"_s;
    valori[tdg->indiceCampo(campi::datiGenerali::codiciCodifica(2))] = u"X\tFondi comunali\r\n"_s;
    valori[tdg->indiceCampo(campi::datiGenerali::titoloCodifica(4))] = u"Manodopera"_s;
    ASSERT_TRUE(db->modifica(tabelle::DatiGenerali, (*dati)->id, valori));
    ASSERT_TRUE(db->aggiungi(tabelle::Blocchi, riga(tabelle::Blocchi, {{campi::blocchi::Blocco, 2},
                                                                      {campi::blocchi::Descrizione, u"EDIFICIO B"_s}})));
    namespace ce = campi::epu;
    for (const QVariantList& v :
         {riga(tabelle::Epu, {{ce::Sezione, u"1"_s}, {ce::Voce, u"B.02"_s}, {ce::DescRidotta, u"Intonaco"_s},
                              {ce::DescEstesa, u"Intonaco civile\u0001per interni"_s}, {ce::Descrizione, u"a due strati"_s},
                              {ce::UM, u"m²"_s}, {ce::Prezzo, 20.5}, {ce::Sic, 1.77}, {ce::Manodopera, 6.15},
                              {ce::Gruppo, u"1"_s}, {ce::ID, 1.0}}),
          riga(tabelle::Epu, {{ce::Sezione, u"1"_s}, {ce::Voce, u"A.01"_s}, {ce::DescRidotta, u"Scavo"_s},
                              {ce::UM, u"m³"_s}, {ce::Prezzo, 12.5}, {ce::Gruppo, u"2"_s}, {ce::ID, 2.0}}),
          riga(tabelle::Epu, {{ce::Sezione, u"2"_s}, {ce::Voce, u"S.01"_s}, {ce::DescRidotta, u"Ponteggio"_s},
                              {ce::UM, u"m²"_s}, {ce::Prezzo, 8.0}, {ce::ID, 3.0}})})
        ASSERT_TRUE(db->aggiungi(tabelle::Epu, v));
    namespace cc = campi::computo;
    const auto linea = [&](int blocco, const QString& sezione, const QString& voce, int progr, const QString& descrizione,
                           const QString& espressione, double quant, const QString& cod1, const QString& cod2 = {}) {
        QVariantList v = riga(tabelle::Computo, {{cc::Blocco, blocco}, {cc::Sezione, sezione}, {cc::Voce, voce},
                                                 {cc::Progr, progr}, {cc::Descrizione, descrizione},
                                                 {cc::Espressione, espressione}, {cc::Quant, quant}});
        if (!cod1.isEmpty())
            v[cc::campoCodice(1)] = cod1;
        if (!cod2.isEmpty())
            v[cc::campoCodice(2)] = cod2;
        if (voce == u"S.01"_s)
            v[cc::campoCodice(4)] = u"M"_s;
        const auto aggiunta = db->aggiungi(tabelle::Computo, v);
        EXPECT_TRUE(aggiunta) << test::errore(aggiunta);
    };
    linea(1, u"1"_s, u"A.01"_s, 1, u"Scavo nord"_s, u"2*3,5"_s, 7, u"B"_s);
    linea(1, u"1"_s, u"A.01"_s, 2, u"Scavo sud"_s, u"4"_s, 4, u"a"_s);
    linea(1, u"1"_s, u"A.01"_s, 3, u"A dedurre"_s, u"0-(1*2)"_s, -2, u"B"_s);
    linea(1, u"1"_s, u"B.02"_s, 1, u"Parete"_s, u"3*2,7"_s, 8.1, u"A"_s, u"X"_s);
    linea(2, u"1"_s, u"A.01"_s, 1, u"Vano"_s, u"10"_s, 10, u"Z"_s);
    linea(1, u"1"_s, u"Z.99"_s, 1, u"Voce tolta dall'elenco"_s, u"1"_s, 1, {});
    linea(1, u"2"_s, u"S.01"_s, 1, u"Ponteggio"_s, u"5*2"_s, 10, {});
}

// Chapters or categories as "ID code title" lines.
QStringList capitoli(const QList<ElementoXpwe>& voci) {
    QStringList l;
    for (const ElementoXpwe& e : voci)
        l << e.id + u' ' + e.campo("Codice"_L1) + u' ' + e.campo("DesSintetica"_L1);
    return l;
}

TEST(EsportazioneComputoXpwe, LavoroPiccolo) {
    test::CartellaTemporanea c;
    const QString lavoro = c.percorso(u"Piccolo.LVX"_s);
    ASSERT_NO_FATAL_FAILURE(scriviLavoroPiccolo(lavoro));
    const QString file = c.percorso(u"Piccolo.xpwe"_s);
    const auto esito = esportaComputoXpwe(lavoro, file);
    ASSERT_TRUE(esito) << test::errore(esito);
    EXPECT_EQ(esito->voci, 3);
    EXPECT_EQ(esito->vociComputo, 6);
    EXPECT_EQ(esito->righe, 7);
    const auto letto = rileggi(file);
    ASSERT_TRUE(letto) << test::errore(letto);
    const ComputoXpwe& x = *letto;

    EXPECT_EQ(x.codifica, u"UTF-8"_s);
    const ElementoXpwe& dg = x.datiGenerali;
    EXPECT_EQ(dg.campo("Oggetto"_L1), u"Scuola media"_s);
    EXPECT_EQ(dg.campo("Comune"_L1), u"Borgo Marino"_s);
    EXPECT_EQ(dg.campo("Provincia"_L1), u"Perugia"_s);
    EXPECT_EQ(dg.campo("Committente"_L1), QString());
    EXPECT_EQ(dg.campo("Impresa"_L1), u"Costruzioni Alfa"_s);
    EXPECT_EQ(x.configurazioneNumeri.campo("Quantita"_L1), u"10.3|0"_s);

    // Sections and groups the items use; blocks; the codes of codings 1 and 2.
    EXPECT_EQ(s(capitoli(x.capitoli[0])), s({u"1 1 LAVORAZIONI"_s, u"2 2 COSTI SICUREZZA"_s}));
    EXPECT_EQ(s(capitoli(x.capitoli[1])), s({u"1 1 SETTORE EDILE"_s, u"2 2 SETTORE IMPIANTI"_s}));
    EXPECT_EQ(s(capitoli(x.categorie[0])), s({u"1 1 UNICA"_s, u"2 2 EDIFICIO B"_s}));
    EXPECT_EQ(s(capitoli(x.categorie[1])), s({u"1 A Opere edili"_s, u"2 B Impianti"_s}));
    EXPECT_EQ(s(capitoli(x.categorie[2])), s({u"1 X Fondi comunali"_s}));

    // The price list by its ID, not by code; the Single share as typed; labour as a percent of the price;
    // the control character a blank.
    QStringList elenco;
    for (const ElementoXpwe& e : x.elenco) {
        QStringList campi{e.id};
        for (const auto nome : {"Tariffa"_L1, "DesRidotta"_L1, "DesEstesa"_L1, "DesBreve"_L1, "UnMisura"_L1,
                                "Prezzo1"_L1, "IDSpCap"_L1, "IDCap"_L1, "Flags"_L1, "IncSIC"_L1, "IncMDO"_L1})
            campi << e.campo(nome);
        elenco << campi.join(u'|');
    }
    EXPECT_EQ(s(elenco), s({u"1|B.02|Intonaco|Intonaco civile per interni|a due strati|m²|20.5|1|1|0|1.77|30"_s,
                                   u"2|A.01|Scavo|||m³|12.5|1|2|0||"_s,
                                   u"3|S.01|Ponteggio|||m²|8|2|0|134217728||"_s}));

    // One VCItem per block, item and codes of codings 1 and 2: in block order, price-list order (the
    // missing item last), code order; each with its total and its lines in line order.
    QStringList voci;
    for (const VoceComputoXpwe& v : x.voci) {
        QStringList campi{v.voce.id};
        for (const auto nome : {"IDEP"_L1, "IDSpCat"_L1, "IDCat"_L1, "IDSbCat"_L1, "Quantita"_L1})
            campi << v.voce.campo(nome);
        for (const ElementoXpwe& r : v.righe)
            campi << r.campo("Descrizione"_L1);
        voci << campi.join(u'|');
    }
    EXPECT_EQ(s(voci), s({u"1|1|1|1|1|8.1|Parete"_s, u"2|2|1|1|0|4|Scavo sud"_s,
                                 u"3|2|1|2|0|5|Scavo nord|A dedurre"_s, u"4|3|1|0|0|10|Ponteggio"_s,
                                 u"5|-1|1|0|0|1|Voce tolta dall'elenco"_s, u"6|2|2|0|0|10|Vano"_s}));
    const ElementoXpwe& deduzione = x.voci[2].righe[1];
    EXPECT_EQ(deduzione.campo("PartiUguali"_L1), u"1"_s);
    EXPECT_EQ(deduzione.campo("Lunghezza"_L1), u"2"_s);
    EXPECT_EQ(deduzione.campo("Quantita"_L1), u"-2"_s);
    EXPECT_EQ(deduzione.campo("Flags"_L1), u"1"_s);

    // What the file cannot carry, each said once.
    const char* const attese[] = {"Note dei dati generali", "1 \"Categorie\"", "4 \"Manodopera\"", "(Z)", "Z.99"};
    ASSERT_EQ(esito->nonRiportato.size(), static_cast<qsizetype>(std::size(attese))) << s(esito->nonRiportato.join(u'\n'));
    for (size_t i = 0; i < std::size(attese); ++i)
        EXPECT_TRUE(esito->nonRiportato[static_cast<qsizetype>(i)].contains(t(attese[i])))
            << s(esito->nonRiportato[static_cast<qsizetype>(i)]);
}

// A generated job of a few hundred lines: every count, every item total and every line's quantity come
// back through the reader and the import's reading of the cells.
TEST(EsportazioneComputoXpwe, LavoroGeneratoRiletto) {
    test::CartellaTemporanea c;
    const QString lavoro = c.percorso(u"Generato.LVX"_s);
    ASSERT_TRUE(generatori::generaLavoro(lavoro, {400, 0, 17}));
    const QByteArray prima = test::contenuto(lavoro);
    const QString file = c.percorso(u"Generato.xpwe"_s);
    const auto esito = esportaComputoXpwe(lavoro, file);
    ASSERT_TRUE(esito) << test::errore(esito);
    EXPECT_EQ(test::contenuto(lavoro), prima);

    auto db = test::apri(lavoro, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(db);
    const auto epu = db->contaRighe(tabelle::Epu);
    const auto righe = db->contaRighe(tabelle::Computo);
    const auto blocchi = db->leggiTabella(tabelle::Blocchi);
    const auto dati = db->primoRecord(tabelle::DatiGenerali);
    ASSERT_TRUE(epu && righe && blocchi && dati && *dati);

    const auto letto = rileggi(file);
    ASSERT_TRUE(letto) << test::errore(letto);
    const ComputoXpwe& x = *letto;
    EXPECT_EQ(x.elenco.size(), *epu);
    EXPECT_EQ(esito->voci, *epu);
    EXPECT_EQ(x.voci.size(), esito->vociComputo);
    qint64 righeLette = 0;
    QSet<QString> idElenco;
    for (const ElementoXpwe& e : x.elenco)
        idElenco.insert(e.id);
    for (const VoceComputoXpwe& v : x.voci) {
        SCOPED_TRACE(s(v.voce.id));
        EXPECT_TRUE(idElenco.contains(v.voce.campo("IDEP"_L1)));
        double somma = 0;
        for (const ElementoXpwe& r : v.righe) {
            RigaXpwe riga;
            riga.descrizione = r.testo("Descrizione"_L1);
            riga.dimensioni = {r.campo("PartiUguali"_L1), r.campo("Lunghezza"_L1), r.campo("Larghezza"_L1),
                               r.campo("HPeso"_L1)};
            riga.quantita = r.campo("Quantita"_L1);
            riga.flags = flagsXpwe(r.campo("Flags"_L1));
            const double quantita = riga.quantita.toDouble();
            const LineaXpwe linea = lineaDaRigaXpwe(riga);
            EXPECT_FALSE(linea.rifiutata) << s(linea.motivo);
            // The line's quantity as the recalculation gives it from the expression the import rebuilds.
            EXPECT_EQ(linea.testo ? 0.0 : arrotondaPari(linea.quantita, 3), quantita) << s(linea.espressione);
            somma += quantita;
        }
        EXPECT_EQ(arrotondaDecimali(somma, 4), v.voce.campo("Quantita"_L1).toDouble());
        righeLette += v.righe.size();
    }
    EXPECT_EQ(righeLette, *righe);
    EXPECT_EQ(esito->righe, *righe);

    // Blocks as super-categories; the codes of codings 1 and 2 as categories and sub-categories.
    QStringList attesi;
    for (const Record& b : *blocchi)
        attesi << QStringLiteral("%1 %1 %2").arg(b.valore(campi::blocchi::Blocco).toInt())
                      .arg(b.valore(campi::blocchi::Descrizione).toString());
    EXPECT_EQ(s(capitoli(x.categorie[0])), s(attesi));
    const DefinizioneTabella* tdg = tabelle::DatiGenerali.definizione();
    for (int k = 1; k <= 2; ++k) {
        const TabellaTesto lista =
            LeggiGriglia((*dati)->valore(tdg->indiceCampo(campi::datiGenerali::codiciCodifica(k))).toString());
        QStringList codici;
        for (int r = 1; r <= lista.righe(); ++r)
            codici << QStringLiteral("%1 %2 %3").arg(r).arg(lista.cella(1, r), lista.cella(2, r));
        EXPECT_EQ(s(capitoli(x.categorie[static_cast<size_t>(k)])), s(codici)) << k;
    }

    // Nothing names the program that wrote the file; the file names the job.
    QFile grezzo(file);
    ASSERT_TRUE(grezzo.open(QIODevice::ReadOnly));
    const QByteArray testo = grezzo.readAll();
    EXPECT_TRUE(testo.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    for (const char* vuoto : {"<CopyRight></CopyRight>", "<SourceVersione></SourceVersione>", "<SourceNome></SourceNome>"})
        EXPECT_TRUE(testo.contains(vuoto)) << vuoto;
    EXPECT_TRUE(testo.contains("<FileNameDocumento>Generato.LVX</FileNameDocumento>"));
}

// The same job gives the same bytes, whenever and wherever it is exported.
TEST(EsportazioneComputoXpwe, DueEsportazioniUguali) {
    test::CartellaTemporanea c;
    const QString lavoro = c.percorso(u"Lavoro.LVX"_s);
    ASSERT_TRUE(generatori::generaLavoro(lavoro, {150, 0, 5}));
    ASSERT_TRUE(QDir(c.cartella()).mkdir(u"altra"_s));
    const QString primo = c.percorso(u"primo.xpwe"_s);
    const QString secondo = c.percorso(u"altra/secondo.xpwe"_s);
    ASSERT_TRUE(esportaComputoXpwe(lavoro, primo));
    ASSERT_TRUE(esportaComputoXpwe(lavoro, secondo));
    EXPECT_FALSE(test::contenuto(primo).isEmpty());
    EXPECT_EQ(test::contenuto(primo), test::contenuto(secondo));
}

// The files in a folder, hidden ones included: no temporary may stay behind.
QStringList fileNellaCartella(const QString& cartella) {
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A failure or a stop midway leaves no file, an earlier file as it was and the job untouched.
TEST(EsportazioneComputoXpwe, ErroriSenzaTracce) {
    test::CartellaTemporanea c;
    const QString lavoro = c.percorso(u"Lavoro.LVX"_s);
    ASSERT_TRUE(generatori::generaLavoro(lavoro, {120, 0, 3}));
    const QByteArray lavoroPrima = test::contenuto(lavoro);
    const QString file = c.percorso(u"Computo.xpwe"_s);
    test::scriviFile(file, "file di prima");

    // Stopped after the first VCItem: nothing replaces the earlier file.
    qint64 chiamate = 0;
    const auto fermato = esportaComputoXpwe(lavoro, file, [&](qint64 fatte, qint64 totale) {
        EXPECT_EQ(totale, 120);
        ++chiamate;
        return fatte == 0;
    });
    ASSERT_FALSE(fermato);
    EXPECT_EQ(fermato.errore().numero, Errore::Annullato);
    EXPECT_EQ(chiamate, 2);
    EXPECT_EQ(test::contenuto(file), QByteArray("file di prima"));

    // A folder that cannot take the file.
    const auto senzaCartella = esportaComputoXpwe(lavoro, c.percorso(u"manca/Computo.xpwe"_s));
    ASSERT_FALSE(senzaCartella);
    EXPECT_FALSE(QFileInfo::exists(c.percorso(u"manca"_s)));

    // The job itself as the destination.
    const auto sulLavoro = esportaComputoXpwe(lavoro, lavoro);
    ASSERT_FALSE(sulLavoro);
    EXPECT_TRUE(sulLavoro.errore().descrizione.contains(u"non può sostituire il lavoro"_s)) << test::errore(sulLavoro);

    EXPECT_EQ(test::contenuto(lavoro), lavoroPrima);
    EXPECT_EQ(s(fileNellaCartella(c.cartella())), s({u"Computo.xpwe"_s, u"Lavoro.LVX"_s}));
}

// Only a job archive of the program's version is exported; nothing is written for anything else.
TEST(EsportazioneComputoXpwe, RifiutaCioCheNonELavoro) {
    test::CartellaTemporanea c;
    test::scriviFile(c.percorso(u"Testo.LVX"_s), "non sono un archivio");
    ASSERT_TRUE(generatori::generaElenco(c.percorso(u"Elenco.EPU"_s), {60, 1}));
    for (const char* nome : {"Testo.LVX", "Elenco.EPU", "Manca.LVX"}) {
        SCOPED_TRACE(nome);
        const QString file = c.percorso(u"Uscita.xpwe"_s);
        const auto esito = esportaComputoXpwe(c.percorso(t(nome)), file);
        EXPECT_FALSE(esito);
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

} // namespace

// The synthetic jobs of tests, benchmarks and the sample: read back without the generator's help, every
// line must be what the recalculation would make of it, every reference must hold, and the job's price
// list must be the generated price list's items copied as measurement entry copies them.
#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "generatori/GeneratoreElenco.h"
#include "generatori/GeneratoreLavori.h"
#include "input/Espressione.h"
#include "pricelist/FamigliaVoce.h"
#include "quantities/ValutazioneMisure.h"
#include "support/Archivi.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace lvx;
using namespace lvx::generatori;

namespace {

QString chiave(const QVariant& sezione, const QVariant& voce) {
    return sezione.toString().toUpper() + QLatin1Char('|') + voce.toString().toUpper();
}

std::string testo(const QString& s) {
    return s.toStdString();
}

struct Caso {
    const char* nome;
    OpzioniLavoro opzioni;
    int vociAttese;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class GeneratoreLavori : public ::testing::TestWithParam<Caso> {};

// Everything a job must hold together, on jobs from one line to a few hundred, with the items worked
// out from the lines or given, and with fewer items than 20 lines each can carry.
TEST_P(GeneratoreLavori, RiletturaCoerente) {
    const Caso& caso = GetParam();
    const OpzioniLavoro& o = caso.opzioni;
    test::CartellaTemporanea c;
    const QString percorso = c.percorso(QStringLiteral("L.LVX"));
    const auto r = generaLavoro(percorso, o);
    ASSERT_TRUE(r) << test::errore(r);
    EXPECT_EQ(r->righe, o.righe);
    EXPECT_EQ(r->voci, caso.vociAttese);
    EXPECT_EQ(r->codifiche, 10);
    auto db = test::apri(percorso, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(db);

    // The formats the job is valued with, as opening it loads them.
    const auto parametri = db->primoRecord(tabelle::Parametri);
    ASSERT_TRUE(parametri && *parametri);
    FormatiNumerici formati;
    formati.App_PU_Cal = (*parametri)->valore(campi::parametri::AppPuCal).toString();
    formati.App_Imp_Cal = (*parametri)->valore(campi::parametri::AppImpCal).toString();

    // Blocks: numbered 1.., in ID order, titled; the new job's "UNICA" is gone.
    const auto blocchi = db->leggiTabella(tabelle::Blocchi);
    ASSERT_TRUE(blocchi);
    EXPECT_EQ(blocchi->size(), r->blocchi);
    EXPECT_GE(r->blocchi, std::min(o.righe, 3));
    EXPECT_LE(r->blocchi, 8);
    QSet<int> numeriBlocchi;
    for (const Record& b : *blocchi) {
        const int n = b.valore(campi::blocchi::Blocco).toInt();
        EXPECT_EQ(n, numeriBlocchi.size() + 1);
        EXPECT_EQ(b.valore(campi::blocchi::ID).toDouble(), n);
        const QString titolo = b.valore(campi::blocchi::Descrizione).toString();
        EXPECT_FALSE(titolo.isEmpty());
        EXPECT_NE(titolo, QStringLiteral("UNICA"));
        numeriBlocchi.insert(n);
    }

    // Codings: ten titles, 3-12 one-character codes each, upper-case and distinct, descriptions of 40
    // characters at most.
    const auto dati = db->primoRecord(tabelle::DatiGenerali);
    ASSERT_TRUE(dati && *dati);
    EXPECT_FALSE((*dati)->valore(campi::datiGenerali::Descrizione).toString().isEmpty());
    EXPECT_TRUE(dataDaArchivio((*dati)->valore(campi::datiGenerali::DataInizio)).isValid());
    EXPECT_TRUE(dataDaArchivio((*dati)->valore(campi::datiGenerali::UltimaRevisione)).isValid());
    const DefinizioneTabella* dg = tabelle::DatiGenerali.definizione();
    std::vector<QSet<QString>> codici(11);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_FALSE(
            (*dati)->valore(dg->indiceCampo(campi::datiGenerali::titoloCodifica(k))).toString().isEmpty())
            << k;
        const QString griglia =
            (*dati)->valore(dg->indiceCampo(campi::datiGenerali::codiciCodifica(k))).toString();
        EXPECT_TRUE(griglia.endsWith(QStringLiteral("\r\n"))) << k;
        const TabellaTesto t = LeggiGriglia(griglia);
        EXPECT_GE(t.righe(), 3) << k;
        EXPECT_LE(t.righe(), 12) << k;
        for (int riga = 1; riga <= t.righe(); ++riga) {
            const QString codice = t.cella(1, riga);
            EXPECT_EQ(codice.size(), 1) << k;
            EXPECT_EQ(codice, codice.toUpper()) << k;
            EXPECT_TRUE(codice[0].isLetterOrNumber()) << k;
            EXPECT_FALSE(codici[static_cast<size_t>(k)].contains(codice)) << k << " " << testo(codice);
            const QString descrizione = t.cella(2, riga);
            EXPECT_FALSE(descrizione.isEmpty()) << k;
            EXPECT_LE(descrizione.size(), 40) << testo(descrizione);
            codici[static_cast<size_t>(k)].insert(codice);
        }
    }

    // The job's price list: the generated price list's items, copied field by field, the descriptions
    // from the item's family when the item has none of its own. A larger list from the same seed holds
    // the same items.
    const QString percorsoElenco = c.percorso(QStringLiteral("Elenco.EPU"));
    ASSERT_TRUE(generaElenco(percorsoElenco, {4 * std::max(60, caso.vociAttese), o.seme}));
    auto elenco = test::apri(percorsoElenco, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(elenco);
    const auto prezziElenco = elenco->leggiTabella(tabelle::Prezzi);
    const auto vociElenco = elenco->leggiTabella(tabelle::Voci);
    ASSERT_TRUE(prezziElenco && vociElenco);
    QHash<QString, Record> perCodice, descrizioni;
    for (const Record& p : *prezziElenco)
        perCodice.insert(chiave(p.valore(campi::prezzi::Sezione), p.valore(campi::prezzi::Voce)), p);
    for (const Record& v : *vociElenco)
        descrizioni.insert(chiave(v.valore(campi::voci::Sezione), v.valore(campi::voci::Voce)), v);

    const auto sezioni = db->leggiTabella(tabelle::SezioniLavoro);
    const auto gruppi = db->leggiTabella(tabelle::GruppiLavoro);
    ASSERT_TRUE(sezioni && gruppi);
    QHash<QString, QString> titoliSezioni;
    QSet<QString> codiciGruppi;
    for (const Record& s : *sezioni)
        titoliSezioni.insert(s.valore(campi::sezioniLavoro::Sezione).toString().toUpper(),
                             s.valore(campi::sezioniLavoro::Descrizione).toString());
    for (const Record& g : *gruppi)
        codiciGruppi.insert(g.valore(campi::gruppiLavoro::Gruppo).toString().toUpper());

    const auto epu = db->leggiTabella(tabelle::Epu);
    ASSERT_TRUE(epu);
    EXPECT_EQ(epu->size(), caso.vociAttese);
    QHash<QString, PrezziVoce> prezzi;
    int diSicurezza = 0;
    const QList<std::pair<const CampoSchema*, const CampoSchema*>> copiati = {
        {&campi::epu::Descrizione, &campi::prezzi::Descrizione},
        {&campi::epu::UM, &campi::prezzi::UM},
        {&campi::epu::Prezzo, &campi::prezzi::Prezzo},
        {&campi::epu::Sic, &campi::prezzi::Sic},
        {&campi::epu::PercMdO, &campi::prezzi::PercMdO},
        {&campi::epu::Manodopera, &campi::prezzi::Manodopera},
        {&campi::epu::Gruppo, &campi::prezzi::Gruppo},
        {&campi::epu::ID, &campi::prezzi::ID}};
    for (const Record& v : *epu) {
        const QVariant sezione = v.valore(campi::epu::Sezione);
        const QString codice = v.valore(campi::epu::Voce).toString();
        const auto p = perCodice.constFind(chiave(sezione, codice));
        ASSERT_NE(p, perCodice.constEnd()) << testo(codice);
        for (const auto& [nelLavoro, nellElenco] : copiati)
            EXPECT_EQ(v.valore(*nelLavoro), p->valore(*nellElenco))
                << testo(codice) << " " << testo(nelLavoro->nome());
        auto d = descrizioni.constFind(chiave(sezione, codice));
        if (d == descrizioni.constEnd())
            d = descrizioni.constFind(chiave(sezione, famigliaDi(codice)));
        ASSERT_NE(d, descrizioni.constEnd()) << testo(codice);
        EXPECT_EQ(v.valore(campi::epu::DescRidotta), d->valore(campi::voci::DescRidotta)) << testo(codice);
        EXPECT_EQ(v.valore(campi::epu::DescEstesa), d->valore(campi::voci::DescEstesa)) << testo(codice);
        EXPECT_TRUE(titoliSezioni.contains(sezione.toString().toUpper())) << testo(codice);
        EXPECT_TRUE(codiciGruppi.contains(v.valore(campi::epu::Gruppo).toString().toUpper()))
            << testo(codice);
        if (titoliSezioni.value(sezione.toString().toUpper()).contains(QStringLiteral("SICUREZZA")))
            ++diSicurezza;
        prezzi.insert(chiave(sezione, codice), prezziPerRicalcolo(v.valore(campi::epu::Prezzo),
                                                                  v.valore(campi::epu::Manodopera), formati));
    }
    // Mostly works, a few safety costs.
    if (caso.vociAttese >= 25) {
        EXPECT_GT(diSicurezza, 0);
        EXPECT_LT(diSicurezza, caso.vociAttese / 5);
    }

    // The lines: each valued as the recalculation values it, Progr 1.. within block + item, codes from
    // the codings.
    const auto righe = db->leggiTabella(tabelle::Computo);
    ASSERT_TRUE(righe);
    EXPECT_EQ(righe->size(), o.righe);
    std::map<std::tuple<int, QString>, int> ultimoProgr;
    int negative = 0, conCommento = 0;
    const bool bastano20 = 20 * caso.vociAttese >= o.righe; // every item in at least one block
    for (const Record& l : *righe) {
        const int blocco = l.valore(campi::computo::Blocco).toInt();
        const QString voce = chiave(l.valore(campi::computo::Sezione), l.valore(campi::computo::Voce));
        const QString espressione = l.valore(campi::computo::Espressione).toString();
        EXPECT_TRUE(numeriBlocchi.contains(blocco)) << blocco;
        ASSERT_TRUE(prezzi.contains(voce)) << testo(voce);
        int& progr = ultimoProgr[{blocco, voce}];
        EXPECT_EQ(l.valore(campi::computo::Progr).toInt(), ++progr) << testo(voce);
        if (bastano20) {
            EXPECT_LE(progr, 20) << testo(voce);
        }
        EXPECT_FALSE(l.valore(campi::computo::Descrizione).toString().isEmpty());
        const EsitoEspressione e = CalcolaEspressione(espressione);
        ASSERT_TRUE(e.corretta()) << testo(espressione) << ": " << testo(e.motivo);
        const ValoriRiga atteso = valutaInRicalcolo(e.numero(), prezzi.value(voce), formati);
        EXPECT_EQ(l.valore(campi::computo::Quant).toDouble(), atteso.quantita) << testo(espressione);
        EXPECT_EQ(l.valore(campi::computo::Importo).toDouble(), atteso.importo) << testo(espressione);
        EXPECT_EQ(l.valore(campi::computo::Manodopera).toDouble(), atteso.manodopera) << testo(espressione);
        negative += atteso.quantita < 0 ? 1 : 0;
        conCommento += espressione.contains(QLatin1Char('<')) ? 1 : 0;
        for (int k = 1; k <= 10; ++k) {
            const QVariant codice = l.valore(campi::computo::campoCodice(k));
            if (!codice.isNull()) {
                EXPECT_TRUE(codici[static_cast<size_t>(k)].contains(codice.toString()))
                    << k << " " << testo(codice.toString());
            }
        }
    }
    if (o.righe >= 400) {
        EXPECT_GT(negative, 0);
        EXPECT_GT(conCommento, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, GeneratoreLavori,
                         ::testing::Values(Caso{"UnaRiga", {1, 0, 4}, 5}, Caso{"PocheRighe", {7, 0, 3}, 5},
                                           Caso{"VociDaRighe", {450, 0, 2012}, 45},
                                           Caso{"VociDate", {300, 120, 5}, 120},
                                           Caso{"OltreVentiRighePerVoce", {400, 5, 9}, 5}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The same options and seed give the same tables; another seed another job.
TEST(GeneratoreLavoriSeme, RiproducibileDalSeme) {
    test::CartellaTemporanea c;
    const auto genera = [&](const QString& nome, unsigned seme) {
        const QString percorso = c.percorso(nome);
        const auto r = generaLavoro(percorso, {250, 0, seme});
        EXPECT_TRUE(r) << test::errore(r);
        return test::apri(percorso, Archivio::Modo::SolaLettura);
    };
    auto a = genera(QStringLiteral("A.LVX"), 77);
    auto b = genera(QStringLiteral("B.LVX"), 77);
    auto altro = genera(QStringLiteral("C.LVX"), 78);
    ASSERT_TRUE(a && b && altro);
    const auto nomi = a->tabelle();
    ASSERT_TRUE(nomi);
    EXPECT_EQ(nomi->size(), 18);
    for (const QString& t : *nomi)
        EXPECT_EQ(test::tabellaInTesto(*a, t), test::tabellaInTesto(*b, t)) << testo(t);
    for (const TabellaSchema* t :
         {&tabelle::Blocchi, &tabelle::Epu, &tabelle::Computo, &tabelle::DatiGenerali})
        EXPECT_NE(test::tabellaInTesto(*a, *t), test::tabellaInTesto(*altro, *t)) << testo(t->nome());
}

// An existing file is refused and left as it was; options out of range are refused and leave no file.
TEST(GeneratoreLavoriSeme, RifiutiSenzaTracce) {
    test::CartellaTemporanea c;
    const QString esistente = c.percorso(QStringLiteral("Esistente.LVX"));
    test::scriviFile(esistente, "non toccare");
    const auto r = generaLavoro(esistente, {});
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.errore().descrizione.contains(QStringLiteral("esiste già"))) << test::errore(r);
    EXPECT_EQ(test::contenuto(esistente), QByteArray("non toccare"));

    for (const OpzioniLavoro& o :
         {OpzioniLavoro{0, 0, 1}, OpzioniLavoro{-5, 0, 1}, OpzioniLavoro{200001, 0, 1},
          OpzioniLavoro{10, -1, 1}, OpzioniLavoro{10, 5001, 1}}) {
        const QString percorso = c.percorso(QStringLiteral("Nuovo.LVX"));
        EXPECT_FALSE(generaLavoro(percorso, o)) << o.righe << " " << o.voci;
        EXPECT_FALSE(QFileInfo::exists(percorso));
    }
}

} // namespace

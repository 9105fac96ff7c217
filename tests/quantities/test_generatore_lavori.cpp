// The synthetic jobs of tests, benchmarks and the sample: read back without the generator's help, every
// line must be what the recalculation would make of it, every reference must hold, and the job's price
// list must be the generated price list's items copied as measurement entry copies them.
#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "generatori/GeneratoreElenco.h"
#include "generatori/GeneratoreLavori.h"
#include "input/Espressione.h"
#include "pricelist/FamigliaVoce.h"
#include "quantities/ConfrontoComputo.h"
#include "quantities/ValutazioneMisure.h"
#include "state/FormatiLavoro.h"
#include "support/Archivi.h"

#include <QDir>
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

// The formats the job is valued with, as opening it loads them.
FormatiNumerici formatiDelLavoro(Archivio& db) {
    const auto formati = leggiFormatiLavoro(db, {});
    EXPECT_TRUE(formati && *formati) << (formati ? std::string("senza parametri") : test::errore(formati));
    return formati && *formati ? **formati : FormatiNumerici{};
}

struct ConteggioRighe {
    int righe = 0, negative = 0, conCommento = 0, progrMassimo = 0;
};

// Every line of a job, read back without the generator's help against the job's own tables: in one of
// its blocks, of an item of its price list, Progr 1.. within block + item, described, valued as the
// recalculation values it with the job's formats, its codes from the codings.
void controllaRighe(Archivio& db, ConteggioRighe& conteggio) {
    const FormatiNumerici formati = formatiDelLavoro(db);
    const auto blocchi = db.leggiTabella(tabelle::Blocchi);
    const auto epu = db.leggiTabella(tabelle::Epu);
    const auto dati = db.primoRecord(tabelle::DatiGenerali);
    const auto righe = db.leggiTabella(tabelle::Computo);
    ASSERT_TRUE(blocchi && epu && dati && *dati && righe);
    QSet<int> numeriBlocchi;
    for (const Record& b : *blocchi)
        numeriBlocchi.insert(b.valore(campi::blocchi::Blocco).toInt());
    QHash<QString, PrezziVoce> prezzi;
    for (const Record& v : *epu)
        prezzi.insert(chiave(v.valore(campi::epu::Sezione), v.valore(campi::epu::Voce)),
                      prezziPerRicalcolo(v.valore(campi::epu::Prezzo), v.valore(campi::epu::Manodopera), formati));
    std::vector<QSet<QString>> codici(11);
    for (int k = 1; k <= 10; ++k) {
        const TabellaTesto t = LeggiGriglia(
            (*dati)->valore(tabelle::DatiGenerali.definizione()->indiceCampo(campi::datiGenerali::codiciCodifica(k))).toString());
        for (int riga = 1; riga <= t.righe(); ++riga)
            codici[static_cast<size_t>(k)].insert(t.cella(1, riga));
    }

    std::map<std::tuple<int, QString>, int> ultimoProgr;
    conteggio = {};
    for (const Record& l : *righe) {
        const int blocco = l.valore(campi::computo::Blocco).toInt();
        const QString voce = chiave(l.valore(campi::computo::Sezione), l.valore(campi::computo::Voce));
        const QString espressione = l.valore(campi::computo::Espressione).toString();
        EXPECT_TRUE(numeriBlocchi.contains(blocco)) << blocco;
        ASSERT_TRUE(prezzi.contains(voce)) << testo(voce);
        int& progr = ultimoProgr[{blocco, voce}];
        EXPECT_EQ(l.valore(campi::computo::Progr).toInt(), ++progr) << testo(voce);
        conteggio.progrMassimo = std::max(conteggio.progrMassimo, progr);
        EXPECT_FALSE(l.valore(campi::computo::Descrizione).toString().isEmpty());
        const EsitoEspressione e = CalcolaEspressione(espressione);
        ASSERT_TRUE(e.corretta()) << testo(espressione) << ": " << testo(e.motivo);
        const ValoriRiga atteso = valutaInRicalcolo(e.numero(), prezzi.value(voce), formati);
        EXPECT_EQ(l.valore(campi::computo::Quant).toDouble(), atteso.quantita) << testo(espressione);
        EXPECT_EQ(l.valore(campi::computo::Importo).toDouble(), atteso.importo) << testo(espressione);
        EXPECT_EQ(l.valore(campi::computo::Manodopera).toDouble(), atteso.manodopera) << testo(espressione);
        ++conteggio.righe;
        conteggio.negative += atteso.quantita < 0 ? 1 : 0;
        conteggio.conCommento += espressione.contains(QLatin1Char('<')) ? 1 : 0;
        for (int k = 1; k <= 10; ++k) {
            const QVariant codice = l.valore(campi::computo::campoCodice(k));
            if (!codice.isNull()) {
                EXPECT_TRUE(codici[static_cast<size_t>(k)].contains(codice.toString()))
                    << k << " " << testo(codice.toString());
            }
        }
    }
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
    }
    // Mostly works, a few safety costs.
    if (caso.vociAttese >= 25) {
        EXPECT_GT(diSicurezza, 0);
        EXPECT_LT(diSicurezza, caso.vociAttese / 5);
    }

    // The lines: each valued as the recalculation values it, Progr 1.. within block + item, codes from
    // the codings.
    ConteggioRighe righe;
    ASSERT_NO_FATAL_FAILURE(controllaRighe(*db, righe));
    EXPECT_EQ(righe.righe, o.righe);
    if (20 * caso.vociAttese >= o.righe) { // every item in at least one block
        EXPECT_LE(righe.progrMassimo, 20);
    }
    if (o.righe >= 400) {
        EXPECT_GT(righe.negative, 0);
        EXPECT_GT(righe.conCommento, 0);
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

// Variants of a small generated job, compared with it as "Quadro Comparativo" compares two versions.
class GeneratoreVarianti : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(generaLavoro(originale, {righe, 0, 31}));
        contenutoOriginale = test::contenuto(originale);
    }
    // The variant at nome, its summary, and the comparison of it with the original.
    struct Variante {
        RiepilogoVariante riepilogo;
        std::unique_ptr<Archivio> db;
        QuadroComparativo quadro;
    };
    Variante variante(const QString& nome, OpzioniVariante o) {
        Variante v;
        const auto r = generaVariante(c.percorso(nome), originale, o);
        EXPECT_TRUE(r) << test::errore(r);
        if (!r)
            return v;
        v.riepilogo = *r;
        v.db = test::apri(c.percorso(nome), Archivio::Modo::SolaLettura);
        auto rif = test::apri(originale, Archivio::Modo::SolaLettura);
        if (!v.db || !rif)
            return v;
        const auto q = CalcolaQuadro(*v.db, *rif, formatiDelLavoro(*v.db));
        EXPECT_TRUE(q) << test::errore(q);
        if (q)
            v.quadro = *q;
        return v;
    }

    static constexpr int righe = 300;
    test::CartellaTemporanea c;
    const QString originale = c.percorso(QStringLiteral("Originale.LVX"));
    QByteArray contenutoOriginale;
};

// cambia 0: a copy of the job, table by table, and a comparison without a difference.
TEST_F(GeneratoreVarianti, SenzaCambiamentiUnaCopia) {
    const Variante v = variante(QStringLiteral("V.LVX"), {0, 5});
    ASSERT_TRUE(v.db);
    EXPECT_EQ(v.riepilogo.righeCambiate + v.riepilogo.vociTolte + v.riepilogo.vociAggiunte, 0);
    EXPECT_EQ(v.riepilogo.righe, righe);
    auto rif = test::apri(originale, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(rif);
    for (const QString& t : *rif->tabelle())
        EXPECT_EQ(test::tabellaInTesto(*v.db, t), test::tabellaInTesto(*rif, t)) << testo(t);
    int vociConfrontate = 0;
    for (const RigaQuadro& r : v.quadro.righe) {
        if (r.tipo != RigaQuadro::Tipo::Voce)
            continue;
        ++vociConfrontate;
        EXPECT_EQ(r.q0, r.q1) << testo(r.voce);
        EXPECT_EQ(r.a0, r.a1) << testo(r.voce);
    }
    EXPECT_GT(vociConfrontate, 0);
    EXPECT_GT(v.quadro.totale0, 0);
    EXPECT_EQ(v.quadro.totale0, v.quadro.totale1);
    EXPECT_EQ(test::contenuto(originale), contenutoOriginale);
}

// cambia 20: items only in the original (removed), items only in the variant (added, new to its price
// list), lines measured again; every line still as the recalculation values it; the original untouched.
TEST_F(GeneratoreVarianti, VociTolteAggiunteERigheCambiate) {
    const Variante v = variante(QStringLiteral("V.LVX"), {20, 5});
    ASSERT_TRUE(v.db);
    const RiepilogoVariante& r = v.riepilogo;
    EXPECT_GE(r.vociTolte, 1);
    EXPECT_GE(r.vociAggiunte, 1);
    EXPECT_GT(r.righeAggiunte, 0);
    // About a fifth of the lines that stay, a draw now and then finding no other quantity.
    EXPECT_LE(r.righeCambiate, (righe - r.righeTolte) / 5);
    EXPECT_GE(r.righeCambiate, (righe - r.righeTolte) / 6);
    EXPECT_EQ(r.righe, righe - r.righeTolte + r.righeAggiunte);

    ConteggioRighe conteggio;
    ASSERT_NO_FATAL_FAILURE(controllaRighe(*v.db, conteggio));
    EXPECT_EQ(conteggio.righe, r.righe);
    auto rif = test::apri(originale, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(rif);
    EXPECT_EQ(v.db->leggiTabella(tabelle::Epu)->size(), rif->leggiTabella(tabelle::Epu)->size() + r.vociAggiunte);

    QSet<QString> soloOriginale, soloVariante;
    int quantitaCambiate = 0;
    for (const RigaQuadro& q : v.quadro.righe) {
        if (q.tipo != RigaQuadro::Tipo::Voce)
            continue;
        if (q.q1 == 0)
            soloOriginale.insert(chiave(q.sezione, q.voce));
        else if (q.q0 == 0)
            soloVariante.insert(chiave(q.sezione, q.voce));
        else if (q.q0 != q.q1)
            ++quantitaCambiate;
        if (q.q1 == 0 || q.q0 == 0) {
            EXPECT_EQ(q.a1 == 0, q.q1 == 0) << testo(q.voce);
            EXPECT_EQ(q.a0 == 0, q.q0 == 0) << testo(q.voce);
        }
    }
    EXPECT_EQ(soloOriginale.size(), r.vociTolte);
    EXPECT_EQ(soloVariante.size(), r.vociAggiunte);
    EXPECT_GT(quantitaCambiate, 0);
    EXPECT_NE(v.quadro.totale0, v.quadro.totale1);
    EXPECT_EQ(test::contenuto(originale), contenutoOriginale);
}

// The same job, options and seed give the same variant, another seed another one; an existing file, a
// share out of range and an original that is not a job are refused, leaving nothing behind.
TEST_F(GeneratoreVarianti, RiproducibileERifiutiSenzaTracce) {
    const Variante a = variante(QStringLiteral("A.LVX"), {20, 8});
    const Variante b = variante(QStringLiteral("B.LVX"), {20, 8});
    const Variante altra = variante(QStringLiteral("C.LVX"), {20, 9});
    ASSERT_TRUE(a.db && b.db && altra.db);
    for (const QString& t : *a.db->tabelle())
        EXPECT_EQ(test::tabellaInTesto(*a.db, t), test::tabellaInTesto(*b.db, t)) << testo(t);
    EXPECT_NE(test::tabellaInTesto(*a.db, tabelle::Computo), test::tabellaInTesto(*altra.db, tabelle::Computo));

    const QByteArray prima = test::contenuto(c.percorso(QStringLiteral("A.LVX")));
    EXPECT_FALSE(generaVariante(c.percorso(QStringLiteral("A.LVX")), originale, {}));
    EXPECT_EQ(test::contenuto(c.percorso(QStringLiteral("A.LVX"))), prima);
    const QString elenco = c.percorso(QStringLiteral("Elenco.EPU"));
    ASSERT_TRUE(generaElenco(elenco, {60, 1}));
    for (const auto& [da, cambia] : {std::pair{originale, 101}, std::pair{originale, -1}, std::pair{elenco, 10},
                                     std::pair{c.percorso(QStringLiteral("Manca.LVX")), 10}}) {
        const QString percorso = c.percorso(QStringLiteral("Nuovo.LVX"));
        EXPECT_FALSE(generaVariante(percorso, da, {cambia, 1})) << testo(da) << " " << cambia;
        EXPECT_FALSE(QFileInfo::exists(percorso)) << testo(da) << " " << cambia;
    }
    EXPECT_EQ(QDir(c.cartella()).entryList(QDir::Files | QDir::Hidden).size(), 5) << "file rimasti";
    EXPECT_EQ(test::contenuto(originale), contenutoOriginale);
}

} // namespace

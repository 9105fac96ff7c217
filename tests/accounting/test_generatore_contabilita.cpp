// The synthetic let contracts of tests, benchmarks and the sample, read back with the program's own
// accounting: the contract loads with both kinds of works, the books run in order, every measurement is
// what its entry window would have stored (so "&Ricalcola" changes nothing), and the lump-sum incidence
// finds the measured items among the planned ones.
#include "accounting/CategorieAppalto.h"
#include "accounting/ContrattoAppalto.h"
#include "accounting/IncidenzaLavori.h"
#include "accounting/LibriMisure.h"
#include "accounting/ValutazioneMisura.h"
#include "archive/Archivio.h"
#include "archive/TestoGriglia.h"
#include "generatori/GeneratoreContabilita.h"
#include "input/Espressione.h"
#include "input/Numeri.h"
#include "state/DatiAppalto.h"
#include "state/FormatiLavoro.h"
#include "support/Archivi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace lvx;
using namespace lvx::generatori;

namespace {

namespace cl = campi::libretto;

constexpr int misureProva = 300;
constexpr unsigned semeProva = 11;

std::string testo(const QString& s) {
    return s.toStdString();
}

// The codes of rows 1.. of a contract table (cell 1), upper-cased.
QSet<QString> codiciDi(const TabellaTesto& t) {
    QSet<QString> codici;
    for (int r = 1; r <= t.righe(); ++r)
        if (const QString c = t.cella(1, r).trimmed(); !c.isEmpty())
            codici.insert(c.toUpper());
    return codici;
}

// One contract of misureProva measurements, made once for the suite; each test works on its own copy.
class GeneratoreContabilita : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cartella_ = std::make_unique<test::CartellaTemporanea>();
        originale_ = cartella_->percorso(QStringLiteral("Contratto.LVX"));
        const auto r = generaContabilita(originale_, {misureProva, semeProva});
        ASSERT_TRUE(r) << test::errore(r);
        riepilogo_ = *r;
    }
    static void TearDownTestSuite() { cartella_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(QFileInfo::exists(originale_));
        const QString copia = c_.percorso(QStringLiteral("Copia.LVX"));
        ASSERT_TRUE(QFile::copy(originale_, copia));
        db_ = test::apri(copia);
        ASSERT_TRUE(db_);
        const auto f = leggiFormatiLavoro(*db_, {});
        ASSERT_TRUE(f && *f);
        formati_ = **f;
        ASSERT_TRUE(CaricaDatiAppalto(*db_, contratto_));
    }

    QList<Record> misure(TipoLibretto tipo) {
        const auto righe = db_->leggiTabella(tabellaLibretto(tipo));
        EXPECT_TRUE(righe) << test::errore(righe);
        return righe.valoreOppure({});
    }

    static inline std::unique_ptr<test::CartellaTemporanea> cartella_;
    static inline QString originale_;
    static inline RiepilogoContabilita riepilogo_;
    test::CartellaTemporanea c_;
    std::unique_ptr<Archivio> db_;
    FormatiNumerici formati_;
    DatiContratto contratto_;
};

// The contract: both kinds of works, the discount on each item, category tables whose shares add up to
// 100 on codes the bill's codings have.
TEST_F(GeneratoreContabilita, ContrattoConEntrambiITipiDiLavori) {
    const auto cifre = leggiCifreContratto(*db_);
    ASSERT_TRUE(cifre) << test::errore(cifre);
    EXPECT_TRUE(cifre->presente);
    EXPECT_EQ(cifre->tipoLavori(), 2);
    EXPECT_EQ(cifre->modo, ModoRibasso::VociRibassate);
    EXPECT_GE(cifre->misuraRibasso, 8);
    EXPECT_LE(cifre->misuraRibasso, 25);
    EXPECT_LT(cifre->misuraLavoriNetto, cifre->importoLavori);
    EXPECT_EQ(contratto_.TipoLavori, 2);

    for (const TabellaTesto* categorie : {&contratto_.CategorieMisura, &contratto_.CategorieCorpo}) {
        ASSERT_GE(categorie->righe(), 3);
        SommaEsatta percentuali(formati_.App_Imp_Cal);
        for (int r = 1; r <= categorie->righe(); ++r) {
            EXPECT_FALSE(categorie->cella(colonneCategoria::codice, r).trimmed().isEmpty()) << r;
            percentuali += TestoInNumero(categorie->cella(colonneCategoria::percentuale, r)).value_or(0);
        }
        EXPECT_DOUBLE_EQ(percentuali.valore(), 100);
    }
    EXPECT_EQ(riepilogo_.righeComputo, misureProva);
    EXPECT_EQ(db_->contaRighe(tabelle::PrezziOfferti).valoreOppure(-1), riepilogo_.prezziOfferti);
}

// The books: 10 to 24, each book's dates after the previous book's, numbers 1.. in each book and table,
// both tables used, every measurement of an item with an offered price, its categories and codes from the
// contract's tables.
TEST_F(GeneratoreContabilita, LibriInOrdine) {
    const auto ultimo = ultimoLibretto(*db_);
    ASSERT_TRUE(ultimo);
    EXPECT_GE(*ultimo, 10);
    EXPECT_LE(*ultimo, 24);
    EXPECT_EQ(riepilogo_.libretti, *ultimo);
    const auto listino = ListinoContratto::leggi(*db_, formati_.App_PU_Cal);
    ASSERT_TRUE(listino);

    std::map<int, std::pair<QDate, QDate>> date; // book -> first and last date
    int totale = 0;
    for (TipoLibretto tipo : {TipoLibretto::Misura, TipoLibretto::Corpo}) {
        const bool aCorpo = tipo == TipoLibretto::Corpo;
        const QSet<QString> categorie =
            codiciDi(aCorpo ? contratto_.CategorieCorpo : contratto_.CategorieMisura);
        const QList<Record> righe = misure(tipo);
        EXPECT_EQ(righe.size(), aCorpo ? riepilogo_.misureCorpo : riepilogo_.misureMisura);
        EXPECT_GT(righe.size(), 0);
        std::map<int, qint64> ultimoNumero;
        for (const Record& m : righe) {
            const int libretto = m.valore(cl::Libretto).toInt();
            const qint64 numero = m.valore(cl::Misura).toLongLong();
            EXPECT_EQ(numero, ++ultimoNumero[libretto]) << libretto;
            EXPECT_EQ(m.valore(cl::Chiave).toString(), chiaveMisura(libretto, numero).value_or(QString()));
            const QDate d = dataDaArchivio(m.valore(cl::DataMisura));
            ASSERT_TRUE(d.isValid());
            auto [primo, ultimoGiorno] = date.try_emplace(libretto, d, d).first->second;
            date[libretto] = {std::min(primo, d), std::max(ultimoGiorno, d)};
            const PrezziMisura* prezzi =
                listino->prezzi(m.valore(cl::Sezione).toString(), m.valore(cl::Voce).toString());
            ASSERT_TRUE(prezzi && prezzi->offerto) << testo(m.valore(cl::Voce).toString());
            if (!m.valore(cl::CategoriaOpere).isNull()) {
                EXPECT_TRUE(categorie.contains(m.valore(cl::CategoriaOpere).toString()))
                    << testo(m.valore(cl::CategoriaOpere).toString());
            }
            const std::pair<const CampoSchema*, const TabellaTesto*> codifiche[] = {
                {&cl::Codifica2, &contratto_.CodificaFinanziamento},
                {&cl::Codifica3, &contratto_.CodificaManodopera},
                {&cl::Codifica4, &contratto_.CodificaSupplementare}};
            for (const auto& [campo, tabella] : codifiche)
                if (!m.valore(*campo).isNull()) {
                    EXPECT_TRUE(descrizioneCodice(*tabella, m.valore(*campo).toString()))
                        << testo(campo->nome());
                }
            ++totale;
        }
    }
    EXPECT_EQ(totale, misureProva);
    ASSERT_EQ(static_cast<int>(date.size()), *ultimo);
    for (auto b = date.begin(), dopo = std::next(b); dopo != date.end(); ++b, ++dopo)
        EXPECT_LT(b->second.second, dopo->second.first) << "libretto " << dopo->first;
}

// Every detail line's partial is its expression's, so the quantity the books add up is the one typed;
// and "&Ricalcola" of every book of both tables finds every figure as it stands.
TEST_F(GeneratoreContabilita, RicalcoloNonCambiaNulla) {
    int righe = 0;
    for (TipoLibretto tipo : {TipoLibretto::Misura, TipoLibretto::Corpo})
        for (const Record& m : misure(tipo))
            for (const QStringList& r : righeDaSviluppi(m.valore(cl::Sviluppi).toString())) {
                const EsitoEspressione e = CalcolaEspressione(r.value(1));
                ASSERT_TRUE(e.corretta()) << testo(r.value(1));
                EXPECT_EQ(r.value(2), testoParziale(e.numero())) << testo(r.value(1));
                EXPECT_FALSE(r.value(0).trimmed().isEmpty());
                ++righe;
            }
    EXPECT_GE(righe, misureProva);

    const auto ultimo = ultimoLibretto(*db_);
    ASSERT_TRUE(ultimo);
    int misure = 0;
    for (TipoLibretto tipo : {TipoLibretto::Misura, TipoLibretto::Corpo})
        for (int libretto = 1; libretto <= *ultimo; ++libretto) {
            const auto esito = RicalcolaLibretto(*db_, tipo, libretto, formati_);
            ASSERT_TRUE(esito) << test::errore(esito);
            EXPECT_EQ(esito->cambiate, 0) << "libretto " << libretto;
            EXPECT_TRUE(esito->vociMancanti.isEmpty()) << "libretto " << libretto;
            misure += esito->misure;
        }
    EXPECT_EQ(misure, misureProva);
}

// The lump-sum incidence of a book: the measured items are planned under their categories, so some
// category is credited; nothing is credited below 0.
TEST_F(GeneratoreContabilita, IncidenzaDeiLavoriACorpo) {
    std::map<int, int> perLibretto;
    for (const Record& m : misure(TipoLibretto::Corpo))
        ++perLibretto[m.valore(cl::Libretto).toInt()];
    ASSERT_FALSE(perLibretto.empty());
    const int libretto =
        std::max_element(perLibretto.begin(), perLibretto.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const auto incidenza =
        CalcoloIncidenzaLavori(*db_, contratto_.CategorieCorpo, libretto, libretto, formati_);
    ASSERT_TRUE(incidenza) << test::errore(incidenza);
    EXPECT_NE(incidenza->codifica, 0);
    int conVoci = 0, eseguite = 0;
    for (const CategoriaIncidenza& c : incidenza->categorie) {
        conVoci += c.voci.isEmpty() ? 0 : 1;
        EXPECT_GE(c.eseguita, 0) << testo(c.codice);
        eseguite += c.eseguita > 0 ? 1 : 0;
    }
    EXPECT_GT(conVoci, 0);
    EXPECT_GT(eseguite, 0);
}

// The same options and seed give the same contents, table by table; another seed another contract.
TEST(GeneratoreContabilitaSeme, StessoSemeStessoArchivio) {
    test::CartellaTemporanea c;
    const QString a = c.percorso(QStringLiteral("A.LVX")), b = c.percorso(QStringLiteral("B.LVX")),
                  altro = c.percorso(QStringLiteral("Altro.LVX"));
    ASSERT_TRUE(generaContabilita(a, {120, 5}));
    ASSERT_TRUE(generaContabilita(b, {120, 5}));
    ASSERT_TRUE(generaContabilita(altro, {120, 6}));
    auto da = test::apri(a, Archivio::Modo::SolaLettura), db = test::apri(b, Archivio::Modo::SolaLettura),
         dAltro = test::apri(altro, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(da && db && dAltro);
    const auto nomi = da->tabelle();
    ASSERT_TRUE(nomi);
    for (const QString& t : *nomi)
        EXPECT_EQ(test::tabellaInTesto(*da, t), test::tabellaInTesto(*db, t)) << testo(t);
    EXPECT_NE(test::tabellaInTesto(*da, tabelle::LibrettoMisure),
              test::tabellaInTesto(*dAltro, tabelle::LibrettoMisure));
}

// Options out of range and an existing file are refused; nothing is left at the path, an existing file
// is left as it was.
TEST(GeneratoreContabilitaSeme, RifiutiSenzaTracce) {
    test::CartellaTemporanea c;
    for (const int misure : {0, -1, 20001}) {
        const QString percorso = c.percorso(QStringLiteral("Fuori%1.LVX").arg(misure));
        EXPECT_FALSE(generaContabilita(percorso, {misure, 1})) << misure;
        EXPECT_FALSE(QFileInfo::exists(percorso)) << misure;
    }
    const QString esistente = c.percorso(QStringLiteral("Esistente.LVX"));
    test::scriviFile(esistente, "non toccare");
    const auto r = generaContabilita(esistente, {50, 1});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.errore().numero, Errore::DatabaseEsistente);
    EXPECT_EQ(test::contenuto(esistente), QByteArray("non toccare"));
    EXPECT_EQ(QDir(c.cartella()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace

// How a published list lands in a price-list archive: sections from the first parts of the codes,
// types, chapters and families from the headings, items with their descriptions kept whole, what is left
// out and why, and the examination that predicts the import. The lists here are scripted element by
// element; the tests of the fixture files of each shape are in test_importazione_file.cpp.
#include "archive/Schema.h"
#include "pricelist/ImportazioneElenco.h"
#include "pricelist/RicercaElenco.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

// A published number read cleanly with the given value.
NumeroPubblicato letto(double v) { return {NumeroPubblicato::Stato::Letto, v, {}, {}}; }
// A number whose separators could not be told apart: its value stays 0, and its note quotes the
// text read.
NumeroPubblicato dubbio(const char* testo) {
    return {NumeroPubblicato::Stato::Dubbio, 0, QStringLiteral("separatori ambigui: ") + t(testo), {}};
}

IntestazioneLetta intestazione(const char* codice, const char* testo, qint64 riga = 1) {
    IntestazioneLetta i;
    i.codice = t(codice);
    i.breve = t(testo);
    i.riga = riga;
    return i;
}

// An item with unit "m" and a cleanly read price; its line is not set here.
VoceLetta voce(const char* codice, double prezzo, const char* breve = "", const char* estesa = "") {
    VoceLetta v;
    v.codice = t(codice);
    v.breve = t(breve);
    v.estesa = t(estesa);
    v.um = QStringLiteral("m");
    v.prezzo = letto(prezzo);
    return v;
}

// A reader that yields the elements it was given, numbering their lines.
class LettoreScritto : public LettoreElenco {
public:
    // Gives each element whose line is still 0 its 1-based position, so a duplicate's message can
    // point at "riga 4". std::visit reaches the line field of whichever kind the element holds.
    explicit LettoreScritto(QList<ElementoLetto> elementi) : elementi_(std::move(elementi)) {
        for (qsizetype i = 0; i < elementi_.size(); ++i)
            std::visit([i](auto& e) { if (e.riga == 0) e.riga = i + 1; }, elementi_[i]);
    }
    // Hands out a copy of each element in turn, then an empty optional to mark the end.
    Risultato<std::optional<ElementoLetto>> prossimo() override {
        if (prossimo_ == elementi_.size())
            return std::optional<ElementoLetto>();
        return std::optional<ElementoLetto>(elementi_[prossimo_++]);
    }
    // letti counts the elements handed out so far, and dimensione is their total.
    qint64 letti() const override { return prossimo_; }
    qint64 dimensione() const override { return elementi_.size(); }

private:
    QList<ElementoLetto> elementi_;
    qsizetype prossimo_ = 0;
};

// Examines the elements, then writes them into a new archive as the import does; gives the archive open.
struct Importato {
    // esame is the examination's report and scritto the writer's; the tests compare the two.
    ResocontoImportazione esame, scritto;
    std::unique_ptr<Archivio> db;
};
// The same elements feed two separate readers, one for the examination and one for the write, and
// the write also receives the examination's report. Inside the creation callback,
// creaTabelleElenco runs before scriviElenco. If the examination fails, nothing is written and db
// stays empty. The archive is reopened afterwards, so the tests read what was actually stored.
Importato importa(const test::CartellaTemporanea& c, const QList<ElementoLetto>& elementi, const QString& prefisso = {}) {
    Importato r;
    LettoreScritto primo(elementi);
    auto esame = esaminaElenco(primo, prefisso);
    EXPECT_TRUE(esame) << test::errore(esame);
    if (!esame)
        return r;
    r.esame = *esame;
    const QString percorso = c.percorso(QStringLiteral("Importato.EPU"));
    const auto creato = Archivio::crea(percorso, [&](Archivio& db) -> Esito {
        if (auto t = creaTabelleElenco(db); !t)
            return t;
        LettoreScritto secondo(elementi);
        auto s = scriviElenco(secondo, prefisso, r.esame, db);
        if (!s)
            return s.errore();
        r.scritto = *s;
        return {};
    });
    EXPECT_TRUE(creato) << test::errore(creato);
    r.db = test::apri(percorso);
    return r;
}

// One line per warning: its kind as a number, whether it was imported or excluded, its code and
// its reason. Two reports can then be compared as strings and printed readably on failure.
std::string motivi(const ResocontoImportazione& r) {
    QStringList m;
    for (const Segnalazione& s : r.segnalazioni)
        m << QStringLiteral("%1 %2 %3: %4")
                 .arg(static_cast<int>(s.genere))
                 .arg(s.importata ? QStringLiteral("importata") : QStringLiteral("esclusa"), s.codice, s.motivo);
    return m.join(QLatin1Char('\n')).toStdString();
}

// Eight repetitions of one sentence, used to check that a long extended description is stored
// whole.
const QString estesaLunga = QStringLiteral("Scavo di sbancamento in rocce sciolte, eseguito con mezzi meccanici, "
                                           "compreso il carico sugli automezzi. ")
                                .repeated(8);

} // namespace

TEST(ImportazioneElenco, IntestazioniDiventanoSezioniTipiEFamiglieELeVociPrezzi) {
    test::CartellaTemporanea c;
    // The short description is given and the extended one is set just below, along with labour
    // share and safety.
    VoceLetta conEstesa = voce("A.01.001.a", 9.27, "in terreni sciolti", "");
    conEstesa.estesa = estesaLunga;
    conEstesa.manodopera = letto(29.62);
    conEstesa.sicurezza = letto(1.77);
    VoceLetta duplicato = voce("a.01.001.A", 99);
    VoceLetta prezzoDubbio = voce("A.01.001.c", 0);
    prezzoDubbio.prezzo = dubbio("15.403.443");
    VoceLetta quotaDubbia = voce("A.01.002", 4.5, "rinterro");
    quotaDubbia.manodopera = dubbio("1.234");
    VoceLetta senzaPrezzo = voce("A.01.003", 0);
    senzaPrezzo.prezzo = {};
    const auto r = importa(c, {
        intestazione("A", "OPERE EDILI"),
        intestazione("A.01", "SCAVI E RINTERRI"),
        intestazione("A.01.001", "Scavo di sbancamento"),
        conEstesa,
        voce("A.01.001.b", 12.5, "in rocce tenere"),
        duplicato,
        prezzoDubbio,
        quotaDubbia,
        senzaPrezzo,
        RigaScartata{0, QStringLiteral("prodotto senza codice")},
        voce("TOS25_01.A03.001.001X", 3),
        voce("B.02.003", 7, "binder"),
    });
    ASSERT_TRUE(r.db);

    // Twelve elements: three headings, eight items and one row the reader discarded. Four items
    // import: A.01.001.a, A.01.001.b, A.01.002 and B.02.003. The 21-character TOS25 code is among
    // the excluded.
    EXPECT_EQ(r.esame.righeLette, 12);
    EXPECT_EQ(r.esame.intestazioni, 3);
    EXPECT_EQ(r.esame.vociLette, 8);
    EXPECT_EQ(r.esame.vociImportabili, 4);
    EXPECT_EQ(r.esame.scartate, 5) << motivi(r.esame); // duplicate, doubtful price, no price, reader's row, long code
    EXPECT_EQ(r.esame.duplicati, 1);
    EXPECT_EQ(r.esame.codiciLunghi, 1);
    // The two doubtful numbers are the price of A.01.001.c, which excludes it, and the labour
    // share of A.01.002, which does not. The six warnings are therefore five exclusions plus that
    // one imported item.
    EXPECT_EQ(r.esame.numeriDubbi, 2);
    EXPECT_EQ(r.esame.sezioni, 2);
    EXPECT_EQ(r.esame.tipi, 2); // A.01 and B.02, which has no heading
    EXPECT_EQ(r.esame.famiglie, 3); // the family A.01.001, the type A.01, the item with its own description
    ASSERT_EQ(r.esame.segnalazioni.size(), 6);
    EXPECT_EQ(r.esame.segnalazioni[0].motivo, t("Codice ripetuto: 'a.01.001.A' è già alla riga 4"));
    EXPECT_EQ(r.esame.segnalazioni[2].genere, Segnalazione::Genere::NumeroDubbio);
    EXPECT_TRUE(r.esame.segnalazioni[2].importata);
    EXPECT_EQ(r.esame.segnalazioni[2].codice, t("A.01.002"));

    // The import does what the examination said.
    EXPECT_EQ(r.scritto.vociImportabili, r.esame.vociImportabili);
    EXPECT_EQ(r.scritto.famiglie, r.esame.famiglie);
    EXPECT_EQ(motivi(r.scritto), motivi(r.esame));

    // B has no heading, so the descriptions of its section, type and chapter are NULL.
    EXPECT_EQ(test::tabellaInTesto(*r.db, tabelle::Sezioni), "A|OPERE EDILI|1\nB|NULL|2");
    EXPECT_EQ(test::tabellaInTesto(*r.db, tabelle::Tipi),
              "A|A.01|SCAVI E RINTERRI|NULL|NULL|NULL|1\nB|B.02|NULL|NULL|NULL|NULL|2");
    EXPECT_EQ(test::tabellaInTesto(*r.db, tabelle::Capitoli), "A|A.01|SCAVI E RINTERRI|1\nB|B.02|NULL|2");
    // After the unit come the price 9.27, safety 1.77, labour share 29.62, then 2.746, which is
    // 9.27 × 29.62 / 100 = 2.745774 to three decimals. The last column numbers the rows in order.
    EXPECT_EQ(test::tabellaInTesto(*r.db, tabelle::Prezzi),
              "A|A.01.001.a|in terreni sciolti|m|9.27|1.77|29.62|2.746|NULL|1\n"
              "A|A.01.001.b|in rocce tenere|m|12.5|NULL|NULL|NULL|NULL|2\n"
              "A|A.01.002|rinterro|m|4.5|NULL|NULL|NULL|NULL|3\n"
              "B|B.02.003|binder|m|7|NULL|NULL|NULL|NULL|4");
    // The family's short description comes from its heading, not from any item.
    const auto famiglia = r.db->cerca(tabelle::Voci, {t("A"), t("A.01.001")});
    ASSERT_TRUE(famiglia && *famiglia);
    EXPECT_EQ((*famiglia)->valore(campi::voci::DescRidotta).toString(), t("Scavo di sbancamento"));
    const auto propria = r.db->cerca(tabelle::Voci, {t("A"), t("A.01.001.a")});
    ASSERT_TRUE(propria && *propria);
    EXPECT_EQ((*propria)->valore(campi::voci::DescEstesa).toString(), estesaLunga);

    // The browser's filters work on the result.
    const auto tipo = RicercaDocumenti(*r.db, FiltroElenco{t("A"), {}, t("A.01"), {}, {}});
    // Section A with type A.01 finds the three A items, and the chapter list joins code and
    // description with a dash.
    ASSERT_TRUE(tipo);
    EXPECT_EQ(tipo->trovate, 3);
    EXPECT_EQ(RicercaCapitoli(*r.db, t("A")).valore(), QStringList{t("A.01 - SCAVI E RINTERRI")});
}

TEST(ImportazioneElenco, TestiOltreIlCampoRestanoInteriNellaDescrizioneEstesa) {
    test::CartellaTemporanea c;
    const QString lunga = QStringLiteral("Fornitura e posa in opera di tubazione in polietilene ad alta densità ").repeated(5);
    VoceLetta v = voce("A.01.001", 10);
    v.breve = lunga;
    VoceLetta unita = voce("A.01.002", 10, "tubo");
    unita.um = QStringLiteral("metro lineare di tubazione posata");
    const auto r = importa(c, {v, unita});
    ASSERT_TRUE(r.db);
    const auto riga = r.db->cerca(tabelle::Prezzi, {t("A"), t("A.01.001")});
    ASSERT_TRUE(riga && *riga);
    const QString ridotta = (*riga)->valore(campi::prezzi::Descrizione).toString();
    // A short description that is too long is cut to at most 250 characters ending in an ellipsis.
    // The text before the ellipsis is the start of the original, and the whole text goes into the
    // extended description.
    EXPECT_LE(ridotta.size(), 250);
    EXPECT_TRUE(ridotta.endsWith(QChar(0x2026)));
    EXPECT_TRUE(lunga.startsWith(ridotta.chopped(1)));
    const auto descrizione = r.db->cerca(tabelle::Voci, {t("A"), t("A.01.001")});
    ASSERT_TRUE(descrizione && *descrizione);
    EXPECT_EQ((*descrizione)->valore(campi::voci::DescRidotta).toString(), ridotta);
    EXPECT_EQ((*descrizione)->valore(campi::voci::DescEstesa).toString(), lunga);

    // With no extended description given, A.01.002's extended description carries its unit after a
    // label.
    const auto conUnita = r.db->cerca(tabelle::Voci, {t("A"), t("A.01.002")});
    ASSERT_TRUE(conUnita && *conUnita);
    EXPECT_EQ((*conUnita)->valore(campi::voci::DescEstesa).toString(),
              t("Unità di misura: metro lineare di tubazione posata"));
}

TEST(ImportazioneElenco, SezioniDallePrimePartiDeiCodici) {
    struct Caso {
        const char* nome;
        QStringList codici;
        QStringList sezioni; // "parte>sezione"
    };
    // Single-character parts keep their own letter, uppercased. Longer parts take unused letters
    // in order of appearance, so "01" gets B because A belongs to the part "A" seen later; every
    // code must be examined before letters are handed out. Parts that differ only in case share
    // one section under their first spelling.
    const QList<Caso> casi = {
        {"lettere e cifre singole restano sé stesse", {t("A.01.001"), t("b.01.002"), t("3.01.001")},
         {t("A>A"), t("b>B"), t("3>3")}},
        {"parti lunghe prendono i codici liberi in ordine", {t("01.A03.001"), t("A.01.001"), t("02.E01.001")},
         {t("01>B"), t("A>A"), t("02>C")}},
        {"stessa parte senza riguardo alle maiuscole", {t("Ed.01.001"), t("ED.01.002")}, {t("Ed>A")}},
    };
    for (const Caso& caso : casi) {
        QList<ElementoLetto> elementi;
        for (const QString& codice : caso.codici) {
            VoceLetta v = voce("", 1);
            v.codice = codice;
            elementi << v;
        }
        LettoreScritto lettore(elementi);
        const auto r = esaminaElenco(lettore, {});
        ASSERT_TRUE(r) << caso.nome;
        QStringList sezioni;
        for (const SezioneImportata& s : r->sezioniImportate)
            sezioni << s.parte + QLatin1Char('>') + s.sezione;
        EXPECT_EQ(sezioni, caso.sezioni) << caso.nome;
        EXPECT_FALSE(r->sezioneUnica) << caso.nome;
    }
}

// Forty distinct first parts, P01 to P40, all go into a single section named "Elenco importato",
// with one type per part. The heading P01 names its chapter.
TEST(ImportazioneElenco, TroppePrimePartiVannoInUnaSezioneConITipiDalleParti) {
    test::CartellaTemporanea c;
    QList<ElementoLetto> elementi;
    for (int i = 1; i <= 40; ++i) {
        VoceLetta v = voce("", i);
        v.codice = QStringLiteral("P%1.01.001").arg(i, 2, 10, QLatin1Char('0'));
        elementi << v;
    }
    elementi.prepend(intestazione("P01", "PRIMO CAPITOLO"));
    const auto r = importa(c, elementi);
    ASSERT_TRUE(r.db);
    EXPECT_TRUE(r.esame.sezioneUnica);
    EXPECT_EQ(r.esame.tipi, 40);
    EXPECT_EQ(r.scritto.tipi, 40);
    EXPECT_EQ(test::tabellaInTesto(*r.db, tabelle::Sezioni), "A|Elenco importato|1");
    const auto tipo = RicercaDocumenti(*r.db, FiltroElenco{t("A"), {}, t("P07"), {}, {}});
    ASSERT_TRUE(tipo);
    EXPECT_EQ(tipo->trovate, 1);
    EXPECT_EQ(RicercaCapitoli(*r.db, t("A")).valore().first(), t("P01 - PRIMO CAPITOLO"));
}

// Codes of 21 characters exceed the field's 20, so without a prefix two items are excluded and the
// examination proposes "TOS25_". Given in lower case, the prefix is still removed regardless of
// case. All three codes then fit, and parts 01 and 02 become sections A and B, the first described
// with its heading.
TEST(ImportazioneElenco, CodiciLunghiElencatiConIlPrefissoComuneDaTogliere) {
    test::CartellaTemporanea c;
    const QList<ElementoLetto> elementi = {
        intestazione("TOS25_01", "OPERE EDILI"),
        voce("TOS25_01.A03.001.001", 5, "entra anche col prefisso"),
        voce("TOS25_01.A03.001.0012", 6),
        voce("tos25_02.B01.001.0013", 7),
    };
    LettoreScritto senza(elementi);
    const auto esame = esaminaElenco(senza, {});
    ASSERT_TRUE(esame);
    EXPECT_EQ(esame->codiciLunghi, 2);
    EXPECT_EQ(esame->vociImportabili, 1);
    EXPECT_EQ(esame->prefissoProposto, t("TOS25_"));
    // The first warning is the first long code, "TOS25_01.A03.001.0012".
    EXPECT_EQ(esame->segnalazioni.first().motivo, t("Voce con un codice di 21 caratteri, oltre i 20 del campo"));

    const auto r = importa(c, elementi, t("tos25_"));
    ASSERT_TRUE(r.db);
    EXPECT_EQ(r.esame.codiciLunghi, 0);
    EXPECT_EQ(r.esame.vociImportabili, 3);
    EXPECT_EQ(test::tabellaInTesto(*r.db, tabelle::Sezioni), "A|01 - OPERE EDILI|1\nB|02|2");
    EXPECT_EQ(r.db->contaRighe(tabelle::Prezzi).valore(), 3);
}

TEST(ImportazioneElenco, IntestazioniRichiamateDalleVociPerRiferimento) {
    // Chapters named by their key (XPWE's ids, CSV's level columns), whatever their own codes.
    test::CartellaTemporanea c;
    IntestazioneLetta superCapitolo = intestazione("E", "EDILIZIA");
    superCapitolo.chiave = QStringLiteral("1:7");
    IntestazioneLetta capitolo = intestazione("CAP2", "MURATURE");
    capitolo.chiave = QStringLiteral("2:3");
    IntestazioneLetta famiglia = intestazione("", "Muratura in mattoni pieni");
    famiglia.chiave = QStringLiteral("3:9");
    IntestazioneLetta orfana = intestazione("ZZZ", "Capitolo senza voci");
    orfana.chiave = QStringLiteral("2:99");
    VoceLetta v = voce("E.05.010.a", 80, "spessore 12 cm");
    v.livelli = {QStringLiteral("1:7"), QStringLiteral("2:3"), QStringLiteral("3:9")};
    VoceLetta w = voce("E.05.010.b", 95, "spessore 25 cm");
    w.livelli = {QStringLiteral("1:7"), QStringLiteral("2:3"), QStringLiteral("3:404")}; // a key never seen
    // Section, type and family texts come from the keys listed in the items' livelli, not from the
    // headings' own codes CAP2 and "". The item code supplies E, E.05 and E.05.010. The unknown
    // key of w raises no warning; only the heading that no item refers to does.
    const auto r = importa(c, {superCapitolo, capitolo, famiglia, orfana, v, w});
    ASSERT_TRUE(r.db);
    EXPECT_EQ(test::tabellaInTesto(*r.db, tabelle::Sezioni), "E|EDILIZIA|1");
    EXPECT_EQ(test::tabellaInTesto(*r.db, tabelle::Tipi), "E|E.05|MURATURE|NULL|NULL|NULL|1");
    const auto f = r.db->cerca(tabelle::Voci, {t("E"), t("E.05.010")});
    ASSERT_TRUE(f && *f);
    EXPECT_EQ((*f)->valore(campi::voci::DescRidotta).toString(), t("Muratura in mattoni pieni"));
    ASSERT_EQ(r.esame.segnalazioni.size(), 1) << motivi(r.esame);
    EXPECT_EQ(r.esame.segnalazioni.first().motivo, t("Intestazione che nessuna voce richiama: Capitolo senza voci"));
    EXPECT_EQ(motivi(r.scritto), motivi(r.esame));
}

// The examination saw one item but the writer reads two, so the write fails with a message asking
// to repeat the preview, and no archive file is left behind.
TEST(ImportazioneElenco, UnFileCambiatoDopoLEsameNonSiScrive) {
    test::CartellaTemporanea c;
    LettoreScritto primo({voce("A.01.001", 1)});
    const auto esame = esaminaElenco(primo, {});
    ASSERT_TRUE(esame);
    const auto creato = Archivio::crea(c.percorso(QStringLiteral("X.EPU")), [&](Archivio& db) -> Esito {
        if (auto t = creaTabelleElenco(db); !t)
            return t;
        LettoreScritto cambiato({voce("A.01.001", 1), voce("Q.01.001", 2)});
        auto s = scriviElenco(cambiato, {}, *esame, db);
        return s ? Esito() : Esito(s.errore());
    });
    ASSERT_FALSE(creato);
    EXPECT_TRUE(creato.errore().descrizione.contains(t("ripetere l'anteprima")));
    EXPECT_FALSE(QFileInfo::exists(c.percorso(QStringLiteral("X.EPU"))));
}

TEST(ImportazioneElenco, LEsameSiFermaQuandoLUtenteAnnulla) {
    LettoreScritto lettore({voce("A.01.001", 1), voce("A.01.002", 2)});
    // A progress callback that returns false stops the examination with Errore::Annullato.
    const auto r = esaminaElenco(lettore, {}, [](FaseImportazione, qint64, qint64) { return false; });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.errore().numero, Errore::Annullato);
}

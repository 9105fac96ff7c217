// A whole XPWE bill into a new job: IDs linked after the read whatever the order, the price list,
// blocks, codings and lines as the job holds them, everything not carried listed, the job built whole or
// not at all.
#include "quantities/ImportazioneComputoXpwe.h"

#include "archive/Schema.h"
#include "archive/TestoGriglia.h"
#include "generatori/GeneratoreLavori.h"
#include "generatori/GeneratoreListini.h"
#include "quantities/EsportazioneComputoXpwe.h"
#include "quantities/Ricalcolo.h"
#include "state/FormatiLavoro.h"
#include "support/Archivi.h"

#include <QBuffer>
#include <QDir>
#include <map>
#include <QFile>
#include <gtest/gtest.h>

using namespace lvx;
using Genere = SegnalazioneXpwe::Genere;
using namespace Qt::StringLiterals;

namespace {

// tests/quantities/dati/computo.xpwe: the bill comes before its price list; an item names a price-list
// entry the file lacks (IDEP 99), two entries differ by case only, one code is 22 characters long with its prefix, a "vedi voce" row names
// an item further on, an item has no rows, the three category levels are there (with a one-character
// code taken twice and a longer one), an unknown element stands among the rows, an item's quantity
// disagrees with its rows.
QByteArray fixture() {
    QFile f(QStringLiteral(LVX_SORGENTI "/tests/quantities/dati/computo.xpwe"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

LavoroXpwe converti(const QByteArray& dati, const QString& prefisso = {}) {
    QByteArray copia = dati;
    QBuffer buffer(&copia);
    const auto letto = leggiComputoXpwe(buffer);
    EXPECT_TRUE(letto) << test::errore(letto);
    return letto ? convertiComputoXpwe(*letto, {prefisso}) : LavoroXpwe{};
}

// The reports of one genre, as "code: reason" texts.
QStringList segnalazioni(const ResocontoComputoXpwe& r, Genere genere) {
    QStringList testi;
    for (const SegnalazioneXpwe& s : r.segnalazioni)
        if (s.genere == genere)
            testi << s.codice + QStringLiteral(": ") + s.motivo;
    return testi;
}

TEST(ImportazioneComputoXpwe, CodiceTroppoLungoFermaLImportazioneFinoAlPrefisso) {
    const LavoroXpwe senza = converti(fixture());
    EXPECT_EQ(senza.resoconto.quante(Genere::CodiceLungo), 1);
    EXPECT_FALSE(senza.resoconto.importabile());
    test::CartellaTemporanea cartella;
    const QString destinazione = cartella.percorso(QStringLiteral("Lavoro.LVX"));
    const auto rifiutata = importaComputoXpwe(senza, destinazione);
    ASSERT_FALSE(rifiutata);
    EXPECT_TRUE(rifiutata.errore().descrizione.contains(QStringLiteral("prefisso")));
    EXPECT_FALSE(QFile::exists(destinazione));

    // The prefix goes regardless of case, and every code fits.
    const LavoroXpwe con = converti(fixture(), QStringLiteral("prj_"));
    EXPECT_EQ(con.resoconto.quante(Genere::CodiceLungo), 0);
    EXPECT_TRUE(con.resoconto.importabile());
}

TEST(ImportazioneComputoXpwe, ResocontoDelleCoseDaSapere) {
    const ResocontoComputoXpwe r = converti(fixture(), QStringLiteral("PRJ_")).resoconto;
    EXPECT_EQ(r.vociElenco, 4);
    EXPECT_EQ(r.vociComputo, 4);
    EXPECT_EQ(r.righeMisura, 7);
    EXPECT_EQ(r.vociLavoro, 3);
    EXPECT_EQ(r.righe, 8);
    EXPECT_EQ(r.righeTesto, 2);
    EXPECT_EQ(r.blocchi, 3);
    EXPECT_EQ(r.categorie, 2);
    EXPECT_EQ(r.sottocategorie, 1);

    EXPECT_EQ(segnalazioni(r, Genere::VoceMancante).size(), 1);
    EXPECT_TRUE(segnalazioni(r, Genere::VoceMancante).value(0).contains(QStringLiteral("\"IDEP 99\"")));
    ASSERT_EQ(segnalazioni(r, Genere::CodiceDoppio).size(), 1);
    EXPECT_TRUE(segnalazioni(r, Genere::CodiceDoppio)[0].startsWith(QStringLiteral("prj_b.02:")));
    EXPECT_TRUE(segnalazioni(r, Genere::CodiceDoppio)[0].contains(QStringLiteral("B.02")));
    // The rows add up to 4.5, the file says 5; the other items agree to the file's two decimals.
    ASSERT_EQ(segnalazioni(r, Genere::DifferenzaQuantita).size(), 1);
    EXPECT_TRUE(segnalazioni(r, Genere::DifferenzaQuantita)[0].startsWith(QStringLiteral("B.02:")));
    ASSERT_EQ(segnalazioni(r, Genere::EspressioneRifiutata).size(), 1);
    EXPECT_TRUE(segnalazioni(r, Genere::EspressioneRifiutata)[0].contains(QStringLiteral("2x3")));
    ASSERT_EQ(segnalazioni(r, Genere::NumeroIlleggibile).size(), 1);
    EXPECT_TRUE(segnalazioni(r, Genere::NumeroIlleggibile)[0].contains(QStringLiteral("n.d.")));
    EXPECT_EQ(r.quante(Genere::RiferimentoIrrisolto), 0);
    EXPECT_EQ(r.quante(Genere::TestoLungo), 0);
    // The price analysis, the three chapters, the two dates.
    const QStringList non = segnalazioni(r, Genere::NonRiportato);
    ASSERT_EQ(non.size(), 3) << non.join(u'\n').toStdString();
    EXPECT_TRUE(non[0].contains(QStringLiteral("1 analisi")));
    EXPECT_TRUE(non[1].contains(QStringLiteral("3 capitoli")));
    EXPECT_TRUE(non[2].contains(QStringLiteral("2 date")));
}

TEST(ImportazioneComputoXpwe, IlLavoroComeIlComputoLoDescrive) {
    const LavoroXpwe lavoro = converti(fixture(), QStringLiteral("PRJ_"));
    test::CartellaTemporanea cartella;
    const QString destinazione = cartella.percorso(QStringLiteral("Scuola.LVX"));
    const auto importato = importaComputoXpwe(lavoro, destinazione);
    ASSERT_TRUE(importato) << test::errore(importato);
    const auto job = test::apri(destinazione);
    ASSERT_TRUE(job);

    // Sections from one-character super-chapter codes (E added), else the safety flag, else "1"; the
    // group from the chapter ("01" is not one character); descriptions, unit, shares, labour per unit.
    EXPECT_EQ(test::tabellaInTesto(*job, tabelle::Epu),
              "1|A.01|Scavo|Scavo a sezione obbligata\nin terreni di qualsiasi natura|Scavo a sezione obbligata|m³|12.5|"
              "1.77|40|5|1|1\n"
              "2|S.01.0001.0000001a|Recinzione di cantiere|NULL|NULL|m|10|NULL|NULL|NULL|1|3\n"
              "E|B.02|Calcestruzzo|NULL|NULL|m³|100|NULL|NULL|NULL|1|2");
    EXPECT_EQ(test::tabellaInTesto(*job, tabelle::SezioniLavoro),
              "1|LAVORAZIONI|1\n2|COSTI SICUREZZA|2\n3|ONERI SICUREZZA|3\nE|Opere edili|4");
    // Super-category "3" keeps its number, "X" takes the first free one, the items without one the next.
    EXPECT_EQ(test::tabellaInTesto(*job, tabelle::Blocchi),
              "1|Finiture|NULL|1\n2|VOCI SENZA SUPERCATEGORIA|NULL|2\n3|Strutture|NULL|3");

    // Lines numbered within block and item; the forward "vedi voce" takes item 3's 4; the deduction
    // marked by flag, Quantita and sign deducts once; the missing item keeps its line at no price; the
    // refused cell keeps the file's quantity with the cells as comment; amounts as "Ricalcola" gives them.
    const auto righe = job->leggiTabella(tabelle::Computo);
    ASSERT_TRUE(righe);
    namespace cc = campi::computo;
    QStringList viste;
    for (const Record& r : *righe)
        viste << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(r.valore(cc::Blocco).toString(), r.valore(cc::Voce).toString(), r.valore(cc::Progr).toString(),
                          r.valore(cc::Espressione).toString(), r.valore(cc::Quant).toString(),
                          r.valore(cc::Importo).toString(), r.valore(cc::Manodopera).toString(),
                          r.valore(cc::campoCodice(1)).toString(), r.valore(cc::campoCodice(2)).toString());
    EXPECT_EQ(viste, (QStringList{
                         u"1|B.02|1|2*(1+1,5)|5|500|0|A|"_s,
                         u"1|B.02|2|0-(1*0,5)|-0.5|-50|0|A|"_s,
                         u"2|S.01.0001.0000001a|1||0|0|0||"_s,
                         u"2|S.01.0001.0000001a|2||0|0|0||"_s,
                         u"2|S.01.0001.0000001a|3|6 <2x3>|6|60|0||"_s,
                         u"3|A.01|1|2*3,50*1,5|10.5|131.25|52.5|S|A"_s,
                         u"3|A.01|2|4|4|50|20|S|A"_s,
                         u"3|IDEP 99|1|4|4|0|0||"_s,
                     }));

    // General data: the subject, the place and the parties in the notes; codings 1 and 2 with the
    // one-character codes ("s" after "S" takes "A", "01" takes "A" too, in its own coding).
    const auto dati = job->primoRecord(tabelle::DatiGenerali);
    ASSERT_TRUE(dati && *dati);
    const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
    EXPECT_EQ((*dati)->valore(campi::datiGenerali::Descrizione).toString(), QStringLiteral("Scuola primaria"));
    EXPECT_EQ((*dati)->valore(campi::datiGenerali::Note).toString(),
              QStringLiteral("Comune: Borgo\nProvincia: FC\nCommittente: Comune di Borgo"));
    EXPECT_EQ((*dati)->valore(t->indiceCampo(campi::datiGenerali::titoloCodifica(1))).toString(), QStringLiteral("Categorie"));
    const TabellaTesto categorie =
        LeggiGriglia((*dati)->valore(t->indiceCampo(campi::datiGenerali::codiciCodifica(1))).toString());
    EXPECT_EQ(categorie.cella(1, 1), QStringLiteral("S"));
    EXPECT_EQ(categorie.cella(2, 2), QStringLiteral("s - Sottofondi"));
    EXPECT_EQ(categorie.cella(1, 2), QStringLiteral("A"));
    const TabellaTesto sotto =
        LeggiGriglia((*dati)->valore(t->indiceCampo(campi::datiGenerali::codiciCodifica(2))).toString());
    EXPECT_EQ(sotto.cella(1, 1), QStringLiteral("A"));
    EXPECT_EQ(sotto.cella(2, 1), QStringLiteral("01 - Piano terra"));

    // Recalculating changes nothing, and names the item the price list lacks.
    const auto formati = leggiFormatiLavoro(*job, {});
    ASSERT_TRUE(formati && *formati);
    const auto ricalcolo = Ricalcola(*job, **formati);
    ASSERT_TRUE(ricalcolo) << test::errore(ricalcolo);
    EXPECT_EQ(ricalcolo->cambiate, 0);
    ASSERT_EQ(ricalcolo->problemi.size(), 1);
    EXPECT_TRUE(ricalcolo->problemi[0].contains(QStringLiteral("IDEP 99")));
}

TEST(ImportazioneComputoXpwe, NienteFileSenonCompletoENienteSovrascritto) {
    const LavoroXpwe lavoro = converti(fixture(), QStringLiteral("PRJ_"));
    test::CartellaTemporanea cartella;

    // Stopped while writing: no file, no temporary left.
    const QString interrotto = cartella.percorso(QStringLiteral("Interrotto.LVX"));
    const auto fermato = importaComputoXpwe(lavoro, interrotto, [](FaseComputoXpwe, qint64 fatte, qint64) { return fatte == 0; });
    ASSERT_FALSE(fermato);
    EXPECT_EQ(fermato.errore().numero, Errore::Annullato);
    EXPECT_FALSE(QFile::exists(interrotto));

    // An existing file is never replaced.
    const QString esistente = cartella.percorso(QStringLiteral("Esistente.LVX"));
    test::scriviFile(esistente, "non toccare");
    EXPECT_FALSE(importaComputoXpwe(lavoro, esistente));
    EXPECT_EQ(test::contenuto(esistente), QByteArray("non toccare"));
    EXPECT_EQ(QDir(cartella.cartella()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Esistente.LVX")});

    // A bill without measurements imports nothing.
    const LavoroXpwe vuoto = converti(R"(<PweDocumento><PweMisurazioni><PweElencoPrezzi><EPItem ID="1">
        <Tariffa>A</Tariffa><Prezzo1>1</Prezzo1></EPItem></PweElencoPrezzi></PweMisurazioni></PweDocumento>)");
    EXPECT_FALSE(vuoto.resoconto.importabile());
    EXPECT_FALSE(importaComputoXpwe(vuoto, cartella.percorso(QStringLiteral("Vuoto.LVX"))));
}

TEST(ImportazioneComputoXpwe, FileTroncatoConLaRiga) {
    test::CartellaTemporanea cartella;
    const QString file = cartella.percorso(QStringLiteral("troncato.xpwe"));
    const QByteArray intero = fixture();
    test::scriviFile(file, intero.left(intero.indexOf("<VCItem ID=\"3\">") + 20));
    const auto esame = esaminaComputoXpwe(file, {});
    ASSERT_FALSE(esame);
    EXPECT_TRUE(esame.errore().descrizione.contains(QStringLiteral("troncato.xpwe"))) << test::errore(esame);
    EXPECT_TRUE(esame.errore().descrizione.contains(QStringLiteral("riga"))) << test::errore(esame);
}

TEST(ImportazioneComputoXpwe, RiferimentiCheNonPortanoANulla) {
    // A "vedi voce" naming no item, a super-category, a category and a chapter that are not in the file.
    const LavoroXpwe l = converti(R"(<PweDocumento><PweDatiGenerali><PweDGCapitoliCategorie>
        <PweDGSuperCategorie><DGSuperCategorieItem ID="1"><Codice>1</Codice></DGSuperCategorieItem></PweDGSuperCategorie>
        </PweDGCapitoliCategorie></PweDatiGenerali>
      <PweMisurazioni><PweElencoPrezzi><EPItem ID="1"><Tariffa>A</Tariffa><Prezzo1>2</Prezzo1><IDSpCap>8</IDSpCap></EPItem>
      </PweElencoPrezzi><PweVociComputo><VCItem ID="1"><IDEP>1</IDEP><Quantita>6</Quantita><IDSpCat>5</IDSpCat>
        <IDCat>7</IDCat><PweVCMisure><RGItem ID="1"><IDVV>42</IDVV><PartiUguali>6</PartiUguali><Flags>32768</Flags>
        </RGItem></PweVCMisure></VCItem></PweVociComputo></PweMisurazioni></PweDocumento>)");
    const QStringList irrisolti = segnalazioni(l.resoconto, Genere::RiferimentoIrrisolto);
    ASSERT_EQ(irrisolti.size(), 4) << irrisolti.join(u'\n').toStdString();
    // The row counts its own dimensions; the item goes to the block of the items without super-category.
    ASSERT_EQ(l.righe.size(), 1);
    EXPECT_EQ(l.righe[0].espressione, QStringLiteral("6"));
    EXPECT_EQ(l.righe[0].blocco, 2);
    EXPECT_EQ(l.resoconto.quante(Genere::DifferenzaQuantita), 0);
}

// A whole job's bill as the generator writes it, bill first, in Windows-1252 without declaration: every
// item and row lands, nothing is refused or left unresolved, every item's rows add up to its quantity, and
// recalculating the new job changes nothing.
TEST(ImportazioneComputoXpwe, ComputoGeneratoSenzaSorprese) {
    test::CartellaTemporanea cartella;
    const QString file = cartella.percorso(QStringLiteral("computo.xpwe"));
    generatori::OpzioniListino o;
    o.formato = generatori::FormatoListino::Xpwe;
    o.voci = 300;
    o.righeComputo = 3000;
    o.computoPrima = true;
    o.codifica = generatori::CodificaListino::Windows1252;
    const auto scritto = generatori::generaListino(file, o);
    ASSERT_TRUE(scritto) << test::errore(scritto);
    ASSERT_GT(scritto->vociSenzaRighe, 0);

    const auto esame = esaminaComputoXpwe(file, {});
    ASSERT_TRUE(esame) << test::errore(esame);
    const ResocontoComputoXpwe& r = esame->resoconto;
    EXPECT_EQ(r.codifica, QStringLiteral("Windows-1252"));
    EXPECT_EQ(r.vociComputo, scritto->vociComputo);
    EXPECT_EQ(r.righeMisura, 3000);
    EXPECT_EQ(r.righe, 3000 + scritto->vociSenzaRighe);
    EXPECT_EQ(r.vociLavoro, 300);
    EXPECT_EQ(r.blocchi, 4);
    EXPECT_EQ(r.categorie, 3);
    for (const Genere g : {Genere::VoceMancante, Genere::CodiceLungo, Genere::CodiceDoppio, Genere::NumeroIlleggibile,
                           Genere::EspressioneRifiutata, Genere::RiferimentoIrrisolto, Genere::DifferenzaQuantita})
        EXPECT_EQ(r.quante(g), 0) << nomeGenere(g).toStdString() << "\n"
                                  << segnalazioni(r, g).join(u'\n').left(2000).toStdString();

    const QString destinazione = cartella.percorso(QStringLiteral("Generato.LVX"));
    ASSERT_TRUE(importaComputoXpwe(*esame, destinazione));
    const auto job = test::apri(destinazione);
    ASSERT_TRUE(job);
    const auto formati = leggiFormatiLavoro(*job, {});
    ASSERT_TRUE(formati && *formati);
    const auto ricalcolo = Ricalcola(*job, **formati);
    ASSERT_TRUE(ricalcolo) << test::errore(ricalcolo);
    EXPECT_EQ(ricalcolo->righe, r.righe);
    EXPECT_EQ(ricalcolo->cambiate, 0);
    EXPECT_TRUE(ricalcolo->problemi.isEmpty()) << ricalcolo->problemi.join(u'\n').left(2000).toStdString();
}

// The bill of a job by item: each item's price-list row and its lines' values (quantity, amount, labour,
// codes 1 and 2), ordered, as text, so that a difference prints as one.
std::map<QString, QString> billPerVoce(Archivio& job) {
    namespace cc = campi::computo;
    namespace ce = campi::epu;
    std::map<QString, QStringList> righe;
    const auto computo = job.leggiTabella(tabelle::Computo);
    EXPECT_TRUE(computo);
    for (const Record& r : computo.valore())
        righe[QStringLiteral("%1|%2|%3").arg(r.valore(cc::Blocco).toString(), r.valore(cc::Sezione).toString(),
                                              r.valore(cc::Voce).toString())]
            << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r.valore(cc::Quant).toString(), r.valore(cc::Importo).toString(),
                        r.valore(cc::Manodopera).toString(), r.valore(cc::campoCodice(1)).toString(),
                        r.valore(cc::campoCodice(2)).toString());
    std::map<QString, QString> perVoce;
    for (auto& [chiave, valori] : righe) {
        valori.sort();
        perVoce[chiave] = valori.join(u'\n');
    }
    const auto epu = job.leggiTabella(tabelle::Epu);
    EXPECT_TRUE(epu);
    for (const Record& v : epu.valore())
        perVoce[QStringLiteral("EPU|%1|%2").arg(v.valore(ce::Sezione).toString(), v.valore(ce::Voce).toString())] =
            QStringList{v.valore(ce::DescRidotta).toString(), v.valore(ce::Descrizione).toString(),
                        v.valore(ce::DescEstesa).toString(), v.valore(ce::UM).toString(), v.valore(ce::Prezzo).toString(),
                        v.valore(ce::Sic).toString(), v.valore(ce::Manodopera).toString(), v.valore(ce::Gruppo).toString()}
                .join(u'|');
    return perVoce;
}

// A job exported and imported back is the same bill: the same items with the same prices and texts, in
// each block the same lines with the same quantities, amounts and codes; exported again, the same bytes.
TEST(ImportazioneComputoXpwe, AndataERitorno) {
    test::CartellaTemporanea cartella;
    const QString originale = cartella.percorso(QStringLiteral("Originale.LVX"));
    ASSERT_TRUE(generatori::generaLavoro(originale, {600, 0, 7}));
    const QString file = cartella.percorso(QStringLiteral("Originale.xpwe"));
    const auto esportato = esportaComputoXpwe(originale, file);
    ASSERT_TRUE(esportato) << test::errore(esportato);

    const auto esame = esaminaComputoXpwe(file, {});
    ASSERT_TRUE(esame) << test::errore(esame);
    const ResocontoComputoXpwe& r = esame->resoconto;
    EXPECT_EQ(r.righe, 600);
    EXPECT_EQ(r.righeMisura, 600);
    for (const Genere g : {Genere::VoceMancante, Genere::CodiceLungo, Genere::CodiceDoppio, Genere::TestoLungo,
                           Genere::NumeroIlleggibile, Genere::EspressioneRifiutata, Genere::RiferimentoIrrisolto,
                           Genere::DifferenzaQuantita})
        EXPECT_EQ(r.quante(g), 0) << nomeGenere(g).toStdString() << "\n"
                                  << segnalazioni(r, g).join(u'\n').left(2000).toStdString();
    const QString ritorno = cartella.percorso(QStringLiteral("Ritorno.LVX"));
    ASSERT_TRUE(importaComputoXpwe(*esame, ritorno));

    const auto a = test::apri(originale, Archivio::Modo::SolaLettura);
    const auto b = test::apri(ritorno, Archivio::Modo::SolaLettura);
    ASSERT_TRUE(a && b);
    const auto prima = billPerVoce(*a);
    const auto dopo = billPerVoce(*b);
    EXPECT_EQ(prima.size(), dopo.size());
    for (const auto& [chiave, valori] : prima) {
        const auto trovato = dopo.find(chiave);
        ASSERT_NE(trovato, dopo.end()) << chiave.toStdString();
        EXPECT_EQ(trovato->second, valori) << chiave.toStdString();
    }
    // The blocks, the sections and groups the items use, the general data come back too.
    EXPECT_EQ(test::tabellaInTesto(*b, tabelle::Blocchi), test::tabellaInTesto(*a, tabelle::Blocchi));
    const auto codici = [](Archivio& job, const TabellaSchema& t) {
        QStringList righe;
        const auto letti = job.leggiTabella(t);
        EXPECT_TRUE(letti);
        for (const Record& r : letti.valore())
            righe << r.valore(0).toString() + u'|' + r.valore(1).toString();
        return righe.join(u'\n').toStdString();
    };
    for (const TabellaSchema* t : {&tabelle::SezioniLavoro, &tabelle::GruppiLavoro})
        EXPECT_EQ(codici(*b, *t), codici(*a, *t)) << t->nome().toStdString();
    const auto datiA = a->primoRecord(tabelle::DatiGenerali);
    const auto datiB = b->primoRecord(tabelle::DatiGenerali);
    ASSERT_TRUE(datiA && *datiA && datiB && *datiB);
    EXPECT_EQ((*datiB)->valore(campi::datiGenerali::Descrizione), (*datiA)->valore(campi::datiGenerali::Descrizione));

    // Exported again, the job imported gives the same file but for its own name.
    const QString secondo = cartella.percorso(QStringLiteral("Originale2.xpwe"));
    ASSERT_TRUE(esportaComputoXpwe(ritorno, secondo));
    QByteArray x = test::contenuto(file), y = test::contenuto(secondo);
    x.replace("Originale.LVX", "");
    y.replace("Ritorno.LVX", "");
    EXPECT_EQ(x.size(), y.size());
    EXPECT_TRUE(x == y);
}

} // namespace

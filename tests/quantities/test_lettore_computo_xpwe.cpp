// An XPWE bill read whole: its elements found by name in any order, their children's texts kept, price
// analyses and unknown sections passed over, a truncated file reported with its line, a file without
// declaration in Windows-1252 read as such.
#include "quantities/LettoreComputoXpwe.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace lvx;
using namespace Qt::StringLiterals;

namespace {

// The bill comes before the price list; a section nobody knows and a price analysis stand among them.
const char* const computo = R"(<?xml version="1.0" encoding="UTF-8"?>
<PweDocumento>
  <CopyRight>x</CopyRight>
  <PweMisurazioni>
    <PweVociComputo>
      <VCItem ID="10">
        <IDEP>1</IDEP><Quantita>6.00</Quantita><Flags>0</Flags>
        <IDSpCat>1</IDSpCat><IDCat>2</IDCat><IDSbCat>0</IDSbCat>
        <PweVCMisure>
          <RGItem ID="100"><IDVV>-2</IDVV><Descrizione>Muro nord</Descrizione><PartiUguali>2</PartiUguali>
            <Lunghezza>3</Lunghezza><Larghezza></Larghezza><HPeso></HPeso><Quantita>6</Quantita><Flags>0</Flags></RGItem>
          <RGItem ID="101"><IDVV>11</IDVV><Descrizione>vedi voce</Descrizione><Flags>32768</Flags></RGItem>
        </PweVCMisure>
      </VCItem>
      <VCItem ID="11"><IDEP>99</IDEP><Quantita>4</Quantita></VCItem>
    </PweVociComputo>
    <PweElencoPrezzi>
      <EPItem ID="1">
        <Tariffa>A.01</Tariffa><DesRidotta>Scavo</DesRidotta><DesEstesa>Scavo a sezione
obbligata</DesEstesa><UnMisura>m³</UnMisura><Prezzo1>12,50</Prezzo1><Flags>134217728</Flags>
        <PweEPAnalisi><PweEPAR><EPARItem><Tariffa>NON.QUESTA</Tariffa></EPARItem></PweEPAR></PweEPAnalisi>
      </EPItem>
    </PweElencoPrezzi>
  </PweMisurazioni>
  <PweDatiGenerali>
    <PweDGProgetto><PweDGDatiGenerali><Oggetto>Scuola</Oggetto><Comune>Cesena</Comune></PweDGDatiGenerali></PweDGProgetto>
    <PweDGWBS><Qualcosa><Tariffa>IGNOTA</Tariffa></Qualcosa></PweDGWBS>
    <PweDGCapitoliCategorie>
      <PweDGSuperCategorie><DGSuperCategorieItem ID="1"><Codice>1</Codice><DesSintetica>Edile</DesSintetica></DGSuperCategorieItem></PweDGSuperCategorie>
      <PweDGCategorie><DGCategorieItem ID="2"><Codice>S</Codice><DesSintetica>Scavi</DesSintetica></DGCategorieItem></PweDGCategorie>
      <PweDGSubCapitoli><DGSubCapitoliItem ID="7"><Codice>A</Codice></DGSubCapitoliItem></PweDGSubCapitoli>
    </PweDGCapitoliCategorie>
    <PweDGConfigurazione><PweDGConfigNumeri><Quantita>12.3|0</Quantita></PweDGConfigNumeri></PweDGConfigurazione>
  </PweDatiGenerali>
</PweDocumento>
)";

// Reads from a copy because QBuffer needs a non-const array; the buffer dies when this returns, so
// the Risultato must hold everything it needs by then.
Risultato<ComputoXpwe> leggi(const QByteArray& dati) {
    QByteArray copia = dati;
    QBuffer buffer(&copia);
    return leggiComputoXpwe(buffer);
}

TEST(LettoreComputoXpwe, ElementiInQualunqueOrdine) {
    // The fixture puts PweVociComputo before PweElencoPrezzi and the general data last, so each
    // check here shows that elements are matched by name rather than by position.
    const auto letto = leggi(QByteArray(computo));
    ASSERT_TRUE(letto) << letto.errore().descrizione.toStdString();
    const ComputoXpwe& c = *letto;
    EXPECT_EQ(c.datiGenerali.campo("Oggetto"_L1), u"Scuola"_s);
    EXPECT_EQ(c.datiGenerali.campo("Comune"_L1), u"Cesena"_s);
    // The number configuration comes back as raw text: "12.3|0" is neither split nor converted.
    EXPECT_EQ(c.configurazioneNumeri.campo("Quantita"_L1), u"12.3|0"_s);
    // Only one entry is expected: the EPARItem inside PweEPAnalisi has its own Tariffa but must
    // not count as a price-list item.
    ASSERT_EQ(c.elenco.size(), 1);
    const ElementoXpwe& voce = c.elenco[0];
    EXPECT_EQ(voce.id, u"1"_s);
    // The analysis's own codes are not the item's.
    EXPECT_EQ(voce.campo("Tariffa"_L1), u"A.01"_s);
    // The line break inside DesEstesa survives as "\n".
    EXPECT_EQ(voce.testo("DesEstesa"_L1), u"Scavo a sezione\nobbligata"_s);
    EXPECT_EQ(voce.campo("UnMisura"_L1), u"m³"_s);
    EXPECT_EQ(flagsXpwe(voce.campo("Flags"_L1)), 134217728);
    // The analysis is only counted here, not read into the item.
    EXPECT_EQ(c.analisiPrezzi, 1);

    ASSERT_EQ(c.voci.size(), 2);
    // IDs stay text as the file writes them, not renumbered.
    EXPECT_EQ(c.voci[0].voce.id, u"10"_s);
    EXPECT_EQ(c.voci[0].voce.campo("IDEP"_L1), u"1"_s);
    EXPECT_EQ(c.voci[0].voce.campo("IDCat"_L1), u"2"_s);
    ASSERT_EQ(c.voci[0].righe.size(), 2);
    EXPECT_EQ(c.voci[0].righe[0].campo("PartiUguali"_L1), u"2"_s);
    // An empty element reads as an empty string, the same as one never written.
    EXPECT_EQ(c.voci[0].righe[0].campo("Larghezza"_L1), QString());
    // The "vedi voce" row keeps IDVV "11" as text; the reader does not resolve it to the later
    // item.
    EXPECT_EQ(c.voci[0].righe[1].campo("IDVV"_L1), u"11"_s);
    // Item 11 has no PweVCMisure: its row list is empty, yet its own Quantita is still read.
    EXPECT_TRUE(c.voci[1].righe.isEmpty());
    EXPECT_EQ(c.voci[1].voce.campo("Quantita"_L1), u"4"_s);

    // Each group is indexed by level: categorie[0] holds the super-category, categorie[1] the
    // category coded "S", capitoli[2] the sub-chapter with ID 7.
    EXPECT_EQ(c.categorie[0].size(), 1);
    EXPECT_EQ(c.categorie[1].value(0).campo("Codice"_L1), u"S"_s);
    EXPECT_EQ(c.capitoli[2].value(0).id, u"7"_s);
    // Zero because every RGItem here sits inside a VCItem.
    EXPECT_EQ(c.righeFuoriVoce, 0);
    EXPECT_EQ(c.codifica, u"UTF-8"_s);
}

// A truncated file is an error naming its line; a file without declaration in Windows-1252 is read as such.
TEST(LettoreComputoXpwe, TroncatoEWindows1252) {
    const QByteArray intero(computo);
    // Cutting 40 bytes past the opening PweElencoPrezzi leaves the document unclosed in the middle
    // of an element.
    const auto troncato = leggi(intero.left(intero.indexOf("<PweElencoPrezzi>") + 40));
    ASSERT_FALSE(troncato);
    EXPECT_TRUE(troncato.errore().descrizione.contains(u"riga"_s)) << troncato.errore().descrizione.toStdString();

    // No declaration, and the bytes 0xF9 and 0x80 are not valid UTF-8 on their own; the reader
    // must fall back to Windows-1252, giving the text below and naming that encoding.
    const QByteArray senzaDichiarazione = "<PweDocumento><PweMisurazioni><PweElencoPrezzi><EPItem ID=\"1\"><Tariffa>B.1"
                                          "</Tariffa><DesRidotta>Pi\xF9 \x80</DesRidotta></EPItem></PweElencoPrezzi>"
                                          "</PweMisurazioni></PweDocumento>";
    const auto letto = leggi(senzaDichiarazione);
    ASSERT_TRUE(letto) << letto.errore().descrizione.toStdString();
    EXPECT_EQ(letto->elenco.value(0).campo("DesRidotta"_L1), u"Più €"_s);
    EXPECT_EQ(letto->codifica, u"Windows-1252"_s);
}

} // namespace

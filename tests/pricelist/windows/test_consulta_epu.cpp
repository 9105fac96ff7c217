// The price-list browser and the item picker over the sample price list and generated ones: filters,
// counts, the description panel, the choice handed back, and a picture of the browser as a user sees it.
#include "archive/Archivio.h"
#include "generatori/GeneratoreElenco.h"
#include "input/windows/GrigliaModifica.h"
#include "pricelist/IndiceRicerca.h"
#include "pricelist/windows/FinestraConsultaEPU.h"
#include "pricelist/windows/PannelloVociElenco.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

class ConsultaEpu : public ::testing::Test {
protected:
    void SetUp() override {
        percorso = c.percorso(QStringLiteral("Esempio.EPU"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LVX_SORGENTI "/resources/esempi/Esempio.EPU"), percorso));
        ASSERT_TRUE(QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner));
        db = test::apri(percorso);
        ASSERT_TRUE(db);
        FinestraConsultaEPU::prepara(*db, dialoghi, nullptr);
        ASSERT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(QLatin1Char('\n')).toStdString();
    }

    test::CartellaTemporanea c;
    QString percorso;
    std::unique_ptr<Archivio> db;
    test::InterazioneFinta dialoghi;
};

TEST_F(ConsultaEpu, FiltriDescrizioneEScelta) {
    PannelloVociElenco p(*db, dialoghi);
    ModelloGriglia& m = *p.modello();
    EXPECT_EQ(m.rowCount(), 120);
    EXPECT_EQ(p.testoPannello(2), QStringLiteral("Voci trovate: 120"));
    EXPECT_EQ(p.listaSezioni()->itemText(0), QString()); // all sections
    EXPECT_EQ(p.listaSezioni()->itemText(1), QStringLiteral("A - OPERE EDILI"));
    EXPECT_EQ(p.listaTipi()->count(), 0); // no section chosen: no types
    EXPECT_FALSE(p.testoPannello(1).isEmpty()); // the first row's extended description
    EXPECT_EQ(p.vociSezioni().size(), 5);

    // Section A, then its type A.01: only the A.01 items.
    p.listaSezioni()->setCurrentIndex(1);
    ASSERT_GT(p.listaTipi()->count(), 1);
    EXPECT_EQ(p.listaTipi()->itemText(1), QStringLiteral("A.01 - SCAVI E RINTERRI"));
    p.listaTipi()->setCurrentIndex(1);
    for (int r = 0; r < m.rowCount(); ++r)
        EXPECT_TRUE(m.cella(r, 2).startsWith(QStringLiteral("A.01."))) << m.cella(r, 2).toStdString();
    // Another section clears the type: its items are all there, not an empty list.
    p.listaSezioni()->setCurrentIndex(2);
    EXPECT_EQ(p.listaTipi()->currentIndex(), 0);
    EXPECT_GT(m.rowCount(), 1);
    EXPECT_EQ(m.cella(0, 1), QStringLiteral("B"));

    // Typing follows the code; a quote finds nothing and breaks nothing.
    p.listaSezioni()->setCurrentIndex(0);
    QTest::keyClicks(p.casellaCodice(), QStringLiteral(" a.01.001"));
    ASSERT_GT(m.rowCount(), 1);
    EXPECT_EQ(m.cella(0, 2), QStringLiteral("A.01.001.a"));
    QTest::keyClicks(p.casellaCodice(), QStringLiteral("'"));
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_TRUE(m.cella(0, 2).isEmpty());
    EXPECT_EQ(p.testoPannello(2), QStringLiteral("Voci trovate: 0"));
    EXPECT_TRUE(p.testoPannello(1).isEmpty());
    EXPECT_TRUE(dialoghi.messaggi.isEmpty());
    p.casellaCodice()->clear();

    // Words of the descriptions, accents and case aside.
    ASSERT_TRUE(p.casellaCerca()->isEnabled());
    QTest::keyClicks(p.casellaCerca(), QStringLiteral("SCAVO roccia"));
    ASSERT_GT(m.rowCount(), 0);
    EXPECT_TRUE(m.cella(0, 2).startsWith(QStringLiteral("A.01."))) << m.cella(0, 2).toStdString();

    // Enter on a row chooses it.
    QSignalSpy scelte(&p, &PannelloVociElenco::voceScelta);
    p.griglia()->setFocus();
    p.griglia()->setCurrentIndex(m.index(0, 2));
    QTest::keyClick(p.griglia(), Qt::Key_Return);
    ASSERT_EQ(scelte.size(), 1);
    EXPECT_EQ(scelte[0][0].toString(), m.cella(0, 1));
    EXPECT_EQ(scelte[0][1].toString(), m.cella(0, 2));
}

TEST_F(ConsultaEpu, IlSelettoreRestituisceSezioneECodice) {
    // The bill's own sections, its second one chosen: only the items of section B are offered.
    const QStringList sezioni = {QStringLiteral("A - OPERE EDILI"), QStringLiteral("B - OPERE STRADALI")};
    FinestraSelezionaVoce selettore(*db, sezioni, 1, dialoghi, nullptr);
    EXPECT_TRUE(selettore.windowTitle().startsWith(QStringLiteral("Seleziona voce elenco prezzi - ")));
    ModelloGriglia& m = *selettore.pannello()->modello();
    ASSERT_GT(m.rowCount(), 1);
    for (int r = 0; r < m.rowCount(); ++r)
        EXPECT_EQ(m.cella(r, 1), QStringLiteral("B"));
    selettore.pannello()->griglia()->setCurrentIndex(m.index(1, 2));
    Q_EMIT selettore.pannello()->griglia()->doubleClicked(m.index(1, 2));
    ASSERT_TRUE(selettore.scelta());
    EXPECT_EQ(selettore.scelta()->sezione, QStringLiteral("B"));
    EXPECT_EQ(selettore.scelta()->codice, m.cella(1, 2));
    EXPECT_EQ(selettore.result(), QDialog::Accepted);
}

TEST(ConsultaEpuGrande, IlLimiteDelleRigheEDettoNellaBarraDiStato) {
    test::CartellaTemporanea c;
    const QString percorso = c.percorso(QStringLiteral("Grande.EPU"));
    ASSERT_TRUE(generatori::generaElenco(percorso, {600, 7}));
    auto db = test::apri(percorso);
    ASSERT_TRUE(db);
    test::InterazioneFinta dialoghi;
    PannelloVociElenco p(*db, dialoghi);
    EXPECT_EQ(p.modello()->rowCount(), 251);
    EXPECT_EQ(p.modello()->cella(250, 0), QStringLiteral("251"));
    EXPECT_EQ(p.testoPannello(2), QStringLiteral("Voci trovate: 600; mostrate le prime 251 (restringere i filtri per vedere "
                                                 "le altre)"));
    // Not prepared and read-write: the word box waits for its index and says why.
    EXPECT_FALSE(p.casellaCerca()->isEnabled());
    EXPECT_FALSE(p.casellaCerca()->toolTip().isEmpty());
}

TEST_F(ConsultaEpu, FotografiaDellaConsultazione) {
    FinestraConsultaEPU finestra(*db, dialoghi, nullptr, {});
    finestra.resize(1100, 640);
    finestra.show();
    QApplication::processEvents();
    const QImage foto = finestra.grab().toImage();
    const QString file = QStringLiteral(LVX_BINARI "/consulta_epu.png");
    ASSERT_TRUE(foto.save(file)) << file.toStdString();
    // The picture holds a filled list: many distinct colours of text on shaded and plain rows.
    QSet<QRgb> colori;
    for (int y = 0; y < foto.height(); y += 3)
        for (int x = 0; x < foto.width(); x += 3)
            colori.insert(foto.pixel(x, y));
    EXPECT_GT(colori.size(), 20);
    EXPECT_EQ(finestra.pannello()->modello()->rowCount(), 120);
    finestra.close();
}

} // namespace

// The window "Importa computo XPWE" over the hand-written bill of tests/quantities/dati: what it shows,
// the prefix that lets the codes in, the import and what it refuses; a picture of the window.
#include "quantities/windows/FinestraImportaComputo.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

class ImportaComputo : public ::testing::Test {
protected:
    // The bill copied into the test's folder, so that the proposed job lands there.
    QString copia() {
        const QString destinazione = c.percorso(t("Scuola.xpwe"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(LVX_SORGENTI "/tests/quantities/dati/computo.xpwe"), destinazione));
        return destinazione;
    }
    QString conteggio(FinestraImportaComputo& f, const char* etichetta) {
        auto* l = f.findChild<QLabel*>(t(etichetta));
        return l ? l->text() : QStringLiteral("(manca)");
    }

    test::CartellaTemporanea c;
    test::InterazioneFinta dialoghi;
};

TEST_F(ImportaComputo, PrefissoPoiImportazione) {
    FinestraImportaComputo f(dialoghi, nullptr, c.cartella());
    f.impostaFile(copia());
    ASSERT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conteggio(f, "Righe del computo"), t("8"));
    EXPECT_EQ(conteggio(f, "Codice troppo lungo"), t("1"));
    EXPECT_EQ(f.findChild<QLineEdit*>(t("destinazione"))->text(), c.percorso(t("Scuola.LVX")));

    // A code does not fit: no import, and the button says why.
    auto* importa = f.findChild<QPushButton*>(t("importa"));
    EXPECT_FALSE(importa->isEnabled());
    EXPECT_FALSE(f.importa());
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(t("prefisso")));
    EXPECT_FALSE(QFile::exists(c.percorso(t("Scuola.LVX"))));

    // Every report, then one kind.
    auto* vista = f.findChild<QTableView*>(t("segnalazioni"));
    const int tutte = vista->model()->rowCount();
    EXPECT_GE(tutte, 9);
    f.findChild<QComboBox*>(t("filtroSegnalazioni"))->setCurrentText(t("Voce mancante"));
    ASSERT_EQ(vista->model()->rowCount(), 1);
    EXPECT_TRUE(vista->model()->index(0, 3).data().toString().contains(t("IDEP 99")));

    // The prefix typed, then Enter: the preview takes it and the import does not start.
    auto* prefisso = f.findChild<QLineEdit*>(t("prefisso"));
    prefisso->setFocus();
    QTest::keyClicks(prefisso, t("prj_"));
    QTest::keyClick(prefisso, Qt::Key_Return);
    EXPECT_EQ(conteggio(f, "Codice troppo lungo"), t("0"));
    EXPECT_TRUE(importa->isEnabled());
    EXPECT_TRUE(f.percorsoImportato().isEmpty());

    ASSERT_TRUE(f.importa());
    EXPECT_EQ(f.percorsoImportato(), c.percorso(t("Scuola.LVX")));
    const auto job = test::apri(f.percorsoImportato(), Archivio::Modo::SolaLettura);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->contaRighe(t("Computo")).valore(), 8);

    // A second import would need another name: the file made is never replaced.
    FinestraImportaComputo g(dialoghi, nullptr, c.cartella());
    g.impostaFile(c.percorso(t("Scuola.xpwe")));
    EXPECT_EQ(g.findChild<QLineEdit*>(t("destinazione"))->text(), c.percorso(t("Scuola (2).LVX")));
    g.impostaDestinazione(c.percorso(t("Scuola.LVX")));
    g.findChild<QLineEdit*>(t("prefisso"))->setText(t("PRJ_"));
    QTest::keyClick(&g, Qt::Key_F5);
    EXPECT_FALSE(g.importa());
    EXPECT_TRUE(dialoghi.messaggi.last().contains(t("esiste già")));
}

TEST_F(ImportaComputo, FileIllegibileSpiegato) {
    const QString file = c.percorso(t("rotto.xpwe"));
    test::scriviFile(file, "<PweDocumento><PweMisurazioni>");
    FinestraImportaComputo f(dialoghi, nullptr, c.cartella());
    f.impostaFile(file);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].contains(t("rotto.xpwe")));
    EXPECT_FALSE(f.findChild<QPushButton*>(t("importa"))->isEnabled());
    EXPECT_EQ(conteggio(f, "Righe del computo"), QString());
}

TEST_F(ImportaComputo, ImmagineDellaFinestra) {
    FinestraImportaComputo f(dialoghi, nullptr, c.cartella());
    f.impostaFile(copia());
    f.resize(1000, 700);
    f.show();
    EXPECT_TRUE(f.grab().save(QStringLiteral(LVX_BINARI "/importa_computo.png")));
}

} // namespace

// The window "Importa elenco prezzi" over the small published lists of tests/pricelist/dati: what it
// finds and shows, the choices that change the examination, a saved mapping, the import and what it
// refuses; and a picture of the window as a user sees it.
#include "base/FileIni.h"
#include "pricelist/LettoriFormati.h"
#include "pricelist/MappeImportazione.h"
#include "pricelist/windows/FinestraImportaElenco.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Converts a UTF-8 literal to QString, so accented texts such as "esiste già" compare as written.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// Each test gets its own temporary folder, which it hands to the window as its working folder. It
// also gets a fake interaction whose recorded messages and prepared answers the tests read and
// set.
class ImportaElenco : public ::testing::Test {
protected:
    // The fixture copied into the test's folder, so that the proposed archive lands there.
    QString copia(const char* nome) {
        const QString destinazione = c.percorso(t(nome));
        // EXPECT and not ASSERT, because gtest's ASSERT can only be used in functions returning
        // void. A failed copy is reported and the path is still returned.
        EXPECT_TRUE(QFile::copy(QStringLiteral(LVX_SORGENTI "/tests/pricelist/dati/") + t(nome), destinazione));
        return destinazione;
    }
    // The count labels are found by object name. A missing label gives "(manca)", so the
    // comparison fails with a readable value instead of dereferencing null.
    QString conteggio(FinestraImportaElenco& f, const char* etichetta) {
        auto* l = f.findChild<QLabel*>(t(etichetta));
        return l ? l->text() : QStringLiteral("(manca)");
    }
    QComboBox* casella(FinestraImportaElenco& f, const char* nome) { return f.findChild<QComboBox*>(t(nome)); }
    // Each field's column chooser is named "colonna_" followed by nomeCampoElenco of the field, so
    // the test reaches it without knowing the layout.
    QComboBox* colonna(FinestraImportaElenco& f, CampoElenco campo) {
        return f.findChild<QComboBox*>(QStringLiteral("colonna_") + nomeCampoElenco(campo));
    }

    test::CartellaTemporanea c;
    test::InterazioneFinta dialoghi;
};

} // namespace

// With no settings file, the window proposes format, encoding, separator and columns from the CSV
// alone. The examination then counts 2 importable items and 1 duplicate. The proposed destination
// is the source name with extension EPU in the same folder.
TEST_F(ImportaElenco, CsvProfiloEsameColonneEImportazione) {
    FinestraImportaElenco f(dialoghi, nullptr, c.cartella());
    f.impostaFile(copia("elenco.csv"));
    ASSERT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(casella(f, "formato")->currentText(), t("CSV"));
    EXPECT_EQ(casella(f, "codifica")->currentText(), t("UTF-8"));
    EXPECT_EQ(casella(f, "separatore")->currentText(), t(";"));
    EXPECT_FALSE(casella(f, "listino")->isEnabled());
    EXPECT_EQ(colonna(f, CampoElenco::Codice)->currentText(), t("5. CODICE"));
    EXPECT_EQ(colonna(f, CampoElenco::Sicurezza)->currentText(), t("(nessuna)"));
    EXPECT_EQ(conteggio(f, "Voci importabili"), t("2"));
    EXPECT_EQ(conteggio(f, "Duplicati"), t("1"));
    EXPECT_EQ(f.findChild<QLineEdit*>(t("destinazione"))->text(), c.percorso(t("elenco.EPU")));

    // Every report, then one kind.
    QTableView* vista = f.segnalazioni();
    // Five reports in all. Filtering to one kind leaves the single over-long code, whose text is
    // in column 2.
    EXPECT_EQ(vista->model()->rowCount(), 5);
    casella(f, "filtroSegnalazioni")->setCurrentText(t("Codice troppo lungo"));
    ASSERT_EQ(vista->model()->rowCount(), 1);
    EXPECT_EQ(vista->model()->index(0, 2).data().toString(), t("A.01.002.CLS.RCK30.XC2.S4"));

    // Without a price column nothing can be read: the reason is shown, and there is nothing to import.
    colonna(f, CampoElenco::Prezzo)->setCurrentIndex(0);
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_FALSE(f.findChild<QPushButton*>(t("importa"))->isEnabled());
    EXPECT_EQ(conteggio(f, "Voci importabili"), QString());
    colonna(f, CampoElenco::Prezzo)->setCurrentText(t("9. PREZZO"));
    EXPECT_EQ(conteggio(f, "Voci importabili"), t("2"));

    // The import writes the archive at the proposed path and remembers it. The new archive holds
    // the 2 importable items.
    ASSERT_TRUE(f.importa());
    EXPECT_EQ(f.percorsoImportato(), c.percorso(t("elenco.EPU")));
    auto db = test::apri(f.percorsoImportato());
    ASSERT_TRUE(db);
    EXPECT_EQ(db->contaRighe(tabelle::Prezzi).valore(), 2);

    // The same name again is refused before anything is read.
    dialoghi.messaggi.clear();
    // A second import to the same destination fails with one message saying the file exists.
    EXPECT_FALSE(f.importa());
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi.first().contains(t("esiste già")));
}

// For SIX XML the price-list chooser is enabled and the CSV column choosers are hidden. Choosing
// the list at index 1 raises the importable count from 1 to 3. A destination given without
// extension gets ".EPU" added.
TEST_F(ImportaElenco, SixListinoScelto) {
    FinestraImportaElenco f(dialoghi, nullptr, c.cartella());
    f.impostaFile(copia("elenco.six.xml"));
    QComboBox* listino = casella(f, "listino");
    ASSERT_TRUE(listino->isEnabled());
    EXPECT_EQ(listino->itemText(1), t("2 - Prezzi 2026"));
    EXPECT_FALSE(colonna(f, CampoElenco::Codice)->isVisibleTo(&f));
    EXPECT_EQ(conteggio(f, "Voci importabili"), t("1"));
    listino->setCurrentIndex(1);
    EXPECT_EQ(conteggio(f, "Voci importabili"), t("3"));
    f.impostaDestinazione(c.percorso(t("Livello2")));
    ASSERT_TRUE(f.importa());
    EXPECT_EQ(f.percorsoImportato(), c.percorso(t("Livello2.EPU")));
}

// Return in the prefix field only re-runs the examination. With "TOS25_" no code is too long and 2
// items are importable, but nothing is imported, the window stays open and no EPU file appears.
TEST_F(ImportaElenco, InvioNelPrefissoAggiornaLAnteprimaENonImporta) {
    FinestraImportaElenco f(dialoghi, nullptr, c.cartella());
    f.impostaFile(copia("elenco.six.xml"));
    f.show();
    auto* prefisso = f.findChild<QLineEdit*>(t("prefisso"));
    prefisso->setFocus();
    QTest::keyClicks(prefisso, t("TOS25_"));
    QTest::keyClick(prefisso, Qt::Key_Return);
    EXPECT_EQ(conteggio(f, "Codici troppo lunghi"), t("0"));
    EXPECT_EQ(conteggio(f, "Voci importabili"), t("2"));
    EXPECT_TRUE(f.percorsoImportato().isEmpty());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(QFileInfo::exists(c.percorso(t("elenco.six.EPU"))));
}

TEST_F(ImportaElenco, MappaSalvataApplicataAUnaNuovaEdizione) {
    const QString ini = c.percorso(t("lvx.ini"));
    test::scriviFile(ini, "");
    FileIni impostazioni(ini);
    // Last year's mapping: the price from the column "PREZZO", by its name, where the proposal takes the first
    // column that speaks of a price.
    MappaColonne m = proponiMappa({t("CODICE"), t("DESCRIZIONE"), t("PREZZO"), t("PREZZO_2026")});
    // Index 2 of the saved header list is PREZZO. The proposal alone would take a different
    // column, as the comment above says.
    m[CampoElenco::Prezzo] = 2;
    ASSERT_TRUE(salvaMappa(impostazioni, t("Regione 2026"), {t("CODICE"), t("DESCRIZIONE"), t("PREZZO"), t("PREZZO_2026")},
                           m, QLatin1Char(';'), {}));
    const QString file = c.percorso(t("edizione.csv"));
    // The new edition puts PREZZO_2026 first and PREZZO third. The choosers number columns from 1,
    // so the proposal shows "1. PREZZO_2026".
    test::scriviFile(file, "PREZZO_2026;CODICE;PREZZO;DESCRIZIONE\n2,00;A.01.001;1,00;Scavo\n");

    // Passing the settings file makes the saved mappings available, and exactly one is listed.
    FinestraImportaElenco f(dialoghi, &impostazioni, c.cartella());
    f.impostaFile(file);
    QComboBox* mappe = casella(f, "mappe");
    ASSERT_EQ(mappe->count(), 1);
    EXPECT_EQ(colonna(f, CampoElenco::Prezzo)->currentText(), t("1. PREZZO_2026"));
    // The apply button is found by its text, ampersand included. Applying the mapping picks
    // columns by header name, not position: price "3. PREZZO", code "2. CODICE".
    for (QPushButton* p : f.findChildren<QPushButton*>())
        if (p->text() == t("&Applica"))
            p->click();
    EXPECT_EQ(colonna(f, CampoElenco::Prezzo)->currentText(), t("3. PREZZO"));
    EXPECT_EQ(colonna(f, CampoElenco::Codice)->currentText(), t("2. CODICE"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(QLatin1Char('\n')).toStdString();
}

// Renders the window at a fixed size over elenco-1252.csv and saves the picture in the build
// folder. Only the save result is checked.
TEST_F(ImportaElenco, ImmagineDellaFinestra) {
    FinestraImportaElenco f(dialoghi, nullptr, c.cartella());
    f.impostaFile(copia("elenco-1252.csv"));
    f.resize(1000, 760);
    f.show();
    const QString png = QStringLiteral(LVX_BINARI "/importa_elenco.png");
    EXPECT_TRUE(f.grab().save(png));
}

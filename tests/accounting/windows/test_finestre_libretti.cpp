// The measurement books on screen: the entry windows (item by article or by section and code, lines
// valued as committed, figures recomputed on every load, saves that fail keeping what was typed), the
// accounting browser (book list, filters, opening the empty row, widths per layout) and the analysis.
#include "accounting/windows/FinestraAnalisi.h"
#include "accounting/windows/FinestraConsultaCONT.h"
#include "accounting/windows/FinestraLibretto.h"
#include "archive/Archivio.h"
#include "base/FileIni.h"
#include "input/ModelloGriglia.h"
#include "input/windows/GrigliaModifica.h"
#include "support/Archivi.h"
#include "support/MisureDiProva.h"
#include "support/InterazioneFinta.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }
namespace cm = caselleMisura;

class FinestreLibretti : public ::testing::Test {
protected:
    void SetUp() override {
        const QString percorso = test::creaLavoro(c.percorso(t("Contabilita.LVX")));
        stato.DbLavoro = test::apri(percorso);
        ASSERT_TRUE(stato.DbLavoro);
        stato.CodiceLavoro = percorso;
        stato.formati.App_PU_Cal = stato.formati.App_PU_Sta = stato.formati.App_Imp_Cal = t("#######0.000");
        stato.formati.App_Imp_Sta = t("#######0.00");
        ini = std::make_unique<FileIni>(c.percorso(t("lvx.ini")));
        // A.01: offered at 10,005, labour 8 of 20 at list price; B.02: list price 10, no labour; SENZA: no price.
        offerta("A.01", 1, 20.0, 8.0, 10.005);
        offerta("B.02", 2, 10.0, QVariant(), QVariant());
        offerta("SENZA", 3, QVariant(), QVariant(), QVariant());
        for (TabellaTesto* tabella : {&stato.contratto.CategorieMisura, &stato.contratto.CategorieCorpo}) {
            tabella->imposta(1, 1, t("A"));
            tabella->imposta(2, 1, t("Opere edili"));
        }
    }
    void offerta(const char* voce, int id, QVariant prezzo, QVariant manodopera, QVariant offerto) {
        ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::PrezziOfferti,
                                             {t("1"), t(voce), t("rid ") + t(voce), QVariant(), t("sub"), t("m"), prezzo,
                                              QVariant(), QVariant(), manodopera, t("A"), id, offerto, QVariant()}));
    }
    static void mostra(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QLineEdit* box(FinestraLibretto& f, int i) { return qobject_cast<QLineEdit*>(f.casella(i)); }
    // Types into a box and leaves it with Tab.
    static void scrivi(QWidget* casella, const QString& testo) {
        casella->setFocus();
        if (auto* r = qobject_cast<QLineEdit*>(casella))
            r->selectAll();
        QTest::keyClicks(casella, testo);
        QTest::keyClick(casella, Qt::Key_Tab);
    }
    // A detail line committed as the grid commits it.
    static void riga(FinestraLibretto& f, int r, const char* descrizione, const char* sviluppo) {
        while (f.modello()->rowCount() <= r)
            f.modello()->aggiungiRiga();
        f.modello()->impostaCella(r, 1, t(descrizione));
        f.modello()->impostaCella(r, 2, t(sviluppo));
        Q_EMIT f.griglia()->cellaConfermata(r, 2);
    }
    std::string figure(TipoLibretto tipo, int libretto, int numero) {
        const auto r = stato.DbLavoro->cerca(tabellaLibretto(tipo), {*chiaveMisura(libretto, numero)});
        if (!r || !*r)
            return "manca";
        return QStringLiteral("%1|%2|%3|%4")
            .arg((*r)->valore(campi::libretto::Voce).toString())
            .arg((*r)->valore(campi::libretto::Quant).toDouble())
            .arg((*r)->valore(campi::libretto::Importo).toDouble())
            .arg((*r)->valore(campi::libretto::MdO).toDouble())
            .toStdString();
    }

    test::CartellaTemporanea c;
    StatoProgramma stato;
    std::unique_ptr<FileIni> ini;
    test::InterazioneFinta dialoghi;
};

TEST_F(FinestreLibretti, MisuraPerArticoloERigheValutate) {
    FinestraLibretto f(stato, dialoghi, ini.get(), TipoLibretto::Misura);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    mostra(f);
    ASSERT_TRUE(f.consegna(1, 1));
    EXPECT_EQ(QApplication::focusWidget(), f.casella(cm::DataMisura));
    // The date of a new measurement: today's, once another box is entered.
    scrivi(f.casellaArticolo(), t("1"));
    EXPECT_FALSE(box(f, cm::DataMisura)->text().isEmpty());
    EXPECT_EQ(box(f, cm::Voce)->text(), t("A.01"));
    EXPECT_EQ(f.listaSezioni()->currentText().left(1), t("1"));
    EXPECT_EQ(f.descrizione(0)->text(), t("rid A.01"));
    EXPECT_EQ(f.cifra(FinestraLibretto::PrezzoOfferto)->text(), t("10,005"));
    EXPECT_EQ(f.cifra(FinestraLibretto::ManodoperaUnitaria)->text(), t("4,002"));
    riga(f, 0, "Scavo", "1,2345");
    EXPECT_EQ(f.modello()->cella(0, 3), t("1,235"));
    riga(f, 1, "", "");
    EXPECT_EQ(f.cifra(FinestraLibretto::Quantita)->text(), t("1,235"));
    EXPECT_EQ(f.cifra(FinestraLibretto::Importo)->text(), t("12,36"));
    EXPECT_EQ(f.cifra(FinestraLibretto::Manodopera)->text(), t("4,94"));
    // A lower-case category is kept upper-cased; an unknown code is refused with a beep.
    scrivi(f.casella(cm::Categoria), t("a"));
    EXPECT_EQ(box(f, cm::Categoria)->text(), t("A"));
    scrivi(f.casella(cm::Codifica2), t("Z"));
    EXPECT_EQ(box(f, cm::Codifica2)->text(), QString());
    EXPECT_EQ(dialoghi.beep_, 1);

    dialoghi.risposte = {true};
    EXPECT_EQ(f.Memorizza(), FinestraLibretto::Esito::Salvato);
    EXPECT_EQ(figure(TipoLibretto::Misura, 1, 1), "A.01|1.235|12.36|4.94");
    EXPECT_EQ(f.modello()->rowCount(), 1); // the empty line is not stored

    // A pasted article number with a blank finds its item; the figures follow the new item: no labour.
    f.casellaArticolo()->setFocus();
    f.casellaArticolo()->setText(t("2"));
    QTest::keyClick(f.casellaArticolo(), Qt::Key_Tab);
    EXPECT_EQ(box(f, cm::Voce)->text(), t("B.02"));
    EXPECT_EQ(f.cifra(FinestraLibretto::Importo)->text(), t("12,35"));
    EXPECT_EQ(f.cifra(FinestraLibretto::Manodopera)->text(), t("0,00"));
    dialoghi.risposte = {true};
    EXPECT_EQ(f.Memorizza(), FinestraLibretto::Esito::Salvato);
    EXPECT_EQ(figure(TipoLibretto::Misura, 1, 1), "B.02|1.235|12.35|0");

    // Another measurement: nothing of the last one's figures is left on screen.
    ASSERT_TRUE(f.consegna(1, 2));
    EXPECT_EQ(f.cifra(FinestraLibretto::Importo)->text(), QString());
    EXPECT_EQ(f.cifra(FinestraLibretto::Manodopera)->text(), QString());
    EXPECT_EQ(f.cifra(FinestraLibretto::Quantita)->text(), t("0,000"));
    ASSERT_TRUE(f.consegna(1, 1));
    EXPECT_EQ(f.cifra(FinestraLibretto::Importo)->text(), t("12,35"));
    EXPECT_EQ(f.modello()->cella(0, 1), t("Scavo"));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty()) << dialoghi.messaggi.join(u'|').toStdString();
}

TEST_F(FinestreLibretti, UnSalvataggioFallitoTieneLaMisura) {
    FinestraLibretto f(stato, dialoghi, ini.get(), TipoLibretto::Misura);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    mostra(f);
    ASSERT_TRUE(f.consegna(2, 5));
    scrivi(f.casella(cm::Voce), t("SENZA"));
    riga(f, 0, "Muro", "2*3");
    EXPECT_TRUE(f.modificato());
    EXPECT_EQ(f.cifra(FinestraLibretto::PrezzoOfferto)->text(), QString());

    // Back to the key: Yes cannot store it ("Prezzo non offerto"); moving to another number keeps the
    // measurement and puts the key back.
    dialoghi.risposte = {true, true};
    f.casella(cm::Misura)->setFocus();
    scrivi(f.casella(cm::Misura), t("6"));
    EXPECT_EQ(dialoghi.messaggi.count(testiLibretti::prezzoNonOfferto), 2);
    EXPECT_EQ(box(f, cm::Misura)->text(), t("5"));
    EXPECT_EQ(f.modello()->cella(0, 2), t("2*3"));
    EXPECT_TRUE(f.modificato());
    // Closing: the same, the window stays open.
    dialoghi.risposte = {true};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.modello()->cella(0, 3), t("6,000"));
    // A hand-over is refused too, and the measurement stays.
    dialoghi.risposte = {true};
    EXPECT_FALSE(f.consegna(1, 1));
    EXPECT_EQ(box(f, cm::Voce)->text(), t("SENZA"));
    EXPECT_EQ(figure(TipoLibretto::Misura, 2, 5), "manca");
    // No lets it go.
    dialoghi.risposte = {false};
    EXPECT_TRUE(f.close());
    EXPECT_EQ(figure(TipoLibretto::Misura, 2, 5), "manca");
}

TEST_F(FinestreLibretti, MisuraACorpoConLaSuaVoce) {
    FinestraLibretto f(stato, dialoghi, ini.get(), TipoLibretto::Corpo);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    mostra(f);
    EXPECT_EQ(f.windowTitle(), t("Misurazioni contabilità a corpo"));
    EXPECT_EQ(f.casella(cm::CodiceSuppl), nullptr);
    ASSERT_TRUE(f.consegna(3, 1));
    // The section from its list, the code typed: the item's price is shown and the measurement saved.
    f.listaSezioni()->setCurrentIndex(0);
    Q_EMIT f.listaSezioni()->activated(0);
    scrivi(f.casella(cm::Voce), t("a.01"));
    EXPECT_EQ(f.cifra(FinestraLibretto::PrezzoOfferto)->text(), t("10,005"));
    EXPECT_EQ(f.casellaArticolo()->text(), t("1"));
    riga(f, 0, "Tetto", "2");
    dialoghi.risposte = {true};
    EXPECT_EQ(f.Memorizza(), FinestraLibretto::Esito::Salvato);
    EXPECT_EQ(figure(TipoLibretto::Corpo, 3, 1), "a.01|2|20.01|8");
    // Changing the item refreshes the price.
    scrivi(f.casella(cm::Voce), t("B.02"));
    EXPECT_EQ(f.cifra(FinestraLibretto::PrezzoOfferto)->text(), t("10,000"));
    EXPECT_EQ(f.cifra(FinestraLibretto::Importo)->text(), t("20,00"));

    dialoghi.risposte = {true};
    EXPECT_EQ(f.Memorizza(), FinestraLibretto::Esito::Salvato);

    // "Duplica misure": book 3 is the last; its measurement goes to book 4.
    dialoghi.risposte = {true, true, false, true};
    f.DuplicaMisure();
    EXPECT_EQ(figure(TipoLibretto::Corpo, 4, 1), "B.02|2|20|0");
    ASSERT_FALSE(dialoghi.messaggi.isEmpty());
    EXPECT_EQ(dialoghi.messaggi.back(), t("Copiate 1 misure nel libretto 4."));
    EXPECT_TRUE(dialoghi.domande.contains(t("Le 1 misure a corpo del libretto 3 saranno copiate nel libretto 4; nessuna "
                                            "misura sarà sovrascritta. Procedere?")));
    // The first free number of book 3 by a double-click on the number.
    QTest::mouseDClick(f.casella(cm::Misura), Qt::LeftButton);
    EXPECT_EQ(box(f, cm::Misura)->text(), t("2"));
}

TEST_F(FinestreLibretti, ConsultaCONT) {
    // Only lump-sum measurements, in book 3.
    QVariantList v = test::rigaMisura(3, 7, t("1"), t("A.01"));
    v[campi::libretto::Importo.indice()] = 12.5;
    v[campi::libretto::MdO.indice()] = 2.25;
    ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::LavoriACorpo, v));
    auto f = std::make_unique<FinestraConsultaCONT>(stato, dialoghi, ini.get(), nullptr, nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    mostra(*f);
    EXPECT_EQ(f->windowTitle(), t("CONT - ") + stato.CodiceLavoro);
    QStringList libretti;
    for (int i = 0; i < f->listaLibretti()->count(); ++i)
        libretti << f->listaLibretti()->itemText(i);
    EXPECT_EQ(libretti, (QStringList{t("1"), t("2"), t("3")}));
    EXPECT_EQ(f->listaLibretti()->currentText(), t("3"));
    EXPECT_EQ(f->modello()->rowCount(), 1); // measured works: none, the empty row only
    EXPECT_EQ(f->totaleLavori(), t("LAVORI = 0,00"));
    EXPECT_EQ(f->totaleManodopera(), t("MANODOPERA = 0,00"));

    f->listaTipi()->setCurrentIndex(1);
    Q_EMIT f->listaTipi()->activated(1);
    ASSERT_EQ(f->modello()->rowCount(), 2);
    EXPECT_EQ(f->modello()->cella(0, 1), t("7"));
    EXPECT_EQ(f->modello()->cella(0, 13), t("12,50"));
    EXPECT_EQ(f->totaleLavori(), t("LAVORI = 12,50"));
    f->casellaVoce()->setText(t(" b"));
    f->RicercaDocumenti();
    EXPECT_EQ(f->modello()->rowCount(), 1);
    f->casellaVoce()->setText(t("a' OR 'x'='x"));
    f->RicercaDocumenti();
    EXPECT_EQ(f->modello()->rowCount(), 1);
    f->casellaVoce()->clear();
    f->RicercaDocumenti();

    // Opening a row hands over its number; the empty last row the book's first free number.
    QSignalSpy richieste(f.get(), &FinestraConsultaCONT::misuraRichiesta);
    f->apriRiga(0);
    f->apriRiga(1);
    ASSERT_EQ(richieste.size(), 2);
    EXPECT_EQ(richieste[0][1].toInt(), 3);
    EXPECT_EQ(richieste[0][2].toLongLong(), 7);
    EXPECT_EQ(richieste[1][2].toLongLong(), 8);
    EXPECT_EQ(richieste[1][0].value<TipoLibretto>(), TipoLibretto::Corpo);

    // Each layout keeps the widths set by hand.
    f->griglia()->setColumnWidth(2, 333);
    f->listaTipi()->setCurrentIndex(0);
    Q_EMIT f->listaTipi()->activated(0);
    EXPECT_EQ(f->modello()->columnCount(), 20);
    f->griglia()->setColumnWidth(2, 222);
    f->listaTipi()->setCurrentIndex(1);
    Q_EMIT f->listaTipi()->activated(1);
    EXPECT_EQ(f->modello()->columnCount(), 18);
    EXPECT_NEAR(f->griglia()->columnWidth(2), 333, 1);
    f->close();
    EXPECT_TRUE(ini->leggiIntero(t("ConsultaCONT"), t("Corpo1")).has_value());
    EXPECT_TRUE(ini->leggiIntero(t("ConsultaCONT"), t("Misura1")).has_value());
    EXPECT_FALSE(ini->leggiIntero(t("ConsultaCONT"), t("Misura19")).has_value());
}

TEST_F(FinestreLibretti, AnalisiCopiaLaTabella) {
    for (int n : {1, 2}) {
        QVariantList v = test::rigaMisura(n, 1, t("1"), t("A.01"));
        v[campi::libretto::Quant.indice()] = 1.0;
        v[campi::libretto::Importo.indice()] = 10.0 * n;
        v[campi::libretto::MdO.indice()] = 1.0;
        v[campi::libretto::Codifica2.indice()] = t("f");
        ASSERT_TRUE(stato.DbLavoro->aggiungi(tabelle::LibrettoMisure, v));
    }
    stato.contratto.CodificaFinanziamento.imposta(1, 1, t("F"));
    FinestraAnalisi f(stato, dialoghi, ini.get(), nullptr);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    mostra(f);
    EXPECT_EQ(f.listaLibretti()->currentText(), QString()); // all books
    EXPECT_FALSE(f.findChild<QAction*>(t("Esporta"))->isEnabled());
    EXPECT_FALSE(f.findChild<QAction*>(t("Stampa"))->isEnabled());
    ASSERT_EQ(f.modello()->rowCount(), 3);
    f.Copia();
    EXPECT_EQ(QApplication::clipboard()->text(), t("Lib.\tSez\tVoce\tQuant.\tF(Imp)\tF(MdO)\t\r\n"
                                                   "1\t1\tA.01\t1,000\t10,00\t1,00\t\r\n"
                                                   "2\t1\tA.01\t1,000\t20,00\t1,00\t\r\n"
                                                   "\t\tTOTALI\t\t30,00\t2,00\t\r\n"));
    f.listaLibretti()->setCurrentIndex(2);
    Q_EMIT f.listaLibretti()->activated(2);
    EXPECT_EQ(f.modello()->rowCount(), 2);
    f.close();
    EXPECT_TRUE(ini->leggiIntero(t("Analisi0"), t("Misura0")).has_value());
}

} // namespace

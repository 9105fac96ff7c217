// The one-line input box tells a cancelled box from an empty answer.
#include "base/windows/InterazioneQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// chiediTesto blocks in a modal box, so each case first queues a zero-delay timer that fires
// inside the box's event loop, records its title, label and button texts, types the text and
// closes the box with OK, Annulla or Escape.
TEST(InterazioneQt, ChiediTestoDistingueAnnullaDaRispostaVuota) {
    enum class Chiusura { Ok, Annulla, Esc };
    struct Caso {
        const char* nome;
        const char* digitato;
        Chiusura chiusura;
        std::optional<QString> atteso;
    };
    // An empty text confirmed gives an optional holding an empty string; both ways of cancelling
    // give no value at all.
    const Caso casi[] = {
        {"testo confermato", "12,5", Chiusura::Ok, QStringLiteral("12,5")},
        {"vuoto confermato", "", Chiusura::Ok, QString()},
        {"annullato con il pulsante", "12,5", Chiusura::Annulla, std::nullopt},
        {"chiuso con Esc", "", Chiusura::Esc, std::nullopt},
    };
    QWidget finestra;
    lvx::InterazioneQt interazione(&finestra, {});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QString titolo, etichetta, ok, annulla;
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            titolo = dialogo->windowTitle();
            etichetta = dialogo->labelText();
            const auto* pulsanti = dialogo->findChild<QDialogButtonBox*>();
            ASSERT_NE(pulsanti, nullptr);
            ok = pulsanti->button(QDialogButtonBox::Ok)->text();
            annulla = pulsanti->button(QDialogButtonBox::Cancel)->text();
            dialogo->setTextValue(QString::fromUtf8(c.digitato));
            switch (c.chiusura) {
            case Chiusura::Ok:
                pulsanti->button(QDialogButtonBox::Ok)->click();
                break;
            case Chiusura::Annulla:
                pulsanti->button(QDialogButtonBox::Cancel)->click();
                break;
            case Chiusura::Esc:
                QTest::keyClick(dialogo, Qt::Key_Escape);
                break;
            }
        });
        // Asked through an lvx::Interazione reference, the way code that holds the base type calls
        // it.
        lvx::Interazione& domande = interazione;
        const std::optional<QString> r = domande.chiediTesto(QStringLiteral("Inserire percentuale"));
        EXPECT_EQ(r.has_value(), c.atteso.has_value());
        // Values are compared only when both sides hold one, since their presence was checked on
        // the line above.
        if (r && c.atteso) {
            EXPECT_EQ(*r, *c.atteso);
        }
        // These were captured by the timer, so if it never reached the box they stay empty and
        // these checks fail.
        EXPECT_EQ(titolo, QStringLiteral("LVX"));
        EXPECT_EQ(etichetta, QStringLiteral("Inserire percentuale"));
        EXPECT_EQ(ok, QStringLiteral("OK"));
        EXPECT_EQ(annulla, QStringLiteral("Annulla"));
    }
}

} // namespace

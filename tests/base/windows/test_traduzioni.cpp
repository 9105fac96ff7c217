// Qt's own buttons and dialogs speak Italian once the program has loaded Qt's translations.
#include "base/windows/TraduzioniQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(TraduzioniQt, IPulsantiStandardSonoInItaliano) {
    ASSERT_TRUE(lvx::caricaTraduzioniQt(*QApplication::instance()))
        << "traduzioni di Qt non installate (pacchetto qt6-translations-l10n)";
    QDialogButtonBox pulsanti(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(pulsanti.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sì"));
    EXPECT_EQ(pulsanti.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annulla"));
}

} // namespace

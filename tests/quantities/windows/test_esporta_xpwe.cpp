// "Esporta computo XPWE..." from the bill's hub: the file chosen (".xpwe" added when the name has no
// extension), an existing one replaced only when the user agrees, the counts and what is not carried told.
#include "base/FileIni.h"
#include "generatori/GeneratoreLavori.h"
#include "quantities/LettoreComputoXpwe.h"
#include "quantities/windows/FinestraConsultaLVX.h"
#include "state/FormatiLavoro.h"
#include "support/Archivi.h"
#include "support/InterazioneFinta.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

using namespace lvx;

namespace {

QString t(const char* testo) { return QString::fromUtf8(testo); }

TEST(EsportaXpwe, DalPannelloDelComputo) {
    test::CartellaTemporanea c;
    const QString percorso = c.percorso(t("J.LVX"));
    ASSERT_TRUE(generatori::generaLavoro(percorso, {80, 0, 5}));
    StatoProgramma stato;
    stato.DbLavoro = test::apri(percorso);
    ASSERT_TRUE(stato.DbLavoro);
    stato.CodiceLavoro = percorso;
    stato.formati = leggiFormatiLavoro(*stato.DbLavoro, {}).valoreOppure({}).value_or(FormatiNumerici{});
    test::InterazioneFinta dialoghi;
    FinestraConsultaLVX hub(stato, dialoghi, nullptr);
    auto* esporta = hub.findChild<QAction*>(t("EsportaXPWE"));
    ASSERT_TRUE(esporta);

    // The name proposed beside the job; the extension added to the one typed.
    dialoghi.file.push_back(c.percorso(t("Consegna")));
    esporta->trigger();
    ASSERT_EQ(dialoghi.richiesteFile.size(), 1);
    EXPECT_EQ(dialoghi.richiesteFile[0].cartellaIniziale, c.percorso(t("J.xpwe")));
    const QString file = c.percorso(t("Consegna.xpwe"));
    ASSERT_EQ(dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(dialoghi.messaggi[0].startsWith(t("Esportate in "))) << dialoghi.messaggi[0].toStdString();
    EXPECT_TRUE(dialoghi.messaggi[0].contains(t("80 righe di misura")));
    // The generated job has ten codings: those after the second are not carried, and the user is told.
    EXPECT_TRUE(dialoghi.messaggi[0].contains(t("Il file non riporta:")));
    QFile letto(file);
    const auto computo = leggiComputoXpwe(letto);
    ASSERT_TRUE(computo) << test::errore(computo);
    qsizetype righe = 0;
    for (const VoceComputoXpwe& v : computo->voci)
        righe += v.righe.size();
    EXPECT_EQ(righe, 80);

    // An existing file: kept when the user says no, replaced when yes.
    test::scriviFile(file, "vecchio");
    dialoghi.file.push_back(file);
    dialoghi.risposte.push_back(false);
    esporta->trigger();
    EXPECT_EQ(test::contenuto(file), QByteArray("vecchio"));
    EXPECT_TRUE(dialoghi.domande.last().contains(t("esiste già")));
    dialoghi.file.push_back(file);
    dialoghi.risposte.push_back(true);
    esporta->trigger();
    EXPECT_TRUE(test::contenuto(file).startsWith("<?xml"));
}

} // namespace

/*
 * Builds a modal grid editor for one of the job's tables, looked up by name. The grid definition
 * comes from the table and gets a title, a settings section, and read and save callbacks bound to
 * the archive. The window is then set read-only to match the archive and filled before it is
 * returned; apriTabelleLavoro runs it with exec().
 */
#include "quantities/windows/FinestraTabelleLavoro.h"

#include "input/windows/FinestraTabellaGriglia.h"
#include "input/windows/GrigliaModifica.h"
#include "quantities/TabelleLavoro.h"

namespace lvx {

std::unique_ptr<FinestraTabellaGriglia> creaTabelleLavoro(Archivio& lavoro, const QString& nome, Interazione& interazione,
                                                          FileIni* ini, QWidget* parent) {
    const TabellaLavoro* tabella = tabellaLavoro(nome);
    if (!tabella)
        return nullptr;
    auto d = FinestraTabellaGriglia::Definizione::da(*tabella);
    d.titolo = QStringLiteral("Tabelle LVX - ") + tabella->tabella->nome();
    if (lavoro.solaLettura())
        d.titolo += QStringLiteral(" (sola lettura)");
    d.sezioneIni = QStringLiteral("Tab_LVX_") + tabella->tabella->nome();
    // Both callbacks hold the archive by reference, so the window must not outlive lavoro.
    d.leggi = [&lavoro, tabella] { return LetturaTabella(lavoro, *tabella); };
    d.memorizza = [&lavoro, tabella](const QList<QStringList>& righe) { return MemorizzaTabella(lavoro, *tabella, righe); };
    auto finestra = std::make_unique<FinestraTabellaGriglia>(std::move(d), interazione, ini, parent);
    finestra->setObjectName(QStringLiteral("TabelleLVX"));
    // A job that cannot be written is shown as it is: nothing typed could be kept.
    finestra->modello()->impostaSolaLettura(lavoro.solaLettura());
    finestra->griglia()->impostaMenuRighe(!lavoro.solaLettura());
    if (!finestra->LetturaTabella())
        return nullptr;
    return finestra;
}

bool apriTabelleLavoro(Archivio& lavoro, const QString& nome, Interazione& interazione, FileIni* ini, QWidget* parent) {
    if (!tabellaLavoro(nome))
        return false;
    if (auto finestra = creaTabelleLavoro(lavoro, nome, interazione, ini, parent))
        finestra->exec();
    // True whenever nome names a table, even when the table could not be read and no window was
    // shown.
    return true;
}

} // namespace lvx

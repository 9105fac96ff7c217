/*
 * Builds and runs the grid editor of one price-list classification table. creaTabelleElenco fills
 * a FinestraTabellaGriglia definition from the table's description, puts the sections and groups
 * into the columns that choose from them, and reads the rows before the window is returned.
 * apriTabelleElenco shows it modally.
 */
#include "pricelist/windows/FinestraTabelleElenco.h"

#include "input/windows/FinestraTabellaGriglia.h"
#include "pricelist/TabelleElenco.h"

namespace lvx {

std::unique_ptr<FinestraTabellaGriglia> creaTabelleElenco(Archivio& elenco, const QString& nome,
                                                          const QStringList& sezioni, const QStringList& gruppi,
                                                          Interazione& interazione, FileIni* ini, QWidget* parent) {
    const TabellaElenco* tabella = tabellaElenco(nome);
    if (!tabella)
        return nullptr;
    auto d = FinestraTabellaGriglia::Definizione::da(*tabella);
    d.titolo = QStringLiteral("Tabelle EPU - ") + tabella->tabella->nome();
    for (int c = 0; c < d.colonne.size(); ++c) {
        // liste.value(c) gives a default value for a column beyond liste, so that column gets no
        // choices.
        if (tabella->liste.value(c) == ListaCodici::Sezioni)
            d.colonne[c].voci = sezioni;
        else if (tabella->liste.value(c) == ListaCodici::Gruppi)
            d.colonne[c].voci = gruppi;
    }
    d.sezioneIni = QStringLiteral("Tab_EPU_") + tabella->tabella->nome();
    // Both lambdas keep a reference to elenco, so the archive must outlive the window.
    d.leggi = [&elenco, tabella] { return LetturaTabella(elenco, *tabella); };
    d.memorizza = [&elenco, tabella](const QList<QStringList>& righe) { return MemorizzaTabella(elenco, *tabella, righe); };
    auto finestra = std::make_unique<FinestraTabellaGriglia>(std::move(d), interazione, ini, parent);
    finestra->setObjectName(QStringLiteral("TabelleEPU"));
    // A failed read returns no window, and the grid is never shown.
    if (!finestra->LetturaTabella())
        return nullptr;
    return finestra;
}

bool apriTabelleElenco(Archivio& elenco, const QString& nome, const QStringList& sezioni, const QStringList& gruppi,
                       Interazione& interazione, FileIni* ini, QWidget* parent) {
    // Only an unknown name gives false; a table that cannot be read still gives true.
    if (!tabellaElenco(nome))
        return false;
    if (auto finestra = creaTabelleElenco(elenco, nome, sezioni, gruppi, interazione, ini, parent))
        finestra->exec();
    return true;
}

} // namespace lvx

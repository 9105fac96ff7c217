#include "quantities/TabelleLavoro.h"

#include "input/SalvataggioGriglia.h"

#include <array>

namespace lvx {

namespace {

constexpr int bloccoMinimo = 1;

const std::array<TabellaLavoro, 3>& tutte() {
    // The block's description is cut by its editor to the 60 characters its field holds, so what is
    // typed is what is stored; section and group descriptions have 250.
    static const std::array<TabellaLavoro, 3> t{
        TabellaInGriglia::da(tabelle::Blocchi, "71117", "N.|Blocco|Descrizione|Importo|ID|",
                             {{"IOL", 2}, {"AOL", 60}, {"DOL", 14}, {"DOL", 14}}, {7, 50, 14, 8}),
        TabellaInGriglia::da(tabelle::SezioniLavoro, "7117", "N.|Sezione|Descrizione|ID|",
                             {{"AOL", 1}, {"AOL", 250}, {"DOL", 14}}, {8, 60, 8}),
        TabellaInGriglia::da(tabelle::GruppiLavoro, "7117", "N.|Gruppo|Descrizione|ID|",
                             {{"AOL", 1}, {"AOL", 250}, {"DOL", 14}}, {8, 60, 8}),
    };
    return t;
}

} // namespace

const TabellaLavoro* tabellaLavoro(QStringView nome) { return tabellaPerNome(tutte(), nome); }

Risultato<QList<QStringList>> LetturaTabella(Archivio& lavoro, const TabellaLavoro& tabella) {
    return tabella.leggi(lavoro);
}

Risultato<void> MemorizzaTabella(Archivio& lavoro, const TabellaLavoro& tabella, const QList<QStringList>& righe) {
    SalvataggioGriglia salvataggio = tabella.salvataggio();
    if (tabella.tabella == &tabelle::Blocchi)
        salvataggio.impostaControllo([](Archivio&, const QStringList&, const QVariantList& valori) -> Risultato<void> {
            const double blocco = valori.value(campi::blocchi::Blocco.indice()).toDouble();
            // The grid's editor takes two digits; a larger block another program stored stays valid.
            if (blocco < bloccoMinimo || blocco != static_cast<int>(blocco))
                return Errore{Errore::ErroreGenerico,
                              QStringLiteral("il blocco deve essere un numero intero non minore di %1.").arg(bloccoMinimo)};
            return {};
        });
    const auto salvato = salvataggio.MemorizzaTabella(lavoro, righe);
    if (!salvato)
        return salvato.errore();
    return {};
}

} // namespace lvx

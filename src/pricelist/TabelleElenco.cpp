/*
 * Describes the four editable tables of the price list (sections, groups, chapters and item types)
 * as grids, and reads and saves them through those descriptions. Saving adds a check on each row:
 * a code in a column tied to the sections or groups list must name an existing record. That check
 * runs before the grid saver writes the rows.
 */
#include "pricelist/TabelleElenco.h"

#include "input/CampiInput.h"
#include "input/SalvataggioGriglia.h"

#include <array>

namespace lvx {

namespace {

TabellaElenco crea(TabellaInGriglia tabella, QList<ListaCodici> liste) { return {std::move(tabella), std::move(liste)}; }

using L = ListaCodici;

const std::array<TabellaElenco, 4>& tutte() {
    // Built once, on first use. Each liste has one entry per column pair given, and on save entry
    // c is checked against cell c of the row.
    static const std::array<TabellaElenco, 4> t{
        crea(TabellaInGriglia::da(tabelle::Sezioni, "7117", "N.|Sezione|Descrizione|ID|",
                                  {{"AOL", 1}, {"AOL", 250}, {"DOL", 14}}),
             {L::Nessuna, L::Nessuna, L::Nessuna}),
        crea(TabellaInGriglia::da(tabelle::Gruppi, "7117", "N.|Gruppo|Descrizione|ID|",
                                  {{"AOL", 1}, {"AOL", 250}, {"DOL", 14}}),
             {L::Nessuna, L::Nessuna, L::Nessuna}),
        crea(TabellaInGriglia::da(tabelle::Capitoli, "71117", "N.|Sezione|Capitolo|Descrizione|ID|",
                                  {{"AOL", 1}, {"AOL", 20}, {"AOL", 250}, {"DOL", 14}}),
             {L::Sezioni, L::Nessuna, L::Nessuna, L::Nessuna}),
        crea(TabellaInGriglia::da(tabelle::Tipi, "71117747", "N.|Sezione|Tipo|Descrizione|Sic.|Manodopera|Gruppo|ID|",
                                  {{"AOL", 1}, {"AOL", 20}, {"AOL", 250}, {"SOL", 7}, {"SOL", 7}, {"AOL", 1}, {"DOL", 14}}),
             {L::Sezioni, L::Nessuna, L::Nessuna, L::Nessuna, L::Nessuna, L::Gruppi, L::Nessuna}),
    };
    return t;
}

// A code chosen in a column must name a record of its table.
Risultato<void> codiceEsistente(Archivio& archivio, const TabellaSchema& tabella, const QString& codice,
                                const char* cosa) {
    // A blank code is accepted, so only a code actually written must exist.
    if (codice.trimmed().isEmpty())
        return {};
    // A failed lookup passes on the archive's error, while a lookup that finds no record gives a
    // message naming the code and the table.
    const auto trovato = archivio.cerca(tabella, {codice});
    if (!trovato)
        return trovato.errore();
    if (!*trovato)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("%1 '%2' non è nella tabella '%3'.").arg(QString::fromUtf8(cosa), codice, tabella.nome())};
    return {};
}

} // namespace

const TabellaElenco* tabellaElenco(QStringView nome) { return tabellaPerNome(tutte(), nome); }

Risultato<QList<QStringList>> LetturaTabella(Archivio& archivio, const TabellaElenco& tabella) {
    return tabella.leggi(archivio);
}

Risultato<void> MemorizzaTabella(Archivio& archivio, const TabellaElenco& tabella, const QList<QStringList>& righe) {
    SalvataggioGriglia salvataggio = tabella.salvataggio();
    // The check runs on the cells of each row. celle.value gives an empty text for a missing cell,
    // which codiceEsistente accepts.
    salvataggio.impostaControllo([&](Archivio& a, const QStringList& celle, const QVariantList&) -> Risultato<void> {
        for (int c = 0; c < tabella.liste.size(); ++c) {
            if (tabella.liste[c] == ListaCodici::Sezioni)
                if (auto ok = codiceEsistente(a, tabelle::Sezioni, celle.value(c), "La sezione"); !ok)
                    return ok;
            if (tabella.liste[c] == ListaCodici::Gruppi)
                if (auto ok = codiceEsistente(a, tabelle::Gruppi, celle.value(c), "Il gruppo"); !ok)
                    return ok;
        }
        return {};
    });
    // An error from the save is passed on; a successful save returns no value.
    const auto salvato = salvataggio.MemorizzaTabella(archivio, righe);
    if (!salvato)
        return salvato.errore();
    return {};
}

} // namespace lvx

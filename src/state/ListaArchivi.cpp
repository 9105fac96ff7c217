/*
 * Supplies the F3 archive list: the slots it shows, what choosing one does, a table read for the
 * browser, and the price-list files of a folder. Price-list slots are checked against the schema's
 * price-list layout, because the list itself is chosen only after the slot.
 */
#include "state/ListaArchivi.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "state/StatoProgramma.h"

#include <QDir>

namespace lvx {

AzioneListaArchivi azioneListaArchivi(int slot, bool lavoroAperto) {
    if (slotTabelle::eDiElenco(slot))
        return AzioneListaArchivi::SceltaElenco;
    return lavoroAperto ? AzioneListaArchivi::ConsultaLavoro : AzioneListaArchivi::Nessuna;
}

QList<VoceListaArchivi> vociListaArchivi(const StatoProgramma& stato, Archivio* lavoro) {
    QList<VoceListaArchivi> voci;
    // Slot 0 and slots above 9 are never listed. An empty slot name is skipped, as are names no
    // archive has, such as "Descrizioni".
    for (int slot = slotTabelle::primoElenco; slot <= slotTabelle::ultimoListaArchivi; ++slot) {
        const QString& nome = stato.NomiTabelle[slot];
        if (nome.isEmpty())
            continue;
        bool esiste = false;
        if (slotTabelle::eDiElenco(slot)) {
            for (const DefinizioneTabella& t : schema::tabelleElenco())
                esiste = esiste || t.nome.compare(nome, Qt::CaseInsensitive) == 0;
        } else {
            // A failed table check counts as a missing table, so the slot is left out.
            esiste = lavoro && lavoro->haTabella(nome).valoreOppure(false);
        }
        if (esiste)
            voci << VoceListaArchivi{slot, nome};
    }
    return voci;
}

Risultato<TabellaConsultata> leggiPerConsultazione(Archivio& archivio, const QString& tabella, int massimoRighe) {
    auto definizione = archivio.struttura(tabella);
    if (!definizione)
        return definizione.errore();
    // The definition's name is used, so the read goes to the table under the archive's own name.
    auto righe = archivio.leggiTabella(definizione->nome, massimoRighe);
    if (!righe)
        return righe.errore();
    return TabellaConsultata{std::move(*definizione), std::move(*righe)};
}

QStringList elenchiNellaCartella(const QString& cartella) {
    QStringList nomi;
    const QStringList tutti = QDir(cartella).entryList(QDir::Files | QDir::Readable);
    for (const QString& n : tutti)
        if (n.endsWith(QLatin1String(".epu"), Qt::CaseInsensitive))
            nomi << n;
    // Sorted by name without regard to case, the same on every machine whatever its locale.
    std::sort(nomi.begin(), nomi.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal apart from case fall back to a case-sensitive comparison, so their order is
        // fixed. For example, "A.EPU" sorts before "a.epu".
        return c != 0 ? c < 0 : a < b;
    });
    return nomi;
}

} // namespace lvx

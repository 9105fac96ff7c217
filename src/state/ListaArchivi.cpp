#include "state/ListaArchivi.h"

#include "archive/Archivio.h"
#include "archive/Schema.h"
#include "state/StatoProgramma.h"

#include <QDir>

namespace lvx {

AzioneListaArchivi azioneListaArchivi(int slot, bool lavoroAperto) {
    if (slot >= 1 && slot <= 4)
        return AzioneListaArchivi::SceltaElenco;
    return lavoroAperto ? AzioneListaArchivi::ConsultaLavoro : AzioneListaArchivi::Nessuna;
}

QList<VoceListaArchivi> vociListaArchivi(const StatoProgramma& stato, Archivio* lavoro) {
    QList<VoceListaArchivi> voci;
    for (int slot = 1; slot <= 9 && slot < static_cast<int>(stato.NomiTabelle.size()); ++slot) {
        const QString& nome = stato.NomiTabelle[slot];
        if (nome.isEmpty())
            continue;
        bool esiste = false;
        if (slot <= 4) {
            for (const DefinizioneTabella& t : schema::tabelleElenco())
                esiste = esiste || t.nome.compare(nome, Qt::CaseInsensitive) == 0;
        } else {
            esiste = lavoro && lavoro->haTabella(nome);
        }
        if (esiste)
            voci << VoceListaArchivi{slot, nome};
    }
    return voci;
}

std::optional<QString> queryConsultazione(Archivio& archivio, const QString& tabella, Errore* errore) {
    const auto t = archivio.struttura(tabella);
    if (!t) {
        if (errore)
            *errore = archivio.ultimoErrore();
        return std::nullopt;
    }
    const auto quota = quotaIdentificatore;
    QStringList ordine;
    for (const QString& k : t->chiave)
        ordine << quota(k);
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2")
        .arg(quota(t->nome), ordine.isEmpty() ? QStringLiteral("rowid") : ordine.join(QStringLiteral(", ")));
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
        return c != 0 ? c < 0 : a < b;
    });
    return nomi;
}

} // namespace lvx

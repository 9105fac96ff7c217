#include "pricelist/TabelleElenco.h"

#include "input/CampiInput.h"
#include "input/SalvataggioGriglia.h"

#include <array>

namespace lvx {

namespace {

ColonnaGriglia colonna(const char* tag, int lunghezza) {
    ColonnaGriglia c;
    c.tag = QString::fromLatin1(tag);
    c.lunghezza = lunghezza;
    return c;
}

TabellaElenco crea(const TabellaSchema& tabella, const char* allineamenti, const char* intestazioni,
                   QList<ColonnaGriglia> colonne, QList<ListaCodici> liste) {
    QString allineamentiIntestazioni(static_cast<qsizetype>(qstrlen(allineamenti)), QLatin1Char('4'));
    return {&tabella,
            LayoutGriglia::da(QString::fromLatin1(allineamenti), allineamentiIntestazioni,
                              QString::fromLatin1(intestazioni)),
            std::move(colonne), std::move(liste)};
}

using L = ListaCodici;

const std::array<TabellaElenco, 4>& tutte() {
    static const std::array<TabellaElenco, 4> t{
        crea(tabelle::Sezioni, "7117", "N.|Sezione|Descrizione|ID|",
             {colonna("AOL", 1), colonna("AOL", 250), colonna("DOL", 14)}, {L::Nessuna, L::Nessuna, L::Nessuna}),
        crea(tabelle::Gruppi, "7117", "N.|Gruppo|Descrizione|ID|",
             {colonna("AOL", 1), colonna("AOL", 250), colonna("DOL", 14)}, {L::Nessuna, L::Nessuna, L::Nessuna}),
        crea(tabelle::Capitoli, "71117", "N.|Sezione|Capitolo|Descrizione|ID|",
             {colonna("AOL", 1), colonna("AOL", 20), colonna("AOL", 250), colonna("DOL", 14)},
             {L::Sezioni, L::Nessuna, L::Nessuna, L::Nessuna}),
        crea(tabelle::Tipi, "71117747", "N.|Sezione|Tipo|Descrizione|Sic.|Manodopera|Gruppo|ID|",
             {colonna("AOL", 1), colonna("AOL", 20), colonna("AOL", 250), colonna("SOL", 7), colonna("SOL", 7),
              colonna("AOL", 1), colonna("DOL", 14)},
             {L::Sezioni, L::Nessuna, L::Nessuna, L::Nessuna, L::Nessuna, L::Gruppi, L::Nessuna}),
    };
    return t;
}

// A code chosen in a column must name a record of its table.
Risultato<void> codiceEsistente(Archivio& archivio, const TabellaSchema& tabella, const QString& codice,
                                const char* cosa) {
    if (codice.trimmed().isEmpty())
        return {};
    const auto trovato = archivio.cerca(tabella, {codice});
    if (!trovato)
        return trovato.errore();
    if (!*trovato)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("%1 '%2' non è nella tabella '%3'.").arg(QString::fromUtf8(cosa), codice, tabella.nome())};
    return {};
}

} // namespace

const TabellaElenco* tabellaElenco(QStringView nome) {
    for (const TabellaElenco& t : tutte())
        if (nome.compare(t.tabella->nome(), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

Risultato<QList<QStringList>> LetturaTabella(Archivio& archivio, const TabellaElenco& tabella) {
    return righeDellaTabella(archivio, *tabella.tabella, tagDelleColonne(tabella.colonne), {QStringLiteral("ID")});
}

Risultato<void> MemorizzaTabella(Archivio& archivio, const TabellaElenco& tabella, const QList<QStringList>& righe) {
    SalvataggioGriglia salvataggio = SalvataggioGriglia::inOrdineDiCampo(*tabella.tabella, tagDelleColonne(tabella.colonne));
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
    const auto salvato = salvataggio.MemorizzaTabella(archivio, righe);
    if (!salvato)
        return salvato.errore();
    return {};
}

} // namespace lvx

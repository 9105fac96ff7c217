#include "quantities/TabelleLavoro.h"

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

// Data centred vertically, the row number and the numbers on the right, headings centred.
TabellaLavoro crea(const TabellaSchema& tabella, const char* allineamenti, const char* intestazioni,
                   QList<ColonnaGriglia> colonne, QList<int> larghezze) {
    const QString centrate(static_cast<qsizetype>(qstrlen(allineamenti)), QLatin1Char('4'));
    return {&tabella,
            LayoutGriglia::da(QString::fromLatin1(allineamenti), centrate, QString::fromLatin1(intestazioni)),
            std::move(colonne), std::move(larghezze)};
}

constexpr int bloccoMinimo = 1;
constexpr int bloccoMassimo = 99;

const std::array<TabellaLavoro, 3>& tutte() {
    // The block's description is cut by its editor to the 60 characters its field holds, so what is
    // typed is what is stored; section and group descriptions have 250.
    static const std::array<TabellaLavoro, 3> t{
        crea(tabelle::Blocchi, "71117", "N.|Blocco|Descrizione|Importo|ID|",
             {colonna("IOL", 2), colonna("AOL", 60), colonna("DOL", 14), colonna("DOL", 14)}, {7, 50, 14, 8}),
        crea(tabelle::SezioniLavoro, "7117", "N.|Sezione|Descrizione|ID|",
             {colonna("AOL", 1), colonna("AOL", 250), colonna("DOL", 14)}, {8, 60, 8}),
        crea(tabelle::GruppiLavoro, "7117", "N.|Gruppo|Descrizione|ID|",
             {colonna("AOL", 1), colonna("AOL", 250), colonna("DOL", 14)}, {8, 60, 8}),
    };
    return t;
}

} // namespace

const TabellaLavoro* tabellaLavoro(QStringView nome) {
    for (const TabellaLavoro& t : tutte())
        if (nome.compare(t.tabella->nome(), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

Risultato<QList<QStringList>> LetturaTabella(Archivio& lavoro, const TabellaLavoro& tabella) {
    return righeDellaTabella(lavoro, *tabella.tabella, tagDelleColonne(tabella.colonne), {QStringLiteral("ID")});
}

Risultato<void> MemorizzaTabella(Archivio& lavoro, const TabellaLavoro& tabella, const QList<QStringList>& righe) {
    SalvataggioGriglia salvataggio = SalvataggioGriglia::inOrdineDiCampo(*tabella.tabella, tagDelleColonne(tabella.colonne));
    if (tabella.tabella == &tabelle::Blocchi)
        salvataggio.impostaControllo([](Archivio&, const QStringList&, const QVariantList& valori) -> Risultato<void> {
            const double blocco = valori.value(campi::blocchi::Blocco.indice()).toDouble();
            if (blocco < bloccoMinimo || blocco > bloccoMassimo || blocco != static_cast<int>(blocco))
                return Errore{Errore::ErroreGenerico, QStringLiteral("il blocco deve essere un numero intero da %1 a %2.")
                                                          .arg(bloccoMinimo)
                                                          .arg(bloccoMassimo)};
            return {};
        });
    const auto salvato = salvataggio.MemorizzaTabella(lavoro, righe);
    if (!salvato)
        return salvato.errore();
    return {};
}

} // namespace lvx

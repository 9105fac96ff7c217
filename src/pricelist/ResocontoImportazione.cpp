/*
 * Builds the labelled counts of an import report, the archive name proposed for the imported list,
 * and the label of each kind of flagged row.
 */
#include "pricelist/ImportazioneElenco.h"

#include "base/Percorsi.h"

// What windows and the command line show of an import: its counts, the names of its reports, the name
// proposed for the new archive.
namespace lvx {

// Returns label and count pairs in a fixed display order, each count taken directly from the
// report.
QList<std::pair<QString, qint64>> conteggiImportazione(const ResocontoImportazione& r) {
    return {
        {QStringLiteral("Righe lette"), r.righeLette},
        {QStringLiteral("Intestazioni"), r.intestazioni},
        {QStringLiteral("Voci lette"), r.vociLette},
        {QStringLiteral("Voci importabili"), r.vociImportabili},
        {QStringLiteral("Scartate"), r.scartate},
        {QStringLiteral("Duplicati"), r.duplicati},
        {QStringLiteral("Codici troppo lunghi"), r.codiciLunghi},
        {QStringLiteral("Numeri dubbi"), r.numeriDubbi},
        {QStringLiteral("Sezioni"), r.sezioni},
        {QStringLiteral("Tipi e capitoli"), r.tipi},
        {QStringLiteral("Descrizioni di famiglie e voci"), r.famiglie},
    };
}

// The proposed name comes from nomeNuovoArchivio with the file path and the ".EPU" extension.
QString nomeNuovoElenco(const QString& file) { return nomeNuovoArchivio(file, QStringLiteral(".EPU")); }

// NumeroDubbio leaves the switch and reaches the final return, and so does any value the cases do
// not list.
QString nomeGenere(Segnalazione::Genere genere) {
    switch (genere) {
    case Segnalazione::Genere::Scarto:
        return QStringLiteral("Scartata");
    case Segnalazione::Genere::Duplicato:
        return QStringLiteral("Duplicato");
    case Segnalazione::Genere::CodiceLungo:
        return QStringLiteral("Codice troppo lungo");
    case Segnalazione::Genere::NumeroDubbio:
        break;
    }
    return QStringLiteral("Numero dubbio");
}

} // namespace lvx

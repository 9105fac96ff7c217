#pragma once

#include "base/Risultato.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>

class QIODevice;

// An XPWE bill read whole, as the file holds it: the general data, the price list's chapters and the
// bill's categories, the price list (EPItem), the bill's items (VCItem) with their measurement rows
// (RGItem). The elements are found by name wherever they stand and in whatever order (the bill may come
// before the price list); anything else is passed over. Nothing is linked or converted here: the import
// links the IDs once everything is read, and reads the texts as numbers, codes and expressions.

namespace lvx {

// An element with its attribute ID and the texts of its children by name (a repeated child: the last).
struct ElementoXpwe {
    QString id;
    qint64 riga = 0; // the line where it begins
    QHash<QString, QString> campi;

    // A child's text without the blanks around it ("" when absent).
    QString campo(QLatin1String nome) const { return campi.value(nome).trimmed(); }
    // A child's text as written (descriptions keep their lines).
    QString testo(QLatin1String nome) const { return campi.value(nome); }
};

struct VoceComputoXpwe {
    ElementoXpwe voce;
    QList<ElementoXpwe> righe; // its RGItem, in file order
};

struct ComputoXpwe {
    ElementoXpwe datiGenerali;         // PweDGDatiGenerali: Oggetto, Comune, Provincia, Committente, ...
    ElementoXpwe configurazioneNumeri; // PweDGConfigNumeri: "W.D|F" per quantity kind
    std::array<QList<ElementoXpwe>, 3> capitoli;  // the price list's super-chapters, chapters, sub-chapters
    std::array<QList<ElementoXpwe>, 3> categorie; // the bill's super-categories, categories, sub-categories
    QList<ElementoXpwe> elenco;        // EPItem, in file order
    QList<VoceComputoXpwe> voci;       // VCItem, in file order
    int analisiPrezzi = 0;             // price analyses met (PweEPAnalisi): not carried
    int righeFuoriVoce = 0;            // RGItem outside any VCItem: not carried
    QString codifica;                  // "UTF-8" or "Windows-1252" as found
};

// Reads the whole file (open or closed; it is opened for reading). A broken or truncated file gives the
// error with its line; entities are never expanded and no other file is opened (FlussoXml). avanzamento,
// when given, is told now and then the bytes read and the file's size; answering false stops the read
// (error Annullato).
Risultato<ComputoXpwe> leggiComputoXpwe(QIODevice& file,
                                        const std::function<bool(qint64 letti, qint64 totale)>& avanzamento = {});

// An XPWE Flags text as bits (0 when empty or not a whole number).
qint64 flagsXpwe(const QString& testo);

// The bit of an EPItem's Flags that marks a safety cost.
inline constexpr qint64 flagSicurezzaXpwe = 134217728;

} // namespace lvx

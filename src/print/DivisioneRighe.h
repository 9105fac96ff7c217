#pragma once

#include "print/CarattereStampa.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace lvx::stampa {

// Break characters of the paragraph printer and of the measurement-expression printer.
inline constexpr QByteArrayView separatoriParole = " ";
inline constexpr QByteArrayView separatoriEspressione = " /*-+";

struct RigaDivisa {
    QString testo;
    bool ultima = false; // the last line of its paragraph
    bool operator==(const RigaDivisa&) const = default;
};

// A line as it was measured, in Windows-1252: the bytes stay valid until the next line is asked for.
struct RigaCodificata {
    QByteArrayView testo;
    bool ultima = false;
    qint64 unita = 0; // its width in 1/1000 em
};

// The one line-breaking routine of the report printers: the paragraph printer, the line counter and
// the expression printer all take their lines from it, so a count always equals the lines printed.
//
// The text is cut into paragraphs at each line end (CR LF, or a lone CR or LF); a line end closing the
// text opens no further paragraph. Each paragraph gets a one-blank indent. A line grows break by break
// (a break is after one of the break characters) while the text before the break is strictly narrower
// than the width; when the next piece does not fit, the line so far is handed out and the rest, less
// its leading blanks, starts the next line. The end of the paragraph is a break like the others, so a
// last word that does not fit goes to a line of its own. A word wider than a whole line is cut inside,
// as many characters as fit and at least one, so every line takes something and the breaking always
// ends.
class DivisioneRighe {
public:
    // larghezza: the available width in twips, measured in the given font.
    DivisioneRighe(const QString& testo, double larghezza, const CarattereStampa& carattere,
                   QByteArrayView separatori = separatoriParole);

    // The next line, or nullopt when the text is used up.
    std::optional<RigaDivisa> prossima();
    // The same line in the code page it was measured in, for the printers that write it as it is.
    std::optional<RigaCodificata> prossimaCodificata();

    // What has not been handed out: the rest of the paragraph under way, followed by CR LF and the
    // following paragraphs; only the following paragraphs when no paragraph is under way (the whole text
    // before the first line). Given back to the printer it resumes with a new indent.
    QString resto() const;

    // Every line of a text at once.
    static QList<RigaDivisa> tutte(const QString& testo, double larghezza, const CarattereStampa& carattere,
                                   QByteArrayView separatori = separatoriParole);

private:
    bool caricaParagrafo();
    // Width in twips of paragrafo_[da, a).
    double larghezza(qsizetype da, qsizetype a) const {
        return carattere_.larghezzaUnita(somme_[a] - somme_[da]);
    }
    qsizetype separatoreDa(qsizetype posizione) const;
    RigaCodificata consegna(qsizetype fine, bool ultima);

    QString testo_;
    qsizetype seguito_ = 0; // where the paragraphs not yet begun start in testo_
    double disponibile_;
    CarattereStampa carattere_;
    metriche::LarghezzeStile misura_;
    std::array<bool, 256> separatore_{}; // by byte: a break comes after it
    int unicoSeparatore_ = -1;           // the break character when there is only one, else -1
    qsizetype prossimoCR_ = -1;          // the next CR and LF in testo_ from seguito_ on (size: none;
    qsizetype prossimoLF_ = -1;          // -1: not looked for yet)

    bool inCorso_ = false; // a paragraph is under way
    QByteArray paragrafo_; // the paragraph under way with its indent, in Windows-1252
    // somme_[i]: width of paragrafo_[0, i) in 1/1000 em. Its room only grows and is never cleared:
    // every element used is written first.
    std::unique_ptr<qint64[]> somme_;
    qsizetype spazioSomme_ = 0;
    qsizetype inizio_ = 0; // start of the next line in paragrafo_
};

} // namespace lvx::stampa

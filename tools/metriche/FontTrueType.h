#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace lvx::metriche::strumento {

// The few numbers of a TrueType font that the metrics tables need, read straight from the font's
// tables (head, hhea, hmtx, OS/2, cmap), so the generator needs no font engine and gives the same
// numbers on every machine.
class FontTrueType {
public:
    static std::optional<FontTrueType> apri(const QString& percorso, QString* errore);

    int unitaPerEm() const { return unitaPerEm_; }
    // Windows ascent and descent (OS/2 usWinAscent, usWinDescent): what the text height of the
    // measuring device is made of.
    int ascendenteWin() const { return ascendenteWin_; }
    int discendenteWin() const { return discendenteWin_; }
    // Advance of the glyph the font draws for a Unicode character; the .notdef glyph's advance when the
    // font has no glyph for it (as a renderer would draw it).
    int avanzamento(char16_t carattere) const;

private:
    int avanzamentoGlifo(int glifo) const;

    int unitaPerEm_ = 0;
    int ascendenteWin_ = 0;
    int discendenteWin_ = 0;
    QList<int> avanzamenti_;     // by glyph, for the first numberOfHMetrics glyphs
    QHash<char16_t, int> glifi_; // Unicode BMP character -> glyph (cmap 3,1 format 4)
};

// Widths by code of a Type 1 font's metric file (lines "C code ; WX width ; N name ; ...").
std::optional<QHash<int, int>> leggiAfm(const QString& percorso, QString* errore);

} // namespace lvx::metriche::strumento

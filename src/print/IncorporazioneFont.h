#pragma once

#include "base/Risultato.h"
#include "print/MetricheTesto.h"

#include <QByteArray>
#include <array>
#include <QList>
#include <QString>
#include <QStringList>

namespace lvx::pdf {

// What the PDF writer embeds of the fonts it draws with: the Liberation faces the program depends on
// (metric-compatible with the families the page layout measures), cut down by HarfBuzz's subsetter to
// the glyphs a document uses, with the map back to Unicode that lets text be searched and copied.

// The TrueType file of a family and style: Liberation Sans, Sans Narrow, Serif or Mono (Arial, Arial
// Narrow, Times New Roman, Courier New) from Debian's fonts-liberation. A missing file is an error that
// names it and the package that provides it, never a silent change of font.
struct FileFont {
    QString percorso;
    QByteArray nomePostScript; // "LiberationSans-Bold"
};
// cartelle: where to look (Debian's folders of fonts-liberation and fonts-liberation2 when empty).
Risultato<FileFont> fileFontLiberation(metriche::Famiglia famiglia, metriche::Stile stile,
                                       const QStringList& cartelle = {});

// The font program of percorso reduced to the glyphs of the given Unicode characters (and the glyph
// .notdef), its character map kept for them.
Risultato<QByteArray> sottoinsiemeFont(const QString& percorso, const QList<char32_t>& caratteri);

// The six capital letters that name a subset ("ABCDEF+LiberationSans"): the same face and characters
// always give the same tag, different ones almost always a different tag.
QByteArray etichettaSottoinsieme(QByteArrayView nome, const QList<char32_t>& caratteri);

// The /ToUnicode CMap of a one-byte font: each code used and the character it stands for.
struct CodiceUnicode {
    int codice;
    char32_t carattere;
};
QByteArray cmapToUnicode(const QList<CodiceUnicode>& codici);

// The face the Symbol family is drawn from: DejaVu Sans (Debian's fonts-dejavu-core), which holds its
// Greek letters, signs and arrows. A missing file is an error naming it and its package.
Risultato<FileFont> fileFontSimboli(const QStringList& cartelle = {});

// A subset for a symbolic TrueType font (no /Encoding): the glyphs of the codes' characters, reached
// through a Microsoft Symbol (3,0) character map from 0xF000 + code, the map PDF readers use for such a
// font; a character the face lacks is drawn as U+FFFD, the replacement character, rather than as
// nothing. The advance width of each code (1/1000 em) comes with it, for the font's /Widths.
struct SottoinsiemeSimbolico {
    QByteArray programma;
    std::array<int, 256> larghezze{};
};
Risultato<SottoinsiemeSimbolico> sottoinsiemeSimbolico(const QString& percorso, const QList<CodiceUnicode>& codici);

} // namespace lvx::pdf

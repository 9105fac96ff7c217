#pragma once

#include <QString>
#include <QStringList>

namespace lvx::test {

// The PDF/A-2b rules the program's PDF writer keeps, checked with qpdf (the file's objects as JSON and
// its structure), pdffonts and the font programs themselves (read with HarfBuzz): each rule broken is
// one line of the result, empty when the file keeps them all.
// - the header "%PDF-1.n" (n at most 7) and a comment of at least four bytes above 127 after it;
// - qpdf --check finds nothing; the trailer has an /ID and no /Encrypt;
// - the catalog's /Metadata is an uncompressed XMP stream declaring pdfaid:part 2 and conformance B,
//   and its /OutputIntents hold a GTS_PDFA1 intent with its ICC profile;
// - every font is embedded and has a /ToUnicode map (pdffonts); every TrueType font's /Widths agree
//   with its program's advance widths (within one unit) for every code its program has a glyph for;
// - no key PDF/A forbids or that makes transparency: /Encrypt, /JS, /JavaScript, /AA, /SMask, /Group,
//   /OPI, /PS, /Alternates, /TR, the LZW filter.
QStringList violazioniPdfA(const QString& percorso);

} // namespace lvx::test

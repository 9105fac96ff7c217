#pragma once

#include <QByteArray>
#include <QString>

// Checks of a PDF file with the tools a reader would use: qpdf for its structure and streams, poppler
// for its text and information dictionary.
namespace lvx::test {

// What "qpdf --check" says about the file when it finds an error or a warning; empty when it finds
// neither.
QString problemiPdf(const QString& percorso);

// The text pdftotext reads from the file (UTF-8), with the raw option so that words come in the order
// they were drawn. Empty when the tool fails.
QString testoPdf(const QString& percorso);

// Words with their boxes in points ("pdftotext -bbox"): the first word equal to parola, or an empty
// box when there is none.
struct RiquadroParola {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool trovata = false;
};
RiquadroParola riquadroParola(const QString& percorso, const QString& parola);

// One field of "pdfinfo" ("Title", "Pages", ...), empty when missing.
QString campoInfo(const QString& percorso, const QString& campo);

// The file's bytes with every stream uncompressed and every object out of its object stream (qpdf), for
// tests that look for the operators and dictionaries the writer put in its pages. Empty when qpdf fails.
QByteArray pdfDecompresso(const QString& percorso);

// The decoded data of a stream object ("qpdf --show-object=N --filtered-stream-data").
QByteArray datiOggetto(const QString& percorso, int oggetto);

} // namespace lvx::test

#pragma once

#include "base/Risultato.h"

#include <QString>

namespace lvx::pdf {
class clsPDFCreator;
}

namespace lvx {
class FileIni;
}

namespace lvx::stampa {

class SpoolStampa;

// The logo placed by the pages' picture records: "at_logo.bmp" in the program's folder.
QString fileLogo(const QString& cartellaProgramma);

// `EsportaPDF`: writes pages prima to ultima (1-based) of a closed report into the PDF file (its name
// from nomePdf, Anteprima.h): an A4 document in centimetres with the export's fonts (Times New Roman,
// Arial, Arial Narrow, Courier New and Symbol in four styles each, embedded with the glyphs the pages
// use) and
// the logo as image "Img1" when its file exists. An existing file of the same name is replaced; on
// failure no file is left half-written and an older file stays as it was. Opening the file in a viewer
// is left to the window.
// With pdfA the file is PDF/A-2b (see clsPDFCreator::setPdfA).
Esito EsportaPDF(const SpoolStampa& spool, int prima, int ultima, const QString& nomeFile,
                 const QString& fileLogo, pdf::clsPDFCreator& pdf, bool pdfA = true);
// The same with a writer of its own.
Esito EsportaPDF(const SpoolStampa& spool, int prima, int ultima, const QString& nomeFile,
                 const QString& fileLogo, bool pdfA = true);

// Whether the settings want PDF/A (section "Main", key "PDFA"; only 0 turns it off).
bool pdfAImpostato(const FileIni& ini);

} // namespace lvx::stampa

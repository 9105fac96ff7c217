/*
 * Writes a range of a finished spool's pages to a PDF file on A4, in centimetres, with no margin.
 * In order, it first refuses a spool still in progress, a spool carrying an error, a spool with no
 * pages, a range outside 1 to the page count, and an empty file name. It then opens the file and
 * loads the twenty font keys that DispositivoPdf draws with, plus the logo when its file exists.
 * Each page is replayed through DispositivoPdf between BeginPage and EndPage. A page that fails
 * discards the document; otherwise the file is closed and any closing error is returned.
 */
#include "print/EsportazionePdf.h"

#include "base/FileIni.h"
#include "print/DispositivoPdf.h"
#include "print/ErroriStampa.h"
#include "print/PdfCreator.h"
#include "print/SpoolStampa.h"

#include <QDir>
#include <QFileInfo>

namespace lvx::stampa {

namespace {

// Height of the A4 page in centimetres: the PDF's y runs upwards from the bottom edge.
constexpr double altezzaA4 = 29.7;

// Five families by four styles give twenty keys, e.g. "ArialNBI" for Arial Narrow bold italic;
// they match the names DispositivoPdf's key table builds.
void caricaFont(pdf::clsPDFCreator& pdf) {
    // By style: regular, bold, italic, bold italic (the writer's style numbers).
    static const char* const suffissi[] = {"", "B", "I", "BI"};
    struct Famiglia {
        const char* chiave;
        const char* nome;
    };
    static constexpr Famiglia famiglie[] = {
        {"TNR", "Times New Roman"}, {"Arial", "Arial"}, {"ArialN", "Arial Narrow"}, {"Cour", "Courier New"},
        {"Sym", "Symbol"}};
    for (const Famiglia& f : famiglie)
        for (int stile = 0; stile < int(std::size(suffissi)); ++stile)
            pdf.LoadFont(QLatin1String(f.chiave) + QLatin1String(suffissi[stile]), QLatin1String(f.nome),
                         stile);
}

} // namespace

QString fileLogo(const QString& cartellaProgramma) {
    return QDir(cartellaProgramma).filePath(QStringLiteral("at_logo.bmp"));
}

Esito EsportaPDF(const SpoolStampa& spool, int prima, int ultima, const QString& nomeFile,
                 const QString& fileLogo, pdf::clsPDFCreator& pdf, bool pdfA) {
    if (spool.inCorso())
        return Errore{errorePaginaAssente,
                      QStringLiteral("La stampa è ancora in corso: non si può esportare.")};
    if (spool.errore())
        return spool.errore();
    if (spool.numeroPagine() == 0)
        return Errore{errorePaginaAssente,
                      QStringLiteral("La stampa non contiene alcuna pagina da esportare.")};
    // With 10 pages, the ranges 0-5, 4-11 and 6-4 are all refused.
    if (prima < 1 || ultima > spool.numeroPagine() || prima > ultima)
        return Errore{errorePaginaAssente,
                      QStringLiteral("Le pagine da %1 a %2 non fanno parte della stampa (pagine da 1 a %3).")
                          .arg(prima)
                          .arg(ultima)
                          .arg(spool.numeroPagine())};
    if (nomeFile.isEmpty())
        return Errore{erroreFileStampa, QStringLiteral("Questa stampa non prevede l'esportazione in PDF.")};

    pdf.setPdfA(pdfA);
    if (!pdf.InitPDFFile(nomeFile))
        return Errore{erroreFileStampa, pdf.errore()};
    pdf.setTitle(nomeFile);
    pdf.setScaleMode(pdf::clsPDFCreator::ScalaCentimetri);
    pdf.setPaperSize(pdf::clsPDFCreator::FormatoA4);
    pdf.setMargin(0);
    pdf.setOrientation(pdf::clsPDFCreator::Verticale);
    pdf.setEncodeAscii85(false);
    caricaFont(pdf);
    // Without the logo file no Img1 is loaded, but the pages are still exported.
    if (QFileInfo::exists(fileLogo))
        pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), fileLogo, 0);

    DispositivoPdf dispositivo(pdf, altezzaA4);
    for (int pagina = prima; pagina <= ultima; ++pagina) {
        pdf.BeginPage();
        // Must come right after BeginPage, because the writer's new page starts with its default
        // line width and the device must forget the width it remembers.
        dispositivo.iniziaPagina();
        // Pages are numbered from 1 here but replayed from 0: page 3 is replayed as index 2.
        const Esito riprodotta = spool.RiproduciPagina(pagina - 1, dispositivo);
        // EndPage runs even after a failed page, closing that page before the document is dropped.
        pdf.EndPage();
        if (!riprodotta) {
            // Dropping the unfinished document leaves no half-written file behind.
            pdf.scarta();
            return riprodotta;
        }
    }
    if (!pdf.ClosePDFFile())
        return Errore{erroreFileStampa, pdf.errore()};
    return {};
}

Esito EsportaPDF(const SpoolStampa& spool, int prima, int ultima, const QString& nomeFile,
                 const QString& fileLogo, bool pdfA) {
    // The writer is made for this export alone and destroyed on return.
    pdf::clsPDFCreator pdf;
    return EsportaPDF(spool, prima, ultima, nomeFile, fileLogo, pdf, pdfA);
}

bool pdfAImpostato(const FileIni& ini) {
    const auto valore = ini.leggiIntero(QStringLiteral("Main"), QStringLiteral("PDFA"));
    // A missing PDFA key in section Main counts as set; only a value of 0 turns PDF/A off.
    return !valore || *valore != 0;
}

} // namespace lvx::stampa

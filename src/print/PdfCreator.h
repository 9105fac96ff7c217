#pragma once

#include "print/CompressioneFlate.h"
#include "print/FilePdf.h"
#include "print/FontPdf.h"
#include "print/FormatoPdf.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <bitset>
#include <functional>
#include <optional>

namespace lvx::pdf {

// The program's PDF writer: a PDF 1.3 file written object by object with a cross-reference table at the
// end. It declares TrueType fonts (not embedded) with the built-in widths, so that it can measure text
// for right and centred alignment exactly as the page layout did, and draws text, lines, rectangles,
// curves, arcs, circles, BMP images and reusable form objects. The PDF export of the print spool drives
// it; the writer is reused for every export (initPdfFile resets it).
//
// Positions and lengths are in the user unit of scaleMode, y measured upwards from the bottom edge of
// the page; font sizes are in points. Fonts and images are loaded between initPdfFile and the first page;
// drawing operations write into the page (or form) that is open and do nothing when none is.
//
// A file is complete only after closePdfFile: until then it lives under a temporary name, and a failure
// (reported by errore()) leaves any older file of the same name as it was.
class clsPDFCreator {
public:
    // Bits of the options of path operations.
    static constexpr int Traccia = 1; // stroke
    static constexpr int Chiudi = 2;  // close
    static constexpr int Riempi = 4;  // fill

    // The user units of ScaleMode.
    static constexpr int ScalaPunti = 0;
    static constexpr int ScalaPollici = 1;
    static constexpr int ScalaMillimetri = 2;
    static constexpr int ScalaCentimetri = 3;

    // The sheets of PaperSize: A4, A3, Letter and 8.5 x 12 inches, or one of the size set with
    // setPaperWidth and setPaperHeight.
    static constexpr int FormatoA4 = 0;
    static constexpr int FormatoA3 = 1;
    static constexpr int FormatoLetter = 2;
    static constexpr int Formato8x12 = 3;
    static constexpr int FormatoPersonale = 255;

    // Alignment of DrawText: the text starts at x, ends at x, or is centred on x.
    static constexpr int AllineaSinistra = 0;
    static constexpr int AllineaDestra = 1;
    static constexpr int AllineaCentro = 2;

    // Orientation: the sheet upright, or turned a quarter (landscape).
    static constexpr int Verticale = 0;
    static constexpr int Orizzontale = 1;

    // Bits of the options of form objects.
    static constexpr int ModuloPagine = 1;        // with the next two: on every page
    static constexpr int ModuloPaginePari = 2;    // on even pages
    static constexpr int ModuloPagineDispari = 4; // on odd pages
    static constexpr int ModuloNonInPrima = 8;    // never on page 1

    // The clock of the creation date (the current local time unless a test gives its own).
    explicit clsPDFCreator(std::function<QDateTime()> orologio = {});
    ~clsPDFCreator();
    clsPDFCreator(const clsPDFCreator&) = delete;
    clsPDFCreator& operator=(const clsPDFCreator&) = delete;

    // Document. An empty file name chooses "~" + a hexadecimal number + ".pdf" in the temporary folder.
    // A document left open by an earlier call is dropped.
    bool InitPDFFile(const QString& nomeFile);
    // Ends a page or form left open, writes the resources, page tree, information dictionary,
    // cross-reference table and trailer, and gives the file its name.
    bool ClosePDFFile();
    int BeginPage();
    void EndPage();
    // Drops the document being written: no file is made and an older file of the name stays as it was.
    void scarta();
    bool aperto() const { return file_.aperto(); }
    const QString& nomeFile() const { return nomeFile_; }
    const QString& errore() const;

    // Properties.
    const QString& Title() const { return titolo_; }
    void setTitle(const QString& titolo) { titolo_ = titolo; }
    int ScaleMode() const { return modoScala_; }
    void setScaleMode(int modo);
    int PaperSize() const { return formato_; }
    void setPaperSize(int formato);
    double PaperWidth() const { return larghezzaPagina_ / fattore(); }
    void setPaperWidth(double larghezza);
    double PaperHeight() const { return altezzaPagina_ / fattore(); }
    void setPaperHeight(double altezza);
    double Margin() const { return margine_ / fattore(); }
    void setMargin(double margine) { margine_ = margine * fattore(); }
    int Orientation() const { return orientamento_; }
    void setOrientation(int orientamento) { orientamento_ = orientamento; }
    bool encodeAscii85() const { return ascii85_; }
    void setEncodeAscii85(bool attivo) { ascii85_ = attivo; }
    // Page and form contents, images and embedded fonts are Flate-compressed; off only to read a
    // document's operators as they are written.
    bool compressione() const { return compressione_; }
    void setCompressione(bool attiva) { compressione_ = attiva; }
    // PDF/A-2b (on by default): the XMP metadata, the document's identifier and the sRGB output intent.
    // Read when a document starts (InitPDFFile).
    bool pdfA() const { return pdfA_; }
    void setPdfA(bool attivo) { pdfA_ = attivo; }
    int Pages() const { return int(pagine_.size()); }

    // Fonts and images: written at once, so only while no page or form is open. A key or name already
    // loaded is refused.
    bool LoadFont(const QString& chiave, const QString& nomeBase, int stile);
    bool LoadFontStandard(const QString& chiave, const QString& nomeBase, int stile);
    // Colour space 0 is RGB; any other value stores the picture in shades of grey.
    bool LoadImgFromBMPFile(const QString& nome, const QString& file, int spazioColore);

    // Text: alignment 0 starts at x, 1 ends at x, 2 is centred on x; y is the baseline; the rotation is
    // in degrees anticlockwise about the aligned start.
    void DrawText(double x, double y, const QString& testo, const QString& chiave, double dimensione,
                  int allineamento = 0, double rotazione = 0);
    // Width of a text in user units; 0 for a key not loaded with metrics.
    double Length(const QString& testo, const QString& chiave, double dimensione) const;

    void MoveTo(double x, double y);
    void LineTo(double x, double y, int opzioni);
    void Curve(double x1, double y1, double x2, double y2, double x3, double y3, int opzioni);
    void Rectangle(double x, double y, double larghezza, double altezza, int opzioni, double raggio = 0);
    // Points of the ellipse (radius r across, r * ratio up, turned by the rotation) every step degrees
    // from start to end; a pie closes back to the centre. A step of 0 or less draws nothing.
    void Arc(double x, double y, double raggio, double inizio, double fine, double rapporto, bool torta,
             double rotazione, double passo, int opzioni);
    void DrawCircle(double x, double y, double raggio, int opzioni);

    void SetLineWidth(double larghezza);
    void SetDash(double pieno, double vuoto);
    void SetLineCap(int stile);
    void SetLineJoin(int stile);
    void SetMiterLimit(double limite);
    // A colour from -255 to 0 is a grey level (-colour / 255), otherwise 0xBBGGRR.
    void SetColorFill(int colore);
    void SetColorStroke(int colore);
    void SetCharSpacing(double spaziatura);
    void SetWordSpacing(double spaziatura);
    void SetTextHorizontalScaling(double percento);
    void SetTextRenderingMode(int modo);

    // Places an image with its top-left corner at (x, y).
    void DrawImg(const QString& nome, double x, double y, double larghezza, double altezza);

    // Form objects: drawing between startObject and endObject goes into the form. Options 1, 2 and 4
    // together draw it on every page, 2 on even pages, 4 on odd pages; 8 leaves page 1 out (the
    // Modulo... bits).
    bool StartObject(const QString& nome, int opzioni);
    void EndObject();
    void DrawObject(const QString& nome);

private:
    // Objects 1 to 4: the information dictionary, the catalog, the page tree and the resources.
    static constexpr int oggettoInfo = 1;
    static constexpr int oggettoCatalogo = 2;
    static constexpr int oggettoPagine = 3;
    static constexpr int oggettoRisorse = 4;
    // Horizontal scaling, in percent, of text drawn as wide as its font.
    static constexpr int scalaPiena = 100;
    // The A4 sheet in points, as the writer has always declared it.
    static constexpr double larghezzaA4 = 595.2;
    static constexpr double altezzaA4 = 842;

    struct Risorsa {
        QString nome; // as the content refers to it
        int oggetto = 0;
    };
    struct FontCaricato {
        Risorsa risorsa;
        QByteArray nomePdf;              // "/Arial", as the content names it
        std::optional<FontPdf> metriche; // none for a standard font
        std::array<int, 256> larghezze{}; // of every byte, 1/1000 em, as metriche measures it
        // The codes the document draws with it: the glyphs its embedded subset must hold.
        mutable std::bitset<256> usati;
    };
    struct Modulo {
        Risorsa risorsa;
        int opzioni = 0;
    };
    enum class Flusso { Nessuno, Pagina, Modulo };

    void azzera();
    double fattore() const;
    QByteArray inPunti(double valoreUtente) const; // user units to points, formatted
    QByteArray coppia(double a, double b) const;   // two of them separated by a blank
    void scriviOperatore(QByteArrayView riga);
    // The frequent operators are built in place in riga_: apriRiga gives room for `massimo`
    // characters, chiudiRiga writes what was built up to `fine` as one operator line.
    char* apriRiga(qsizetype massimo);
    void chiudiRiga(const char* fine);
    // A length in the user unit written in points at p (room for caratteriMassimiNumero); returns
    // the end.
    char* scriviPunti(char* p, double valoreUtente) const {
        return scriviNumero(p, valoreUtente * fattore());
    }
    // "a b operatore", a and b in points: the moves and lines of paths.
    void scriviCoppia(double a, double b, QByteArrayView operatore);
    double lunghezza(QByteArrayView byte, const FontCaricato& font, double dimensione) const;
    // An object that is not a stream: its lines joined by CR.
    void scriviOggetto(int numero, const QList<QByteArray>& righe);
    // A page's or form's content is gathered in memory and written whole when it closes, compressed,
    // as the stream of object oggetto with the dictionary entries voci (its length and filters added).
    void apriFlusso(Flusso tipo, int oggetto, QList<QByteArray> voci);
    void chiudiFlusso();
    // Writes a whole stream object; ascii85 adds that encoding on top of the compression.
    void scriviFlusso(int oggetto, const QList<QByteArray>& voci, QByteArrayView dati, bool ascii85 = false);
    void scriviPittura(int opzioni);
    void scriviColore(int colore, const char* grigio, const char* rgb);
    void scriviImmagine(const QString& nome, QByteArray pixel, QByteArray tavolozza, int larghezza,
                        int altezza, int bit, bool grigio);
    bool caricabile() const;
    bool chiaveLibera(const QString& chiave) const;
    bool nomeLibero(const QString& nome) const;
    const FontCaricato* font(const QString& chiave) const;
    const Risorsa* immagine(const QString& nome) const;
    const Modulo* modulo(const QString& nome) const;
    static QByteArray vociRisorse(const QList<Risorsa>& voci);
    QByteArray riquadroUtile() const;
    void scriviInfo();
    // The XMP packet, the output intent with its profile; false (erroreDocumento_) without the profile.
    bool scriviPdfA();
    // The TrueType fonts the pages drew with, each embedded as the subset of its Liberation face that
    // holds the codes used, with its widths, descriptor and /ToUnicode map. False, with the reason in
    // erroreDocumento_, when a face is missing or cannot be subset.
    bool scriviFontIncorporati();
    bool scriviFontIncorporato(const FontCaricato& font);
    struct ProgrammaFont;
    // The font dictionary, its descriptor, its program and its /ToUnicode map.
    void scriviFontConProgramma(const FontCaricato& font, const ProgrammaFont& programma);
    static QByteArray larghezze(const QList<QByteArray>& voci);
    void scriviRisorse();
    void scriviAlberoPagine();

    std::function<QDateTime()> orologio_;
    FilePdf file_;
    QString erroreDocumento_; // what stopped the document beyond the file itself (a font, the profile)
    bool pdfA_ = true;
    bool documentoPdfA_ = false; // pdfA_ as it was when the document started
    int oggettoMetadati_ = 0;
    int oggettoIntento_ = 0;
    QString nomeFile_;

    QString titolo_;
    int modoScala_ = ScalaCentimetri;
    int formato_ = FormatoA4;
    double larghezzaPagina_ = larghezzaA4; // points
    double altezzaPagina_ = altezzaA4;
    double margine_ = 0;
    int orientamento_ = Verticale;
    bool ascii85_ = false;

    QDateTime creazione_;
    QList<int> pagine_; // page objects, in order
    QList<FontCaricato> font_;
    QHash<QString, int> indiceFont_; // key in capitals -> index in font_
    mutable qsizetype ultimoFont_ = -1; // the font found last, looked at first
    QList<Risorsa> immagini_;
    QList<Modulo> moduli_;

    Flusso flusso_ = Flusso::Nessuno;
    int oggettoFlusso_ = 0;            // the object of the open page's or form's content
    QList<QByteArray> vociFlusso_;     // its dictionary, without length and filters
    QByteArray contenuto_;             // its operators so far
    bool compressione_ = true;
    CompressoreFlate compressore_;

    double spaziaturaCaratteri_ = 0;
    double spaziaturaParole_ = 0;
    double scalaOrizzontale_ = scalaPiena;

    QByteArray riga_;  // the operator line being built, kept for its room
    QByteArray testo_; // the text being drawn, in Windows-1252
};

} // namespace lvx::pdf

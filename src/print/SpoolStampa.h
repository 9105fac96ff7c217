#pragma once

#include "base/Errore.h"
#include "base/Risultato.h"
#include "print/CarattereStampa.h"
#include "print/DispositivoStampa.h"
#include "print/DivisioneRighe.h"
#include "print/FilePagina.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace lvx::stampa {

// The page the reports are laid out on, in twips: A4, and the area a printer can print on, whose
// top-left corner is row 0, column 0. It is fixed, not asked of a printer, so that the preview, every
// printer and the PDF break the pages at the same places.
struct FormatoPagina {
    double larghezza = 11906;
    double altezza = 16838;
    double larghezzaStampabile = 11906 - 2 * 240; // a sixth of an inch kept free on each side
    double altezzaStampabile = 16838 - 2 * 240;
};

// The print spool of one report. The report's generator lays its pages out through these operations;
// each page becomes a page file of drawing records (see RecordPagina.h) in a private folder made for
// the run (mode 0700, removed with the spool). The preview, the printer and the PDF export then replay
// the pages (RiproduciPagina).
//
// The spool is also the generators' measuring device: the font state that the setters change is the one
// larghezzaTesto and altezzaTesto measure in, with the built-in metrics.
//
// Positions are in the page's row and column units (twips, set by the generator, carried by every
// page-start record). After the first failure (a file that cannot be written, a report past the most
// pages) the spool writes nothing more and errore() says why; NuovaPagina then returns false, so a
// generator can stop.
class SpoolStampa {
public:
    // cartellaBase: where the private folder is made (the system's temporary folder when empty).
    explicit SpoolStampa(const FormatoPagina& formato = {}, const QString& cartellaBase = {});
    ~SpoolStampa();
    SpoolStampa(const SpoolStampa&) = delete;
    SpoolStampa& operator=(const SpoolStampa&) = delete;

    // ---- Spool control -------------------------------------------------------------------------------

    // Starts a new report: a new private folder (the pages of an earlier run go with the old one), page
    // 0 open for writing, the page-output flag on.
    bool ApriStampa();
    // Writes the page-start record with the current units and font state.
    void ScriviTestaPagina();
    // Closes the page, opens the next one and writes its page-start record. False once the spool has
    // stopped, including when the report would run past the most pages.
    bool NuovaPagina();
    // Closes the last page; a last page that draws nothing is removed.
    bool ChiudiStampa();

    bool inCorso() const { return scrittore_.aperto(); }
    // The first failure, or none.
    const Errore& errore() const { return errore_; }
    // Pages of the closed report (0 for a report without pages).
    int numeroPagine() const { return inCorso() ? 0 : pagina_ + 1; }
    // The file of a page (0-based); empty outside the report.
    QString percorsoPagina(int pagina) const;
    QString cartella() const { return cartella_ ? cartella_->path() : QString(); }

    // The page-output flag: while it is off nothing at all is written (no record, no page break), but the
    // state the operations change (font, units) and the rows the layout helpers advance go on as usual,
    // so a report laid out without printing some pages numbers and flows the others right.
    void setUscitaPagina(bool attiva);

    // ---- Page, units and measuring -------------------------------------------------------------------

    const FormatoPagina& formato() const { return formato_; }
    double larghezzaStampabile() const { return formato_.larghezzaStampabile; }
    double altezzaStampabile() const { return formato_.altezzaStampabile; }
    double unitaRiga() const { return unitaRiga_; }
    double unitaColonna() const { return unitaColonna_; }
    void setUnitaRiga(double twip) { unitaRiga_ = twip; }
    void setUnitaColonna(double twip) { unitaColonna_ = twip; }
    // Width and height of a text in twips, in the current font.
    double larghezzaTesto(const QString& testo) const { return carattere_.larghezza(testo); }
    double altezzaTesto(const QString& testo = QStringLiteral("M")) const;
    const CarattereStampa& carattere() const { return carattere_; }

    // ---- Font state ---------------------------------------------------------------------------------

    void ImpostaFont(const QString& nome);
    void ImpostaDimensione(double punti);
    void ImpostaGrassetto(bool attivo);
    void ImpostaSottolineato(bool attivo);
    // Italic has no record of its own: the next page-start record carries it.
    void ImpostaCorsivo(bool attivo) { carattere_.corsivo = attivo; }

    // ---- Texts, lines, boxes, pictures --------------------------------------------------------------

    // A text in its own size and style ("100" bold, "010" italic, "001" underlined); the font state is
    // left as it was. Alignment 0 starts at the column, 1 ends there, other values centre on it. Width 0:
    // no limit, otherwise the text is cut to that many columns when drawn.
    void StampaTesto(double riga, double colonna, double larghezza, double dimensione, int allineamento,
                     const QString& stile, const QString& testo);
    void StampaSinistra(double riga, double colonna, double larghezza, const QString& testo);
    // The text ends at colonna * (1 - spostamento / 100); reports pass 0.
    void StampaDestra(double riga, double colonna, double spostamento, const QString& testo);
    void StampaCentro(double riga, double colonna, double larghezza, const QString& testo);
    // A number right-aligned at the column, digit groups of three separated by blanks; nothing is
    // drawn for a blank text or a value of 0. The value form writes the program's number text.
    void StampaNumero(double riga, double colonna, const QString& testo);
    void StampaNumero(double riga, double colonna, double valore);
    // A picture from a file; position and size in twips of the printable area, not rows and columns.
    void StampaImmagine(double alto, double sinistra, double larghezza, double altezza, const QString& file);
    // ombra 1 adds a shadow; any other value draws none.
    void StampaRiquadro(double riga1, double colonna1, double riga2, double colonna2, double spessore,
                        int ombra);
    void LineaOrizzontale(double riga, double colonna1, double colonna2, double spessore);
    void LineaVerticale(double colonna, double riga1, double riga2, double spessore);

    // ---- Layout helpers -------------------------------------------------------------------------------

    // Modes of StampaParagrafo.
    static constexpr int ModoSinistra = 0;
    static constexpr int ModoDestra = 1;
    static constexpr int ModoCentro = 2;
    static constexpr int ModoGiustificato = 3;

    // Prints the text word-wrapped into lines of at most `larghezza` columns from `riga` on, one line
    // step (0 counts as 1) per line. On return `riga` has advanced past the printed lines and `testo`
    // holds what did not fit above the bottom row (empty when all was printed). Justified lines end flush
    // with the right margin; the last line of each paragraph is left-aligned.
    void StampaParagrafo(double colonnaSinistra, double larghezza, double& riga, double rigaFondo,
                         QString& testo, int modo, double passo);
    // The number of lines StampaParagrafo would print for the text at that width. The text is consumed.
    int ContaRighe(double larghezza, QString& testo) const;
    // A measurement expression, left-aligned, breaking after any of " /*-+"; one row per line. Row and
    // text as for StampaParagrafo.
    void StampaEspressione(double colonnaSinistra, double larghezza, double& riga, double rigaFondo,
                           QString& testo);

    // ---- Replay ------------------------------------------------------------------------------------------

    // Draws a page (0-based) of the closed report on a device. It fails (errorePaginaAssente) while the
    // report is still being written and for a page outside it, and with the reading's error when the
    // page file cannot be read. The spool's errore() is left as it is.
    Esito RiproduciPagina(int pagina, DispositivoStampa& dispositivo) const;

private:
    bool apriPagina();
    void scrivi(const RecordPagina& record);
    TestaPagina testa() const;
    void ferma(int numero, const QString& descrizione);
    // A text record 21, 22 or 23, with the checks scrivi makes, written without a RecordPagina: the
    // text in Windows-1252 (the paragraphs) or as the program holds it.
    void scriviTesto(int codice, double riga, double colonna, double terzo, QByteArrayView testo);
    void scriviTesto(int codice, double riga, double colonna, double terzo, QStringView testo);
    template <class Testo>
    void scriviTestoCome(int codice, double riga, double colonna, double terzo, Testo testo);
    void stampaRiga(const RigaCodificata& r, double colonnaSinistra, double larghezza, double riga, int modo);
    // unita: the line's width in 1/1000 em, as it was measured when it was broken.
    void stampaGiustificata(QByteArrayView testo, qint64 unita, double colonnaSinistra, double larghezza,
                            double riga);

    FormatoPagina formato_;
    QString cartellaBase_;
    std::unique_ptr<QTemporaryDir> cartella_;
    ScrittorePagina scrittore_;
    int pagina_ = -1;
    Errore errore_;
    bool uscita_ = true;
    // The page file does not yet state the units and font in force: its first page-start record was
    // never written, or changes were made while the page-output flag was off.
    bool testaDaScrivere_ = false;

    double unitaRiga_ = 0;
    double unitaColonna_ = 0;
    CarattereStampa carattere_;
    QByteArray giustificata_; // the line being justified, kept for its room
};

} // namespace lvx::stampa

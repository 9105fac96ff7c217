/*
 * Turns the twip positions of a replayed page into calls on the PDF writer in centimetres,
 * flipping y so that it grows upwards from the page's bottom edge. Font keys come from a fixed
 * five-by-four table chosen by family and style. The last font name seen is cached, so the family
 * is looked up again only when the name changes. The line width last set is remembered so the
 * writer is told only when it changes. Drawing an underline, or starting a new page, resets that
 * memory to -1.
 */
#include "print/DispositivoPdf.h"

#include "print/PdfCreator.h"

namespace lvx::stampa {

using pdf::clsPDFCreator;

// altezzaPagina is in centimetres; y() turns a twip offset from the top into a height above the
// bottom edge, e.g. 1134 twips on a 29.7 cm page gives 29.7 - 2 = 27.7 cm.
DispositivoPdf::DispositivoPdf(clsPDFCreator& pdf, double altezzaPagina)
    : pdf_(pdf), altezzaPagina_(altezzaPagina) {}

namespace {

// The export's font keys by family (Arial, Times New Roman, Arial Narrow, Courier New, Symbol) and style,
// made once: every text drawn asks for its key.
const QString& chiave(int famiglia, metriche::Stile stile) {
    // Rows follow famigliaChiave's numbers and columns follow the style in the order regular,
    // bold, italic, bold italic, so the indexes must stay within 0-4 and 0-3.
    static const QString chiavi[5][4] = {
        {QStringLiteral("Arial"), QStringLiteral("ArialB"), QStringLiteral("ArialI"),
         QStringLiteral("ArialBI")},
        {QStringLiteral("TNR"), QStringLiteral("TNRB"), QStringLiteral("TNRI"), QStringLiteral("TNRBI")},
        {QStringLiteral("ArialN"), QStringLiteral("ArialNB"), QStringLiteral("ArialNI"),
         QStringLiteral("ArialNBI")},
        {QStringLiteral("Cour"), QStringLiteral("CourB"), QStringLiteral("CourI"), QStringLiteral("CourBI")},
        {QStringLiteral("Sym"), QStringLiteral("SymB"), QStringLiteral("SymI"), QStringLiteral("SymBI")},
    };
    return chiavi[famiglia][static_cast<int>(stile)];
}

// Arial and every family not listed share row 0.
int famigliaChiave(metriche::Famiglia famiglia) {
    switch (famiglia) {
    case metriche::Famiglia::TimesNewRoman:
        return 1;
    case metriche::Famiglia::ArialNarrow:
        return 2;
    case metriche::Famiglia::CourierNew:
        return 3;
    case metriche::Famiglia::Symbol:
        return 4;
    default:
        return 0;
    }
}

} // namespace

QString DispositivoPdf::chiaveFont(const CarattereStampa& carattere) {
    return chiave(famigliaChiave(carattere.famiglia()), carattere.stile());
}

void DispositivoPdf::testo(QPointF p, Allineamento allineamento, const CarattereStampa& carattere,
                           const QString& testo) {
    // The family is found again only when the font's name changes: a page draws its texts in few fonts.
    if (carattere.nome != nomeFont_) {
        nomeFont_ = carattere.nome;
        famigliaFont_ = famigliaChiave(carattere.famiglia());
    }
    const QString& k = chiave(famigliaFont_, carattere.stile());
    // The writer draws from the baseline, which lies one font size below the line's top: a 10 pt
    // text sits 10 × 0.0353 = 0.353 cm lower.
    const double base = y(p.y()) - carattere.dimensione * punto;
    pdf_.DrawText(x(p.x()), base, testo, k, carattere.dimensione, static_cast<int>(allineamento));
    if (!carattere.sottolineato || testo.isEmpty())
        return;
    // The rule runs under the whole text, from wherever its alignment made it start.
    const double larghezza = pdf_.Length(testo, k, carattere.dimensione);
    // Right alignment makes the text end at x and centre alignment makes it straddle x: a 4 cm
    // wide text centred at 10 cm starts at 8 cm.
    const double inizio = allineamento == Allineamento::Destra   ? x(p.x()) - larghezza
                          : allineamento == Allineamento::Centro ? x(p.x()) - larghezza / 2
                                                                 : x(p.x());
    // At 10 pt the rule lies 0.106 × 10 × 0.0353 ≈ 0.037 cm below the baseline and is about 0.026
    // cm thick.
    const double sotto = base - sottolineaturaSotto * carattere.dimensione * punto;
    pdf_.SetLineWidth(sottolineaturaSpessore * carattere.dimensione * punto);
    spessore_ = -1; // the next line sets its own width
    pdf_.MoveTo(inizio, sotto);
    pdf_.LineTo(inizio + larghezza, sotto, clsPDFCreator::Traccia);
}

void DispositivoPdf::impostaSpessore(double spessore) {
    // The width is in twips, turned into centimetres; because the writer is called only on a
    // change, a run of lines of equal width sets it once.
    if (spessore != spessore_)
        pdf_.SetLineWidth(spessore / twipPerCm);
    spessore_ = spessore;
}

void DispositivoPdf::linea(QPointF da, QPointF a, double spessore) {
    impostaSpessore(spessore);
    pdf_.MoveTo(x(da.x()), y(da.y()));
    pdf_.LineTo(x(a.x()), y(a.y()), clsPDFCreator::Traccia);
}

void DispositivoPdf::riquadro(const RiquadroStampa& r) {
    // Lower-left corner, width and height positive.
    const QRectF q = r.rettangolo();
    const double sx = x(q.left());
    // The bottom edge has the larger twip y, so it becomes the lower PDF coordinate that anchors
    // the writer's rectangle.
    const double basso = y(q.bottom());
    const double w = q.width() / twipPerCm;
    const double h = q.height() / twipPerCm;
    impostaSpessore(r.spessore);
    pdf_.Rectangle(sx, basso, w, h, clsPDFCreator::Traccia);
    if (r.ombra) {
        // The shadow path starts at the lower-left corner, runs to 0.1 cm right of and 0.05 cm
        // below the lower-right corner, then rises by the box's height; only the second LineTo
        // passes Traccia.
        impostaSpessore(2 * r.spessore);
        pdf_.MoveTo(sx, basso);
        pdf_.LineTo(sx + w + ombraADestra, basso - ombraSotto, 0);
        pdf_.LineTo(sx + w + ombraADestra, basso + h - ombraSotto, clsPDFCreator::Traccia);
    }
}

void DispositivoPdf::immagine(const QRectF& dove, const QString&) {
    // A 2835 by 1134 twip area becomes 5 by 2 cm, placed by its converted top-left corner.
    pdf_.DrawImg(QStringLiteral("Img1"), x(dove.left()), y(dove.top()), dove.width() / twipPerCm,
                 dove.height() / twipPerCm);
}

} // namespace lvx::stampa

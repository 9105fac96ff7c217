#pragma once

#include "print/DispositivoStampa.h"

namespace lvx::pdf {
class clsPDFCreator;
}

namespace lvx::stampa {

// Replay onto the PDF writer, in centimetres on an A4 page: x = twips / 567 from the left edge, y
// measured upwards from the bottom edge. A text's baseline lies one font size below the top of its line.
// Fonts are the export's keys: "TNR" for names beginning "Times", "ArialN" for Arial Narrow, "Cour" for
// Courier New, "Sym" for Symbol, "Arial" for every other name; "B" and "I" added for bold and italic.
// Underlined text gets its rule, as the preview draws it. Pictures are the document's image resource
// "Img1".
class DispositivoPdf : public DispositivoStampa {
public:
    explicit DispositivoPdf(pdf::clsPDFCreator& pdf, double altezzaPagina = 29.7);

    // A new page of the writer starts with the default line width: call after each BeginPage.
    void iniziaPagina() { spessore_ = -1; }

    void testo(QPointF punto, Allineamento allineamento, const CarattereStampa& carattere,
               const QString& testo) override;
    void linea(QPointF da, QPointF a, double spessore) override;
    void riquadro(const RiquadroStampa& riquadro) override;
    void immagine(const QRectF& dove, const QString& file) override;

    // The font key a font is drawn with.
    static QString chiaveFont(const CarattereStampa& carattere);

private:
    double x(double twip) const { return twip / twipPerCm; }
    double y(double twip) const { return altezzaPagina_ - twip / twipPerCm; }
    void impostaSpessore(double spessore);

    static constexpr double twipPerCm = 567;
    // One point in centimetres.
    static constexpr double punto = 0.0353;
    // The underline of a text, in fractions of its size: below the baseline, and its thickness (those of
    // the Liberation faces, within a hundredth of an em of each other).
    static constexpr double sottolineaturaSotto = 0.106;
    static constexpr double sottolineaturaSpessore = 0.073;
    // The PDF's box shadow, in centimetres: drawn this far right of the box and down from it.
    static constexpr double ombraADestra = 0.1;
    static constexpr double ombraSotto = 0.05;

    pdf::clsPDFCreator& pdf_;
    double altezzaPagina_;
    double spessore_ = -1; // line width in force on the page, -1 when not set
    QString nomeFont_;     // the font name of the last text drawn
    int famigliaFont_ = 0; // and its family among the export's keys
};

} // namespace lvx::stampa

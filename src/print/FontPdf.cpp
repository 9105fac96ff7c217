/*
 * Builds what a PDF needs to describe a TrueType font and to name a standard one. fontTrueType
 * picks a family's fixed descriptor values by the name (upper case, spaces removed) and a style
 * from 0 to 3, and fills a FontPdf with its base name, missing width and descriptor text.
 * larghezza and voci then read the glyph widths from the metrics for that family and style.
 * nomeFontStandard maps the same names to the standard PDF font names, or keeps the given name
 * when it knows none.
 */
#include "print/FontPdf.h"

#include "print/FormatoPdf.h"

namespace lvx::pdf {

namespace {

using metriche::Famiglia;

// The published descriptor numbers of each family and style.
struct Descrittore {
    int flags;
    // Kept as text and written between brackets as it stands.
    const char* bbox;
    int stem;
    int angolo;
    int maxWidth;
    int avgWidth;
};

// The values shared by every style of a family; stili holds one descriptor per style, in the same
// order as suffissi.
struct DatiFamiglia {
    const char* nomeBase;
    int capHeight;
    int xHeight;
    int ascent;
    int descent;
    int leading;
    Descrittore stili[4];
};

const DatiFamiglia timesNewRoman = {"TimesNewRoman",
                                    891,
                                    446,
                                    891,
                                    -216,
                                    149,
                                    {{34, "-250 -216 1200 1000", 73, 0, 1000, 401},
                                     {16418, "-250 -216 1201 1000", 136, 0, 1001, 401},
                                     {98, "-250 -216 1200 1000", 73, -11, 1000, 402},
                                     {16482, "-250 -216 1200 1000", 131, -11, 1000, 412}}};
const DatiFamiglia courierNew = {"CourierNew",
                                 833,
                                 417,
                                 833,
                                 -300,
                                 133,
                                 {{34, "-250 -300 720 1000", 109, 0, 600, 600},
                                  {16418, "-250 -300 720 1000", 191, 0, 600, 600},
                                  {98, "-250 -300 720 1000", 109, -11, 600, 600},
                                  {16482, "-250 -300 720 1000", 191, -11, 600, 600}}};
const DatiFamiglia arial = {"Arial",
                            905,
                            453,
                            905,
                            -212,
                            150,
                            {{32, "-250 -221 1190 1000", 80, 0, 992, 441},
                             {16416, "-250 -212 1120 1000", 153, 0, 933, 479},
                             {96, "-250 -212 1134 1000", 80, -11, 945, 441},
                             {16480, "-250 -212 1120 1000", 153, -11, 933, 479}}};
const DatiFamiglia symbol = {"Symbol",
                             1005,
                             503,
                             1005,
                             -220,
                             225,
                             {{6, "-250 -220 1246 1005", 109, 0, 1038, 601},
                              {16390, "-250 -220 1246 1005", 191, 0, 1038, 600},
                              {70, "-250 -220 1246 1005", 109, -11, 1038, 600},
                              {16454, "-250 -220 1246 1005", 191, -11, 1038, 600}}};

// Indexed by style: 0 regular, 1 bold, 2 italic, 3 bold italic; the suffix is appended to the
// family's base name.
const char* const suffissi[4] = {"", ",Bold", ",Italic", ",BoldItalic"};

// Any style outside 0 to 3 falls back to regular, so style 7 gets the plain name and stili[0].
int stileValido(int stile) {
    return stile >= 0 && stile <= 3 ? stile : 0;
}

// "Times New Roman" and "times new roman" both become "TIMESNEWROMAN", so a comparison ignores
// case and spaces.
QString nomeCompatto(const QString& nome) {
    QString n = nome.toUpper();
    n.remove(QLatin1Char(' '));
    return n;
}

} // namespace

int FontPdf::larghezza(int codice) const {
    // Codes outside the font's range take the missing width, e.g. codes below 30 for Symbol.
    if (codice < primoCodice || codice > ultimoCodice)
        return larghezzaMancante;
    return metriche::larghezzaCodice(famiglia, stile, static_cast<unsigned char>(codice));
}

// One entry per code from primoCodice to ultimoCodice, including both ends, so a PDF /Widths array
// built from it matches the first and last codes.
QList<QByteArray> FontPdf::voci() const {
    QList<QByteArray> risultato;
    // Each width is scaled by 100 / scala, the same scaling as MissingWidth in the descriptor.
    for (int c = primoCodice; c <= ultimoCodice; ++c)
        risultato.append(numero(larghezza(c) * 100.0 / scala));
    return risultato;
}

FontPdf fontTrueType(const QString& nomeBase, int stile) {
    const QString nome = nomeCompatto(nomeBase);
    const int s = stileValido(stile);
    FontPdf font;
    font.stile = static_cast<metriche::Stile>(s);
    // Any name not matched below keeps Arial's descriptor values and base name; Arial Narrow does
    // too, so its base name is "Arial" plus the style suffix.
    const DatiFamiglia* dati = &arial;
    if (nome == QLatin1String("TIMESNEWROMAN")) {
        dati = &timesNewRoman;
        font.famiglia = Famiglia::TimesNewRoman;
    } else if (nome == QLatin1String("COURIERNEW")) {
        dati = &courierNew;
        font.famiglia = Famiglia::CourierNew;
    } else if (nome == QLatin1String("SYMBOL")) {
        dati = &symbol;
        font.famiglia = Famiglia::Symbol;
        // Symbol's own code page begins at 30.
        font.primoCodice = 30;
    } else if (nome == QLatin1String("ARIALNARROW")) {
        // Drawn with its own embedded face (Liberation Sans Narrow), at its own widths.
        font.famiglia = Famiglia::ArialNarrow;
    }
    // The missing width is the one the metrics give codes below the table; the descriptor declares it
    // as the font is drawn (Arial's own for Arial Narrow).
    font.larghezzaMancante = metriche::tabella(font.famiglia).larghezzaMancante[s];
    // Rounded to a whole number for the descriptor; e.g. a missing width of 500 with scala 50 is
    // declared as 1000.
    const int mancanteDichiarata = qRound(font.larghezzaMancante * 100.0 / font.scala);
    font.nomeBase = QByteArray(dati->nomeBase) + suffissi[s];

    // StemV and StemH below both take this one stem value.
    const Descrittore& d = dati->stili[s];
    const auto voce = [](const char* nome, const QByteArray& valore) {
        return '/' + QByteArray(nome) + ' ' + valore;
    };
    const auto n = [](int valore) { return QByteArray::number(valore); };
    // The entries are joined by single spaces, e.g. "/Flags 34 /FontBBox [-250 -216 1200 1000]
    // /MissingWidth …" for regular Times New Roman.
    font.descrittore = QList<QByteArray>{voce("Flags", n(d.flags)),
                                         voce("FontBBox", '[' + QByteArray(d.bbox) + ']'),
                                         voce("MissingWidth", n(mancanteDichiarata)),
                                         voce("StemV", n(d.stem)),
                                         voce("StemH", n(d.stem)),
                                         voce("ItalicAngle", n(d.angolo)),
                                         voce("CapHeight", n(dati->capHeight)),
                                         voce("XHeight", n(dati->xHeight)),
                                         voce("Ascent", n(dati->ascent)),
                                         voce("Descent", n(dati->descent)),
                                         voce("Leading", n(dati->leading)),
                                         voce("MaxWidth", n(d.maxWidth)),
                                         voce("AvgWidth", n(d.avgWidth))}
                           .join(' ');
    return font;
}

QByteArray nomeFontStandard(const QString& nomeBase, int stile) {
    const QString nome = nomeCompatto(nomeBase);
    const int s = stileValido(stile);
    static const char* const courier[4] = {"Courier", "Courier-Bold", "Courier-Oblique",
                                           "Courier-BoldOblique"};
    static const char* const helvetica[4] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                             "Helvetica-BoldOblique"};
    static const char* const times[4] = {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"};
    // Courier, Helvetica and Times take the style's own standard name, e.g. Arial with style 3
    // gives "Helvetica-BoldOblique".
    if (nome == QLatin1String("COURIERNEW") || nome == QLatin1String("COURIER"))
        return courier[s];
    if (nome == QLatin1String("ARIAL") || nome == QLatin1String("HELVETICA"))
        return helvetica[s];
    if (nome == QLatin1String("TIMESNEWROMAN") || nome == QLatin1String("TIMES") ||
        nome == QLatin1String("TIMES-ROMAN"))
        return times[s];
    // These two have no styled variants, so the style is ignored.
    if (nome == QLatin1String("SYMBOL") || nome == QLatin1String("ZAPFDINGBATS"))
        return nome == QLatin1String("SYMBOL") ? QByteArrayLiteral("Symbol")
                                               : QByteArrayLiteral("ZapfDingbats");
    // An unknown name keeps its own case, loses its spaces and gets the suffix, e.g. "Book
    // Antiqua" with style 1 gives "BookAntiqua,Bold".
    QString senzaSpazi = nomeBase;
    senzaSpazi.remove(QLatin1Char(' '));
    return senzaSpazi.toLatin1() + suffissi[s];
}

} // namespace lvx::pdf

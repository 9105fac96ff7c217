// Writes the built-in text metrics (src/print/TabelleMetriche.cpp) from the fonts installed on this
// machine: the Liberation TrueType fonts for Arial, Arial Narrow, Times New Roman and Courier New, and the
// metric file of the URW Standard Symbols font for Symbol, which has no Liberation counterpart.
//
//   lvx-metriche OUTPUT.cpp [LIBERATION_FOLDER] [SYMBOL_AFM]
#include "FontTrueType.h"
#include "base/Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <array>
#include <cstdio>

using namespace lvx::metriche::strumento;

namespace {

constexpr int primo = 32;
constexpr int ultimo = 255;
const char* const stili[4] = {"Regular", "Bold", "Italic", "BoldItalic"};
const char* const nomiStile[4] = {"regular", "bold", "italic", "bold italic"};

struct Famiglia {
    const char* enumeratore;
    const char* nome;
    const char* nomeSchermo;
    const char* file;            // Liberation file prefix; none for Symbol
    std::array<int, 4> mancante; // width of codes below 32 (the published MissingWidth)
};

// Missing widths are those of the fonts' PDF descriptors; Arial Narrow's are Arial's condensed to 82%.
const Famiglia famiglie[] = {
    {"Arial", "Arial", "Liberation Sans", "LiberationSans", {272, 311, 259, 311}},
    {"ArialNarrow", "Arial Narrow", "Liberation Sans Narrow", "LiberationSansNarrow", {223, 255, 212, 255}},
    {"TimesNewRoman", "Times New Roman", "Liberation Serif", "LiberationSerif", {333, 333, 333, 333}},
    {"CourierNew", "Courier New", "Liberation Mono", "LiberationMono", {600, 600, 600, 600}},
    {"Symbol", "Symbol", "Standard Symbols PS", nullptr, {332, 332, 332, 332}},
};

// Symbol's ascent and descent are not in its metric file (it gives 0): these are the published
// ascent and descent of the Symbol TrueType font, also written in its PDF descriptor.
constexpr int ascendenteSymbol = 1005;
constexpr int discendenteSymbol = 220;

int millesimi(int unita, int perEm) {
    return qRound(unita * 1000.0 / perEm);
}

struct Dati {
    int ascendente = 0;
    int discendente = 0;
    int altezza = 0;
    std::array<std::array<int, ultimo - primo + 1>, 4> larghezze{};
};

bool leggiLiberation(const QString& cartella, const Famiglia& f, Dati* dati, QString* errore) {
    for (int s = 0; s < 4; ++s) {
        const QString percorso =
            QStringLiteral("%1/%2-%3.ttf").arg(cartella, QLatin1String(f.file), QLatin1String(stili[s]));
        const auto font = FontTrueType::apri(percorso, errore);
        if (!font)
            return false;
        const int em = font->unitaPerEm();
        if (s == 0) {
            dati->ascendente = millesimi(font->ascendenteWin(), em);
            dati->discendente = millesimi(font->discendenteWin(), em);
            dati->altezza = millesimi(font->ascendenteWin() + font->discendenteWin(), em);
        }
        for (int c = primo; c <= ultimo; ++c)
            dati->larghezze[s][c - primo] =
                millesimi(font->avanzamento(lvx::windows1252::carattereDi(uchar(c))), em);
    }
    return true;
}

bool leggiSymbol(const QString& afm, const Famiglia& f, Dati* dati, QString* errore) {
    const auto larghezze = leggiAfm(afm, errore);
    if (!larghezze)
        return false;
    dati->ascendente = ascendenteSymbol;
    dati->discendente = discendenteSymbol;
    dati->altezza = ascendenteSymbol + discendenteSymbol;
    // One design serves the four styles, as with the TrueType Symbol font. Codes the font does not
    // define take the missing width.
    for (int s = 0; s < 4; ++s)
        for (int c = primo; c <= ultimo; ++c)
            dati->larghezze[s][c - primo] = larghezze->value(c, f.mancante[s]);
    return true;
}

void scrivi(QTextStream& out, const Famiglia& f, const Dati& d) {
    out << "    {\"" << f.nome << "\", \"" << f.nomeSchermo << "\", " << d.ascendente << ", " << d.discendente
        << ", " << d.altezza << ",\n     {" << f.mancante[0] << ", " << f.mancante[1] << ", " << f.mancante[2]
        << ", " << f.mancante[3] << "},\n     {{\n";
    for (int s = 0; s < 4; ++s) {
        out << "         // " << f.nome << ' ' << nomiStile[s] << "\n         {";
        for (int c = primo; c <= ultimo; ++c) {
            if ((c - primo) % 16 == 0 && c != primo)
                out << "\n          ";
            out << d.larghezze[s][c - primo] << (c < ultimo ? (c % 16 == 15 ? "," : ", ") : "");
        }
        out << "},\n";
    }
    out << "     }}},\n";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() < 2) {
        std::fprintf(stderr, "uso: lvx-metriche USCITA.cpp [CARTELLA_LIBERATION] [SYMBOL.afm]\n");
        return 2;
    }
    const QString uscita = argomenti.value(1);
    const QString cartella = argomenti.value(2, QStringLiteral("/usr/share/fonts/truetype/liberation"));
    const QString afm =
        argomenti.value(3, QStringLiteral("/usr/share/fonts/type1/urw-base35/StandardSymbolsPS.afm"));

    QString testo;
    QTextStream out(&testo);
    out << "// Generated by tools/metriche (lvx-metriche) from the Liberation fonts (fonts-liberation) and "
           "the\n"
           "// metric file StandardSymbolsPS.afm (fonts-urw-base35); do not edit by hand.\n"
           "// Widths in 1/1000 em of the Windows-1252 codes 32-255, sixteen codes to a line.\n"
           "#include \"print/MetricheTesto.h\"\n\n"
           "namespace lvx::metriche {\n\nnamespace {\n\n"
           "// clang-format off\n"
           "const TabellaFamiglia tabelle[numeroFamiglie] = {\n";
    for (const Famiglia& f : famiglie) {
        Dati dati;
        QString errore;
        const bool ok =
            f.file ? leggiLiberation(cartella, f, &dati, &errore) : leggiSymbol(afm, f, &dati, &errore);
        if (!ok) {
            std::fprintf(stderr, "lvx-metriche: %s\n", qPrintable(errore));
            return 1;
        }
        scrivi(out, f, dati);
    }
    out << "};\n// clang-format on\n\n} // namespace\n\n"
           "const TabellaFamiglia& tabella(Famiglia famiglia) { return tabelle[static_cast<int>(famiglia)]; "
           "}\n\n"
           "} // namespace lvx::metriche\n";
    out.flush();

    QFile file(uscita);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(testo.toUtf8()) < 0) {
        std::fprintf(stderr, "lvx-metriche: impossibile scrivere %s\n", qPrintable(uscita));
        return 1;
    }
    return 0;
}

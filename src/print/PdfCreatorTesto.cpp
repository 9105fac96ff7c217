// clsPDFCreator: fonts (TrueType with the built-in widths, and the standard Type 1 fonts), the measuring
// of text and its drawing, and the text state.
#include "base/Windows1252.h"
#include "print/FormatoPdf.h"
#include "print/CodificaSymbol.h"
#include "print/IncorporazioneFont.h"
#include "print/PdfCreator.h"

#include <cmath>
#include <numbers>

namespace lvx::pdf {

bool clsPDFCreator::chiaveLibera(const QString& chiave) const {
    return caricabile() && nomeValido(chiave) && !font(chiave);
}

const clsPDFCreator::FontCaricato* clsPDFCreator::font(const QString& chiave) const {
    // The key as it was loaded is found without a copy in capitals: the export asks for the same few
    // keys for every text, most often the key of the text before. Keys differ without regard to case,
    // so that match is the only one.
    if (ultimoFont_ >= 0 && ultimoFont_ < font_.size() && font_[ultimoFont_].risorsa.nome == chiave)
        return &font_[ultimoFont_];
    for (qsizetype i = 0; i < font_.size(); ++i) {
        if (font_[i].risorsa.nome == chiave) {
            ultimoFont_ = i;
            return &font_[i];
        }
    }
    const auto i = indiceFont_.constFind(chiave.toUpper());
    return i == indiceFont_.cend() ? nullptr : &font_[*i];
}

bool clsPDFCreator::LoadFont(const QString& chiave, const QString& nomeBase, int stile) {
    if (!chiaveLibera(chiave))
        return false;
    // Written when the document closes, embedded with the glyphs the pages used.
    const FontPdf f = fontTrueType(nomeBase, stile);
    FontCaricato caricato{{chiave, file_.riserva()}, nomePdf(chiave), f, {}, {}};
    // Every byte's width looked up once, for the measuring of each text drawn.
    for (int codice = 0; codice < int(caricato.larghezze.size()); ++codice)
        caricato.larghezze[codice] = f.larghezza(codice);
    indiceFont_.insert(chiave.toUpper(), int(font_.size()));
    font_.append(caricato);
    return true;
}

bool clsPDFCreator::scriviFontIncorporati() {
    for (const FontCaricato& f : font_)
        if (f.metriche && f.usati.any() && !scriviFontIncorporato(f))
            return false;
    return true;
}

QByteArray clsPDFCreator::larghezze(const QList<QByteArray>& voci) {
    // Sixteen to a line, so the dictionary stays readable.
    constexpr qsizetype vociPerRiga = 16;
    QByteArray testo;
    for (qsizetype i = 0; i < voci.size(); ++i)
        testo += voci[i] + (i % vociPerRiga == vociPerRiga - 1 ? '\r' : ' ');
    return testo;
}

// What an embedded font is written with, whichever face it comes from.
struct clsPDFCreator::ProgrammaFont {
    QByteArray nome; // "ABCDEF+LiberationSans"
    int primo = ' ', ultimo = ' ';
    QList<QByteArray> larghezze; // of the codes primo..ultimo
    bool winAnsi = true;         // the WinAnsi encoding; a symbolic font has none
    QByteArray programma;
    QList<CodiceUnicode> codici; // the codes used and their characters, for /ToUnicode
};

void clsPDFCreator::scriviFontConProgramma(const FontCaricato& caricato, const ProgrammaFont& p) {
    const int descrittore = file_.riserva();
    const int fileFont = file_.riserva();
    const int toUnicode = file_.riserva();
    QList<QByteArray> voci{"<< /Type /Font ", "/Subtype /TrueType", "/Name " + caricato.nomePdf, "/BaseFont /" + p.nome,
                           "/FirstChar " + intero(p.primo), "/LastChar " + intero(p.ultimo),
                           "/FontDescriptor " + riferimento(descrittore)};
    if (p.winAnsi)
        voci << "/Encoding /WinAnsiEncoding";
    voci << "/ToUnicode " + riferimento(toUnicode) << "/Widths [" + larghezze(p.larghezze) + "] >>";
    scriviOggetto(caricato.risorsa.oggetto, voci);
    scriviOggetto(descrittore, {"<<", "/Type /FontDescriptor", "/FontName /" + p.nome, caricato.metriche->descrittore,
                                "/FontFile2 " + riferimento(fileFont), ">>"});
    scriviFlusso(fileFont, {"/Length1 " + intero(p.programma.size())}, p.programma);
    scriviFlusso(toUnicode, {}, cmapToUnicode(p.codici));
}

bool clsPDFCreator::scriviFontIncorporato(const FontCaricato& caricato) {
    const FontPdf& f = *caricato.metriche;
    const bool simboli = f.famiglia == metriche::Famiglia::Symbol;
    // The Symbol family has no Liberation face: its code page is drawn from DejaVu Sans through a symbolic
    // font, each code mapped to the glyph of the character it stands for.
    const auto file = simboli ? fileFontSimboli() : fileFontLiberation(f.famiglia, f.stile);
    if (!file) {
        erroreDocumento_ = file.errore().descrizione;
        return false;
    }
    // The codes used and the characters they stand for: the glyphs the subset keeps.
    ProgrammaFont p;
    p.winAnsi = !simboli;
    QList<char32_t> caratteri;
    QList<CodiceUnicode> usati; // every code used, also those with no character
    for (int c = 0; c < 256; ++c) {
        if (!caricato.usati.test(static_cast<size_t>(c)))
            continue;
        char32_t u = 0;
        if (simboli) {
            u = unicodeSymbol(static_cast<unsigned char>(c));
        } else {
            const char byte = static_cast<char>(c);
            const QString testo = windows1252::decodifica(QByteArrayView(&byte, 1));
            u = testo.isEmpty() ? 0 : testo.at(0).unicode();
            if (u < 0x20 || (u >= 0x7F && u < 0xA0))
                continue; // a control code draws nothing
        }
        if (usati.isEmpty())
            p.primo = c;
        p.ultimo = c;
        // A Symbol code its page leaves empty is drawn as the replacement character and maps to nothing.
        if (u)
            p.codici << CodiceUnicode{c, u};
        usati << CodiceUnicode{c, u};
        caratteri << u;
    }
    if (simboli) {
        const auto ridotto = sottoinsiemeSimbolico(file->percorso, usati);
        if (!ridotto) {
            erroreDocumento_ = ridotto.errore().descrizione;
            return false;
        }
        p.programma = ridotto->programma;
        for (int c = p.primo; c <= p.ultimo; ++c)
            p.larghezze << intero(ridotto->larghezze[static_cast<size_t>(c)]);
    } else {
        const auto programma = sottoinsiemeFont(file->percorso, caratteri);
        if (!programma) {
            erroreDocumento_ = programma.errore().descrizione;
            return false;
        }
        p.programma = *programma;
        p.larghezze = f.voci().mid(p.primo - f.primoCodice, p.ultimo - p.primo + 1);
    }
    p.nome = etichettaSottoinsieme(file->nomePostScript, caratteri) + '+' + file->nomePostScript;
    scriviFontConProgramma(caricato, p);
    return true;
}

bool clsPDFCreator::LoadFontStandard(const QString& chiave, const QString& nomeBase, int stile) {
    if (!chiaveLibera(chiave))
        return false;
    const QByteArray base = nomeFontStandard(nomeBase, stile);
    // Symbol and ZapfDingbats have their own built-in code pages.
    const bool simbolico = base == "Symbol" || base == "ZapfDingbats";
    const int oggetto = file_.riserva();
    scriviOggetto(oggetto, {"<< /Type /Font /Subtype /Type1 /Name " + nomePdf(chiave) + " /BaseFont /" + base +
                            (simbolico ? "" : " /Encoding /WinAnsiEncoding") + " >>"});
    indiceFont_.insert(chiave.toUpper(), int(font_.size()));
    font_.append({{chiave, oggetto}, nomePdf(chiave), std::nullopt, {}, {}});
    return true;
}

double clsPDFCreator::Length(const QString& testo, const QString& chiave, double dimensione) const {
    const FontCaricato* f = font(chiave);
    return f ? lunghezza(windows1252::codifica(testo), *f, dimensione) : 0;
}

double clsPDFCreator::lunghezza(QByteArrayView byte, const FontCaricato& f, double dimensione) const {
    if (!f.metriche)
        return 0;
    qint64 unita = 0;
    qsizetype spazi = 0;
    for (const char b : byte) {
        unita += f.larghezze[static_cast<unsigned char>(b)];
        spazi += b == ' ' ? 1 : 0;
    }
    const double punti = (unita * dimensione / metriche::unitaPerEm + spazi * spaziaturaParole_ +
                          byte.size() * spaziaturaCaratteri_) *
                         scalaOrizzontale_ / scalaPiena;
    return punti / fattore();
}

void clsPDFCreator::DrawText(double x, double y, const QString& testo, const QString& chiave,
                             double dimensione, int allineamento, double rotazione) {
    // A font that is not in the resources would make the page unreadable: nothing is drawn.
    const FontCaricato* f = font(chiave);
    if (flusso_ == Flusso::Nessuno || !f)
        return;
    // Encoded once: measured and written from the same bytes.
    if (testo_.size() < testo.size())
        testo_.resize(testo.size());
    char* const inizio = testo_.data();
    const QByteArrayView codificato(inizio, windows1252::codificaIn(inizio, testo) - inizio);
    for (const char b : codificato)
        f->usati.set(static_cast<unsigned char>(b));
    // Only a right-aligned or centred text is measured: the others start where they are placed.
    const double spostamento = allineamento == AllineaDestra   ? lunghezza(codificato, *f, dimensione)
                               : allineamento == AllineaCentro ? lunghezza(codificato, *f, dimensione) / 2
                                                               : 0;
    // A condensed font is drawn with its scaling on top of the current one, which is then restored.
    const int scala = f->metriche ? f->metriche->scala : scalaPiena;

    // The text's operators, one to a line, written as one block: BT, the font, the condensed
    // scaling, the start, the string, the scaling restored, ET. Room for the name, the escaped string,
    // at most eight numbers with their blanks and the operators' own characters.
    constexpr qsizetype numeriEOperatori = 8 * (caratteriMassimiNumero + 1) + 48;
    char* p = apriRiga(f->nomePdf.size() + 2 * codificato.size() + numeriEOperatori);
    p = scriviByte(p, "BT\r\n");
    p = scriviByte(p, f->nomePdf);
    *p++ = ' ';
    p = scriviNumero(p, dimensione);
    p = scriviByte(p, " Tf\r\n");
    if (scala != scalaPiena) {
        p = scriviNumero(p, scalaOrizzontale_ * scala / scalaPiena);
        p = scriviByte(p, " Tz\r\n");
    }
    if (rotazione == 0) {
        p = scriviPunti(p, x - spostamento);
        *p++ = ' ';
        p = scriviPunti(p, y);
        p = scriviByte(p, " Td\r\n");
    } else {
        // The aligned start lies back along the baseline, which a rotation turns with the text.
        const double angolo = rotazione * std::numbers::pi / gradiMezzoGiro;
        const double coseno = std::cos(angolo);
        const double seno = std::sin(angolo);
        for (const double v : {coseno, seno, -seno, coseno}) {
            p = scriviNumero(p, v);
            *p++ = ' ';
        }
        p = scriviPunti(p, x - spostamento * coseno);
        *p++ = ' ';
        p = scriviPunti(p, y - spostamento * seno);
        p = scriviByte(p, " Tm\r\n");
    }
    *p++ = '(';
    p = scriviEscape(p, codificato);
    p = scriviByte(p, ") Tj\r\n");
    if (scala != scalaPiena) {
        p = scriviNumero(p, scalaOrizzontale_);
        p = scriviByte(p, " Tz\r\n");
    }
    chiudiRiga(scriviByte(p, "ET"));
}

void clsPDFCreator::SetCharSpacing(double spaziatura) {
    if (flusso_ == Flusso::Nessuno)
        return;
    spaziaturaCaratteri_ = spaziatura;
    scriviOperatore(numero(spaziatura) + " Tc");
}

void clsPDFCreator::SetWordSpacing(double spaziatura) {
    if (flusso_ == Flusso::Nessuno)
        return;
    spaziaturaParole_ = spaziatura;
    scriviOperatore(numero(spaziatura) + " Tw");
}

void clsPDFCreator::SetTextHorizontalScaling(double percento) {
    if (flusso_ == Flusso::Nessuno)
        return;
    scalaOrizzontale_ = percento;
    scriviOperatore(numero(percento) + " Tz");
}

void clsPDFCreator::SetTextRenderingMode(int modo) {
    if (modo >= 0 && modo <= 2)
        scriviOperatore(intero(modo) + " Tr");
}

} // namespace lvx::pdf

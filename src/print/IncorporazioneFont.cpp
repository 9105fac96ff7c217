/*
 * Finds the Liberation and DejaVu font files on disk and, through HarfBuzz, builds what a PDF
 * embeds from them: a subset with only the characters used, a symbolic subset whose character map
 * sends one-byte codes to glyphs, a six-letter subset tag, and the ToUnicode CMap. The two file
 * lookups return a path or an error naming the package to install. sottoinsiemeSimbolico first
 * calls sottoinsiemeFont and then rebuilds that subset's tables around a cmap written by
 * cmapSimbolico. HarfBuzz objects are held in unique_ptrs with Rilascio, so each is destroyed on
 * every return path.
 */
#include "print/IncorporazioneFont.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace lvx::pdf {

namespace {

using metriche::Famiglia;

// Where Debian puts the Liberation fonts (fonts-liberation, and fonts-liberation2 for Sans, Serif, Mono).
const char* const cartelleFont[] = {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"};

// ArialNarrow, TimesNewRoman and CourierNew have their own files; every other family falls to
// LiberationSans.
const char* nomeFamiglia(Famiglia famiglia) {
    switch (famiglia) {
    case Famiglia::ArialNarrow: return "LiberationSansNarrow";
    case Famiglia::TimesNewRoman: return "LiberationSerif";
    case Famiglia::CourierNew: return "LiberationMono";
    default: return "LiberationSans";
    }
}

// Indexed by the style's integer value; a value outside 0–3 takes "Regular".
const char* const nomiStile[4] = {"Regular", "Bold", "Italic", "BoldItalic"};

// Deleter that calls the HarfBuzz destroy function given as a template argument.
template <typename T, void (*distruggi)(T*)>
struct Rilascio {
    void operator()(T* p) const { distruggi(p); }
};
using Blob = std::unique_ptr<hb_blob_t, Rilascio<hb_blob_t, hb_blob_destroy>>;
using Faccia = std::unique_ptr<hb_face_t, Rilascio<hb_face_t, hb_face_destroy>>;
using Ingresso = std::unique_ptr<hb_subset_input_t, Rilascio<hb_subset_input_t, hb_subset_input_destroy>>;

} // namespace

Risultato<FileFont> fileFontLiberation(Famiglia famiglia, metriche::Stile stile, const QStringList& cartelle) {
    const int s = static_cast<int>(stile);
    // With TimesNewRoman and s = 1 the name is "LiberationSerif-Bold", and the file is
    // "LiberationSerif-Bold.ttf".
    const QByteArray nome = QByteArray(nomeFamiglia(famiglia)) + '-' + nomiStile[s >= 0 && s < 4 ? s : 0];
    const QString file = QString::fromLatin1(nome) + QStringLiteral(".ttf");
    // An empty list falls back to the Debian folders; the first folder holding the file wins.
    QStringList dove = cartelle;
    if (dove.isEmpty())
        for (const char* cartella : cartelleFont)
            dove << QString::fromLatin1(cartella);
    for (const QString& cartella : dove) {
        const QString percorso = QDir(cartella).filePath(file);
        if (QFileInfo::exists(percorso))
            return FileFont{percorso, nome};
    }
    return Errore{Errore::ErroreGenerico,
                  QStringLiteral("Manca il file del carattere %1, necessario per scrivere il PDF: installare il "
                                 "pacchetto fonts-liberation.")
                      .arg(file)};
}

// Searched the same way as the Liberation files, with the DejaVu folder as the default.
Risultato<FileFont> fileFontSimboli(const QStringList& cartelle) {
    QStringList dove = cartelle;
    if (dove.isEmpty())
        dove << QStringLiteral("/usr/share/fonts/truetype/dejavu");
    const QString file = QStringLiteral("DejaVuSans.ttf");
    for (const QString& cartella : dove) {
        const QString percorso = QDir(cartella).filePath(file);
        if (QFileInfo::exists(percorso))
            return FileFont{percorso, QByteArrayLiteral("DejaVuSans")};
    }
    return Errore{Errore::ErroreGenerico,
                  QStringLiteral("Manca il file del carattere %1, necessario per scrivere il PDF: installare il "
                                 "pacchetto fonts-dejavu-core.")
                      .arg(file)};
}

Risultato<QByteArray> sottoinsiemeFont(const QString& percorso, const QList<char32_t>& caratteri) {
    const auto errore = [&](const char* cosa) {
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Impossibile %1 il carattere «%2» nel PDF.").arg(QString::fromUtf8(cosa), percorso)};
    };
    // The _or_fail variant returns null on failure instead of an empty blob, so the check below
    // catches a missing or unreadable file.
    Blob blob(hb_blob_create_from_file_or_fail(QFile::encodeName(percorso).constData()));
    if (!blob)
        return errore("leggere");
    Faccia faccia(hb_face_create(blob.get(), 0));
    Ingresso ingresso(hb_subset_input_create_or_fail());
    if (!faccia || !ingresso)
        return errore("preparare");
    hb_set_t* unicode = hb_subset_input_unicode_set(ingresso.get());
    for (const char32_t c : caratteri)
        hb_set_add(unicode, c);
    // The glyph names stay (the PDF may name glyphs); the layout tables go: a PDF places every glyph itself.
    hb_subset_input_set_flags(ingresso.get(), HB_SUBSET_FLAGS_DEFAULT);
    for (const hb_tag_t tabella : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F')})
        hb_set_add(hb_subset_input_set(ingresso.get(), HB_SUBSET_SETS_DROP_TABLE_TAG), tabella);
    // hb_subset_or_fail returns null when subsetting fails.
    Faccia sottoinsieme(hb_subset_or_fail(faccia.get(), ingresso.get()));
    if (!sottoinsieme)
        return errore("ridurre");
    // Referencing the blob of a subset face serializes its tables into one font file; the
    // QByteArray copies the bytes before the blob is released.
    Blob dati(hb_face_reference_blob(sottoinsieme.get()));
    unsigned int lunghezza = 0;
    const char* byte = hb_blob_get_data(dati.get(), &lunghezza);
    if (!byte || lunghezza == 0)
        return errore("ridurre");
    return QByteArray(byte, static_cast<qsizetype>(lunghezza));
}

namespace {

// Big-endian, as TrueType tables store their numbers.
void aggiungi16(QByteArray& b, unsigned valore) {
    b.append(char((valore >> 8) & 0xFF));
    b.append(char(valore & 0xFF));
}

// A 'cmap' table with the one (3,0) subtable, format 4, one segment a code and the closing segment.
QByteArray cmapSimbolico(const QList<std::pair<unsigned, unsigned>>& glifi) {
    // The segment count includes the closing 0xFFFF segment; ricerca is the largest power of two
    // not above it. Three glyphs give 4 segments, ricerca 4 and esponente 2, hence searchRange 8
    // and rangeShift 0.
    const unsigned segmenti = static_cast<unsigned>(glifi.size()) + 1;
    unsigned ricerca = 1, esponente = 0;
    while (ricerca * 2 <= segmenti) {
        ricerca *= 2;
        ++esponente;
    }
    QByteArray t;
    aggiungi16(t, 0); // version
    aggiungi16(t, 1); // one subtable
    // Platform 3, encoding 0: the Windows symbol subtable.
    aggiungi16(t, 3);
    aggiungi16(t, 0);
    aggiungi16(t, 0);
    aggiungi16(t, 12); // its offset (32 bits)
    aggiungi16(t, 4);
    // 14 header bytes plus the 2-byte reserved pad, then four arrays of 2 bytes per segment.
    aggiungi16(t, 16 + 8 * segmenti); // length
    aggiungi16(t, 0);                 // language
    aggiungi16(t, 2 * segmenti);
    aggiungi16(t, 2 * ricerca);
    aggiungi16(t, esponente);
    aggiungi16(t, 2 * segmenti - 2 * ricerca);
    // Each code is a segment of its own, with equal end and start; format 4 needs them ascending,
    // which the caller's sort gives.
    for (const auto& [codice, glifo] : glifi)
        aggiungi16(t, codice); // end codes
    aggiungi16(t, 0xFFFF);
    aggiungi16(t, 0); // reserved pad
    for (const auto& [codice, glifo] : glifi)
        aggiungi16(t, codice); // start codes
    aggiungi16(t, 0xFFFF);
    for (const auto& [codice, glifo] : glifi)
        aggiungi16(t, (glifo - codice) & 0xFFFF); // deltas
    // A delta of 1 sends the closing code 0xFFFF to glyph 0.
    aggiungi16(t, 1);
    // Zero range offsets make every segment use its delta.
    for (unsigned i = 0; i < segmenti; ++i)
        aggiungi16(t, 0); // range offsets
    return t;
}

} // namespace

// Each one-byte code is mapped at 0xF000 + code, the range a (3,0) symbolic cmap uses. U+FFFD is
// added to the subset so that codes without a usable character still have a glyph.
Risultato<SottoinsiemeSimbolico> sottoinsiemeSimbolico(const QString& percorso, const QList<CodiceUnicode>& codici) {
    constexpr char32_t sostituto = 0xFFFD;
    QList<char32_t> caratteri{sostituto};
    for (const CodiceUnicode& c : codici)
        caratteri << c.carattere;
    const auto ridotto = sottoinsiemeFont(percorso, caratteri);
    if (!ridotto)
        return ridotto.errore();
    // READONLY makes the blob point at ridotto's bytes without copying them; ridotto outlives
    // every face built on it here.
    Blob blob(hb_blob_create(ridotto->constData(), static_cast<unsigned>(ridotto->size()), HB_MEMORY_MODE_READONLY,
                             nullptr, nullptr));
    Faccia faccia(hb_face_create(blob.get(), 0));
    std::unique_ptr<hb_font_t, Rilascio<hb_font_t, hb_font_destroy>> font(hb_font_create(faccia.get()));
    const unsigned upem = hb_face_get_upem(faccia.get());
    // With the scale at upem, advances come in font units; the loop turns them into thousandths of
    // an em: an advance of 1139 with upem 2048 gives 556.
    hb_font_set_scale(font.get(), static_cast<int>(upem), static_cast<int>(upem));
    hb_codepoint_t glifoSostituto = 0;
    // When the font has no U+FFFD, glifoSostituto stays glyph 0.
    hb_font_get_nominal_glyph(font.get(), sostituto, &glifoSostituto);

    SottoinsiemeSimbolico s;
    QList<std::pair<unsigned, unsigned>> glifi;
    for (const CodiceUnicode& c : codici) {
        hb_codepoint_t glifo = 0;
        // A code with character 0, or one the subset lacks, takes the substitute glyph.
        if (!c.carattere || !hb_font_get_nominal_glyph(font.get(), c.carattere, &glifo))
            glifo = glifoSostituto;
        glifi.append({0xF000u + static_cast<unsigned>(c.codice), glifo});
        // Widths are indexed by the code's low byte.
        s.larghezze[static_cast<size_t>(c.codice & 0xFF)] =
            qRound(hb_font_get_glyph_h_advance(font.get(), glifo) * 1000.0 / upem);
    }
    // Pairs sort by code first, giving the ascending order the cmap segments need.
    std::sort(glifi.begin(), glifi.end());
    // The subset's tables, its character map replaced by the symbolic one.
    Faccia costruttore(hb_face_builder_create());
    // The first call only counts the tags; the second fills the vector.
    unsigned totale = hb_face_get_table_tags(faccia.get(), 0, nullptr, nullptr);
    std::vector<hb_tag_t> tabelle(totale);
    hb_face_get_table_tags(faccia.get(), 0, &totale, tabelle.data());
    const QByteArray cmap = cmapSimbolico(glifi);
    for (const hb_tag_t tabella : tabelle) {
        if (tabella == HB_TAG('c', 'm', 'a', 'p')) {
            // DUPLICATE copies the table bytes into the blob.
            Blob nuova(hb_blob_create(cmap.constData(), static_cast<unsigned>(cmap.size()), HB_MEMORY_MODE_DUPLICATE,
                                      nullptr, nullptr));
            hb_face_builder_add_table(costruttore.get(), tabella, nuova.get());
        } else {
            // The reference shares the subset's own table data.
            Blob vecchia(hb_face_reference_table(faccia.get(), tabella));
            hb_face_builder_add_table(costruttore.get(), tabella, vecchia.get());
        }
    }
    // Referencing the builder's blob serializes the added tables into one font file.
    Blob dati(hb_face_reference_blob(costruttore.get()));
    unsigned int lunghezza = 0;
    const char* byte = hb_blob_get_data(dati.get(), &lunghezza);
    if (!byte || lunghezza == 0)
        return Errore{Errore::ErroreGenerico, QStringLiteral("Impossibile ridurre il carattere «%1» nel PDF.").arg(percorso)};
    s.programma = QByteArray(byte, static_cast<qsizetype>(lunghezza));
    return s;
}

// The same name and characters always give the same tag: six capitals, each a digest byte modulo
// 26. Each character is hashed as four big-endian bytes, so their order changes the tag.
QByteArray etichettaSottoinsieme(QByteArrayView nome, const QList<char32_t>& caratteri) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(nome);
    for (const char32_t c : caratteri) {
        const char byte[4] = {char(c >> 24), char(c >> 16), char(c >> 8), char(c)};
        h.addData(QByteArrayView(byte, 4));
    }
    const QByteArray impronta = h.result();
    QByteArray etichetta(6, 'A');
    for (int i = 0; i < 6; ++i)
        etichetta[i] = char('A' + static_cast<unsigned char>(impronta[i]) % 26);
    return etichetta;
}

// The code space is one byte, 00 to FF, and each code is listed with its own bfchar entry.
QByteArray cmapToUnicode(const QList<CodiceUnicode>& codici) {
    const auto esadecimale = [](unsigned valore, int cifre) {
        return QByteArray::number(valore, 16).toUpper().rightJustified(cifre, '0');
    };
    QByteArray c = "/CIDInit /ProcSet findresource begin\n"
                   "12 dict begin\n"
                   "begincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n"
                   "/CMapType 2 def\n"
                   "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
    // At most 100 entries to a block.
    for (qsizetype i = 0; i < codici.size(); i += 100) {
        // The last block may be shorter: 250 codes give blocks of 100, 100 and 50.
        const auto blocco = codici.mid(i, 100);
        c += QByteArray::number(blocco.size()) + " beginbfchar\n";
        for (const CodiceUnicode& cu : blocco) {
            QByteArray unicode;
            if (cu.carattere > 0xFFFF) {
                // Beyond the basic plane: the UTF-16 surrogate pair.
                const char32_t v = cu.carattere - 0x10000;
                unicode = esadecimale(0xD800 + (v >> 10), 4) + esadecimale(0xDC00 + (v & 0x3FF), 4);
            } else {
                unicode = esadecimale(cu.carattere, 4);
            }
            // The code is written as two hex digits to match the one-byte code space.
            c += '<' + esadecimale(static_cast<unsigned>(cu.codice), 2) + "> <" + unicode + ">\n";
        }
        c += "endbfchar\n";
    }
    c += "endcmap\n"
         "CMapName currentdict /CMap defineresource pop\n"
         "end\n"
         "end\n";
    return c;
}

} // namespace lvx::pdf

/*
 * Reads the metrics needed to measure text, either from a TrueType font file or from an AFM file.
 * apri loads the whole font, indexes its table directory by tag and checks that head, hhea, hmtx,
 * OS/2 and cmap are present. It then copies the units per em, the Windows ascent and descent, the
 * advance widths and the Unicode-to-glyph map out of those tables. avanzamento then measures a
 * character by looking up its glyph and that glyph's advance in these copies. leggiAfm instead
 * collects character code to width pairs from AFM text.
 */
#include "FontTrueType.h"

#include <QFile>
#include <QRegularExpression>

namespace lvx::metriche::strumento {

namespace {

// Reads big-endian, the byte order TrueType uses. A position out of range gives 0 instead of
// failing, so a truncated table reads as zeros.
quint16 u16(const QByteArray& d, qsizetype pos) {
    if (pos < 0 || pos + 2 > d.size())
        return 0;
    return quint16((uchar(d[pos]) << 8) | uchar(d[pos + 1]));
}

qint16 s16(const QByteArray& d, qsizetype pos) {
    return qint16(u16(d, pos));
}

// Built from two 16-bit halves, and either half out of range reads as 0.
quint32 u32(const QByteArray& d, qsizetype pos) {
    return (quint32(u16(d, pos)) << 16) | u16(d, pos + 2);
}

struct Tabella {
    qsizetype inizio = 0;
    qsizetype lunghezza = 0;
};

} // namespace

// On failure the message is written through errore, so it must point to a QString.
std::optional<FontTrueType> FontTrueType::apri(const QString& percorso, QString* errore) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        *errore = QStringLiteral("impossibile aprire %1: %2").arg(percorso, file.errorString());
        return std::nullopt;
    }
    const QByteArray d = file.readAll();
    QHash<QByteArray, Tabella> tabelle;
    // numTables sits at byte 4. The directory starts at byte 12 with 16-byte records holding the
    // tag, a checksum, the offset at +8 and the length at +12. For example, i = 2 spans bytes 44
    // to 59.
    const int numero = u16(d, 4);
    for (int i = 0; i < numero; ++i) {
        const qsizetype r = 12 + 16 * i;
        const Tabella t{qsizetype(u32(d, r + 8)), qsizetype(u32(d, r + 12))};
        // Rejects a table whose declared extent runs past the end of the file. A repeated tag
        // replaces the earlier entry.
        if (t.inizio + t.lunghezza > d.size()) {
            *errore = QStringLiteral("%1: tabella fuori dal file").arg(percorso);
            return std::nullopt;
        }
        tabelle.insert(d.mid(r, 4), t);
    }
    for (const char* nome : {"head", "hhea", "hmtx", "OS/2", "cmap"}) {
        if (!tabelle.contains(nome)) {
            *errore = QStringLiteral("%1: manca la tabella %2").arg(percorso, QLatin1String(nome));
            return std::nullopt;
        }
    }

    FontTrueType font;
    // unitsPerEm is at byte 18 of head, and usWinAscent and usWinDescent are at bytes 74 and 76 of
    // OS/2.
    font.unitaPerEm_ = u16(d, tabelle["head"].inizio + 18);
    const qsizetype os2 = tabelle["OS/2"].inizio;
    font.ascendenteWin_ = u16(d, os2 + 74);
    font.discendenteWin_ = u16(d, os2 + 76);

    // numberOfHMetrics is at byte 34 of hhea. Each hmtx record is 4 bytes, an advance followed by
    // a left side bearing, so only the first 2 bytes are kept.
    const int metriche = u16(d, tabelle["hhea"].inizio + 34);
    const qsizetype hmtx = tabelle["hmtx"].inizio;
    for (int g = 0; g < metriche; ++g)
        font.avanzamenti_.append(u16(d, hmtx + 4 * g));

    // The Windows Unicode subtable (platform 3, encoding 1), format 4: segments of consecutive codes.
    const qsizetype cmap = tabelle["cmap"].inizio;
    qsizetype sotto = -1;
    // Encoding records are 8 bytes each and follow the 4-byte header. If several records match,
    // the last one wins.
    for (int i = 0; i < u16(d, cmap + 2); ++i) {
        const qsizetype r = cmap + 4 + 8 * i;
        if (u16(d, r) == 3 && u16(d, r + 2) == 1)
            sotto = cmap + u32(d, r + 4);
    }
    if (sotto < 0 || u16(d, sotto) != 4) {
        *errore = QStringLiteral("%1: nessuna tabella cmap Unicode di formato 4").arg(percorso);
        return std::nullopt;
    }
    // The header stores twice the segment count. End codes start at byte 14, a 2-byte pad comes
    // before the start codes, and the delta and range-offset arrays follow with the same length.
    const int segmenti = u16(d, sotto + 6) / 2;
    const qsizetype fini = sotto + 14;
    const qsizetype inizi = fini + 2 * segmenti + 2;
    const qsizetype delta = inizi + 2 * segmenti;
    const qsizetype scarti = delta + 2 * segmenti;
    for (int s = 0; s < segmenti; ++s) {
        const int fine = u16(d, fini + 2 * s);
        const int inizio = u16(d, inizi + 2 * s);
        const int dlt = s16(d, delta + 2 * s);
        const int scarto = u16(d, scarti + 2 * s);
        for (int c = inizio; c <= fine && c <= 0xFFFF; ++c) {
            int glifo;
            if (scarto == 0) {
                // The sum wraps modulo 65536. For example, dlt = -29 maps code 65 to glyph 36.
                glifo = (c + dlt) & 0xFFFF;
            } else {
                // A range offset counts from its own slot in the array. With s = 0, scarto = 8 and
                // c = inizio + 1, this reads the word 10 bytes after scarti.
                glifo = u16(d, scarti + 2 * s + scarto + 2 * (c - inizio));
                if (glifo != 0)
                    glifo = (glifo + dlt) & 0xFFFF;
            }
            // Glyph 0 is never stored, so unmapped characters are left to the fallback in
            // avanzamento.
            if (glifo != 0)
                font.glifi_.insert(char16_t(c), glifo);
        }
    }
    return font;
}

int FontTrueType::avanzamentoGlifo(int glifo) const {
    if (avanzamenti_.isEmpty())
        return 0;
    // Glyphs past numberOfHMetrics share the last advance (monospaced tails).
    return avanzamenti_[qMin<qsizetype>(glifo, avanzamenti_.size() - 1)];
}

int FontTrueType::avanzamento(char16_t carattere) const {
    // A character with no entry measures as glyph 0.
    return avanzamentoGlifo(glifi_.value(carattere, 0));
}

std::optional<QHash<int, int>> leggiAfm(const QString& percorso, QString* errore) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *errore = QStringLiteral("impossibile aprire %1: %2").arg(percorso, file.errorString());
        return std::nullopt;
    }
    // Matches lines such as C 65 ; WX 722 ; and ignores every other line. Code -1 is skipped, and
    // a repeated code keeps the last width read.
    static const QRegularExpression riga(QStringLiteral(R"(^C\s+(-?\d+)\s*;\s*WX\s+(\d+)\s*;)"));
    QHash<int, int> larghezze;
    while (!file.atEnd()) {
        const auto m = riga.match(QString::fromLatin1(file.readLine()));
        if (m.hasMatch() && m.captured(1).toInt() >= 0)
            larghezze.insert(m.captured(1).toInt(), m.captured(2).toInt());
    }
    if (larghezze.isEmpty()) {
        *errore = QStringLiteral("%1: nessuna metrica di carattere").arg(percorso);
        return std::nullopt;
    }
    return larghezze;
}

} // namespace lvx::metriche::strumento

/*
 * Implements a small in-memory text table and the grid text that encodes it, with TAB between
 * cells and CR LF after each row. TabellaTesto keeps each row as its own list of texts, which
 * grows only as far as the cells written to it. ScriviGriglia makes each cell's text safe with
 * TestoPerGriglia and joins the cells. LeggiGriglia splits the text the same way and places the
 * first cell at (1, 1), whatever rows and columns it was written from.
 */
#include "archive/TestoGriglia.h"

namespace lvx {

// A missing row, a negative column or a column past the end of a short row reads as an empty text.
QString TabellaTesto::cella(int colonna, int riga) const {
    if (riga < 0 || riga >= righe_.size() || colonna < 0)
        return {};
    const QStringList& r = righe_[riga];
    return colonna < r.size() ? r[colonna] : QString();
}

// Negative positions are ignored. Otherwise the table is padded with empty rows and cells up to
// the position, so rows may differ in length.
void TabellaTesto::imposta(int colonna, int riga, const QString& testo) {
    if (riga < 0 || colonna < 0)
        return;
    while (righe_.size() <= riga)
        righe_.append(QStringList());
    QStringList& r = righe_[riga];
    while (r.size() <= colonna)
        r.append(QString());
    r[colonna] = testo;
    // colonne_ only grows; writing an empty text never lowers it, and only svuota resets it.
    colonne_ = std::max(colonne_, colonna);
}

void TabellaTesto::svuota() {
    righe_.clear();
    colonne_ = 0;
}

namespace {

QString senzaBlanchiIniziali(const QString& t) {
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    return t.mid(i);
}

QString senzaBlanchi(const QString& t) {
    qsizetype inizio = 0, fine = t.size();
    while (inizio < fine && t[inizio] == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && t[fine - 1] == QLatin1Char(' '))
        --fine;
    return t.mid(inizio, fine - inizio);
}

} // namespace

QString TestoPerGriglia(QStringView testo) {
    QString t = testo.toString();
    // Each character is replaced one for one, so the length stays the same.
    for (QChar& c : t)
        if (c.unicode() < 32 || (c.unicode() >= 127 && c.unicode() <= 159))
            c = QLatin1Char(' ');
    return t;
}

// Both ranges are inclusive. For example, rows 1..2 and columns 1..2 holding a, b / c, d give
// "a\tb\r\nc\td\r\n".
QString ScriviGriglia(const TabellaTesto& tabella, int primaRiga, int ultimaRiga, int primaColonna, int ultimaColonna) {
    QString testo;
    for (int r = primaRiga; r <= ultimaRiga; ++r) {
        for (int c = primaColonna; c <= ultimaColonna; ++c) {
            testo += TestoPerGriglia(tabella.cella(c, r));
            if (c < ultimaColonna)
                testo += QLatin1Char('\t');
        }
        testo += QStringLiteral("\r\n");
    }
    return testo;
}

TabellaTesto LeggiGriglia(const QString& testo) {
    TabellaTesto tabella;
    // Only CR LF ends a row; a lone LF stays inside a cell.
    const QStringList righe = testo.split(QStringLiteral("\r\n"));
    // A text ending with CR LF has an empty piece after it that is not a row.
    const qsizetype quante = (!righe.isEmpty() && righe.last().isEmpty()) ? righe.size() - 1 : righe.size();
    for (qsizetype r = 0; r < quante; ++r) {
        const QStringList celle = righe[r].split(QLatin1Char('\t'));
        for (qsizetype c = 0; c < celle.size(); ++c) {
            // For example, "  a\t  b  " gives "  a" and "b". Only spaces are dropped, not other
            // blanks.
            QString cella = c == 0 ? celle[c] : senzaBlanchiIniziali(celle[c]);
            if (c == celle.size() - 1)
                cella = senzaBlanchi(cella);
            // Positions are shifted by one so that row 0 and column 0 stay free for a title.
            tabella.imposta(static_cast<int>(c + 1), static_cast<int>(r + 1), cella);
        }
    }
    return tabella;
}

} // namespace lvx

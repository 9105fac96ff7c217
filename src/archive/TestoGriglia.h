#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QStringList>
#include <algorithm>

namespace lvx {

// A small two-dimensional table of texts, addressed (column, row) from 1 as the archives' grid texts
// are; cell (0, 0) may hold a title. Reading outside the filled area gives an empty text.
class TabellaTesto {
public:
    QString cella(int colonna, int riga) const;
    void imposta(int colonna, int riga, const QString& testo);

    int colonne() const { return colonne_; } // highest column written (0 when empty)
    int righe() const { return std::max(0, static_cast<int>(righe_.size()) - 1); } // highest row (0 when empty)
    bool vuota() const { return righe() <= 0 && cella(0, 0).isEmpty(); }
    void svuota();

    bool operator==(const TabellaTesto&) const = default;

private:
    QList<QStringList> righe_; // righe_[r][c]
    int colonne_ = 0;
};

// `TestoPerGriglia`: a cell's text made safe for grid text and grid rows: every control character
// (codes below 32 and 127 to 159) becomes a blank, so a TAB, CR or LF can never split a cell or a row.
// Accented letters and every other character stay.
QString TestoPerGriglia(QStringView testo);

// Grid text: the encoding of the small tables kept in memo fields. Cells of a row are separated by TAB,
// every row, the last included, ends with CR LF.
//
// Writes rows primaRiga..ultimaRiga and columns primaColonna..ultimaColonna of the table. A TAB, CR or LF
// inside a cell becomes a blank, so no cell can ever shift the cells after it when the text is read back.
QString ScriviGriglia(const TabellaTesto& tabella, int primaRiga, int ultimaRiga, int primaColonna, int ultimaColonna);

// Reads grid text into a table from (1, 1): rows at each CR LF, cells at each TAB; blanks at the start of
// every cell after a TAB are dropped, and the last cell of each row is trimmed on both sides.
TabellaTesto LeggiGriglia(const QString& testo);

} // namespace lvx

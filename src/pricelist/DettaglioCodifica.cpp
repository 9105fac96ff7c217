/*
 * Converts a coding's code list between grid text and a fixed list of {code, description} rows,
 * and tells whether a coding counts as defined.
 */
#include "pricelist/DettaglioCodifica.h"

#include "archive/TestoGriglia.h"

namespace lvx {

namespace {

// The grid-text columns that hold the code and its description; grid rows are counted from 1.
constexpr int colonnaCodice = 1;
constexpr int colonnaDescrizione = 2;

// Blank after the grid-text conversion, so a cell of only control characters counts as empty.
bool bianca(const QString& cella) { return TestoPerGriglia(cella).trimmed().isEmpty(); }

} // namespace

QList<QStringList> LeggiCodifica(const QString& codici) {
    const TabellaTesto tabella = LeggiGriglia(codici);
    QList<QStringList> righe;
    righe.reserve(codifica::righe);
    for (int r = 1; r <= codifica::righe; ++r)
        righe << QStringList{tabella.cella(colonnaCodice, r), tabella.cella(colonnaDescrizione, r)};
    return righe;
}

QString ScriviCodifica(const QList<QStringList>& righe) {
    int ultima = 0; // the last line, from 1, with a non-blank cell
    for (int r = 0; r < righe.size(); ++r)
        if (!bianca(righe[r].value(0)) || !bianca(righe[r].value(1)))
            ultima = r + 1;
    // With every line blank nothing is written, not even a lone CR LF.
    if (ultima == 0)
        return {};
    TabellaTesto tabella;
    for (int r = 1; r <= ultima; ++r) {
        tabella.imposta(colonnaCodice, r, righe[r - 1].value(0));
        tabella.imposta(colonnaDescrizione, r, righe[r - 1].value(1));
    }
    return ScriviGriglia(tabella, 1, ultima, colonnaCodice, colonnaDescrizione);
}

bool codificaDefinita(const QString& codici) {
    // Only the text before the first CR LF is checked; a text with no CR LF is checked whole.
    const qsizetype fine = codici.indexOf(QStringLiteral("\r\n"));
    return !bianca(fine < 0 ? codici : codici.left(fine));
}

} // namespace lvx

/*
 * Tests the text grid format of TabellaTesto: ScriviGriglia turns a rectangle of cells into text
 * with a TAB between cells and CR LF after each row, and LeggiGriglia parses such text back,
 * trimming blanks by position. The round trip is expected to lose only the TABs and line breaks
 * inside cells, which come back as spaces.
 */
#include "archive/TestoGriglia.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Builds a table from literal rows. Cells are numbered from 1, and imposta takes the column before
// the row, so {{"A","B"}} sets (1,1)="A" and (2,1)="B".
TabellaTesto tabella(std::initializer_list<std::initializer_list<const char*>> righe) {
    TabellaTesto t;
    int r = 1;
    for (const auto& riga : righe) {
        int c = 1;
        for (const char* cella : riga)
            t.imposta(c++, r, QString::fromUtf8(cella));
        ++r;
    }
    return t;
}

TEST(TestoGriglia, ScritturaSeparaCelleConTabERigheConCrLf) {
    const TabellaTesto t = tabella({{"A", "Strade", "1.000,50"}, {"B", "", "0"}});
    // The arguments are first row, last row, first column, last column, which is the reverse of
    // imposta's order. So (2,2,2,3) writes only row 2, columns 2 and 3: an empty cell then "0",
    // giving "\t0\r\n".
    EXPECT_EQ(ScriviGriglia(t, 1, 2, 1, 3), QStringLiteral("A\tStrade\t1.000,50\r\nB\t\t0\r\n"));
    EXPECT_EQ(ScriviGriglia(t, 2, 2, 2, 3), QStringLiteral("\t0\r\n"));
    // An empty row range (1 to 0) gives an empty string, not a lone CR LF.
    EXPECT_EQ(ScriviGriglia(t, 1, 0, 1, 3), QString());
}

TEST(TestoGriglia, LetturaComeLaDefinisceIlFormato) {
    struct Caso {
        const char* testo;
        std::vector<std::vector<const char*>> atteso;
    };
    const Caso casi[] = {
        {"A\tStrade\r\nB\tPonti\r\n", {{"A", "Strade"}, {"B", "Ponti"}}},
        {"A\t   Strade  \r\n", {{"A", "Strade"}}},            // last cell trimmed both sides
        {"  A \t  B  \t C \r\n", {{"  A ", "B  ", "C"}}},    // after a TAB only leading blanks go
        {"  solo  \r\n", {{"solo"}}},                        // a single cell is also the last
        {"senza fine", {{"senza fine"}}},                    // the last row needs no CR LF
        {"A\r\n\r\nC\r\n", {{"A"}, {""}, {"C"}}},
        {"", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const TabellaTesto t = LeggiGriglia(QString::fromUtf8(c.testo));
        // The row count is checked exactly. "" yields no rows, a trailing CR LF adds no extra row,
        // and "A\r\n\r\nC\r\n" yields three rows whose middle row holds one empty cell.
        ASSERT_EQ(t.righe(), static_cast<int>(c.atteso.size()));
        for (size_t r = 0; r < c.atteso.size(); ++r)
            for (size_t k = 0; k < c.atteso[r].size(); ++k)
                EXPECT_EQ(t.cella(static_cast<int>(k + 1), static_cast<int>(r + 1)), QString::fromUtf8(c.atteso[r][k]));
    }
}

TEST(TestoGriglia, AndataERitornoAncheConTabEACapoNelleCelle) {
    // Every TAB, CR or LF inside a cell becomes exactly one space when written. So "riga
    // uno\r\nriga due" reads back with two spaces, and "x\ny\rz" reads back as "x y z".
    TabellaTesto t = tabella({{"A", "Scavo\tdi sbancamento", "12,5"}, {"B", "riga uno\r\nriga due", "x\ny\rz"}});
    const QString testo = ScriviGriglia(t, 1, 2, 1, 3);
    const TabellaTesto letta = LeggiGriglia(testo);
    ASSERT_EQ(letta.righe(), 2);
    ASSERT_EQ(letta.colonne(), 3);
    EXPECT_EQ(letta.cella(2, 1), QStringLiteral("Scavo di sbancamento"));
    EXPECT_EQ(letta.cella(3, 1), QStringLiteral("12,5"));
    EXPECT_EQ(letta.cella(2, 2), QStringLiteral("riga uno  riga due"));
    EXPECT_EQ(letta.cella(3, 2), QStringLiteral("x y z"));
    EXPECT_EQ(letta.cella(1, 2), QStringLiteral("B"));
}

} // namespace

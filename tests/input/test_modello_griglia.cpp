/*
 * Tests ModelloGriglia, the table model behind the program's grids. It covers layouts built from a
 * string of alignment digits, a second digit string and "|"-separated headers. It checks the
 * numbered first column and how insertion and deletion renumber it. The modified flag must change
 * only on real edits, and TAB and line breaks in cells become blanks. It also covers the round
 * trip through TAB/CRLF text, filling from an archive table's records, and testoAmmessoInGriglia,
 * which filters what may be typed in an expression column.
 */
#include "archive/Archivio.h"
#include "input/ModelloGriglia.h"
#include "input/Numeri.h"
#include "support/Archivi.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Makes a four-column grid (number, Sezione, Descrizione, ID) owned by the parent, so Qt deletes
// it with the parent. Alignment digit 7 is right-aligned and 1 is left-aligned.
ModelloGriglia* nuovo(QObject* genitore) {
    auto* m = new ModelloGriglia(genitore);
    m->impostaLayout(LayoutGriglia::da(QStringLiteral("7117"), QStringLiteral("4444"), QStringLiteral("N.|Sezione|Descrizione|ID|")));
    return m;
}

TEST(ModelloGriglia, LayoutDaiTesti) {
    // Eight digits give eight columns. The trailing "|" on the headers adds no ninth header.
    const LayoutGriglia l = LayoutGriglia::da(QStringLiteral("71117747"), QStringLiteral("44444444"),
                                              QStringLiteral("N.|Sezione|Tipo|Descrizione|Sic.|Manodopera|Gruppo|ID|"));
    EXPECT_EQ(l.colonne(), 8);
    EXPECT_EQ(l.intestazioni.size(), 8);
    EXPECT_EQ(l.intestazioni[5], QStringLiteral("Manodopera"));
    // Each alignment digit maps to a horizontal and a vertical Qt flag: 7 to right and middle, 1
    // to left and middle, 3 to centre and top.
    EXPECT_EQ(allineamentoQt(7), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(allineamentoQt(1), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(allineamentoQt(3), Qt::AlignHCenter | Qt::AlignTop);
}

TEST(ModelloGriglia, RigheNumerateEOperazioniDelMenu) {
    QObject genitore;
    ModelloGriglia* m = nuovo(&genitore);
    EXPECT_EQ(m->rowCount(), 1); // an empty grid shows one row numbered 1
    EXPECT_EQ(m->cella(0, 0), QStringLiteral("1"));
    // Each line is TAB-separated and includes the number column's text.
    for (const char* r : {"1\tA\tPrima\t1", "2\tB\tSeconda\t2", "3\tC\tTerza\t3", "4\tD\tQuarta\t4"})
        m->aggiungiRigaTesto(QString::fromUtf8(r));
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_FALSE(m->modificato()); // loading is not editing

    // Removes the "B" row. A, C and D remain and are renumbered, so index 1 now holds C with
    // number 2.
    m->eliminaRiga(1);
    EXPECT_TRUE(m->modificato());
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->cella(1, 0), QStringLiteral("2")); // renumbered 1, 2, 3
    EXPECT_EQ(m->cella(1, 1), QStringLiteral("C"));
    // A blank row goes in at the top. A moves to index 1 and the four rows end with number 4.
    m->inserisciRiga(0);
    EXPECT_EQ(m->cella(0, 1), QString());
    EXPECT_EQ(m->cella(1, 1), QStringLiteral("A"));
    EXPECT_EQ(m->cella(3, 0), QStringLiteral("4"));

    ModelloGriglia* solo = nuovo(&genitore);
    solo->aggiungiRigaTesto(QStringLiteral("1\tX\tUnica\t9"));
    solo->eliminaRiga(0); // the only row is emptied, not removed
    EXPECT_EQ(solo->rowCount(), 1);
    // Joining every field gives an empty text, so even the number cell of the emptied row is
    // blank.
    EXPECT_EQ(solo->riga(0).join(QString()), QString());
}

TEST(ModelloGriglia, SoloUnaVeraModificaSegnaLaGriglia) {
    QObject genitore;
    ModelloGriglia* m = nuovo(&genitore);
    m->aggiungiRigaTesto(QStringLiteral("1\tA\tScavi\t1"));
    m->impostaCella(0, 1, QStringLiteral("A")); // same text
    EXPECT_FALSE(m->modificato());
    EXPECT_FALSE(m->setData(m->index(0, 0), QStringLiteral("9"), Qt::EditRole)); // row numbers are not cells
    // TAB, CR and LF each become one blank, so the CRLF pair leaves two blanks in the cell.
    m->impostaCella(0, 2, QStringLiteral("Scavi e\trinterri\r\nin roccia"));
    EXPECT_TRUE(m->modificato());
    EXPECT_EQ(m->cella(0, 2), QStringLiteral("Scavi e rinterri  in roccia"));
}

TEST(ModelloGriglia, TestoDellaGrigliaAndataERitorno) {
    QObject genitore;
    ModelloGriglia* m = nuovo(&genitore);
    // Only the first two of the three text lines are loaded. The fields start after the number
    // column, so "Demolizioni" lands in column 2.
    GrigliaDaTesto(QStringLiteral("A\tScavi\t1\r\nB\tDemolizioni\t2\r\nC\tCalcestruzzi\t3\r\n"), *m, 1, 2, 1, 3);
    ASSERT_EQ(m->rowCount(), 2); // stops at the last row asked for
    EXPECT_EQ(m->cella(1, 2), QStringLiteral("Demolizioni"));
    EXPECT_FALSE(m->modificato());
    // The TAB becomes a blank, so writing the grid back still gives three fields per line.
    m->impostaCella(0, 2, QStringLiteral("Scavi\tdi sbancamento"));
    const QString testo = testoDaGriglia(*m, 1, 2, 1, 3);
    // The number column is not written. Fields are TAB-separated and each row ends with CRLF.
    EXPECT_EQ(testo, QStringLiteral("A\tScavi di sbancamento\t1\r\nB\tDemolizioni\t2\r\n"));
    ModelloGriglia* copia = nuovo(&genitore);
    // A row limit beyond the text loads only the lines present, and the copy then matches the
    // original table.
    GrigliaDaTesto(testo, *copia, 1, 100, 1, 3);
    EXPECT_EQ(copia->tabella(), m->tabella());
}

TEST(ModelloGriglia, GrigliaDaRecordset) {
    // A fresh job archive in a temporary folder receives one Epu record with TAB and LF in its
    // description.
    test::CartellaTemporanea c;
    auto db = test::apri(test::creaLavoro(c.percorso(QStringLiteral("L.LVX"))));
    ASSERT_TRUE(db->aggiungi(tabelle::Epu, {QStringLiteral("1"), QStringLiteral("A.01"), {}, {}, QStringLiteral("Scavo\tin\nsezione"),
                                           QStringLiteral("m³"), 12.5, 1.77, {}, {}, QStringLiteral("1"), 3.0}));
    const auto definizione = db->struttura(tabelle::Epu);
    const auto righe = db->leggiTabella(tabelle::Epu);
    ASSERT_TRUE(definizione && righe);
    QObject genitore;
    ModelloGriglia m(&genitore);
    QList<double> larghezze;
    // The rows are numbered from 10, and the column widths are written into larghezze.
    GrigliaDaRecordset(m, *definizione, *righe, 10, &larghezze);
    EXPECT_EQ(m.columnCount(), 12); // the number, then fields 1-11 (field 0 is not shown)
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("VOCE"));
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.cella(0, 0), QStringLiteral("10"));
    EXPECT_EQ(m.cella(0, 1), QStringLiteral("A.01"));
    EXPECT_EQ(m.cella(0, 4), QStringLiteral("Scavo in sezione")); // TAB and line breaks never split a row
    EXPECT_EQ(m.cella(0, 6), numeroInTesto(12.5));
    EXPECT_EQ(m.cella(0, 7), numeroInTesto(1.77)); // a Single shows what was typed, not 1,7699999...
    EXPECT_EQ(m.cella(0, 8), QString());
    // The number column is 4 wide, the next three columns are 10 wide, and the one at index 6 is 6
    // wide.
    EXPECT_EQ(larghezze.mid(0, 4), (QList<double>{4.0, 10.0, 10.0, 10.0}));
    EXPECT_EQ(larghezze[6], 6.0);
    // Cells filled from a recordset cannot be edited.
    EXPECT_FALSE(m.flags(m.index(0, 1)).testFlag(Qt::ItemIsEditable));
}

// Outside a <...> comment a dot is turned into the decimal comma, and letters, "%" and ">" are
// refused. Inside a comment the text is kept as typed, and an unclosed comment is accepted.
TEST(TestoAmmessoInGriglia, LEspressioneAmmetteSoloCioCheCalcolaFuoriDalCommento) {
    const Etichetta espressione(QStringLiteral("XOL"));
    const struct {
        const char* scritto;
        const char* ammesso; // nullptr: refused
    } casi[] = {
        {"2*3.5", "2*3,5"},           {"(1,2+0,3)/2 - 1", "(1,2+0,3)/2 - 1"}, {"2a", nullptr},
        {"12 <lato a.b> 3.5", "12 <lato a.b> 3,5"}, {"4 <in corso", "4 <in corso"}, {"3%", nullptr},
        {"1>2", nullptr},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.scritto);
        // Gives the text to store, or an empty optional when the typed text is refused.
        const auto ammesso = testoAmmessoInGriglia(espressione, QString::fromUtf8(caso.scritto));
        if (caso.ammesso) {
            ASSERT_TRUE(ammesso);
            EXPECT_EQ(*ammesso, QString::fromUtf8(caso.ammesso));
        } else {
            EXPECT_FALSE(ammesso);
        }
    }
}

} // namespace

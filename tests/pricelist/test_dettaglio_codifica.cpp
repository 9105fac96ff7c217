// The code list of a coding read into the editor's 36 lines and written back as grid text.
#include "pricelist/DettaglioCodifica.h"

#include <gtest/gtest.h>

using namespace lvx;

namespace {

// Grid text of n lines "<code>\tCodice <code>", codes 1-9, 0, A-Z, then lower-case letters.
QString elenco(int n) {
    const QString codici = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh");
    QString t;
    for (int i = 0; i < n; ++i)
        t += QStringLiteral("%1\tCodice %1\r\n").arg(codici.at(i));
    return t;
}

QString testo(const char* t) { return QString::fromUtf8(t); }

} // namespace

TEST(DettaglioCodifica, LettoEPoiRiscritto) {
    const struct {
        const char* caso;
        QString ricevuto;
        QString scritto;
    } casi[] = {
        {"vuoto", QString(), QString()},
        {"breve", testo("A\tScavi\r\nB\tDemolizioni\r\n"), testo("A\tScavi\r\nB\tDemolizioni\r\n")},
        {"36 righe, invariato", elenco(36), elenco(36)},
        {"40 righe: le prime 36", elenco(40), elenco(36)},
        {"senza CR LF finale", testo("A\tScavi\r\nB\tDemolizioni"), testo("A\tScavi\r\nB\tDemolizioni\r\n")},
        {"righe bianche in fondo", testo("A\tScavi\r\n\t\r\n \t  \r\n\r\n"), testo("A\tScavi\r\n")},
        {"solo righe bianche", testo("\t\r\n  \r\n"), QString()},
        {"riga vuota in mezzo", testo("A\tScavi\r\n\r\nC\tOpere\r\n"), testo("A\tScavi\r\n\t\r\nC\tOpere\r\n")},
        {"riga con la sola descrizione", testo("\tsenza codice\r\n"), testo("\tsenza codice\r\n")},
        {"ultima cella rifilata", testo("A\t  Scavi a mano  \r\n"), testo("A\tScavi a mano\r\n")},
        {"terza cella ignorata", testo("A\tScavi\tresto\r\n"), testo("A\tScavi\r\n")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QList<QStringList> righe = LeggiCodifica(c.ricevuto);
        ASSERT_EQ(righe.size(), codifica::righe);
        for (const QStringList& r : righe)
            EXPECT_EQ(r.size(), 2);
        EXPECT_EQ(ScriviCodifica(righe).toStdString(), c.scritto.toStdString());
    }

    // Lines keep their positions: the code after an empty line is still on line 3; the 36th is the last.
    EXPECT_EQ(LeggiCodifica(testo("A\tScavi\r\n\r\nC\tOpere"))[2], QStringList({testo("C"), testo("Opere")}));
    EXPECT_EQ(LeggiCodifica(elenco(40)).last(), QStringList({testo("Z"), testo("Codice Z")}));
}

TEST(DettaglioCodifica, UnaCellaNonSpostaMaiLeAltre) {
    // What the grid may hold: a TAB or a line break inside a cell is written as a blank.
    const QList<QStringList> righe = {{testo("A"), testo("Scavi\tdi\r\nsbancamento")},
                                      {testo("B\n"), testo("Demolizioni")},
                                      {QString(), QString()},
                                      {testo("D"), QString()}};
    const QString scritto = ScriviCodifica(righe);
    EXPECT_EQ(scritto.toStdString(), "A\tScavi di  sbancamento\r\nB \tDemolizioni\r\n\t\r\nD\t\r\n");
    const QList<QStringList> riletto = LeggiCodifica(scritto);
    EXPECT_EQ(riletto[0], QStringList({testo("A"), testo("Scavi di  sbancamento")}));
    EXPECT_EQ(riletto[3], QStringList({testo("D"), QString()}));
    EXPECT_EQ(riletto[4], QStringList({QString(), QString()}));

    // Fewer lines than 36, or blank ones only, are no fault.
    EXPECT_EQ(ScriviCodifica({}), QString());
    EXPECT_EQ(ScriviCodifica({{testo(" "), testo("\t")}}), QString());
}

TEST(DettaglioCodifica, DefinitaSeLaPrimaRigaNonEBianca) {
    const struct {
        const char* codici;
        bool definita;
    } casi[] = {
        {"", false},
        {"A\tScavi\r\n", true},
        {"A", true},
        {"\tsolo descrizione\r\n", true},
        {"\t\r\nB\tDemolizioni\r\n", false}, // the second line does not count
        {" \t \r\n", false},
        {"\r\nA\tScavi", false},
        {"\t\t\r\n", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(codificaDefinita(testo(c.codici)), c.definita) << c.codici;
}

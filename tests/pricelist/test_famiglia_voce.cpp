/*
 * Checks three helpers on item codes, each of which trims surrounding spaces first. famigliaDi
 * keeps the first three dot-separated parts, codicePadre drops the last part, and
 * appartieneAFamiglia tests whether a code belongs to a family.
 */
#include "pricelist/FamigliaVoce.h"

#include <gtest/gtest.h>

using namespace lvx;

// A code of three parts or fewer is its own family, and a code with no dot is its own parent:
// "SCAVO" gives "SCAVO" for both, and "" gives "".
TEST(FamigliaVoce, LaFamigliaSonoLePrimeTreParti) {
    const struct {
        const char* codice;
        const char* famiglia;
        const char* padre;
    } casi[] = {
        {"A.01.001.a", "A.01.001", "A.01.001"},
        {"A.01.001.a.2", "A.01.001", "A.01.001.a"},
        {"A.01.001", "A.01.001", "A.01"},
        {"A.01", "A.01", "A"},
        {"SCAVO", "SCAVO", "SCAVO"},
        {"  A.01.001.b ", "A.01.001", "A.01.001"},
        {"", "", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(famigliaDi(QString::fromUtf8(c.codice)), QString::fromUtf8(c.famiglia));
        EXPECT_EQ(codicePadre(QString::fromUtf8(c.codice)), QString::fromUtf8(c.padre));
    }
}

// A member must equal the family or continue it with a dot, ignoring case, so "A.01.0010" falls
// outside "A.01.001" and an empty family holds nothing.
TEST(FamigliaVoce, AppartieneSoloChiIniziaConLaFamigliaEUnPunto) {
    const struct {
        const char* codice;
        const char* famiglia;
        bool membro;
    } casi[] = {
        {"A.01.001", "A.01.001", true},
        {"A.01.001.a", "A.01.001", true},
        {"a.01.001.B", "A.01.001", true}, // without regard to case, as the archive compares
        {" A.01.001.a ", "A.01.001", true},
        {"A.01.0010", "A.01.001", false}, // a longer number is another family
        {"A.01.00", "A.01.001", false},
        {"B.02.003", "A.01.001", false},
        {"A.01.001", "", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " / " + c.famiglia);
        EXPECT_EQ(appartieneAFamiglia(QString::fromUtf8(c.codice), QString::fromUtf8(c.famiglia)), c.membro);
    }
}

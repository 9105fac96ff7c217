// Measurement expressions: the values and texts the quantities are read from, and every expression
// that must be refused.

#include "input/Espressione.h"

#include <gtest/gtest.h>

namespace lvx {
namespace {

struct Caso {
    const char* espressione;
    const char* valore; // the returned text; nullptr: the expression is refused
};

void verifica(const Caso& caso) {
    SCOPED_TRACE(caso.espressione);
    const EsitoEspressione esito = CalcolaEspressione(QString::fromUtf8(caso.espressione));
    if (caso.valore) {
        EXPECT_TRUE(esito.corretta()) << esito.motivo.toStdString();
        EXPECT_EQ(esito.valore.toStdString(), caso.valore);
    } else {
        EXPECT_FALSE(esito.corretta()) << "valore " << esito.valore.toStdString();
        EXPECT_TRUE(esito.valore.isEmpty());
        EXPECT_EQ(esito.numero(), 0.0);
    }
}

TEST(CalcolaEspressione, OperazioniEPrecedenza) {
    const Caso casi[] = {
        {"2*3,5", "7"},
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"8/2/2", "2"},
        {"8/2*2", "8"}, // "*" and "/" left to right
        {"2-3+4", "3"},
        {"1-5+2", "-2"}, // "+" and "-" left to right
        {"2-5", "-3"},
        {"1 000 + 1", "1001"},
        {"3+", "3"}, // a missing right operand is 0
        {"(3+)*2", "6"},
        {"2*(3+(4-1)*2)", "18"},
        // Negative intermediate values carry their own "-", which is no operator.
        {"1-(2-5)", "4"},
        {"(2-5)*(1-3)", "6"},
        {"(1-3)*0", "0"},
        {"4,2*3", "12,6"},
    };
    for (const Caso& caso : casi)
        verifica(caso);
}

// A single number comes back as typed, with the blanks put around the whole expression; a computed
// value is the 15-significant-digit text, each intermediate value rounded to it before the next step.
TEST(CalcolaEspressione, TestiDelValore) {
    const Caso casi[] = {
        {"7", " 7 "},
        {"7   ", " 7 "},
        {"(7)", " 7 "},
        {"1 000,5", " 1 000,5 "},
        {"", "  "}, // an empty cell is quantity 0
        {"0,00001*1", "1E-05"},
        {"100000000*100000000", "1E+16"},
        // Exponent texts are read back in later steps; their "+" and "-" are no operators.
        {"0,00001*1*3", "3E-05"},
        {"0,00001*1-1", "-0,99999"},
        {"100000000*100000000+1", "1E+16"},
        {"100000000*100000000/100000000", "100000000"},
        {"2/3", "0,666666666666667"},
        {"1/3*3", "0,999999999999999"},
    };
    for (const Caso& caso : casi)
        verifica(caso);
}

TEST(CalcolaEspressione, Commenti) {
    const Caso casi[] = {
        {"<Muro perimetrale, 3.5 x 2 %> 4,2*3", "12,6"},
        {"2*<lunghezza>3", "6"},
        {"<solo descrizione>", "  "},
        {"<senza chiusura 4,2*3", nullptr},
        {"<primo>2<secondo>", nullptr}, // only the first comment is removed
        {"2>3<nota>", nullptr},         // a ">" before the comment stays in the text
    };
    for (const Caso& caso : casi)
        verifica(caso);
}

TEST(CalcolaEspressione, EspressioniRifiutate) {
    const Caso casi[] = {
        // No sign in front of a number, blanks or not.
        {"-3", nullptr},
        {"(-3)", nullptr},
        {"2*-3", nullptr},
        {"2* -3", nullptr},
        {"2- -3", nullptr},
        // Parentheses next to a number or to each other, blanks or not.
        {"2(3)", nullptr},
        {"(3)2", nullptr},
        {"(2)(3)", nullptr},
        {"2 (3)", nullptr},
        {"(3) 2", nullptr},
        {"(2) (3)", nullptr},
        // Parentheses that do not nest.
        {"((1+2)", nullptr},
        {"(1+2))", nullptr},
        {"1)+(2", nullptr},
        {")+(", nullptr},
        // Texts that are not numbers.
        {"2,5,1", nullptr},
        {"2,5,1*2", nullptr},
        {",", nullptr},
        {"1,,5", nullptr},
        // Characters outside the syntax; letters are never names of quantities.
        {"3.5", nullptr},
        {"2x3", nullptr},
        {"2*L", nullptr},
        {"abcde", nullptr},
        {"10%", nullptr},
        {"2\t*3", nullptr},
        // Division by zero.
        {"1/0", nullptr},
        {"1/(2-2)", nullptr},
        {"0/0", nullptr},
    };
    for (const Caso& caso : casi)
        verifica(caso);
}

TEST(CalcolaEspressione, NumeriTroppoGrandi) {
    const QString enorme = QStringLiteral("1") + QString(400, u'0');
    const QString grande = QStringLiteral("1") + QString(200, u'0');
    for (const QString& espressione : {enorme, QStringLiteral("(") + enorme + QStringLiteral(")+1"),
                                       grande + QStringLiteral("*") + grande}) {
        SCOPED_TRACE(espressione.left(20).toStdString());
        const EsitoEspressione esito = CalcolaEspressione(espressione);
        EXPECT_FALSE(esito.corretta());
        EXPECT_TRUE(esito.valore.isEmpty());
    }
}

TEST(CalcolaEspressione, ValoreNumerico) {
    EXPECT_EQ(CalcolaEspressione(u" 7 ").numero(), 7.0);
    EXPECT_EQ(CalcolaEspressione(u"1 000,5").numero(), 1000.5);
    EXPECT_EQ(CalcolaEspressione(u"0,00001*1").numero(), 0.00001);
    EXPECT_EQ(CalcolaEspressione(u"").numero(), 0.0);
}

} // namespace
} // namespace lvx

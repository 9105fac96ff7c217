// The built-in metrics against the published widths of the fonts they stand for: a wrong code page
// mapping, a shifted table or a style mixed up in the generator shows as a wrong width here.
#include "print/MetricheTesto.h"

#include <gtest/gtest.h>

using namespace lvx::metriche;

namespace {

struct LarghezzaNota {
    Famiglia famiglia;
    Stile stile;
    unsigned char codice;
    int larghezza;
};

TEST(MetricheTesto, LarghezzeDeiCaratteriComeNeiFontPubblicati) {
    const LarghezzaNota casi[] = {
        {Famiglia::Arial, Stile::Normale, ' ', 278},
        {Famiglia::Arial, Stile::Normale, 'A', 667},
        {Famiglia::Arial, Stile::Grassetto, 'A', 722},
        {Famiglia::Arial, Stile::Corsivo, 'i', 222},
        {Famiglia::Arial, Stile::GrassettoCorsivo, 'i', 278},
        {Famiglia::Arial, Stile::Normale, 0x80, 556},   // euro sign
        {Famiglia::Arial, Stile::Normale, 0x96, 556},   // en dash
        {Famiglia::Arial, Stile::Normale, 0xE8, 556},   // è
        {Famiglia::Arial, Stile::Normale, 0xC8, 667},   // È
        {Famiglia::Arial, Stile::Grassetto, 0xE0, 556}, // à
        {Famiglia::TimesNewRoman, Stile::Normale, 'W', 944},
        {Famiglia::TimesNewRoman, Stile::Grassetto, 'W', 1000},
        {Famiglia::TimesNewRoman, Stile::Corsivo, 'W', 833},
        {Famiglia::TimesNewRoman, Stile::GrassettoCorsivo, 'W', 889},
        {Famiglia::TimesNewRoman, Stile::Normale, 0x80, 500},
        {Famiglia::CourierNew, Stile::GrassettoCorsivo, 'W', 600},
        {Famiglia::ArialNarrow, Stile::Normale, 'A', 547},
        {Famiglia::ArialNarrow, Stile::Grassetto, 'A', 592},
        {Famiglia::Symbol, Stile::Normale, 'a', 631},   // alpha in Symbol's own code page
        {Famiglia::Symbol, Stile::Grassetto, 'S', 592}, // Sigma
    };
    for (const auto& c : casi)
        EXPECT_EQ(larghezzaCodice(c.famiglia, c.stile, c.codice), c.larghezza)
            << tabella(c.famiglia).nome << " stile " << int(c.stile) << " codice " << int(c.codice);
}

TEST(MetricheTesto, CourierNewHaLaStessaLarghezzaPerOgniCodiceEStile) {
    for (int s = 0; s < 4; ++s)
        for (int c = primoCodice; c <= ultimoCodice; ++c)
            ASSERT_EQ(larghezzaCodice(Famiglia::CourierNew, Stile(s), c), 600)
                << "stile " << s << " codice " << c;
}

// The PDF draws Arial Narrow as Arial condensed: that agrees with the narrow family's own widths only
// if they are Arial's scaled, which is what these fonts are made of.
TEST(MetricheTesto, ArialNarrowEArialCondensato) {
    for (int s = 0; s < 4; ++s)
        for (const char c : QByteArrayView("AZaz09 ,.-()/")) {
            const double condensata = larghezzaCodice(Famiglia::Arial, Stile(s), c) * scalaNarrow / 100.0;
            EXPECT_NEAR(larghezzaCodice(Famiglia::ArialNarrow, Stile(s), c), condensata, 0.5)
                << "stile " << s << " carattere " << c;
        }
}

TEST(MetricheTesto, LarghezzaDiUnTestoInPunti) {
    // "Prezzo € 1,5": P 667 r 333 e 556 z 500 z 500 o 556, blank 278, € 556, blank 278, 1 556 , 278 5 556.
    const int unita = 667 + 333 + 556 + 500 + 500 + 556 + 278 + 556 + 278 + 556 + 278 + 556;
    EXPECT_DOUBLE_EQ(larghezzaTesto(Famiglia::Arial, Stile::Normale, 10, QStringLiteral("Prezzo € 1,5")),
                     unita / 100.0);
    EXPECT_DOUBLE_EQ(larghezzaTesto(Famiglia::Arial, Stile::Normale, 12, QString()), 0);
    // A character the code page cannot hold measures as the "?" written in its place.
    EXPECT_DOUBLE_EQ(larghezzaCarattere(Famiglia::TimesNewRoman, Stile::Normale, 10, QChar(0x2192)),
                     larghezzaCarattere(Famiglia::TimesNewRoman, Stile::Normale, 10, QLatin1Char('?')));
    // Control characters lie below the table and take the family's missing width.
    EXPECT_EQ(larghezzaCodice(Famiglia::Arial, Stile::Corsivo, '\t'), 259);
    EXPECT_EQ(larghezzaUnita(Famiglia::CourierNew, Stile::Normale, "abc"), 1800);
}

TEST(MetricheTesto, AltezzaDellaRigaEAscendente) {
    EXPECT_DOUBLE_EQ(altezzaRiga(Famiglia::Arial, 10), 11.17);
    EXPECT_DOUBLE_EQ(altezzaRiga(Famiglia::TimesNewRoman, 10), 11.07);
    EXPECT_DOUBLE_EQ(altezzaRiga(Famiglia::CourierNew, 10), 11.33);
    EXPECT_DOUBLE_EQ(ascendente(Famiglia::Arial, 10), 9.05);
    EXPECT_DOUBLE_EQ(ascendente(Famiglia::TimesNewRoman, 10), 8.91);
}

TEST(MetricheTesto, FamigliaDalNomeDelFont) {
    const std::pair<const char*, Famiglia> casi[] = {
        {"Times New Roman", Famiglia::TimesNewRoman},
        {"times", Famiglia::TimesNewRoman},
        {"Liberation Serif", Famiglia::TimesNewRoman},
        {"Courier New", Famiglia::CourierNew},
        {"Liberation Mono", Famiglia::CourierNew},
        {"Arial Narrow", Famiglia::ArialNarrow},
        {"Liberation Sans Narrow", Famiglia::ArialNarrow},
        {"Arial", Famiglia::Arial},
        {"Liberation Sans", Famiglia::Arial},
        {"Symbol", Famiglia::Symbol},
        {"Tahoma", Famiglia::Arial},
        {"", Famiglia::Arial},
    };
    for (const auto& [nome, famiglia] : casi)
        EXPECT_EQ(famigliaPerNome(QString::fromUtf8(nome)), famiglia) << nome;
}

} // namespace

/*
 * Builds the one-page printing test sheet on a spool. After the layout section is found and the
 * spool opened, it sets the base font, derives the row and column units from it, and places
 * everything in those units: a title box, the date, the four families in four styles, underlined
 * text with a number, a justified paragraph, an expression, a priced table with a total and a
 * boxed footer. Font calls change the spool's current state, so the base font is set again after
 * the family loop. A missing layout, or a spool that fails to open or close, returns its error.
 */
#include "print/ProvaDiStampa.h"

#include "input/Numeri.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

#include <QDate>

namespace lvx::stampa {

namespace {

// Base font of the sheet: the reports' "Arial Narrow" 9; a row is the height of "M", a column its width.
void carattereBase(SpoolStampa& spool) {
    spool.ImpostaFont(QStringLiteral("Arial Narrow"));
    spool.ImpostaDimensione(9);
    spool.ImpostaGrassetto(false);
    spool.ImpostaSottolineato(false);
    spool.ImpostaCorsivo(false);
}

struct VoceProva {
    const char* descrizione;
    double quantita;
    double prezzo;
};

} // namespace

Esito provaDiStampa(SpoolStampa& spool, const FileIni& ini) {
    const auto layout = layoutPerStampa(ini, QStringLiteral("Prova di stampa"));
    if (!layout)
        return layout.errore();
    if (!spool.ApriStampa())
        return spool.errore();
    carattereBase(spool);
    // The units measure the current font, so they must follow carattereBase; every later row and
    // column is a multiple of them.
    spool.setUnitaRiga(spool.altezzaTesto());
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    spool.ScriviTestaPagina();
    // Whole columns that fit, less one: a printable width of 180 with a column of 2 gives
    // floor(90) - 1 = 89.
    const double w = std::floor(spool.larghezzaStampabile() / spool.unitaColonna()) - 1;
    // Whole rows that fit, less ten; the footer box is drawn in the last three of these.
    const double l = std::floor(spool.altezzaStampabile() / spool.unitaRiga()) - 10;

    spool.StampaRiquadro(2, 2, 5, w - 2, 1, 1);
    spool.StampaTesto(3, (w) / 2, 0, 16, 2, QStringLiteral("100"), QStringLiteral("PROVA DI STAMPA"));
    spool.StampaDestra(6, w - 2, 0, QStringLiteral("DATA: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    double riga = 8;
    const char* famiglie[] = {"Arial", "Arial Narrow", "Times New Roman", "Courier New"};
    // The flag strings pair with nomiStili index by index.
    const char* stili[] = {"000", "100", "010", "110"};
    const char* nomiStili[] = {"Normale", "Grassetto", "Corsivo", "Grassetto corsivo"};
    // Four headings spread over w - 28 columns from column 24: with w = 89 the step is 15.25, so
    // they start at 24, 39.25, 54.5 and 69.75.
    for (int s = 0; s < 4; ++s)
        spool.StampaTesto(riga, 24 + s * (w - 28) / 4, 0, 8, 0, QStringLiteral("100"), QString::fromLatin1(nomiStili[s]));
    riga += 1.5;
    for (const char* famiglia : famiglie) {
        spool.ImpostaFont(QString::fromLatin1(famiglia));
        spool.StampaTesto(riga, 4, 0, 10, 0, QStringLiteral("000"), QString::fromLatin1(famiglia));
        for (int s = 0; s < 4; ++s)
            spool.StampaTesto(riga, 24 + s * (w - 28) / 4, 0, 10, 0, QString::fromLatin1(stili[s]),
                              QStringLiteral("Àbc àèéìòù €"));
        riga += 2;
    }
    carattereBase(spool);
    spool.StampaTesto(riga, 4, 0, 10, 0, QStringLiteral("001"), QStringLiteral("Testo sottolineato"));
    spool.StampaNumero(riga, w - 4, 1234567.891);
    riga += 2;

    QString paragrafo = QStringLiteral(
        "Paragrafo giustificato: scavo di sbancamento eseguito con mezzi meccanici, compreso il carico sui "
        "mezzi di trasporto, la regolarizzazione delle pareti e del fondo e ogni onere per dare il lavoro "
        "finito a regola d'arte. L'ultima riga di ogni paragrafo resta allineata a sinistra.");
    spool.StampaParagrafo(4, w - 8, riga, l, paragrafo, SpoolStampa::ModoGiustificato, 1);
    riga += 1;
    QString espressione = QStringLiteral("2*(12,50+3,20)*1,5 <parete nord> + 3*4,25*2,70 - 1,20*2,10");
    spool.StampaEspressione(4, w - 8, riga, l, espressione);
    riga += 2;

    const VoceProva voci[] = {{"Scavo di sbancamento in terreno di qualsiasi natura", 125.5, 9.27},
                              {"Calcestruzzo per strutture, classe C25/30", 18.25, 142.6},
                              {"Acciaio in barre ad aderenza migliorata B450C", 1450, 1.35},
                              {"Intonaco civile per interni", 312.75, 18.4}};
    // The header returns the column boundaries; each cell is placed a quarter column inside its
    // boundary.
    const IntestazioneStampata t = IntestazioneTabella(spool, *layout, riga, 4, w - 4);
    const QList<double>& b = t.confini;
    double totale = 0;
    int n = 0;
    for (const VoceProva& v : voci) {
        riga += 1;
        // Each amount is rounded before it is summed, so the total matches the amounts printed
        // above it.
        const double importo = arrotondaDecimali(v.quantita * v.prezzo, 2);
        totale += importo;
        spool.StampaDestra(riga, b[1] - 0.25, 0, QString::number(++n));
        spool.StampaSinistra(riga, b[1] + 0.25, b[2] - b[1] - 0.5, QString::fromUtf8(v.descrizione));
        spool.StampaDestra(riga, b[3] - 0.25, 0, formatta(v.quantita, u"#,##0.00"));
        spool.StampaDestra(riga, b[4] - 0.25, 0, formatta(v.prezzo, u"#,##0.00"));
        spool.StampaDestra(riga, b[5] - 0.25, 0, formatta(importo, u"#,##0.00"));
    }
    riga += 1;
    spool.StampaTesto(riga, b[1] + 0.25, 0, 9, 0, QStringLiteral("100"), QStringLiteral("Totale"));
    spool.StampaDestra(riga, b[5] - 0.25, 0, formatta(totale, u"#,##0.00"));
    // Closes the grid from the header's base row down to the total row, with the header's
    // boundaries.
    ChiusuraTabella(spool, *layout, riga, t.rigaBase, b);

    spool.StampaRiquadro(l - 3, 2, l, w - 2, 2, 1);
    spool.StampaCentro(l - 1.5, w / 2, 0, QStringLiteral("Se questa pagina si legge bene, la stampa è pronta."));
    // The sheet counts as printed only when closing succeeds.
    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

} // namespace lvx::stampa

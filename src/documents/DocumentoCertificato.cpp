// The printed payment certificate: one page.
#include "documents/CertificatoPagamento.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "print/SpoolStampa.h"

#include <cmath>

namespace lvx {

namespace {

namespace sc = campi::stampaCertificati;
using stampa::SpoolStampa;

// Alignment codes passed straight to StampaTesto.
constexpr int aSinistra = 0;
constexpr int aDestra = 1;
constexpr int alCentro = 2;
const QString normale = QStringLiteral("000");
const QString grassetto = QStringLiteral("100");
const QString sottolineato = QStringLiteral("001");
// The signature line printed under the names in the signature block.
const QString regola = QStringLiteral("_____________________________");

// The page's geometry in rows and columns of Arial 8 (rows 1,2 times the height of "M"): W the page's
// width, R the bottom of the body.
struct PaginaCertificato {
    double w = 0;
    double r = 0;
    // With w = 90 this gives 29: a third of the width between the three-column margins on each
    // side.
    double u() const { return (w - 3) / 3; } // the right edge of the earlier certificates' box
};

// One print of one certificate. stampa() sets the font and fills p_ before any part runs; the
// parts then run top to bottom, each taking the row where the one before ended.
class Certificato {
public:
    Certificato(SpoolStampa& spool, const CertificatoPagamento& c, const TestiAppaltoCertificato& testi,
                const FormatiNumerici& f)
        : spool_(spool), c_(c), testi_(testi), f_(f) {}

    void stampa();

private:
    QString campo(const CampoSchema& campo) const { return c_.campi.value(campo.indice()).toString(); }
    QString cella(int colonna, int riga) const { return c_.importi.cella(colonna, riga); }
    QString importo(int colonna, int riga) const {
        return formatta(importoCella(c_.importi, colonna, riga), f_.App_Imp_Sta);
    }
    void testo(double riga, double colonna, double dimensione, int allineamento, const QString& stile, const QString& t,
               double larghezza = 0) {
        spool_.StampaTesto(riga, colonna, larghezza, dimensione, allineamento, stile, t);
    }
    // Returns the local row after StampaParagrafo; oggetto and firme use it as the row where the
    // text ended.
    double paragrafo(double colonna, double larghezza, double riga, double fondo, QString t, int modo, double passo) {
        spool_.StampaParagrafo(colonna, larghezza, riga, fondo, t, modo, passo);
        return riga;
    }
    void intestazione();
    double oggetto();
    void precedenti(double y);
    double importi(double y);
    void firme();

    SpoolStampa& spool_;
    const CertificatoPagamento& c_;
    const TestiAppaltoCertificato& testi_;
    const FormatiNumerici& f_;
    PaginaCertificato p_;
};

// The labels are right-aligned to end one column before their paragraphs. The two texts sit side
// by side between the rules at rows 4.5 and 8.5, each allowed rows 5 to 7.
void Certificato::intestazione() {
    const double w = p_.w;
    testo(2, w / 2, 12, alCentro, grassetto, QStringLiteral("CERTIFICATO DI PAGAMENTO"));
    spool_.LineaOrizzontale(4.5, 3, w - 3, 1);
    testo(5, 12.5, 9, aDestra, sottolineato, QStringLiteral("APPALTANTE:"));
    testo(5, w / 2 + 10, 9, aDestra, sottolineato, QStringLiteral("IMPRESA:"));
    paragrafo(13.5, w / 2 - 11, 5, 7, testi_.enteAppaltante, SpoolStampa::ModoSinistra, 1);
    paragrafo(w / 2 + 11, w / 2 - 16, 5, 7, testi_.impresa, SpoolStampa::ModoSinistra, 1);
    spool_.LineaOrizzontale(8.5, 3, w - 3, 1);
}

double Certificato::oggetto() {
    testo(9, 18, 9, aDestra, sottolineato, QStringLiteral("OGGETTO DEI LAVORI:"));
    // The object may run past row 10; with a short or empty text, y is still 10, so the rule below
    // stays at 10.5.
    const double y = std::max(10.0, paragrafo(19, p_.w - 23, 9, 10, testi_.lavoriDi, SpoolStampa::ModoSinistra, 1));
    spool_.LineaOrizzontale(y + 0.5, 3, p_.w - 3, 1);
    return y;
}

// The box of the earlier certificates: one line each; those that do not fit summed on its first line.
// Its total is P, the figure the amounts deduct.
void Certificato::precedenti(double y) {
    // The box runs from column 3 to u and down to R. The line at column 6 stops 1.5 rows short so
    // that the TOTALE row is not split.
    const double u = p_.u();
    const double r = p_.r;
    spool_.LineaOrizzontale(y + 1, 3, u, 1);
    testo(y + 1.25, 1.5 + (p_.w - 3) / 6, 8, alCentro, normale, QStringLiteral("CERTIFICATI PRECEDENTI"));
    spool_.LineaOrizzontale(y + 2.5, 3, u, 1);
    spool_.LineaVerticale(3, y + 1, r, 1);
    spool_.LineaVerticale(6, y + 2.5, r - 1.5, 1);
    spool_.LineaVerticale(14, y + 2.5, r, 1);
    spool_.LineaVerticale(u, y + 1, r, 1);
    testo(y + 3, 4.5, 8, alCentro, normale, QStringLiteral("N."));
    testo(y + 3, 10, 8, alCentro, normale, QStringLiteral("DATA"));
    testo(y + 3, 13 + (u - 13) / 2, 8, alCentro, normale, QStringLiteral("IMPORTO"));
    spool_.LineaOrizzontale(y + 4.25, 3, u, 1);

    const QList<CertificatoLiquidato>& certificati = c_.cifre.certificati;
    const auto importoDi = [&](const CertificatoLiquidato& c) {
        return c.importo.isNull() ? 0.0 : arrotondaConModello(c.importo.toDouble(), f_.App_Imp_Sta);
    };
    // Lines go every 1.5 rows from y + 4.5 down to R - 2.5, with at least one. With y = 10 and R =
    // 40: floor(23 / 1.5) + 1 = 16 lines.
    const qsizetype posti = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor((r - 2.5 - (y + 4.5)) / 1.5)) + 1);
    qsizetype primo = 0;
    double riga = y + 4.5;
    // With 20 certificates and 16 lines, primo is 5. The first line shows the numbers of
    // certificates 0 and 4 and their sum, and the other 15 lines hold one certificate each, 16 in
    // all.
    if (certificati.size() > posti) {
        // The earliest together, so the box keeps inside the page.
        primo = certificati.size() - posti + 1;
        // The sum adds each amount already rounded to the print model; a Null amount counts as 0.
        SommaEsatta somma(f_.App_Imp_Sta);
        for (qsizetype i = 0; i < primo; ++i)
            somma += importoDi(certificati[i]);
        testo(riga, 4.5, 8, alCentro, normale,
              QStringLiteral("%1-%2").arg(certificati.first().numero).arg(certificati[primo - 1].numero));
        testo(riga, u - 2, 8, aDestra, normale, formatta(somma.valore(), f_.App_Imp_Sta));
        riga += 1.5;
    }
    for (qsizetype i = primo; i < certificati.size(); ++i) {
        const CertificatoLiquidato& c = certificati[i];
        testo(riga, 4.5, 8, alCentro, normale, QString::number(c.numero));
        testo(riga, 10, 8, alCentro, normale, dataInTesto(dataDaArchivio(c.data)));
        // A certificate with no amount still gets its number and date.
        if (!c.importo.isNull())
            testo(riga, u - 2, 8, aDestra, normale, formatta(importoDi(c), f_.App_Imp_Sta));
        riga += 1.5;
    }
    spool_.LineaOrizzontale(r - 1.5, 3, u, 1);
    testo(r - 1.25, 4, 8, aSinistra, normale, QStringLiteral("TOTALE"));
    // The total is the contract figure P, not a sum of the lines above.
    testo(r - 1.25, u - 2, 8, aDestra, normale, formatta(c_.cifre.precedenti, f_.App_Imp_Sta));
    spool_.LineaOrizzontale(r, 3, u, 1);
    // This full-width rule closes the body; the signatures start under it.
    spool_.LineaOrizzontale(r + 0.5, 3, p_.w - 3, 1);
}

// The recitals and the amounts; gives the row of the amount due.
double Certificato::importi(double y) {
    namespace ri = rigaImporti;
    const double w = p_.w;
    const double u = p_.u();
    const double c = u + 1;
    const double d = 2 * u - 2;
    // With w = 90 (u = 29): the text starts at column 30 and is 56 wide, the amounts box starts at
    // 58, amounts end at 70.5, and totals end at 85.
    const double sinistra = 2 * (w - 3) / 3;
    const double k = 5 * (w - 3) / 6 - 2;
    const double destra = w - 5;
    testo(y + 1.5, c, 10, aSinistra, grassetto,
          QStringLiteral("CERTIFICATO N.%1 per il pagamento della %2 rata.").arg(campo(sc::Certificato), campo(sc::Rata)));
    testo(y + 3, c, 9, aSinistra, grassetto, QStringLiteral("Il Sottoscritto:"));
    paragrafo(c, d, y + 4.5, p_.r, campo(sc::Contratto), SpoolStampa::ModoGiustificato, 1.5);
    QString contratto = campo(sc::Contratto);
    // Each line of the contract text takes 1.5 rows after a start 0.5 under the paragraph. Three
    // lines put "Ammontare dei lavori" at y + 9.5.
    const double e = y + 5 + 1.5 * spool_.ContaRighe(d, contratto);
    testo(e, c, 9, aSinistra, grassetto, QStringLiteral("Ammontare dei lavori:"));
    const double f = e + 1;
    spool_.LineaOrizzontale(f + 0.5, sinistra, w - 3, 1);

    double riga = f;
    // A line of the table: its description with dots, its amount; only when either is there.
    const auto voce = [&](int n, const QString& puntini) {
        const QString descrizione = cella(1, n);
        const QString valore = cella(2, n);
        // The measured-works line always prints. Any other line is left out, taking no row, when
        // its description is blank and its amount is 0.
        if (n != ri::LavoriAMisura && descrizione.trimmed().isEmpty() && importoCella(c_.importi, 2, n) == 0)
            return;
        riga += 1;
        testo(riga, c, 8, aSinistra, normale, descrizione + puntini, u - 2);
        // The amount prints only when its cell has text, so a described line with an empty amount
        // shows the description alone.
        if (!valore.trimmed().isEmpty())
            testo(riga, k, 8, aDestra, normale, importo(2, n));
    };
    const QString puntiniBrevi = QStringLiteral(" ................................................................");
    const QString puntini = QStringLiteral(" ............................................................................");
    voce(ri::LavoriAMisura, puntiniBrevi);
    for (int n = 2; n <= 4; ++n)
        voce(n, puntini);
    // A total row: its label ends two columns before the amounts box, a dash rule sits at three
    // quarters of the width, and the column 3 amount ends at destra.
    const auto totale = [&](const QString& etichetta, int n) {
        testo(riga, sinistra - 2, 8, aDestra, normale, etichetta);
        testo(riga, 3 * (w - 3) / 4, 8, alCentro, normale, QStringLiteral("-----------------"));
        testo(riga, destra, 8, aDestra, normale, importo(3, n));
    };
    riga += 1.5;
    totale(QStringLiteral("Sommano"), ri::Sommano);
    riga += 1.25;
    testo(riga, c, 9, aSinistra, grassetto, QStringLiteral("Da cui detraendo:"));
    riga += 0.5;
    // Every row from the withholding to the earlier certificates, so the deduction rows must keep
    // consecutive numbers.
    for (int n = ri::Ritenuta; n <= ri::PrecedentiCertificati; ++n)
        voce(n, puntini);
    riga += 1.5;
    // Kept for the lines drawn at the end: the amounts box closes 1.5 rows under this row.
    const double t = riga;
    totale(QStringLiteral("Totale deduzioni"), ri::TotaleDeduzioni);
    const auto riepilogo = [&](const QString& etichetta, int n) {
        testo(riga, k, 8, aDestra, normale, etichetta);
        testo(riga, destra, 8, aDestra, normale, importo(3, n));
    };
    riga += 2;
    riepilogo(QStringLiteral("Importo netto rata"), ri::NettoRata);
    riga += 2;
    riepilogo(QStringLiteral("Importo netto arrotondato"), ri::Arrotondato);
    for (const int n : {18, 19})
        if (!cella(1, n).trimmed().isEmpty() || importoCella(c_.importi, 3, n) != 0) {
            riga += 1;
            riepilogo(cella(1, n), n);
        }
    riga += 2;
    // The row of the credit total, returned so that the CERTIFICA block starts three rows under
    // it.
    const double l = riga;
    riepilogo(QStringLiteral("Totale a credito dell'impresa"), ri::TotaleCredito);

    // The box lines come last, because their ends depend on t and l, which are only known once the
    // text is laid out.
    const double quinti = 5 * (w - 3) / 6;
    spool_.LineaVerticale(sinistra, f + 0.5, t + 1.5, 1);
    spool_.LineaOrizzontale(t + 1.5, sinistra, w - 3, 1);
    spool_.LineaVerticale(quinti, f + 0.5, l + 1.5, 1);
    spool_.LineaVerticale(w - 3, f + 0.5, l + 1.5, 1);
    for (const double r : {t + 3.5, l - 0.5, l + 1.5})
        spool_.LineaOrizzontale(r, quinti, w - 3, 1);
    return l;
}

void Certificato::firme() {
    const double w = p_.w;
    const double r = p_.r;
    // The rule at u divides the insurance note on the left from the signatures; it spans the ten
    // rows under R.
    spool_.LineaVerticale(p_.u(), r + 1.5, r + 10, 1);
    const double fine = paragrafo(3, (w - 3) / 3 - 4, r + 2, r + 10, campo(sc::Assicurazioni), SpoolStampa::ModoGiustificato, 1);
    // The signatures start two rows below wherever the insurance paragraph ended.
    const double s = fine + 2;
    testo(s, (w - 3) / 6, 8, alCentro, normale, QStringLiteral("IL DIRETTORE DEI LAVORI"));
    testo(s + 2, (w - 3) / 6, 8, alCentro, normale, campo(sc::DirettoreLavori));
    testo(s + 2.5, (w - 3) / 6, 8, alCentro, normale, regola);
    testo(s, (w - 3) / 3 + 3, 9, aSinistra, normale,
          campo(sc::Luogo) + QStringLiteral(" li,") + dataInTesto(dataDaArchivio(c_.campi.value(sc::Data.indice()))));
    testo(s, 5 * (w - 3) / 6, 8, alCentro, normale, QStringLiteral("Il Responsabile Unico del Procedimento"));
    testo(s + 2.5, 5 * (w - 3) / 6, 8, alCentro, normale, regola);
}

void Certificato::stampa() {
    spool_.ImpostaFont(QStringLiteral("Arial"));
    spool_.ImpostaDimensione(8);
    spool_.ImpostaGrassetto(false);
    // Rows are 1.2 times the text height. With 50 whole rows, R is 35, leaving 15 rows for the
    // signature block under the body.
    spool_.setUnitaRiga(1.2 * spool_.altezzaTesto());
    spool_.setUnitaColonna(spool_.larghezzaTesto(QStringLiteral("M")));
    p_.w = spool_.larghezzaStampabile() / spool_.unitaColonna();
    p_.r = std::floor(spool_.altezzaStampabile() / spool_.unitaRiga()) - 15;
    spool_.ScriviTestaPagina();

    intestazione();
    const double y = oggetto();
    precedenti(y);
    const double l = importi(y);
    // The certifying sentence with the amount due in words, and the breakdown note after it.
    const double totale = importoCella(c_.importi, 3, rigaImporti::TotaleCredito);
    testo(l + 3, 1 + 2 * (p_.w - 3) / 3, 9, alCentro, grassetto, QStringLiteral("CERTIFICA"));
    const QString frase = campo(sc::Certifica) + QStringLiteral(" euro ") + formatta(totale, f_.App_Imp_Sta) +
                          QStringLiteral(" (diconsi euro ") + importoCertificatoInLettere(totale, f_.App_Imp_Sta) +
                          QStringLiteral(")");
    const double c = p_.u() + 1;
    const double d = 2 * p_.u() - 2;
    const double dopo = paragrafo(c, d, l + 5, p_.r, frase, SpoolStampa::ModoGiustificato, 1.5);
    // The breakdown note starts where the certifying sentence ended.
    paragrafo(c, d, dopo, p_.r, campo(sc::Dettaglio), SpoolStampa::ModoGiustificato, 1.5);
    firme();
}

} // namespace

// Opens the spool, prints the single page, ends it with NuovaPagina and closes. A failure to open
// or close returns the spool's error.
Esito StampaCertificatoPagamento(SpoolStampa& spool, const CertificatoPagamento& certificato,
                                 const TestiAppaltoCertificato& testi, const FormatiNumerici& formati) {
    if (!spool.ApriStampa())
        return spool.errore();
    Certificato(spool, certificato, testi, formati).stampa();
    spool.NuovaPagina();
    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

} // namespace lvx

/*
 * Lays out the one-page cost summary. StampaQuadroEconomico loads every layout section and
 * computes the figures before it opens the spool. It then writes sections A to G down the page
 * with a single running row, riga, that each step advances. The anonymous helpers share that row
 * by reference: Quadro places texts in table cells using a printed header's column borders, draws
 * headings with or without a rule, and prints the fixed percentage tables from their "|"-separated
 * rows. Section B's four tables are printed smaller, side by side in two pairs.
 */
#include "quantities/StampaSicurezza.h"

#include "input/Numeri.h"
#include "print/Anteprima.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

#include <cmath>

namespace lvx {

namespace {

// Turns this file's UTF-8 literals, some with accented letters, into QString.
QString t(const char* testo) { return QString::fromUtf8(testo); }

const QString layoutA = QStringLiteral("Sicurezza A");
const QString layoutTabella1 = QStringLiteral("Sicurezza Tabella 1");
const QString layoutTabella2 = QStringLiteral("Sicurezza Tabella 2");
const QString layoutTabella3 = QStringLiteral("Sicurezza Tabella 3");
const QString layoutTabella4 = QStringLiteral("Sicurezza Tabella 4");
const QString layoutQuadro = QStringLiteral("Sicurezza Quadro Economico");

// The pattern of every amount in the summary: grouped thousands and two decimals.
const QString modelloImporti = QStringLiteral("#,##0.00");
// The percentage tables are printed in 6 points: their rows are closer than the page's 9-point rows.
constexpr double passoTabelle = 0.7;

QString importo(double v) { return formatta(v, modelloImporti); }
// Zero amounts of the table by group are left blank.
QString importoOVuoto(double v) { return v == 0 ? QString() : importo(v); }
// Empty inputs print as 0: numero(std::nullopt) gives "0", and costo passes 0 to numeroInTesto.
QString numero(std::optional<int> n) { return QString::number(n.value_or(0)); }
QString costo(std::optional<double> c) { return numeroInTesto(c.value_or(0)); }

// The rows of the four percentage tables, cells separated by "|".
const QStringList righeTabella1{
    t("|1|0<IL<150.000|40,0%|34,0%|28,9%|24,6%|20,9%|17,7%|"),
    t("|2|150.000<=IL<500.000|34,5%|29,3%|24,9%|21,2%|18,0%|15,3%|"),
    t("|3|500.000<=IL<1.500.000|25,3%|21,5%|18,3%|15,5%|13,2%|11,2%|"),
    t("|4|1.500.000<=IL<=5.000.000|16,8%|14,3%|12,2%|10,3%|8,8%|7,5%|"),
    t("|5|IL>5.000.000|12,6%|10,7%|9,1%|7,8%|6,6%|5,6%|")};
const QStringList righeTabella2{t("|1|Opere edili|10%|8%|5%|2%|"), t("|2|Opere stradali|7%|5%|3%|1%|")};
const QStringList righeTabella3{t("|Livello di Rischio|5%|10%|15%|")};
const QStringList righeTabella4{t("|1|Lavori rimozione amianto o di altre materie pericolose|10%|"),
                                t("|2|Demolizioni estese > 70% della cubatura preesistente|10%|"),
                                t("|3|Opere prefabbricate|10%|")};

// Draws the parts of the summary that repeat. It holds the spool and the layouts by reference, so
// both must outlive it. r must be set before the first heading with a rule; at its default 0 that
// rule would run from column 4 back to 0.
class Quadro {
public:
    Quadro(stampa::SpoolStampa& spool, const QHash<QString, LayoutTabella>& layout) : spool_(spool), layout_(layout) {}

    // A text in cell i of a table, aligned as its layout says.
    void cella(double riga, const stampa::IntestazioneStampata& tab, int i, const QString& testo) {
        // Nothing prints for an empty text, which is how importoOVuoto blanks zero amounts.
        // Nothing prints for a cell past the last one either: cell i lies between borders i and
        // i+1, so a header with 7 borders has cells 0 to 5.
        if (testo.isEmpty() || i + 1 >= tab.confini.size())
            return;
        const double a = tab.confini[i], b = tab.confini[i + 1];
        // Alignment 1 ends the text half a column inside the right border and 2 centres it across
        // the cell. Any other value, including a missing one (which value reads as 0), starts the
        // text half a column inside the left border, one column narrower than the cell.
        switch (tab.allineamenti.value(i)) {
        case 1:
            spool_.StampaDestra(riga, b - 0.5, 0, testo);
            break;
        case 2:
            spool_.StampaCentro(riga, (a + b) / 2, b - a, testo);
            break;
        default:
            spool_.StampaSinistra(riga, a + 0.5, b - a - 1, testo);
            break;
        }
    }

    // A heading below the row riga, after a full-width rule when asked; the rule runs just below the
    // row before (a text fills its row from the top), so that the whole summary fits its one page.
    void intestazione(double& riga, const QString& testo, bool regola) {
        // With a rule the heading moves 1.4 rows in all (1.1 to the rule, 0.3 past it); without
        // one it moves 1.5. The rule takes the place of some space rather than adding to it.
        if (regola) {
            riga += 1.1;
            spool_.LineaOrizzontale(riga, 4, r, 1);
            riga += 0.3;
        } else {
            riga += 1.5;
        }
        spool_.StampaTesto(riga, 5, 0, 9, 0, QStringLiteral("100"), testo);
    }

    // A small table of fixed rows: header, rows split at "|", thin rules between rows, column rules.
    void tabellaFissa(double& riga, const QString& sezione, double sinistra, double destra, const QStringList& righe) {
        // Every section was inserted before the spool opened, so the lookup finds its layout.
        const LayoutTabella& l = layout_[sezione];
        const stampa::IntestazioneStampata tab = stampa::IntestazioneTabella(spool_, l, riga, sinistra, destra);
        for (int i = 0; i < righe.size(); ++i) {
            // A text fills its row from the top: the rule between two rows runs just above the next one.
            if (i > 0)
                spool_.LineaOrizzontale(riga + passoTabelle - 0.05, tab.confini.first(), tab.confini.last(), 0.5);
            riga += passoTabelle;
            // A row such as "|1|Opere edili|10%|8%|5%|2%|" splits into eight parts, the first and
            // last empty because of the outer bars. Dropping those leaves six cells, printed into
            // cells 0 to 5.
            QStringList celle = righe[i].split(u'|');
            celle.removeFirst();
            celle.removeLast();
            for (int c = 0; c < celle.size(); ++c)
                cella(riga, tab, c, celle[c]);
        }
        // Closes the table with the section's layout, from the header's base row down to the last
        // row printed.
        stampa::ChiusuraTabella(spool_, l, riga, tab.rigaBase, tab.confini);
    }

    stampa::SpoolStampa& spool_;
    const QHash<QString, LayoutTabella>& layout_;
    double r = 0; // the right edge
};

} // namespace

// Built once, on the first call. StampaQuadroEconomico loads the sections in this order and stops
// at the first that fails.
const QStringList& sezioniLayoutSicurezza() {
    static const QStringList s{layoutA, layoutTabella1, layoutTabella2, layoutTabella3, layoutTabella4, layoutQuadro};
    return s;
}

QString nomePdfSicurezza(const QString& percorsoLavoro) { return nomePdf(percorsoLavoro, QStringLiteral("_SIC.pdf")); }

// Every step that can fail on the job's data runs before ApriStampa, so such an error returns with
// nothing open. Once the spool is open, only ChiudiStampa can fail.
Esito StampaQuadroEconomico(stampa::SpoolStampa& spool, const LavoroInStampa& lavoro, const sicurezza::Ingressi& i) {
    namespace sc = sicurezza;
    QHash<QString, LayoutTabella> layout;
    for (const QString& sezione : sezioniLayoutSicurezza()) {
        auto l = layoutPerStampa(lavoro.ini, sezione);
        if (!l)
            return l.errore();
        layout.insert(sezione, *l);
    }
    // Both the reading and the calculation take the job's amount format App_Imp_Sta.
    const auto importi = sc::leggiImporti(lavoro.lavoro, lavoro.formati.App_Imp_Sta);
    if (!importi)
        return importi.errore();
    const sc::TabellaImporti& tab = importi->tabella;
    const sc::Calcolo c = sc::calcola(i, tab, lavoro.formati.App_Imp_Sta);

    if (!spool.ApriStampa())
        return spool.errore();
    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.ImpostaDimensione(9);
    spool.ImpostaGrassetto(false);
    // A row is 1.1 times the text height of Arial 9 and a column is the width of "M". Every
    // position below is in these units.
    spool.setUnitaRiga(1.1 * spool.altezzaTesto());
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    spool.ScriviTestaPagina();
    Quadro q(spool, layout);
    // r, the right edge in columns, stays three columns inside the printable width. The title is
    // centred on half that width, in size 13.
    const double r = spool.larghezzaStampabile() / spool.unitaColonna() - 3;
    q.r = r;

    double riga = 1;
    spool.StampaTesto(riga, spool.larghezzaStampabile() / spool.unitaColonna() / 2, 0, 13, 2, QStringLiteral("100"),
                      QStringLiteral("QUADRO ECONOMICO DELL'OPERA"));
    riga = 2; // the title is taller than a row

    // A. The bill by group.
    q.intestazione(riga, QStringLiteral("A. RISULTANTE COMPUTO/CONTABILITA'"), true);
    const LayoutTabella& la = layout[layoutA];
    // Cell 0 stays empty and cell 4 separates two pairs of columns. The totals row shows what
    // tab's indices pick: the first is amount (1) or labour (2), the second is works (1) or safety
    // (2), and the third is the group.
    const stampa::IntestazioneStampata a = stampa::IntestazioneTabella(spool, la, riga, 4, r);
    for (int g = 1; g <= 2; ++g) {
        riga += 1;
        // Group g's description sits at index g-1; a missing one prints nothing.
        q.cella(riga, a, 1, importi->descrizioniGruppi.value(g - 1));
        q.cella(riga, a, 2, importoOVuoto(tab(1, 1, g)));
        q.cella(riga, a, 3, importoOVuoto(tab(2, 1, g)));
        q.cella(riga, a, 5, importoOVuoto(tab(1, 2, g)));
        q.cella(riga, a, 6, importoOVuoto(tab(2, 2, g)));
    }
    // The rule covers borders 2 to 7, the amount columns only, 1.05 rows down. The totals row then
    // steps 1.15 rows so it prints clear below the rule.
    spool.LineaOrizzontale(riga + 1.05, a.confini.value(2), a.confini.value(7), 1);
    riga += 1.15;
    spool.ImpostaGrassetto(true);
    q.cella(riga, a, 1, QStringLiteral("COMPLESSIVI"));
    q.cella(riga, a, 2, importoOVuoto(c.lavori));
    q.cella(riga, a, 3, importoOVuoto(c.manodoperaLavori));
    q.cella(riga, a, 5, importoOVuoto(c.sicurezza));
    q.cella(riga, a, 6, importoOVuoto(c.manodoperaSicurezza));
    spool.ImpostaGrassetto(false);
    stampa::ChiusuraTabella(spool, la, riga, a.rigaBase, a.confini);

    // B. The charges in the general expenses, with the tables they come from.
    q.intestazione(riga, QStringLiteral("B. CALCOLO ONERI NELLE SPESE GENERALI"), true);
    spool.ImpostaDimensione(6);
    // Tables 2 and 3 take the left 40% of the width past column 4, and tables 1 and 4 take the
    // rest, with one column of gap on each side of meta. With r = 100, meta is 4 + 96 × 0.4 =
    // 42.4, so the left tables span 5 to 41.4 and the right ones 43.4 to 100.
    const double meta = 4 + (r - 4) * 0.4;
    // Each side advances its own row, and the next step starts below the side that ends lower.
    double rigaSinistra = riga, rigaDestra = riga;
    q.tabellaFissa(rigaSinistra, layoutTabella2, 5, meta - 1, righeTabella2);
    q.tabellaFissa(rigaDestra, layoutTabella1, meta + 1, r, righeTabella1);
    // The second pair of tables starts half a row up: the first pair closes with a free row.
    riga = std::max(rigaSinistra, rigaDestra) - 0.75;
    rigaSinistra = rigaDestra = riga;
    q.tabellaFissa(rigaSinistra, layoutTabella3, 5, meta - 1, righeTabella3);
    q.tabellaFissa(rigaDestra, layoutTabella4, meta + 1, r, righeTabella4);
    riga = std::max(rigaSinistra, rigaDestra);
    spool.ImpostaDimensione(9);

    const auto percentuale = [&](double v) { return formatta(v, u"##0.0") + u'%'; };
    // Each rate line prints its label at column 30, its reference at column 55, and the rate with
    // one decimal and "%", right-aligned ten columns inside r.
    const auto aliquota = [&](const QString& testo, const QString& riferimento, double valore) {
        spool.StampaSinistra(riga, 30, 0, testo);
        spool.StampaSinistra(riga, 55, 0, riferimento);
        spool.StampaDestra(riga, r - 10, 0, percentuale(valore));
    };
    riga += 1.2;
    spool.StampaSinistra(riga, 7, 0, QStringLiteral("ALIQUOTA APPLICABILE:"));
    aliquota(QStringLiteral("Tab. 1 - Percentuale di base"), c.riferimentoT1, c.t1);
    riga += 1;
    // An unset choice (negative index) gives no letter. The reference joins the first letters of
    // the difficulty and the nature with "/", keeps the "/" when only one is set, and is empty
    // only when neither is.
    const QString sito = i.difficolta >= 0 ? sc::voci_difficolta()[i.difficolta].left(1) : QString();
    const QString natura = i.natura >= 0 ? sc::voci_natura()[i.natura].left(1) : QString();
    aliquota(t("Tab. 2 - Incremento per difficoltà operative"),
             sito.isEmpty() && natura.isEmpty() ? QString() : sito + u'/' + natura, c.t2);
    riga += 1;
    // The risk reference is its list entry without the first four characters.
    aliquota(QStringLiteral("Tab. 3 - Incremento per livello di rischio"),
             i.rischio >= 0 ? sc::voci_rischio()[i.rischio].mid(4) : QString(), c.t3);
    // The flags follow the order of table 4's rows, so condition k prints as row T4/k+1.
    const bool condizioni[] = {i.amianto, i.demolizioni, i.prefabbricati};
    // These lines appear only when calcola gives table 4 an increment. Each chosen condition gets
    // its own line, the first on the label's row. Every line shows the value incrementoCondizioni
    // gives for the first condition alone, whichever condition the line is for.
    if (c.t4 > 0) {
        riga += 1;
        spool.StampaSinistra(riga, 30, 0, QStringLiteral("Tab. 4 - Altri incrementi"));
        bool prima = true;
        for (int k = 0; k < 3; ++k) {
            if (!condizioni[k])
                continue;
            if (!prima)
                riga += 1;
            prima = false;
            spool.StampaSinistra(riga, 55, 0, QStringLiteral("T4/%1").arg(k + 1));
            spool.StampaDestra(riga, r - 10, 0, percentuale(sc::incrementoCondizioni(true, false, false)));
        }
    }
    riga += 1;
    // The following lines show the formula as text around the computed values. Their constants,
    // such as 1,265 and 0,15, are text only; every figure comes from calcola.
    spool.StampaSinistra(riga, 55, 0, QStringLiteral("Psg ="));
    spool.StampaDestra(riga, r - 10, 0, formatta(c.psg, u"##0.00"));
    riga += 1.2;
    spool.StampaSinistra(riga, 7, 0,
                         QStringLiteral("SPESE GENERALI = (") + importo(c.lavori) + QStringLiteral(" : 1,265 x 0,15) = ") +
                             importo(c.speseGenerali));
    riga += 1;
    spool.StampaSinistra(riga, 7, 0,
                         QStringLiteral("ONERI NELLE S.G. = ") + importo(c.speseGenerali) + QStringLiteral(" x Psg = ") +
                             importo(c.oneri));
    riga += 1;
    spool.StampaSinistra(riga, 7, 0,
                         QStringLiteral("% ONERI SICUREZZA SUI LAVORI LORDI = ") +
                             formatta(c.percentualeOneri, u"##0.00000") + u'%');

    // C. The cost summary.
    q.intestazione(riga, QStringLiteral("C. QUADRO ECONOMICO"), true);
    const LayoutTabella& lq = layout[layoutQuadro];
    // The column titles stand on the heading's row (the header starts one row down, its titles one more).
    riga -= 2;
    // Sections D to G also put their amounts in qe's cell 4, so they line up with this summary's
    // second amount column.
    const stampa::IntestazioneStampata qe = stampa::IntestazioneTabella(spool, lq, riga, 4, r);
    // Each entry advances by passo (1 by default) and prints the label in cell 1 and the amount,
    // zero included, in the given cell.
    const auto voce = [&](const QString& etichetta, int cellaImporto, double valore, double passo = 1) {
        riga += passo;
        q.cella(riga, qe, 1, etichetta);
        q.cella(riga, qe, cellaImporto, importo(valore));
    };
    voce(QStringLiteral("IMPORTO LAVORI AL LORDO DI ONERI E MANODOPERA"), 2, c.lavori);
    voce(QStringLiteral("IMPORTO MANODOPERA"), 2, c.manodoperaLavori);
    voce(QStringLiteral("IMPORTO ONERI NELLE SPESE GENERALI"), 2, c.oneri);
    voce(QStringLiteral("IMPORTO LAVORI SOGGETTO A RIBASSO"), 2, c.quadro.base);
    voce(QStringLiteral("RIBASSO DI AGGIUDICAZIONE"), 2, c.quadro.ribasso);
    // The discount percentage, with four decimals, ends two columns left of border 2, on the
    // discount's own row, since voce has already advanced.
    spool.StampaDestra(riga, qe.confini.value(2) - 2, 0, formatta(i.ribasso.value_or(0), u"##0.0000") + u'%');
    voce(QStringLiteral("IMPORTO LAVORI NETTO"), 4, c.quadro.netto);
    voce(QStringLiteral("IMPORTO MANODOPERA"), 4, c.manodoperaLavori);
    voce(QStringLiteral("IMPORTO ONERI"), 4, c.oneri);
    voce(QStringLiteral("COSTO SICUREZZA"), 4, c.sicurezza);
    // The rule spans borders 1 to 5 under the last cost. The contract row then steps 1.15 to clear
    // it, as A's totals do.
    spool.LineaOrizzontale(riga + 1.05, qe.confini.value(1), qe.confini.value(5), 1);
    spool.ImpostaGrassetto(true);
    voce(QStringLiteral("IMPORTO DI CONTRATTO"), 4, c.quadro.contratto, 1.15);
    spool.ImpostaGrassetto(false);

    // D.-F. Labour.
    q.intestazione(riga, QStringLiteral("D. COSTO MANODOPERA PER NOTIFICA PRELIMINARE"), true);
    // The amount goes on the heading's row, because intestazione leaves riga on the row it
    // printed.
    q.cella(riga, qe, 4, importo(c.manodoperaLavori + c.manodoperaSicurezza));
    q.intestazione(riga, QStringLiteral("E. PERCENTUALE MINIMA MANODOPERA"), false);
    q.cella(riga, qe, 4, importo(c.p));
    q.intestazione(riga, QStringLiteral("F. FASE SPERIMENTALE TOLLERANZA ") + importo(c.p) + QStringLiteral(" x 25%"),
                   false);
    q.cella(riga, qe, 4, importo(sc::tolleranza(c.p)));
    riga += 1;
    // The indented label sits on its own row, with the minimum threshold in the same column as D
    // to F.
    spool.StampaTesto(riga, 5, 0, 9, 0, QStringLiteral("100"), QString(39, u' ') + QStringLiteral("SOGLIA MINIMA"));
    q.cella(riga, qe, 4, importo(sc::sogliaMinima(c.p)));

    // G. Men-days.
    q.intestazione(riga, QStringLiteral("G. CALCOLO UOMINI-GIORNO"), true);
    // Each worker line prints the count, the role, then "(cost x 1,265 x count) = " and the hourly
    // cost from costoOrario; an empty count or cost prints as 0. The last line of a squad takes
    // the "001" style and the others "000".
    const auto lineaOperaio = [&](const QString& etichetta, const sc::Operaio& o, bool sottolineato) {
        riga += 1;
        const QString testo = numero(o.numero) + etichetta + costo(o.costo) + QStringLiteral(" x 1,265 x ") +
                              numero(o.numero) + QStringLiteral(") = ") + importo(sc::costoOrario(o));
        spool.StampaTesto(riga, 9, 0, 9, 0, sottolineato ? QStringLiteral("001") : QStringLiteral("000"), testo);
    };
    // s is the squad's hourly total from calcola. The day is 8 hours, so 25 €/h prints a daily
    // 200.
    const auto totaleSquadra = [&](double s) {
        riga += 1;
        spool.StampaSinistra(riga, 9, 0,
                             QStringLiteral(" TOTALE SQUADRA = ") + importo(s) + QStringLiteral(" €/h - GIORNALIERO ") +
                                 importo(s) + QStringLiteral(" x 8 = ") + importo(s * 8) + QStringLiteral(" €/g"));
    };
    // A squad starts with its title at column 7, then "SQUADRA TIPO" at column 9 on the next row.
    const auto squadra = [&](const QString& titolo) {
        riga += 1;
        spool.StampaSinistra(riga, 7, 0, titolo);
        riga += 1;
        spool.StampaTesto(riga, 9, 0, 9, 0, QStringLiteral("011"), QStringLiteral("SQUADRA TIPO"));
    };
    squadra(QStringLiteral("G1. SETTORE EDILE"));
    lineaOperaio(QStringLiteral(" Operaio specializzato ("), i.squadra[sc::OpSpec], false);
    lineaOperaio(QStringLiteral(" Operaio qualificato ("), i.squadra[sc::OpQual], false);
    lineaOperaio(QStringLiteral(" Manovale specializzato ("), i.squadra[sc::ManSpec], true);
    totaleSquadra(c.squadraEdile);
    squadra(QStringLiteral("G2. SETTORE IMPIANTI"));
    lineaOperaio(QStringLiteral(" Operaio specializzato ("), i.squadra[sc::L5], false);
    lineaOperaio(QStringLiteral(" Operaio qualificato ("), i.squadra[sc::L3], true);
    totaleSquadra(c.squadraImpianti);

    riga += 1.2;
    spool.StampaSinistra(riga, 7, 0, QStringLiteral("UOMINI GIORNO"));
    // The days are the labour amount divided by a squad's daily cost: 16000 with 25 €/h gives
    // 16000 / 200 = 80. The men-days after "=" are calcola's result as passed in, not recomputed
    // from these figures.
    const auto uomini = [&](double manodopera, double s, int componenti, int risultato) {
        riga += 1;
        spool.StampaSinistra(riga, 9, 0,
                             QStringLiteral(" UOMINI GIORNO = ") + importo(manodopera) + QStringLiteral(" / ") +
                                 importo(s * 8) + QStringLiteral(" = GIORNI ") + importo(manodopera / (s * 8)) +
                                 QStringLiteral(" x ") + QString::number(componenti) +
                                 QStringLiteral(" uomini/giorno  = ") + QString::number(risultato));
    };
    // Group 1's works labour goes with the building squad and group 2's with the plant squad,
    // matching table A's rows.
    uomini(tab(2, 1, 1), c.squadraEdile, sc::componentiSquadra(i, true), c.uominiEdili);
    uomini(tab(2, 1, 2), c.squadraImpianti, sc::componentiSquadra(i, false), c.uominiImpianti);
    riga += 1.3;
    // The grand total prints in size 11, below a slightly larger step.
    spool.StampaTesto(riga, 9, 0, 11, 0, QStringLiteral("101"),
                      QStringLiteral(" TOTALE UOMINI GIORNO = ") + QString::number(c.uominiEdili + c.uominiImpianti));

    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

} // namespace lvx

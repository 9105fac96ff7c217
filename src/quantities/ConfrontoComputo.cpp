// The comparison of two versions of a job: the per-item quantities of a version, the typed row model the
// comparison window and its report share, and the report.
#include "quantities/ConfrontoComputo.h"

#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace lvx {

namespace {

using sqlElenco::q;
using stampa::SpoolStampa;

// The printed model has one "#" fewer than the one testoCella uses for the on-screen cells.
const QString modelloQuantita = QStringLiteral("########0.000");
const QString modelloQuantitaStampa = QStringLiteral("#######0.000");
// Printed in whichever of the increase or decrease columns is not used by a difference.
const QString trattini = QStringLiteral("-----------");
// The settings section that describes the report's columns; StampaQuadro refuses it unless it has
// exactly colonneLayout columns.
const QString sezioneLayout = QStringLiteral("Quadro Comparativo");
constexpr int colonneLayout = 9;
// Joins the code line and the description lines of an item, both in its cell text and in the
// printed description.
const QString aCapo = QStringLiteral("\r\n");

// A NULL column gives an empty QString rather than the variant's text.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// An item of the comparison by its fields: block, section and code upper-cased (codes compare without
// regard to case). Never a text to split: a code may hold "-".
using ChiaveQuadro = std::tuple<int, QString, QString>;

// Trims and upper-cases section and code with QString::toUpper, so (1, " a ", "x-1") becomes (1,
// "A", "X-1"). A code holding "-" stays one field of the tuple.
ChiaveQuadro chiave(int blocco, const QString& sezione, const QString& voce) {
    return {blocco, sezione.trimmed().toUpper(), voce.trimmed().toUpper()};
}

// A code as the archive's NOCASE collation compares it: ASCII letters without regard to case, every other
// character as it is.
QString comeNocase(const QString& codice) {
    // Only a to z are shifted to upper case; "àb" becomes "àB". This way the lookup key agrees
    // with how the archive's NOCASE grouping matched spellings.
    QString r = codice;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return r;
}

// The price-list texts an item row shows.
struct TestiVoce {
    QString descRidotta, descrizione, um;
};

// The job's price-list texts by section and code (comeNocase, joined by a unit separator), read in one
// query rather than looked up item by item.
Risultato<QHash<QString, TestiVoce>> testiElenco(Archivio& lavoro) {
    namespace ce = campi::epu;
    // Reads every row of the price-list table in one query; a failed query's error is returned as
    // it is.
    auto r = lavoro.interroga(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6")
                                  .arg(q(ce::Sezione), q(ce::Voce), q(ce::DescRidotta), q(ce::Descrizione), q(ce::UM),
                                       q(tabelle::Epu)));
    if (!r)
        return r.errore();
    QHash<QString, TestiVoce> testi;
    // The key is section and code in comeNocase form, joined by U+001F so that ("AB","C") and
    // ("A","BC") stay apart. When two rows give the same key, insert keeps the one read last.
    while (r->next())
        testi.insert(comeNocase(r->value(0).toString()) + QChar(0x1f) + comeNocase(r->value(1).toString()),
                     {testo(r->value(2)), testo(r->value(3)), testo(r->value(4))});
    return testi;
}

// One item of the comparison: index 0 of q and p is the reference version, index 1 the current
// job, in the order of versioni in CalcolaQuadro. id stays empty when the item has no price-list
// entry.
struct VoceQuadro {
    QString sezione, voce;
    std::optional<double> id;
    double q[2] = {0, 0};
    double p[2] = {0, 0};
};

} // namespace

Risultato<QList<QuantitaVoce>> quantitaVoci(Archivio& lavoro, std::optional<int> blocco) {
    namespace cc = campi::computo;
    namespace ce = campi::epu;
    // The grouping columns are COLLATE NOCASE: the lines of one item group together however they spell
    // its code. Each group then joins its price-list entry once, by one of its spellings: the entry's key
    // is NOCASE as well, so every spelling finds the same one.
    const QString sql =
        QStringLiteral("SELECT g.b, g.s, g.v, g.q, e.%5, e.%6 AS ordine FROM (SELECT %1 AS b, min(%2) AS s, "
                       "min(%3) AS v, total(%4) AS q FROM %7%11 GROUP BY %1, %2, %3) g "
                       "LEFT JOIN %8 e ON e.%9 = g.s AND e.%10 = g.v "
                       "ORDER BY g.b, ordine, upper(g.s), upper(g.v)")
            .arg(q(cc::Blocco), q(cc::Sezione), q(cc::Voce), q(cc::Quant), q(ce::Prezzo), q(ce::ID),
                 q(tabelle::Computo), q(tabelle::Epu), q(ce::Sezione))
            .arg(q(ce::Voce), blocco ? QStringLiteral(" WHERE %1 = ?").arg(q(cc::Blocco)) : QString());
    // The first arg() call's nine values fill %1 to %9 and the second call fills %10 and %11, the
    // optional block filter. total() gives 0.0 for a group with only NULL quantities. The LEFT
    // JOIN keeps items missing from the price list with a NULL price and ID, and SQLite's
    // ascending order puts those NULL IDs first within each block.
    QVariantList parametri;
    if (blocco)
        parametri << *blocco;
    auto r = lavoro.interroga(sql, parametri);
    if (!r)
        return r.errore();
    QList<QuantitaVoce> voci;
    while (r->next()) {
        QuantitaVoce v;
        v.blocco = r->value(0).toInt();
        v.sezione = r->value(1).toString();
        v.voce = r->value(2).toString();
        // The group's sum is rounded to three decimals before it is compared or shown.
        v.quantita = arrotondaPari(r->value(3).toDouble(), 3);
        // A NULL price or ID leaves the optional empty instead of turning it into 0.
        if (!r->value(4).isNull())
            v.prezzo = r->value(4).toDouble();
        if (!r->value(5).isNull())
            v.id = r->value(5).toDouble();
        voci.append(std::move(v));
    }
    return voci;
}

// Current minus reference, rounded to three decimals: q0 2.5 and q1 4 give 1.5.
double RigaQuadro::differenzaQuantita() const { return arrotondaPari(q1 - q0, 3); }

Risultato<QuadroComparativo> CalcolaQuadro(Archivio& lavoro, Archivio& riferimento, const FormatiNumerici& f) {
    std::map<ChiaveQuadro, VoceQuadro> voci;
    // The reference version is read first, so index 0 is always the reference and index 1 the job.
    Archivio* versioni[2] = {&riferimento, &lavoro};
    for (int passo = 0; passo < 2; ++passo) {
        const auto lette = quantitaVoci(*versioni[passo], std::nullopt);
        if (!lette)
            return lette.errore();
        for (const QuantitaVoce& v : *lette) {
            // An item with zero quantity in one version leaves that version's quantity and price
            // at 0; an item zero in both versions never enters the comparison.
            if (v.quantita == 0)
                continue;
            // The item takes its place in the price list from the first version that has it.
            auto [i, nuova] = voci.try_emplace(chiave(v.blocco, v.sezione, v.voce));
            if (nuova) {
                i->second.sezione = v.sezione;
                i->second.voce = v.voce;
                i->second.id = v.id;
            }
            i->second.q[passo] = v.quantita;
            // A missing price counts as 0, and it is rounded with the calculation model for unit
            // prices.
            i->second.p[passo] = arrotondaConModello(v.prezzo.value_or(0), f.App_PU_Cal);
        }
    }

    // By block, then place in the price list (items without one first), then section and code.
    using Ordinata = std::pair<const ChiaveQuadro*, const VoceQuadro*>;
    QList<Ordinata> ordine;
    for (const auto& [k, v] : voci)
        ordine.append({&k, &v});
    // The map is already ordered by block, section and code, so the stable sort only moves items
    // by price-list ID inside a block. The comparison of optionals puts an empty ID before any
    // value: IDs {none, 3, 7} stay in that order. Equal IDs fall back to the key.
    std::stable_sort(ordine.begin(), ordine.end(), [](const Ordinata& a, const Ordinata& b) {
        const int ba = std::get<0>(*a.first), bb = std::get<0>(*b.first);
        if (ba != bb)
            return ba < bb;
        if (a.second->id != b.second->id)
            return a.second->id < b.second->id; // nothing orders first
        return *a.first < *b.first;
    });

    auto blocchiLavoro = descrizioniBlocchi(lavoro);
    if (!blocchiLavoro)
        return blocchiLavoro.errore();
    auto blocchiRiferimento = descrizioniBlocchi(riferimento);
    if (!blocchiRiferimento)
        return blocchiRiferimento.errore();
    // A block takes the job's description unless that is blank, and then the reference's, which is
    // empty for a block the reference lacks.
    const auto descrizioneBlocco = [&](int blocco) {
        const QString propria = blocchiLavoro->value(blocco);
        return propria.trimmed().isEmpty() ? blocchiRiferimento->value(blocco) : propria;
    };

    // Item texts come only from the job's price list; an item that is no longer listed there keeps
    // inElenco false and empty texts.
    const auto testi = testiElenco(lavoro);
    if (!testi)
        return testi.errore();

    QuadroComparativo quadro;
    QList<RigaQuadro> riepilogo;
    std::optional<RigaQuadro> totaleBlocco;
    // Appends the open block's total row and adds its amounts to the grand totals. A summary copy
    // is kept only when at least one of the two amounts is not zero. Calling it with no open block
    // does nothing, so the first block and the final call are both handled.
    const auto chiudiBlocco = [&] {
        if (!totaleBlocco)
            return;
        quadro.righe.append(*totaleBlocco);
        quadro.totale0 += totaleBlocco->a0;
        quadro.totale1 += totaleBlocco->a1;
        if (totaleBlocco->a0 != 0 || totaleBlocco->a1 != 0) {
            RigaQuadro r = *totaleBlocco;
            r.tipo = RigaQuadro::Tipo::Riepilogo;
            riepilogo.append(r);
        }
        totaleBlocco.reset();
    };
    int numero = 0;
    for (const auto& [k, v] : ordine) {
        const int blocco = std::get<0>(*k);
        // Blocks are contiguous after the sort, so each block gets exactly one Categoria row, and
        // the total for that block starts from a copy of it.
        if (!totaleBlocco || totaleBlocco->blocco != blocco) {
            chiudiBlocco();
            RigaQuadro testa;
            testa.tipo = RigaQuadro::Tipo::Categoria;
            testa.blocco = blocco;
            testa.descrizioneBlocco = descrizioneBlocco(blocco);
            quadro.righe.append(testa);
            totaleBlocco = testa;
            totaleBlocco->tipo = RigaQuadro::Tipo::TotaleCategoria;
        }
        RigaQuadro r;
        r.tipo = RigaQuadro::Tipo::Voce;
        r.blocco = blocco;
        r.descrizioneBlocco = totaleBlocco->descrizioneBlocco;
        // Item numbers run across blocks and are not reset by a new one.
        r.numero = ++numero;
        r.sezione = v->sezione;
        r.voce = v->voce;
        const auto elenco = testi->constFind(comeNocase(v->sezione) + QChar(0x1f) + comeNocase(v->voce));
        if (elenco != testi->cend()) {
            r.inElenco = true;
            r.descRidotta = elenco->descRidotta;
            r.descrizione = elenco->descrizione;
            r.um = elenco->um;
        }
        r.q0 = v->q[0];
        r.p0 = v->p[0];
        // An amount exists only where the version has a quantity. It is quantity times price,
        // rounded with the calculation model for amounts: q 2 and p 10.5 give 21. Block totals add
        // these rounded amounts.
        r.a0 = r.q0 != 0 ? arrotondaConModello(r.q0 * r.p0, f.App_Imp_Cal) : 0;
        r.q1 = v->q[1];
        r.p1 = v->p[1];
        r.a1 = r.q1 != 0 ? arrotondaConModello(r.q1 * r.p1, f.App_Imp_Cal) : 0;
        totaleBlocco->a0 += r.a0;
        totaleBlocco->a1 += r.a1;
        quadro.righe.append(std::move(r));
    }
    chiudiBlocco();

    // After the blocks come the comparison total, a separator, the summary rows of the blocks with
    // amounts, and a final total with the same two amounts.
    RigaQuadro totale;
    totale.tipo = RigaQuadro::Tipo::TotaleConfronto;
    totale.a0 = quadro.totale0;
    totale.a1 = quadro.totale1;
    quadro.righe.append(totale);
    RigaQuadro separatore;
    separatore.tipo = RigaQuadro::Tipo::Separatore;
    quadro.righe.append(separatore);
    quadro.righe.append(riepilogo);
    totale.tipo = RigaQuadro::Tipo::TotaleFinale;
    quadro.righe.append(totale);
    return quadro;
}

QString titoloColonnaQuadro(int colonna) {
    static const char* const titoli[colonneQuadro] = {
        "N.", "Voce e descrizione", "U.M.", "Q.tà originaria", "Prezzo originario", "Importo originario",
        "Q.tà attuale", "Prezzo attuale", "Importo attuale", "Differenza Q.tà", "Differenza importo"};
    // A column outside the table gives an empty title.
    return colonna >= 0 && colonna < colonneQuadro ? QString::fromUtf8(titoli[colonna]) : QString();
}

QString testoCella(const RigaQuadro& r, int colonna, const FormatiNumerici& f) {
    using Tipo = RigaQuadro::Tipo;
    // A separator has no text in any column.
    if (r.tipo == Tipo::Separatore)
        return {};
    // Rows other than items show a label in column 1 and amounts in columns 5, 8 and 10; a
    // Categoria row shows only its label. Both TotaleConfronto and TotaleFinale fall to the
    // default label.
    if (r.tipo != Tipo::Voce) {
        switch (colonna) {
        case 1:
            switch (r.tipo) {
            case Tipo::Categoria:
                return QStringLiteral("Categoria ") + numeroInTesto(r.blocco) + QStringLiteral(" - ") + r.descrizioneBlocco;
            case Tipo::TotaleCategoria:
                return QStringLiteral("Totale Categoria") + numeroInTestoConSegno(r.blocco) + QStringLiteral(" - ") +
                       r.descrizioneBlocco;
            case Tipo::Riepilogo:
                return numeroInTestoConSegno(r.blocco) + QStringLiteral(" - ") + r.descrizioneBlocco;
            default:
                return QStringLiteral("Totale Confronto");
            }
        case 5:
            return r.tipo == Tipo::Categoria ? QString() : formatta(r.a0, f.App_Imp_Sta);
        case 8:
            return r.tipo == Tipo::Categoria ? QString() : formatta(r.a1, f.App_Imp_Sta);
        case 10:
            return r.tipo == Tipo::Categoria ? QString() : formatta(r.differenzaImporto(), f.App_Imp_Sta);
        default:
            return {};
        }
    }
    switch (colonna) {
    case 0:
        return numeroInTestoConSegno(r.numero);
    case 1: {
        // The code line is "section-code", followed by the reduced and the full description, each
        // on its own line after a CRLF when it is not empty.
        QString t = r.sezione + u'-' + r.voce;
        if (!r.descRidotta.isEmpty())
            t += aCapo + r.descRidotta;
        if (!r.descrizione.isEmpty())
            t += aCapo + r.descrizione;
        return t;
    }
    case 2:
        return r.um;
    case 3:
        // A version without the item leaves its quantity, price and amount cells blank. The
        // quantity difference is blank when it is zero, while the amount difference is always
        // written.
        return r.q0 != 0 ? formatta(r.q0, modelloQuantita) : QString();
    case 4:
        return r.q0 != 0 ? formatta(r.p0, f.App_PU_Sta) : QString();
    case 5:
        return r.q0 != 0 ? formatta(r.a0, f.App_Imp_Sta) : QString();
    case 6:
        return r.q1 != 0 ? formatta(r.q1, modelloQuantita) : QString();
    case 7:
        return r.q1 != 0 ? formatta(r.p1, f.App_PU_Sta) : QString();
    case 8:
        return r.q1 != 0 ? formatta(r.a1, f.App_Imp_Sta) : QString();
    case 9:
        return r.differenzaQuantita() != 0 ? formatta(r.differenzaQuantita(), modelloQuantita) : QString();
    case 10:
        return formatta(r.differenzaImporto(), f.App_Imp_Sta);
    default:
        return {};
    }
}

namespace {

// The report, one object for the run: the running sums and the page drawing.
class StampaDelQuadro {
public:
    // x_ holds the column boundaries from the layout for width w. The carried line puts its label
    // right-aligned at x_[2] and four sums just left of x_[6] to x_[9]. On each page the first
    // callback draws the heading and the second closes the table down to rigaBase_, which testa
    // records, so the riporto is set before any page is drawn.
    StampaDelQuadro(stampa::ImpaginatoreCorpo& corpo, const FormatiNumerici& f, const LayoutTabella& layout,
                    double l, double w, QHash<QString, int> articoli, int assenti)
        : corpo_(corpo), spool_(corpo.spool()), f_(f), layout_(layout), l_(l), w_(w), x_(layout.confini(4, w)),
          articoli_(std::move(articoli)), assenti_(assenti) {
        stampa::RiportoPagina riporto;
        riporto.colonnaEtichetta = x_[2];
        riporto.etichettaADestra = true;
        riporto.righeDopoRiporto = 1; // a description going on across the break starts below it
        for (int i = 6; i <= 9; ++i)
            riporto.valori.append({x_[i] - 0.25, f_.App_Imp_Sta});
        corpo_.setRiporto(riporto);
        corpo_.setPagina({[this](double& riga) { testa(riga); }, [this](double& riga) {
                              stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, x_);
                          }});
    }

    void riga(const RigaQuadro& r);

private:
    void testa(double& riga);
    void voce(const RigaQuadro& r);
    // The amounts of a row: reference, current, and the difference as increase or decrease.
    void importi(double riga, const QString& a0, const QString& a1, double differenza);
    // An increase at one column and "-----------" at the next, or the other way round for a decrease,
    // which prints positive.
    void aumentoDiminuzione(double riga, double aumento, double diminuzione, double valore, const QString& modello);
    void sommaAiRiporti(double a0, double a1, double differenza);

    stampa::ImpaginatoreCorpo& corpo_;
    SpoolStampa& spool_;
    const FormatiNumerici& f_;
    const LayoutTabella& layout_;
    const double l_, w_;
    const QList<double> x_; // X0 ... X9
    const QHash<QString, int> articoli_;
    const int assenti_;     // the article number of an item the bill no longer lists
    double rigaBase_ = 0;
    bool riepilogo_ = false;
    // The running sums: reference, current, increases, decreases (held positive).
    double s0_ = 0, s1_ = 0, aumenti_ = 0, diminuzioni_ = 0;
};

// The title and page number take the top rows, and the table heading starts at row 4. rigaBase_
// keeps where the heading ends so the page's closing lines can reach it. riga is left one line
// below that.
void StampaDelQuadro::testa(double& riga) {
    spool_.StampaTesto(1, 2, 0, 13, 0, QStringLiteral("100"), QStringLiteral("QUADRO COMPARATIVO"));
    spool_.StampaDestra(3, w_ - 1, 0, QStringLiteral("Pagina n. ") + numeroInTestoConSegno(corpo_.pagina()));
    riga = 4;
    rigaBase_ = stampa::IntestazioneTabella(spool_, layout_, riga, 4, w_).rigaBase;
    riga += 1;
}

// A positive value goes to the increase column, with dashes in the decrease column. Anything else
// goes to the decrease column without its sign: 5 prints "5" then dashes, and -3 prints dashes
// then "3". Zero takes the second branch and prints dashes and a zero.
void StampaDelQuadro::aumentoDiminuzione(double riga, double aumento, double diminuzione, double valore,
                                        const QString& modello) {
    if (valore > 0) {
        spool_.StampaDestra(riga, aumento, 0, formatta(valore, modello));
        spool_.StampaDestra(riga, diminuzione, 0, trattini);
    } else {
        spool_.StampaDestra(riga, aumento, 0, trattini);
        spool_.StampaDestra(riga, diminuzione, 0, formatta(-valore, modello));
    }
}

// An empty amount text leaves its column blank, while the difference is always printed in one of
// its two columns.
void StampaDelQuadro::importi(double riga, const QString& a0, const QString& a1, double differenza) {
    if (!a0.isEmpty())
        spool_.StampaDestra(riga, x_[6] - 0.25, 0, a0);
    if (!a1.isEmpty())
        spool_.StampaDestra(riga, x_[7] - 0.25, 0, a1);
    aumentoDiminuzione(riga, x_[8] - 0.25, x_[9] - 0.25, differenza, f_.App_Imp_Sta);
}

// A positive difference adds to the increases, while a negative or zero one adds its size to the
// decreases. The four sums are handed to the page maker after every item, so a page break carries
// the current sums.
void StampaDelQuadro::sommaAiRiporti(double a0, double a1, double differenza) {
    s0_ += a0;
    s1_ += a1;
    if (differenza > 0)
        aumenti_ += differenza;
    else
        diminuzioni_ -= differenza;
    corpo_.totali() = {s0_, s1_, aumenti_, diminuzioni_};
}

// An item whose code the bill no longer lists gets assenti_ as its article number. When the
// description is blank the row simply moves down one line; otherwise paragrafo lays it out and
// advances riga, breaking the page if it passes l_ - 2.
void StampaDelQuadro::voce(const RigaQuadro& r) {
    double& riga = corpo_.riga();
    riga += 0.5;
    const int articolo = articoli_.value(chiaveVoce(r.sezione, r.voce), assenti_);
    spool_.StampaSinistra(riga, x_[0] + 0.5, x_[1] - x_[0],
                          QString::number(articolo) + QStringLiteral(" / (") + r.voce + u')');
    QString descrizione = r.descRidotta;
    if (!r.descrizione.isEmpty())
        descrizione += (descrizione.isEmpty() ? QString() : aCapo) + r.descrizione;
    if (descrizione.trimmed().isEmpty())
        riga += 1;
    else
        corpo_.paragrafo(x_[1] + 0.25, x_[5] - x_[1] - 0.5, l_ - 2, descrizione, SpoolStampa::ModoGiustificato);
    // The description has left the row after its last line.
    spool_.StampaSinistra(riga, x_[1] + 2, x_[5] - x_[1], QStringLiteral("Prezzo"));
    // The reference price is shown when the reference has both a quantity and a price, otherwise
    // the current one.
    const double prezzo = r.q0 != 0 && r.p0 != 0 ? r.p0 : r.p1;
    spool_.StampaDestra(riga, x_[4] - 2, 0, formatta(prezzo, f_.App_PU_Sta));
    spool_.StampaSinistra(riga, x_[4], x_[5] - x_[4], r.um);
    riga += 1;
    // Quantities are printed even when zero, unlike the amounts, which stay blank for a version
    // without the item.
    spool_.StampaDestra(riga, x_[2] - 0.25, 0, formatta(r.q0, modelloQuantitaStampa));
    spool_.StampaDestra(riga, x_[3] - 0.25, 0, formatta(r.q1, modelloQuantitaStampa));
    aumentoDiminuzione(riga, x_[4] - 0.25, x_[5] - 0.25, r.differenzaQuantita(), modelloQuantitaStampa);
    importi(riga, r.q0 != 0 ? formatta(r.a0, f_.App_Imp_Sta) : QString(),
            r.q1 != 0 ? formatta(r.a1, f_.App_Imp_Sta) : QString(), r.differenzaImporto());
    // The amounts join the carried sums as they are printed, so a page that breaks inside the item's
    // description carries only what it shows.
    sommaAiRiporti(r.a0, r.a1, r.differenzaImporto());
}

// Every row first moves down one line and may start a new page before anything is drawn.
void StampaDelQuadro::riga(const RigaQuadro& r) {
    using Tipo = RigaQuadro::Tipo;
    double& riga = corpo_.riga();
    riga += 1;
    // A new page starts its rows below its heading and the brought-forward line.
    corpo_.seOltre(l_ - 2);
    const double xn = x_.back();
    const QString etichetta = testoCella(r, 1, f_);
    switch (r.tipo) {
    case Tipo::Separatore:
        spool_.LineaOrizzontale(riga + 0.5, x_[0], xn, 4);
        riepilogo_ = true;
        return;
    case Tipo::TotaleFinale: {
        spool_.LineaOrizzontale(riga + 0.5, x_[0], xn, 1);
        riga += 1;
        spool_.StampaSinistra(riga, x_[1] + 0.25, x_[5] - x_[1], QStringLiteral("IMPORTO COMPLESSIVO NETTO"));
        spool_.StampaDestra(riga, x_[6] - 0.25, 0, formatta(s0_, f_.App_Imp_Sta));
        spool_.StampaDestra(riga, x_[7] - 0.25, 0, formatta(s1_, f_.App_Imp_Sta));
        // The net of the running sums is printed: increases 100 and decreases 30 print 70 in the
        // increase column and dashes in the other.
        aumentoDiminuzione(riga, x_[8] - 0.25, x_[9] - 0.25, aumenti_ - diminuzioni_, f_.App_Imp_Sta);
        return;
    }
    // Summary and block total rows print their own amounts without adding them to the running
    // sums, which already hold every item.
    case Tipo::Riepilogo:
        spool_.StampaSinistra(riga, x_[1] + 0.25, x_[5] - x_[1], etichetta);
        importi(riga, formatta(r.a0, f_.App_Imp_Sta), formatta(r.a1, f_.App_Imp_Sta), r.differenzaImporto());
        return;
    case Tipo::TotaleCategoria:
        spool_.LineaOrizzontale(riga + 0.5, x_[0], xn, 1);
        riga += 1;
        spool_.StampaSinistra(riga, x_[1] + 0.25, x_[5] - x_[1], etichetta);
        importi(riga, formatta(r.a0, f_.App_Imp_Sta), formatta(r.a1, f_.App_Imp_Sta), r.differenzaImporto());
        return;
    case Tipo::TotaleConfronto:
        // On the row below the last block's total, whose label and amounts are printed.
        spool_.StampaSinistra(riga, x_[1] + 0.25, x_[5] - x_[1], etichetta);
        spool_.StampaDestra(riga, x_[6] - 0.25, 0, formatta(s0_, f_.App_Imp_Sta));
        spool_.StampaDestra(riga, x_[7] - 0.25, 0, formatta(s1_, f_.App_Imp_Sta));
        // Here increases and decreases are printed separately, both positive, rather than netted.
        spool_.StampaDestra(riga, x_[8] - 0.25, 0, formatta(aumenti_, f_.App_Imp_Sta));
        spool_.StampaDestra(riga, x_[9] - 0.25, 0, formatta(diminuzioni_, f_.App_Imp_Sta));
        return;
    case Tipo::Categoria:
        spool_.StampaSinistra(riga, x_[1] + 0.25, x_[5] - x_[1], etichetta);
        return;
    case Tipo::Voce:
        voce(r);
        return;
    }
}

} // namespace

Esito StampaQuadro(SpoolStampa& spool, const LavoroInStampa& lavoro, const QuadroComparativo& quadro) {
    // The layout is read from the job's settings and must have exactly nine columns, or the run
    // stops before the spool is opened.
    const auto layout = layoutPerStampa(lavoro.ini, sezioneLayout);
    if (!layout)
        return layout.errore();
    if (layout->colonne() != colonneLayout)
        return Errore{5, QStringLiteral("La sezione \"%1\" delle impostazioni deve descrivere %2 colonne, non %3.")
                             .arg(sezioneLayout).arg(colonneLayout).arg(layout->colonne())};
    const auto articoli = articoliComputo(lavoro.lavoro, std::nullopt);
    if (!articoli)
        return articoli.errore();
    const auto tutte = stampa::ElencoPagine::leggi(QString());
    if (!tutte)
        return tutte.errore();

    if (!spool.ApriStampa())
        return spool.errore();
    spool.ImpostaFont(QStringLiteral("Arial"));
    spool.ImpostaDimensione(7);
    spool.ImpostaGrassetto(false);
    // A row unit is 1.2 times the text height and a column unit is the width of "M". The usable
    // page is measured in these units, less 6 rows and 10 columns.
    spool.setUnitaRiga(spool.altezzaTesto() * 1.2);
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    spool.ScriviTestaPagina();
    const double l = spool.altezzaStampabile() / spool.unitaRiga() - 6;
    const double w = spool.larghezzaStampabile() / spool.unitaColonna() - 10;

    stampa::ImpaginatoreCorpo corpo(spool, *tutte, 1);
    StampaDelQuadro stampa(corpo, lavoro.formati, *layout, l, w, numeriArticolo(*articoli),
                           static_cast<int>(articoli->size()) + 1);
    for (const RigaQuadro& r : quadro.righe) {
        // Rows stop as soon as the spool reports an error, but the body is still ended and the
        // spool closed.
        if (spool.errore())
            break;
        stampa.riga(r);
    }
    corpo.fine();
    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

} // namespace lvx

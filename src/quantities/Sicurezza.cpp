/*
 * Reads and stores the safety-cost inputs of a job's "Sicurezza" table, builds the bill's amount
 * table by section and trade group, and derives every safety and summary figure from them.
 * FindTabSicurezza and memorizza both go through assicuraTabella, so the table is made when it is
 * missing, and they convert between the first record and Ingressi with daRecord and inRecord.
 * leggiImporti queries the bill and passes its rows to accumulaImporti. calcola then reads fixed
 * cells of that table (section 1 for the works, section 2 for safety, group 0 for totals) and
 * chains the percentage and summary helpers, each step taking the results of the steps before it.
 */
#include "quantities/Sicurezza.h"

#include "archive/NomiSchema.h"
#include "base/FileIni.h"
#include "input/Numeri.h"

#include <cmath>

namespace lvx::sicurezza {

namespace {

// Literals with accented characters are decoded as UTF-8, so the list texts keep their letters.
QString t(const char* testo) { return QString::fromUtf8(testo); }

// The settings-file section where FindTabSicurezza looks up the squad defaults, keyed by the squad
// field names.
const QString sezioneIni = QStringLiteral("Sicurezza");

// Table 1, by class (rows) and typology (columns A1, A2, B, C, D, E).
constexpr double tabella1[5][6] = {
    {40.0, 34.0, 28.9, 24.6, 20.9, 17.7},
    {34.5, 29.3, 24.9, 21.2, 18.0, 15.3},
    {25.3, 21.5, 18.3, 15.5, 13.2, 11.2},
    {16.8, 14.3, 12.2, 10.3, 8.8, 7.5},
    {12.6, 10.7, 9.1, 7.8, 6.6, 5.6},
};
// Table 2, by nature (rows) and site A-D (columns).
constexpr double tabella2[2][4] = {{10, 8, 5, 2}, {7, 5, 3, 1}};
// Indexed by the risk choice 0..2 through incrementoRischio; any other index gives 0 there.
constexpr double tabella3[3] = {5, 10, 15};
// Each ticked special condition adds this much: all three ticked give 30 in incrementoCondizioni.
constexpr double incrementoCondizione = 10;
// The general expenses are 15 % of the works net of expenses and profit (the works include 26,5 % of them).
constexpr double lordoSpeseEUtile = 1.265;

// A Null or invalid value is nothing. Otherwise toInt is used, which gives 0 for text that is not
// a number, so such a value reads as 0 and not as an empty box.
std::optional<int> intero(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}
// A Null or invalid value is nothing. A number goes through valoreSingolo, the same step
// FindTabSicurezza applies to settings-file costs, so stored and default costs are reduced alike.
std::optional<double> singolo(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return valoreSingolo(v.toDouble());
}
// Any missing or out-of-range position becomes -1, the "no choice" value: 6 with six typologies
// gives -1, and every table lookup then yields 0.
int scelta(const QVariant& v, int numeroVoci) {
    const int i = intero(v).value_or(-1);
    return i >= 0 && i < numeroVoci ? i : -1;
}

// Check boxes read true for any nonzero value and false for Null. The squad fields are
// interleaved, count then cost: line L5 (3) reads Squadra[6] and Squadra[7].
Ingressi daRecord(const Record& r) {
    using namespace campi::sicurezza;
    Ingressi i;
    i.ribasso = singolo(r.valore(Ribasso));
    i.tipologia = scelta(r.valore(Tipologia), static_cast<int>(voci_tipologia().size()));
    i.natura = scelta(r.valore(Natura), static_cast<int>(voci_natura().size()));
    i.difficolta = scelta(r.valore(Difficolta), static_cast<int>(voci_difficolta().size()));
    i.rischio = scelta(r.valore(Rischio), static_cast<int>(voci_rischio().size()));
    i.amianto = intero(r.valore(Amianto)).value_or(0) != 0;
    i.demolizioni = intero(r.valore(Demolizioni)).value_or(0) != 0;
    i.prefabbricati = intero(r.valore(Prefabbr)).value_or(0) != 0;
    for (int l = 0; l < numeroLavoratori; ++l) {
        i.squadra[l].numero = intero(r.valore(Squadra[2 * l]));
        i.squadra[l].costo = singolo(r.valore(Squadra[2 * l + 1]));
    }
    return i;
}

// The list is sized to the table definition's field count, and each value goes to its field's
// indice. Any field not set here stays an invalid QVariant, and the order of fields in the schema
// does not matter.
QVariantList inRecord(const Ingressi& i) {
    using namespace campi::sicurezza;
    QVariantList v(static_cast<qsizetype>(tabelle::Sicurezza.definizione()->campi.size()));
    // An empty optional becomes a null QVariant, so an empty box is stored as Null rather than as
    // 0.
    const auto opzionale = [](const auto& o) { return o ? QVariant(*o) : QVariant(); };
    v[Ribasso.indice()] = opzionale(i.ribasso);
    // The list choices are stored as positions, with -1 stored as it is when nothing is chosen.
    v[Tipologia.indice()] = i.tipologia;
    v[Natura.indice()] = i.natura;
    v[Difficolta.indice()] = i.difficolta;
    v[Rischio.indice()] = i.rischio;
    v[Amianto.indice()] = i.amianto ? 1 : 0;
    v[Demolizioni.indice()] = i.demolizioni ? 1 : 0;
    v[Prefabbr.indice()] = i.prefabbricati ? 1 : 0;
    for (int l = 0; l < numeroLavoratori; ++l) {
        v[Squadra[2 * l].indice()] = opzionale(i.squadra[l].numero);
        v[Squadra[2 * l + 1].indice()] = opzionale(i.squadra[l].costo);
    }
    return v;
}

// Makes the table, with its one empty record, when the job lacks it; true when it was made.
Risultato<bool> assicuraTabella(Archivio& lavoro) {
    // A failure to check for the table is passed up as the result's error.
    const auto esiste = lavoro.haTabella(tabelle::Sicurezza);
    if (!esiste)
        return esiste.errore();
    // An existing table reports false, so FindTabSicurezza reads its record instead of taking the
    // settings defaults.
    if (*esiste)
        return false;
    if (auto fatta = lavoro.creaTabella(schema::tabellaSicurezza()); !fatta)
        return fatta.errore();
    return true;
}

} // namespace

// Each list is built once in a function-local static. A choice's position is what the record
// stores and what indexes the tables: typology i is column i of tabella1.
const QStringList& voci_tipologia() {
    static const QStringList v{t("A1 - Ristrutturazioni"),     t("A2 - Nuove Costruzioni"), t("B - Opere a rete"),
                               t("C - Opere stradali"),        t("D - Opere di Bonifica"),  t("E - Opere Tecnologiche")};
    return v;
}
const QStringList& voci_natura() {
    static const QStringList v{t("1 - Opere Edili"), t("2 - Opere stradali")};
    return v;
}
const QStringList& voci_difficolta() {
    static const QStringList v{t("A - Area cantiere disagevole mezzi piccoli"), t("B - Area cantiere disagevole mezzi normali"),
                               t("C - Area cantiere agevole mezzi piccoli"), t("D - Area cantiere agevole mezzi normali")};
    return v;
}
const QStringList& voci_rischio() {
    static const QStringList v{t("1 - Basso"), t("2 - Medio"), t("3 - Alto")};
    return v;
}
const QStringList& voci_condizioni() {
    static const QStringList v{t("1 - Lavori rimozione amianto o altre materie pericolose"),
                               t("2 - Demolizioni estese >70% della cubatura preesistente"),
                               t("3 - Opere prefabbricate")};
    return v;
}

// The field name doubles as the settings-file key. Line l uses field 2l for the count and 2l+1 for
// the cost, as in daRecord.
QString chiaveNumero(Lavoratore l) { return campi::sicurezza::Squadra[2 * l].nome(); }
QString chiaveCosto(Lavoratore l) { return campi::sicurezza::Squadra[2 * l + 1].nome(); }

// A read-only job is only checked: a missing table is not created, but its inputs still come from
// the settings defaults. A writable job gets the table made. In both cases "nuova" selects the
// defaults over a stored record.
Risultato<Ingressi> FindTabSicurezza(Archivio& lavoro, const FileIni& ini) {
    bool nuova = false;
    if (lavoro.solaLettura()) {
        const auto esiste = lavoro.haTabella(tabelle::Sicurezza);
        if (!esiste)
            return esiste.errore();
        nuova = !*esiste;
    } else {
        const auto fatta = assicuraTabella(lavoro);
        if (!fatta)
            return fatta.errore();
        nuova = *fatta;
    }
    if (nuova) {
        Ingressi i;
        for (int l = 0; l < numeroLavoratori; ++l) {
            const auto lav = static_cast<Lavoratore>(l);
            // A count is an Integer field: a value outside its range is no default.
            if (const auto n = ini.LeggiIni(sezioneIni, chiaveNumero(lav)))
                if (const auto v = leggiNumero(*n); v && *v >= -32768 && *v <= 32767)
                    i.squadra[l].numero = static_cast<int>(*v);
            // Costs only need to parse as numbers and have no range check; they are reduced with
            // valoreSingolo like stored costs.
            if (const auto c = ini.LeggiIni(sezioneIni, chiaveCosto(lav)))
                if (const auto v = leggiNumero(*c))
                    i.squadra[l].costo = valoreSingolo(*v);
        }
        // The defaults are only returned, not written; they reach the table when memorizza runs.
        return i;
    }
    const auto primo = lavoro.primoRecord(tabelle::Sicurezza);
    if (!primo)
        return primo.errore();
    // A table with no record gives empty inputs: no choices, no boxes, no ticks.
    return *primo ? daRecord(**primo) : Ingressi{};
}

// The table check, the creation and the write share one transaction. Each early return skips the
// commit.
Risultato<void> memorizza(Archivio& lavoro, const Ingressi& ingressi) {
    Archivio::Transazione transazione(lavoro);
    if (!transazione.avvio())
        return transazione.avvio();
    if (auto fatta = assicuraTabella(lavoro); !fatta)
        return fatta.errore();
    const auto primo = lavoro.primoRecord(tabelle::Sicurezza);
    if (!primo)
        return primo.errore();
    // With no first record, primo is empty and aggiungiOModifica adds the record; otherwise that
    // record is overwritten.
    if (auto scritto = lavoro.aggiungiOModifica(tabelle::Sicurezza, *primo, inRecord(ingressi)); !scritto)
        return scritto;
    return transazione.commit();
}

// ---- Amount table ------------------------------------------------------------------------------------

TabellaImporti::TabellaImporti(int sezioni, int gruppi)
    : sezioni_(sezioni), gruppi_(gruppi), valori_(2 * (sezioni + 1) * (gruppi + 1), 0.0) {}

// Cell (k, s, g) lives at ((k-1)(S+1)+s)(G+1)+g. With 2 sections and 2 groups there are 18 cells,
// and (2,1,2) is 14. Reads outside the ranges give 0, so calcola may ask for section 2 or group 2
// on any job.
double TabellaImporti::operator()(int k, int s, int g) const {
    if (k < 1 || k > 2 || s < 0 || s > sezioni_ || g < 0 || g > gruppi_)
        return 0;
    return valori_[indice(k, s, g)];
}

// A write outside the ranges is dropped without notice. Values add to the cell, so repeated rows
// on one cell sum.
void TabellaImporti::aggiungi(int k, int s, int g, double valore) {
    if (k < 1 || k > 2 || s < 0 || s > sezioni_ || g < 0 || g > gruppi_)
        return;
    valori_[indice(k, s, g)] += valore;
}

TabellaImporti accumulaImporti(const QStringList& sezioni, const QStringList& gruppi, const QList<RigaImporti>& righe,
                               const QString& formatoImporti) {
    // Positions are 1-based. An empty code, or one not in the list, gives 0, the collecting
    // position.
    const auto posizione = [](const QStringList& lista, const QString& codice) {
        for (int i = 0; i < lista.size(); ++i)
            if (!codice.isEmpty() && lista[i].compare(codice, Qt::CaseInsensitive) == 0)
                return i + 1;
        return 0;
    };
    TabellaImporti t(static_cast<int>(sezioni.size()), static_cast<int>(gruppi.size()));
    for (const RigaImporti& r : righe) {
        const int s = posizione(sezioni, r.sezione);
        const int g = posizione(gruppi, r.gruppo);
        // Each row is rounded to the amount format before it is added, so the totals are sums of
        // rounded figures.
        t.aggiungi(1, s, g, arrotondaConModello(r.importo, formatoImporti));
        t.aggiungi(2, s, g, arrotondaConModello(r.manodopera, formatoImporti));
    }
    // Groups 1..G are added into group 0 of every section, section 0 included. Group 0 already
    // holds the ungrouped rows, so it ends as the full total: group 1 with 100 and ungrouped 20
    // give 120 in group 0. The loop starts at g = 1 so that group 0 is never added to itself.
    for (int k = 1; k <= 2; ++k)
        for (int s = 0; s <= t.sezioni(); ++s)
            for (int g = 1; g <= t.gruppi(); ++g)
                t.aggiungi(k, s, 0, t(k, s, g));
    return t;
}

Risultato<ImportiLavoro> leggiImporti(Archivio& lavoro, const QString& formatoImporti) {
    ImportiLavoro i;
    // Sections and groups are read ordered by ID, and their place in these lists becomes s and g
    // in the table.
    const auto sezioni = lavoro.leggiDove(tabelle::SezioniLavoro, {}, {}, {campi::sezioniLavoro::ID});
    if (!sezioni)
        return sezioni.errore();
    for (const Record& r : *sezioni)
        i.sezioni << r.valore(campi::sezioniLavoro::Sezione).toString();
    const auto gruppi = lavoro.leggiDove(tabelle::GruppiLavoro, {}, {}, {campi::gruppiLavoro::ID});
    if (!gruppi)
        return gruppi.errore();
    for (const Record& r : *gruppi) {
        i.gruppi << r.valore(campi::gruppiLavoro::Gruppo).toString();
        i.descrizioniGruppi << r.valore(campi::gruppiLavoro::Descrizione).toString();
    }
    // The LEFT JOIN keeps bill lines whose item is missing from EPU. Their group is Null, which
    // reads as an empty code and lands in group 0.
    auto q = lavoro.interroga(
        t("SELECT Computo.Sezione, EPU.Gruppo, Sum(Computo.Importo) AS SommaDiImporto, "
          "Sum(Computo.Manodopera) AS SommaDiManodopera"
          " FROM Computo LEFT JOIN EPU ON (Computo.Voce = EPU.Voce) AND (Computo.Sezione = EPU.Sezione)"
          " GROUP BY Computo.Sezione, EPU.Gruppo ORDER BY Computo.Sezione, EPU.Gruppo"));
    if (!q)
        return q.errore();
    QList<RigaImporti> righe;
    while (q->next())
        righe.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toDouble(), q->value(3).toDouble()});
    i.tabella = accumulaImporti(i.sezioni, i.gruppi, righe, formatoImporti);
    return i;
}

// ---- Percentages and figures ---------------------------------------------------------------------

int classeImporto(double il) {
    // The first three limits are strict and the last inclusive: 150000 is class 2, 5000000 is
    // class 4, and anything above it is class 5.
    if (il < 150000)
        return 1;
    if (il < 500000)
        return 2;
    if (il < 1500000)
        return 3;
    if (il <= 5000000)
        return 4;
    return 5;
}

// Class picks the row (1-based) and typology the column (0-based): class 3 with typology 2 gives
// 18.3.
double percentualeBase(int classe, int tipologia) {
    if (classe < 1 || classe > 5 || tipologia < 0 || tipologia > 5)
        return 0;
    return tabella1[classe - 1][tipologia];
}

// The first two characters of the choice, trimmed, give the code: "A1" stays "A1" and "B " becomes
// "B", so class 3 gives "B/3". The class itself is not checked.
QString riferimentoBase(int classe, int tipologia) {
    if (tipologia < 0 || tipologia >= voci_tipologia().size())
        return {};
    return voci_tipologia()[tipologia].left(2).trimmed() + u'/' + QString::number(classe);
}

// Nature picks the row of tabella2 and site difficulty the column; any index out of range gives 0.
double incrementoDifficolta(int natura, int difficolta) {
    if (natura < 0 || natura > 1 || difficolta < 0 || difficolta > 3)
        return 0;
    return tabella2[natura][difficolta];
}

double incrementoRischio(int rischio) { return rischio >= 0 && rischio <= 2 ? tabella3[rischio] : 0; }

double incrementoCondizioni(bool amianto, bool demolizioni, bool prefabbricati) {
    return incrementoCondizione * ((amianto ? 1 : 0) + (demolizioni ? 1 : 0) + (prefabbricati ? 1 : 0));
}

double psg(double t1, double t2, double t3, double t4) { return t1 * (1 + (t2 + t3 + t4) / 100); }
// The works are first taken net of the 26.5 % they include, then 15 % is applied: 1265 gives 1000,
// then 150.
double speseGenerali(double lavori) { return lavori / lordoSpeseEUtile * 0.15; }
// PSG is a percentage of the general expenses: 150 at 21.045 gives 31.5675.
double oneri(double speseGenerali, double psg) { return speseGenerali * psg / 100; }
double percentualeOneri(double oneri, double lavori) { return lavori == 0 ? 0 : oneri / lavori * 100; }

// Labour and ONERI are kept out of the discounted base and added back whole. Works 1000, labour
// 300, ONERI 30 and a 10 % discount give base 670, discount 67, net 603 and contract 603 + 330 +
// safety. With no discount entered, 0 is used.
Quadro quadroEconomico(double lavori, double manodoperaLavori, double oneri, double sicurezza,
                       std::optional<double> ribasso) {
    Quadro q;
    q.base = lavori - manodoperaLavori - oneri;
    q.ribasso = q.base * ribasso.value_or(0) / 100;
    q.netto = q.base - q.ribasso;
    q.contratto = q.netto + manodoperaLavori + oneri + sicurezza;
    return q;
}

// P is the labour of works and safety over their amounts: labour 300 + 20 on 1000 + 100 gives
// about 29.09 %.
double percentualeManodopera(double manodoperaLavori, double manodoperaSicurezza, double lavori, double sicurezza) {
    const double denominatore = lavori + sicurezza;
    return denominatore == 0 ? 0 : (manodoperaLavori + manodoperaSicurezza) / denominatore * 100;
}
// Both take a quarter of P: P 40 gives a tolerance of 10 and a threshold of 30.
double tolleranza(double p) { return p * 0.25; }
double sogliaMinima(double p) { return p - p * 0.25; }

// Empty boxes count as 0: 2 workers at 20 give 40 × 1.265 = 50.6.
double costoOrario(const Operaio& o) { return o.numero.value_or(0) * o.costo.value_or(0) * fattoreOneriSquadra; }

double costoSquadra(const Ingressi& ingressi, bool edile) {
    double somma = 0;
    const auto aggiungi = [&](Lavoratore l) {
        somma += ingressi.squadra[l].numero.value_or(0) * ingressi.squadra[l].costo.value_or(0);
    };
    if (edile)
        for (Lavoratore l : squadraEdile)
            aggiungi(l);
    else
        for (Lavoratore l : squadraImpianti)
            aggiungi(l);
    return somma == 0 ? 10 : somma * fattoreOneriSquadra;
}

// Null counts add 0, so a squad with no counts has 0 members, and uominiGiorno then gives 0.
int componentiSquadra(const Ingressi& ingressi, bool edile) {
    int n = 0;
    if (edile)
        for (Lavoratore l : squadraEdile)
            n += ingressi.squadra[l].numero.value_or(0);
    else
        for (Lavoratore l : squadraImpianti)
            n += ingressi.squadra[l].numero.value_or(0);
    return n;
}

// The +0.999 before floor rounds up unless the excess is at most a thousandth. Labour 10000, S
// 73.37 and 3 members give 10000 / 586.96 × 3 ≈ 51.11, then 52.11, which floors to 52.
int uominiGiorno(double manodopera, double costoSquadra, int componenti) {
    return static_cast<int>(std::floor(manodopera / (costoSquadra * 8) * componenti + 0.999));
}

// IL is rounded before the class is found, so a works total just under a limit that rounds onto it
// falls in the higher class. The men-days use the works section's labour in group 1 for the
// building squad and in group 2 for the plant squad.
Calcolo calcola(const Ingressi& i, const TabellaImporti& tabella, const QString& formatoImporti) {
    Calcolo c;
    c.lavori = tabella(1, 1, 0);
    c.manodoperaLavori = tabella(2, 1, 0);
    c.sicurezza = tabella(1, 2, 0);
    c.manodoperaSicurezza = tabella(2, 2, 0);
    c.il = arrotondaConModello(c.lavori, formatoImporti);
    c.classe = classeImporto(c.il);
    c.t1 = percentualeBase(c.classe, i.tipologia);
    c.riferimentoT1 = riferimentoBase(c.classe, i.tipologia);
    c.t2 = incrementoDifficolta(i.natura, i.difficolta);
    c.t3 = incrementoRischio(i.rischio);
    c.t4 = incrementoCondizioni(i.amianto, i.demolizioni, i.prefabbricati);
    c.psg = psg(c.t1, c.t2, c.t3, c.t4);
    c.speseGenerali = speseGenerali(c.lavori);
    c.oneri = oneri(c.speseGenerali, c.psg);
    c.percentualeOneri = percentualeOneri(c.oneri, c.lavori);
    c.quadro = quadroEconomico(c.lavori, c.manodoperaLavori, c.oneri, c.sicurezza, i.ribasso);
    c.p = percentualeManodopera(c.manodoperaLavori, c.manodoperaSicurezza, c.lavori, c.sicurezza);
    c.squadraEdile = costoSquadra(i, true);
    c.squadraImpianti = costoSquadra(i, false);
    c.uominiEdili = uominiGiorno(tabella(2, 1, 1), c.squadraEdile, componentiSquadra(i, true));
    c.uominiImpianti = uominiGiorno(tabella(2, 1, 2), c.squadraImpianti, componentiSquadra(i, false));
    return c;
}

// A missing group description is empty, since value() returns a default past the end. The panel
// gets the two group lines, a 26-dash separator and the line of totals over all groups (group 0).
QStringList righeInformazione(const ImportiLavoro& importi) {
    const TabellaImporti& t = importi.tabella;
    const auto riga = [&](const QString& nome, int g) {
        return nome + QStringLiteral(" : Lavori (Lav=") + numeroInTesto(t(1, 1, g)) + QStringLiteral(" | MdO=") +
               numeroInTesto(t(2, 1, g)) + QStringLiteral(") - Sicurezza (Lav=") + numeroInTesto(t(1, 2, g)) +
               QStringLiteral(" | MdO=") + numeroInTesto(t(2, 2, g)) + QStringLiteral(")");
    };
    return {riga(importi.descrizioniGruppi.value(0), 1), riga(importi.descrizioniGruppi.value(1), 2),
            QString(26, u'-'), riga(QStringLiteral("COMPLESSIVI"), 0)};
}

} // namespace lvx::sicurezza

#pragma once

#include "archive/Archivio.h"
#include "state/StatoProgramma.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace lvx {

class FileIni;

// The safety costs of a job and its project cost summary ("Quadro Economico dell'Opera"): the inputs
// kept in the job's "Sicurezza" table, the amounts of the bill split by section and trade group, the
// percentage tables and every figure the window shows and the summary prints. Everything here is
// plain arithmetic on the inputs and the amount table, so the window and the printout agree.
namespace sicurezza {

// The worker lines of the two typical squads, in the order of the table's fields.
enum Lavoratore { OpSpec = 0, OpQual = 1, ManSpec = 2, L5 = 3, L3 = 4 };
inline constexpr int numeroLavoratori = 5;
// The building squad is the first three lines, the plant squad the last two.
inline constexpr std::array<Lavoratore, 3> squadraEdile{OpSpec, OpQual, ManSpec};
inline constexpr std::array<Lavoratore, 2> squadraImpianti{L5, L3};

struct Operaio {
    std::optional<int> numero;   // Null: empty box
    std::optional<double> costo; // hourly cost, single precision as stored
    bool operator==(const Operaio&) const = default;
};

// The inputs of the window, as stored in the first record of "Sicurezza". A list without a choice is
// -1; an empty box is nothing.
struct Ingressi {
    std::optional<double> ribasso; // tender discount, per cent
    int tipologia = -1;            // 0 A1 .. 5 E
    int natura = -1;               // 0 building works, 1 road works
    int difficolta = -1;           // site 0 A .. 3 D
    int rischio = -1;              // 0 low, 1 medium, 2 high
    bool amianto = false;
    bool demolizioni = false;
    bool prefabbricati = false;
    std::array<Operaio, numeroLavoratori> squadra{};
    bool operator==(const Ingressi&) const = default;
};

// The choices of the lists, as the window offers them and the printout quotes them.
const QStringList& voci_tipologia();
const QStringList& voci_natura();
const QStringList& voci_difficolta();
const QStringList& voci_rischio();
const QStringList& voci_condizioni();

// The settings-file keys (section "Sicurezza") and the table fields of each worker line.
QString chiaveNumero(Lavoratore l);
QString chiaveCosto(Lavoratore l);

// `FindTabSicurezza`: the inputs of the job. A job without the table gets it, with its one empty
// record, in one transaction (a read-only job is left as it is), and the squad boxes then take the
// defaults of the settings file (section "Sicurezza", only the keys present and numeric). A table that
// exists gives its first record as it is, an empty table or record empty inputs.
Risultato<Ingressi> FindTabSicurezza(Archivio& lavoro, const FileIni& ini);

// Closing with "Yes": the inputs into the first record of "Sicurezza", added when the table has none
// (and the table made when missing), all in one transaction. Empty boxes are stored as Null, lists as
// their positions, check boxes as 0/1.
Risultato<void> memorizza(Archivio& lavoro, const Ingressi& ingressi);

// ---- The amount table -------------------------------------------------------------------------------

// T(k, s, g): k = 1 amounts, 2 labour; s the position from 1 of a section in the job's sections list
// (order ID), g that of a group in the groups list. Position 0 of a section collects lines whose section
// is not listed; position 0 of a group collects first the lines without a listed group and then, once
// the table is complete, the total of its section over all groups.
class TabellaImporti {
public:
    TabellaImporti() : TabellaImporti(0, 0) {}
    TabellaImporti(int sezioni, int gruppi);
    int sezioni() const { return sezioni_; }
    int gruppi() const { return gruppi_; }
    // 0 outside the table (a job with fewer than two sections or groups has nothing in the others).
    double operator()(int k, int s, int g) const;
    void aggiungi(int k, int s, int g, double valore);

private:
    int indice(int k, int s, int g) const { return ((k - 1) * (sezioni_ + 1) + s) * (gruppi_ + 1) + g; }
    int sezioni_;
    int gruppi_;
    QList<double> valori_;
};

// A row of the bill's totals by section and group, as the query gives it (group empty when the item
// has none or is missing from the job's price list).
struct RigaImporti {
    QString sezione;
    QString gruppo;
    double importo = 0;
    double manodopera = 0;
};

// The table from the rows: each sum rounded with the amount format, rows that fall on the same cell
// (several unknown sections, no group and an unknown group) added together, then the totals of each
// section over its groups. Codes compare without regard to case.
TabellaImporti accumulaImporti(const QStringList& sezioni, const QStringList& gruppi,
                               const QList<RigaImporti>& righe, const QString& formatoImporti);

// The job's sections and groups (codes and descriptions in list order) and its amount table.
struct ImportiLavoro {
    QStringList sezioni;
    QStringList gruppi;
    QStringList descrizioniGruppi;
    TabellaImporti tabella;
};
Risultato<ImportiLavoro> leggiImporti(Archivio& lavoro, const QString& formatoImporti);

// ---- The percentage tables and the figures ---------------------------------------------------------

// The class (1-5) of Table 1 for the works amount IL.
int classeImporto(double il);
// Table 1 at a class and typology (0 with no typology); its reference "A1/1" (empty with none).
double percentualeBase(int classe, int tipologia);
QString riferimentoBase(int classe, int tipologia);
// Table 2 at nature and site; Table 3 at the risk; Table 4 for the ticked conditions. 0 without a choice.
double incrementoDifficolta(int natura, int difficolta);
double incrementoRischio(int rischio);
double incrementoCondizioni(bool amianto, bool demolizioni, bool prefabbricati);

double psg(double t1, double t2, double t3, double t4);
double speseGenerali(double lavori);
double oneri(double speseGenerali, double psg);
// ONERI as a share of the works: 0 when the works are 0.
double percentualeOneri(double oneri, double lavori);

struct Quadro {
    double base = 0;      // subject to the discount
    double ribasso = 0;   // D
    double netto = 0;
    double contratto = 0;
};
Quadro quadroEconomico(double lavori, double manodoperaLavori, double oneri, double sicurezza,
                       std::optional<double> ribasso);

// The minimum labour share P; 0 when works and safety amount to nothing.
double percentualeManodopera(double manodoperaLavori, double manodoperaSicurezza, double lavori, double sicurezza);
double tolleranza(double p);
double sogliaMinima(double p);

// A worker line's hourly cost with the charges (count x cost x 1,265), and a squad's: the sum of its
// lines with the charges, or 10 when that is 0, so that the men-days division is defined.
inline constexpr double fattoreOneriSquadra = 1.265;
double costoOrario(const Operaio& o);
double costoSquadra(const Ingressi& ingressi, bool edile);
int componentiSquadra(const Ingressi& ingressi, bool edile);
// Men-days of a sector: labour ÷ (S × 8) × squad size, rounded up to the next whole number once it
// passes one by more than a thousandth.
int uominiGiorno(double manodopera, double costoSquadra, int componenti);

// Every figure of the window and of the printout, from the inputs and the amounts.
struct Calcolo {
    double lavori = 0, manodoperaLavori = 0, sicurezza = 0, manodoperaSicurezza = 0;
    double il = 0;
    int classe = 1;
    double t1 = 0, t2 = 0, t3 = 0, t4 = 0;
    QString riferimentoT1;
    double psg = 0, speseGenerali = 0, oneri = 0, percentualeOneri = 0;
    Quadro quadro;
    double p = 0;
    double squadraEdile = 0, squadraImpianti = 0;
    int uominiEdili = 0, uominiImpianti = 0;
};
// IL is the works amount as the summary prints it: the works section's total over all groups, rounded
// with the amount format, so that the class agrees with the figures beside it.
Calcolo calcola(const Ingressi& ingressi, const TabellaImporti& tabella, const QString& formatoImporti);

// The three lines of the window's information panel (building, plant, all groups).
QStringList righeInformazione(const ImportiLavoro& importi);

} // namespace sicurezza

} // namespace lvx

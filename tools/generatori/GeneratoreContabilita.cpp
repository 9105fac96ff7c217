/*
 * Builds a job with a full contract on top of a generated bill. generaContabilita first makes the
 * bill in a temporary folder and copies it under the new file's provisional name. It then runs
 * Contabilita::costruisci inside one transaction and completes the file only if that succeeds.
 * Contabilita reads the job's formats, general data and category totals, and writes the offered
 * prices. It then picks the items that have an offered price, splits them into measured and
 * lump-sum, writes the contract row and finally the measurement books. Every random choice comes
 * from a Sorteggio on the one seed, each step with its own stream number, and the code fixes the
 * order of the draws inside each stream.
 */
#include "generatori/GeneratoreContabilita.h"

#include "accounting/CategorieAppalto.h"
#include "accounting/LibriMisure.h"
#include "accounting/PrezziOfferti.h"
#include "accounting/ValutazioneMisura.h"
#include "archive/Archivio.h"
#include "archive/FileNuovo.h"
#include "archive/TestoGriglia.h"
#include "generatori/GeneratoreLavori.h"
#include "generatori/ScritturaArchivi.h"
#include "generatori/Sorteggio.h"
#include "generatori/TestiLavoro.h"
#include "input/Espressione.h"
#include "input/Numeri.h"
#include "state/FormatiLavoro.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace lvx::generatori {

namespace {

namespace cl = campi::libretto;
namespace ca = campi::appalto;
namespace po = campi::prezziOfferti;

// The streams of the contract's draws; the job's own are generaLavoro's (1-11).
constexpr quint64 flussoContratto = 101;
constexpr quint64 flussoOfferte = 102;
constexpr quint64 flussoLibretti = 103;
constexpr quint64 flussoMisure = 104;
constexpr quint64 flussoTipiVoci = 105;

constexpr int misureMassime = 20000;
constexpr int righeMisuraMassime = 4; // detail lines of one measurement
constexpr int provePositive = 16;     // draws a measurement may take to get a quantity above 0

// The codings a contract links, by their place among the ten of a generated job (TestiLavoro.cpp):
// measured-works categories from "Categorie di lavoro" or "Lotti", lump-sum categories from "Fasi di
// lavoro" or "Categorie SOA", financing from "Finanziamento", labour and the supplementary code from the
// others.
constexpr int codificheMisura[] = {1, 3};
constexpr int codificheCorpo[] = {6, 8};
// Financing is fixed rather than drawn, and it is always the first of the three codings a
// measurement carries (codifiche_[0], stored as Codifica2).
constexpr int codificaFinanziamento = 2;
constexpr int codificheManodopera[] = {4, 5, 7};
constexpr int codificheSupplementari[] = {9, 10};

// Pools of fixed texts that scriviAppalto and scriviMisura draw from through scegli, one entry per
// draw.
const char* const imprese[] = {"Costruzioni Edili Valmarina S.r.l.",
                               "Impresa Generale Lavori Appenninici S.p.A.",
                               "Consorzio Stabile Opere Pubbliche Centro Italia",
                               "Edilcasa Ristrutturazioni S.n.c.", "Tecnoedil Costruzioni e Restauri S.r.l."};
const char* const sedi[] = {"Via dei Mille 42, Castelnuovo Alto", "Viale della Repubblica 118, Borgo Marino",
                            "Zona Artigianale Lotto 7, Montefiore Basso",
                            "Piazza Garibaldi 3, San Giorgio di Valle"};
const char* const rappresentanti[] = {"Geom. Aldo Ferretti", "Ing. Marta Colombini", "Sig. Paolo Lanzetta",
                                      "Dott.ssa Elena Serafini"};
const char* const finanziamenti[] = {"Fondi di bilancio comunale", "Mutuo Cassa Depositi e Prestiti",
                                     "Contributo regionale", "Fondi PNRR - Missione 2"};
const char* const annotazioni[] = {
    "Misure rilevate in contraddittorio con l'impresa.",
    "Lavorazione eseguita secondo le disposizioni della D.L. del giorno precedente.",
    "Quantità da verificare a lavorazione ultimata.",
    "Vedi verbale di sopralluogo allegato.",
    "Lavorazione eseguita in orario notturno su richiesta dell'Amministrazione.",
    "Misure desunte dai disegni di cantiere e verificate sul posto.",
};
const char* const allegati[] = {"Tav. C.3", "Foto 12-18", "Verbale n. 4", "Schizzo quotato",
                                "Bolle di consegna"};


// Returns one element of a fixed array, its index drawn by caso over the array's length N; for the
// five-entry pool N is 5.
template <typename T, size_t N> T scegli(Sorteggio& caso, const T (&tra)[N]) {
    return tra[caso.indice(N)];
}

// Some pool entries contain accented letters, so they are read as UTF-8.
QString testo(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// An item of the contract: its offered prices and what the bill plans for it.
struct VoceContratto {
    QString sezione, voce, um;
    // The prices as ListinoContratto gives them; vociContratto only makes a VoceContratto when the
    // offered price is set.
    PrezziMisura prezzi;
    double importo = 0, manodopera = 0; // the bill's lines, added up
    std::vector<QString> categorieMisura,
        categorieCorpo; // codes its lines carry that are contract categories
};

// What the bill gives an item: its amounts, and the codes its lines carry in the two category codings.
struct PianoVoce {
    double importo = 0, manodopera = 0;
    // Each list holds a code once, upper-cased, in the order the bill's lines first carry it.
    std::vector<QString> codiciMisura, codiciCorpo;
};

// Trims and upper-cases the code, then appends it only when it is non-empty and not yet in the
// list. A code repeated on many lines of one item is therefore kept once; the search is linear
// over the item's few codes.
void aggiungiCodice(std::vector<QString>& codici, const QVariant& codice) {
    const QString c = codice.toString().trimmed().toUpper();
    if (!c.isEmpty() && std::find(codici.begin(), codici.end(), c) == codici.end())
        codici.push_back(c);
}

// Writes the contract of the job open in db_: everything after the bill, the steps in order, stopping at
// the first error.
class Contabilita {
public:
    // The job is held by reference, so the Archivio must outlive this object; seme_ seeds every
    // stream the steps draw from.
    Contabilita(Archivio& lavoro, unsigned seme) : db_(lavoro), seme_(seme) {}

    // Each step uses what the earlier ones set: the formats come before the category totals, the
    // codings before the general data and the categories, and the discount before the offered
    // prices. The category codes come before the items, the items' split before the contract row,
    // and the delivery date set by the contract row before the books. The first failing step's
    // error is returned at once and later steps do not run.
    Risultato<RiepilogoContabilita> costruisci(int misure) {
        // This stream is shared, in this order, by scegliCodifiche, the discount draw and
        // scriviAppalto, so moving one of them changes what the later ones draw.
        Sorteggio casoContratto(seme_, flussoContratto);
        if (auto f = leggiFormati(); !f)
            return f.errore();
        scegliCodifiche(casoContratto);
        if (auto d = leggiDatiGenerali(); !d)
            return d.errore();
        if (auto c = categorie(); !c)
            return c.errore();
        // The discount is a percentage with two decimals: a draw of 1234 gives 12.34.
        ribasso_ = casoContratto.intero(800, 2500) / 100.0;
        if (auto o = prezziOfferti(); !o)
            return o.errore();
        if (auto p = vociContratto(); !p)
            return p.errore();
        if (auto a = scriviAppalto(casoContratto); !a)
            return a.errore();
        if (auto l = scriviLibretti(misure); !l)
            return l.errore();
        return r_;
    }

private:
    // The formats in force when the program opens the job: its own "Parametri" over the program's.
    Esito leggiFormati() {
        // These are the defaults the job's own formats are laid over: App_Q_Sta, App_PU_Cal,
        // App_PU_Sta and App_Imp_Cal get a three-decimal pattern, App_Imp_Sta a two-decimal one.
        FormatiNumerici inVigore;
        inVigore.App_Q_Sta = inVigore.App_PU_Cal = inVigore.App_PU_Sta = inVigore.App_Imp_Cal =
            QStringLiteral("#######0.000");
        inVigore.App_Imp_Sta = QStringLiteral("#######0.00");
        const auto letti = leggiFormatiLavoro(db_, inVigore);
        if (!letti)
            return letti.errore();
        // A job without its own row (an empty optional) keeps these defaults unchanged.
        formati_ = letti->value_or(inVigore);
        return {};
    }

    // Draws one measured-works coding and one lump-sum coding, then the labour and supplementary
    // ones. The three codifiche_ are those every measurement carries in Codifica2-4 and the
    // contract row stores.
    void scegliCodifiche(Sorteggio& caso) {
        codificaMisura_ = scegli(caso, codificheMisura);
        codificaCorpo_ = scegli(caso, codificheCorpo);
        codifiche_[0] = codificaFinanziamento;
        codifiche_[1] = scegli(caso, codificheManodopera);
        codifiche_[2] = scegli(caso, codificheSupplementari);
    }

    // The code lists of the three codings the measurements carry, and the job's description and dates.
    Esito leggiDatiGenerali() {
        // Only the first record is read; a job with none is an error rather than a contract
        // without general data.
        const auto dati = db_.primoRecord(tabelle::DatiGenerali);
        if (!dati)
            return dati.errore();
        if (!*dati)
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("Il lavoro non ha la riga dei dati generali.")};
        const DefinizioneTabella* t = tabelle::DatiGenerali.definizione();
        // For each of the three codings, the general data row keeps its code list as grid text.
        // The first column of each non-empty row becomes a code, upper-cased, so a cell " a1 "
        // gives "A1".
        for (size_t i = 0; i < std::size(codifiche_); ++i) {
            const TabellaTesto codici =
                LeggiGriglia((*dati)
                                 ->valore(t->indiceCampo(campi::datiGenerali::codiciCodifica(codifiche_[i])))
                                 .toString());
            for (int r = 1; r <= codici.righe(); ++r)
                if (const QString c = codici.cella(1, r).trimmed(); !c.isEmpty())
                    codiciMisure_[i].push_back(c.toUpper());
        }
        descrizione_ = (*dati)->valore(campi::datiGenerali::Descrizione).toString();
        // A missing or unreadable revision date falls back to a fixed one, because the delivery,
        // start and measurement dates are all drawn as offsets from it.
        revisione_ = dataDaArchivio((*dati)->valore(campi::datiGenerali::UltimaRevisione));
        if (!revisione_.isValid())
            revisione_ = QDate(2023, 1, 16);
        return {};
    }

    // The two category tables as the contract window fills them from the bill.
    Esito categorie() {
        // The same work is done for both category tables, each tuple naming the coding and
        // pointers to the members it fills. The structured binding copies the pointers, so writing
        // through them fills the members.
        for (auto [codifica, tabella, testoGriglia, codici] :
             {std::tuple{codificaMisura_, &categorieMisura_, &testoMisura_, &codiciCategorieMisura_},
              std::tuple{codificaCorpo_, &categorieCorpo_, &testoCorpo_, &codiciCategorieCorpo_}}) {
            // The totals grid is computed with formati_, which is why leggiFormati must run first.
            // Its text form becomes Categorie or Categorie1 in the contract row, and its non-empty
            // codes, upper-cased, form the set vociContratto filters the bill's codes against.
            auto t = RegolaGrigliaTotali(db_, codifica, formati_);
            if (!t)
                return t.errore();
            *tabella = *t;
            *testoGriglia = ScriviGriglia(*t, 1, t->righe(), 1, 4);
            for (int r = 1; r <= t->righe(); ++r)
                if (const QString c = t->cella(colonneCategoria::codice, r).trimmed(); !c.isEmpty())
                    codici->insert(c.toUpper());
        }
        return {};
    }

    // "Recupera" at the award discount, a few offered prices typed over it, then "Rinumera".
    Esito prezziOfferti() {
        // The offered prices are filled at the discount first, and the table is read back
        // afterwards so the rows and ids are the ones this left.
        if (auto a = AggiornaPrezziOfferti(db_, ribasso_); !a)
            return a.errore();
        const auto righe = db_.leggiTabella(tabelle::PrezziOfferti);
        if (!righe)
            return righe.errore();
        Sorteggio caso(seme_, flussoOfferte);
        for (const Record& r : *righe) {
            // About one row in twenty.
            if (!caso.probabile(0.05))
                continue;
            const double prezzo = r.valore(po::Prezzo).toDouble();
            const double offerto = arrotondaDecimali(prezzo * (1 - caso.tra(0.05, 0.30)), 2);
            if (offerto <= 0)
                continue;
            if (auto m =
                    db_.modificaCampi(tabelle::PrezziOfferti, r.id, {po::PrezzoOfferto.indice()}, {offerto});
                !m)
                return m.errore();
        }
        // The renumbering runs after the edits, and what it returns is reported as
        // r_.prezziOfferti.
        const auto n = RinumeraPrezziOfferti(db_, {});
        if (!n)
            return n.errore();
        r_.prezziOfferti = *n;
        return {};
    }

    // The items a measurement may be of (those with an offered price), with what the bill plans for them.
    Esito vociContratto() {
        const auto computo = db_.leggiTabella(tabelle::Computo);
        if (!computo)
            return computo.errore();
        const int campoMisura = campi::computo::campoCodice(codificaMisura_);
        const int campoCorpo = campi::computo::campoCodice(codificaCorpo_);
        // Bill lines are grouped by item key: their amounts and labour are summed, and the codes
        // of the two chosen category codings are collected.
        std::map<QString, PianoVoce> piano;
        for (const Record& l : *computo) {
            PianoVoce& p =
                piano[chiaveVoce(l.valore(campi::computo::Sezione).toString(), l.valore(campi::computo::Voce).toString())];
            p.importo += l.valore(campi::computo::Importo).toDouble();
            p.manodopera += l.valore(campi::computo::Manodopera).toDouble();
            aggiungiCodice(p.codiciMisura, l.valore(campoMisura));
            aggiungiCodice(p.codiciCorpo, l.valore(campoCorpo));
        }
        r_.righeComputo = static_cast<int>(computo->size());

        // Both tables are read before either result is checked; a listino error is reported ahead
        // of an offered-prices error.
        const auto listino = ListinoContratto::leggi(db_, formati_.App_PU_Cal);
        const auto offerti = db_.leggiTabella(tabelle::PrezziOfferti);
        if (!listino)
            return listino.errore();
        if (!offerti)
            return offerti.errore();
        for (const Record& o : *offerti) {
            const QString sezione = o.valore(po::Sezione).toString();
            const QString voce = o.valore(po::Voce).toString();
            const PrezziMisura* prezzi = listino->prezzi(sezione, voce);
            // Items lacking listino prices or an offered price are left out, whatever the bill
            // plans for them.
            if (!prezzi || !prezzi->offerto)
                continue;
            VoceContratto v{sezione, voce, o.valore(po::UM).toString(), *prezzi, 0, 0, {}, {}};
            // An offered item with no bill line keeps zero amounts and no categories, so its
            // measurements draw among all the contract's categories (see categoria).
            if (const auto p = piano.find(chiaveVoce(sezione, voce)); p != piano.end()) {
                v.importo = p->second.importo;
                v.manodopera = p->second.manodopera;
                // Only codes that are also in the contract's category table are kept, so a
                // measurement's category is either empty or a code the contract lists.
                for (const QString& c : p->second.codiciMisura)
                    if (codiciCategorieMisura_.contains(c))
                        v.categorieMisura.push_back(c);
                for (const QString& c : p->second.codiciCorpo)
                    if (codiciCategorieCorpo_.contains(c))
                        v.categorieCorpo.push_back(c);
            }
            voci_.push_back(std::move(v));
        }
        if (voci_.empty())
            return Errore{Errore::ErroreGenerico,
                          QStringLiteral("Nessuna voce del lavoro ha un prezzo offerto.")};

        // About a quarter of the items are paid "a corpo", the others measured; each kind has at least one
        // (a job of one item has it in both).
        Sorteggio caso(seme_, flussoTipiVoci);
        // Each item is drawn lump-sum with probability 0.25. If one kind ends up empty, the
        // other's last item is moved over, or shared when it is the only one. A single item 0
        // drawn measured gives misura_ = {0} and corpo_ = {0}.
        for (size_t k = 0; k < voci_.size(); ++k)
            (caso.probabile(0.25) ? corpo_ : misura_).push_back(k);
        if (corpo_.empty()) {
            corpo_.push_back(misura_.back());
            if (misura_.size() > 1)
                misura_.pop_back();
        } else if (misura_.empty()) {
            misura_.push_back(corpo_.back());
            if (corpo_.size() > 1)
                corpo_.pop_back();
        }
        return {};
    }

    // Every amount of the contract row is rounded with the App_Imp_Sta pattern.
    double importo(double valore) const { return arrotondaConModello(valore, formati_.App_Imp_Sta); }

    // The contract row: parties and references, dates, and the amounts of the bill split by kind of works.
    Esito scriviAppalto(Sorteggio& caso) {
        // Only the items' bill amounts count here: measured items make ImportoLavori, and the
        // lump-sum items' total is stored as BaseDAsta1.
        double lavoriMisura = 0, lavoriCorpo = 0;
        for (size_t k : misura_)
            lavoriMisura += voci_[k].importo;
        for (size_t k : corpo_)
            lavoriCorpo += voci_[k].importo;
        // fattore applies the discount: ribasso_ 12.34 gives 0.8766, so 10000 of measured works
        // nets 8766.00. The contract amount adds safety costs to the discounted works of both
        // kinds; these costs are drawn as 1.5-4% of each kind's works and are not discounted.
        const double fattore = 1 - ribasso_ / 100;
        const double importoLavori = importo(lavoriMisura);
        const double netto = importo(lavoriMisura * fattore);
        const double costiSicurezza = importo(lavoriMisura * caso.tra(0.015, 0.04));
        const double baseAsta = importo(lavoriCorpo);
        const double oneriCorpo = importo(lavoriCorpo * caso.tra(0.015, 0.04));
        const double contratto = importo(netto + costiSicurezza + baseAsta * fattore + oneriCorpo);

        // Delivery falls 60-200 days after the revision date and the start 0-15 days after
        // delivery. tempoUtile is ten times a draw between 18 and 72, and the deadline is the
        // start plus that many days.
        consegna_ = revisione_.addDays(caso.intero(60, 200));
        const QDate inizio = consegna_.addDays(caso.intero(0, 15));
        const int tempoUtile = caso.intero(18, 72) * 10;
        // The authority is taken from the text after the last " nel Comune di "; 15 is that
        // marker's length, so "Scuola nel Comune di Roccabella" gives "Comune di Roccabella".
        const qsizetype comune = descrizione_.lastIndexOf(QStringLiteral(" nel Comune di "));
        const QString ente = comune >= 0 ? QStringLiteral("Comune di ") + descrizione_.mid(comune + 15)
                                         : QStringLiteral("Amministrazione comunale");
        const int repertorio = caso.intero(100, 4999);
        // Each draw in a variable of its own, so the order of the draws is written here, not left to how a
        // compiler orders a call's arguments.
        const int pivaAlta = caso.intero(10000, 99999);
        const int pivaBassa = caso.intero(100000, 999999);
        const QString piva = QStringLiteral("%1%2").arg(pivaAlta).arg(pivaBassa);
        const QString impresa = testo(scegli(caso, imprese));
        const QString sede = testo(scegli(caso, sedi));
        const QString rappresentante = testo(scegli(caso, rappresentanti));
        const QString finanziamento = testo(scegli(caso, finanziamenti));
        const QString articolo = QStringLiteral("Art. %1").arg(caso.intero(20, 45));
        const int posizione = caso.intero(1000000, 9999999);
        const int controllo = caso.intero(10, 99);
        const QString inail = QStringLiteral("Posizione INAIL n. %1/%2").arg(posizione).arg(controllo);
        const QString oggetto =
            descrizione_.isEmpty() ? QStringLiteral("Lavori di manutenzione straordinaria") : descrizione_;

        // The list is sized to the table's fields, so any field not set below stays a null
        // QVariant.
        QVariantList valori(static_cast<qsizetype>(tabelle::Appalto.definizione()->campi.size()));
        const DefinizioneTabella* t = tabelle::Appalto.definizione();
        // Fields the code reaches nowhere else, by their registry names.
        const auto poni = [&](const char* nome, const QVariant& v) {
            valori[t->indiceCampo(QString::fromUtf8(nome))] = v;
        };
        poni("Lavori di", oggetto);
        poni("Finanziamento", finanziamento);
        poni("Ente appaltante", ente);
        poni("Ditta app", impresa);
        poni("Sede ditta", sede);
        poni("PIVA ditta", piva);
        poni("Rappr ditta", rappresentante);
        // The repertory number is drawn; the contract is dated 30 days and its registration 22
        // days before delivery.
        poni("Contratto", QStringLiteral("Contratto d'appalto Rep. n. %1 del %2, registrato il %3")
                              .arg(repertorio)
                              .arg(consegna_.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")),
                                   consegna_.addDays(-22).toString(QStringLiteral("dd/MM/yyyy"))));
        poni("Articolo capitolato", articolo);
        poni("Ass INAIL", inail);
        poni("Data consegna", consegna_);
        poni("Data inizio", inizio);
        poni("Tempo utile", static_cast<double>(tempoUtile));
        poni("Scadenza", inizio.addDays(tempoUtile));
        valori[ca::ImportoLavori.indice()] = importoLavori;
        // The advance is 20% of the contract amount and the sums at disposal a drawn 15-30% of it,
        // both rounded like the rest.
        valori[ca::Anticipazione.indice()] = importo(contratto * 0.2);
        valori[ca::SommeADisposizione.indice()] = importo(contratto * caso.tra(0.15, 0.30));
        valori[ca::MisuraLavoriNetto.indice()] = netto;
        valori[ca::MisuraCostiSicur.indice()] = costiSicurezza;
        valori[ca::MisuraRibasso.indice()] = ribasso_;
        valori[ca::Codifica.indice()] = codificaMisura_;
        valori[ca::Categorie.indice()] = testoMisura_;
        valori[ca::ApplRibasso.indice()] = QStringLiteral("1");
        valori[ca::BaseDAsta1.indice()] = baseAsta;
        valori[ca::OneriSicur1.indice()] = oneriCorpo;
        valori[ca::Ribasso1.indice()] = ribasso_;
        valori[ca::Codifica1.indice()] = codificaCorpo_;
        valori[ca::Categorie1.indice()] = testoCorpo_;
        valori[ca::Codifica2.indice()] = codifiche_[0];
        valori[ca::Codifica3.indice()] = codifiche_[1];
        valori[ca::Codifica4.indice()] = codifiche_[2];
        // Discount on each item (mode 1): labour and overhead safety charges are inside the net amount.
        valori[ca::MisuraManodopera.indice()] = 0.0;
        valori[ca::MisuraOnSicSpGen.indice()] = 0.0;
        valori[ca::ImportoContratto.indice()] = contratto;
        if (auto a = db_.aggiungi(tabelle::Appalto, valori); !a)
            return a.errore();
        return {};
    }

    // The category of a measurement of item v: one its bill lines carry where there is one, else any of
    // the contract's; now and then none.
    QVariant categoria(Sorteggio& caso, const std::vector<QString>& dellaVoce, const TabellaTesto& tabella) {
        // About 3% of measurements get no category; this draw comes first, so even items with
        // their own categories can get none.
        if (caso.probabile(0.03))
            return {};
        if (!dellaVoce.empty())
            return dellaVoce[caso.indice(dellaVoce.size())];
        std::vector<QString> tutte;
        for (int r = 1; r <= tabella.righe(); ++r)
            if (const QString c = tabella.cella(colonneCategoria::codice, r).trimmed(); !c.isEmpty())
                tutte.push_back(c.toUpper());
        // With neither item codes nor table codes the category is null.
        return tutte.empty() ? QVariant() : QVariant(tutte[caso.indice(tutte.size())]);
    }

    // The detail lines of a measurement of a unit and their text: 1-4 lines whose partials add up to more
    // than 0 (a deduction alone is drawn again).
    Risultato<QString> sviluppi(Sorteggio& caso, const QString& um) {
        // Up to provePositive tries are made, each with one line half the time and 2-4 lines
        // otherwise. A generated expression that does not evaluate stops the whole build. If every
        // try totals 0 or less, one "A corpo" line with expression 1 and partial 1 is used
        // instead.
        for (int prova = 0; prova < provePositive; ++prova) {
            const int quante = caso.probabile(0.5) ? 1 : caso.intero(2, righeMisuraMassime);
            QList<QStringList> righe;
            for (int k = 0; k < quante; ++k) {
                const Misura m = misuraPer(caso, um);
                const EsitoEspressione e = CalcolaEspressione(m.espressione);
                if (!e.corretta())
                    return Errore{Errore::ErroreGenerico,
                                  QStringLiteral("Espressione generata non corretta: %1 (%2).")
                                      .arg(m.espressione, e.motivo)};
                righe << QStringList{m.descrizione, m.espressione, testoParziale(e.numero())};
            }
            QString s = sviluppiDaRighe(righe);
            if (quantitaSviluppi(s) > 0)
                return s;
        }
        return sviluppiDaRighe({{QStringLiteral("A corpo"), QStringLiteral("1"), testoParziale(1)}});
    }

    // The books: how many measurements each holds, their dates rising from book to book, each measurement
    // valued as its entry window stores it.
    Esito scriviLibretti(int misure) {
        Sorteggio casoLibretti(seme_, flussoLibretti);
        Sorteggio caso(seme_, flussoMisure);
        // There are never more books than measurements, so each can hold one: 5 measurements give
        // 5 books.
        const int libretti = std::min(casoLibretti.intero(10, 24), misure);
        // Each book at least one measurement, the rest shared out by weights drawn per book.
        std::vector<double> pesi(static_cast<size_t>(libretti));
        double totale = 0;
        for (double& p : pesi)
            totale += (p = casoLibretti.tra(0.5, 1.5));
        std::vector<int> quante(static_cast<size_t>(libretti), 1);
        int assegnate = libretti;
        for (size_t b = 0; b < pesi.size(); ++b) {
            // Each book gets the floor of its weight's share of the measurements beyond one each,
            // and the remainder is handed out one per book from the first. With 30 measurements in
            // 10 books, 20 are shared; weights summing to 10.0 give a book weighing 1.3 floor(2.6)
            // = 2, so it holds 3.
            const int piu = static_cast<int>(static_cast<double>(misure - libretti) * pesi[b] / totale);
            quante[b] += piu;
            assegnate += piu;
        }
        for (size_t b = 0; assegnate < misure; b = (b + 1) % quante.size(), ++assegnate)
            ++quante[b];

        // Each book starts where the previous one's span ended, so dates rise from book to book;
        // inside a book, the days are sorted offsets from 0 to durata-1.
        QDate inizioLibretto = consegna_.addDays(casoLibretti.intero(5, 20));
        int progressivo = 0;
        for (int libretto = 1; libretto <= libretti; ++libretto) {
            const int durata = casoLibretti.intero(20, 45);
            const int n = quante[static_cast<size_t>(libretto - 1)];
            std::vector<int> giorni(static_cast<size_t>(n));
            for (int& g : giorni)
                g = casoLibretti.intero(0, durata - 1);
            std::sort(giorni.begin(), giorni.end());
            // Measurement numbers restart at 1 in every book and are counted separately for
            // measured and lump-sum entries.
            qint64 numeri[2] = {0, 0};
            for (int k = 0; k < n; ++k, ++progressivo) {
                // The first two measurements of the contract are one of each kind, so both books are used.
                const bool aCorpo = progressivo == 1 || (progressivo > 1 && caso.probabile(0.2));
                const TipoLibretto tipo = aCorpo ? TipoLibretto::Corpo : TipoLibretto::Misura;
                const qint64 numero = ++numeri[aCorpo ? 1 : 0];
                if (auto m = scriviMisura(caso, tipo, libretto, numero,
                                          inizioLibretto.addDays(giorni[static_cast<size_t>(k)]));
                    !m)
                    return m;
                ++(aCorpo ? r_.misureCorpo : r_.misureMisura);
            }
            inizioLibretto = inizioLibretto.addDays(durata);
        }
        r_.libretti = libretti;
        return {};
    }

    // The item is drawn among those of the book's kind, its detail lines are generated, and the
    // quantity they total is valued at the offered price by valutaMisura with App_Imp_Sta.
    Esito scriviMisura(Sorteggio& caso, TipoLibretto tipo, int libretto, qint64 numero, const QDate& data) {
        const bool aCorpo = tipo == TipoLibretto::Corpo;
        const std::vector<size_t>& scelta = aCorpo ? corpo_ : misura_;
        const VoceContratto& v = voci_[scelta[caso.indice(scelta.size())]];
        const auto testoSviluppi = sviluppi(caso, v.um);
        if (!testoSviluppi)
            return testoSviluppi.errore();
        const ValoreMisura valore = valutaMisura(quantitaSviluppi(*testoSviluppi), v.prezzi,
                                                 BasePrezzo::Offerto, formati_.App_Imp_Sta);
        const QVariant cat = aCorpo ? categoria(caso, v.categorieCorpo, categorieCorpo_)
                                    : categoria(caso, v.categorieMisura, categorieMisura_);
        // Each of the three codings gets a code 85% of the time when its list has any. The
        // probability draw is made even when the list is empty, so the later draws do not shift.
        QVariant codici[3];
        for (size_t i = 0; i < std::size(codici); ++i)
            if (caso.probabile(0.85) && !codiciMisure_[i].empty())
                codici[i] = codiciMisure_[i][caso.indice(codiciMisure_[i].size())];
        const QVariant nota = caso.probabile(0.08) ? QVariant(testo(scegli(caso, annotazioni))) : QVariant();
        const QVariant allegato = caso.probabile(0.05) ? QVariant(testo(scegli(caso, allegati))) : QVariant();
        // A number chiaveMisura cannot turn into a key stops the build with an error naming the
        // book and the measurement.
        const auto chiave = chiaveMisura(libretto, numero);
        if (!chiave)
            return Errore{
                Errore::ErroreGenerico,
                QStringLiteral("Misura %1 del libretto %2 fuori misura.").arg(numero).arg(libretto)};
        // The table the row goes into depends on the kind of book.
        const TabellaSchema& tabella = tabellaLibretto(tipo);
        const QVariantList valori = riga(tabella, {{cl::Chiave, *chiave},
                                                   {cl::Libretto, libretto},
                                                   {cl::Misura, numero},
                                                   {cl::DataMisura, data},
                                                   {cl::Sezione, v.sezione},
                                                   {cl::Voce, v.voce},
                                                   {cl::Annotazioni, nota},
                                                   {cl::Sviluppi, *testoSviluppi},
                                                   {cl::Allegati, allegato},
                                                   {cl::CategoriaOpere, cat},
                                                   {cl::Quant, valore.quantita},
                                                   {cl::Importo, valore.importo},
                                                   {cl::MdO, valore.manodopera},
                                                   {cl::Codifica2, codici[0]},
                                                   {cl::Codifica3, codici[1]},
                                                   {cl::Codifica4, codici[2]}});
        if (auto a = db_.aggiungi(tabella, valori); !a)
            return a.errore();
        return {};
    }

    Archivio& db_;
    const unsigned seme_;
    // The summary costruisci returns, filled step by step.
    RiepilogoContabilita r_;
    FormatiNumerici formati_;
    int codificaMisura_ = 0, codificaCorpo_ = 0;
    int codifiche_[3] = {}; // financing, labour, supplementary
    // Upper-cased code lists, one for each entry of codifiche_, in the same order.
    std::vector<QString> codiciMisure_[3];
    QString descrizione_;
    QDate revisione_, consegna_;
    // The category grids, which categoria falls back on when an item carries no category of its
    // own.
    TabellaTesto categorieMisura_, categorieCorpo_;
    QString testoMisura_, testoCorpo_;
    // Their codes, upper-cased, which vociContratto keeps from each item's bill codes.
    QSet<QString> codiciCategorieMisura_, codiciCategorieCorpo_;
    double ribasso_ = 0;
    std::vector<VoceContratto> voci_;
    std::vector<size_t> misura_, corpo_; // indexes into voci_ of the measured and the lump-sum items
};

} // namespace

Risultato<RiepilogoContabilita> generaContabilita(const QString& percorso,
                                                  const OpzioniContabilita& opzioni) {
    // A count outside 1..misureMassime, or a path that already exists, is refused before any work
    // is done.
    if (opzioni.misure < 1 || opzioni.misure > misureMassime)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Il numero di misure deve essere tra 1 e %1 (non %2).")
                          .arg(misureMassime)
                          .arg(opzioni.misure)};
    if (QFileInfo::exists(percorso))
        return Errore{Errore::DatabaseEsistente, QStringLiteral("Il file %1 esiste già.").arg(percorso)};

    // The bill is made in a private folder, removed on return, and copied under the temporary name.
    QTemporaryDir cartella;
    if (!cartella.isValid())
        return Errore{
            Errore::ErroreDisco,
            QStringLiteral("Impossibile creare una cartella temporanea: %1.").arg(cartella.errorString())};
    const QString computo = cartella.filePath(QStringLiteral("Computo.LVX"));
    // The bill is generated with max(60, misure) as generaLavoro's first option: 60 for 10
    // measurements, 500 for 500.
    if (auto l = generaLavoro(computo, {std::max(60, opzioni.misure), 0, opzioni.seme}); !l)
        return l.errore();
    // The contract is written to the provisional path, and only completa, once the transaction has
    // succeeded, brings it to percorso.
    auto nuovo = FileNuovo::crea(percorso, FileNuovo::Destinazione::Nuova);
    if (!nuovo)
        return nuovo.errore();
    if (auto c = copiaFile(computo, nuovo->provvisorio()); !c)
        return c.errore();

    // The whole contract is built in one transaction on the provisional copy; if it fails, its
    // error is returned before completa is reached.
    const auto esito = inUnaTransazione<RiepilogoContabilita>(nuovo->provvisorio(), [&](Archivio& lavoro) {
        return Contabilita(lavoro, opzioni.seme).costruisci(opzioni.misure);
    });
    if (!esito)
        return esito;
    // The temporary goes with `nuovo` unless it is completed.
    if (auto fatto = nuovo->completa(); !fatto)
        return fatto.errore();
    return esito;
}

} // namespace lvx::generatori

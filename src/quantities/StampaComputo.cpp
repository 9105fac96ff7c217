// The bill-of-quantities report: reading the job, the detail pass over its measurement lines, the
// totals. The summaries that follow the detail are in RiepiloghiComputo.cpp.
#include "quantities/StampaComputo.h"

#include "archive/ErroriSqlite.h"
#include "input/Numeri.h"
#include "pricelist/DettaglioCodifica.h"
#include "pricelist/SqlElenco.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"
#include "quantities/ConfrontoComputo.h"
#include "quantities/DatiGenerali.h"
#include "quantities/RiepiloghiComputo.h"

#include <QSqlError>

namespace lvx {

namespace {

using sqlElenco::q;
using stampa::ImpaginatoreCorpo;
using stampa::SpoolStampa;

// The settings section whose layout must describe colonneLayout columns, or StampaComputo stops.
const QString sezioneLayout = QStringLiteral("Stampa Computo");
const QString carattereBase = QStringLiteral("Arial Narrow");
// Seven columns give the eight boundaries X0..X7 that DettaglioComputo indexes through x_.
constexpr int colonneLayout = 7;

// Null reads as an empty string, so a missing description or expression prints nothing.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// What the report prints of an item of the job's price list.
struct VoceElenco {
    QString testo; // the short or the extended description, as the report prints
    QString descrizione, um;
    double prezzo = 0;     // rounded with App_PU_Cal
    double manodopera = 0; // per unit
};

// Only items that appear in the job's bill are read, through the list vociDistinteComputo builds,
// which also fills the query parameters. The map is keyed by chiaveVoce(section, code). estese
// picks the extended description as the printed text, and prices are rounded to App_PU_Cal as they
// are read.
Risultato<QHash<QString, VoceElenco>> vociUsate(Archivio& lavoro, const FormatiNumerici& formati, bool estese) {
    namespace cc = campi::computo;
    namespace ce = campi::epu;
    QVariantList parametri;
    // The first arg() call fills %1..%9 and the second fills %10 and %11, since a multi-argument
    // arg() replaces the lowest-numbered markers.
    const QString sql = QStringLiteral("SELECT e.%1, e.%2, e.%3, e.%4, e.%5, e.%6, e.%7 FROM %8 c JOIN %9 e "
                                       "ON e.%1 = c.%10 AND e.%2 = c.%11")
                            .arg(q(ce::Sezione), q(ce::Voce), q(estese ? ce::DescEstesa : ce::DescRidotta),
                                 q(ce::Descrizione), q(ce::UM), q(ce::Prezzo), q(ce::Manodopera),
                                 vociDistinteComputo(std::nullopt, parametri), q(tabelle::Epu))
                            .arg(q(cc::Sezione), q(cc::Voce));
    auto r = lavoro.interroga(sql, parametri);
    if (!r)
        return r.errore();
    QHash<QString, VoceElenco> voci;
    while (r->next()) {
        VoceElenco v{testo(r->value(2)), testo(r->value(3)), testo(r->value(4)),
                     arrotondaConModello(r->value(5).toDouble(), formati.App_PU_Cal), r->value(6).toDouble()};
        // Rows with the same key replace one another, so each section and code keeps one entry.
        voci.insert(chiaveVoce(r->value(0).toString(), r->value(1).toString()), std::move(v));
    }
    return voci;
}

// The lines of the report, in an order that never splits an item: by block, by the item's place in the
// job's price list (items missing from it first), by section and code (so items sharing a place, or
// missing, stay apart), by line number.
QString interrogazioneRighe(bool unBlocco) {
    namespace cc = campi::computo;
    namespace ce = campi::epu;
    // The ten codes as one text, a character each ("_" for none), as the code column prints them.
    QStringList codici;
    // Each code becomes its first character in upper case, or "_" when it is empty or Null (nullif
    // turns '' into Null for coalesce). Codes "a", Null and "b" begin the text as "A_B".
    for (int k = 1; k <= cc::numeroCodici; ++k)
        codici << QStringLiteral("coalesce(nullif(upper(substr(trim(c.%1), 1, 1)), ''), '_')")
                      .arg(q(QStringLiteral("Cod %1").arg(k)));
    // The LEFT JOIN keeps lines missing from the price list; their Null e.ID sorts first. With
    // unBlocco, a WHERE with one placeholder is added, and StampaComputo binds the block number to
    // it. As in vociUsate, the second arg() fills %10..%17.
    return QStringLiteral("SELECT c.%1, c.%2, c.%3, c.%4, c.%5, c.%6, c.%7, c.%8, %9 FROM %10 c LEFT JOIN %11 e "
                          "ON e.%12 = c.%3 AND e.%13 = c.%2%14 ORDER BY c.%1, e.%15, c.%2, c.%3, c.%16, c.%17")
        .arg(q(cc::Blocco), q(cc::Sezione), q(cc::Voce), q(cc::Descrizione), q(cc::Espressione), q(cc::Quant),
             q(cc::Importo), q(cc::Manodopera), codici.join(u" || "))
        .arg(q(tabelle::Computo), q(tabelle::Epu), q(ce::Voce), q(ce::Sezione),
             unBlocco ? QStringLiteral(" WHERE c.%1 = ?").arg(q(cc::Blocco)) : QString(), q(ce::ID), q(cc::Progr),
             q(cc::ID));
}

// The codings the summaries are made for: a title and a code list.
Risultato<QList<CodificaRiepilogo>> codificheDefinite(Archivio& lavoro) {
    // Codings without a title or with a Null code list are skipped. numero keeps the 1-based
    // place, so skipped codings leave gaps. Codes are trimmed and upper-cased, and rows with a
    // blank code are dropped.
    const auto definite = datiGenerali::leggiCodifiche(lavoro);
    if (!definite)
        return definite.errore();
    QList<CodificaRiepilogo> codifiche;
    for (int k = 1; k <= campi::datiGenerali::numeroCodifiche; ++k) {
        const datiGenerali::Codifica& definita = (*definite)[static_cast<size_t>(k - 1)];
        const QString titolo = definita.titolo.trimmed();
        if (titolo.isEmpty() || definita.codici.isNull())
            continue;
        CodificaRiepilogo c;
        c.numero = k;
        c.titolo = titolo;
        for (const QStringList& riga : LeggiCodifica(definita.codici.toString()))
            if (!riga.value(0).trimmed().isEmpty())
                c.codici.append({riga.value(0).trimmed().toUpper(), riga.value(1)});
        codifiche.append(std::move(c));
    }
    return codifiche;
}

// The detail pass: one object for the run, its state the item and block in progress.
class DettaglioComputo {
public:
    // The page carry-over is set up only when amounts are printed, and the page header and closing
    // callbacks only for the complete printout. The callbacks capture this, so the object has to
    // outlive the pages corpo_ lays out.
    DettaglioComputo(ImpaginatoreCorpo& corpo, const LavoroInStampa& lavoro, const OpzioniComputo& opzioni,
                     const GeometriaComputo& g, const LayoutTabella& layout, RiepilogoComputo& riepilogo)
        : corpo_(corpo), spool_(corpo.spool()), f_(lavoro.formati), o_(opzioni), g_(g), layout_(layout),
          riepilogo_(riepilogo), x_(layout.confini(4, g.w)) {
        if (importi()) {
            // The running block amount and labour go from page to page.
            stampa::RiportoPagina riporto;
            riporto.colonnaEtichetta = x_[3] + 1;
            riporto.valori = {{x_[6] - 1, f_.App_Imp_Sta}, {x_[7] - 1, f_.App_Imp_Sta}};
            corpo_.setRiporto(riporto);
        }
        if (stampa())
            corpo_.setPagina({[this](double& riga) { testa(riga); }, [this](double& riga) { chiusura(riga); }});
    }

    // The fields below are filled by StampaComputo after construction and before the first riga.
    // testa dereferences dati, so it must be set before any page starts.
    QHash<QString, VoceElenco> voci;
    QHash<int, QString> blocchi;
    QHash<QString, int> articoli;
    std::optional<QHash<QString, double>> precedenti; // the variant's earlier quantities
    const DatiStampaLavoro* dati = nullptr;
    // 1 keeps prices as stored. Any other factor makes chiudiVoce recompute the amounts from the
    // revalued prices.
    double rivalutazione = 1;

    // Called once for each query row, in the query's order: a change of block or item closes the
    // one in progress first.
    void riga(const QSqlQuery& r);
    // Called once after the last row, to close the last item and block and, when printing, the
    // page.
    void fine();

private:
    // The item in progress: the price-list data, plus the quantity and amounts summed over its
    // lines.
    struct Voce {
        QString sezione, codice, um;
        double prezzo = 0, manodopera = 0;
        double quantita = 0, importo = 0, importoManodopera = 0;
    };

    // Without the complete printout, nothing of the detail is printed, but totals and the summary
    // are still gathered.
    bool stampa() const { return o_.completa; }
    bool importi() const { return o_.stima && !o_.senzaImporti; }
    // The running amounts of the block, carried from page to page when amounts are printed.
    void aggiungiAlBlocco(double importo, double manodopera);
    void apriBlocco(int blocco);
    void chiudiBlocco();
    void apriVoce(const QString& sezione, const QString& codice);
    void chiudiVoce();
    void testa(double& riga);
    void chiusura(double& riga);
    void lineaPiena(double riga);

    ImpaginatoreCorpo& corpo_;
    SpoolStampa& spool_;
    const FormatiNumerici& f_;
    const OpzioniComputo& o_;
    const GeometriaComputo& g_;
    const LayoutTabella& layout_;
    RiepilogoComputo& riepilogo_;
    const QList<double> x_; // the layout's column boundaries X0 ... X7
    // The running totals of the block, reset by chiudiBlocco.
    double importoBlocco_ = 0, manodoperaBlocco_ = 0;
    // Set by testa at each page's table header, and used by chiusura to draw the vertical rules
    // down from it.
    double rigaBase_ = 0;
    // Empty until the first row, so that riga opens a block without closing one.
    std::optional<int> blocco_;
    QString descrizioneBlocco_;
    // The item number restarts at 0 in each block.
    int numeroVoce_ = 0;
    std::optional<Voce> voce_;
};

// A full-width rule, half a row below the given row.
void DettaglioComputo::lineaPiena(double riga) { spool_.LineaOrizzontale(riga + 0.5, x_[0], x_[7], 2); }

// Each page gets the job header, the block number and title centred, and the table header, whose
// base row is kept for chiusura.
void DettaglioComputo::testa(double& riga) {
    testataPagina(spool_, g_, corpo_.pagina(), *dati);
    spool_.StampaCentro(7, (g_.w - 4) / 2, 0,
                        numeroInTestoConSegno(blocco_.value_or(0)) + QStringLiteral(" - ") + descrizioneBlocco_);
    riga = 7;
    rigaBase_ = stampa::IntestazioneTabella(spool_, layout_, riga, 4, g_.w).rigaBase;
}

// corpo_.totali() carries the running block amounts to the next page's brought-forward row.
void DettaglioComputo::aggiungiAlBlocco(double importo, double manodopera) {
    importoBlocco_ += importo;
    manodoperaBlocco_ += manodopera;
    if (importi())
        corpo_.totali() = {importoBlocco_, manodoperaBlocco_};
}

// With vertical rules, the table is closed from the header's base row; otherwise a single full
// rule goes one row below.
void DettaglioComputo::chiusura(double& riga) {
    if (o_.fincaturaVerticale) {
        stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, x_);
        return;
    }
    riga += 1;
    lineaPiena(riga);
}

// The block's description is taken from blocchi (empty when it has none), and the item numbering
// starts again.
void DettaglioComputo::apriBlocco(int blocco) {
    blocco_ = blocco;
    descrizioneBlocco_ = blocchi.value(blocco);
    numeroVoce_ = 0;
    if (stampa())
        corpo_.interruzione();
}

// A block whose amounts sum to 0 prints no total and adds no summary entry. Otherwise it is
// listed, and its running totals and the carried totals are zeroed for the next block.
void DettaglioComputo::chiudiBlocco() {
    const double importo = importoBlocco_;
    if (importo == 0)
        return;
    if (stampa()) {
        lineaPiena(corpo_.riga());
        if (importi()) {
            double& riga = corpo_.riga();
            riga += 1;
            spool_.StampaSinistra(riga, x_[3] + 1, 0, QStringLiteral("TOTALE"));
            spool_.StampaDestra(riga, x_[6] - 1, 0, formatta(importo, f_.App_Imp_Sta));
            spool_.StampaDestra(riga, x_[7] - 1, 0, formatta(manodoperaBlocco_, f_.App_Imp_Sta));
        }
    }
    riepilogo_.blocchi.append({*blocco_, descrizioneBlocco_, importo});
    importoBlocco_ = manodoperaBlocco_ = 0;
    corpo_.azzeraTotali();
}

// An item missing from the price list keeps an empty unit and zero price and labour. It still gets
// a number and prints its code.
void DettaglioComputo::apriVoce(const QString& sezione, const QString& codice) {
    Voce v;
    v.sezione = sezione;
    v.codice = codice;
    const QString chiave = chiaveVoce(sezione, codice);
    const auto trovata = voci.constFind(chiave);
    if (trovata != voci.cend()) {
        v.um = trovata->um;
        v.prezzo = trovata->prezzo;
        v.manodopera = trovata->manodopera;
    }
    voce_ = std::move(v);
    ++numeroVoce_;
    if (!stampa())
        return;
    corpo_.seOltre(g_.l - 3);
    double& riga = corpo_.riga();
    riga += 1;
    spool_.StampaDestra(riga, x_[1] - 0.5, 0, QString::number(numeroVoce_));
    const QString codiceStampa = codiceDiStampa(codice, *dati, o_.codiceElenco);
    QString testoVoce;
    if (o_.numerazioneArticoli) {
        // The article number comes from articoli (0 when absent), and the code is moved in
        // brackets to the front of the item text.
        spool_.StampaDestra(riga, x_[2] - 0.5, 0, QString::number(articoli.value(chiave)));
        testoVoce = QStringLiteral("[ ") + codiceStampa + QStringLiteral(" ] ");
    } else {
        spool_.StampaDestra(riga, x_[2] - 0.5, 0, codiceStampa);
    }
    if (trovata != voci.cend())
        testoVoce += trovata->testo;
    const double colonna = x_[2] + 1, larghezza = x_[3] - x_[2] - 2;
    // An item with no text still advances a row, so the next line does not print over the heading.
    if (testoVoce.trimmed().isEmpty())
        riga += 1;
    else
        corpo_.paragrafo(colonna, larghezza, g_.l - 2, testoVoce, SpoolStampa::ModoGiustificato);
    if (trovata != voci.cend() && !trovata->descrizione.isEmpty())
        corpo_.paragrafo(colonna, larghezza, g_.l - 2, trovata->descrizione, SpoolStampa::ModoGiustificato);
}

// Does nothing when no item is open, so riga and fine can call it every time. Without revaluation,
// the amounts are the rounded sums of the stored line amounts. With revaluation they are
// recomputed from the revalued, rounded price times the rounded quantity: a factor of 1.1 turns
// price 10 into 11, and 3 units into 33 before rounding.
void DettaglioComputo::chiudiVoce() {
    if (!voce_)
        return;
    const Voce& v = *voce_;
    // The item's quantity in whole thousandths (ties to even), as every total of the job is read.
    const double q = arrotondaPari(v.quantita, 3);
    const double prezzo = arrotondaConModello(v.prezzo * rivalutazione, f_.App_PU_Cal);
    // Each item's amount is the printed one, rounded as printed, so that the block totals, the carried
    // totals and the summary add up exactly what the pages show.
    double importo = arrotondaConModello(v.importo, f_.App_Imp_Sta);
    double manodopera = arrotondaConModello(v.importoManodopera, f_.App_Imp_Sta);
    if (rivalutazione != 1) {
        importo = arrotondaConModello(prezzo * q, f_.App_Imp_Sta);
        manodopera = arrotondaConModello(arrotondaConModello(v.manodopera * rivalutazione, f_.App_PU_Cal) * q, f_.App_Imp_Sta);
    }
    aggiungiAlBlocco(importo, manodopera);
    if (stampa()) {
        double& riga = corpo_.riga();
        riga += 1;
        spool_.LineaOrizzontale(riga + 0.5, x_[3] - 11, x_[3], 2);
        riga += 1;
        spool_.StampaDestra(riga, x_[3] - 13, 0, QStringLiteral("Totale"));
        spool_.StampaSinistra(riga, x_[3] - 12, 0, v.um);
        spool_.StampaDestra(riga, x_[3] - 1, 0, formatta(q, f_.App_Q_Sta));
        spool_.StampaDestra(riga, x_[4] - 1, 0, formatta(q, f_.App_Q_Sta));
        if (o_.stima)
            spool_.StampaDestra(riga, x_[5] - 1, 0, formatta(v.prezzo * rivalutazione, f_.App_PU_Sta));
        if (importi()) {
            spool_.StampaDestra(riga, x_[6] - 1, 0, formatta(importo, f_.App_Imp_Sta));
            spool_.StampaDestra(riga, x_[7] - 1, 0, formatta(manodopera, f_.App_Imp_Sta));
        }
        // The earlier quantity is looked up by block number, "-" and item key, as
        // LeggiComputoPrecedente builds it. An item it lacks reads 0, so the difference is the
        // whole quantity.
        if (precedenti) {
            const double prima = precedenti->value(numeroInTesto(blocco_.value_or(0)) + u'-' + chiaveVoce(v.sezione, v.codice));
            riga += 1;
            spool_.StampaDestra(riga, x_[3] - 13, 0, QStringLiteral("Previsto precedente computo"));
            spool_.StampaSinistra(riga, x_[3] - 12, 0, v.um);
            spool_.StampaDestra(riga, x_[3] - 1, 0, formatta(prima, f_.App_Q_Sta));
            spool_.LineaOrizzontale(riga + 1.5, x_[3] - 11, x_[3], 1);
            riga += 2;
            spool_.StampaDestra(riga, x_[3] - 13, 0, QStringLiteral("Differenza"));
            spool_.StampaSinistra(riga, x_[3] - 12, 0, v.um);
            spool_.StampaDestra(riga, x_[3] - 1, 0, formatta(q - prima, f_.App_Q_Sta));
        }
        riga += 1;
        if (o_.fincaturaOrizzontale)
            lineaPiena(riga);
    }
    voce_.reset();
}

void DettaglioComputo::riga(const QSqlQuery& r) {
    const int blocco = r.value(0).toInt();
    const QString sezione = r.value(1).toString();
    const QString codice = r.value(2).toString();
    // A change of block closes the item in progress before the block, so the item's amounts count
    // toward the block it belonged to.
    if (!blocco_ || *blocco_ != blocco) {
        chiudiVoce();
        if (blocco_)
            chiudiBlocco();
        apriBlocco(blocco);
    }
    // Sections and codes compare without regard to case, so lines that differ only in case fall
    // into one item.
    if (!voce_ || voce_->sezione.compare(sezione, Qt::CaseInsensitive) != 0 ||
        voce_->codice.compare(codice, Qt::CaseInsensitive) != 0) {
        chiudiVoce();
        apriVoce(sezione, codice);
    }
    // The raw line values are summed; rounding happens once per item in chiudiVoce.
    const double quant = r.value(5).toDouble(), importo = r.value(6).toDouble(), manodopera = r.value(7).toDouble();
    voce_->quantita += quant;
    voce_->importo += importo;
    voce_->importoManodopera += manodopera;

    const QString codiciRiga = r.value(8).toString();
    // The summary receives each line's raw amount under its code string and block.
    riepilogo_.aggiungiRiga(blocco, codiciRiga, importo);

    if (!stampa())
        return;
    corpo_.seOltre(g_.l - 4);
    double& riga = corpo_.riga();
    const double inizio = riga;
    spool_.StampaDestra(riga, x_[2] - 1, 0, codiciRiga);
    const QString descrizione = testo(r.value(3));
    if (!descrizione.trimmed().isEmpty())
        corpo_.paragrafo(x_[2] + 2, x_[3] - x_[2] - 13, g_.l - 2, descrizione, SpoolStampa::ModoGiustificato);
    const QString espressione = testo(r.value(4));
    if (!espressione.trimmed().isEmpty())
        corpo_.espressione(x_[2] + 2, x_[3] - x_[2] - 15, g_.l - 2, espressione);
    // The unit and the quantity go on the line's last row (the row it started on, when it printed nothing).
    const double ultima = riga > inizio ? riga - 1 : riga;
    spool_.StampaSinistra(ultima, x_[3] - 12, 0, voce_->um);
    spool_.StampaDestra(ultima, x_[3] - 1, 0, formatta(quant, f_.App_Q_Sta));
    // The next line starts one row below the row that got the unit and quantity.
    riga = ultima + 1;
}

// With no rows, blocco_ is empty and only the open page, if any, is closed.
void DettaglioComputo::fine() {
    chiudiVoce();
    if (blocco_)
        chiudiBlocco();
    if (stampa())
        corpo_.chiudiPagina();
}

} // namespace

// Without the estimate the title is always the plain bill. A comparison job (variant) changes the
// estimate title.
QString titoloComputo(const OpzioniComputo& opzioni, bool variante) {
    if (!opzioni.stima)
        return QStringLiteral("COMPUTO METRICO");
    return variante ? QStringLiteral("PERIZIA DI VARIANTE") : QStringLiteral("COMPUTO METRICO ESTIMATIVO");
}

// The last four characters of the path are replaced: "job.dat" becomes "job_LVX.pdf". A shorter
// path is dropped entirely, leaving "_LVX.pdf".
QString nomePdfComputo(const QString& percorsoLavoro) { return percorsoLavoro.chopped(std::min<qsizetype>(4, percorsoLavoro.size())) + QStringLiteral("_LVX.pdf"); }

// Zero quantities are left out; a lookup that finds nothing already reads 0.
Risultato<QHash<QString, double>> LeggiComputoPrecedente(Archivio& confronto, std::optional<int> blocco) {
    const auto voci = quantitaVoci(confronto, blocco);
    if (!voci)
        return voci.errore();
    QHash<QString, double> quantita;
    for (const QuantitaVoce& v : *voci)
        if (v.quantita != 0)
            quantita.insert(numeroInTesto(v.blocco) + u'-' + chiaveVoce(v.sezione, v.voce), v.quantita);
    return quantita;
}

// Every read and check comes before ApriStampa, so a bad option, layout or query returns an error
// without opening a printout.
Esito StampaComputo(SpoolStampa& spool, const LavoroInStampa& lavoro, const OpzioniComputo& o, Archivio* confronto) {
    const auto pagine = stampa::ElencoPagine::leggi(o.pagine);
    if (!pagine)
        return pagine.errore();
    const auto rivalutazione = fattoreRivalutazione(o.rivalutazione);
    if (!rivalutazione)
        return Errore{5, QStringLiteral("La rivalutazione \"%1\" non è un numero.").arg(o.rivalutazione)};
    const auto layout = layoutPerStampa(lavoro.ini, sezioneLayout);
    if (!layout)
        return layout.errore();
    if (layout->colonne() != colonneLayout)
        return Errore{5, QStringLiteral("La sezione \"%1\" delle impostazioni deve descrivere %2 colonne, non %3.")
                             .arg(sezioneLayout).arg(colonneLayout).arg(layout->colonne())};
    const auto dati = leggiDatiStampa(lavoro.lavoro);
    if (!dati)
        return dati.errore();
    auto voci = vociUsate(lavoro.lavoro, lavoro.formati, o.articoliEstesi);
    if (!voci)
        return voci.errore();
    auto blocchi = descrizioniBlocchi(lavoro.lavoro);
    if (!blocchi)
        return blocchi.errore();
    const auto articoli = articoliComputo(lavoro.lavoro, std::nullopt);
    if (!articoli)
        return articoli.errore();
    auto codifiche = codificheDefinite(lavoro.lavoro);
    if (!codifiche)
        return codifiche.errore();
    std::optional<QHash<QString, double>> precedenti;
    if (confronto) {
        auto letti = LeggiComputoPrecedente(*confronto, o.blocco);
        if (!letti)
            return letti.errore();
        precedenti = std::move(*letti);
    }
    QVariantList parametri;
    if (o.blocco)
        parametri << *o.blocco;
    auto righe = lavoro.lavoro.interroga(interrogazioneRighe(o.blocco.has_value()), parametri);
    if (!righe)
        return righe.errore();
    // Forward-only, since the rows are read once in order.
    righe->setForwardOnly(true);

    if (!spool.ApriStampa())
        return spool.errore();
    spool.ImpostaFont(carattereBase);
    spool.ImpostaDimensione(9);
    spool.ImpostaGrassetto(false);
    spool.setUnitaRiga(spool.altezzaTesto());
    spool.setUnitaColonna(spool.larghezzaTesto(QStringLiteral("M")));
    spool.ScriviTestaPagina();
    GeometriaComputo g;
    // The page is measured in character cells: columns as wide as an "M" less one, and rows of
    // text height less ten.
    g.w = std::floor(spool.larghezzaStampabile() / spool.unitaColonna()) - 1;
    g.l = std::floor(spool.altezzaStampabile() / spool.unitaRiga()) - 10;
    g.titolo = titoloComputo(o, confronto != nullptr);
    g.definizione = o.definizioneElaborato;
    if (o.copertina)
        CopertinaLavoro(spool, {g.titolo, carattereBase, g.w / 2, g.w - 2, g.w - 3, g.w - 15, g.l, 7}, *dati, lavoro.percorso);

    stampa::ImpaginatoreCorpo corpo(spool, *pagine, o.primaPagina);
    RiepilogoComputo riepilogo(*codifiche);
    DettaglioComputo dettaglio(corpo, lavoro, o, g, *layout, riepilogo);
    dettaglio.voci = std::move(*voci);
    dettaglio.blocchi = std::move(*blocchi);
    dettaglio.articoli = numeriArticolo(*articoli);
    dettaglio.precedenti = std::move(precedenti);
    dettaglio.dati = &*dati;
    dettaglio.rivalutazione = *rivalutazione;
    // The loop stops at the first spool error; a query error is reported after the loop.
    while (righe->next() && !spool.errore())
        dettaglio.riga(*righe);
    if (righe->lastError().isValid())
        return erroreSqlite(righe->lastError(), lavoro.lavoro.percorso());
    dettaglio.fine();

    // The summaries need the estimate as well as the option, since they total amounts.
    if (o.stima && o.riepiloghi) {
        auto sezioni = riepilogoSezioni(lavoro.lavoro, lavoro.formati.App_Imp_Sta);
        if (!sezioni)
            return sezioni.errore();
        riepilogo.sezioni = std::move(*sezioni);
        StampaRiepiloghi(corpo, g, lavoro.formati, *dati, riepilogo);
    }
    corpo.fine();
    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

} // namespace lvx

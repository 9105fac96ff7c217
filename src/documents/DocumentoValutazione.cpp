// The lump-sum valuation.
#include "documents/DocumentoValutazione.h"

#include "accounting/IncidenzaLavori.h"
#include "accounting/LibriMisure.h"
#include "accounting/ValutazioneMisura.h"
#include "archive/ErroriSqlite.h"
#include "documents/ArredoDocumento.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace lvx {

using stampa::SpoolStampa;

namespace {

namespace cl = campi::libretto;
using sqlElenco::q;

const QString modelloAliquota = QStringLiteral("##0.00000");
const QString grassetto = QStringLiteral("100");
const QString normale = QStringLiteral("000");
constexpr int alCentro = 2;
constexpr int colonneTesta = 7;
constexpr int colonneCorpo = 9;

QString codiceConfrontabile(const QString& codice) {
    return codice.trimmed().toUpper();
}

// What the two table sections share: the layout, the paginator, the heading of their pages and the
// centre signature that closes each page, and the item texts.
class SezioneValutazione {
public:
    // intestazione: the title lines of the section's pages; rigaTabella: where its table header goes.
    SezioneValutazione(SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c, const GeometriaDocumento& g,
                       const LayoutTabella& layout, int primaPagina, IntestazioneDocumento intestazione, double rigaTabella)
        : spool_(spool), lavoro_(lavoro), c_(c), g_(g), layout_(layout), corpo_(spool, {}, primaPagina),
          intestazione_(std::move(intestazione)), rigaTabella_(rigaTabella) {
        // The bounds are worked out here so that b() answers before any page heading exists; each
        // table header drawn by testa then replaces them with its own.
        confini_ = layout_.confini(4, g_.c);
        // The paginator runs testa when it opens a page and chiusura when it closes one. Both
        // lambdas capture this, so a copy of the section would still draw through the original
        // object.
        corpo_.setPagina({[this](double& riga) { testa(riga); }, [this](double& riga) { chiusura(riga); }});
    }

    stampa::ImpaginatoreCorpo& corpo() { return corpo_; }
    // Column bound i, or 0 when i is past the list, since QList::value returns a default there.
    double b(int i) const { return confini_.value(i); }

    // The item's text on this row and the next at most, without moving the row.
    Esito testoVoce(const QString& sezione, const QString& voce, double colonna) {
        // The cache is keyed like the offered prices. An item that is not found is cached as an
        // empty optional, so it is looked up once. A failed lookup is not cached.
        const QString chiave = chiaveVoce(sezione, voce);
        auto trovata = voci_.find(chiave);
        if (trovata == voci_.end()) {
            auto letta = cercaVoceOfferta(lavoro_, sezione, voce, c_.formati.App_PU_Cal);
            if (!letta)
                return letta.errore();
            trovata = voci_.insert(chiave, std::move(*letta));
        }
        // The text always begins with the item's codes: section A, item 12 gives "[A-12] ". The
        // descriptions follow only when the item was found.
        QString testo = QStringLiteral("[%1-%2] ").arg(sezione, voce);
        if (*trovata)
            testo += (*trovata)->descRidotta + u' ' + (*trovata)->descrizione;
        testo = testoVoceValutazione(testo);
        // A local copy of the row is passed and the limit is the paginator's row + 1. The
        // paragraph takes this row and the next at most, and the caller's row stays where it was.
        double riga = corpo_.riga();
        spool_.StampaParagrafo(colonna + 0.25, b(3) - colonna - 0.5, riga, corpo_.riga() + 1, testo,
                               SpoolStampa::ModoGiustificato, 1);
        return {};
    }
    // Empty until testoVoce has looked the item up, and also when it is missing from the offered
    // prices. Callers therefore print the text before the unit.
    QString um(const QString& sezione, const QString& voce) const {
        const auto trovata = voci_.find(chiaveVoce(sezione, voce));
        return trovata != voci_.end() && *trovata ? (*trovata)->um : QString();
    }

    // The table closed and the centre signature: the end of the section's last page.
    void fine() {
        // The callbacks are cleared before the last closing. The table and signature are then
        // drawn here once, and only if a page is still open.
        corpo_.setPagina({});
        if (corpo_.paginaInCorso())
            chiusura(corpo_.riga());
        corpo_.fine();
    }

private:
    void testa(double& riga) {
        // The heading carries the paginator's page number, so numbering continues from the
        // primaPagina given to the constructor.
        intestazione_.pagina = corpo_.pagina();
        IntestazionePagina(spool_, c_, g_, intestazione_);
        riga = rigaTabella_;
        // The header's base row and bounds are kept: chiusura draws the table's frame down from
        // rigaBase_, and b() reads the new bounds.
        const auto intestazione = stampa::IntestazioneTabella(spool_, layout_, riga, 4, g_.c);
        rigaBase_ = intestazione.rigaBase;
        confini_ = intestazione.confini;
    }
    void chiusura(double& riga) {
        // Closes the table from its header base to the current row. The signatures follow 2.5
        // below, centred.
        stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, confini_);
        BloccoFirme(spool_, c_.firme(), g_, riga, 2.5, true);
    }

    SpoolStampa& spool_;
    Archivio& lavoro_;
    const ContestoDocumento& c_;
    const GeometriaDocumento& g_;
    const LayoutTabella& layout_;
    stampa::ImpaginatoreCorpo corpo_;
    IntestazioneDocumento intestazione_;
    double rigaTabella_;
    QList<double> confini_;
    double rigaBase_ = 0;
    QHash<QString, std::optional<VoceOfferta>> voci_;
};

// Section 1: the executed aliquota of each category, on a page of its own.
void paginaAliquote(SpoolStampa& spool, const ContestoDocumento& c, const GeometriaDocumento& g, const IncidenzaLavori& incidenza) {
    // Section 1 is a whole page with absolute rows, not driven by a paginator. It ends with its
    // own footer and a new page.
    CorniceCopertina(spool, c, g, false);
    spool.StampaTesto(9, g.x, 0, 14, alCentro, grassetto, QStringLiteral("LAVORI A CORPO"));
    spool.LineaOrizzontale(11.5, 6, g.c, 2);
    spool.StampaTesto(12.5, g.x, 0, 12, alCentro, grassetto, QStringLiteral("DETERMINAZIONE ALIQUOTE LAVORAZIONI ESEGUITE"));
    spool.StampaTesto(14.5, g.x, 0, 10, alCentro, normale, QStringLiteral("(ART. 159 3 COMMA D.P.R. 554/1999)"));
    double riga = 18.5;
    TestiCopertina(spool, c, g, riga);
    riga += 4;
    spool.StampaTesto(riga, 8, 0, 10, 0, grassetto,
                      QStringLiteral("ALIQUOTE DELLE LAVORAZIONI ESEGUITE AL S.A.L. N. %1  DATA %2").arg(c.numero).arg(c.dataStampa()));
    riga += 1.5;
    spool.LineaOrizzontale(riga + 0.5, 6, g.c, 1);
    riga += 2;
    spool.StampaTesto(riga + 0.5, 8, 0, 10, 0, grassetto, QStringLiteral("CATEGORIE LAVORI"));
    spool.StampaTesto(riga + 0.5, g.x + 10, 0, 10, alCentro, grassetto, QStringLiteral("ALIQUOTA CONTRATTO"));
    spool.StampaTesto(riga + 0.5, g.c - 10, 0, 10, alCentro, grassetto, QStringLiteral("ALIQUOTA ESEGUITA"));
    riga += 1;
    // The executed aliquotas are added exactly on their printed five-decimal pattern, so the total
    // agrees with the figures listed above it.
    SommaEsatta eseguite(modelloAliquota);
    // Prints a figure at the column and its percent sign one unit to the right.
    const auto percentuale = [&](double r, double colonna, const QString& valore) {
        spool.StampaTesto(r, colonna, 0, 8, 1, normale, valore);
        spool.StampaTesto(r, colonna + 1, 0, 8, 0, normale, QStringLiteral("%"));
    };
    for (const CategoriaIncidenza& k : incidenza.categorie) {
        riga += 1.25;
        spool.StampaTesto(riga, 10, 0, 8, 0, normale, k.codice);
        spool.StampaTesto(riga, 13, 0, 8, 0, normale, k.descrizione);
        percentuale(riga, g.x + 15, formatta(k.aliquota, modelloAliquota));
        percentuale(riga, g.c - 6, formatta(k.eseguita, modelloAliquota));
        eseguite += k.eseguita;
    }
    spool.LineaOrizzontale(riga + 2, 6, g.c, 1);
    riga += 3;
    spool.StampaTesto(riga, 10, 0, 8, 0, normale, QStringLiteral("TOTALE"));
    // The contract column always shows the whole lump sum.
    percentuale(riga, g.x + 15, QStringLiteral("100,00000"));
    percentuale(riga, g.c - 6, formatta(eseguite.valore(), modelloAliquota));
    spool.LineaOrizzontale(riga + 2, 6, g.c, 1);
    // The footer sits at g.l + 6, below the table, whatever the number of categories.
    spool.StampaTesto(g.l + 6, 6, 0, 10, 0, normale, QStringLiteral("Valutazione N. %1   Data %2").arg(c.numero).arg(c.dataStampa()));
    spool.StampaTesto(g.l + 6, g.c, 0, 10, 1, normale, QStringLiteral("DIR. LAV. _____________________________"));
    spool.ImpostaDimensione(7);
    spool.NuovaPagina();
}

// The heading of a category on its first row: code in column 0, description in column 1.
void intestaCategoria(SpoolStampa& spool, const SezioneValutazione& s, double riga, const CategoriaIncidenza& k) {
    // The code is centred between bounds 0 and 1, and the description is set in column 1 with a
    // quarter unit of margin on each side.
    spool.StampaCentro(riga, (s.b(0) + s.b(1)) / 2, s.b(1) - s.b(0), k.codice);
    spool.StampaSinistra(riga, s.b(1) + 0.25, s.b(2) - s.b(1) - 0.5, k.descrizione);
}

// Section 2: the planned items of each category with their incidence.
Esito sezioneVoci(SezioneValutazione& s, SpoolStampa& spool, const GeometriaDocumento& g, const IncidenzaLavori& incidenza) {
    stampa::ImpaginatoreCorpo& corpo = s.corpo();
    // A reference to the paginator's row: advancing it moves the paginator, so seOltre and the
    // closing see the row the section has reached.
    double& riga = corpo.riga();
    for (const CategoriaIncidenza& k : incidenza.categorie) {
        // A category without planned items prints nothing, not even its total.
        if (k.voci.isEmpty())
            continue;
        // intestata: the heading has been printed on this page. dovuta: a heading is owed, at the
        // category's start or after the page limit. prima: the category's first item, which gets
        // an extra blank row.
        bool intestata = false;
        bool dovuta = true;
        bool prima = true;
        for (const VoceIncidenza& v : k.voci) {
            // When seOltre reports the row past 4 above g.l, the heading is owed again so the
            // category is named after the break. Otherwise items of an already headed category are
            // separated by a thin line.
            if (corpo.seOltre(g.l - 4)) {
                dovuta = true;
            } else if (intestata) {
                riga += 1;
                spool.LineaOrizzontale(riga + 0.5, s.b(2), s.b(6), 1);
            }
            riga += 1;
            // For the first item this is row + 1, + 1 for prima, + 1 below. The heading shares the
            // row of the item's text and shows the aliquota on three decimals.
            if (dovuta) {
                if (prima)
                    riga += 1;
                intestaCategoria(spool, s, riga, k);
                spool.StampaDestra(riga, s.b(7) - 0.5, 0, formatta(k.aliquota, u"##0.000") + QStringLiteral(" %"));
                dovuta = false;
                intestata = true;
            }
            if (auto r = s.testoVoce(v.sezione, v.voce, s.b(2)); !r)
                return r;
            // The unit, planned quantity and incidence go on the row after the text, so each item
            // takes two rows plus its separator.
            riga += 1;
            spool.StampaSinistra(riga, s.b(3) + 0.25, 0, s.um(v.sezione, v.voce));
            spool.StampaDestra(riga, s.b(5) - 0.25, 0, formatta(v.quantita, modelloQuantitaDocumento));
            spool.StampaDestra(riga, s.b(6) - 0.5, 0, formatta(v.incidenza, modelloAliquota));
            prima = false;
        }
        riga += 1;
        spool.LineaOrizzontale(riga + 0.5, s.b(2), s.b(6), 2);
        riga += 1;
        spool.StampaSinistra(riga, s.b(2) + 0.25, 0, QStringLiteral("TOTALE"));
        spool.StampaDestra(riga, s.b(6) - 0.5, 0, formatta(k.aliquota, modelloAliquota));
        // The heavy line across every column closes the category.
        spool.LineaOrizzontale(riga + 1.5, s.b(0), s.b(7), 3);
    }
    s.fine();
    return {};
}

// A lump-sum measurement of the book, as section 3 reads it.
struct MisuraCorpo {
    QString categoria, sezione, voce, sviluppi, allegati;
    QDate data;
};

// Section 3: the lump-sum measurements of the book under their categories, each item settled against
// its planned quantity.
Esito sezioneMisure(SezioneValutazione& s, SpoolStampa& spool, const ContestoDocumento& c, const GeometriaDocumento& g,
                    const IncidenzaLavori& incidenza, const QList<MisuraCorpo>& misure) {
    stampa::ImpaginatoreCorpo& corpo = s.corpo();
    double& riga = corpo.riga();
    const double colonnaTesto = s.b(3) + 0.25;
    for (const CategoriaIncidenza& k : incidenza.categorie) {
        const QString codice = codiceConfrontabile(k.codice);
        // The measurements come ordered by category, item and date. The ones of this category
        // therefore stay in order, grouped by item.
        QList<const MisuraCorpo*> proprie;
        for (const MisuraCorpo& m : misure)
            if (codiceConfrontabile(m.categoria) == codice)
                proprie << &m;
        if (proprie.isEmpty())
            continue;
        // Executed figures by item key. The subtotal only shows the planned quantity and quota of
        // an item that is planned.
        QHash<QString, const VoceEseguita*> eseguite;
        for (const VoceEseguita& e : k.eseguite)
            eseguite.insert(chiaveVoce(e.sezione, e.voce), &e);
        bool intestata = false;
        bool dovuta = true;
        bool prima = true;
        QString voceCorrente;
        SommaEsatta quantitaGruppo(modelloParziale);
        // Closes an item's group with its subtotal, skipped when no item is open or the group
        // totals 0. The last group of a category gets one extra blank row before it.
        const auto chiudiGruppo = [&](bool ultimo) {
            const double quantita = quantitaGruppo.valore();
            if (voceCorrente.isEmpty() || quantita == 0)
                return;
            riga += ultimo ? 2 : 1;
            spool.StampaSinistra(riga, s.b(3) + 0.25, 0, QStringLiteral("Totale sottocategoria al S.A.L. n. %1").arg(c.numero));
            spool.StampaDestra(riga, s.b(7) - 0.25, 0, formatta(quantita, modelloQuantitaDocumento));
            if (const VoceEseguita* e = eseguite.value(voceCorrente); e && e->pianificata) {
                spool.StampaDestra(riga, s.b(8) - 0.25, 0, formatta(e->quantitaPrevista, modelloQuantitaDocumento));
                if (e->quota)
                    spool.StampaDestra(riga, s.b(9) - 0.25, 0, formatta(*e->quota, u"######0.00000"));
            }
            riga += 1;
            spool.LineaOrizzontale(riga + 0.5, s.b(2), s.b(9), 1);
        };
        for (qsizetype i = 0; i < proprie.size(); ++i) {
            const MisuraCorpo& m = *proprie[i];
            const QString voce = chiaveVoce(m.sezione, m.voce);
            // As in section 2: past the limit the category heading is owed again; otherwise
            // measurements are split by a thin line.
            if (corpo.seOltre(g.l - 4)) {
                dovuta = true;
            } else if (intestata) {
                riga += 1;
                spool.LineaOrizzontale(riga + 0.5, s.b(3), s.b(7), 1);
            }
            // A new item closes the previous group and restarts the sum. The category heading,
            // when owed, goes one row below the current row.
            if (voce != voceCorrente) {
                chiudiGruppo(false);
                voceCorrente = voce;
                quantitaGruppo = SommaEsatta(modelloParziale);
                if (dovuta) {
                    if (prima)
                        riga += 1;
                    intestaCategoria(spool, s, riga + 1, k);
                    dovuta = false;
                    intestata = true;
                }
                riga += 1;
                if (auto r = s.testoVoce(m.sezione, m.voce, s.b(2)); !r)
                    return r;
            } else {
                riga += 1;
            }
            prima = false;
            // Each measurement prints its date. RigheSviluppi then prints its development lines
            // through the paginator, within the g.l - 2 and g.l - 4 limits it is given, and
            // returns their quantity.
            spool.StampaSinistra(riga, s.b(3) + 0.25, 0, dataInTesto(m.data));
            riga += 1;
            const double quantita = RigheSviluppi(corpo, righeDaSviluppi(m.sviluppi), colonnaTesto, s.b(4) - s.b(3) - 0.5,
                                                  g.l - 2, g.l - 4, s.b(6) - 0.25);
            spool.StampaDestra(riga, s.b(4) - 0.25, 0, QStringLiteral("Totale ") + s.um(m.sezione, m.voce));
            spool.StampaDestra(riga, s.b(7) - 0.25, 0, formatta(quantita, modelloQuantitaDocumento));
            spool.LineaOrizzontale(riga + 1.5, s.b(3), s.b(7), 1);
            // The attachments, if any, are centred between bounds 4 and 5 on the total row.
            if (!m.allegati.isEmpty())
                spool.StampaCentro(riga, (s.b(4) + s.b(5)) / 2, s.b(5) - s.b(4), m.allegati);
            quantitaGruppo += quantita;
        }
        chiudiGruppo(true);
        // The heavy line is drawn before the row moves, right under the last subtotal.
        spool.LineaOrizzontale(riga + 0.5, s.b(2), s.b(9), 2);
        riga += 1;
        spool.StampaSinistra(riga, s.b(2) + 0.25, 0, QStringLiteral("TOTALE"));
        spool.StampaDestra(riga, s.b(6) - 0.5, 0, formatta(k.aliquota, modelloAliquota));
        // The category's executed share is the incidence's: the sum of its items' shares above.
        spool.StampaDestra(riga, s.b(9) - 0.25, 0, formatta(k.eseguita, modelloAliquota));
        spool.LineaOrizzontale(riga + 1.5, s.b(0), s.b(9), 3);
    }
    s.fine();
    return {};
}

} // namespace

// Replaces each character of category Cc (tab, line feed, carriage return and the rest) with one
// space. The length is kept.
QString testoVoceValutazione(const QString& testo) {
    QString pulito = testo;
    for (QChar& c : pulito)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return pulito;
}

Risultato<QStringList> StampaValutazioneCorpo(SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c,
                                              const FileIni& ini) {
    // A contract of measured works only has no lump sum to value (the window's button is disabled).
    if (c.tipoLavori() == 3)
        return Errore{Errore::ErroreGenerico,
                      QStringLiteral("Il contratto comprende soltanto lavori a misura: non c'è una valutazione dei lavori a corpo.")};
    // Both layouts and the incidence are read before the spool is opened. A failure there returns
    // without opening it.
    const auto testa = layoutDocumento(ini, sezioneTestaValutazione, colonneTesta);
    if (!testa)
        return testa.errore();
    const auto corpoLayout = layoutDocumento(ini, sezioneValutazioneCorpo, colonneCorpo);
    if (!corpoLayout)
        return corpoLayout.errore();
    // One run of the incidence over book N alone. The aliquota page, the planned items and the
    // settled quantities all read this result.
    const auto incidenza = CalcoloIncidenzaLavori(lavoro, c.tabelle.CategorieCorpo, c.numero, c.numero, c.formati);
    if (!incidenza)
        return incidenza.errore();
    // The lump-sum measurements of the book, by category, item and date.
    const CondizioneLibretto dove = condizioneLibretto(c.numero);
    // Rows are ordered by trimmed, upper-cased category, section and item, then date, then key for
    // ties. sezioneMisure relies on this order to group each item's measurements.
    auto r = lavoro.interroga(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 ORDER BY upper(trim(%1)), "
                                             "upper(trim(%2)), upper(trim(%3)), %4, %9")
                                  .arg(q(cl::CategoriaOpere), q(cl::Sezione), q(cl::Voce), q(cl::DataMisura), q(cl::Sviluppi),
                                       q(cl::Allegati), q(tabelle::LavoriACorpo), dove.sql, q(cl::Chiave)),
                              dove.parametri);
    if (!r)
        return r.errore();
    QList<MisuraCorpo> misure;
    while (r->next())
        misure.append({r->value(0).toString(), r->value(1).toString().trimmed(), r->value(2).toString().trimmed(),
                       r->value(4).toString(), r->value(5).toString(), dataDaArchivio(r->value(3))});
    // A query error that ends the reading shows only here. Measurements read before it are
    // discarded with the error.
    if (r->lastError().isValid())
        return erroreSqlite(r->lastError(), lavoro.percorso());

    if (!spool.ApriStampa())
        return spool.errore();
    const GeometriaDocumento g = impostaBaseDocumento(spool);
    spool.ScriviTestaPagina();
    paginaAliquote(spool, c, g, *incidenza);

    IntestazioneDocumento prospetto;
    prospetto.titolo = QStringLiteral("LAVORI A CORPO");
    prospetto.sottotitolo = QStringLiteral("PROSPETTO RIASSUNTIVO DELLE CATEGORIE E SOTTOCATEGORIE LAVORI");
    prospetto.rigaSottotitolo = 8.5;
    prospetto.sottotitoloGrassetto = true;
    // The items' section starts numbering at page 1, with its table header at row 9.5.
    SezioneValutazione voci(spool, lavoro, c, g, *testa, 1, prospetto, 9.5);
    if (auto esito = sezioneVoci(voci, spool, g, *incidenza); !esito)
        return esito.errore();
    // A new page is started only when the items' section has reached a page.
    if (voci.corpo().pagina() >= 1)
        spool.NuovaPagina();
    IntestazioneDocumento lavorazioni;
    lavorazioni.titolo = QStringLiteral("LAVORAZIONI ESEGUITE");
    lavorazioni.sottotitolo = c.titolo();
    // Page numbers go on after the items' section's last page. The table header here sits at row
    // 8.5 because the subtitle is the job's title.
    SezioneValutazione eseguite(spool, lavoro, c, g, *corpoLayout, voci.corpo().pagina() + 1, lavorazioni, 8.5);
    if (auto esito = sezioneMisure(eseguite, spool, c, g, *incidenza, misure); !esito)
        return esito.errore();
    // Another new page only if the measurements' section took at least one page of its own.
    if (eseguite.corpo().pagina() > voci.corpo().pagina())
        spool.NuovaPagina();
    if (!spool.ChiudiStampa())
        return spool.errore();
    // The notices gathered by the incidence run are handed back for the caller to show, even when
    // the document printed fully.
    return incidenza->avvisi;
}

} // namespace lvx

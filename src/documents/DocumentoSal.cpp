// The progress statement and the final statement.
#include "documents/DocumentoSal.h"

#include "archive/ErroriSqlite.h"
#include "documents/ArredoDocumento.h"
#include "documents/MisureContabili.h"
#include "documents/TabellaCorpo.h"
#include "input/Date.h"
#include "input/Numeri.h"
#include "pricelist/SqlElenco.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

#include <QSqlError>
#include <QSqlQuery>

namespace lvx {

using stampa::SpoolStampa;

namespace {

using sqlElenco::q;

// Entry number, article number, description, quantity, unit price, amount, labour.
constexpr int colonneSal = 7;
// Code, category, category aliquota, executed aliquota, amount.
constexpr int colonneSalCorpo = 5;
// PagineChiusura prints every text with aSinistra and every amount with aDestra, both at size 9
// and in the style normale.
constexpr int aSinistra = 0;
constexpr int aDestra = 1;
const QString normale = QStringLiteral("000");

// The titles of the body pages, of the measured or the lump-sum works.
IntestazioneDocumento intestazioneStato(const ContestoDocumento& c, int pagina, bool aCorpo) {
    // In the final statement (c.opzione) the title carries no number and the subtitle is empty;
    // otherwise it names statement N and takes the window's title as subtitle.
    if (c.opzione)
        return {pagina, aCorpo ? QStringLiteral("STATO FINALE DEI LAVORI (A CORPO)") : QStringLiteral("STATO FINALE DEI LAVORI (A MISURA)"),
                {}};
    return {pagina,
            (aCorpo ? QStringLiteral("STATO AVANZAMENTO LAVORI N. %1  (A CORPO)")
                    : QStringLiteral("STATO AVANZAMENTO LAVORI N. %1 (A MISURA)"))
                .arg(c.numero),
            c.titolo()};
}

// The pages after the table (the net amount, the payments, the balance, the signatures): under the body
// pages' heading, without a table, each block on a new page when it would run past the bottom.
class PagineChiusura {
public:
    // ultimaPagina is the number of the body's last page; nuovaPagina increments before printing,
    // so if the body ended on page 7 the first closing page is numbered 8.
    PagineChiusura(SpoolStampa& spool, const ContestoDocumento& c, const GeometriaDocumento& g, int ultimaPagina)
        : spool_(spool), c_(c), g_(g), pagina_(ultimaPagina) {}

    // The current row, shared with paginaNetto and pagamenti, which move it directly and print at
    // it through testo and importo.
    double riga = 0;

    // A new page with the heading; the row 5 rows above the first text row (11,5).
    void nuovaPagina() {
        // The first call does not turn the page, because StampaStatoAvanzamento has already called
        // NuovaPagina after the body; every later call does.
        if (aperta_)
            spool_.NuovaPagina();
        aperta_ = true;
        IntestazionePagina(spool_, c_, g_, intestazioneStato(c_, ++pagina_, false));
        riga = 6.5;
    }
    // Room for a block of the given rows below the current one, or a new page with the block under
    // its heading.
    void spazio(double righe) {
        // A block fits while its last row stays within g_.l + 6. With g_.l = 60, riga 63 and a
        // block of 4.5, 67.5 > 66, so a new page opens and the block starts at row 9, under the
        // heading.
        if (riga + righe > g_.l + 6) {
            nuovaPagina();
            riga = 9;
        }
    }
    // Left-aligned text at colonna; a non-zero larghezza bounds the long formula line of the
    // safety share.
    void testo(double colonna, const QString& t, double larghezza = 0) {
        spool_.StampaTesto(riga, colonna, larghezza, 9, aSinistra, normale, t);
    }
    // An amount formatted with the statement's amount pattern and right-aligned at colonna; the
    // overload below prints a text that is ready, such as "euro" or a percentage, the same way.
    void importo(double colonna, double valore) {
        spool_.StampaTesto(riga, colonna, 0, 9, aDestra, normale, formatta(valore, c_.formati.App_Imp_Sta));
    }
    void importo(double colonna, const QString& valore) { spool_.StampaTesto(riga, colonna, 0, 9, aDestra, normale, valore); }

private:
    SpoolStampa& spool_;
    const ContestoDocumento& c_;
    const GeometriaDocumento& g_;
    int pagina_;
    bool aperta_ = false;
};

// The measured works' statement: the body, the totals, then the closing pages.
class StatoAMisura : public CorpoDocumento {
public:
    // The statement is held by reference, so it must outlive this object; StampaStatoAvanzamento
    // keeps it in a local optional for the whole run.
    StatoAMisura(SpoolStampa& spool, const ContestoDocumento& c, const GeometriaDocumento& g, const LayoutTabella& layout,
                 const StatoLavoriMisura& stato)
        : CorpoDocumento(spool, c, g, layout), stato_(stato) {
        // The running amount and labour of the section in progress go from page to page.
        corpo_.setRiporto(RiportoDocumento(b(3) - 0.25, {b(6) - 0.5, b(7) - 0.5}, c_.formati.App_Imp_Sta));
        // testa draws the heading of each new body page and chiudiTabella closes the table on the
        // page being left.
        corpo_.setPagina({[this](double& riga) { testa(riga); }, [this](double& riga) { chiudiTabella(riga); }});
    }

    // The items and the sections; then the total of the measured works, its page turned.
    void corpo();
    int ultimaPagina() const { return corpo_.pagina(); }

private:
    void testa(double& riga) {
        intestazione(riga, intestazioneStato(c_, corpo_.pagina(), false));
        riga -= 0.5;
    }
    void voce(const VoceStatoLavori& v, int numero, SommaEsatta& importo, SommaEsatta& manodopera);

    const StatoLavoriMisura& stato_;
};

// importo and manodopera belong to the section in progress and are reset by corpo(); after each
// item they become the page totals, so a page break carries the section's running figures.
void StatoAMisura::voce(const VoceStatoLavori& v, int numero, SommaEsatta& importo, SommaEsatta& manodopera) {
    double& riga = corpo_.riga();
    // When seOltre returns false, a blank row and a thin rule separate the item from the one
    // above; when it returns true, neither is drawn. Items ask for six rows of margin, against the
    // register's four.
    if (!corpo_.seOltre(g_.l - 6)) {
        riga += 1;
        spool_.LineaOrizzontale(riga + 0.5, b(0), b(colonneSal), 1);
    }
    riga += 1;
    spool_.StampaDestra(riga, b(1) - 0.25, 0, QString::number(numero));
    if (!v.testi.id.isNull())
        spool_.StampaDestra(riga, b(2) - 0.25, 0, numeroInTesto(v.testi.id.toDouble()));
    // ParagrafiVoce may advance riga and turn pages, so the figures below are printed at the row
    // where the texts end.
    ParagrafiVoce(corpo_, b(2) + 0.25, b(3) - b(2) - 0.5, g_.l - 2, v.voce, v.testi);
    const FormatiNumerici& f = c_.formati;
    // The unit of measure sits one column unit left of the description's right border, without a
    // "Totale" label.
    spool_.StampaDestra(riga, b(3) - 1, 0, v.testi.um);
    spool_.StampaDestra(riga, b(4) - 0.25, 0, formatta(v.quantita, modelloQuantitaDocumento));
    spool_.StampaDestra(riga, b(5) - 0.25, 0, formatta(v.prezzo, f.App_PU_Sta));
    spool_.StampaDestra(riga, b(6) - 0.5, 0, formatta(v.importo, f.App_Imp_Sta));
    spool_.StampaDestra(riga, b(7) - 0.5, 0, formatta(v.manodopera, f.App_Imp_Sta));
    // The exact sums use the amount pattern, so the carried totals match the amounts printed above
    // them.
    importo += v.importo;
    manodopera += v.manodopera;
    corpo_.totali() = {importo.valore(), manodopera.valore()};
}

// Item numbers run on across sections, while the running sums start again in each section.
void StatoAMisura::corpo() {
    const QString& modello = c_.formati.App_Imp_Sta;
    double& riga = corpo_.riga();
    int numero = 0;
    for (const SezioneStatoLavori& sezione : stato_.sezioni) {
        SommaEsatta importo(modello);
        SommaEsatta manodopera(modello);
        for (const VoceStatoLavori& v : sezione.voci)
            voce(v, ++numero, importo, manodopera);
        // The section total uses the section's stored figures, not the running sums; a section
        // whose stored amount and labour are both zero gets no total row.
        if (sezione.importo != 0 || sezione.manodopera != 0) {
            riga += 1;
            spool_.LineaOrizzontale(riga + 0.5, b(0), b(colonneSal), 3);
            riga += 1;
            spool_.StampaDestra(riga, b(3) - 0.25, 0, QStringLiteral("Totale sezione %1  ").arg(sezione.nome));
            spool_.StampaDestra(riga, b(6) - 0.5, 0, formatta(sezione.importo, modello));
            spool_.StampaDestra(riga, b(7) - 0.5, 0, formatta(sezione.manodopera, modello));
            spool_.LineaOrizzontale(riga + 1.5, b(0), b(colonneSal), 3);
        }
        // The next section starts from nothing: after a section total nothing is carried.
        corpo_.azzeraTotali();
    }
    // The total needs the rows an item would.
    corpo_.seOltre(g_.l - 4);
    // The page hooks are cleared so that the table is closed by hand and the grand total is
    // written under it.
    corpo_.setPagina({});
    stampa::ChiusuraTabella(spool_, layout_, riga, rigaBase_, confini_);
    riga += 1;
    spool_.StampaDestra(riga, b(5) - 0.25, 0, QStringLiteral("SOMMANO PER LAVORI A MISURA  euro "));
    // The grand total is the stored stato_.importo and stato_.manodopera, not a sum of the section
    // totals printed above.
    spool_.StampaDestra(riga, b(6) - 0.5, 0, formatta(stato_.importo, modello));
    spool_.StampaDestra(riga, b(7) - 0.5, 0, formatta(stato_.manodopera, modello));
    riga += 1;
    spool_.LineaOrizzontale(riga + 0.5, b(0), b(colonneSal), 3);
    if (c_.ribassoGenerale()) {
        riga += 1;
        NotaPrezziLordi(spool_, c_, riga, b(0));
    }
    corpo_.fine();
}

// The mode-3 page that works the net amount out, line by line, from the routine's parts.
void paginaNetto(PagineChiusura& p, SpoolStampa& spool, const ContestoDocumento& c, const GeometriaDocumento& g,
                 const StatoLavoriMisura& stato, const Risultato<NettoLavori>& netto) {
    // Every figure comes from netto, which NettoLavoriMisura has worked out; this page only shows
    // how each one is made.
    const FormatiNumerici& f = c.formati;
    const auto F = [&](double v) { return formatta(v, f.App_Imp_Sta); };
    p.nuovaPagina();
    p.riga = 11.5;
    // When the net amount cannot be worked out, the reason is printed at size 9 in place of the
    // page, and the size goes back to 7.
    if (!netto) {
        QString motivo = QStringLiteral("IMPORTO S.A.L. AL NETTO DEL RIBASSO non calcolabile: ") + netto.errore().descrizione;
        spool.ImpostaDimensione(9);
        spool.StampaParagrafo(8, g.c - 12, p.riga, g.l, motivo, SpoolStampa::ModoSinistra, 1);
        spool.ImpostaDimensione(7);
        return;
    }
    // QList::value gives a default ImportoSezione when importiPerNetto is empty, so the formula
    // then shows zero.
    const ImportoSezione prima = stato.importiPerNetto.value(0);
    const CifreContratto& k = c.contratto;
    // The formula line shows the first section's amount less labour and the safety share; the
    // result printed is soggettoARibasso as computed, not recomputed here.
    p.testo(8, QStringLiteral("LAVORI S.A.L. SOGGETTO A RIBASSO = (%1 - %2 - %3) = ")
                   .arg(F(prima.importo), F(netto->manodopera), F(netto->quotaSicurezza)));
    p.importo(g.x + 40, netto->soggettoARibasso);
    spool.LineaOrizzontale(p.riga + 2, 6, g.c - 4, 1);
    p.riga += 3.5;
    EtichettaPuntata(spool, p.riga, 55, QStringLiteral("RIBASSO AGGIUDICAZIONE  "));
    // The contract's discount rate is shown with five decimals and a percent sign.
    p.importo(g.x + 40, formatta(k.misuraRibasso, u"0.00000") + QStringLiteral(" %"));
    p.riga += 2.5;
    EtichettaPuntata(spool, p.riga, 55, QStringLiteral("IMPORTO LAVORI RIBASSATO "));
    p.importo(g.x + 40, netto->ribassati);
    p.riga += 2.5;
    EtichettaPuntata(spool, p.riga, 55, QStringLiteral("IMPORTO MANODOPERA  "));
    p.importo(g.x + 40, netto->manodopera);
    p.riga += 2.5;
    // The safety share prorates the safety charges in general expenses. For example 10,000.00 x
    // (50,000.00 / 200,000.00) = 2,500.00 goes in the inner column at g.x + 25.
    p.testo(10,
            QStringLiteral("ONERI SIC. IN SPESE GENERALI = %1 x (%2 / %3) = ")
                .arg(F(k.misuraOnSicSpGen), F(prima.importo), F(k.importoLavori + k.misuraManodopera + k.misuraOnSicSpGen)),
            55);
    p.importo(g.x + 25, netto->quotaSicurezza);
    p.riga += 2.5;
    EtichettaPuntata(spool, p.riga, 55, QStringLiteral("COSTI SICUREZZA  "));
    p.importo(g.x + 25, netto->costiSicurezza);
    p.riga += 1;
    spool.LineaOrizzontale(p.riga + 1.5, 65, g.x + 30, 1);
    p.riga += 2.5;
    EtichettaPuntata(spool, p.riga, 55, QStringLiteral("TOTALE SICUREZZA  "));
    // The safety total is an exact sum of the two figures printed above it; it appears in the
    // inner column as a subtotal and in the outer column with the other main figures.
    SommaEsatta sicurezza(f.App_Imp_Sta);
    sicurezza += netto->quotaSicurezza;
    sicurezza += netto->costiSicurezza;
    p.importo(g.x + 25, sicurezza.valore());
    p.importo(g.x + 40, sicurezza.valore());
    spool.LineaOrizzontale(p.riga + 2, 6, g.c - 4, 1);
    p.riga += 3.5;
    EtichettaPuntata(spool, p.riga, 55, QStringLiteral("IMPORTO S.A.L. AL NETTO DEL RIBASSO "));
    p.importo(g.x + 40, netto->netto);
}

// The payments already certified and, in the final statement, the balance due.
void pagamenti(PagineChiusura& p, SpoolStampa& spool, const ContestoDocumento& c, const GeometriaDocumento& g,
               const QList<CertificatoLiquidato>& certificati, const Risultato<NettoLavori>& netto) {
    // Each payment row puts "euro" at g.x + 10 and the figure at g.x + 20.
    const QString& modello = c.formati.App_Imp_Sta;
    const double euro = g.x + 10;
    const double cifre = g.x + 20;
    SommaEsatta totale(modello);
    // With no certificates the list is skipped and totale stays zero, so the balance equals the
    // net amount.
    if (!certificati.isEmpty()) {
        p.riga += 6;
        p.spazio(4.5);
        p.testo(8, QStringLiteral("In corso d'opera sono stati liquidati all'impresa i seguenti acconti sulla base degli "
                                  "stati d'avanzamento:"));
        p.riga += 1.5;
        // spazio(0) before each row turns the page only when the row itself would fall past the
        // bottom.
        for (const CertificatoLiquidato& certificato : certificati) {
            p.riga += 1.5;
            p.spazio(0);
            p.testo(10, QStringLiteral("CERTIFICATO N. %1 del %2")
                            .arg(certificato.numero)
                            .arg(dataInTesto(dataDaArchivio(certificato.data))));
            p.importo(euro, QStringLiteral("euro"));
            // A certificate with a null amount prints no figure and adds nothing to the total.
            if (!certificato.importo.isNull()) {
                // Each amount is rounded to the amount pattern before it is added, so the total
                // equals the sum of the figures printed.
                const double importo = arrotondaConModello(certificato.importo.toDouble(), modello);
                p.importo(cifre, importo);
                totale += importo;
            }
        }
        p.riga += 1.5;
        p.spazio(1.5);
        spool.LineaOrizzontale(p.riga + 0.75, 6, g.c - 4, 1);
        p.riga += 1.5;
        // The final statement sums the payments, and the balance follows; a progress statement
        // calls it a partial total and stops.
        p.testo(10, c.opzione ? QStringLiteral("SOMMANO") : QStringLiteral("TOTALE PARZIALE"));
        p.importo(euro, QStringLiteral("euro"));
        p.importo(cifre, totale.valore());
    }
    if (!c.opzione)
        return;
    // The balance: the net amount of the contract's mode, the certificates' own, less what was paid.
    p.riga += 3;
    // Eleven rows keep the whole balance block on one page.
    p.spazio(11);
    p.testo(10, QStringLiteral("Pertanto:"));
    p.riga += 2;
    p.testo(10, QStringLiteral("Importo lavori al netto del ribasso d'asta"));
    // When the net amount failed, the reason replaces the balance and nothing after it is printed.
    if (!netto) {
        QString motivo = QStringLiteral("non calcolabile: ") + netto.errore().descrizione;
        spool.ImpostaDimensione(9);
        p.riga += 1.5;
        spool.StampaParagrafo(10, g.c - 14, p.riga, g.l + 6, motivo, SpoolStampa::ModoSinistra, 1);
        spool.ImpostaDimensione(7);
        return;
    }
    p.importo(euro, QStringLiteral("euro"));
    p.importo(cifre, netto->netto);
    p.riga += 1.5;
    p.testo(10, QStringLiteral("Precedenti acconti già liquidati"));
    p.importo(euro, QStringLiteral("euro"));
    p.importo(cifre, totale.valore());
    p.riga += 1.5;
    spool.LineaOrizzontale(p.riga + 0.75, 6, g.c, 1);
    p.riga += 1.5;
    p.testo(10, QStringLiteral("Resta un residuo di"));
    p.importo(euro, QStringLiteral("euro"));
    // The balance is the net amount less the payments, rounded. For example 120,000.00 -
    // 100,000.00 = 20,000.00.
    p.importo(cifre, arrotondaConModello(netto->netto - totale.valore(), modello));
    p.riga += 3;
    p.testo(10, QStringLiteral("Che potrà essere liquidato all'impresa ad avvenuto collaudo"));
}

// The lump-sum statement: the categories executed to date, their total, the net figures of the mode,
// the signatures.
void statoACorpo(SpoolStampa& spool, const ContestoDocumento& c, const GeometriaDocumento& g, const LayoutTabella& layout,
                 const LavoriCorpoContabili& lavori) {
    TabellaCategorieCorpo tabella(
        spool, c, g, layout, lavori,
        [&c](int pagina) { return intestazioneStato(c, pagina, true); }, false);
    // V, the exact sum of the amounts printed.
    const double v = tabella.stampa(20).aData;
    const QString& modello = c.formati.App_Imp_Sta;
    const auto F = [&](double valore) { return formatta(valore, modello); };
    const auto b = [&](int i) { return tabella.b(i); };
    double& riga = tabella.riga();
    riga += 1;
    spool.StampaDestra(riga, b(4) - 1, 0, QStringLiteral("SOMMANO PER LAVORI A CORPO  euro"));
    spool.StampaDestra(riga, b(5) - 0.25, 0, F(v));
    riga += 1;
    spool.LineaOrizzontale(riga + 0.5, b(0), b(colonneSalCorpo), 2);
    const CifreContratto& k = c.contratto;
    if (c.ribassoGenerale()) {
        riga += 1;
        NotaPrezziLordi(spool, c, riga, b(0));
    } else if (k.modo == ModoRibasso::VociAlNettoSicurezza) {
        // The safety charges in the share of the lump sum executed; the total adds the two printed figures.
        const double d = k.baseDAsta1 != 0 ? k.baseDAsta1 : 0.00001;
        // For example oneriSicur1 3,000.00, v 40,000.00 and baseDAsta1 100,000.00 give a share of
        // 1,200.00 and, on the line below, a rate of 40.00%.
        const double quota = arrotondaConModello(k.oneriSicur1 * v / d, modello);
        riga += 2.5;
        spool.StampaSinistra(riga, b(1) + 0.25, 0, QStringLiteral("IMPORTO LAVORI AL NETTO DEL RIBASSO D'ASTA"));
        spool.StampaDestra(riga, b(4) - 0.25, 0, F(v));
        riga += 1.5;
        spool.StampaSinistra(riga, b(1) + 0.25, 0, QStringLiteral("QUOTA ONERI SICUREZZA (%1% LAVORI)").arg(F(v / d * 100)));
        spool.StampaDestra(riga, b(4) - 0.25, 0, F(quota));
        riga += 1.5;
        spool.LineaOrizzontale(riga + 0.75, b(3) - 2, b(4) + 2, 1);
        riga += 1.5;
        SommaEsatta totale(modello);
        totale += v;
        totale += quota;
        spool.StampaSinistra(riga, b(1) + 0.25, 0, QStringLiteral("TOTALE LAVORI A CORPO ALLA DATA DEL %1").arg(c.dataStampa()));
        spool.StampaDestra(riga, b(4) - 0.25, 0, F(totale.valore()));
    }
    riga += 4;
    BloccoFirme(spool, c.firme(), g, riga, 3);
    tabella.fine();
    spool.NuovaPagina();
}

} // namespace

// The final statement lists certificate numero itself (<=), while a progress statement lists only
// the earlier ones (<). For numero 4 these are 1–4 and 1–3, in certificate order; the date and
// amount stay as read, and the amount may be null.
Risultato<QList<CertificatoLiquidato>> certificatiLiquidati(Archivio& lavoro, int numero, bool finale) {
    namespace sc = campi::stampaCertificati;
    auto r = lavoro.interroga(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 %5 ? ORDER BY %1")
                                  .arg(q(sc::Certificato), q(sc::Data), q(sc::ImportoCertificato), q(tabelle::StampaCertificati),
                                       finale ? QStringLiteral("<=") : QStringLiteral("<")),
                              {numero});
    if (!r)
        return r.errore();
    QList<CertificatoLiquidato> certificati;
    while (r->next())
        certificati << CertificatoLiquidato{r->value(0).toInt(), r->value(1), r->value(2)};
    // The error is checked after the loop so that a failed step is told apart from the end of the
    // rows.
    if (r->lastError().isValid())
        return erroreSqlite(r->lastError(), lavoro.percorso());
    return certificati;
}

Esito StampaStatoAvanzamento(SpoolStampa& spool, Archivio& lavoro, const ContestoDocumento& c, const FileIni& ini) {
    // A contract whose tipoLavori is 1 gets the lump-sum statement; every other value gets the
    // measured one.
    const bool aCorpo = c.tipoLavori() == 1;
    const auto layout = aCorpo ? layoutDocumento(ini, sezioneSalCorpo, colonneSalCorpo)
                               : layoutDocumento(ini, c.sezioneLayout(sezioneSal, sezioneSal109), colonneSal);
    if (!layout)
        return layout.errore();
    // Everything is read and worked out before the first page: a read that fails leaves no half document.
    std::optional<LavoriCorpoContabili> lavoriCorpo;
    std::optional<StatoLavoriMisura> stato;
    QList<CertificatoLiquidato> certificati;
    // A failure to work out the net amount does not stop the document: the Risultato is kept and
    // its reason is printed where the figures would go. It is set only for measured works.
    std::optional<Risultato<NettoLavori>> netto;
    if (aCorpo) {
        auto letti = CalcolaLavoriCorpo(lavoro, c);
        if (!letti)
            return letti.errore();
        lavoriCorpo = std::move(*letti);
    } else {
        auto calcolato = CalcolaStatoLavori(lavoro, c.numero, basePrezzoDocumento(c.contratto), c.formati);
        if (!calcolato)
            return calcolato.errore();
        stato = std::move(*calcolato);
        // c.opzione selects the final statement's list, which includes this statement's own
        // certificate.
        auto letti = certificatiLiquidati(lavoro, c.numero, c.opzione);
        if (!letti)
            return letti.errore();
        certificati = std::move(*letti);
        netto.emplace(NettoLavoriMisura(c.contratto, stato->importiPerNetto, c.formati));
    }

    if (!spool.ApriStampa())
        return spool.errore();
    const GeometriaDocumento g = impostaBaseDocumento(spool);
    spool.ScriviTestaPagina();
    CopertinaDocumento(spool, c, g,
                       {c.opzione ? QStringLiteral("STATO FINALE DEI LAVORI")
                                  : QStringLiteral("STATO AVANZAMENTO LAVORI N. %1").arg(c.numero),
                        c.opzione ? QString() : QStringLiteral("per lavori a tutto il %1").arg(c.dataStampa()), true, false,
                        {}});
    if (aCorpo) {
        statoACorpo(spool, c, g, *layout, *lavoriCorpo);
    } else if (!stato->sezioni.isEmpty()) {
        StatoAMisura misura(spool, c, g, *layout, *stato);
        misura.corpo();
        // The closing pages continue the body's page numbers; the page turn that follows opens the
        // first of them, which is why its first nuovaPagina does not turn again.
        PagineChiusura chiusura(spool, c, g, misura.ultimaPagina());
        spool.NuovaPagina();
        // The net amount works out on a page of its own in the third mode; the payments and the
        // signatures follow it, or open a page of their own in the other modes.
        if (c.contratto.modo == ModoRibasso::VociAlNettoSicurezza)
            paginaNetto(chiusura, spool, c, g, *stato, *netto);
        else
            chiusura.nuovaPagina();
        // netto is always set on this branch, because the measured-works reads fill it before any
        // page is printed.
        pagamenti(chiusura, spool, c, g, certificati, *netto);
        // The signatures stand eight rows under the last block and move to a new page when their
        // seven rows would not fit.
        chiusura.riga += 8;
        chiusura.spazio(7);
        BloccoFirme(spool, c.firme(), g, chiusura.riga, 3);
    }
    // Any spool failure during the layout is reported here, since the drawing calls above return
    // nothing.
    if (!spool.ChiudiStampa())
        return spool.errore();
    return {};
}

} // namespace lvx

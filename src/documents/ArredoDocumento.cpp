// The furniture of the accounting documents.
#include "documents/ArredoDocumento.h"

#include "accounting/LibriMisure.h"
#include "accounting/ValutazioneMisura.h"
#include "input/Numeri.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"
#include "print/SpoolStampa.h"
#include "print/TabellaStampa.h"

namespace lvx {

using stampa::SpoolStampa;

namespace {

constexpr int aSinistra = 0;
constexpr int aDestra = 1;
constexpr int alCentro = 2;
const QString normale = QStringLiteral("000");
const QString grassetto = QStringLiteral("100");

// A heading of the cover ("OGGETTO DEI LAVORI:") two rows above its text, the text as a paragraph of
// at most five rows; the row ends past the paragraph.
void voceCopertina(SpoolStampa& spool, const GeometriaDocumento& g, double& riga, const QString& titolo,
                   QString testo) {
    spool.StampaTesto(riga, 8, 0, 10, aSinistra, QStringLiteral("001"), titolo);
    riga += 2;
    spool.StampaParagrafo(10, g.c - 14, riga, riga + 5, testo, SpoolStampa::ModoSinistra, 1.5);
}

} // namespace

// Reads a section's print layout. A read failure is passed on unchanged, and a layout with fewer
// than colonne columns is refused with error 5. For example, 6 columns where 8 are needed gives a
// message naming the section, 8 and 6.
Risultato<LayoutTabella> layoutDocumento(const FileIni& ini, const QString& sezione, int colonne) {
    auto layout = layoutPerStampa(ini, sezione);
    if (!layout)
        return layout.errore();
    if (layout->colonne() < colonne)
        return Errore{5, QStringLiteral("La sezione \"%1\" delle impostazioni deve descrivere almeno %2 colonne, non %3.")
                             .arg(sezione)
                             .arg(colonne)
                             .arg(layout->colonne())};
    return layout;
}

// Builds the page carry-over: the label is right-aligned at colonnaEtichetta, and there is one
// value per column of colonneValori, all formatted with modello. The rows around the "a riportare"
// line and the carried total are fixed at 2, 1 and 1.
stampa::RiportoPagina RiportoDocumento(double colonnaEtichetta, const QList<double>& colonneValori,
                                       const QString& modello) {
    stampa::RiportoPagina riporto;
    riporto.colonnaEtichetta = colonnaEtichetta;
    riporto.etichettaADestra = true;
    riporto.righePrimaDiARiportare = 2;
    riporto.righePrimaDelRiporto = 1;
    riporto.righeDopoRiporto = 1;
    for (const double colonna : colonneValori)
        riporto.valori.append({colonna, modello});
    return riporto;
}

// The label is followed by 100 dots and printed within larghezza from column 10, size 9, not bold.
void EtichettaPuntata(SpoolStampa& spool, double riga, double larghezza, const QString& etichetta) {
    spool.StampaTesto(riga, 10, larghezza, 9, aSinistra, normale, etichetta + QString(100, u'.'));
}

// Frames the cover, then prints the contracting authority centred in size 12. enteLargo widens its
// paragraph from g.c - 5 to g.c.
void CorniceCopertina(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g, bool enteLargo) {
    spool.StampaRiquadro(4, 4, g.l + 9, g.c + 2, 1, 0);
    spool.ImpostaGrassetto(false);
    spool.ImpostaDimensione(12);
    double riga = 6;
    QString ente = contesto.testiContratto.enteAppaltante;
    spool.StampaParagrafo(4, enteLargo ? g.c : g.c - 5, riga, 11, ente, SpoolStampa::ModoCentro, 1.75);
}

// The three entries are each followed by two blank rows; riga comes back past the last one for the
// summary below.
void TestiCopertina(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g, double& riga) {
    const TestiContratto& t = contesto.testiContratto;
    spool.ImpostaDimensione(10);
    voceCopertina(spool, g, riga, QStringLiteral("OGGETTO DEI LAVORI:"), t.lavoriDi);
    riga += 2;
    voceCopertina(spool, g, riga, QStringLiteral("IMPRESA:"), t.impresa);
    riga += 2;
    voceCopertina(spool, g, riga, QStringLiteral("CONTRATTO:"), t.contratto);
}

void CopertinaDocumento(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                        const CopertinaContabile& copertina) {
    // The frame sets size and boldness before the title. The caller's aggiunta, if any, prints on
    // the same page in size 7, not bold, before NuovaPagina closes it.
    CorniceCopertina(spool, contesto, g, copertina.enteLargo);
    spool.StampaTesto(9, g.x, 0, 20, alCentro, grassetto, copertina.titolo);
    if (!copertina.sottotitolo.isEmpty())
        spool.StampaTesto(12, g.x, 0, 10, alCentro, normale, copertina.sottotitolo);
    double riga = 16;
    TestiCopertina(spool, contesto, g, riga);
    // The contract summary starts four rows below the last cover entry.
    RiepilogoContratto(spool, contesto, g, riga + 4, copertina.aBaseDAppalto);
    spool.ImpostaDimensione(7);
    spool.ImpostaGrassetto(false);
    if (copertina.aggiunta)
        copertina.aggiunta();
    spool.NuovaPagina();
}

// Prints the contract figures right-aligned in two columns: contract figures at g.x + 20 and
// safety items at g.x + 5. Rows advance by 2.5, or by 3.5 after a full-width rule. Starting at
// riga 40, the discount prints at 43.5, the discounted amount at 46, and labour at 48.5.
void RiepilogoContratto(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g, double riga,
                        bool aBaseDAppalto) {
    const CifreContratto& c = contesto.contratto;
    const QString& modello = contesto.formati.App_Imp_Sta;
    const double contratto = g.x + 20; // the figures that add up to the contract amount
    const double sicurezza = g.x + 5;  // the safety items and their subtotal
    const auto importo = [&](double r, double colonna, double valore) {
        spool.StampaTesto(r, colonna, 0, 9, aDestra, normale, formatta(valore, modello));
    };

    // "A base d'appalto" puts no amount on the heading row.
    if (aBaseDAppalto) {
        spool.StampaTesto(riga, 8, 0, 10, aSinistra, grassetto, QStringLiteral("A BASE D'APPALTO"));
    } else {
        spool.StampaTesto(riga, 8, 0, 10, aSinistra, grassetto, QStringLiteral("IMPORTO LAVORI SOGGETTO A RIBASSO"));
        importo(riga, contratto, c.importoLavori);
    }
    spool.LineaOrizzontale(riga + 2, 6, g.c, 1);
    riga += 3.5;
    EtichettaPuntata(spool, riga, 50, QStringLiteral("RIBASSO AGGIUDICAZIONE  "));
    // The discount prints with five decimals and a percent sign, not in the amount format.
    spool.StampaTesto(riga, contratto, 0, 9, aDestra, normale, formatta(c.misuraRibasso, u"0.00000") + QStringLiteral(" %"));
    riga += 2.5;
    EtichettaPuntata(spool, riga, 50, QStringLiteral("IMPORTO LAVORI RIBASSATO "));
    importo(riga, contratto, c.misuraLavoriNetto);
    riga += 2.5;
    EtichettaPuntata(spool, riga, 50, QStringLiteral("IMPORTO MANODOPERA  "));
    importo(riga, contratto, c.misuraManodopera);
    riga += 2.5;
    EtichettaPuntata(spool, riga, 35, QStringLiteral("ONERI SIC. IN SPESE GENERALI  "));
    importo(riga, sicurezza, c.misuraOnSicSpGen);
    riga += 2.5;
    EtichettaPuntata(spool, riga, 35, QStringLiteral("COSTI SICUREZZA  "));
    importo(riga, sicurezza, c.misuraCostiSicur);
    riga += 1;
    spool.LineaOrizzontale(riga + 1.5, 40, g.x + 10, 1);
    riga += 2.5;
    EtichettaPuntata(spool, riga, 35, QStringLiteral("TOTALE SICUREZZA  "));
    // The total is printed in both columns, as the safety subtotal and as a contract figure.
    const double totaleSicurezza = c.totaleSicurezza(modello);
    importo(riga, sicurezza, totaleSicurezza);
    importo(riga, contratto, totaleSicurezza);
    spool.LineaOrizzontale(riga + 2, 6, g.c, 1);
    riga += 3.5;
    EtichettaPuntata(spool, riga, 50, QStringLiteral("IMPORTO DI CONTRATTO AL NETTO DEL RIBASSO "));
    importo(riga, contratto, c.importoContrattoNetto(modello));
}

// Unless senzaTesta, prints the page number (unless senzaNumero) right-aligned at row g.l + 8, and
// the authority and the works in the left and right thirds. The title and the optional subtitle
// print in every case.
void IntestazionePagina(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                        const IntestazioneDocumento& i) {
    if (!i.senzaTesta) {
        if (!i.senzaNumero)
            spool.StampaTesto(g.l + 8, g.c, 0, 9, aDestra, normale, QStringLiteral("Pagina n. %1").arg(i.pagina));
        // The authority on the left and the object on the right, three rows at most each.
        double riga = 2;
        QString ente = contesto.testiContratto.enteAppaltante;
        spool.StampaParagrafo(3, g.c / 3, riga, 4, ente, SpoolStampa::ModoSinistra, 1);
        // Reset so the object starts on the same row as the authority, whatever the paragraph
        // before did to riga.
        riga = 2;
        QString oggetto = contesto.testiContratto.lavoriDi;
        spool.StampaParagrafo(g.c * 2 / 3, g.c / 3, riga, 4, oggetto, SpoolStampa::ModoDestra, 1);
    }
    spool.StampaTesto(i.rigaTitolo, g.x, 0, i.dimensioneTitolo, alCentro, grassetto, i.titolo);
    if (!i.sottotitolo.isEmpty())
        spool.StampaTesto(i.rigaSottotitolo, g.x, 0, 10, alCentro, i.sottotitoloGrassetto ? grassetto : normale,
                          i.sottotitolo);
}

// Places signatures at a sixth, the middle and five sixths of the width, or only the middle one
// when soloCentro. For example, riga 50 with distanzaRegola 3 puts the caption at 52, the name at
// 54 and the rule at 55; riga then ends at 55.
void BloccoFirme(SpoolStampa& spool, const FirmeDocumento& firme, const GeometriaDocumento& g, double& riga,
                 double distanzaRegola, bool soloCentro) {
    riga += 2;
    const double colonne[3] = {g.c / 6, g.x, g.c * 5 / 6};
    for (int i = soloCentro ? 1 : 0; i < (soloCentro ? 2 : 3); ++i) {
        const auto& firma = firme.firme[static_cast<size_t>(i)];
        spool.StampaCentro(riga, colonne[i], 0, firma.didascalia);
        spool.StampaCentro(riga + 2, colonne[i], 0, firma.nome);
        spool.StampaCentro(riga + distanzaRegola, colonne[i], 0, QStringLiteral("_____________________________"));
    }
    riga += distanzaRegola;
}

void ParagrafiVoce(stampa::ImpaginatoreCorpo& corpo, double colonna, double larghezza, double fondo, const QString& voce,
                   const TestiVoceContabile& testi) {
    // The short description follows the item code in brackets, as in "[A.01] Scavo". The full
    // description follows as a second justified paragraph only when it is present.
    corpo.paragrafo(colonna, larghezza, fondo, QStringLiteral("[") + voce + QStringLiteral("] ") + testi.descRidotta,
                    SpoolStampa::ModoGiustificato);
    if (!testi.descrizione.isEmpty())
        corpo.paragrafo(colonna, larghezza, fondo, testi.descrizione, SpoolStampa::ModoGiustificato);
}

// Each row gives up to three fields, and missing ones are empty: a description, an expression
// printed with commas for dots ("2.5*3" as "2,5*3"), and a partial. The partial prints
// right-aligned at colonnaParziale one row above corpo.riga(), and only when colonnaParziale is
// not negative. The returned quantity comes from all the partials, blank ones included.
double RigheSviluppi(stampa::ImpaginatoreCorpo& corpo, const QList<QStringList>& righe, double colonna,
                     double larghezza, double fondo, double soglia, double colonnaParziale) {
    QStringList parziali;
    parziali.reserve(righe.size());
    for (const QStringList& linea : righe) {
        corpo.seOltre(soglia);
        const QString descrizione = linea.value(0);
        if (!descrizione.trimmed().isEmpty())
            corpo.paragrafo(colonna, larghezza, fondo, descrizione, SpoolStampa::ModoGiustificato);
        QString espressione = linea.value(1);
        if (!espressione.trimmed().isEmpty())
            corpo.espressione(colonna, larghezza, fondo, espressione.replace(u'.', u','));
        const QString parziale = linea.value(2);
        parziali << parziale;
        // A partial that cannot be read as a number prints as 0 after rounding.
        if (colonnaParziale >= 0 && !parziale.trimmed().isEmpty())
            corpo.spool().StampaDestra(corpo.riga() - 1, colonnaParziale, 0,
                                       formatta(parzialeArrotondato(TestoInNumero(parziale).value_or(0)),
                                                modelloQuantitaDocumento));
    }
    return quantitaDaParziali(parziali);
}

// confini_ starts from the layout's column bounds between 4 and g.c; intestazione replaces it with
// the bounds of the printed header.
CorpoDocumento::CorpoDocumento(SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                               const LayoutTabella& layout)
    : spool_(spool), c_(contesto), g_(g), layout_(layout), corpo_(spool, {}, 1), confini_(layout.confini(4, g.c)) {}

void CorpoDocumento::intestazione(double& riga, const IntestazioneDocumento& testata) {
    IntestazionePagina(spool_, c_, g_, testata);
    // The table header starts at row 8.5, under the page heading. Its base row and bounds are kept
    // for chiudiTabella.
    riga = 8.5;
    const auto tabella = stampa::IntestazioneTabella(spool_, layout_, riga, 4, g_.c);
    rigaBase_ = tabella.rigaBase;
    confini_ = tabella.confini;
}

void CorpoDocumento::chiudiTabella(double& riga) { ChiusuraPagina(spool_, c_, layout_, riga, rigaBase_, confini_); }

// With a general discount, the note on gross prices comes first, one row lower. Then come the
// signatures with their rules three rows down, the end of the body and a new page.
void CorpoDocumento::firmeFinali(double& riga) {
    if (c_.ribassoGenerale()) {
        riga += 1;
        NotaPrezziLordi(spool_, c_, riga, b(0));
    }
    BloccoFirme(spool_, c_.firme(), g_, riga, 3);
    corpo_.fine();
    spool_.NuovaPagina();
}

void ChiusuraPagina(SpoolStampa& spool, const ContestoDocumento& contesto, const LayoutTabella& layout, double& riga,
                    double rigaBase, const QList<double>& confini) {
    stampa::ChiusuraTabella(spool, layout, riga, rigaBase, confini);
    // The note goes one row below the closed table at the first bound; with no bounds, value(0)
    // gives 0.
    NotaPrezziLordi(spool, contesto, riga + 1, confini.value(0));
}

void NotaPrezziLordi(SpoolStampa& spool, const ContestoDocumento& contesto, double riga, double confineSinistro) {
    // Without a general discount nothing is printed, so callers need no check of their own.
    if (contesto.ribassoGenerale())
        spool.StampaTesto(riga, confineSinistro + 1, 0, 8, aSinistra, normale,
                          QStringLiteral("(*) N.B. I prezzi indicati sono al lordo del ribasso d'asta e della sicurezza"));
}

} // namespace lvx

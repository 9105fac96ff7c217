#pragma once

#include "documents/ContestoDocumento.h"
#include "documents/MisureContabili.h"
#include "print/ImpaginatoreCorpo.h"
#include "print/LayoutTabella.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace lvx {

class FileIni;

namespace stampa {
class SpoolStampa;
}

// The quantities the documents print: three decimals, no thousands separator.
inline const QString modelloQuantitaDocumento = QStringLiteral("######0.000");

// The furniture the accounting documents share, drawn on the spool in rows and columns of the base font
// (impostaBaseDocumento): the cover with the contract summary, the heading of a body page, the
// signatures and the footnote of the general discount. Each document's generator calls them where its
// pages need them, so every document looks the same at its edges.

struct CopertinaContabile {
    QString titolo;
    QString sottotitolo;       // "" for none
    bool enteLargo = false;    // the contracting authority C columns wide instead of C - 5
    bool aBaseDAppalto = false; // the summary's first line without amount (the summary of the register)
    // What the document adds to the cover after the summary, before the page is turned.
    std::function<void()> aggiunta;
};

// `CopertinaDocumento`: the cover page (frame, authority, titles, object, contractor, contract, summary),
// ending with NuovaPagina and the base font (size 7, plain).
void CopertinaDocumento(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                        const CopertinaContabile& copertina);

// The pieces of the cover that other first pages repeat (the lump-sum valuation's aliquot page): the
// frame with the contracting authority centred in 12 points (C columns wide, or C - 5), and, from the row,
// "OGGETTO DEI LAVORI:", "IMPRESA:" and "CONTRATTO:" each with its text; the row ends past the contract.
void CorniceCopertina(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                      bool enteLargo);
void TestiCopertina(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                    double& riga);

// `RiepilogoContratto`: the contract summary from the row: the works subject to the discount, the
// discount, the discounted works, labour, the two safety items and their total (printed twice, beside
// them and in the contract column), the contract amount net of the discount.
void RiepilogoContratto(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                        double riga, bool aBaseDAppalto = false);

// The layout section of a document, refused with a message naming it when it describes fewer columns
// than the document prints.
Risultato<LayoutTabella> layoutDocumento(const FileIni& ini, const QString& sezione, int colonne);

// The totals the register and the statements carry from a full page: two rows below its last line
// "A   r i p o r t a r e" ending at colonnaEtichetta and the values ending at their columns, one row below
// the next page's heading "R i p o r t o" and the same values, and one row more before the body goes on.
stampa::RiportoPagina RiportoDocumento(double colonnaEtichetta, const QList<double>& colonneValori,
                                       const QString& modello);

// A label followed by dots, from column 10 in 9 points, cut at the width so the dots run up to it.
void EtichettaPuntata(stampa::SpoolStampa& spool, double riga, double larghezza, const QString& etichetta);

// `IntestazionePagina`: "Pagina n. " and the page number, the authority and the object of the works at
// the top, the title and the subtitle. The caller then draws its table header at row 8.5. senzaNumero
// leaves out the page number (the note pages, the summaries); senzaTesta also the authority and object
// (pre-stamped pages).
struct IntestazioneDocumento {
    int pagina = 0;
    QString titolo;
    QString sottotitolo;
    bool senzaNumero = false;
    bool senzaTesta = false;
    double rigaTitolo = 6;
    double rigaSottotitolo = 7.5;
    double dimensioneTitolo = 12;
    bool sottotitoloGrassetto = false;
};
void IntestazionePagina(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                        const IntestazioneDocumento& intestazione);

// `BloccoFirme`: from row + 2, each caption at the row, its signatory two rows below and the rule at
// distanzaRegola below (2.5; 3 in the register, the statements and the summary), centred on C / 6, X and
// C x 5 / 6; soloCentro prints the centre one alone. The row ends on the rule's row.
void BloccoFirme(stampa::SpoolStampa& spool, const FirmeDocumento& firme, const GeometriaDocumento& g, double& riga,
                 double distanzaRegola = 2.5, bool soloCentro = false);

// The detail lines of a measurement (the rows of its "Sviluppi"): before each, a new page when the row
// is past soglia; its description as a justified paragraph and its expression (each "." as ",") from
// colonna, larghezza wide, both going on across pages from fondo; its partial, rounded as the valuation
// rounds it, ending at colonnaParziale on the line's last printed row (a negative column: no partials,
// as in the register summary). Gives the measurement's quantity, the valuation's: the exact sum of the
// partials.
double RigheSviluppi(stampa::ImpaginatoreCorpo& corpo, const QList<QStringList>& righe, double colonna,
                     double larghezza, double fondo, double soglia, double colonnaParziale);

// The item of a register entry or a statement line: "[code] " with the short description, then the
// description, justified paragraphs from the body's row, going on across pages from fondo.
void ParagrafiVoce(stampa::ImpaginatoreCorpo& corpo, double colonna, double larghezza, double fondo, const QString& voce,
                   const TestiVoceContabile& testi);

// The body of a document laid out as a table under each page's heading (the book, the register, the
// statement, the register summary): the paginator, the heading of a body page with the table header at
// row 8.5, and the column boundaries b(0)..b(n) that header leaves. Each document adds its lines.
class CorpoDocumento {
public:
    double b(int i) const { return confini_.value(i); }

protected:
    CorpoDocumento(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, const GeometriaDocumento& g,
                   const LayoutTabella& layout);
    // The page's heading and the table header; the row ends under the header.
    void intestazione(double& riga, const IntestazioneDocumento& testata);
    // The table closed, with the footnote of the general discount (ChiusuraPagina).
    void chiudiTabella(double& riga);
    // The document's end below its last lines: with the general discount the footnote one row down, the
    // signatures (rule three rows below each signatory), the page closed and turned.
    void firmeFinali(double& riga);

    stampa::SpoolStampa& spool_;
    const ContestoDocumento& c_;
    const GeometriaDocumento& g_;
    const LayoutTabella& layout_;
    stampa::ImpaginatoreCorpo corpo_;
    QList<double> confini_;
    double rigaBase_ = 0;
};

// `ChiusuraPagina`: the end of a body page of the register, the statements and the summary, before the
// page is turned (the carried totals are the paginator's): the table closed and, with the general
// discount, the footnote "(*) N.B. ..." one row below it, from the column after the table's left boundary.
void ChiusuraPagina(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, const LayoutTabella& layout,
                    double& riga, double rigaBase, const QList<double>& confini);
// The footnote alone, on the row, with the general discount (nothing otherwise): the last page of a
// document prints it under its totals.
void NotaPrezziLordi(stampa::SpoolStampa& spool, const ContestoDocumento& contesto, double riga, double confineSinistro);

} // namespace lvx

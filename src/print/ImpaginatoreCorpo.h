#pragma once

#include "print/ElencoPagine.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace lvx::stampa {

class SpoolStampa;

// The totals a page carries to the next: on the last row of a full page a label ("A   r i p o r t a r e")
// and the running values, and the same values under the heading of the next page ("R i p o r t o").
struct RiportoPagina {
    struct Valore {
        double colonna = 0; // the value ends at this column
        QString modello;    // its number format
    };
    QString aRiportare = QStringLiteral("A   r i p o r t a r e");
    QString riporto = QStringLiteral("R i p o r t o");
    double colonnaEtichetta = 0;
    bool etichettaADestra = false; // the label ends at colonnaEtichetta instead of starting there
    double righePrimaDiARiportare = 1; // rows below the last line printed
    double righePrimaDelRiporto = 0;   // rows below where the heading leaves the row
    double righeDopoRiporto = 0;       // rows the body moves down past the "Riporto" line (0: it prints on it)
    QList<Valore> valori;
};

// The body of a paginated report: the current row, the page breaks, the page counter and the pages to
// output, the totals carried from page to page, and paragraphs and expressions that go on across pages.
// Every report builds its body on it, so all of them break, number and carry the same way.
//
// A page break closes the page in progress (the "A riportare" line when totals are carried, then the
// page's closing: rules and column rules), starts the next page, numbers it, decides whether it is
// output (a page left out of the list is laid out all the same, so numbering, the flow of texts and the
// carried totals stay right, but writes nothing), draws its heading and the "Riporto" line. Nothing is
// closed or turned before the first break, so a report starts with the row past any threshold and its
// first line breaks onto a page of its own (the cover, when there is one, stays alone on the first
// sheet).
class ImpaginatoreCorpo {
public:
    // What the report draws at a page's edges. Both get the current row and leave it where the body
    // goes on: the heading from row 1 of a new page, the closing from the last row printed.
    struct Pagina {
        std::function<void(double& riga)> testa;
        std::function<void(double& riga)> chiusura;
    };

    // primaPagina: the number given to the first body page.
    ImpaginatoreCorpo(SpoolStampa& spool, ElencoPagine pagine, int primaPagina);

    SpoolStampa& spool() { return spool_; }
    // The current row: the report advances it as it prints.
    double& riga() { return riga_; }
    // The number of the page in progress (primaPagina - 1 before the first).
    int pagina() const { return pagina_; }
    bool paginaInCorso() const { return inCorso_; }
    // Whether the page in progress is output.
    bool paginaStampata() const { return stampata_; }

    // The heading and closing of the pages from the next break on (a report's summaries have their own).
    void setPagina(Pagina pagina) { disegno_ = std::move(pagina); }

    // The carried totals from now on (none: nothing is carried), and their running values, which the
    // report keeps up to date; they are printed when one of them is not 0.
    void setRiporto(std::optional<RiportoPagina> riporto);
    QList<double>& totali() { return totali_; }
    void azzeraTotali();

    // Breaks the page when the current row is past the threshold (always before the first page). True
    // when it broke.
    bool seOltre(double soglia);
    // Closes the page in progress and starts the next. False once the spool has stopped.
    bool interruzione();
    // Closes the page in progress without starting another: the end of a part of the report, whose next
    // part starts with a break onto a page of its own.
    void chiudiPagina();
    // The end of the report: the page in progress is closed, without a carried line, and the output of
    // pages is on again.
    void fine();

    // A paragraph (StampaSpool's modes) from the current row between two columns, breaking the page and
    // going on from the body's first row whenever it reaches the bottom row.
    void paragrafo(double colonna, double larghezza, double rigaFondo, QString testo, int modo);
    // A measurement expression, likewise.
    void espressione(double colonna, double larghezza, double rigaFondo, QString testo);

private:
    bool riportiDaStampare() const;
    void chiudi(bool riportare);
    void stampaRiporto(const QString& etichetta);
    template <class Stampa>
    void continuaSuPagine(double rigaFondo, QString& testo, Stampa stampa);

    SpoolStampa& spool_;
    ElencoPagine pagine_;
    Pagina disegno_;
    std::optional<RiportoPagina> riporto_;
    QList<double> totali_;
    double riga_ = 1000;
    int pagina_;
    bool inCorso_ = false;  // a page has its heading and waits for its closing
    bool voltare_ = false;  // the spool's current page holds this body's pages: the next break turns it
    bool stampata_ = true;
};

} // namespace lvx::stampa

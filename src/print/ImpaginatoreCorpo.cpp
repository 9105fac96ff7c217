/*
 * Drives the pagination of a report body over the spool: seOltre and interruzione close the page
 * in progress and open the next, paragrafo and espressione keep printing a text across breaks, and
 * fine ends the report. The current row, the page counter, the output flag and the carried totals
 * live in the object and are shared by every call. voltare_ stays false until the first break, so
 * that break opens a page without turning the spool's current one.
 */
#include "print/ImpaginatoreCorpo.h"

#include "input/Numeri.h"
#include "print/SpoolStampa.h"

namespace lvx::stampa {

// pagina_ starts one below primaPagina so that the increment in the first interruzione numbers
// that page primaPagina.
ImpaginatoreCorpo::ImpaginatoreCorpo(SpoolStampa& spool, ElencoPagine pagine, int primaPagina)
    : spool_(spool), pagine_(std::move(pagine)), pagina_(primaPagina - 1) {}

void ImpaginatoreCorpo::setRiporto(std::optional<RiportoPagina> riporto) {
    riporto_ = std::move(riporto);
    // One running total per carried value, all zero: two values give {0, 0}, and no riporto gives
    // an empty list.
    totali_.fill(0, riporto_ ? riporto_->valori.size() : 0);
}

void ImpaginatoreCorpo::azzeraTotali() { totali_.fill(0); }

// Even with a riporto set, totals that are all zero print neither the "A riportare" nor the
// "Riporto" line.
bool ImpaginatoreCorpo::riportiDaStampare() const {
    if (!riporto_)
        return false;
    for (const double t : totali_)
        if (t != 0)
            return true;
    return false;
}

void ImpaginatoreCorpo::stampaRiporto(const QString& etichetta) {
    if (riporto_->etichettaADestra)
        spool_.StampaDestra(riga_, riporto_->colonnaEtichetta, 0, etichetta);
    else
        spool_.StampaSinistra(riga_, riporto_->colonnaEtichetta, 0, etichetta);
    for (qsizetype i = 0; i < riporto_->valori.size(); ++i)
        spool_.StampaDestra(riga_, riporto_->valori[i].colonna, 0, formatta(totali_[i], riporto_->valori[i].modello));
}

bool ImpaginatoreCorpo::seOltre(double soglia) {
    if (riga_ <= soglia)
        return false;
    interruzione();
    return true;
}

void ImpaginatoreCorpo::chiudiPagina() { chiudi(true); }

// With riportare false the "A riportare" line is skipped (fine uses this); with no page in
// progress nothing happens, so a second close is harmless.
void ImpaginatoreCorpo::chiudi(bool riportare) {
    if (!inCorso_)
        return;
    if (riportare && riportiDaStampare()) {
        riga_ += riporto_->righePrimaDiARiportare;
        stampaRiporto(riporto_->aRiportare);
    }
    if (disegno_.chiusura)
        disegno_.chiusura(riga_);
    inCorso_ = false;
}

bool ImpaginatoreCorpo::interruzione() {
    // The old page is closed first, so its carried line and closing are drawn on it before the
    // spool turns.
    chiudiPagina();
    // The page is turned with the output of the page it closes: a page left out was never begun.
    if (voltare_ && !spool_.NuovaPagina())
        return false;
    voltare_ = true;
    inCorso_ = true;
    ++pagina_;
    // A page outside the list is still laid out, with output switched off, so rows and totals
    // advance as if it were printed.
    stampata_ = pagine_.contiene(pagina_);
    spool_.setUscitaPagina(stampata_);
    riga_ = 1;
    if (disegno_.testa)
        disegno_.testa(riga_);
    if (riportiDaStampare()) {
        riga_ += riporto_->righePrimaDelRiporto;
        stampaRiporto(riporto_->riporto);
        riga_ += riporto_->righeDopoRiporto;
    }
    // False when the spool reports an error, which ends the loops of seOltre's callers and
    // continuaSuPagine.
    return !spool_.errore();
}

void ImpaginatoreCorpo::fine() {
    // Nothing follows the last page: its totals are not carried anywhere.
    chiudi(false);
    // Output is switched back on, so whatever follows the body is written whatever the last page
    // was.
    spool_.setUscitaPagina(true);
    stampata_ = true;
}

template <class Stampa>
void ImpaginatoreCorpo::continuaSuPagine(double rigaFondo, QString& testo, Stampa stampa) {
    // Each pass prints what fits; the stampa callback leaves the unprinted rest in testo.
    for (;;) {
        const QString prima = testo;
        const double rigaPrima = riga_;
        stampa(testo);
        if (testo.isEmpty())
            return;
        // A page whose body has no room for a single line cannot take the rest either: it is dropped
        // rather than turning pages for ever.
        const bool fermo = riga_ == rigaPrima && testo == prima;
        // The loop stops only when nothing moved and the row was not past the bottom. With
        // rigaPrima 5, rigaFondo 60 and nothing printed it stops; with rigaPrima 61 it breaks the
        // page and tries again, since a fresh page may have room.
        if (fermo && rigaPrima <= rigaFondo)
            return;
        if (!interruzione())
            return;
    }
}

void ImpaginatoreCorpo::paragrafo(double colonna, double larghezza, double rigaFondo, QString testo, int modo) {
    continuaSuPagine(rigaFondo, testo, [&](QString& resto) {
        spool_.StampaParagrafo(colonna, larghezza, riga_, rigaFondo, resto, modo, 1);
    });
}

void ImpaginatoreCorpo::espressione(double colonna, double larghezza, double rigaFondo, QString testo) {
    continuaSuPagine(rigaFondo, testo, [&](QString& resto) {
        spool_.StampaEspressione(colonna, larghezza, riga_, rigaFondo, resto);
    });
}

} // namespace lvx::stampa

/*
 * Draws the top and bottom of a table page through the spool's operations. IntestazioneTabella
 * prints the title, headings and header rules, and returns the column boundaries and the base row.
 * The generator keeps these and later hands them to ChiusuraTabella, which draws the column rules
 * down to the last printed row and adds the closing line.
 */
#include "print/TabellaStampa.h"

#include "print/SpoolStampa.h"

#include <algorithm>

namespace lvx::stampa {

IntestazioneStampata IntestazioneTabella(SpoolStampa& spool, const LayoutTabella& layout, double& riga,
                                         double colonnaSinistra, double colonnaDestra) {
    IntestazioneStampata risultato;
    if (!layout.titolo.isEmpty()) {
        // Size and bold are saved so that the title's 11-point bold does not carry into the table;
        // both setters write records, so restoring them writes records too.
        const double dimensione = spool.carattere().dimensione;
        const bool grassetto = spool.carattere().grassetto;
        spool.ImpostaDimensione(11);
        spool.ImpostaGrassetto(true);
        riga += 2;
        // The paragraph advances its own copy of the row, while riga moves only by fixed steps:
        // from 5 to 7 before the title, to 8 if the title wraps, then one more below.
        double rigaTitolo = riga;
        QString testo = layout.titolo;
        spool.StampaParagrafo(colonnaSinistra, colonnaDestra - colonnaSinistra, rigaTitolo, 1000, testo,
                              SpoolStampa::ModoGiustificato, 1);
        // ContaRighe consumes its text, hence a second copy of the title.
        QString daContare = layout.titolo;
        if (spool.ContaRighe(colonnaDestra - colonnaSinistra, daContare) > 1)
            riga += 1;
        spool.ImpostaDimensione(dimensione);
        spool.ImpostaGrassetto(grassetto);
    }
    riga += 1;
    risultato.confini = layout.confini(colonnaSinistra, colonnaDestra);
    risultato.allineamenti = layout.allineamenti;
    const QList<double>& b = risultato.confini;
    for (const LayoutTabella::Titolo& t : layout.titoli)
        spool.StampaCentro(riga + t.riga, (b[t.primo] + b[t.ultimo]) / 2, 0, t.testo);
    risultato.rigaBase = riga;
    // Starting at 0, the maximum picks the lowest rule; with rules at offsets 0 and 2 from row 8,
    // riga ends at 10.
    double rigaRegole = 0;
    for (const LayoutTabella::Linea& l : layout.linee) {
        spool.LineaOrizzontale(riga + l.riga, b[l.primo], b[l.ultimo], l.spessore);
        rigaRegole = std::max(rigaRegole, riga + l.riga);
    }
    riga = rigaRegole;
    return risultato;
}

void ChiusuraTabella(SpoolStampa& spool, const LayoutTabella& layout, double& riga, double rigaBase,
                     const QList<double>& confini) {
    // The closing line goes half a row below the row after the last printed one, and the vertical
    // rules end there too.
    riga += 1;
    for (const LayoutTabella::Verticale& v : layout.verticali)
        if (v.indice < confini.size())
            spool.LineaVerticale(confini[v.indice], rigaBase + v.riga, riga + 0.5, v.spessore);
    if (!layout.linee.isEmpty()) {
        // The first header rule gives the closing line its span and thickness.
        const LayoutTabella::Linea& chiusura = layout.linee.first();
        if (chiusura.primo < confini.size() && chiusura.ultimo < confini.size())
            spool.LineaOrizzontale(riga + 0.5, confini[chiusura.primo], confini[chiusura.ultimo], chiusura.spessore);
    }
}

} // namespace lvx::stampa

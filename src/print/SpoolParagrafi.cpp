// The layout helpers of the spool: paragraphs, line counts and measurement expressions. All three take
// their lines from DivisioneRighe, measured in the spool's current font.
#include "print/DivisioneRighe.h"
#include "print/SpoolStampa.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lvx::stampa {

namespace {

// The justification counts whole twips, as the layout always did: widths are rounded before the
// integer division (to the even neighbour on a tie).
long twipInteri(double twip) {
    return std::lrint(twip);
}

// The scan that spreads the extra blanks stops after this many characters in all, whatever is left.
constexpr int passiGiustificazione = 1000;

} // namespace

void SpoolStampa::StampaParagrafo(double colonnaSinistra, double larghezza, double& riga, double rigaFondo,
                                  QString& testo, int modo, double passo) {
    if (passo == 0)
        passo = 1;
    DivisioneRighe righe(testo, larghezza * unitaColonna_, carattere_, separatoriParole);
    while (!(riga > rigaFondo)) {
        const auto r = righe.prossimaCodificata();
        if (!r) {
            testo.clear();
            return;
        }
        stampaRiga(r->testo, r->ultima, colonnaSinistra, larghezza, riga, modo);
        riga += passo;
    }
    testo = righe.resto();
}

int SpoolStampa::ContaRighe(double larghezza, QString& testo) const {
    DivisioneRighe righe(testo, larghezza * unitaColonna_, carattere_, separatoriParole);
    int conteggio = 0;
    while (righe.prossimaCodificata())
        ++conteggio;
    testo.clear();
    return conteggio;
}

void SpoolStampa::StampaEspressione(double colonnaSinistra, double larghezza, double& riga, double rigaFondo,
                                    QString& testo) {
    DivisioneRighe righe(testo, larghezza * unitaColonna_, carattere_, separatoriEspressione);
    while (!(riga > rigaFondo)) {
        const auto r = righe.prossimaCodificata();
        if (!r) {
            testo.clear();
            return;
        }
        scriviTesto(codiceSinistra, riga, colonnaSinistra, 0, r->testo);
        riga += 1;
    }
    testo = righe.resto();
}

// The lines are written as they were measured, in the code page of the page file.
void SpoolStampa::stampaRiga(QByteArrayView testo, bool ultima, double colonnaSinistra, double larghezza,
                             double riga, int modo) {
    switch (modo) {
    case ModoDestra:
        scriviTesto(codiceDestra, riga, colonnaSinistra + larghezza - 1, 0, testo);
        break;
    case ModoCentro:
        scriviTesto(codiceCentro, riga, colonnaSinistra + larghezza / 2, 0, testo);
        break;
    case ModoGiustificato:
        if (!ultima) {
            stampaGiustificata(testo, colonnaSinistra, larghezza, riga);
            break;
        }
        [[fallthrough]];
    default:
        scriviTesto(codiceSinistra, riga, colonnaSinistra, 0, testo);
        break;
    }
}

// A justified line: blanks are added one at a time, scanning the line over and over from its start, after
// a blank met when some other character has been met since the last addition (the first blank of the
// line qualifies, so a paragraph's indent takes the first one), until the line is as wide as the
// column allows. The words before the last are then printed from the left margin and the last word is
// right-aligned on the right margin, so the line ends flush with it.
void SpoolStampa::stampaGiustificata(QByteArrayView testo, double colonnaSinistra, double larghezza,
                                     double riga) {
    while (testo.endsWith(' '))
        testo.chop(1);
    const metriche::LarghezzeStile misura(carattere_.famiglia(), carattere_.stile());
    const long blank = twipInteri(carattere_.larghezzaUnita(misura(' ')));
    long aggiunte = blank > 0 ? (twipInteri(larghezza * unitaColonna_) -
                                 twipInteri(carattere_.larghezzaUnita(misura.somma(testo)))) /
                                    blank
                              : 0;
    // The line with room for every blank the scan can add (one per step at most), the blanks inserted
    // in place.
    giustificata_.resize(testo.size() + std::min<long>(std::max(aggiunte, 0L), passiGiustificazione));
    char* const linea = giustificata_.data();
    if (!testo.isEmpty())
        std::memcpy(linea, testo.data(), testo.size());
    qsizetype lunghezza = testo.size();
    bool qualifica = true;
    qsizetype i = 0;
    for (int passi = 0; aggiunte > 0 && passi < passiGiustificazione && lunghezza > 0; ++passi, ++i) {
        if (i >= lunghezza)
            i = 0;
        if (linea[i] != ' ') {
            qualifica = true;
        } else if (qualifica) {
            std::memmove(linea + i + 2, linea + i + 1, lunghezza - i - 1);
            linea[i + 1] = ' ';
            ++lunghezza;
            --aggiunte;
            qualifica = false;
        }
    }
    const QByteArrayView giustificata(linea, lunghezza);
    const qsizetype ultimoBlank = giustificata.lastIndexOf(' ');
    const QByteArrayView parole = giustificata.first(ultimoBlank + 1);
    const QByteArrayView ultimaParola = giustificata.sliced(ultimoBlank + 1);
    if (!parole.isEmpty())
        scriviTesto(codiceSinistra, riga, colonnaSinistra, 0, parole);
    if (!ultimaParola.isEmpty())
        scriviTesto(codiceDestra, riga, colonnaSinistra + larghezza, 0, ultimaParola);
}

} // namespace lvx::stampa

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

// Spreads `aggiunte` blanks over a line that does not end with a blank, as the justification rule
// says: the line is scanned over and over from its start, one character a step, and a blank is added
// after a blank met when some other character has been met since the last addition (the first blank
// of the line qualifies, so a paragraph's indent takes the first one), until the blanks are all added
// or the steps are used up. A justified line lacks only a few blanks, so the scan usually ends within
// its first words. Writes the line with its blanks in `uscita` and returns where its last blank is (-1
// when it has none).
qsizetype spargiBlank(QByteArrayView riga, long aggiunte, QByteArray& uscita) {
    // Room for every blank the scan can add (one per step at most); the blanks are inserted in place.
    uscita.resize(riga.size() + std::min<long>(std::max(aggiunte, 0L), passiGiustificazione));
    char* const linea = uscita.data();
    if (!riga.isEmpty())
        std::memcpy(linea, riga.data(), riga.size());
    qsizetype lunghezza = riga.size();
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
    uscita.resize(lunghezza);
    return QByteArrayView(linea, lunghezza).lastIndexOf(' ');
}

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
        stampaRiga(*r, colonnaSinistra, larghezza, riga, modo);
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
void SpoolStampa::stampaRiga(const RigaCodificata& r, double colonnaSinistra, double larghezza, double riga,
                             int modo) {
    switch (modo) {
    case ModoDestra:
        scriviTesto(codiceDestra, riga, colonnaSinistra + larghezza - 1, 0, r.testo);
        break;
    case ModoCentro:
        scriviTesto(codiceCentro, riga, colonnaSinistra + larghezza / 2, 0, r.testo);
        break;
    case ModoGiustificato:
        if (!r.ultima) {
            stampaGiustificata(r.testo, r.unita, colonnaSinistra, larghezza, riga);
            break;
        }
        [[fallthrough]];
    default:
        scriviTesto(codiceSinistra, riga, colonnaSinistra, 0, r.testo);
        break;
    }
}

// A justified line: blanks are spread over it (spargiBlank) until it is as wide as the column allows.
// The words before the last are then printed from the left margin and the last word is right-aligned
// on the right margin, so the line ends flush with it.
void SpoolStampa::stampaGiustificata(QByteArrayView testo, qint64 unita, double colonnaSinistra,
                                     double larghezza, double riga) {
    const metriche::LarghezzeStile misura(carattere_.famiglia(), carattere_.stile());
    while (testo.endsWith(' ')) {
        testo.chop(1);
        unita -= misura(' ');
    }
    const long blank = twipInteri(carattere_.larghezzaUnita(misura(' ')));
    const long aggiunte =
        blank > 0
            ? (twipInteri(larghezza * unitaColonna_) - twipInteri(carattere_.larghezzaUnita(unita))) / blank
            : 0;
    const qsizetype ultimoBlank = spargiBlank(testo, aggiunte, giustificata_);
    const QByteArrayView giustificata = giustificata_;
    const QByteArrayView parole = giustificata.first(ultimoBlank + 1);
    const QByteArrayView ultimaParola = giustificata.sliced(ultimoBlank + 1);
    if (!parole.isEmpty())
        scriviTesto(codiceSinistra, riga, colonnaSinistra, 0, parole);
    if (!ultimaParola.isEmpty())
        scriviTesto(codiceDestra, riga, colonnaSinistra + larghezza, 0, ultimaParola);
}

} // namespace lvx::stampa

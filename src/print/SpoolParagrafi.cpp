// The layout helpers of the spool: paragraphs, line counts and measurement expressions. All three take
// their lines from DivisioneRighe, measured in the spool's current font.
#include "print/DivisioneRighe.h"
#include "print/SpoolStampa.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QVarLengthArray>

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
// after a blank met when some other character has been met since the last addition, until the blanks
// are all added or the steps are used up. Every run of blanks is preceded by another character, also
// when the scan starts again (the line's last character is not a blank), so each pass adds one blank
// to each run in turn: the passes are counted run by run instead of character by character, and the
// result is the same. Writes the line with its blanks in `uscita` and returns where its last blank is
// (-1 when it has none).
qsizetype spargiBlank(QByteArrayView riga, long aggiunte, QByteArray& uscita) {
    struct Tratto {
        qsizetype inizio, lunghezza;
        bool blank;
        qsizetype aggiunti = 0;
    };
    QVarLengthArray<Tratto, 64> tratti;
    bool conBlank = false;
    for (qsizetype i = 0; i < riga.size();) {
        const bool blank = riga[i] == ' ';
        qsizetype j = i + 1;
        while (j < riga.size() && (riga[j] == ' ') == blank)
            ++j;
        tratti.append({i, j - i, blank});
        conBlank = conBlank || blank;
        i = j;
    }
    qsizetype passi = 0;
    qsizetype totaleAggiunti = 0;
    for (bool finito = aggiunte <= 0 || !conBlank; !finito;) {
        for (Tratto& t : tratti) {
            if (!t.blank) {
                passi += t.lunghezza;
            } else {
                if (passi >= passiGiustificazione) {
                    finito = true;
                    break;
                }
                // The run's first blank takes one more right after it; the scan then goes over the
                // rest of the run, the blanks added before included.
                ++t.aggiunti;
                ++totaleAggiunti;
                if (--aggiunte == 0) {
                    finito = true;
                    break;
                }
                passi += t.lunghezza + t.aggiunti;
            }
            if (passi >= passiGiustificazione) {
                finito = true;
                break;
            }
        }
    }
    uscita.resize(riga.size() + totaleAggiunti);
    char* p = uscita.data();
    qsizetype ultimoBlank = -1;
    for (const Tratto& t : tratti) {
        if (t.blank) {
            std::memset(p, ' ', t.lunghezza + t.aggiunti);
            p += t.lunghezza + t.aggiunti;
            ultimoBlank = p - uscita.constData() - 1;
        } else {
            std::memcpy(p, riga.data() + t.inizio, t.lunghezza);
            p += t.lunghezza;
        }
    }
    return ultimoBlank;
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
        blank > 0 ? (twipInteri(larghezza * unitaColonna_) - twipInteri(carattere_.larghezzaUnita(unita))) / blank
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

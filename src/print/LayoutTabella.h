#pragma once

#include "base/Risultato.h"

#include <QList>
#include <QString>

namespace lvx {

class FileIni;

// The layout of a report table as its section of the settings file describes it: columns with their
// relative widths and alignments, heading entries, header rules and vertical column rules. Boundary
// indexes run from 0 (left edge of column 0) to the column count (right edge of the last column).
struct LayoutTabella {
    struct Titolo {
        double riga = 0; // row offset
        int primo = 0, ultimo = 0;
        QString testo;
    };
    struct Linea {
        double riga = 0;
        int primo = 0, ultimo = 0;
        double spessore = 0;
    };
    struct Verticale {
        double riga = 0; // offset below the header's base row
        int indice = 0;
        double spessore = 0;
    };

    QString sezione;
    QString titolo;                 // empty: no title
    QList<int> allineamenti;        // per column: 0 left, 1 right, 2 centred
    QList<int> larghezze;           // relative widths
    QList<Titolo> titoli;
    QList<Linea> linee;             // header rules; the first one also closes the table
    QList<Verticale> verticali;

    int colonne() const { return static_cast<int>(larghezze.size()); }
    // The n + 1 column boundaries scaled between two page columns.
    QList<double> confini(double sinistra, double destra) const;
};

// Reads and checks a layout section. A missing section or a missing or invalid key refuses the report
// with an error whose message names the section and the key.
Risultato<LayoutTabella> leggiLayoutTabella(const FileIni& ini, const QString& sezione);

// The layout a report uses: the user's settings file first, else the default settings file shipped with
// the program, so a report added after the user's file was made still finds its layout.
Risultato<LayoutTabella> layoutPerStampa(const FileIni& ini, const QString& sezione);

// The leading number of a positional field ("  1.5" is 1,5; a field not beginning with a number is 0).
double numeroIniziale(const QString& campo);

} // namespace lvx

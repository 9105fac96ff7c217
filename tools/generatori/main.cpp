// lvx-genera-epu PERCORSO [VOCI] [SEME]: writes a synthetic price-list archive for tests, benchmarks and
// samples.
#include "generatori/GeneratoreElenco.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

// Parses PERCORSO and the optional VOCI and SEME, fills an OpzioniElenco, calls generaElenco and
// prints the returned summary counts. Exit code 2 means bad usage: one to three arguments are
// required, and a count or seed that does not parse or fewer than one item is rejected. Code 1
// means generation failed with the reported error number and description, and 0 means success.
// Options not given keep OpzioniElenco's own values.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream out(stdout), err(stderr);
    if (a.size() < 2 || a.size() > 4) {
        err << "Uso: lvx-genera-epu PERCORSO [VOCI] [SEME]\n";
        return 2;
    }
    lvx::generatori::OpzioniElenco opzioni;
    bool ok = true;
    if (a.size() > 2)
        opzioni.voci = a[2].toInt(&ok);
    if (ok && a.size() > 3)
        opzioni.seme = a[3].toUInt(&ok);
    if (!ok || opzioni.voci < 1) {
        err << "Numero di voci o seme non valido.\n";
        return 2;
    }
    const auto generato = lvx::generatori::generaElenco(a[1], opzioni);
    if (!generato) {
        err << "Errore " << generato.errore().numero << ": " << generato.errore().descrizione << "\n";
        return 1;
    }
    const lvx::generatori::RiepilogoElenco& r = *generato;
    out << a[1] << ": " << r.sezioni << " sezioni, " << r.capitoli << " capitoli, " << r.famiglie << " famiglie, "
        << r.voci << " voci\n";
    return 0;
}

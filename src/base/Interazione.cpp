/*
 * Builds the texts of the error box and status bar from an Errore or a message, and the fixed
 * order of MostraErrore on top of the pure virtual calls; Attesa pairs InizioAttesa with
 * FineAttesa.
 */
#include "base/Interazione.h"

namespace lvx {

QString Interazione::testoErrore(const Errore& errore) {
    return QStringLiteral("The following Error occurred:\n\n%1\nNumber: %2").arg(errore.descrizione).arg(errore.numero);
}

QString Interazione::testoStato(const QString& testo, bool attesa) {
    if (testo.isEmpty())
        return QStringLiteral("Pronto");
    return attesa ? testo + QStringLiteral(", Prego attendere...") : testo;
}

void Interazione::MostraErrore(const Errore& errore) {
    // The status is reset before the box appears, so a waiting text does not stay behind it.
    MostraStato(QString(), false);
    beep();
    messaggio(testoErrore(errore), Icona::Errore);
}

Attesa::Attesa(Interazione& interazione, const QString& testo) : interazione_(interazione) {
    interazione_.InizioAttesa();
    interazione_.MostraStato(testo, true);
}

Attesa::~Attesa() {
    interazione_.MostraStato(QString(), false);
    interazione_.FineAttesa();
}

} // namespace lvx

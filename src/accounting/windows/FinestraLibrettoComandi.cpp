// FinestraLibretto: the commands on the measurement shown and on its book (save, delete, recalculate,
// duplicate, first free number) and the hand-over from the accounting browser. The window's building and
// its boxes' behaviour are in FinestraLibretto.cpp.
#include "accounting/windows/FinestraLibretto.h"

#include "base/Interazione.h"
#include "input/ModelloGriglia.h"
#include "input/Numeri.h"
#include "input/windows/CampiFinestra.h"
#include "input/windows/GrigliaModifica.h"

#include <QPushButton>
#include <QScopedValueRollback>
#include <QWidget>

namespace lvx {

namespace cm = caselleMisura;

// Saves with the question, after committing any value still open in the grid's editor so it
// counts. The checks repeat those of scrivi so that the question is never asked when nothing can
// be stored: without a job, with a read-only job or with no measurement shown the result is
// Fallito without a message, and an item without an offered price gives the warning and Fallito.
// No gives Rinunciato and leaves the changes and the modified state as they are.
FinestraLibretto::Esito FinestraLibretto::Memorizza() {
    griglia_->confermaEditor();
    if (!stato_.DbLavoro || stato_.DbLavoro->solaLettura() || !mostrata_)
        return Esito::Fallito;
    if (!voce_ || !voce_->prezzi.offerto) {
        interazione_.messaggio(testiLibretti::prezzoNonOfferto, Interazione::Icona::Avviso);
        return Esito::Fallito;
    }
    if (!interazione_.domanda(testiLibretti::domandaMemorizza))
        return Esito::Rinunciato;
    return scrivi();
}

FinestraLibretto::Esito FinestraLibretto::scrivi() {
    if (!stato_.DbLavoro || stato_.DbLavoro->solaLettura() || !mostrata_)
        return Esito::Fallito;
    if (!voce_ || !voce_->prezzi.offerto) {
        interazione_.messaggio(testiLibretti::prezzoNonOfferto, Interazione::Icona::Avviso);
        return Esito::Fallito;
    }
    // What is shown is saved under the key it was loaded with, whatever the key boxes hold meanwhile.
    QStringList t = testi();
    t[cm::Libretto] = QString::number(mostrata_->first);
    t[cm::Misura] = QString::number(mostrata_->second);
    // The Attesa lives only inside the lambda, so the wait indicator is gone before an error is
    // shown.
    const auto scritto = [&] {
        Attesa attesa(interazione_, QStringLiteral("Memorizzazione della misura"));
        return legame_.ScriviRecord(*stato_.DbLavoro, t);
    }();
    if (!scritto) {
        interazione_.MostraErrore(scritto.errore());
        return Esito::Fallito;
    }
    // Kept as the date of the last measurement saved from this window.
    ultimaData_ = t[cm::DataMisura];
    // The lines as stored: the empty ones at the end gone.
    {
        // The rollback gives caricamento_ back its earlier value when the block ends, even if
        // caricaRighe throws.
        const QScopedValueRollback carica(caricamento_, true);
        modello_->caricaRighe(righeDaSviluppi(t[cm::Sviluppi]));
    }
    // The modified flags are cleared only after the reload, and the totals are recomputed from the
    // lines just reloaded.
    modello_->impostaModificato(false);
    modificato_ = false;
    calcolaTotali();
    aggiornaPulsanti();
    return Esito::Salvato;
}

bool FinestraLibretto::lasciaMisura() {
    griglia_->confermaEditor();
    if (!modificato())
        return true;
    // The question comes first, so that No always lets a measurement go, even one that could not be
    // stored as it stands (an item without an offered price).
    if (!interazione_.domanda(testiLibretti::domandaMemorizza)) {
        // Both flags are cleared, so modificato() is false until the next edit, and the caller
        // goes on as if the measurement had been saved.
        modificato_ = false;
        modello_->impostaModificato(false);
        return true;
    }
    // True only for Salvato: a failed save keeps the measurement and its changes, and callers such
    // as consegna and primoNumeroUtile then stop.
    return scrivi() == Esito::Salvato;
}

void FinestraLibretto::Elimina() {
    griglia_->confermaEditor();
    // Beeps without a job, without a measurement shown, or when the binder does not allow
    // deleting.
    if (!stato_.DbLavoro || !mostrata_ || !legame_.eliminaAbilitato()) {
        interazione_.beep();
        return;
    }
    if (!interazione_.domanda(testiLibretti::domandaElimina))
        return;
    // As in scrivi, the record is deleted under the key it was loaded with, not under what the key
    // boxes hold.
    QStringList t = testi();
    t[cm::Libretto] = QString::number(mostrata_->first);
    t[cm::Misura] = QString::number(mostrata_->second);
    const auto eliminata = legame_.CancellaRecord(*stato_.DbLavoro, t);
    if (!eliminata) {
        if (eliminata.errore().numero == LegameRecord::erroreChiaveVuota)
            interazione_.beep();
        else
            interazione_.MostraErrore(eliminata.errore());
        return;
    }
    // After a delete the boxes are emptied and the focus goes back to the book box for a new key.
    svuota();
    aggiornaPulsanti();
    caselle_[cm::Libretto]->setFocus();
}

void FinestraLibretto::Ricalcola() {
    if (!stato_.DbLavoro)
        return;
    // Takes the book from the key box, not from the measurement shown. Text that leadiNumero
    // cannot read counts 0, so an empty box, "0" or "-2" only beeps.
    const int libretto = static_cast<int>(leggiNumero(GestoreCampi::testo(caselle_[cm::Libretto])).value_or(0));
    if (libretto <= 0) {
        interazione_.beep();
        return;
    }
    if (!interazione_.domanda(testiLibretti::domandaRicalcolo(libretto)))
        return;
    const auto esito = [&] {
        Attesa attesa(interazione_, QStringLiteral("Ricalcolo del libretto"));
        return RicalcolaLibretto(*stato_.DbLavoro, tipo_, libretto, stato_.formati);
    }();
    if (!esito) {
        interazione_.MostraErrore(esito.errore());
        return;
    }
    // The recalculation succeeded; items it could not find are listed in a warning.
    if (!esito->vociMancanti.isEmpty())
        interazione_.messaggio(messaggioVociMancanti(esito->vociMancanti), Interazione::Icona::Avviso);
}

void FinestraLibretto::DuplicaMisure() {
    if (!stato_.DbLavoro)
        return;
    // Goes on only when the first two questions are answered yes and the third no.
    if (!interazione_.domanda(testiLibretti::domandaDuplica1) || !interazione_.domanda(testiLibretti::domandaDuplica2) ||
        interazione_.domanda(testiLibretti::domandaDuplica3))
        return;
    const auto piano = pianoDuplicazione(*stato_.DbLavoro);
    if (!piano) {
        interazione_.MostraErrore(piano.errore());
        return;
    }
    if (!interazione_.domanda(domandaPianoDuplicazione(*piano)))
        return;
    const auto copiate = [&] {
        Attesa attesa(interazione_, QStringLiteral("Duplicazione delle misure"));
        return lvx::DuplicaMisure(*stato_.DbLavoro, piano->libretto);
    }();
    if (!copiate) {
        interazione_.MostraErrore(copiate.errore());
        return;
    }
    // The book that piano->libretto is copied into is the next number: for a plan on book 3 the
    // message reports the copies into book 4.
    interazione_.messaggio(messaggioDuplicazione(*copiate, piano->libretto + 1));
}

void FinestraLibretto::primoNumeroUtile() {
    if (!stato_.DbLavoro)
        return;
    const int libretto = static_cast<int>(leggiNumero(GestoreCampi::testo(caselle_[cm::Libretto])).value_or(0));
    // Only book 0, which is also what unreadable text gives, stops here without a sound.
    if (libretto == 0)
        return;
    if (modificato() && !lasciaMisura())
        return;
    const auto primo = lvx::primoNumeroUtile(*stato_.DbLavoro, tipo_, libretto);
    if (!primo) {
        interazione_.MostraErrore(primo.errore());
        return;
    }
    {
        const QScopedValueRollback carica(caricamento_, true);
        // The number is written while caricamento_ is set, and XLetturaDati then loads that
        // measurement.
        GestoreCampi::impostaTesto(caselle_[cm::Misura], QString::number(*primo));
    }
    XLetturaDati();
}

bool FinestraLibretto::consegna(int libretto, qint64 misura) {
    // False leaves the measurement shown and the key boxes untouched.
    if (!lasciaMisura())
        return false;
    {
        const QScopedValueRollback carica(caricamento_, true);
        GestoreCampi::impostaTesto(caselle_[cm::Libretto], QString::number(libretto));
        GestoreCampi::impostaTesto(caselle_[cm::Misura], QString::number(misura));
    }
    XLetturaDati();
    // The focus goes to the date box, ready for editing the measurement just handed over.
    caselle_[cm::DataMisura]->setFocus();
    return true;
}

} // namespace lvx

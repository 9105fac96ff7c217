/*
 * Answers prompts from scripted queues: each method records what it was shown, then pops the front
 * of its queue. An empty queue for a question or an input box adds a non-fatal test failure and
 * returns a refusal, Annulla or nothing, so the logic under test goes on.
 */
#include "support/InterazioneFinta.h"

#include <gtest/gtest.h>

namespace lvx::test {

bool InterazioneFinta::domanda(const QString& testo) {
    domande << testo;
    if (risposte.empty()) {
        // ADD_FAILURE marks the test without stopping it, and false is returned as the answer.
        ADD_FAILURE() << "domanda inattesa: " << testo.toStdString();
        return false;
    }
    const bool r = risposte.front();
    risposte.pop_front();
    return r;
}

Interazione::Risposta InterazioneFinta::domandaAnnullabile(const QString& testo) {
    domande << testo;
    if (risposteAnnullabili.empty()) {
        ADD_FAILURE() << "domanda inattesa: " << testo.toStdString();
        // With no scripted answer, Annulla is returned.
        return Risposta::Annulla;
    }
    const Risposta r = risposteAnnullabili.front();
    risposteAnnullabili.pop_front();
    return r;
}

void InterazioneFinta::messaggio(const QString& testo, Icona icona) {
    messaggi << testo;
    icone << icona;
}

QString InterazioneFinta::ScegliFile(const RichiestaFile& richiesta) {
    richiesteFile << richiesta;
    // An empty queue gives an empty path and no test failure.
    if (file.empty())
        return {};
    const QString r = file.front();
    file.pop_front();
    return r;
}

std::optional<QString> InterazioneFinta::chiediTesto(const QString& testo, const QString&) {
    // Input-box prompts go into domande with the questions; the title is not recorded.
    domande << testo;
    if (testi.empty()) {
        ADD_FAILURE() << "richiesta di testo inattesa: " << testo.toStdString();
        return std::nullopt;
    }
    const std::optional<QString> r = testi.front();
    testi.pop_front();
    return r;
}

} // namespace lvx::test

#pragma once

#include "base/Interazione.h"

#include <QStringList>
#include <deque>
#include <optional>

namespace lvx::test {

// Scripted answers for logic that asks the user: each question pops the next answer, each file dialog
// the next path, each input box the next text (nothing: the user pressed Cancel); what was shown is
// recorded for the test to check, the prompts of the input boxes among the questions.
class InterazioneFinta : public Interazione {
public:
    std::deque<bool> risposte;
    std::deque<Risposta> risposteAnnullabili;
    std::deque<QString> file;
    std::deque<std::optional<QString>> testi;

    QStringList domande;
    QStringList messaggi;
    QList<Icona> icone;
    QList<RichiestaFile> richiesteFile;
    QStringList stati;
    int beep_ = 0;
    int attese = 0;

    bool domanda(const QString& testo) override;
    Risposta domandaAnnullabile(const QString& testo) override;
    void messaggio(const QString& testo, Icona icona) override;
    void beep() override { ++beep_; }
    QString ScegliFile(const RichiestaFile& richiesta) override;
    std::optional<QString> chiediTesto(const QString& testo, const QString& titolo) override;
    void MostraStato(const QString& testo, bool attesa) override { stati << testoStato(testo, attesa); }
    void InizioAttesa() override { ++attese; }
    void FineAttesa() override { --attese; }
};

} // namespace lvx::test

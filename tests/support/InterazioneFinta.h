#pragma once

#include "base/Interazione.h"

#include <QStringList>
#include <deque>

namespace lvx::test {

// Scripted answers for logic that asks the user: each question pops the next answer, each file dialog
// the next path; what was shown is recorded for the test to check.
class InterazioneFinta : public Interazione {
public:
    std::deque<bool> risposte;
    std::deque<Risposta> risposteAnnullabili;
    std::deque<QString> file;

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
    void MostraStato(const QString& testo, bool attesa) override { stati << testoStato(testo, attesa); }
    void InizioAttesa() override { ++attese; }
    void FineAttesa() override { --attese; }
};

} // namespace lvx::test

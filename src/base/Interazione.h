#pragma once

#include "base/Errore.h"

#include <QString>
#include <optional>

namespace lvx {

// What the user is asked for a file.
struct RichiestaFile {
    enum class Modo { Apri, Salva };
    Modo modo = Modo::Apri;
    QString titolo;
    QString filtro; // "Description (*.ext)|*.ext" pairs separated by "|"
    QString cartellaIniziale;
    bool deveEsistere = false;
};

// Questions, messages and waiting, as the program logic needs them. The windows give the real boxes
// and dialogs; tests give scripted answers, so the logic that asks can be tested without a window.
class Interazione {
public:
    enum class Icona { Informazione, Avviso, Errore, Domanda };
    enum class Risposta { Si, No, Annulla };

    virtual ~Interazione() = default;

    // A Yes/No question; true for Yes.
    virtual bool domanda(const QString& testo) = 0;
    // A Yes/No/Cancel question (saving changes before a window closes); closing the box is Cancel.
    virtual Risposta domandaAnnullabile(const QString& testo) = 0;
    virtual void messaggio(const QString& testo, Icona icona = Icona::Informazione) = 0;
    virtual void beep() = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString ScegliFile(const RichiestaFile& richiesta) = 0;
    // A one-line input box with the prompt testo (titolo empty: the program's name); the text typed, ""
    // when confirmed empty, nothing when the user cancelled or closed the box.
    virtual std::optional<QString> chiediTesto(const QString& testo, const QString& titolo = {}) = 0;
    // Status bar panel 1: "Pronto" for an empty text; with attesa the text ends in ", Prego attendere...".
    virtual void MostraStato(const QString& testo, bool attesa) = 0;
    virtual void InizioAttesa() = 0;
    virtual void FineAttesa() = 0;

    // The error box every failure ends with: a beep and the error's description and number.
    void MostraErrore(const Errore& errore);
    static QString testoErrore(const Errore& errore);
    static QString testoStato(const QString& testo, bool attesa);
};

// Shows the wait pointer and the status text for as long as it lives, so that every way out of a long
// operation puts them back.
class Attesa {
public:
    Attesa(Interazione& interazione, const QString& testo);
    ~Attesa();
    Attesa(const Attesa&) = delete;
    Attesa& operator=(const Attesa&) = delete;

private:
    Interazione& interazione_;
};

} // namespace lvx

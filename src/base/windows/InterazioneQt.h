#pragma once

#include "base/Interazione.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace lvx {

// The program's message boxes, file dialogs, status text and wait pointer.
class InterazioneQt : public Interazione {
public:
    // mostraStato receives the full status text for panel 1.
    InterazioneQt(QWidget* finestra, std::function<void(const QString&)> mostraStato);

    bool domanda(const QString& testo) override;
    Risposta domandaAnnullabile(const QString& testo) override;
    void messaggio(const QString& testo, Icona icona) override;
    void beep() override;
    QString ScegliFile(const RichiestaFile& richiesta) override;
    std::optional<QString> chiediTesto(const QString& testo, const QString& titolo) override;
    void MostraStato(const QString& testo, bool attesa) override;
    void InizioAttesa() override;
    void FineAttesa() override;

    // "Computo (*.LVX)|*.lvx" as the dialog's filters; patterns match without regard to case, as they
    // did on the file systems the filters were written for.
    static QStringList filtriDialogo(const QString& filtro);

private:
    QPointer<QWidget> finestra_;
    std::function<void(const QString&)> mostraStato_;
    int attese_ = 0;
};

} // namespace lvx

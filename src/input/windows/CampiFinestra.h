#pragma once

#include "input/CampiInput.h"

#include <QObject>
#include <QValidator>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace lvx {

// `InviaTasto`: a synthetic key press and release (with Shift held when asked) sent to the widget that
// has the focus, as if typed.
void InviaTasto(int tasto, bool maiuscolo);

// The key filter of a box's tag, applied to every edit of a line box, typed or pasted: a refused edit
// beeps and leaves the text as it was; "." becomes "," in numeric boxes. A grid cell editor also takes
// only the listed characters of an "R" tag, upper-cased.
class ValidatoreCampo : public QValidator {
    Q_OBJECT
public:
    enum class Uso { Casella, CellaGriglia };
    ValidatoreCampo(Etichetta etichetta, QObject* parent, Uso uso = Uso::Casella);
    State validate(QString& testo, int& posizione) const override;

private:
    Etichetta etichetta_;
    Uso uso_;
};

// The behaviour shared by every input box: Enter moves on like Tab (except in multi-line boxes), a
// numeric box shows its number readable and turns into plain number text while edited, and leaving a
// box validates it (an invalid box beeps and keeps the focus). The window learns of every box left.
class GestoreCampi : public QObject {
    Q_OBJECT
public:
    explicit GestoreCampi(QObject* parent = nullptr);

    // Installs the behaviour on a QLineEdit or QPlainTextEdit; chiave: a key box (shows plain numbers).
    void aggiungi(QWidget* casella, const Etichetta& etichetta, bool chiave);

    static QString testo(const QWidget* casella);
    static void impostaTesto(QWidget* casella, const QString& testo);

    // `ValidaCampo` on one box: normalises its text, or beeps and gives the focus back when invalid.
    bool valida(QWidget* casella);

Q_SIGNALS:
    void campoEntrato(QWidget* casella);
    void campoLasciato(QWidget* casella);
    void testoModificato(QWidget* casella);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Info {
        Etichetta etichetta;
        bool chiave = false;
    };
    QHash<QWidget*, Info> caselle_;
    bool inValidazione_ = false;
};

// The buttons of a record window, "&Memorizza" (`BtMem`), "&Elimina" (`BtCanc`) and "&Chiudi"
// (`BtUscita`), on a row of their own on the right. They never take the focus from a box, so a click acts
// on what the boxes hold, and Enter never presses them: Enter moves between boxes.
struct PulsantiRecord {
    QPushButton* memorizza;
    QPushButton* elimina;
    QPushButton* chiudi;
    QHBoxLayout* riga;
};
PulsantiRecord creaPulsantiRecord(QWidget* finestra);

// A drop-down list that does not have the focus lets the mouse wheel go past it, so scrolling a window
// never changes the list's choice (and reloads what it filters) by the way; a click gives it the focus.
void ignoraRotellaSenzaFuoco(QWidget* lista);

} // namespace lvx

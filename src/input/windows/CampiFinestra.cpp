/*
 * Connects a window's input boxes to their tags. GestoreCampi keeps each box's tag and key flag,
 * installs itself as the box's event filter and gives line edits a ValidatoreCampo. On focus-in it
 * turns a numeric box's text into its edit form. On focus-out it checks the box with ValidaCampo,
 * then either rewrites the text with NumeroInVista or beeps and takes the focus back. Enter in a
 * single-line box is sent on as Tab. The file also builds the row of record buttons and a filter
 * that keeps the wheel off unfocused lists.
 */
#include "input/windows/CampiFinestra.h"

#include "input/ModelloGriglia.h"
#include "input/TestiCampo.h"
#include "base/Interazione.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace lvx {

void InviaTasto(int tasto, bool maiuscolo) {
    QWidget* destinazione = QApplication::focusWidget();
    if (!destinazione)
        return;
    const Qt::KeyboardModifiers m = maiuscolo ? Qt::ShiftModifier : Qt::NoModifier;
    // Shift+Tab is sent as Key_Backtab, the key Qt's focus chain uses to move backwards.
    const int chiave = tasto == Qt::Key_Tab && maiuscolo ? Qt::Key_Backtab : tasto;
    QKeyEvent premuto(QEvent::KeyPress, chiave, m);
    QKeyEvent rilasciato(QEvent::KeyRelease, chiave, m);
    QApplication::sendEvent(destinazione, &premuto);
    // The press can move the focus, as Tab does, so the release goes to whichever widget holds the
    // focus after it. If nothing holds the focus, no release is sent.
    if (QWidget* ancora = QApplication::focusWidget())
        QApplication::sendEvent(ancora, &rilasciato);
}

ValidatoreCampo::ValidatoreCampo(Etichetta etichetta, QObject* parent, Uso uso)
    : QValidator(parent), etichetta_(std::move(etichetta)), uso_(uso) {}

QValidator::State ValidatoreCampo::validate(QString& testo, int& posizione) const {
    Q_UNUSED(posizione)
    const auto ammesso = uso_ == Uso::CellaGriglia ? testoAmmessoInGriglia(etichetta_, testo) : testoAmmesso(etichetta_, testo);
    if (!ammesso) {
        QApplication::beep();
        return Invalid;
    }
    // The accepted text can differ from what was typed, so the box shows the form the tag's rule
    // returns.
    testo = *ammesso;
    return Acceptable;
}

GestoreCampi::GestoreCampi(QObject* parent) : QObject(parent) {}

void GestoreCampi::aggiungi(QWidget* casella, const Etichetta& etichetta, bool chiave) {
    caselle_.insert(casella, {etichetta, chiave});
    casella->installEventFilter(this);
    if (auto* riga = qobject_cast<QLineEdit*>(casella)) {
        // The validator is a child of the line edit, which owns it and deletes it with itself.
        riga->setValidator(new ValidatoreCampo(etichetta, riga));
        connect(riga, &QLineEdit::textEdited, this, [this, casella] { Q_EMIT testoModificato(casella); });
    } else if (auto* testo = qobject_cast<QPlainTextEdit*>(casella)) {
        testo->setTabChangesFocus(true);
        connect(testo, &QPlainTextEdit::textChanged, this, [this, casella] { Q_EMIT testoModificato(casella); });
    }
}

QString GestoreCampi::testo(const QWidget* casella) {
    if (auto* riga = qobject_cast<const QLineEdit*>(casella))
        return riga->text();
    if (auto* testo = qobject_cast<const QPlainTextEdit*>(casella))
        return testo->toPlainText();
    return {};
}

void GestoreCampi::impostaTesto(QWidget* casella, const QString& t) {
    if (auto* riga = qobject_cast<QLineEdit*>(casella))
        riga->setText(t);
    else if (auto* testo = qobject_cast<QPlainTextEdit*>(casella)) {
        // The signals are blocked so that setting the text from code does not emit textChanged
        // and, through it, testoModificato.
        const QSignalBlocker blocco(testo);
        testo->setPlainText(t);
    }
}

bool GestoreCampi::valida(QWidget* casella) {
    const auto it = caselle_.constFind(casella);
    // A box that was never registered counts as valid.
    if (it == caselle_.cend())
        return true;
    const auto valido = ValidaCampo(it->etichetta, testo(casella));
    if (!valido) {
        QApplication::beep();
        // The box keeps its text and gets the focus back once the focus change in progress is over.
        QTimer::singleShot(0, casella, [casella] { casella->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    QString mostrato = *valido;
    // Key boxes keep their validated text as it is; only the other numeric boxes are regrouped for
    // display.
    if (it->etichetta.numerica() && !it->chiave)
        mostrato = NumeroInVista(mostrato);
    if (mostrato != testo(casella))
        impostaTesto(casella, mostrato);
    return true;
}

bool GestoreCampi::eventFilter(QObject* oggetto, QEvent* evento) {
    auto* casella = qobject_cast<QWidget*>(oggetto);
    const auto it = caselle_.constFind(casella);
    if (it == caselle_.cend())
        return false;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        // Ctrl+Enter and Enter in multi-line boxes pass through unchanged. Shift+Enter becomes
        // Shift+Tab, which moves to the previous box.
        if (invio && !it->etichetta.multiriga() && !(tasto->modifiers() & Qt::ControlModifier)) {
            InviaTasto(Qt::Key_Tab, tasto->modifiers() & Qt::ShiftModifier);
            return true;
        }
        return false;
    }
    case QEvent::FocusIn:
        // While edited a number is plain text with the decimal comma the keyboard gives.
        if (it->etichetta.numerica() && !it->chiave)
            impostaTesto(casella, PuntoInVirgola(NumeroInModifica(testo(casella))));
        Q_EMIT campoEntrato(casella);
        return false;
    case QEvent::FocusOut: {
        const auto ragione = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a menu is not leaving the box.
        if (ragione == Qt::ActiveWindowFocusReason || ragione == Qt::PopupFocusReason || inValidazione_)
            return false;
        inValidazione_ = true;
        const bool valido = valida(casella);
        inValidazione_ = false;
        // campoLasciato is emitted only for a valid box; an invalid one gets the focus back.
        if (valido)
            Q_EMIT campoLasciato(casella);
        return false;
    }
    default:
        return false;
    }
}

PulsantiRecord creaPulsantiRecord(QWidget* finestra) {
    PulsantiRecord p{new QPushButton(QStringLiteral("&Memorizza"), finestra), new QPushButton(QStringLiteral("&Elimina"), finestra),
                     new QPushButton(QStringLiteral("&Chiudi"), finestra), new QHBoxLayout};
    p.memorizza->setObjectName(QStringLiteral("BtMem"));
    p.elimina->setObjectName(QStringLiteral("BtCanc"));
    p.chiudi->setObjectName(QStringLiteral("BtUscita"));
    p.riga->addStretch(1);
    for (QPushButton* b : {p.memorizza, p.elimina, p.chiudi}) {
        // The buttons never take the focus, so clicking one leaves the current box focused and
        // does not trigger its focus-out validation.
        b->setFocusPolicy(Qt::NoFocus);
        // Without autoDefault, Enter is not taken by a button, which leaves it to the filter that
        // turns it into Tab.
        b->setAutoDefault(false);
        p.riga->addWidget(b);
    }
    return p;
}

namespace {
class FiltroRotella : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // A wheel event on an unfocused widget is kept from it and marked ignored, so it goes on
        // to the widgets around it, such as a scroll area.
        if (evento->type() == QEvent::Wheel && !static_cast<QWidget*>(oggetto)->hasFocus()) {
            evento->ignore();
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }
};
} // namespace

void ignoraRotellaSenzaFuoco(QWidget* lista) {
    // With StrongFocus the wheel alone does not give the list the focus, so the filter keeps
    // holding wheel events until the list is clicked or tabbed into.
    lista->setFocusPolicy(Qt::StrongFocus);
    // The filter is a child of the list and is deleted with it.
    lista->installEventFilter(new FiltroRotella(lista));
}

} // namespace lvx

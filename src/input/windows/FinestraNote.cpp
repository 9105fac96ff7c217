/*
 * Shows a given title and text in a modal dialog holding a single read-only plain-text box with a
 * fixed font. mostra builds the dialog on the stack and blocks until it closes.
 */
#include "input/windows/FinestraNote.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace lvx {

FinestraNote::FinestraNote(const QString& titolo, const QString& testo, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Note"));
    setWindowTitle(titolo);
    resize(560, 360);
    testo_ = new QPlainTextEdit(this);
    testo_->setObjectName(QStringLiteral("Testo"));
    testo_->setReadOnly(true);
    // Read-only, yet reachable by the keyboard: the arrows scroll, the text can be selected and copied.
    testo_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    testo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont carattere(QStringLiteral("Liberation Sans"));
    carattere.setPointSizeF(11.25);
    testo_->setFont(carattere);
    testo_->setPlainText(testo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(testo_);
}

void FinestraNote::mostra(const QString& titolo, const QString& testo, QWidget* parent) {
    FinestraNote note(titolo, testo, parent);
    // exec runs a local event loop until the dialog is closed, for example with Esc. The dialog is
    // destroyed when mostra returns.
    note.exec();
}

} // namespace lvx

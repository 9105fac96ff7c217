#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace lvx {

// `Note`: a long text shown whole, read-only, in a window of its own (an item's extended description);
// Esc closes it.
class FinestraNote : public QDialog {
    Q_OBJECT
public:
    FinestraNote(const QString& titolo, const QString& testo, QWidget* parent = nullptr);
    QPlainTextEdit* testo() const { return testo_; }

    static void mostra(const QString& titolo, const QString& testo, QWidget* parent);

private:
    QPlainTextEdit* testo_;
};

} // namespace lvx

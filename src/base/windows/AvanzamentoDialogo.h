#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class QProgressDialog;
class QWidget;

namespace lvx {

// The progress of a long piece of work in a window-modal dialog with "Annulla", shown only when the
// work lasts more than a moment; the work reports its step and how far it is, and learns whether to go
// on. One for every import, export and rebuild the windows start.
class AvanzamentoDialogo {
public:
    AvanzamentoDialogo(QWidget* parent, const QString& titolo);
    ~AvanzamentoDialogo();
    AvanzamentoDialogo(const AvanzamentoDialogo&) = delete;
    AvanzamentoDialogo& operator=(const AvanzamentoDialogo&) = delete;

    // Shows the step and fatte of totale (0 totale: no measure yet) and lets the window repaint; false
    // once the user pressed "Annulla".
    bool operator()(const QString& passo, qint64 fatte, qint64 totale);

private:
    std::unique_ptr<QProgressDialog> dialogo_;
};

} // namespace lvx

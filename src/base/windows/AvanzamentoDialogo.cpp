/*
 * Adapts a QProgressDialog to a progress callback that gets a step label and done and total counts
 * and returns false once the user pressed Annulla.
 */
#include "base/windows/AvanzamentoDialogo.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>

namespace lvx {

namespace {
constexpr int scala = 1000;
} // namespace

AvanzamentoDialogo::AvanzamentoDialogo(QWidget* parent, const QString& titolo)
    : dialogo_(std::make_unique<QProgressDialog>(QString(), QStringLiteral("Annulla"), 0, scala, parent)) {
    dialogo_->setWindowTitle(titolo);
    dialogo_->setWindowModality(Qt::WindowModal);
    dialogo_->setMinimumDuration(300);
}

AvanzamentoDialogo::~AvanzamentoDialogo() { dialogo_->reset(); }

bool AvanzamentoDialogo::operator()(const QString& passo, qint64 fatte, qint64 totale) {
    if (dialogo_->labelText() != passo)
        dialogo_->setLabelText(passo);
    // Counts are scaled to 0..1000 so 64-bit totals fit the dialog's int range: 250 of 1000 shows
    // 250; a total of 0 shows 0.
    dialogo_->setValue(totale > 0 ? static_cast<int>(std::clamp<qint64>(fatte * scala / totale, 0, scala)) : 0);
    // Lets the dialog paint and its Annulla button be pressed while the caller's loop runs.
    QApplication::processEvents();
    return !dialogo_->wasCanceled();
}

} // namespace lvx

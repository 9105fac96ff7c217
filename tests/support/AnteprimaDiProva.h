#pragma once

#include "print/windows/FinestraAnteprima.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace lvx::test {

// For the window tests that print: runs apri, which shows the print preview modally, hands the preview to
// guarda as soon as it shows, then closes it. Whether the preview showed.
inline bool inAnteprima(const std::function<void()>& apri, const std::function<void(stampa::FinestraAnteprima&)>& guarda) {
    bool vista = false;
    QTimer::singleShot(0, [&] {
        if (auto* anteprima = qobject_cast<stampa::FinestraAnteprima*>(QApplication::activeModalWidget())) {
            vista = true;
            guarda(*anteprima);
            anteprima->reject();
        }
    });
    apri();
    return vista;
}

} // namespace lvx::test

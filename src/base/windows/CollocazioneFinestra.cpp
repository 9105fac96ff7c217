/*
 * Restores a widget's size, position and maximised state from a settings section, and writes them
 * back. ripristinaCollocazione reads the stored placement, fits it onto the screens' available
 * areas and applies it. salvaCollocazione records the normal geometry with the current state. A
 * window must be saved with the same section and keys it was restored with.
 */
#include "base/windows/CollocazioneFinestra.h"

#include "base/FileIni.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lvx {

void ripristinaCollocazione(QWidget* finestra, const FileIni& ini, const QString& sezione,
                            const Collocazione::Chiavi& chiavi, int statoPredefinito) {
    const Collocazione c = Collocazione::leggi(ini, sezione, chiavi);
    QList<QRect> schermi;
    for (const QScreen* s : QGuiApplication::screens())
        schermi << s->availableGeometry();
    const QRect r = riportaSulloSchermo(c.applicaA(finestra->geometry()), schermi);
    finestra->resize(r.size());
    finestra->move(r.topLeft());
    const int stato = c.statoIniziale(statoPredefinito);
    // Only Ingrandita maximises; any other stored state, a minimised one included, opens the
    // window normal.
    finestra->setWindowState(stato == Collocazione::Ingrandita ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool salvaCollocazione(const QWidget* finestra, FileIni& ini, const QString& sezione, const Collocazione::Chiavi& chiavi) {
    const Qt::WindowStates s = finestra->windowState();
    // A window that is both minimised and maximised is saved as Ridotta.
    const int stato = s.testFlag(Qt::WindowMinimized)   ? Collocazione::Ridotta
                      : s.testFlag(Qt::WindowMaximized) ? Collocazione::Ingrandita
                                                        : Collocazione::Normale;
    QRect normale = finestra->normalGeometry();
    // With no valid normal geometry, the current geometry is saved instead.
    if (!normale.isValid())
        normale = finestra->geometry();
    // Position of the frame, size of the contents: the same numbers move() and resize() take back.
    normale.moveTopLeft(finestra->pos());
    return Collocazione::scrivi(ini, sezione, chiavi, normale, stato);
}

} // namespace lvx

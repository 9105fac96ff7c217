#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace lvx {

class FileIni;

// Where a window sits, as its settings section keeps it: position and size in twips (15 to a pixel on
// a standard screen) and the state 0 normal, 1 minimised, 2 maximised.
struct Collocazione {
    static constexpr int twipsPerPixel = 15;
    static constexpr int pixelDaTwips(int twips) { return twips / twipsPerPixel; }
    static constexpr int twipsDaPixel(int pixel) { return pixel * twipsPerPixel; }
    enum Stato { Normale = 0, Ridotta = 1, Ingrandita = 2 };

    // Settings keys of one window: size and position (empty names: not kept) and state.
    struct Chiavi {
        QString altezza, larghezza, alto, sinistra, stato;
    };
    static Chiavi chiaviPrincipale(); // "Altezza", "Larghezza", "Alto", "Sinistra", "Stato"
    static Chiavi chiaviFinestra();   // "Height", "Width", "Alto", "Sinistra", "State"

    // Each part is set only when the settings file has it (missing keys keep the window's own).
    std::optional<int> alto, sinistra, altezza, larghezza; // pixels
    std::optional<int> stato;

    static Collocazione leggi(const FileIni& ini, const QString& sezione, const Chiavi& chiavi);
    // The state is always written; size and position only for a window in the normal state.
    static bool scrivi(FileIni& ini, const QString& sezione, const Chiavi& chiavi, const QRect& normale, int stato);

    // The window's rectangle once the stored parts are applied to its own.
    QRect applicaA(QRect proprio) const;
    // The state to show at start: a window is never brought back minimised.
    int statoIniziale(int statoProprio) const;
};

// A pop-up window's rectangle moved so that it does not run past the right or bottom edge of the main
// window (limiti, when there is one), nor above or left of the desktop's origin.
QRect tenutoDentro(QRect rettangolo, const std::optional<QRect>& limiti);

// A rectangle moved (and shrunk if need be) so that it lies on one of the screens: a placement saved
// on a screen that is gone must not open the window where nobody can reach it.
QRect riportaSulloSchermo(const QRect& rettangolo, const QList<QRect>& schermi);

} // namespace lvx

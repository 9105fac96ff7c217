/*
 * Saves and restores a window's size, position and state in an ini file. Sizes and positions are
 * stored as pixel counts multiplied by twipsPerPixel. leggi turns the stored values into optional
 * pixels, and applicaA and statoIniziale lay them over the window's own defaults. tenutoDentro and
 * riportaSulloSchermo then keep the rectangle reachable. The main window and other windows use
 * different names for size and state keys, but share "Alto" and "Sinistra".
 */
#include "base/Collocazione.h"

#include "base/FileIni.h"

#include <algorithm>

namespace lvx {

Collocazione::Chiavi Collocazione::chiaviPrincipale() {
    return {QStringLiteral("Altezza"), QStringLiteral("Larghezza"), QStringLiteral("Alto"), QStringLiteral("Sinistra"),
            QStringLiteral("Stato")};
}

Collocazione::Chiavi Collocazione::chiaviFinestra() {
    return {QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Alto"), QStringLiteral("Sinistra"),
            QStringLiteral("State")};
}

Collocazione Collocazione::leggi(const FileIni& ini, const QString& sezione, const Chiavi& k) {
    Collocazione c;
    auto pixel = [&](const QString& chiave) -> std::optional<int> {
        if (chiave.isEmpty())
            return std::nullopt;
        const auto v = ini.leggiIntero(sezione, chiave);
        // A missing or empty key gives no value. Integer division truncates, so a stored value
        // that is not a multiple of twipsPerPixel loses its remainder.
        return v ? std::optional<int>(*v / twipsPerPixel) : std::nullopt;
    };
    c.altezza = pixel(k.altezza);
    c.larghezza = pixel(k.larghezza);
    c.alto = pixel(k.alto);
    c.sinistra = pixel(k.sinistra);
    // A state outside Normale..Ingrandita is ignored and leaves stato empty.
    if (const auto s = ini.leggiIntero(sezione, k.stato); s && *s >= Normale && *s <= Ingrandita)
        c.stato = *s;
    return c;
}

bool Collocazione::scrivi(FileIni& ini, const QString& sezione, const Chiavi& k, const QRect& normale, int stato) {
    // The state is always written. Geometry is written only for Normale, so a maximised or reduced
    // window keeps the last normal geometry in the file.
    bool ok = ini.ScriviIni(sezione, k.stato, QString::number(stato));
    if (stato != Normale)
        return ok;
    const std::pair<QString, int> valori[] = {{k.altezza, normale.height()},
                                              {k.larghezza, normale.width()},
                                              {k.alto, normale.top()},
                                              {k.sinistra, normale.left()}};
    for (const auto& [chiave, pixel] : valori)
        if (!chiave.isEmpty())
            ok = ini.ScriviIni(sezione, chiave, QString::number(pixel * twipsPerPixel)) && ok;
    return ok;
}

QRect Collocazione::applicaA(QRect proprio) const {
    // Sizes apply only when positive; positions apply even when zero or negative. The move calls
    // keep the size just set.
    if (larghezza && *larghezza > 0)
        proprio.setWidth(*larghezza);
    if (altezza && *altezza > 0)
        proprio.setHeight(*altezza);
    if (sinistra)
        proprio.moveLeft(*sinistra);
    if (alto)
        proprio.moveTop(*alto);
    return proprio;
}

int Collocazione::statoIniziale(int statoProprio) const {
    const int s = stato.value_or(statoProprio);
    // A window saved as Ridotta opens as Normale.
    return s == Ridotta ? Normale : s;
}

// Right and bottom are pulled inside the limits first, then left and top are clamped to at least
// 0, so left and top win when the rectangle is wider than the limits. For example, with limits
// 0..799, a rectangle at left 700 and width 200 moves to left 600.
QRect tenutoDentro(QRect r, const std::optional<QRect>& limiti) {
    if (limiti) {
        if (r.right() > limiti->right())
            r.moveRight(limiti->right());
        if (r.bottom() > limiti->bottom())
            r.moveBottom(limiti->bottom());
    }
    r.moveLeft(std::max(0, r.left()));
    r.moveTop(std::max(0, r.top()));
    return r;
}

QRect riportaSulloSchermo(const QRect& rettangolo, const QList<QRect>& schermi) {
    if (schermi.isEmpty())
        return rettangolo;
    // Enough of the window must show on some screen to take it with the mouse.
    constexpr int minimoVisibile = 48;
    for (const QRect& s : schermi) {
        const QRect comune = s.intersected(rettangolo);
        // The top edge must lie on the screen, at least 48 pixels above its bottom, so the title
        // bar can be grabbed.
        const bool titoloVisibile = rettangolo.top() >= s.top() && rettangolo.top() <= s.bottom() - minimoVisibile;
        if (comune.width() >= minimoVisibile && comune.height() >= minimoVisibile && titoloVisibile)
            return rettangolo;
    }
    // Onto the screen with the largest overlap, else the first one.
    QRect schermo = schermi.first();
    // migliore starts at -1, so the first screen wins when none overlaps, since every area is then
    // 0.
    qint64 migliore = -1;
    for (const QRect& s : schermi) {
        const QRect comune = s.intersected(rettangolo);
        const qint64 area = comune.isValid() ? qint64(comune.width()) * comune.height() : 0;
        if (area > migliore) {
            migliore = area;
            schermo = s;
        }
    }
    QRect r = rettangolo;
    r.setWidth(std::min(r.width(), schermo.width()));
    r.setHeight(std::min(r.height(), schermo.height()));
    // The size is shrunk first so that the clamp's upper bound is never below its lower bound. For
    // example, on a screen 0..1919, a window 800 wide at left 1500 moves to left 1120.
    r.moveLeft(std::clamp(r.left(), schermo.left(), schermo.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), schermo.top(), schermo.bottom() - r.height() + 1));
    return r;
}

} // namespace lvx

/*
 * Keeps the recent-jobs list in a fixed array of four slots, reordered on each open and copied to
 * and from the settings file.
 */
#include "shell/ElencoRecenti.h"

#include "base/FileIni.h"

namespace lvx {

QString ElencoRecenti::percorso(int i) const {
    return i >= 1 && i <= massimo ? voci_[i - 1] : QString();
}

int ElencoRecenti::quanti() const {
    int n = 0;
    for (const QString& v : voci_)
        n += v.isEmpty() ? 0 : 1;
    return n;
}

void ElencoRecenti::AggiornaRecent(const QString& percorso) {
    if (percorso.isEmpty())
        return;
    int trovato = massimo; // when absent the oldest entry makes room
    for (int i = 0; i < massimo; ++i)
        if (voci_[i].compare(percorso, Qt::CaseInsensitive) == 0) {
            trovato = i;
            break;
        }
    // Example: with A, B, C, D, updating C finds it at 2 and shifts slots 2 and 1 down, giving C,
    // A, B, D. A new path E starts at slot 3, dropping D, giving E, A, B, C.
    for (int i = std::min(trovato, massimo - 1); i > 0; --i)
        voci_[i] = voci_[i - 1];
    voci_[0] = percorso;
}

void ElencoRecenti::leggi(const FileIni& ini) {
    for (int i = 0; i < massimo; ++i)
        voci_[i] = ini.LeggiIni(QStringLiteral("Main"), QStringLiteral("File%1").arg(i + 1)).value_or(QString());
}

bool ElencoRecenti::scrivi(FileIni& ini) const {
    bool ok = true;
    for (int i = 0; i < massimo; ++i)
        ok = ini.ScriviIni(QStringLiteral("Main"), QStringLiteral("File%1").arg(i + 1), voci_[i]) && ok;
    return ok;
}

QString ElencoRecenti::didascalia(int i) const {
    // Entry 2 with path 'a&b' gives '&2 a&&b'.
    return QStringLiteral("&%1 %2").arg(i).arg(QString(percorso(i)).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

} // namespace lvx

/*
 * Supplies start-up defaults for the program state: the fixed table names in slot order, and a
 * pair of separators picked from how a sample number is written.
 */
#include "shell/StatoProgramma.h"

namespace lvx {

std::array<QString, 15> nomiTabellePredefiniti() {
    return {QStringLiteral("Parametri"),
            QStringLiteral("Capitoli"),
            QStringLiteral("Tipi"),
            QStringLiteral("Descrizioni"),
            QStringLiteral("Prezzi"),
            QStringLiteral("Dati Generali"),
            QStringLiteral("Categorie"),
            QString(),
            QStringLiteral("EPU"),
            QStringLiteral("Computo"),
            QStringLiteral("Libretto delle misure"),
            QStringLiteral("Appalto"),
            QStringLiteral("Stampa certificati"),
            QStringLiteral("Prezzi Offerti"),
            QStringLiteral("Lavori a corpo")};
}

// Only the second character is tested: "1,5" gives (',', '.'), while "1.5", "15" or any text
// shorter than two characters gives ('.', ',').
std::pair<QChar, QChar> separatoriDa(const QString& testo) {
    if (testo.size() >= 2 && testo.at(1) == QLatin1Char(','))
        return {QLatin1Char(','), QLatin1Char('.')};
    return {QLatin1Char('.'), QLatin1Char(',')};
}

} // namespace lvx

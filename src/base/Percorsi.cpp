/*
 * Path helpers that look only at the file name part of a path.
 */
#include "base/Percorsi.h"

#include <QDir>
#include <QFileInfo>

namespace lvx {

QString percorsoSenzaEstensione(const QString& percorso) {
    const QString nome = QFileInfo(percorso).fileName();
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    // punto > 0 leaves a name starting with a dot whole; the cut is measured from the end, so
    // "/a.b/c.d" (name "c.d", dot at 1) gives "/a.b/c".
    return punto > 0 ? percorso.left(percorso.size() - nome.size() + punto) : percorso;
}

QString nomeNuovoArchivio(const QString& file, const QString& estensione) {
    const QFileInfo origine(file);
    const QString base = origine.absoluteDir().filePath(origine.completeBaseName());
    const auto libero = [&](const QString& nome) {
        return !QFileInfo::exists(nome + estensione.toUpper()) && !QFileInfo::exists(nome + estensione.toLower());
    };
    QString nome = base;
    // The counter starts at 2: "Strada", then "Strada (2)", "Strada (3)".
    for (int n = 2; !libero(nome); ++n)
        nome = base + QStringLiteral(" (%1)").arg(n);
    return nome + estensione.toUpper();
}

} // namespace lvx

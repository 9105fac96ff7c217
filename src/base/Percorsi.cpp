#include "base/Percorsi.h"

#include <QFileInfo>

namespace lvx {

QString percorsoSenzaEstensione(const QString& percorso) {
    const QString nome = QFileInfo(percorso).fileName();
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    return punto > 0 ? percorso.left(percorso.size() - nome.size() + punto) : percorso;
}

} // namespace lvx

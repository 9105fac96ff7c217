/*
 * Builds table rows by field and copies a file in 1 MiB chunks; each failure names the source file
 * and, where there is one, the device's own error text.
 */
#include "generatori/ScritturaArchivi.h"

#include <QFile>

namespace lvx::generatori {

QVariantList riga(const TabellaSchema& tabella, std::initializer_list<Valore> valori) {
    // The list starts with one null QVariant per field of the table's definition, so fields
    // missing from valori stay Null; a field given twice keeps its last value.
    QVariantList r(static_cast<qsizetype>(tabella.definizione()->campi.size()));
    for (const Valore& v : valori)
        r[v.campo.indice()] = v.valore;
    return r;
}

Risultato<void> copiaFile(const QString& da, const QString& a) {
    QFile sorgente(da), copia(a);
    if (!sorgente.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Errore{Errore::ErroreDisco,
                      QStringLiteral("Impossibile copiare %1: %2.")
                          .arg(da, sorgente.isOpen() ? copia.errorString() : sorgente.errorString())};
    // read returns an empty array both at the end of the file and on an error; the check after the
    // loop tells the two apart.
    for (QByteArray parte; !(parte = sorgente.read(1 << 20)).isEmpty();)
        if (copia.write(parte) != parte.size())
            return Errore{Errore::ErroreDisco, QStringLiteral("Impossibile copiare %1: %2.").arg(da, copia.errorString())};
    if (sorgente.error() != QFileDevice::NoError || !copia.flush())
        return Errore{Errore::ErroreDisco, QStringLiteral("Impossibile copiare %1.").arg(da)};
    return {};
}

} // namespace lvx::generatori

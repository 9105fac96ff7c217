/*
 * Builds a measurement-book row sized to the table's fields, with only key, book, number, section
 * and item filled in and every other field left Null.
 */
#include "support/MisureDiProva.h"

#include "accounting/LibriMisure.h"

namespace lvx::test {

QVariantList rigaMisura(int libretto, qint64 numero, const QString& sezione, const QString& voce) {
    namespace cl = campi::libretto;
    QVariantList v(tabelle::LibrettoMisure.definizione()->campi.size());
    // When chiaveMisura gives no key, the key field gets an empty string rather than Null.
    v[cl::Chiave.indice()] = chiaveMisura(libretto, numero).value_or(QString());
    v[cl::Libretto.indice()] = libretto;
    v[cl::Misura.indice()] = numero;
    v[cl::Sezione.indice()] = sezione;
    v[cl::Voce.indice()] = voce;
    return v;
}

} // namespace lvx::test

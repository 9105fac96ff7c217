#pragma once

#include <QString>
#include <QVariantList>

namespace lvx::test {

// A row of either measurement book with its key, book, number, section and item set and every other field
// Null; the caller sets what its case needs by field (campi::libretto) and adds it to the table.
QVariantList rigaMisura(int libretto, qint64 numero, const QString& sezione, const QString& voce);

} // namespace lvx::test

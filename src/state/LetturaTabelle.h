#pragma once

#include <QString>

namespace lvx {

struct StatoProgramma;

// The text of field numero of the row whose (single-field) key equals chiave in the table of a slot:
// slots 1-4 in the current price-list archive, the others in the job. "" when the key is blank, no row
// matches or anything fails (missing table, archive or field); " " when the row has the field Null.
QString LeggiCampoTabella(const StatoProgramma& stato, int slot, const QString& chiave, int numero);

} // namespace lvx

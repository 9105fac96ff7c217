#pragma once

#include <QString>
#include <QStringView>

namespace lvx {

// The one rule that ties a priced item to its family, used by the item window (which lists, checks and
// deletes a family's items) and by the lists (which show the family's description beside an item).
//
// Item codes are dot-separated parts, "A.01.001.a". A family is the code of its first three parts
// ("A.01.001"); its items are the family code itself and every code that begins with the family code
// followed by "." (A.01.001, A.01.001.a, A.01.001.b; never A.01.0010). Codes compare without regard to
// case, as the archives compare them, and blanks around a code do not count.

// The family of an item: its first three parts ("A.01.001.a" gives "A.01.001"); a code of three parts or
// fewer is its own family.
QString famigliaDi(QStringView codice);

// The code one level up: the code without its last part ("A.01.001.a" gives "A.01.001"); a code without
// "." is returned as it is.
QString codicePadre(QStringView codice);

// Whether the item belongs to the family: equal to it, or beginning with it followed by ".".
bool appartieneAFamiglia(QStringView codice, QStringView famiglia);

} // namespace lvx

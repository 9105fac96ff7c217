#pragma once

#include <QString>

namespace lvx::test {

// A small price list for the item and table tests: sections A and B, group 1, family A.01.001
// ("Scavo") with the items A.01.001 (safety share 1.77), A.01.001.a and A.01.001.b written out of ID
// order, the neighbouring family A.01.0010 whose code merely starts with the same characters, and the
// item B.02.003 of section B. Gives the path (the test fails if the archive cannot be made).
QString creaElencoDiProva(const QString& percorso);

} // namespace lvx::test

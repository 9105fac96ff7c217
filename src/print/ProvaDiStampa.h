#pragma once

#include "base/Errore.h"

namespace lvx {

class FileIni;

namespace stampa {

class SpoolStampa;

// The one-page test sheet of the printing: the report fonts in their styles and sizes, rules and boxes,
// numbers, a justified paragraph and a table drawn from the layout section "Prova di stampa", so that
// preview, printer and PDF export can be tried before any report exists. The spool is opened and closed
// here.
Errore provaDiStampa(SpoolStampa& spool, const FileIni& ini);

} // namespace stampa
} // namespace lvx

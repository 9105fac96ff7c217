#pragma once

#include "base/Risultato.h"

namespace lvx {

class FileIni;

namespace stampa {

class SpoolStampa;

// The one-page test sheet of the printing: the report fonts in their styles and sizes, rules and boxes,
// numbers, a justified paragraph and a table drawn from the layout section "Prova di stampa", so that
// preview, printer and PDF export can be tried before any report exists. The spool is opened and closed
// here; a layout section that is missing or wrong, or a spool that fails, gives the error.
Esito provaDiStampa(SpoolStampa& spool, const FileIni& ini);

} // namespace stampa
} // namespace lvx

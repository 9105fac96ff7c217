#pragma once

#include "base/Risultato.h"
#include "state/StatoProgramma.h"

namespace lvx {

class Archivio;

// The kind of works of a contract from its net measured-works amount and its lump-sum tender base:
// 0 no amounts, 1 lump-sum works only, 2 both, 3 measured works only.
int TipoLavori(double misuraLavoriNetto, double baseAsta);

// A coding number stored in "Appalto" (Codifica2..4): 1-10 is a coding, anything else (Null, 0, out of
// range) means no coding.
std::optional<int> numeroCodifica(const QVariant& valore);

// Loads the contract state shared by the accounting windows from the job's "Appalto" and "Dati Generali".
// On failure the state is left empty and the error says why.
Risultato<void> CaricaDatiAppalto(Archivio& lavoro, DatiContratto& contratto);

} // namespace lvx

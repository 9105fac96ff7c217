#pragma once

#include "archive/Archivio.h"
#include "pricelist/RicercaElenco.h"

#include <QString>
#include <memory>

namespace lvx::test {

// A small price list made by code for the list's tests, open for writing. IDs run against the keys, so
// ID order and key order differ everywhere. Among its items:
// - A.01.001.a and A.01.001.b (family A.01.001 "Scavo di sbancamento"); A.01.001.b also has a "Voci" row
//   of its own ("Scavo in roccia"), which it shows instead of its family's;
// - A.01.002.a, whose family has no "Voci" row (it shows nothing) and whose description holds "%" and "_";
// - A.010.001.a: type A.010, which the type A.01 must not take;
// - a.02.001.c: written in lower case; its own "Voci" row has a Null short description;
// - B.01.001.a and B.01.001.b (family "CALCESTRUZZO bituminoso", extended description with "perché");
// - C.5%.a, a code holding "%"; NOLO and SCAVO, codes without "."; NOLO has a "Voci" row, SCAVO none;
// - Z.01.001.a, with every value Null but its key.
// The words "roccia", "calcestruzzo" and "l'arte" each appear where the word-search tests need them.
std::unique_ptr<Archivio> creaElencoProva(const QString& percorso);

// The filters of the list, in the order of the boxes.
FiltroElenco filtro(const char* sezione, const char* gruppo = "", const char* tipo = "",
                    const char* codice = "", const char* parole = "");

} // namespace lvx::test

// Figures of published price lists. Reading never crashes; a figure is empty only when its text is
// blank; a figure read is finite, not negative (a percentage at most 100), already at 15 digits, and reads
// the same in a file of either decimal separator unless its own text was ambiguous; what the program
// writes of it reads back to it; a flagged figure always says why.
#include "input/Decimale.h"
#include "input/Numeri.h"
#include "pricelist/NumeriPubblicati.h"
#include "supporto/Supporto.h"

#include <cmath>

namespace {

using lvx::NumeroPubblicato;
using lvx::SeparatoreDecimale;
using Stato = NumeroPubblicato::Stato;

void controlla(const QString& testo, lvx::TipoNumero tipo) {
    const NumeroPubblicato n = lvx::leggiNumeroPubblicato(testo, tipo);
    if ((n.stato == Stato::Vuoto) != testo.trimmed().isEmpty())
        lvx::fuzz::fallisci("vuoto solo il testo in bianco", testo);
    if (n.stato == Stato::Dubbio && (n.motivo.isEmpty() || n.valore != 0))
        lvx::fuzz::fallisci("un dubbio senza motivo", testo);
    if (n.stato != Stato::Letto)
        return;
    if (!n.motivo.isEmpty() || !std::isfinite(n.valore) || n.valore < 0 || std::signbit(n.valore) ||
        (tipo == lvx::TipoNumero::Percentuale && n.valore > 100))
        lvx::fuzz::fallisci("valore letto fuori dai limiti", testo);
    if (lvx::Decimale::da(n.valore).valore() != n.valore)
        lvx::fuzz::fallisci("valore non a 15 cifre", testo);
    // A figure read without context is read the same in any file.
    for (SeparatoreDecimale contesto : {SeparatoreDecimale::Virgola, SeparatoreDecimale::Punto}) {
        const NumeroPubblicato c = lvx::leggiNumeroPubblicato(testo, tipo, contesto);
        if (c.stato != Stato::Letto || c.valore != n.valore || c.separatore != n.separatore)
            lvx::fuzz::fallisci("il contesto cambia un numero certo", testo);
    }
    // The program's own writing of the figure, in a file with the decimal comma.
    const QString scritto = lvx::numeroInTesto(n.valore);
    const NumeroPubblicato riletto = lvx::leggiNumeroPubblicato(scritto, tipo, SeparatoreDecimale::Virgola);
    if (riletto.stato != Stato::Letto || riletto.valore != n.valore)
        lvx::fuzz::fallisci("il testo scritto non si rilegge", testo + QStringLiteral(" -> ") + scritto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QString testo = lvx::fuzz::testo(dati, dimensione);
    controlla(testo, lvx::TipoNumero::Prezzo);
    controlla(testo, lvx::TipoNumero::Percentuale);
    return 0;
}

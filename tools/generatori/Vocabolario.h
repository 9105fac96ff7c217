#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

// The vocabulary the generators of synthetic price lists share: sections, types and families of
// building works with their Italian descriptions, units, price ranges and labour shares, and the
// clauses and paragraphs that make up extended descriptions. What differs between generators is only
// how they draw from it.

namespace lvx::generatori {

struct ModelloFamiglia {
    const char* ridotta;
    const char* estesa;
    const char* um;
    double prezzoMin, prezzoMax;
    double manodoperaMin, manodoperaMax; // labour share %
    std::vector<const char*> varianti;   // definitions of the sub-items (at most 5)
};

struct ModelloTipo {
    const char* codice; // chapter and type code within the section, e.g. "01"
    const char* descrizione;
    char gruppo;
    std::vector<ModelloFamiglia> famiglie;
};

struct ModelloSezione {
    char codice;
    const char* descrizione;
    std::vector<ModelloTipo> tipi;
};

const std::vector<ModelloSezione>& modelli();
// What the price includes and excludes, how the work is measured: sentences of 100-200 characters.
const std::vector<const char*>& clausole();
// What a priced item may add to its own description.
const std::vector<const char*>& precisazioni();

QString testo(const char* t);
// v rounded half away from zero to 0, 2 or 3 decimals.
double arrotonda(double v, int decimali);

// Draws an index in [0, quanti) from the caller's stream of texts.
using Estrazione = std::function<size_t(size_t quanti)>;

// A family's extended description: its own text and two to four clauses, 400-800 characters.
QString estesaFamiglia(const ModelloFamiglia& f, const Estrazione& indice);
// An item's description: its variant, half the time with a detail.
QString descrizioneVoce(const char* variante, const Estrazione& indice);
// A family's extended description as the lists that describe every item in full write it: its own
// text and paragraphs under headings, separated by line breaks, 2,200 to 3,900 bytes in UTF-8.
QString estesaLunga(const ModelloFamiglia& f, const Estrazione& indice);

} // namespace lvx::generatori

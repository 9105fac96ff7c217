#pragma once

#include <QString>

namespace lvx {

// An error as the error box shows it: a number and a description. Where the archive engine the program
// was designed on had a number for the case, the same number is kept, so users and documentation that
// speak of "errore 3022" still match.
struct Errore {
    int numero = 0;
    QString descrizione;

    bool presente() const { return numero != 0; }
    explicit operator bool() const { return presente(); }

    // Legacy numbers used by the archive layer.
    static constexpr int Overflow = 6;
    static constexpr int ChiaveDuplicata = 3022;
    static constexpr int FileNonTrovato = 3024;
    static constexpr int ChiaveNulla = 3058;
    static constexpr int Annullato = 3059; // the user stopped a long operation: nothing was written
    static constexpr int CampoTroppoPiccolo = 3163;
    static constexpr int DatabaseEsistente = 3204;
    static constexpr int TabellaNonTrovata = 3078;
    static constexpr int CampoNonTrovato = 3265;
    static constexpr int FormatoNonRiconosciuto = 3343;
    static constexpr int TestoLunghezzaZero = 3315;
    static constexpr int ConversioneTipo = 3421;
    static constexpr int SolaLettura = 3027;
    static constexpr int ErroreDisco = 3043;
    static constexpr int ErroreGenerico = 3000;
    static constexpr int MemoriaInsufficiente = 7;
    static constexpr int FileInUso = 3045;
    static constexpr int ArchivioDanneggiato = 3049;
    static constexpr int AccessoNegato = 3051;
};

} // namespace lvx

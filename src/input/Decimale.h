#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lvx {

// How a half is rounded: away from zero (the pattern formatter) or to the even digit (the places where
// the legacy code used the language's rounding function).
enum class Arrotondamento { MetaLontanoDaZero, MetaPari };

// A number in the decimal form the legacy conversions worked on: at most 15 significant digits. Every
// rounding of the program works on this form, so 2,675 is a true half (its double is 2,67499999...) and
// rounds to 2,68 as the user expects.
//
// The value is 0.cifre × 10^intere: 1234,5 is cifre "12345", intere 4; 0,005 is cifre "5", intere -2.
struct Decimale {
    bool negativo = false;
    std::string cifre; // significant digits, no leading or trailing zeros; empty for zero
    int intere = 0;    // how many digits stand before the decimal point (negative: zeros after it)

    // The 15-significant-digit form of a finite double.
    static Decimale da(double valore);

    bool zero() const { return cifre.empty(); }

    // The nearest double to this decimal number.
    double valore() const;

    // Kept to `decimali` digits after the point (a negative count rounds to tens, hundreds, ...).
    Decimale arrotondato(int decimali, Arrotondamento modo) const;

    // Multiplied by 10^potenza.
    Decimale scalato(int potenza) const;

    // The digits before the point ("" below 1) and the first n digits after it (zero-padded).
    std::string parteIntera() const;
    std::string parteDecimale(int n) const;
    // Every digit after the point up to the last significant one.
    std::string decimaliSignificativi() const;
};

// Reads a plain decimal number ("1234.5", "0.5e-3", "1.79769313486232e308"): the nearest double, over
// the whole range of doubles. A text just beyond the largest double, as the 15-digit form of ±DBL_MAX is
// (1,79769313486232E+308), reads as ±DBL_MAX, so every number the program writes reads back; a text
// below the smallest double reads as the nearest one (zero at the end). Anything further out than the
// largest double, or not a number, is nullopt.
std::optional<double> doppioDaTesto(std::string_view testo);

} // namespace lvx

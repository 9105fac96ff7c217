#include "input/Decimale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lvx {

namespace {

void togliZeriFinali(Decimale& d) {
    const auto ultima = d.cifre.find_last_not_of('0');
    if (ultima == std::string::npos) {
        d = Decimale{};
        return;
    }
    d.cifre.resize(ultima + 1);
}

// Adds one unit in the last kept digit; a carry out of the first digit adds a digit in front.
void aggiungiUnita(Decimale& d) {
    auto i = static_cast<std::ptrdiff_t>(d.cifre.size()) - 1;
    while (i >= 0 && d.cifre[static_cast<size_t>(i)] == '9') {
        d.cifre[static_cast<size_t>(i)] = '0';
        --i;
    }
    if (i < 0) {
        d.cifre.insert(d.cifre.begin(), '1');
        ++d.intere;
    } else {
        ++d.cifre[static_cast<size_t>(i)];
    }
}

bool arrotondaInSu(const Decimale& d, size_t tenute, Arrotondamento modo) {
    const char prima = d.cifre[tenute];
    if (modo == Arrotondamento::MetaLontanoDaZero || prima != '5')
        return prima >= '5';
    // An exact half (nothing after the 5, trailing zeros being already gone) goes to the even digit.
    if (tenute + 1 < d.cifre.size())
        return true;
    const int precedente = tenute == 0 ? 0 : d.cifre[tenute - 1] - '0';
    return precedente % 2 == 1;
}

} // namespace

Decimale Decimale::da(double valore) {
    Decimale d;
    if (valore == 0.0 || !std::isfinite(valore))
        return d;
    // Scientific form with 14 digits after the point: d.dddddddddddddde±xx, correctly rounded.
    char testo[40];
    const auto fine =
        std::to_chars(testo, testo + sizeof testo, std::fabs(valore), std::chars_format::scientific, 14).ptr;
    const std::string_view s(testo, static_cast<size_t>(fine - testo));
    const auto e = s.find('e');
    d.cifre.push_back(s[0]);
    d.cifre.append(s.substr(2, e - 2));
    const char* inizioEsponente = testo + e + 1;
    if (*inizioEsponente == '+')
        ++inizioEsponente;
    int esponente = 0;
    std::from_chars(inizioEsponente, fine, esponente);
    d.intere = esponente + 1;
    d.negativo = valore < 0;
    togliZeriFinali(d);
    return d;
}

std::optional<double> doppioDaTesto(std::string_view testo) {
    double v = 0.0;
    const char* fine = testo.data() + testo.size();
    const auto [dove, errore] = std::from_chars(testo.data(), fine, v);
    if (dove != fine)
        return std::nullopt;
    if (errore == std::errc())
        return v;
    if (errore != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of a double's range: the 15-digit form of the largest double is a hair above it.
    long double lungo = 0.0L;
    const auto [doveLungo, erroreLungo] = std::from_chars(testo.data(), fine, lungo);
    if (erroreLungo != std::errc() || doveLungo != fine)
        return std::nullopt;
    constexpr long double massimo = std::numeric_limits<double>::max();
    constexpr long double tolleranza = 5e-15L; // half a unit in the 15th significant digit
    const long double assoluto = std::fabs(lungo);
    if (assoluto > massimo * (1.0L + tolleranza))
        return std::nullopt;
    if (assoluto > massimo)
        return lungo < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return static_cast<double>(lungo); // below the smallest double: the nearest one (subnormal or zero)
}

double Decimale::valore() const {
    if (zero())
        return 0.0;
    const std::string testo = "0." + cifre + "e" + std::to_string(intere);
    // Every Decimale comes from a finite double or from rounding one, so its value is in range; were it
    // not, the largest double of its sign is the nearest the program can hold.
    const double v = doppioDaTesto(testo).value_or(std::numeric_limits<double>::max());
    return negativo ? -v : v;
}

Decimale Decimale::arrotondato(int decimali, Arrotondamento modo) const {
    const long tenute = static_cast<long>(intere) + decimali;
    if (tenute >= static_cast<long>(cifre.size()))
        return *this;
    if (tenute < 0) // even the first digit is below half a unit of the last kept place
        return Decimale{};
    Decimale r = *this;
    const bool inSu = arrotondaInSu(*this, static_cast<size_t>(tenute), modo);
    r.cifre.resize(static_cast<size_t>(tenute));
    if (inSu)
        aggiungiUnita(r);
    togliZeriFinali(r);
    return r;
}

Decimale Decimale::scalato(int potenza) const {
    Decimale r = *this;
    if (!r.zero())
        r.intere += potenza;
    return r;
}

std::string Decimale::parteIntera() const {
    if (intere <= 0)
        return {};
    const auto n = static_cast<size_t>(intere);
    std::string r = cifre.substr(0, std::min(n, cifre.size()));
    r.append(n - r.size(), '0');
    return r;
}

std::string Decimale::parteDecimale(int n) const {
    std::string r(static_cast<size_t>(std::max(n, 0)), '0');
    for (int j = 0; j < n; ++j) {
        const long posizione = static_cast<long>(intere) + j; // index in cifre of the digit 10^-(j+1)
        if (posizione >= 0 && posizione < static_cast<long>(cifre.size()))
            r[static_cast<size_t>(j)] = cifre[static_cast<size_t>(posizione)];
    }
    return r;
}

std::string Decimale::decimaliSignificativi() const {
    return parteDecimale(std::max(0, static_cast<int>(cifre.size()) - intere));
}

} // namespace lvx

#pragma once

#include "base/Errore.h"

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace lvx {

// What a core operation gives back: its value, or the Errore that says why there is none. The error is
// carried up, unchanged, to the one place that shows it (Interazione::MostraErrore).
//
//     Risultato<qint64> n = archivio.contaRighe(QStringLiteral("Voci"));
//     if (!n)
//         return n.errore();
//     use(*n);
//
// A lookup that may legitimately find nothing is a Risultato<std::optional<T>>, three ways apart:
// failed (!r), not found (r && !*r), found (r && *r).
//
// Reading the value of a failed result, or the error of a successful one, is a programming error
// (checked by an assertion in debug builds).
template <typename T>
class [[nodiscard]] Risultato {
public:
    Risultato(const T& valore) : stato_(std::in_place_index<0>, valore) {}
    Risultato(T&& valore) : stato_(std::in_place_index<0>, std::move(valore)) {}
    Risultato(Errore errore) : stato_(std::in_place_index<1>, std::move(errore)) {}
    // Any value a T can be made from (a derived pointer, a literal).
    template <typename U>
        requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Errore> && !std::is_same_v<std::remove_cvref_t<U>, Risultato>)
    Risultato(U&& valore) : stato_(std::in_place_index<0>, T(std::forward<U>(valore))) {}

    bool riuscito() const { return stato_.index() == 0; }
    explicit operator bool() const { return riuscito(); }

    T& operator*() & { return std::get<0>(stato_); }
    const T& operator*() const& { return std::get<0>(stato_); }
    // On a temporary the value is moved out, so `for (x : *f())` never walks a destroyed result.
    T operator*() && { return std::get<0>(std::move(stato_)); }
    T* operator->() { return &std::get<0>(stato_); }
    const T* operator->() const { return &std::get<0>(stato_); }
    const T& valore() const& { return std::get<0>(stato_); }
    T valore() && { return std::get<0>(std::move(stato_)); }
    // The value, or altrimenti when the operation failed.
    T valoreOppure(T altrimenti) const& { return riuscito() ? std::get<0>(stato_) : std::move(altrimenti); }

    const Errore& errore() const& { return std::get<1>(stato_); }
    Errore errore() && { return std::get<1>(std::move(stato_)); }

private:
    std::variant<T, Errore> stato_;
};

// An operation with nothing to give back but success or its error.
template <>
class [[nodiscard]] Risultato<void> {
public:
    Risultato() = default;
    Risultato(Errore errore) : errore_(std::move(errore)) {}

    bool riuscito() const { return !errore_.has_value(); }
    explicit operator bool() const { return riuscito(); }
    const Errore& errore() const { return *errore_; }

private:
    std::optional<Errore> errore_;
};

using Esito = Risultato<void>;

} // namespace lvx

#pragma once

namespace lvx {

// One visitor for std::visit made of several lambdas, one per alternative:
//     std::visit(Visitatore{[](const A&) {...}, [](const B&) {...}}, valore);
template <class... F>
struct Visitatore : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 14).
template <class... F>
Visitatore(F...) -> Visitatore<F...>;

} // namespace lvx

#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace lvx::fuzz {

// The fuzzer's bytes as the text a user or a file would give: UTF-8, invalid sequences replaced.
QString testo(const uint8_t* dati, size_t dimensione);

// Stops the run with the given message when a property of the reader does not hold (libFuzzer keeps the
// input that did it).
[[noreturn]] void fallisci(const char* perche, const QString& dettaglio = {});

} // namespace lvx::fuzz

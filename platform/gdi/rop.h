// Raster operations. A ternary operation is known by its index byte (the
// high word's low byte of the ROP code): bit i of the index is the result
// for pattern, source and destination bits p, s, d with i = p*4 + s*2 + d.
// Binary operations (ROP2, for pens and shape fills) are ternary ones that
// ignore the source.
#pragma once

#include <cstdint>

#include "platform/win.h"

namespace vtl::platform {

// Applies an operation to n pixels of a row. pattern holds the 8 pattern
// pixels of the row, taken from phase on (may be null when the operation
// does not use it); source may be null when unused.
using RopRow = void (*)(std::uint32_t* dst, const std::uint32_t* source, const std::uint32_t* pattern, int phase, int n);

RopRow rop_row(std::uint8_t index);
constexpr std::uint8_t rop_index(DWORD rop) { return static_cast<std::uint8_t>(rop >> 16); }
// The ternary index of an R2_ mode.
std::uint8_t rop2_index(int mode);

constexpr bool rop_uses_source(std::uint8_t i) { return ((i >> 2) ^ i) & 0x33; }
constexpr bool rop_uses_pattern(std::uint8_t i) { return ((i >> 4) ^ i) & 0x0F; }

// The result for single pixels, evaluated from the truth table.
std::uint32_t rop_pixel(std::uint8_t index, std::uint32_t pattern, std::uint32_t source, std::uint32_t dst);

}  // namespace vtl::platform

/*
 * Turns the index byte of a raster operation into a function that runs it over a row of pixels.
 * One row function is instantiated for each of the 256 indexes and its address kept in a table, so
 * the operation is chosen once per row and not per pixel. Binary modes are translated into an
 * index of the same table, and the single pixel form runs a row of length one.
 */
#include "gdi/rop.h"

#include <array>
#include <utility>

namespace vtl::platform {
namespace {

// The sum of the truth table's minterms, folded at compile time for each
// index so that the common operations come out as one or two instructions.
template <unsigned I>
inline std::uint32_t evaluate(std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    if constexpr (I & 0x01) r |= ~p & ~s & ~d;
    if constexpr (I & 0x02) r |= ~p & ~s & d;
    if constexpr (I & 0x04) r |= ~p & s & ~d;
    if constexpr (I & 0x08) r |= ~p & s & d;
    if constexpr (I & 0x10) r |= p & ~s & ~d;
    if constexpr (I & 0x20) r |= p & ~s & d;
    if constexpr (I & 0x40) r |= p & s & ~d;
    if constexpr (I & 0x80) r |= p & s & d;
    // The complements set the high byte, which the 0x00RRGGBB format keeps at zero.
    return r & 0xFFFFFF;
}

template <unsigned I>
void row(std::uint32_t* dst, const std::uint32_t* source, const std::uint32_t* pattern, int phase, int n) {
    constexpr bool uses_s = rop_uses_source(I);
    constexpr bool uses_p = rop_uses_pattern(I);
    for (int i = 0; i < n; ++i) {
        std::uint32_t p = 0, s = 0;
        // The pattern repeats after 8 pixels: with phase 6, pixel 2 takes pattern[0].
        if constexpr (uses_p) p = pattern[(phase + i) & 7];
        if constexpr (uses_s) s = source[i];
        dst[i] = evaluate<I>(p, s, dst[i]);
    }
}

template <size_t... I>
constexpr std::array<RopRow, 256> make_table(std::index_sequence<I...>) {
    return {&row<I>...};
}

constexpr std::array<RopRow, 256> kRows = make_table(std::make_index_sequence<256>{});

}  // namespace

RopRow rop_row(std::uint8_t index) { return kRows[index]; }

std::uint8_t rop2_index(int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) mode = R2_COPYPEN;
    // R2_BLACK is 1, so mode - 1 is the four bit truth table itself. R2_COPYPEN, 13, gives binary
    // 1100, set where p is set, and the loop spreads it to 0xF0 by giving both values of s the
    // same bit.
    unsigned table = static_cast<unsigned>(mode - 1);  // bit (p*2 + d)
    std::uint8_t index = 0;
    for (unsigned i = 0; i < 8; ++i) {
        unsigned p = (i >> 2) & 1, d = i & 1;
        if ((table >> (p * 2 + d)) & 1) index |= static_cast<std::uint8_t>(1u << i);
    }
    return index;
}

std::uint32_t rop_pixel(std::uint8_t index, std::uint32_t pattern, std::uint32_t source, std::uint32_t dst) {
    std::uint32_t pat[8] = {pattern, pattern, pattern, pattern, pattern, pattern, pattern, pattern};
    rop_row(index)(&dst, &source, pat, 0, 1);
    return dst;
}

}  // namespace vtl::platform

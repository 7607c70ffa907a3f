// Thousands separators.
#include <cstring>

#include "support/memory.h"
#include "support/strings.h"

namespace {
// Caps the formatted text: COMMA builds its result here first, so the caller's text stays
// untouched until the whole result is known to fit.
constexpr size_t kWorkBlock = 100;
}

// Rewrites the text in place and is given no buffer size, so the caller's buffer must have room
// for the separators too.
WINEXPORT LPSTR WINAPI COMMA(LPSTR digits) {
    if (!digits) return digits;
    auto* work = static_cast<char*>(vtl::support::pool_alloc(kWorkBlock));
    if (!work) return digits;
    const char* separator = vtl::support::library_locale().sThousand;
    size_t separator_length = std::strlen(separator);
    size_t integer_part = std::strcspn(digits, ".");
    size_t length = 0;
    bool fits = true;
    for (size_t i = 0; digits[i] && fits; ++i) {
        // Counts back from the decimal point, or from the end if there is none: in "1234567.89"
        // integer_part is 7, so separators go before i = 1 and i = 4.
        bool separate = i > 0 && i < integer_part && (integer_part - i) % 3 == 0;
        size_t needed = (separate ? separator_length : 0) + 1;
        fits = length + needed < kWorkBlock;
        if (!fits) break;
        if (separate) {
            std::memcpy(work + length, separator, separator_length);
            length += separator_length;
        }
        work[length++] = digits[i];
    }
    // A result that would not fit the work block leaves the text as it was.
    if (fits) std::memcpy(digits, work, length + 1);
    vtl::support::pool_free(work);
    return digits;
}

// The size is ignored: 4294967295 with one-character separators takes 14 bytes with its
// terminator.
WINEXPORT LPSTR WINAPI LONGTOCOMMANUMB(DWORD value, LPSTR out, WORD /*size*/) {
    if (!out) return out;
    wsprintf(out, "%lu", static_cast<unsigned long>(value));
    return COMMA(out);
}

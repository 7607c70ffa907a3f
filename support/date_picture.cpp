// Date pictures to formatter formats.
#include "support/detail/date_picture.h"

#include <cstring>

namespace vtl::support::detail {

namespace {

struct PictureToken {
    const char* token;
    const char* directive;
};

// Tried in this order at each position, so that the longest form of a
// letter wins.
constexpr PictureToken kTokens[] = {
    {"mmmm", "%B"}, {"mmm", "%b"}, {"mm", "%m"}, {"m", "%m"},   {"dddd", "%A"},
    {"ddd", "%a"},  {"dd", "%d"},  {"d", "%d"},  {"yyyy", "%Y"}, {"yy", "%y"},
};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of token when the picture holds it at p, else 0.
size_t match(const char* p, const char* token) {
    size_t n = 0;
    for (; token[n]; ++n)
        if (ascii_lower(p[n]) != token[n]) return 0;
    return n;
}

}  // namespace

void convert_date_picture(const char* picture, char* out, int size) {
    if (size <= 0) return;
    int length = 0;
    // Appends n characters when they fit before the terminator.
    auto put = [&](const char* text, size_t n) {
        if (length + static_cast<int>(n) >= size) return false;
        std::memcpy(out + length, text, n);
        length += static_cast<int>(n);
        return true;
    };
    bool literal = false;
    for (const char* p = picture; *p;) {
        if (*p == '"') {
            literal = !literal;
            ++p;
            continue;
        }
        const PictureToken* found = nullptr;
        size_t used = 0;
        if (!literal) {
            for (const auto& t : kTokens) {
                if ((used = match(p, t.token)) != 0) {
                    found = &t;
                    break;
                }
            }
        }
        bool fits = found ? put(found->directive, 2) : put(p, 1);
        if (!fits) break;
        p += found ? used : 1;
    }
    out[length] = '\0';
}

}  // namespace vtl::support::detail

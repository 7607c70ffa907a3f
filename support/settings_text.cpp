// The texts of values in dialog controls: numbers with thousands
// separators and "$", decimals in hundredths, and reading them back.
#include <cstring>

#include "support/settings_object.h"
#include "support/strings.h"

namespace vtl::support::settings {

namespace {

// Copies text without the characters the flags tell to ignore: with
// thousands separators both "," and the country's separator, which is how
// the value was shown.
void strip_marks(LPCSTR text, WORD flags, char* out, int size) {
    const char* separator = library_locale().sThousand;
    size_t separator_length = std::strlen(separator);
    int n = 0;
    for (const char* p = text; *p && n < size - 1; ++p) {
        if (flags & PARAM_THOUSANDS) {
            if (*p == ',') continue;
            if (separator_length && std::strncmp(p, separator, separator_length) == 0) {
                p += separator_length - 1;
                continue;
            }
        }
        if ((flags & PARAM_DOLLAR) && *p == '$') continue;
        out[n++] = *p;
    }
    out[n] = '\0';
}

// The value of the leading digits (with a sign), held within 32 bits.
long long leading_value(const char* p, int max_digits = -1) {
    bool negative = *p == '-';
    if (negative) ++p;
    long long v = 0;
    for (int n = 0; *p >= '0' && *p <= '9' && n != max_digits; ++p, ++n) {
        v = v * 10 + (*p - '0');
        if (v > 0xFFFFFFFFLL) v = 0xFFFFFFFFLL;
    }
    return negative ? -v : v;
}

}  // namespace

void format_value(const PARAMKEY& key, LPSTR out, int size) {
    char text[64];
    switch (key.type) {
        case PARAM_FLAG: lstrcpyn(out, get16(key) ? "True" : "False", size); return;
        case PARAM_NUMBER: wsprintf(text, "%u", get16(key)); break;
        case PARAM_LONG: wsprintf(text, "%lu", static_cast<unsigned long>(get32(key))); break;
        case PARAM_DECIMAL: {
            DWORD v = get32(key);
            wsprintf(text, "%lu.%02lu", static_cast<unsigned long>(v / 100), static_cast<unsigned long>(v % 100));
            break;
        }
        default: lstrcpyn(out, "", size); return;
    }
    if (key.flags & PARAM_THOUSANDS) COMMA(text);
    char shown[72];
    wsprintf(shown, "%s%s", (key.flags & PARAM_DOLLAR) ? "$" : "", text);
    lstrcpyn(out, shown, size);
}

bool parse_number(LPCSTR text, WORD flags, LONG& value) {
    char plain[256];
    strip_marks(text, flags, plain, sizeof plain);
    for (const char* p = plain; *p; ++p)
        if ((*p < '0' || *p > '9') && *p != '-') return false;
    long long v = leading_value(plain);
    if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;
    if (v < -0x7FFFFFFFLL - 1) v = -0x7FFFFFFFLL - 1;
    value = static_cast<LONG>(v);
    return true;
}

bool parse_decimal(LPCSTR text, WORD flags, DWORD& value) {
    char plain[256];
    strip_marks(text, flags, plain, sizeof plain);
    const char* dot = std::strchr(plain, '.');
    for (const char* p = plain; *p; ++p)
        if ((*p < '0' || *p > '9') && p != dot) return false;
    // The digits after the point are hundredths: "12.5" is 12.50, "12.05"
    // 12.05; digits beyond the second are dropped.
    long long whole = leading_value(plain);
    long long cents = 0;
    if (dot) {
        const char* f = dot + 1;
        cents = leading_value(f, 2);
        if (f[0] >= '0' && f[0] <= '9' && !(f[1] >= '0' && f[1] <= '9')) cents *= 10;
    }
    long long v = whole * 100 + cents;
    value = static_cast<DWORD>(v > 0xFFFFFFFFLL ? 0xFFFFFFFFLL : v);
    return true;
}

}  // namespace vtl::support::settings

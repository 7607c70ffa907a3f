// The date and time formatter.
#include <cstring>

#include "support/strings.h"

namespace {

constexpr int kWorkArea = 80;

constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

const STRTIME kZeroTime{};

// A name from a table, or null when the index is outside it.
template <size_t N>
const char* name_at(const char* const (&table)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? table[index] : nullptr;
}

int put_name(char* work, const char* name, bool abbreviated) {
    if (!name) return 0;
    lstrcpyn(work, name, abbreviated ? 4 : kWorkArea);
    return lstrlen(work);
}

int put_number(char* work, const char* format, int value) { return wsprintf(work, format, value); }

int put_text(char* work, const char* text) {
    lstrcpyn(work, text, kWorkArea);
    return lstrlen(work);
}

int format_time(LPSTR out, int size, LPCSTR format, const STRTIME& t, int depth);

// Expands one directive letter into work; its length, 0 for an empty
// expansion. The locale's own formats (x, X) are expanded by the formatter
// itself, but only at the outer level: a picture that holds these letters
// again would otherwise recurse without end.
int expand(char letter, const STRTIME& t, char* work, int depth) {
    const INTLINFO& locale = vtl::support::library_locale();
    switch (letter) {
        case '%': return put_text(work, "%");
        case 'A': return put_name(work, name_at(kWeekdays, t.tm_wday), false);
        case 'a': return put_name(work, name_at(kWeekdays, t.tm_wday), true);
        case 'B': return put_name(work, name_at(kMonths, t.tm_mon), false);
        case 'b': return put_name(work, name_at(kMonths, t.tm_mon), true);
        case 'H': return put_number(work, "%02d", t.tm_hour);
        case 'I': {
            // A 12-hour clock shows midnight's hour as 12.
            int hour = t.tm_hour > 12 ? t.tm_hour - 12 : t.tm_hour;
            return put_number(work, "%02d", hour == 0 ? 12 : hour);
        }
        case 'M': return put_number(work, "%02d", t.tm_min);
        case 'S': return put_number(work, "%02d", t.tm_sec);
        case 'U':
        case 'W': return put_number(work, "%02d", t.tm_yday / 7);
        case 'X': {
            if (depth > 0) return 0;
            char time_format[16];
            lstrcpy(time_format, locale.iTime == 0 ? "%I" : "%H");
            lstrcat(time_format, locale.sTime);
            lstrcat(time_format, "%M%p");
            return format_time(work, kWorkArea, time_format, t, depth + 1);
        }
        case 'x': return depth > 0 ? 0 : format_time(work, kWorkArea, locale.sShortDate, t, depth + 1);
        case 'Y':
        case 'y': return put_number(work, "%d", t.tm_year + 1900);
        case 'd': return put_number(work, "%02d", t.tm_mday);
        case 'j': return put_number(work, "%03d", t.tm_yday);
        case 'm': return put_number(work, "%02d", t.tm_mon + 1);
        case 'p':
        case 'z': return put_text(work, t.tm_hour <= 11 ? locale.s1159 : locale.s2359);
        case 'w': return put_number(work, "%d", t.tm_wday);
        default: return 0;
    }
}

// Formats into out (size bytes); returns the output's length.
int format_time(LPSTR out, int size, LPCSTR format, const STRTIME& t, int depth) {
    int length = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            // Plain text stays inside the buffer too.
            if (length + 1 >= size) break;
            out[length++] = *p;
            continue;
        }
        char work[kWorkArea];
        int n = p[1] ? expand(p[1], t, work, depth) : 0;
        if (n == 0 || length + n >= size) break;
        std::memcpy(out + length, work, static_cast<size_t>(n));
        length += n;
        ++p;
    }
    out[length] = '\0';
    return length;
}

}  // namespace

WINEXPORT LPSTR WINAPI _FSTRFTIME(LPSTR out, WORD size, LPCSTR format, const STRTIME* time) {
    if (!out || size == 0) return out;
    out[0] = '\0';
    if (format) format_time(out, size, format, time ? *time : kZeroTime, 0);
    return out;
}

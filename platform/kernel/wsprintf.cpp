// wsprintf and wvsprintf with the Windows 3.1 rules.
//
// A conversion is %[flags][width][.precision][l]type with the flags '-'
// (align left), '0' (pad with zeros) and '#' (0x or 0X before a hex
// number), and the types c d i u x X s. The precision cuts a string and is
// the least number of digits of a number. There is no floating point and
// no '*'; a conversion that is not understood is copied as it stands and
// takes no argument. %d %i %u %x take an int, with l a long of which the
// low 32 bits count (a Windows long). The output stops at 1024 characters.
#include <cstdint>
#include <cstring>

#include "platform/win.h"

namespace {

constexpr int kMaxOutput = 1024;

class Output {
public:
    explicit Output(LPSTR buffer) : buffer_(buffer) {}
    void put(char c) {
        if (count_ < kMaxOutput) buffer_[count_++] = c;
    }
    void put(const char* s, size_t n) {
        for (size_t i = 0; i < n; ++i) put(s[i]);
    }
    void repeat(char c, int n) {
        for (int i = 0; i < n; ++i) put(c);
    }
    int finish() {
        buffer_[count_] = '\0';
        return count_;
    }

private:
    LPSTR buffer_;
    int count_ = 0;
};

struct Conversion {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    bool is_long = false;
    int width = 0;
    int precision = -1;  // none
    char type = 0;
};

int read_number(LPCSTR& p) {
    int n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < 10000) n = n * 10 + (*p - '0');
        ++p;
    }
    return n;
}

// Reads a conversion after its '%'; p ends after the type character (or
// at the end of the format when it is cut short).
Conversion parse(LPCSTR& p) {
    Conversion c;
    for (;; ++p) {
        if (*p == '-') c.left = true;
        else if (*p == '0') c.zero = true;
        else if (*p == '#') c.alternate = true;
        else break;
    }
    c.width = read_number(p);
    if (*p == '.') {
        ++p;
        c.precision = read_number(p);
    }
    if (*p == 'l') {
        c.is_long = true;
        ++p;
    }
    if (*p) c.type = *p++;
    return c;
}

// Writes body, preceded by prefix, padded to the width.
void put_padded(Output& out, const Conversion& c, const char* prefix, const char* body, size_t body_length,
                int leading_zeros) {
    size_t prefix_length = std::strlen(prefix);
    int length = static_cast<int>(prefix_length + body_length) + leading_zeros;
    int pad = c.width > length ? c.width - length : 0;
    if (c.left) {
        out.put(prefix, prefix_length);
        out.repeat('0', leading_zeros);
        out.put(body, body_length);
        out.repeat(' ', pad);
    } else if (c.zero) {
        out.put(prefix, prefix_length);
        out.repeat('0', pad + leading_zeros);
        out.put(body, body_length);
    } else {
        out.repeat(' ', pad);
        out.put(prefix, prefix_length);
        out.repeat('0', leading_zeros);
        out.put(body, body_length);
    }
}

void put_number(Output& out, const Conversion& c, std::uint32_t magnitude, bool negative) {
    bool hex = c.type == 'x' || c.type == 'X';
    const char* digit_set = c.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    unsigned base = hex ? 16 : 10;
    char digits[16];
    char* end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = digit_set[magnitude % base];
        magnitude /= base;
    } while (magnitude);
    size_t length = static_cast<size_t>(end - p);
    int leading_zeros = c.precision > static_cast<int>(length) ? c.precision - static_cast<int>(length) : 0;
    const char* prefix = negative ? "-" : "";
    if (hex && c.alternate && !(length == 1 && *p == '0')) prefix = c.type == 'X' ? "0X" : "0x";
    // With a precision the zero flag does not pad.
    Conversion padding = c;
    if (c.precision >= 0) padding.zero = false;
    put_padded(out, padding, prefix, p, length, leading_zeros);
}

void put_signed(Output& out, const Conversion& c, std::int32_t v) {
    std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    put_number(out, c, magnitude, v < 0);
}

void put_string(Output& out, const Conversion& c, LPCSTR s) {
    if (!s) s = "(null)";
    size_t length = 0;
    while (s[length] && (c.precision < 0 || length < static_cast<size_t>(c.precision))) ++length;
    put_padded(out, c, "", s, length, 0);
}

}  // namespace

int WINAPI wvsprintf(LPSTR buffer, LPCSTR format, va_list args) {
    if (!buffer) return 0;
    Output out(buffer);
    if (!format) return out.finish();
    for (LPCSTR p = format; *p;) {
        if (*p != '%') {
            out.put(*p++);
            continue;
        }
        LPCSTR start = p++;
        if (*p == '%') {
            out.put(*p++);
            continue;
        }
        Conversion c = parse(p);
        switch (c.type) {
            case 'c': {
                char ch = static_cast<char>(va_arg(args, int));
                put_padded(out, c, "", &ch, 1, 0);
                break;
            }
            case 'd':
            case 'i':
                put_signed(out, c,
                           c.is_long ? static_cast<std::int32_t>(va_arg(args, long)) : va_arg(args, int));
                break;
            case 'u':
            case 'x':
            case 'X':
                put_number(out, c,
                           c.is_long ? static_cast<std::uint32_t>(va_arg(args, unsigned long))
                                     : va_arg(args, unsigned),
                           false);
                break;
            case 's':
                put_string(out, c, va_arg(args, LPCSTR));
                break;
            default:
                out.put(start, static_cast<size_t>(p - start));
                break;
        }
    }
    return out.finish();
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int n = wvsprintf(buffer, format, args);
    va_end(args);
    return n;
}

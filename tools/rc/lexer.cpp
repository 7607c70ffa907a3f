/*
 * Splits one logical line into tokens and decodes string literals. lex_line picks the token kind
 * from the first character and keeps both the source spelling and the processed text. Numbers go
 * through parse_number and strings through decode_string_literal. Bad input becomes an Invalid
 * token whose text is the error message, and lexing goes on after it.
 */
#include "lexer.h"

#include <cctype>
#include <limits>

#include "charset.h"

namespace vtl::rc {

namespace {

bool is_ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool is_ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decimal or 0x hexadecimal, with any U and L suffixes. Numbers with a
// leading zero are decimal, as resource scripts write them.
bool parse_number(const std::string& s, std::int64_t& value, bool& is_long) {
    size_t i = 0;
    int base = 10;
    // A bare 0x is too short to count as hexadecimal; it is read as 0 with the suffix x, which is
    // refused.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    }
    std::uint64_t v = 0;
    size_t digits = 0;
    for (; i < s.size(); ++i, ++digits) {
        int d = hex_value(s[i]);
        // A digit too large for the base ends the number, so in 12F the F is left to the suffix
        // loop, which refuses it.
        if (d < 0 || d >= base) break;
        // Up to this bound v * 16 + 15 still fits in 64 bits, so the next step cannot overflow.
        if (v > (std::numeric_limits<std::uint64_t>::max() >> 4)) return false;
        v = v * base + d;
    }
    // 0xFFFFFFFFFFFFFFFF gets through the loop but is refused here, since it does not fit in a
    // signed value.
    if (digits == 0 || v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    is_long = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == 'l' || c == 'L') {
            is_long = true;
        } else if (c != 'u' && c != 'U') {
            return false;
        }
    }
    value = static_cast<std::int64_t>(v);
    return true;
}

// lex_line compares exactly two characters, so each entry must have that length.
const char* const kLongPuncts[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>", "->", "::", "##"};

}  // namespace

bool decode_string_literal(const std::string& spelling, std::string& out, std::string& error) {
    std::string body;
    // The spelling must include both quotes, which are cut off here. Converting before the escapes
    // are decoded lets \xE9 put in its byte unchanged instead of having it judged as UTF-8.
    if (!to_ansi(spelling.substr(1, spelling.size() - 2), body, error)) return false;
    out.clear();
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '"') {
            // Only a doubled quote can be inside the literal.
            out.push_back('"');
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= body.size()) {
            out.push_back(c);
            continue;
        }
        char e = body[++i];
        switch (e) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        // In menus \a right-aligns the rest of an item; Windows 3.1 marks
        // that with 0x08, so scripts' \a means 0x08.
        case 'a': out.push_back('\x08'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'v': out.push_back('\v'); break;
        case '\\': case '"': case '\'': case '?': out.push_back(e); break;
        case 'x': case 'X': {
            // Takes at most two digits, so \x414 is the byte 0x41 followed by the character 4.
            int v = 0, n = 0;
            while (n < 2 && i + 1 < body.size() && hex_value(body[i + 1]) >= 0) v = v * 16 + hex_value(body[++i]), ++n;
            if (n == 0) {
                error = "\\x is not followed by a hexadecimal digit";
                return false;
            }
            out.push_back(static_cast<char>(v));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                // Takes up to three digits: \101 is 65, while \400 is 256 and does not fit in a
                // byte.
                int v = e - '0', n = 1;
                while (n < 3 && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7')
                    v = v * 8 + (body[++i] - '0'), ++n;
                if (v > 255) {
                    error = "octal escape out of range";
                    return false;
                }
                out.push_back(static_cast<char>(v));
            } else {
                // Unknown escapes keep their backslash, as in DOS paths.
                out.push_back('\\');
                out.push_back(e);
            }
        }
    }
    return true;
}

std::vector<Token> lex_line(const LogicalLine& line, size_t start, const std::shared_ptr<const std::string>& file) {
    std::vector<Token> out;
    const std::string& s = line.text;
    size_t i = start;
    // The first token counts as having space before it even when it begins right at start.
    bool space = true;
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            ++i;
            continue;
        }
        Token t;
        // lines is indexed like text, one line number per character, so a token is located by
        // where it begins.
        t.where = Location{file, line.lines[i]};
        t.space_before = space;
        space = false;
        size_t begin = i;
        if (is_ident_start(c)) {
            while (i < s.size() && is_ident_char(s[i])) ++i;
            t.kind = TokenKind::Identifier;
            t.text = s.substr(begin, i - begin);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < s.size() && is_ident_char(s[i])) ++i;
            // The run takes in letters and underscores, so 12ab is one bad number and not a number
            // followed by a name.
            std::string spelling = s.substr(begin, i - begin);
            if (parse_number(spelling, t.value, t.is_long)) {
                t.kind = TokenKind::Number;
                t.text = spelling;
            } else {
                t.kind = TokenKind::Invalid;
                t.text = "bad number '" + spelling + "'";
            }
        } else if (c == '"' || c == '\'') {
            ++i;
            for (;;) {
                if (i >= s.size()) break;
                // Stepping over the escaped character as well keeps \" from closing the literal.
                if (s[i] == '\\' && i + 1 < s.size()) {
                    i += 2;
                } else if (s[i] == c && c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
                    // A doubled quote stays inside: "a""b" is one literal that decodes to a"b.
                    i += 2;
                } else if (s[i] == c) {
                    break;
                } else {
                    ++i;
                }
            }
            // Without a closing quote the token has taken the rest of the line.
            if (i >= s.size()) {
                t.kind = TokenKind::Invalid;
                t.text = "missing closing quote";
            } else {
                ++i;
                std::string spelling = s.substr(begin, i - begin);
                std::string error;
                if (c == '\'') {
                    t.kind = TokenKind::Invalid;
                    t.text = "character constants are not supported";
                } else if (decode_string_literal(spelling, t.text, error)) {
                    t.kind = TokenKind::String;
                } else {
                    t.kind = TokenKind::Invalid;
                    t.text = error;
                }
            }
        } else {
            t.kind = TokenKind::Punct;
            // Stays one character unless a two-character operator matches; at the end of the line
            // compare() sees a shorter piece, which matches none.
            t.text = std::string(1, c);
            for (const char* p : kLongPuncts)
                if (s.compare(i, 2, p) == 0) t.text = p;
            i += t.text.size();
        }
        // Copied from the source, so a string keeps here the quotes and escapes that its text has
        // lost.
        t.spelling = s.substr(begin, i - begin);
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace vtl::rc

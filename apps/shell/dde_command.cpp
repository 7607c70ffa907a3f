/*
 * Turns the raw bytes of an execute into a list of commands, or refuses the whole text.
 * parse_dde_commands cuts the bytes at the first zero and checks the length; a Reader then walks a
 * copy from left to right, its methods following the grammar in the header rule by rule. They
 * share one position, which moves forward only. One mismatch ends the parse, and the commands
 * collected until then are dropped.
 */
#include "dde_command.h"

namespace progman {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_break(char c) { return c == '\r' || c == '\n'; }
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_plain(char c) {
    return !is_control(c) && c != ',' && c != '(' && c != ')' && c != '[' && c != ']' && c != '"';
}

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && is_blank(s[a])) ++a;
    while (b > a && is_blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

class Reader {
public:
    explicit Reader(std::string text) : text_(std::move(text)) {}

    bool parse(std::vector<DdeCommand>& out) {
        skip_between_commands();
        if (at_end()) return false;  // an execute holds at least one command
        while (!at_end()) {
            DdeCommand c;
            if (!command(c)) return false;
            out.push_back(std::move(c));
            skip_between_commands();
        }
        return true;
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    // Steps over c if it comes next and otherwise leaves the position alone, so callers can try
    // one character after another.
    bool take(char c) {
        if (at_end() || peek() != c) return false;
        ++pos_;
        return true;
    }
    void skip_blanks() {
        while (!at_end() && is_blank(peek())) ++pos_;
    }
    void skip_between_commands() {
        while (!at_end() && (is_blank(peek()) || is_line_break(peek()))) ++pos_;
    }

    bool command(DdeCommand& c) {
        if (!take('[')) return false;
        skip_blanks();
        while (!at_end() && is_letter(peek())) c.name.push_back(text_[pos_++]);
        if (c.name.empty()) return false;
        skip_blanks();
        // The argument list is optional: [Reload], [Reload()] and [Reload(Main)] all pass, and the
        // first two both leave args empty.
        if (take('(') && !arguments(c.args)) return false;
        skip_blanks();
        return take(']');
    }

    // After "(": the arguments up to and including ")".
    bool arguments(std::vector<std::string>& args) {
        skip_blanks();
        if (take(')')) return true;
        for (;;) {
            std::string a;
            if (!argument(a)) return false;
            args.push_back(std::move(a));
            if (take(')')) return true;
            // After a comma another argument must follow, possibly an empty one: (a,,b) gives
            // three arguments and (a,) gives two.
            if (!take(',')) return false;
        }
    }

    // One argument, up to the "," or ")" after it (which stays).
    bool argument(std::string& a) {
        skip_blanks();
        if (take('"')) {
            while (!at_end() && peek() != '"') {
                // Quotes let commas, brackets and parentheses through, but not control characters.
                if (is_control(peek())) return false;
                a.push_back(text_[pos_++]);
            }
            if (!take('"')) return false;
            skip_blanks();
        } else {
            while (!at_end() && is_plain(peek())) a.push_back(text_[pos_++]);
            a = trimmed(a);
        }
        // The length counts after trimming. At the end of the text peek gives zero, so an
        // unfinished list fails here.
        return a.size() <= kMaxArgumentLength && (peek() == ',' || peek() == ')');
    }

    std::string text_;
    size_t pos_ = 0;
};

}  // namespace

bool parse_dde_commands(const char* data, size_t size, std::vector<DdeCommand>& out) {
    out.clear();
    if (!data) return false;
    size_t length = 0;
    while (length < size && data[length] != '\0') ++length;
    if (length > kMaxExecuteLength) return false;
    Reader reader(std::string(data, length));
    if (!reader.parse(out)) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace progman

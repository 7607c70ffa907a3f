// Found-list items and the found-list file CD_FOUND.FIL: writing it, and
// reading it back as the user may have edited it.
#include <cstring>

#include "core/found_list.h"

namespace vtl::core {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    if (!out.empty()) AnsiLowerBuff(out.data(), static_cast<UINT>(out.size()));
    return out;
}

std::string_view trim_right(std::string_view text) {
    while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view trim_left(std::string_view text) {
    while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
    return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A field of digits only into value; false when empty, not digits or
// above limit.
bool parse_number(std::string_view digits, DWORD limit, DWORD& value) {
    if (digits.empty()) return false;
    unsigned long long v = 0;
    for (char c : digits) {
        if (!is_digit(c)) return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
        if (v > limit) return false;
    }
    value = static_cast<DWORD>(v);
    return true;
}

// The decimal number a matching line begins with; 0 when it does not fit
// 32 bits.
DWORD leading_number(std::string_view line) {
    unsigned long long v = 0;
    for (char c : line) {
        if (!is_digit(c)) break;
        v = v * 10 + static_cast<unsigned>(c - '0');
        if (v > 0xFFFFFFFFull) return 0;
    }
    return static_cast<DWORD>(v);
}

void append_line(std::string& out, std::string_view text) {
    out.append(text);
    out.append("\r\n");
}

}  // namespace

std::string reduce_line(std::string_view line) {
    size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);
    return std::string(trim_left(trim_right(line)));
}

std::string make_item_text(std::string_view path, WORD time, WORD date, DWORD size) {
    char stamp[48];
    wsprintf(stamp, "\t(%u %u %lu)", static_cast<unsigned>(time), static_cast<unsigned>(date),
             static_cast<unsigned long>(size));
    return lower(std::string(path) + stamp);
}

std::string item_for_list_file(std::string_view item) {
    std::string out = lower(item);
    size_t slash = out.rfind('\\');
    if (slash != std::string::npos) AnsiUpperBuff(out.data() + slash, static_cast<UINT>(out.size() - slash));
    return out;
}

std::string item_path(std::string_view item) {
    std::string_view text = trim_right(item);
    if (!text.empty() && text.back() == ')') {
        size_t open = text.rfind('(');
        if (open != std::string_view::npos) {
            std::string_view path = trim_right(text.substr(0, open));
            if (!path.empty() && path.size() < open) return std::string(path);
        }
    }
    return std::string(item);
}

bool parse_item_stamp(std::string_view item, ItemStamp& stamp) {
    std::string_view text = trim_right(item);
    if (text.empty() || text.back() != ')') return false;
    size_t open = text.rfind('(');
    if (open == std::string_view::npos || open == 0 || !is_white(text[open - 1])) return false;
    std::string_view fields = text.substr(open + 1, text.size() - open - 2);
    size_t first = fields.find(' ');
    if (first == std::string_view::npos) return false;
    size_t second = fields.find(' ', first + 1);
    if (second == std::string_view::npos) return false;
    DWORD time = 0, date = 0, size = 0;
    if (!parse_number(fields.substr(0, first), 0xFFFF, time) ||
        !parse_number(fields.substr(first + 1, second - first - 1), 0xFFFF, date) ||
        !parse_number(fields.substr(second + 1), 0xFFFFFFFF, size))
        return false;
    std::string_view path = trim_right(text.substr(0, open));
    if (path.empty()) return false;
    stamp.path = std::string(path);
    stamp.time = static_cast<WORD>(time);
    stamp.date = static_cast<WORD>(date);
    stamp.size = size;
    return true;
}

std::string format_found_list(std::string_view header, const std::vector<FoundFile>& files) {
    std::string out;
    for (char c : header) {
        if (c == '\n') out.append("\r\n");
        else out.push_back(c);
    }
    for (const FoundFile& file : files) {
        if (!file.hasLines) continue;
        append_line(out, "File: " + item_for_list_file(file.item));
        for (const FoundLine& line : file.lines) {
            // The number written over ".......:" (a longer one pushes the
            // colon along).
            char prefix[24] = ".......:";
            char number[12];
            wsprintf(number, "%lu", static_cast<unsigned long>(line.number));
            size_t digits = std::strlen(number);
            if (digits < 8) std::memcpy(prefix, number, digits);
            else wsprintf(prefix, "%s:", number);
            out.append(prefix);
            append_line(out, line.text);
        }
        append_line(out, "");
    }
    for (const FoundFile& file : files)
        if (!file.hasLines) append_line(out, "File: " + file.item);
    return out;
}

std::vector<FoundFile> parse_found_list(std::string_view bytes, bool& hasLines) {
    std::vector<FoundFile> files;
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim_left(line);
        if (line.empty() || line.front() == ';') continue;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        if (!is_digit(line.front())) {
            std::string_view item = line;
            if (line.size() >= 5 && std::string_view(lower(line.substr(0, 5))) == "file:")
                item = trim_left(line.substr(5));
            FoundFile file;
            file.item = std::string(trim_right(item));
            files.push_back(std::move(file));
            continue;
        }
        // A matching line before any file line has no file to belong to.
        if (files.empty()) continue;
        FoundFile& file = files.back();
        file.hasLines = true;
        hasLines = true;
        file.lines.push_back(FoundLine{leading_number(line), std::string(trim_right(line.substr(colon + 1)))});
    }
    return files;
}

}  // namespace vtl::core

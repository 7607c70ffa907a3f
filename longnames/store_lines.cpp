// The text form of description files: parsing a line and writing an entry.
#include "longnames/store_lines.h"

#include <algorithm>

#include "support/fileio.h"

namespace vtl::lfn {
namespace {

// Turns one line of a description file into an Empty, Opaque or Entry result, and writes an entry
// back as such a line. Parsing cuts the line at its first data mark, cuts the head at its first
// space, and puts both names through the usable checks. A line that is not blank but fails a test
// stays Opaque with its fields empty. Nothing is kept between calls, and the result's strings are
// filled only once every test has passed.
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
    return text;
}

bool holds_any(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

}  // namespace

bool usable_short_name(std::string_view name) {
    if (name.empty() || name.size() > 12 || name.front() == '.') return false;
    if (std::count(name.begin(), name.end(), '.') > 1) return false;
    // The length is given because the set includes a NUL, at which a plain literal would end. A
    // name with a NUL inside would reach FILE_ISVALID cut short.
    if (holds_any(name, std::string_view("\\/:\0", 4))) return false;
    std::string text(name);
    return FILE_ISVALID(text.c_str());
}

bool usable_long_name(std::string_view name) {
    if (holds_any(name, "\\/:")) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without the cast.
        auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

DescriptionLine parse_description_line(std::string_view line) {
    DescriptionLine out;
    std::string_view text = line;
    while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
    // The data is kept as it was written: it belongs to the program that
    // wrote it, and white space may be part of it.
    size_t mark = text.find(kDataMark);
    std::string_view data = mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
    std::string_view head = mark == std::string_view::npos ? trim(text) : text.substr(0, mark);
    // A line holding only a data mark counts as Empty too.
    if (head.empty() && data.empty()) return out;
    out.kind = DescriptionLine::Kind::Opaque;
    if (head.empty() || head.front() == ';' || line.size() > kMaxDescriptionLine) return out;
    size_t space = head.find(' ');
    if (space == std::string_view::npos) return out;
    std::string_view shortName = head.substr(0, space);
    std::string_view description = trim(head.substr(space + 1));
    if (!usable_short_name(shortName) || !usable_long_name(description)) return out;
    if (data.find('\0') != std::string_view::npos) return out;
    // "A.TXT", a space and a bare data mark get this far with nothing to record, so the line stays
    // opaque.
    if (description.empty() && data.empty()) return out;
    out.kind = DescriptionLine::Kind::Entry;
    out.shortName.assign(shortName);
    AnsiUpper(out.shortName.data());
    out.description.assign(description);
    out.data.assign(data);
    return out;
}

void append_entry_line(std::string& out, std::string_view shortName, std::string_view longName,
                       std::string_view data) {
    size_t start = out.size();
    out.append(shortName);
    // Capitals are made from start up to the terminating NUL, so this must come before the long
    // name is appended; earlier lines in out are left alone.
    AnsiUpper(out.data() + start);
    out.push_back(' ');
    out.append(longName);
    if (!data.empty()) {
        out.push_back(kDataMark);
        out.append(data);
    }
    out.append("\r\n");
}

}  // namespace vtl::lfn

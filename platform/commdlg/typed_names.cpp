// The file-name edit's text, taken apart by DOS rules.
#include "commdlg/typed_names.h"

#include <cstring>

#include "commdlg/filters.h"
#include "platform/win.h"

namespace vtl::platform::commdlg {
namespace {

// Works on the text alone, in layers: split_typed_name separates directory and name, and
// classify_typed_name and with_default_extension look only at the name part it returns.
// is_valid_dos_path walks a path piece by piece and leaves each piece but "." and ".." to
// is_valid_dos_name, which tests characters, lengths and device names. split_names is separate and
// cuts at blanks and tabs.
constexpr const char* kRefusedCharacters = "\"*+,/:;<=>?[\\]|";
constexpr const char* kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "COM1", "COM2", "COM3",
                                    "COM4", "LPT1", "LPT2", "LPT3"};

bool is_name_character(char c) {
    auto u = static_cast<unsigned char>(c);
    // The unsigned value lets characters above 0x7F pass while control characters and blanks fail.
    // It also keeps out a zero byte, which strchr would find as the end of its list. The dot is
    // not in that list because is_valid_dos_name has already cut the name there.
    return u > ' ' && !std::strchr(kRefusedCharacters, c);
}

bool is_device(const std::string& base) {
    // Only the part before the dot is compared, without regard to case, so "con.txt" is refused as
    // well.
    for (const char* d : kDevices)
        if (lstrcmpi(base.c_str(), d) == 0) return true;
    return false;
}

bool is_drive_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

TypedName split_typed_name(const std::string& text) {
    size_t cut = text.find_last_of("\\:");
    if (cut == std::string::npos) return TypedName{"", text};
    return TypedName{text.substr(0, cut + 1), text.substr(cut + 1)};
}

TypedKind classify_typed_name(const std::string& text) {
    if (text.empty()) return TypedKind::Empty;
    TypedName parts = split_typed_name(text);
    // Only the name part counts: "a*\b" is not a pattern but MaybeFile.
    if (has_wildcard(parts.name)) return TypedKind::Pattern;
    if (parts.name.empty() || parts.name == "." || parts.name == "..") return TypedKind::Directory;
    return TypedKind::MaybeFile;
}

bool is_valid_dos_name(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    // The length test alone would let "a.b.c" through, as its extension "b.c" has three
    // characters.
    if (extension.find('.') != std::string::npos) return false;
    for (char c : base)
        if (!is_name_character(c)) return false;
    for (char c : extension)
        if (!is_name_character(c)) return false;
    return !is_device(base);
}

bool is_valid_dos_path(const std::string& text) {
    std::string rest = text;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (!is_drive_letter(rest[0])) return false;
        rest = rest.substr(2);
    }
    // One leading "\" marks the root. A second one leaves the first part empty, which the loop
    // refuses, so "\\x\y" is not valid.
    if (!rest.empty() && rest.front() == '\\') rest = rest.substr(1);
    if (rest.empty()) return true;
    size_t start = 0;
    while (true) {
        size_t end = rest.find('\\', start);
        std::string part = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        bool last = end == std::string::npos;
        // "docs\" ends with an empty last part and passes; "a\\b" has an empty part in the middle
        // and fails.
        if (part.empty()) {
            // Only a final "\" may leave a part empty.
            if (!last || start == 0) return false;
            return true;
        }
        if (part != "." && part != ".." && !is_valid_dos_name(part)) return false;
        if (last) return true;
        start = end + 1;
    }
}

std::string with_default_extension(const std::string& name, const char* default_extension) {
    if (name.empty()) return name;
    TypedName parts = split_typed_name(name);
    if (parts.name.empty()) return name;
    if (parts.name.back() == '.') return name.substr(0, name.size() - 1);
    // A dot in the directory part does not count as an extension: "a.b\readme" with "text" becomes
    // "a.b\readme.tex".
    if (parts.name.find('.') != std::string::npos || !default_extension || !*default_extension) return name;
    return name + "." + std::string(default_extension).substr(0, 3);
}

std::vector<std::string> split_names(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = text.find_first_not_of(" \t", i);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(" \t", start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        i = end;
    }
    return out;
}

}  // namespace vtl::platform::commdlg

// Splitting what the user typed into the file-name field.
#include "core/typed_names.h"

#include "support/strings.h"

namespace vtl::core {

namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

void add_name(std::vector<std::string>& names, const char* begin, const char* end) {
    std::string name(begin, end);
    if (name.empty()) return;
    name.resize(static_cast<size_t>(STRDESPACE(name.data())));
    STRSLASHTOBACKSLASH(name.data());
    if (!name.empty()) names.push_back(std::move(name));
}

}  // namespace

std::vector<std::string> split_typed_names(const char* text, bool multiple) {
    std::vector<std::string> names;
    if (!text) return names;
    const char* p = text;
    while (*p) {
        while (is_blank(*p)) ++p;
        if (!*p) break;
        const char* begin;
        const char* end;
        if (*p == '"') {
            begin = ++p;
            while (*p && *p != '"') ++p;
            end = p;
            if (*p) ++p;
        } else if (multiple) {
            begin = p;
            while (*p && !is_blank(*p) && *p != '"') ++p;
            end = p;
        } else {
            begin = p;
            while (*p) ++p;
            end = p;
        }
        add_name(names, begin, end);
    }
    return names;
}

bool keeps_only_file_part(const std::string& typed) {
    return typed.find('\\') == std::string::npos && typed.find(':') == std::string::npos;
}

}  // namespace vtl::core

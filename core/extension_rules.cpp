// The rules of file types that need no dialog: which extension a typed
// name gets, and which extensions the prompt offers.
#include <algorithm>
#include <cstring>

#include "core/file_types.h"
#include "core/globals.h"
#include "support/filenames.h"

namespace vtl::core {

namespace {

std::string lower(std::string text) {
    AnsiLower(text.data());
    return text;
}

void add_unique(std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

}  // namespace

bool has_wildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

std::string extension_of(const std::string& name) {
    char extension[kPathSize] = "";
    FILEINFO_GETTYPE(extension, name.substr(0, kPathSize - 1).c_str());
    return extension;
}

ExtensionPlan plan_extension(const std::string& name, LPCSTR filter, int filterIndex, LPCSTR defaultExtension,
                             bool prompt) {
    ExtensionPlan plan;
    if (name.empty() || has_wildcard(name) || name.front() == '.') return plan;
    // A name ending in ".", "\" or ":" asks for no extension or names a
    // directory or drive.
    char last = name.back();
    if (last == '.' || last == '\\' || last == ':') return plan;
    std::string extension = extension_of(name);
    if (!extension.empty() && FTYPES_FIND(filter, extension.c_str()) >= 0) return plan;
    if (!extension.empty() && prompt) {
        plan.step = ExtensionPlan::Ask;
        return plan;
    }
    char pattern[kPathSize] = "";
    if (FTYPES_GETFILTER(filter, filterIndex, nullptr, pattern) && !std::strchr(pattern, ';')) {
        std::string patternExtension = extension_of(pattern);
        if (!patternExtension.empty() && !has_wildcard(patternExtension)) {
            plan.step = ExtensionPlan::Append;
            plan.extension = patternExtension;
            return plan;
        }
    }
    // A default extension with wildcards would make the name a pattern.
    std::string given = defaultExtension ? std::string(defaultExtension).substr(0, 3) : std::string();
    if (!given.empty() && !has_wildcard(given)) {
        plan.step = ExtensionPlan::Append;
        plan.extension = given;
    }
    return plan;
}

std::vector<std::string> prompt_extensions(LPCSTR filter, LPCSTR defaultExtension) {
    std::vector<std::string> extensions, patterns;
    char pattern[kPathSize];
    for (int i = 0; FTYPES_GETFILTER(filter, i, nullptr, pattern); ++i) {
        std::string all = pattern;
        for (size_t start = 0; start <= all.size();) {
            size_t end = std::min(all.find(';', start), all.size());
            std::string one = lower(all.substr(start, end - start));
            start = end + 1;
            if (one.empty() || std::find(patterns.begin(), patterns.end(), one) != patterns.end()) continue;
            patterns.push_back(one);
            char extension[kPathSize] = "";
            FILEINFO_GETTYPE(extension, one.c_str());
            if (extension[0] && !std::strpbrk(extension, "*?")) add_unique(extensions, extension);
        }
    }
    if (defaultExtension && *defaultExtension) {
        std::string extension = lower(defaultExtension);
        if (!std::strpbrk(extension.c_str(), "*?;")) add_unique(extensions, extension);
    }
    return extensions;
}

}  // namespace vtl::core

// Short names: the long-name test, short-name generation from a long name,
// and names made unique within their directory.
#include <algorithm>
#include <cstring>
#include <string>

#include "longnames/module.h"
#include "support/filenames.h"

namespace {

constexpr size_t kBaseLimit = 8, kExtensionLimit = 3;
// LFN_CREATESHORTNAME's work buffer, which also holds the appended ".yyy".
constexpr int kWorkSize = 500;
constexpr char kPlaceholderExtension[] = ".yyy";
// Every counter up to this one is tried before LFN_FINDUNIQUE gives up.
constexpr unsigned kUniqueAttempts = 999999;

// The text after the last "\", "/" or drive colon.
LPCSTR file_name_part(LPCSTR path) {
    LPCSTR name = path;
    for (LPCSTR p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || (*p == ':' && p == path + 1)) name = p + 1;
    return name;
}

// A short-name part made of a long one without the system's help: "+,;=[]"
// become "_", letters, digits and the punctuation DOS allows stay, all else
// goes; at most limit characters.
std::string filtered(const char* text, size_t limit) {
    static const char kReplaced[] = "+,;=[]";
    static const char kAllowed[] = "$%'-_@~`!(){}^#&";
    std::string out;
    for (const char* p = text; *p && out.size() < limit; ++p) {
        if (std::strchr(kReplaced, *p)) out += '_';
        else if (IsCharAlphaNumeric(*p) || std::strchr(kAllowed, *p)) out += *p;
    }
    return out;
}

// Whether a file or directory of this ANSI path exists; hidden and system
// files count too, so that a new name never lands on one of them.
bool name_taken(const std::string& path) {
    char oem[vtl::lfn::kServicePathSize + 2];
    AnsiToOem(path.c_str(), oem);
    find_t found;
    return _dos_findfirst(oem, _A_SUBDIR | _A_HIDDEN | _A_SYSTEM, &found) == 0;
}

}  // namespace

BOOL WINAPI LFN_ISLONGNAME(LPCSTR path) {
    if (!path) return 0;
    std::string name = file_name_part(path);
    size_t dot = name.rfind('.');
    std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    bool long_base = std::count(base.begin(), base.end(), '.') > 1 || base.size() > kBaseLimit ||
                     base.find(' ') != std::string::npos;
    bool long_ext = ext.size() > kExtensionLimit || ext.find(' ') != std::string::npos;
    return long_base || long_ext;
}

BOOL WINAPI LFN_CREATESHORTNAME(LPCSTR name, LPSTR out) {
    char work[kWorkSize];
    // Cut so that the appended extension and the terminator still fit.
    lstrcpyn(work, name ? name : "", kWorkSize - static_cast<int>(sizeof kPlaceholderExtension) + 1);
    char* to = work;
    for (const char* from = work; *from; ++from)
        if (*from != '.') *to++ = *from;
    *to = '\0';
    std::strcat(work, kPlaceholderExtension);
    std::memset(out, 0, 13);
    vtl::lfn::generate_short_name(work, out);
    if (char* dot = std::strchr(out, '.')) *dot = '\0';
    return 1;
}

BOOL WINAPI LFN_FINDUNIQUE(LPSTR path) {
    if (!path) return 0;
    LPCSTR name = file_name_part(path);
    const std::string prefix(static_cast<LPCSTR>(path), name);
    const char* dot = std::strrchr(name, '.');
    const std::string base = dot ? std::string(name, dot) : std::string(name);
    const std::string extension = dot ? std::string(dot) : std::string();
    unsigned counter = vtl::lfn::system_traits().numericTail ? 1 : 0;
    for (unsigned attempt = 0; attempt < kUniqueAttempts; ++attempt, ++counter) {
        std::string suffix = counter ? "~" + std::to_string(counter) : "";
        // A suffix that does not fit behind the base replaces its end.
        size_t keep = base.size() + suffix.size() > kBaseLimit ? kBaseLimit - suffix.size() : base.size();
        std::string candidate = prefix + base.substr(0, keep) + suffix + extension;
        if (candidate.size() > vtl::lfn::kServicePathSize) return 0;
        if (!name_taken(candidate)) {
            std::strcpy(path, candidate.c_str());
            return 1;
        }
    }
    return 0;
}

namespace vtl::lfn {

void make_short_path(LPCSTR path, LPSTR out, int size) {
    if (!out || size <= 0) return;
    FILEINFO info;
    FILEINFO_PARSE(&info, path ? path : "", FALSE);
    std::string base, extension;
    if (system_traits().longNames) {
        char generated[13];
        LFN_CREATESHORTNAME(info.base, generated);
        base = generated;
        extension = std::string(info.ext).substr(0, kExtensionLimit);
    } else {
        base = filtered(info.base, kBaseLimit);
        extension = filtered(info.ext, kExtensionLimit);
    }
    lstrcpyn(info.base, base.c_str(), sizeof info.base);
    lstrcpyn(info.ext, extension.c_str(), sizeof info.ext);
    char built[kServicePathSize + 2];
    FILEINFO_BUILD(&info, built);
    if (path && LFN_ISLONGNAME(path)) LFN_FINDUNIQUE(built);
    lstrcpyn(out, built, size);
}

}  // namespace vtl::lfn

// Path resolution: from a path that may hold long names to its short path
// on disk and its long path.
#include <cstring>
#include <vector>

#include "longnames/module.h"
#include "longnames/store_resolve.h"
#include "support/filenames.h"

namespace vtl::lfn {
namespace {

struct Part {
    std::string shortName, longName, data;
    bool hasData = false;
    bool found = false;
};

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool has_drive(LPCSTR path) {
    return ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':';
}

// The absolute form: a bare name or a path without a drive gets the
// current drive and directory of the calling task; a path with a drive is
// taken as it is.
void absolute_form(LPCSTR path, LPSTR out) {
    lstrcpyn(out, path, kPathSize);
    if (has_drive(path) && is_separator(path[2])) return;
    char full[kPathSize];
    if (FILE_FULLPATHDOS(full, path, sizeof full)) lstrcpyn(out, full, kPathSize);
}

std::string joined(const std::string& root, const std::vector<Part>& parts, bool longNames) {
    std::string out = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.push_back('\\');
        out += longNames ? parts[i].longName : parts[i].shortName;
    }
    return out;
}

Part resolve_part(const std::string& directory, const std::string& name) {
    Part part;
    if (DirectoryRecord* dir = lookup_directory(directory.c_str())) {
        if (Entry* entry = find_entry(*dir, name.c_str())) {
            part.shortName = entry->record.shortName;
            part.found = entry->record.longName != nullptr;
            part.longName = part.found ? entry->record.longName : entry->record.shortName;
            if (entry->record.data) {
                part.data = entry->record.data;
                part.hasData = true;
            }
            return part;
        }
    }
    char path[kPathSize], generated[kPathSize] = "", shortName[kPathSize] = "";
    join_path(directory.c_str(), name.c_str(), path);
    make_short_path(path, generated, sizeof generated);
    FILEINFO_GETNAME(shortName, generated);
    part.shortName = shortName;
    part.longName = name;
    return part;
}

}  // namespace

ResolvedPath resolve_path(LPCSTR path) {
    char full[kPathSize];
    absolute_form(path, full);
    // The first part (the drive) and "\" start both paths.
    size_t first = std::strcspn(full, "\\/");
    std::string root(full, first);
    root.push_back('\\');
    std::vector<Part> parts;
    const char* p = full + first;
    while (*p) {
        while (is_separator(*p)) ++p;
        size_t length = std::strcspn(p, "\\/");
        if (!length) break;
        std::string name(p, length);
        p += length;
        if (name == ".") continue;
        if (name == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(resolve_part(joined(root, parts, false), name));
    }
    ResolvedPath out;
    out.shortPath = joined(root, parts, false).substr(0, kPathSize - 1);
    out.longPath = joined(root, parts, true).substr(0, kPathSize - 1);
    if (!parts.empty()) {
        out.data = parts.back().data;
        out.hasData = parts.back().hasData;
        out.found = parts.back().found;
    }
    return out;
}

void split_resolved(LPCSTR path, std::string& shortDirectory, std::string& name) {
    char full[kPathSize];
    absolute_form(path, full);
    size_t end = 0;
    for (size_t i = 0; full[i]; ++i)
        if (is_separator(full[i])) end = i;
    // The name as the caller wrote it: making a path absolute puts it in
    // capitals.
    const char* last = path;
    for (const char* q = path; *q; ++q)
        if (is_separator(*q) || (q == path + 1 && *q == ':')) last = q + 1;
    name.assign(last);
    std::string directory(full, end);
    if (directory.size() == 2 && directory[1] == ':') directory.push_back('\\');
    shortDirectory = resolve_path(directory.c_str()).shortPath;
}

}  // namespace vtl::lfn

#include "dos/path.h"

#include <cctype>

#include "dos/critical_error.h"
#include "dos/oem_text.h"
#include "dos/short_name.h"
#include "kernel/machine.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

bool separator(char c) { return c == '\\' || c == '/'; }

// The entry a part names in a directory listing.
const DirEntry* find_part(const Listing& dir, const std::string& part, Names names, bool& valid) {
    // Null is returned both for a malformed name and for one that is merely absent; valid tells
    // them apart, because an absent last part is a success in locate and a malformed one is not.
    valid = true;
    if (names == Names::Long || is_windows95()) {
        std::string canonical;
        bool is_short = canonical_short_name(part, canonical);
        std::string trimmed = trim_long_name(part);
        bool is_long = is_valid_long_name(trimmed);
        if (names == Names::Short && !is_short && !is_long) valid = false;
        if (names == Names::Long && !is_long) valid = false;
        if (!valid) return nullptr;
        const DirEntry* e = nullptr;
        // The order matters when one entry's long name equals another's short name: Names::Long
        // tries the long name first, Names::Short the short one.
        if (names == Names::Long) e = dir.find_long(oem_upper(trimmed));
        if (!e && is_short) e = dir.find_short(canonical);
        if (!e && names == Names::Short) e = dir.find_long(oem_upper(trimmed));
        return e;
    }
    std::string canonical;
    if (!canonical_short_name(part, canonical)) {
        valid = false;
        return nullptr;
    }
    return dir.find_short(canonical);
}

}  // namespace

bool is_windows95() { return machine_config().version == host::WindowsVersion::Win95; }

unsigned parse_path_for(const TaskDos& task, std::string_view path, DosPath& out) {
    if (path.empty()) return ERROR_PATH_NOT_FOUND;
    char letter = task.drive;
    if (path.size() >= 2 && path[1] == ':') {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        path.remove_prefix(2);
    }
    if (letter < 'A' || letter > 'Z' || !find_drive(letter)) return ERROR_INVALID_DRIVE;
    out.drive = letter;
    out.parts.clear();
    // Without a leading separator the path starts at the directory kept for that drive: with A
    // current on D, "d:X" gives the parts A and X.
    if (path.empty() || !separator(path.front())) out.parts = task.cwd[letter - 'A'];
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = i;
        while (j < path.size() && !separator(path[j])) ++j;
        // Doubled and trailing separators give empty parts, which are skipped like ".";
        // "\A\\B\..\C" ends as A and C.
        std::string_view part = path.substr(i, j - i);
        if (part == "..") {
            if (out.parts.empty()) return ERROR_PATH_NOT_FOUND;
            out.parts.pop_back();
        } else if (!part.empty() && part != ".") {
            out.parts.emplace_back(part);
        }
        i = j + 1;
    }
    // Two for the drive and colon, and one separator for each part: A and BC give 2 + 2 + 3 = 7,
    // the length of "C:\A\BC".
    size_t length = 2;
    for (auto& p : out.parts) length += 1 + p.size();
    return length > kMaxPath ? ERROR_PATH_NOT_FOUND : 0;
}

unsigned parse_path(std::string_view path, DosPath& out) { return parse_path_for(task_dos(), path, out); }

unsigned locate(const DosPath& parsed, Names names, Located& out) {
    out = Located{};
    const Drive* drive = find_drive(parsed.drive);
    if (!drive) return ERROR_INVALID_DRIVE;
    std::string root;
    if (!drive_root(*drive, root)) return critical_error_not_ready(drive->letter);
    // The root's listing comes first: a drive whose directory has gone is
    // not ready, rather than missing a path.
    auto listing = list_directory(*drive, root);
    if (!listing) return critical_error_not_ready(drive->letter);
    out.drive = drive;
    out.host = root;
    out.exists = true;
    out.is_dir = true;
    for (size_t i = 0; i < parsed.parts.size(); ++i) {
        bool last = i + 1 == parsed.parts.size();
        bool valid = true;
        const DirEntry* e = find_part(*listing, parsed.parts[i], names, valid);
        if (!valid) return ERROR_PATH_NOT_FOUND;
        out.parent_host = out.host;
        out.parent_listing = listing;
        out.leaf = parsed.parts[i];
        if (!e) {
            if (!last) return ERROR_PATH_NOT_FOUND;
            out.exists = false;
            out.is_dir = false;
            out.host.clear();
            return 0;
        }
        if (!last && !e->is_dir) return ERROR_PATH_NOT_FOUND;
        out.host += "/" + e->host;
        out.short_parts.push_back(e->short_name);
        out.long_parts.push_back(e->long_name);
        out.is_dir = e->is_dir;
        if (!last && !(listing = list_directory(*drive, out.host, listing.get()))) return ERROR_PATH_NOT_FOUND;
    }
    return 0;
}

unsigned locate(std::string_view path, Names names, Located& out) {
    DosPath parsed;
    if (unsigned err = parse_path(path, parsed)) return err;
    return locate(parsed, names, out);
}

std::string dos_path_string(char drive, const std::vector<std::string>& parts) {
    std::string s(1, drive);
    s += ":\\";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) s += '\\';
        s += parts[i];
    }
    return s;
}

unsigned host_path_for_new(const Located& where, Names names, std::string& host) {
    std::string name;
    if (!host_name_for_new(where.leaf, names, name)) return ERROR_PATH_NOT_FOUND;
    host = where.parent_host + "/" + name;
    return 0;
}

// The name is checked in its DOS form and converted last, so a valid name still fails when the
// host cannot carry one of its characters.
bool host_name_for_new(std::string_view name, Names names, std::string& host_name) {
    if (names == Names::Short) {
        std::string canonical;
        return canonical_short_name(name, canonical) && oem_to_host(canonical, host_name);
    }
    std::string trimmed = trim_long_name(name);
    if (!is_valid_long_name(trimmed) || is_device_name(trimmed)) return false;
    return oem_to_host(trimmed, host_name);
}

}  // namespace vtl::platform::dos

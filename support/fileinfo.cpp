// File-name records: parsing a path into its parts and building one back.
#include <cstring>
#include <string>

#include "support/detail/absolute_path.h"
#include "support/filenames.h"
#include "support/memory.h"

namespace {

using vtl::support::kMaxPath;

// Copies length characters of text into a record field, cut to the field.
template <size_t N>
void set_field(char (&field)[N], const char* text, size_t length) {
    // A text of N characters or more is cut to its first N - 1, so the terminator still fits: a
    // 4-byte field given "HTML" holds "HTM".
    if (length > N - 1) length = N - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
}

template <size_t N>
void set_field(char (&field)[N], const char* text) {
    set_field(field, text, std::strlen(text));
}

// Copies a field into a caller's path buffer; its length.
int copy_out(LPSTR out, const char* field) {
    // lstrcpyn counts the terminator, so at most kMaxPath characters arrive. With a null out only
    // the length is reported.
    if (out) lstrcpyn(out, field, kMaxPath + 1);
    int length = lstrlen(field);
    return length > kMaxPath ? kMaxPath : length;
}

// Splits at the last dot: "A.B.TXT" gives base "A.B" and ext "TXT". Without a dot ext is left
// untouched, so the record must come in zeroed.
void split_file_name(FILEINFO& info, const char* name) {
    set_field(info.name, name);
    const char* dot = std::strrchr(info.name, '.');
    if (!dot) {
        set_field(info.base, info.name);
        return;
    }
    set_field(info.base, info.name, static_cast<size_t>(dot - info.name));
    set_field(info.ext, dot + 1);
}

void parse_into(FILEINFO& info, const char* path) {
    const char* rest = path;
    char letter = 0;
    if (path[0] && path[1] == ':') {
        letter = AnsiUpperChar(path[0]);
        // 'A' is 65, so A: becomes 1 and "c:" becomes 3. FILEINFO_BUILD adds the same 64 back.
        info.drive = static_cast<SHORT>(static_cast<BYTE>(letter) - 64);
        rest = path + 2;
    } else {
        info.drive = -1;
    }
    // A bare "C:" or an empty rest sets the drive alone.
    if (!*rest) return;
    const char* name = rest;
    if (const char* slash = std::strrchr(rest, '\\')) {
        // A path that ends with "\" keeps it in its directory.
        size_t length = slash[1] ? static_cast<size_t>(slash - rest) : std::strlen(rest);
        set_field(info.dir, rest, length);
        // In "\NAME" the only backslash comes first, so the copied length is 0 and the root has to
        // be put in by hand.
        if (!info.dir[0]) set_field(info.dir, "\\");
        info.root = std::strcmp(info.dir, "\\") == 0;
        std::string drive_dir = letter ? std::string{letter, ':'} : std::string{};
        set_field(info.drivedir, (drive_dir + info.dir).c_str());
        name = slash + 1;
    }
    split_file_name(info, name);
}

// A local record of a path, parsed as it stands.
FILEINFO parsed(LPCSTR path) {
    FILEINFO info{};
    if (path && *path) parse_into(info, path);
    return info;
}

}  // namespace

// The record is cleared before parsing, because parse_into sets only the fields the path has. A
// null info asks for a pool block, which the caller gives back through FILEINFO_DESTROY. If the
// path cannot be made absolute, it is parsed as given.
WINEXPORT LPFILEINFO WINAPI FILEINFO_PARSE(LPFILEINFO info, LPCSTR path, BOOL makeAbsolute) {
    if (!info) info = static_cast<LPFILEINFO>(vtl::support::pool_alloc(sizeof(FILEINFO)));
    if (!info) return nullptr;
    std::memset(info, 0, sizeof(FILEINFO));
    if (!path || !*path) return info;
    char absolute[kMaxPath + 2];
    if (makeAbsolute && vtl::support::detail::make_absolute(path, absolute, kMaxPath + 1)) {
        size_t length = std::strlen(absolute);
        if (length > 3 && absolute[length - 1] == '\\') {
            absolute[length] = '\\';
            absolute[length + 1] = '\0';
        }
        path = absolute;
    }
    parse_into(*info, path);
    return info;
}

// Joins drive, dir, base and ext; name and drivedir are not read, so a change to those has no
// effect here. A caller's buffer must hold kMaxPath + 1 bytes.
WINEXPORT LPSTR WINAPI FILEINFO_BUILD(const FILEINFO* info, LPSTR out) {
    if (!out) out = static_cast<LPSTR>(vtl::support::pool_alloc(kMaxPath + 1));
    if (!out) return nullptr;
    out[0] = '\0';
    if (!info) return out;
    std::string path;
    // Any other number, such as the -1 of a path without a drive, adds no prefix.
    if (info->drive >= 1 && info->drive <= 26) {
        path += static_cast<char>(info->drive + 64);
        path += ':';
    }
    path += info->dir;
    if (info->base[0]) {
        // No "\" right behind a bare drive: "C:NAME" names the drive's
        // current directory, "C:\NAME" its root.
        if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
        path += info->base;
        if (info->ext[0]) {
            path += '.';
            path += info->ext;
        }
    }
    lstrcpyn(out, path.c_str(), kMaxPath + 1);
    return out;
}

WINEXPORT void WINAPI FILEINFO_DESTROY(LPVOID block) { vtl::support::pool_free(block); }

WINEXPORT int WINAPI FILEINFO_GETNAME(LPSTR out, LPCSTR path) { return copy_out(out, parsed(path).name); }

WINEXPORT int WINAPI FILEINFO_GETTYPE(LPSTR out, LPCSTR path) { return copy_out(out, parsed(path).ext); }

// Compares the paths as written, without making them absolute: "C:X" and "X" differ, as 3 and -1,
// whatever the current drive is.
WINEXPORT BOOL WINAPI FILEINFO_ISDIRSAME(LPCSTR a, LPCSTR b) {
    FILEINFO first = parsed(a);
    FILEINFO second = parsed(b);
    return first.drive == second.drive && lstrcmpi(first.dir, second.dir) == 0;
}

// "C:\A\B" becomes "C:", "A", "B" and an empty string.
WINEXPORT LPSTR WINAPI FILEINFO_PARSEPATH(LPCSTR path) {
    if (!path) path = "";
    size_t length = std::strlen(path);
    // One more terminator ends the list of parts.
    auto* parts = static_cast<LPSTR>(vtl::support::pool_alloc(static_cast<DWORD>(length + 2)));
    if (!parts) return nullptr;
    // Only the first length bytes are written, so the two terminators behind them rely on
    // pool_alloc handing out zeroed memory.
    for (size_t i = 0; i < length; ++i) parts[i] = path[i] == '\\' ? '\0' : path[i];
    return parts;
}

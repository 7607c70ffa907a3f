// The exports that translate names: LFN_FIND and its buffered forms, the
// long name of a short one, and the existence test of described files.
#include <cstring>

#include "longnames/store_adjust.h"
#include "longnames/store_resolve.h"
#include "support/filenames.h"

namespace {

using namespace vtl::lfn;

// Each buffer holds one result, valid until the next call of the same export from any task, since
// the module has one data segment.
char g_shortResult[VTL_WIDE_PATH_FIELD];
char g_longResult[VTL_WIDE_PATH_FIELD];

// Returns a pointer into path's own text, so the string must outlive it unchanged. For
// "C:\DOCS\A.TXT" the cut is 7 and the result starts at offset 8.
LPCSTR name_of(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    return path.c_str() + (cut == std::string::npos ? 0 : cut + 1);
}

}  // namespace

// A record passed in is emptied and reused; for null a new one is made, which the caller frees
// with LFN_DESTROY. The path must not be one of the record's own strings, as these are freed
// before it is read.
WINEXPORT LPLFNRECORD WINAPI LFN_FIND(LPLFNRECORD record, LPCSTR path, WORD flags) {
    if (record) {
        LFN_SETSHORTNAME(record, nullptr);
        LFN_SETLONGNAME(record, nullptr);
        LFN_SETDATA(record, nullptr);
        record->found = 0;
    } else {
        record = LFN_CREATE();
        if (!record) return nullptr;
    }
    // These cases skip the store: both names get the text as given, and found stays 0.
    if (!path || !*path || std::strpbrk(path, "*?") || (flags & LFN_FIND_NORESOLVE)) {
        LFN_SETSHORTNAME(record, path ? path : "");
        LFN_SETLONGNAME(record, path ? path : "");
        return record;
    }
    ResolvedPath resolved = resolve_path(path);
    bool names = flags & LFN_FIND_NAMES;
    LFN_SETSHORTNAME(record, names ? name_of(resolved.shortPath) : resolved.shortPath.c_str());
    LFN_SETLONGNAME(record, names ? name_of(resolved.longPath) : resolved.longPath.c_str());
    // Null keeps "no data" distinct from an empty data string.
    LFN_SETDATA(record, resolved.hasData ? resolved.data.c_str() : nullptr);
    record->found = resolved.found ? 1 : 0;
    return record;
}

WINEXPORT LPSTR WINAPI LFN_FINDSHORT(LPCSTR path) {
    LPLFNRECORD record = LFN_FIND(nullptr, path, 0);
    lstrcpyn(g_shortResult, record && record->shortName ? record->shortName : (path ? path : ""),
             sizeof g_shortResult);
    LFN_DESTROY(record);
    return g_shortResult;
}

WINEXPORT LPSTR WINAPI LFN_FINDLONG(LPCSTR path) {
    LPLFNRECORD record = LFN_FIND(nullptr, path, 0);
    LPCSTR result = path ? path : "";
    // An empty long name counts as none, so the short name is returned instead.
    if (record && record->longName && *record->longName) result = record->longName;
    else if (record && record->shortName) result = record->shortName;
    lstrcpyn(g_longResult, result, sizeof g_longResult);
    LFN_DESTROY(record);
    return g_longResult;
}

// Matches short names only; out needs room for VTL_PATH_FIELD bytes and gets shortName back on
// FALSE.
WINEXPORT BOOL WINAPI LFN_TOLONGEX(LPCSTR directory, LPCSTR shortName, LPSTR out) {
    if (!out) return FALSE;
    Entry* entry = nullptr;
    if (shortName && *shortName)
        if (DirectoryRecord* dir = lookup_directory(directory ? directory : "")) entry = find_short(*dir, shortName);
    if (entry && entry->record.longName) {
        lstrcpyn(out, entry->record.longName, VTL_PATH_FIELD);
        return TRUE;
    }
    lstrcpyn(out, shortName ? shortName : "", VTL_PATH_FIELD);
    return FALSE;
}

WINEXPORT BOOL WINAPI LFN_EXISTS(LPCSTR path) {
    if (!path || !*path || std::strpbrk(path, "*?")) return FALSE;
    ResolvedPath resolved = resolve_path(path);
    // True only when the last part has an entry with a long name, so a file on disk without one
    // also gives FALSE.
    if (!resolved.found) return FALSE;
    if (FILE_EXISTSDOS(resolved.shortPath.c_str())) return TRUE;
    // Only a file that is really gone loses its description.
    std::string directory(resolved.shortPath, 0, static_cast<size_t>(name_of(resolved.shortPath) - resolved.shortPath.c_str()));
    // The directory must be listable first, so a drive that can't be read keeps its entries.
    if (file_is_absent(directory.c_str(), name_of(resolved.shortPath))) LFN_DELETE(path);
    return FALSE;
}

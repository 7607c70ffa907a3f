// The actions of the pending adjustments.
#include <string>

#include "longnames/module.h"
#include "longnames/store_adjust.h"
#include "support/events.h"
#include "support/filenames.h"

namespace vtl::lfn {
namespace {

constexpr DWORD kDoneMask = ~static_cast<DWORD>(LFN_ADJ_RENAME | 0xFFFF0000UL);

void to_oem(LPCSTR ansi, LPSTR out) {
    lstrcpyn(out, ansi, kPathSize);
    AnsiToOem(out, out);
}

bool exists_dos(LPCSTR ansiPath) {
    char oem[kPathSize];
    to_oem(ansiPath, oem);
    unsigned attributes = 0;
    return _dos_getfileattr(oem, &attributes) == 0;
}

// A name in the directory that nothing has: the base name, else numbered
// variants of it, with the extension. False when all are taken.
bool unused_name(LPCSTR directory, LPCSTR base, LPCSTR numbered, LPCSTR extension, LPSTR out) {
    char name[32];
    for (int counter = -1; counter < 1000; ++counter) {
        if (counter < 0) lstrcpy(name, base);
        else wsprintf(name, numbered, counter);
        if (*extension) wsprintf(name + lstrlen(name), ".%s", extension);
        join_path(directory, name, out);
        if (!exists_dos(out)) return true;
    }
    return false;
}

// Tests whether files can be made in the directory: creates a new file
// (never one that exists) and deletes it again. The DOS error, 0 when it
// worked.
unsigned probe_writable(LPCSTR directory, LPCSTR shortExtension) {
    char probe[kPathSize], oem[kPathSize], extension[4];
    lstrcpyn(extension, shortExtension, sizeof extension);
    for (int counter = -1; counter < 100; ++counter) {
        char name[32];
        if (counter < 0) lstrcpy(name, "$_VTL_$");
        else wsprintf(name, "$_VTL%02d", counter);
        if (*extension) wsprintf(name + lstrlen(name), ".%s", extension);
        join_path(directory, name, probe);
        to_oem(probe, oem);
        int handle = -1;
        unsigned error = _dos_creatnew(oem, _A_NORMAL, &handle);
        if (error == ERROR_FILE_EXISTS) continue;
        if (error) return error;
        _dos_close(handle);
        _dos_delete(oem);
        return 0;
    }
    return ERROR_FILE_EXISTS;
}

// The name the long-name find service gives for a path (its short alias,
// or the long name itself when that is a valid short name), in ANSI; the
// find's error, 0 when it was found.
WORD find_alias(LPCSTR oemPath, LPSTR alias) {
    LFNFINDDATA found{};
    WORD search = LFN_FINDFIRSTFILE(oemPath, &found, _A_SUBDIR);
    if (!search) return LFN_GETLASTERROR();
    LFN_FINDCLOSE(search);
    lstrcpyn(alias, found.short_name[0] ? found.short_name : found.long_name, 14);
    OemToAnsi(alias, alias);
    return 0;
}

void send_changed() { EVENT_TRIGGER(LFN_EVENT_CHANGED, 0); }

}  // namespace

bool file_is_absent(LPCSTR directory, LPCSTR name) {
    char path[kPathSize], oem[kPathSize];
    join_path(directory, "*.*", path);
    to_oem(path, oem);
    find_t found{};
    unsigned listing = _dos_findfirst(oem, _A_SUBDIR | _A_HIDDEN | _A_SYSTEM, &found);
    if (listing != 0 && listing != ERROR_NO_MORE_FILES) return false;
    join_path(directory, name, path);
    to_oem(path, oem);
    unsigned attributes = 0;
    return _dos_getfileattr(oem, &attributes) == ERROR_FILE_NOT_FOUND;
}

void find_saved_extension(PendingAdjustment& p) {
    p.bits &= ~LFN_ADJ_EXTENSION;
    DirectoryRecord& dir = *p.directory;
    FILEINFO info;
    FILEINFO_PARSE(&info, p.entry->record.shortName, FALSE);
    char name[kPathSize], path[kPathSize], oem[kPathSize];
    wsprintf(name, "%s.*", info.base);
    join_path(dir.path, name, path);
    to_oem(path, oem);
    find_t found{};
    for (unsigned error = _dos_findfirst(oem, _A_NORMAL, &found); error == 0; error = _dos_findnext(&found)) {
        lstrcpyn(name, found.name, sizeof found.name);
        OemToAnsi(name, name);
        join_path(dir.path, name, path);
        FILESTAT state{};
        if (!FILE_STATEDOS(path, &state) || static_cast<DWORD>(state.ctime) < p.time) continue;
        if (lstrcmpi(name, p.entry->record.shortName) != 0) {
            rename_entry(dir, p.entry, name);
            send_changed();
        }
        return;
    }
}

void drop_if_gone(PendingAdjustment& p) {
    p.bits &= ~LFN_ADJ_DROPGONE;
    DirectoryRecord& dir = *p.directory;
    if (!file_is_absent(dir.path, p.entry->record.shortName)) return;
    remove_entry(dir, p.entry);
    dir.changed = 1;
    send_changed();
}

void give_long_name(PendingAdjustment& p) {
    if (!system_traits().longNames || !p.entry->record.longName) {
        p.bits &= kDoneMask;
        return;
    }
    DirectoryRecord& dir = *p.directory;
    char shortPath[kPathSize], longPath[kPathSize], aside[kPathSize];
    join_path(dir.path, p.entry->record.shortName, shortPath);
    join_path(dir.path, p.entry->record.longName, longPath);
    if (!exists_dos(shortPath)) {
        // The file has not been saved yet; at the end it never will be.
        if (store().flushing) p.bits &= kDoneMask;
        return;
    }
    if (lstrcmpi(shortPath, longPath) == 0) {
        p.bits &= kDoneMask;
        return;
    }
    FILEINFO info;
    FILEINFO_PARSE(&info, p.entry->record.shortName, FALSE);
    if (!unused_name(dir.path, "$$VTLTMP", "$$VTL%03d", "$$", aside)) return;
    char oemShort[kPathSize], oemLong[kPathSize], oemAside[kPathSize];
    to_oem(shortPath, oemShort);
    to_oem(longPath, oemLong);
    to_oem(aside, oemAside);
    if (LFN_RENAMEFILE(oemShort, oemAside)) {
        if (!LFN_RENAMEFILE(oemAside, oemLong)) {
            bool taken = exists_dos(longPath);
            LFN_RENAMEFILE(oemAside, oemShort);
            // Another file holds the long name: waiting would stop every
            // commit for good, so the long name stays a description.
            if (taken) p.bits &= kDoneMask;
            return;
        }
        p.bits &= kDoneMask;
        char alias[14];
        if (find_alias(oemLong, alias) == 0 && lstrcmpi(alias, p.entry->record.shortName) != 0) {
            std::string longName = p.entry->record.longName;
            std::string data = p.entry->record.data ? p.entry->record.data : "";
            bool hasData = p.entry->record.data != nullptr;
            remove_entry(dir, p.entry);
            dir.changed = 1;
            set_entry(dir, alias, longName.c_str(), hasData ? data.c_str() : nullptr, 0);
        }
        return;
    }
    if (LFN_GETLASTERROR() != ERROR_ACCESS_DENIED) {
        p.bits &= kDoneMask;
        return;
    }
    if (probe_writable(dir.path, info.ext) == ERROR_ACCESS_DENIED) {
        p.bits &= kDoneMask;
        return;
    }
    char alias[14];
    WORD findError = find_alias(oemShort, alias);
    if (findError == 0) {
        // Its application holds the file open; the name is given when it
        // lets go.
        if (!(p.bits & kLockedEventSent)) {
            p.bits |= kLockedEventSent;
            EVENT_TRIGGER(LFN_EVENT_LOCKED, 0);
        }
        return;
    }
    if (findError != ERROR_NO_MORE_FILES) {
        p.bits &= kDoneMask;
        return;
    }
    LFN_HOLDUPDATE();
    MessageBeep(MB_ICONEXCLAMATION);
    int answer = ask_retry_long_name(0, oemLong);
    LFN_RELEASEUPDATE();
    if (answer == 4) LFN_COMMIT(FALSE);
    else p.bits &= kDoneMask;
}

}  // namespace vtl::lfn

// The description store: the cache of directories, their entries read from
// and written to DESCRIPT.ION, the pending adjustments and the commit.
// Shared by every task that calls the module (one data segment); the
// deferred work runs in the task that started the module, through its
// hidden window.
#pragma once

#include <string>
#include <unordered_set>
#include <utility>

#include "longnames/lfn.h"
#include "support/events.h"
#include "support/fileio.h"

namespace vtl::lfn {

constexpr int kPathSize = VTL_PATH_FIELD;

// The names the store works with, in its own files.
inline constexpr char kDescriptionFile[] = "DESCRIPT.ION";
inline constexpr char kAlternateFile[] = "_LFN";

// An entry of a directory: a long-name record whose texts are the items of
// the directory's three lists (owned by the lists), and the lines of the
// file that this module does not understand and that stood before it, so
// that a rewrite keeps them in place.
struct Entry {
    LFNRECORD record{};
    std::string precedingLines;  // each ends in CR LF
};

struct DirectoryRecord {
    WORD changed = 0;
    WORD stale = 0;
    WORD read = 0;
    bool readAlternate = false;  // the file read was _LFN
    WORD hasDescriptions = 1;
    WORD pending = 0;
    LPSTR path = nullptr;  // the cache item
    DWORD uses = 0;
    FILESTAT state{};
    HANDLE shortNames = 0;
    HANDLE longNames = 0;
    HANDLE dataStrings = 0;
    std::string trailingLines;  // not understood, after the last entry
    // Short names (in capitals) whose entries were removed or renamed since
    // the file was last written: a line of the file for one of them is not
    // taken back when the file is read again before it is replaced.
    std::unordered_set<std::string> dropped;
};

struct PendingAdjustment {
    PendingAdjustment* next = nullptr;
    DirectoryRecord* directory = nullptr;
    Entry* entry = nullptr;  // null once the entry is gone
    DWORD bits = 0;
    DWORD time = 0;
};

// The high word's flag: event 17 was sent for this adjustment.
constexpr DWORD kLockedEventSent = 0x00010000L;
constexpr DWORD kAdjustmentActions = LFN_ADJ_EXTENSION | LFN_ADJ_RENAME | LFN_ADJ_DROPGONE | LFN_ADJ_NOW;
// Cache sizes: above the first the cache is trimmed down to the second.
constexpr int kCacheLimit = 100;
constexpr int kCacheTrimmed = 66;

struct StoreState {
    int uses = 0;
    DWORD style = 0;
    BOOL hide = FALSE;
    WORD enableValue = 0;
    int holds = 0;
    bool commitPosted = false;
    bool flushing = false;
    bool firstLookupDone = false;
    char currentName[kPathSize] = "";
    DirectoryRecord* current = nullptr;
    HANDLE cache = 0;  // directory paths, item data = DirectoryRecord*
    PendingAdjustment* pending = nullptr;
    HWND window = 0;
    UINT triggerMessage = 0;
    LPEVENTREG changedRegistration = nullptr;
};

StoreState& store();

// The entries, directory records and adjustments the store has made. What
// is left when the module is unloaded without LFN_UNINIT (a machine shut
// down under it) is freed with the module.
template <class T>
class Allocations {
public:
    ~Allocations() {
        for (T* item : live_) delete item;
    }
    template <class... Args>
    T* make(Args&&... args) {
        T* item = new T{std::forward<Args>(args)...};
        live_.insert(item);
        return item;
    }
    void release(T* item) {
        if (live_.erase(item)) delete item;
    }

private:
    std::unordered_set<T*> live_;
};

template <class T>
Allocations<T>& allocations() {
    static Allocations<T> all;
    return all;
}

// ---- Directories (store_cache.cpp)
// The record of a directory (its path as given, up to 260 characters),
// read when new or stale; null when none can be made.
DirectoryRecord* lookup_directory(LPCSTR directory);
// Writes every changed directory; false when one could not be written.
bool write_changed_directories();
// Writes the changed directories and frees every record that no pending
// adjustment points to.
void dump_cache();
void mark_all_stale();
void create_cache();
void destroy_cache();

// ---- The description file (store_file.cpp)
void read_directory(DirectoryRecord& dir);
// Writes the directory's file when it changed; false when it could not be
// written (the record then stays changed).
bool write_directory(DirectoryRecord& dir);
// The path of a name in the directory into out.
void join_path(LPCSTR directory, LPCSTR name, LPSTR out);

// ---- Entries (store_entries.cpp)
// By short name (ignoring case) first, then by long name.
Entry* find_entry(DirectoryRecord& dir, LPCSTR name);
Entry* find_short(DirectoryRecord& dir, LPCSTR shortName);
// Sets an entry; null longName or data leave those as they are. 1 when
// anything changed.
BOOL set_entry(DirectoryRecord& dir, LPCSTR shortName, LPCSTR longName, LPCSTR data, DWORD adjustments);
// Adds an entry as read from the file, without adjustments; the entry.
Entry* add_read_entry(DirectoryRecord& dir, LPCSTR shortName, LPCSTR longName, LPCSTR data);
// Removes an entry and its items and frees it; adjustments that point to
// it are ended.
void remove_entry(DirectoryRecord& dir, Entry* entry);
// Deletes the entry a name names (long names first, then short names).
BOOL delete_entry(DirectoryRecord& dir, LPCSTR name);
// Gives an entry another short name (its place in the list stays).
void rename_entry(DirectoryRecord& dir, Entry* entry, LPCSTR shortName);
void free_entries(DirectoryRecord& dir);

// ---- Long names of the file system (store_import.cpp)
BOOL import_long_names(DirectoryRecord& dir);

// ---- Adjustments and the commit (store_pending.cpp)
void queue_adjustment(DirectoryRecord& dir, Entry* entry, DWORD bits);
// Ends the adjustments of an entry that goes away.
void forget_adjustments(const Entry* entry);
BOOL run_commit();
// Frees every adjustment (the directories' pending flags are cleared).
void free_adjustments();
// The file system's present time, as its state block reports times.
DWORD file_system_now();

// The texts of the module's string table.
void load_module_text(UINT id, LPSTR out, int size);

}  // namespace vtl::lfn

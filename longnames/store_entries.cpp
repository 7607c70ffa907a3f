// The entries of a cached directory: finding, setting, renaming and
// removing them. An entry's texts are items of the directory's lists; the
// item data of each item is the entry.
#include <cstring>

#include "longnames/store.h"
#include "support/filenames.h"
#include "support/strlist.h"

namespace vtl::lfn {
namespace {

// Null passes through, so the result of a find or of MSTR_NEXT can be handed in unchecked.
Entry* entry_of(LPCSTR item) { return item ? reinterpret_cast<Entry*>(MSTR_GETDATA(item)) : nullptr; }

// Null when the list takes no item. Only make_entry treats that as a failure; for a long name or
// data the entry is left without that text.
LPSTR add_item(HANDLE list, LPCSTR text, Entry* entry) {
    LPSTR item = MSTR_ADD(list, text);
    if (item) MSTR_SETDATA(item, reinterpret_cast<LPARAM>(entry));
    return item;
}

// The item is a reference to the entry's own field, so clearing it leaves no pointer to the
// deleted item.
void drop_item(HANDLE list, LPSTR& item) {
    if (item) MSTR_DELETETHIS(list, item);
    item = nullptr;
}

// Null and "" count as equal, but case matters: "Letter" after "letter" is a change.
bool same_text(LPCSTR a, LPCSTR b) { return lstrcmp(a ? a : "", b ? b : "") == 0; }

// The file-name part of a path, in out.
void name_part(LPCSTR path, LPSTR out) {
    out[0] = '\0';
    FILEINFO_GETNAME(out, path);
}

// The entry is made before its item because the item's data holds the entry's address.
Entry* make_entry(DirectoryRecord& dir, LPCSTR shortName) {
    auto* entry = allocations<Entry>().make();
    entry->record.shortName = add_item(dir.shortNames, shortName, entry);
    if (!entry->record.shortName) {
        allocations<Entry>().release(entry);
        return nullptr;
    }
    return entry;
}

// The old item goes first, so longName must not point to the entry's own text. An empty name just
// removes the old one.
void replace_long_name(DirectoryRecord& dir, Entry& entry, LPCSTR longName) {
    drop_item(dir.longNames, entry.record.longName);
    if (longName && *longName) entry.record.longName = add_item(dir.longNames, longName, &entry);
}

// Unlike an empty long name, empty data is stored as an item; only null leaves the entry without
// one.
void replace_data(DirectoryRecord& dir, Entry& entry, LPCSTR data) {
    drop_item(dir.dataStrings, entry.record.data);
    if (data) entry.record.data = add_item(dir.dataStrings, data, &entry);
}

}  // namespace

Entry* find_short(DirectoryRecord& dir, LPCSTR shortName) {
    return entry_of(MSTR_FIND(dir.shortNames, shortName, FALSE));
}

Entry* find_entry(DirectoryRecord& dir, LPCSTR name) {
    if (!name || !*name) return nullptr;
    if (Entry* entry = find_short(dir, name)) return entry;
    return entry_of(MSTR_FIND(dir.longNames, name, FALSE));
}

// Looks for no duplicate and leaves dir.changed alone; the caller checks with find_short first.
Entry* add_read_entry(DirectoryRecord& dir, LPCSTR shortName, LPCSTR longName, LPCSTR data) {
    Entry* entry = make_entry(dir, shortName);
    if (!entry) return nullptr;
    if (longName && *longName) replace_long_name(dir, *entry, longName);
    if (data && *data) replace_data(dir, *entry, data);
    return entry;
}

BOOL set_entry(DirectoryRecord& dir, LPCSTR shortName, LPCSTR longName, LPCSTR data, DWORD adjustments) {
    if (!shortName || !*shortName) return FALSE;
    // With no text to set, other adjustment bits are ignored and only an immediate commit is run.
    if (!longName && !data) {
        if (adjustments & LFN_ADJ_NOW) run_commit();
        return FALSE;
    }
    char key[kPathSize];
    name_part(shortName, key);
    AnsiUpper(key);
    if (!*key) return FALSE;
    char name[kPathSize] = "";
    if (longName) name_part(longName, name);
    // The key may match a long name instead; that entry is then updated and keeps its own short
    // name.
    Entry* entry = find_entry(dir, key);
    if (entry) {
        bool differs = (longName && !same_text(name, entry->record.longName)) ||
                       (data && !same_text(data, entry->record.data));
        // Equal texts end the call here, so no adjustment is queued and no commit is run.
        if (!differs) return FALSE;
    } else {
        entry = make_entry(dir, key);
        if (!entry) return FALSE;
    }
    if (longName) replace_long_name(dir, *entry, name);
    if (data) replace_data(dir, *entry, data);
    if (adjustments) queue_adjustment(dir, entry, adjustments);
    dir.changed = 1;
    // Last, because a pending action such as drop_if_gone can remove the entry; it is not used
    // after this.
    if (adjustments & LFN_ADJ_NOW) run_commit();
    return TRUE;
}

void remove_entry(DirectoryRecord& dir, Entry* entry) {
    if (!entry) return;
    // Lines kept for other programs stay where they were in the file.
    if (!entry->precedingLines.empty()) {
        // Needs the short-name item still in the list. The lines go in front of the next entry's
        // own: A before this entry and B before the next become A, B.
        if (Entry* next = entry_of(MSTR_NEXT(entry->record.shortName)))
            next->precedingLines.insert(0, entry->precedingLines);
        else
            dir.trailingLines.insert(0, entry->precedingLines);
    }
    forget_adjustments(entry);
    // Copies the name while its item still exists; LineReader then ignores the file's old line for
    // it.
    dir.dropped.insert(entry->record.shortName);
    drop_item(dir.shortNames, entry->record.shortName);
    drop_item(dir.longNames, entry->record.longName);
    drop_item(dir.dataStrings, entry->record.data);
    allocations<Entry>().release(entry);
}

BOOL delete_entry(DirectoryRecord& dir, LPCSTR name) {
    if (!name || !*name) return FALSE;
    Entry* entry = entry_of(MSTR_FIND(dir.longNames, name, FALSE));
    if (!entry) entry = find_short(dir, name);
    if (!entry) return FALSE;
    remove_entry(dir, entry);
    // remove_entry does not mark the directory changed, so its callers do.
    dir.changed = 1;
    return TRUE;
}

void rename_entry(DirectoryRecord& dir, Entry* entry, LPCSTR shortName) {
    char key[kPathSize];
    lstrcpyn(key, shortName, sizeof key);
    AnsiUpper(key);
    if (lstrcmp(key, entry->record.shortName) == 0) return;
    // An entry that held the name described the file that was there
    // before; the name now belongs to this entry's file.
    Entry* other = find_short(dir, key);
    if (other && other != entry) remove_entry(dir, other);
    // After LETTER.TXT becomes LETTER.DOC, the file still has a line for LETTER.TXT; this keeps a
    // reread from adding it as a second entry.
    dir.dropped.insert(entry->record.shortName);
    // The list may hand back a different item, so the entry's pointer follows it; on null the old
    // pointer stays.
    if (LPSTR item = MSTR_REPLACE(dir.shortNames, entry->record.shortName, key, FALSE)) entry->record.shortName = item;
    dir.changed = 1;
}

// Walks the short names because each entry has one item there. Nothing is written, so changes
// worth keeping must be written before the call.
void free_entries(DirectoryRecord& dir) {
    for (LPSTR item = MSTR_FIRST(dir.shortNames); item; item = MSTR_NEXT(item)) {
        Entry* entry = entry_of(item);
        forget_adjustments(entry);
        allocations<Entry>().release(entry);
    }
    MSTR_DESTROY(dir.shortNames);
    MSTR_DESTROY(dir.longNames);
    MSTR_DESTROY(dir.dataStrings);
    dir.shortNames = dir.longNames = dir.dataStrings = 0;
}

}  // namespace vtl::lfn

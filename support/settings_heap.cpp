// Settings objects: the settings heap, creating and destroying objects,
// binding value blocks, databases and record names.
#include <cstring>

#include "support/memory.h"
#include "support/settings_object.h"
#include "support/strlist.h"

namespace {

using namespace vtl::support;
using namespace vtl::support::settings;

constexpr WORD kSettingsHeapSize = 1024;
// Record names are cut to what the database stores.
constexpr int kRecordNameChars = 127;

// The one heap that holds the settings objects, with a count of its users. The segment means
// something only while uses is above 0.
struct SettingsHeap {
    WORD segment = 0;
    int uses = 0;
};

SettingsHeap g_heap;

// Makes the heap for the first user and counts later ones. A failure leaves the count at 0, so the
// next call tries again. Each success must be matched by one give_heap_use.
bool take_heap_use() {
    if (g_heap.uses == 0) {
        WORD segment = make_object_heap(kSettingsHeapSize);
        if (segment == kNoObjectHeap) return false;
        g_heap.segment = segment;
    }
    ++g_heap.uses;
    return true;
}

void give_heap_use() {
    // The count drops inside the condition: from 2 it goes to 1 and the heap stays, from 1 it goes
    // to 0 and the heap is freed.
    if (g_heap.uses == 0 || --g_heap.uses > 0) return;
    free_object_heap(g_heap.segment);
    g_heap = SettingsHeap{};
}

// Destroys the string lists only when the object owns them. The handles lie in the value block, so
// this must run before the block is freed or replaced. Each handle is set to 0 so that a list is
// not destroyed twice.
void destroy_owned_lists(SettingsObject& s) {
    if (!s.ownsLists || !s.block) return;
    for (WORD k = 0; k < s.keyCount; ++k) {
        if (s.keys[k].type != PARAM_STRLIST) continue;
        MSTR_DESTROY(list_handle(s.keys[k]));
        set_list_handle(s.keys[k], 0);
    }
}

}  // namespace

namespace vtl::support::settings {

SettingsObject* settings_of(HANDLE settings) {
    // Without users there is no heap to look the handle up in, so the count is tested before the
    // segment is used.
    if (!settings || !g_heap.uses) return nullptr;
    return static_cast<SettingsObject*>(object_pointer(g_heap.segment, settings));
}

}  // namespace vtl::support::settings

namespace vtl::support::detail {
// Forgets the heap without freeing it; handles given out before are then no longer looked up.
void reset_settings() { g_heap = SettingsHeap{}; }
}  // namespace vtl::support::detail

// Takes a heap use, copies the key table, then sets the name, binds the block and sets the
// defaults, in that order. The copy of the table is shallow: default texts and separators are
// still the caller's strings and must outlive the object.
WINEXPORT HANDLE WINAPI PARAM_CREATE(HANDLE db, const PARAMKEY* table, LPVOID block, LPCSTR section, LPCSTR prefix) {
    if (!table || !take_heap_use()) return 0;
    WORD count = 0;
    while (table[count].type != PARAM_END && count < 0xFFFF) ++count;
    HANDLE handle = object_alloc(g_heap.segment, sizeof(SettingsObject));
    SettingsObject* s = settings_of(handle);
    // An empty table still asks for one entry, so that a null result can be taken as a failure.
    auto* keys = static_cast<PARAMKEY*>(pool_alloc_array(count ? count : 1, sizeof(PARAMKEY)));
    if (!s || !keys) {
        pool_free(keys);
        object_free(g_heap.segment, handle);
        give_heap_use();
        return 0;
    }
    DWORD size = 0;
    for (WORD k = 0; k < count; ++k) {
        keys[k] = table[k];
        keys[k].value = nullptr;
        // The block must reach the furthest end of a value, not the sum of the widths: a value of
        // 2 bytes at offset 10 needs 12 bytes. Keys may therefore stand in any order.
        DWORD end = static_cast<DWORD>(keys[k].offset) + value_width(keys[k]);
        if (end > size) size = end;
    }
    s->keys = keys;
    s->keyCount = count;
    s->blockSize = static_cast<WORD>(size > 0xFFFF ? 0xFFFF : size);
    s->db = db;
    PARAM_SETSECTION(handle, section, prefix);
    if (block) {
        PARAM_SETSTRUCT(handle, block);
        // Set after the binding, because PARAM_SETSTRUCT clears this mark. The same holds for both
        // ownership marks below.
        s->ownsLists = 1;
    } else {
        void* own = pool_alloc(size ? size : 1);
        if (!own) {
            // Also gives back the name, the keys and the heap use taken above.
            PARAM_DESTROY(handle);
            return 0;
        }
        s->zeroOnBind = 1;
        PARAM_SETSTRUCT(handle, own);
        s->ownsLists = 1;
        s->ownsBlock = 1;
    }
    PARAM_SETDEFAULT(handle, PARAM_ALLKEYS);
    return handle;
}

// Works from the inside out: the lists need the block, the strings are reached through the object,
// and the object must be freed before the heap use is given back, which may free the heap itself.
WINEXPORT void WINAPI PARAM_DESTROY(HANDLE settings) {
    SettingsObject* s = settings_of(settings);
    if (!s) return;
    destroy_owned_lists(*s);
    if (s->ownsBlock) pool_free(s->block);
    pool_free(s->recordName);
    pool_free(s->prefix);
    pool_free(s->keys);
    object_free(g_heap.segment, settings);
    give_heap_use();
}

// Releases what the object owned in the old block, then points each key at its place in the new
// one. Afterwards the new block and its lists count as the caller's. A null block leaves the keys
// without values.
WINEXPORT int WINAPI PARAM_SETSTRUCT(HANDLE settings, LPVOID block) {
    SettingsObject* s = settings_of(settings);
    if (!s) return 0;
    destroy_owned_lists(*s);
    if (s->ownsBlock) pool_free(s->block);
    s->ownsBlock = 0;
    s->block = static_cast<BYTE*>(block);
    for (WORD k = 0; k < s->keyCount; ++k) {
        PARAMKEY& key = s->keys[k];
        key.value = s->block ? s->block + key.offset : nullptr;
        // The contents of a new block are kept unless zeroing was asked for, and that request
        // holds for one binding only.
        if (!s->zeroOnBind) continue;
        switch (key.type) {
            case PARAM_TEXT: set_text(key, "", 0); break;
            case PARAM_BLOCK: break;
            default:
                if (key.value) std::memset(key.value, 0, value_width(key));
                break;
        }
    }
    s->zeroOnBind = 0;
    s->ownsLists = 0;
    return s->keyCount;
}

WINEXPORT HANDLE WINAPI PARAM_SETDB(HANDLE settings, HANDLE db) {
    // The result is the database passed in, not the one bound before, and it comes back even for
    // an unknown settings object.
    if (SettingsObject* s = settings_of(settings)) s->db = db;
    return db;
}

WINEXPORT BOOL WINAPI PARAM_SETSECTION(HANDLE settings, LPCSTR section, LPCSTR prefix) {
    SettingsObject* s = settings_of(settings);
    if (!s) return FALSE;
    pool_free(s->recordName);
    pool_free(s->prefix);
    s->recordName = s->prefix = nullptr;
    if (section) {
        char name[1024];
        // Prefix "App" and section "Main" give "App.Main". Each copy is given only the room left:
        // 1024 bytes, then 1021, then 1020.
        if (prefix) {
            lstrcpyn(name, prefix, sizeof name);
            int length = lstrlen(name);
            lstrcpyn(name + length, ".", static_cast<int>(sizeof name) - length);
            length = lstrlen(name);
            lstrcpyn(name + length, section, static_cast<int>(sizeof name) - length);
        } else {
            lstrcpyn(name, section, sizeof name);
        }
        // Cuts a long name to 127 characters; a shorter one has already ended before this place.
        name[kRecordNameChars] = '\0';
        s->recordName = pool_strdup(name);
    }
    // The prefix is kept uncut, and also when there is no section.
    if (prefix) s->prefix = pool_strdup(prefix);
    return TRUE;
}

// The string remains the object's. PARAM_SETSECTION and PARAM_DESTROY free it, so a caller that
// needs it longer must copy it.
WINEXPORT LPSTR WINAPI PARAM_GETSECTION(HANDLE settings) {
    SettingsObject* s = settings_of(settings);
    return s ? s->recordName : nullptr;
}

WINEXPORT LPSTR WINAPI PARAM_GETPREFIX(HANDLE settings) {
    SettingsObject* s = settings_of(settings);
    return s ? s->prefix : nullptr;
}

WINEXPORT int WINAPI PARAM_GETCOUNT(HANDLE settings) {
    SettingsObject* s = settings_of(settings);
    return s ? s->keyCount : 0;
}

// The database heap, the index-file record layout, and the observer of
// the changes opening makes.
#include <cstring>

#include "support/database_index.h"
#include "support/memory.h"

namespace {

constexpr WORD kDatabaseHeapSize = 1024;

// The segment means something only while uses, the number of live objects, is above zero.
struct DatabaseHeap {
    WORD segment = 0;
    int uses = 0;
};

DatabaseHeap g_heap;

struct Observer {
    vtl::support::DbObserver fn = nullptr;
    void* user = nullptr;
};

Observer g_observer;

// The lowest byte goes first whatever the host's byte order; -1 becomes four bytes of 0xFF.
void put32(BYTE* p, LONG value) {
    auto v = static_cast<DWORD>(value);
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

// Each byte is widened to DWORD before the shift, so a top byte of 0x80 or more does not shift
// into the sign of an int.
LONG get32(const BYTE* p) {
    return static_cast<LONG>(static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
                             static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24);
}

}  // namespace

namespace vtl::support::db {

// The heap is made for the first object and lives until free_object takes the last; index and
// database objects share it.
HANDLE new_object(WORD size) {
    if (g_heap.uses == 0) {
        WORD segment = make_object_heap(kDatabaseHeapSize);
        if (segment == kNoObjectHeap) return 0;
        g_heap.segment = segment;
    }
    HANDLE object = object_alloc(g_heap.segment, size);
    if (!object) {
        // A heap just made for this object holds nothing, so no later free_object would release
        // it.
        if (g_heap.uses == 0) {
            free_object_heap(g_heap.segment);
            g_heap = DatabaseHeap{};
        }
        return 0;
    }
    ++g_heap.uses;
    return object;
}

// Each object must be freed exactly once, since every call with a nonzero handle lowers the count
// that keeps the heap alive.
void free_object(HANDLE object) {
    if (!object || g_heap.uses == 0) return;
    object_free(g_heap.segment, object);
    if (--g_heap.uses == 0) {
        free_object_heap(g_heap.segment);
        g_heap = DatabaseHeap{};
    }
}

// The kind of object is not checked: the caller must pass an index handle here and a database
// handle to db_of.
IndexObject* index_of(HANDLE index) {
    if (!index || !g_heap.uses) return nullptr;
    return static_cast<IndexObject*>(object_pointer(g_heap.segment, index));
}

DbObject* db_of(HANDLE db) {
    if (!db || !g_heap.uses) return nullptr;
    return static_cast<DbObject*>(object_pointer(g_heap.segment, db));
}

void encode_record(BYTE (&out)[kRecordBytes], LONG position, LONG size, const char* name) {
    // Zeroing first fixes the bytes after the name, so the commit can compare two slot images byte
    // by byte.
    std::memset(out, 0, sizeof out);
    put32(out, position);
    put32(out + 4, size);
    if (name) lstrcpyn(reinterpret_cast<char*>(out + 8), name, kNameBytes);
}

void decode_record(const BYTE (&in)[kRecordBytes], RawRecord& out) {
    out.position = get32(in);
    out.size = get32(in + 4);
    std::memcpy(out.name, in + 8, kNameBytes);
    // A name read from a file may lack its terminator, so one is forced at the end.
    out.name[kNameChars] = '\0';
}

// A slot cut short by the end of the file still counts when its name is complete: 11 bytes ending
// in "AB" and a zero pass, 10 bytes ending in "AB" do not. The missing tail is zeroed.
bool record_present(BYTE (&bytes)[kRecordBytes], UINT got) {
    if (got >= static_cast<UINT>(kRecordBytes)) return true;
    if (got <= 8 || !std::memchr(bytes + 8, 0, got - 8)) return false;
    std::memset(bytes + got, 0, kRecordBytes - got);
    return true;
}

// Position -1 passes, as it marks an entry that has no block; both upper limits are inclusive.
bool loadable(LONG position, LONG size) {
    return position >= -1 && position <= kMaxLoadPosition && size >= 0 && size <= kMaxLoadSize;
}

void report(DbChange change, LONG record, LONG position, LONG size, const char* name, DWORD value) {
    if (g_observer.fn) g_observer.fn(DbChangeInfo{change, record, position, size, name ? name : "", value},
                                     g_observer.user);
}

}  // namespace vtl::support::db

namespace vtl::support {

void set_database_observer(DbObserver observer, void* user) { g_observer = Observer{observer, user}; }

}  // namespace vtl::support

namespace vtl::support::detail {

// The heap is forgotten, not freed; with uses at zero, index_of and db_of return null for old
// handles until a new object is made.
void reset_databases() {
    db::forget_kept_files();
    g_heap = DatabaseHeap{};
    g_observer = Observer{};
}

}  // namespace vtl::support::detail

// Inside the record database: the objects of the database heap, the index
// entries and the lookups kept beside them.
//
// Entries are kept in index-file order (entry i is index record i) in
// chunks of the shared pool. Beside them the index keeps, so that no
// operation walks every entry: a hash of the named entries by their
// case-folded names (each chain in entry order, so that the first entry of
// a name is found), the free blocks and the empty records in entry order
// (for first-fit allocation), and the entries to be written at the next
// commit.
#pragma once

#include "support/database.h"
#include "support/filenames.h"

namespace vtl::support::db {

// ---- The files' layout and limits
constexpr LONG kRecordBytes = 136;       // position, size, name
constexpr int kNameBytes = 128;          // the stored name field
constexpr int kNameChars = kNameBytes - 1;
constexpr LONG kBlockUnit = 128;
constexpr LONG kMaxLoadPosition = 10000000;  // a load rejects records beyond these
constexpr LONG kMaxLoadSize = 1000000;
constexpr DWORD kMaxRepairSize = 2000000;    // the repair pass empties records beyond it
constexpr LONG kMaxEntries = 0xFFFF;         // the count is 16 bits
// Compaction thresholds.
constexpr WORD kCompactBlocks = 30;
constexpr DWORD kCompactBytes = 70000;

// The offset of index record i in the index file.
constexpr LONG record_offset(LONG i) { return 2 + kRecordBytes * i; }

// ---- Entries
constexpr WORD kDirty = 0x0001;      // to be written at the next commit
constexpr WORD kFreedNow = 0x0002;   // freed since the last commit: not to be reused before it
constexpr WORD kDiskNamed = 0x0004;  // the slot in the file holds a name
constexpr WORD kRenamed = 0x0008;    // the name differs from the one in the file
constexpr WORD kDiskUnknown = 0x0010;  // what the slot in the file holds is not known: written whole

struct Entry {
    LONG position;   // -1: empty record
    LONG size;
    LONG nextNamed;  // the next entry in the same hash chain, -1 at the end
    DWORD hash;      // of the case-folded name
    WORD flags;
    LONG diskPosition;  // what the slot in the file holds (with kDiskNamed)
    LONG diskSize;
    char name[kNameBytes];  // empty for free blocks and empty records
};

// An ascending set of entry numbers in a pool block.
struct EntrySet {
    LONG* items;
    LONG count;
    LONG capacity;
};

struct IndexObject {
    WORD count;         // entries
    WORD freeBlocks;    // raised by freeing; decide compaction
    DWORD freeBytes;
    DWORD endOfData;
    char* dataFile;     // copies of the names, null when unknown
    char* indexFile;
    Entry** chunks;
    LONG chunkSlots;
    LONG* buckets;      // first entry of each hash chain, -1 when empty
    LONG bucketCount;
    LONG named;
    EntrySet freeSet;   // free blocks: no name, a position
    EntrySet emptySet;  // empty records: no name, position -1
    EntrySet dirtySet;
    WORD diskCount;     // the count the index file holds
    WORD unreadable;    // the file exists but could not be read, or may not be changed: nothing is written
    WORD loadDamage;    // the load rejected a record or took one the file holds only in part
    // The last allocate_fresh_block: the record's entry, the entry that
    // took its old block (-1: none), and the old block.
    LONG freshEntry;
    LONG freshOldSlot;
    LONG freshOldPosition;
    LONG freshOldSize;
};

struct DbObject {
    char indexFile[kMaxPath + 1];
    char dataFile[kMaxPath + 1];
    HANDLE index;
    WORD ownsIndex;
    WORD nesting;
    WORD flags;
    HANDLE indexHandle;  // buffered files while open
    HANDLE dataHandle;
    HANDLE keptIndex;    // the pair kept open between operations, under the library's own DOS process block
    HANDLE keptData;
    WORD keepFailed;     // the pair could not be kept: not tried again until the files open for update
    WORD damage;         // DB_DAMAGE_... found since the database was opened
    WORD copyCurrent;    // the files are as the last kept copy holds them
    char damageFolder[kMaxPath + 1];  // the last folder the damaged files were copied to
    WORD error;          // DB_ERR_... of the last allocation, 0 when it got a block
};

// ---- The database heap
// A zero-filled object, taking a heap use; 0 on failure.
HANDLE new_object(WORD size);
void free_object(HANDLE object);
IndexObject* index_of(HANDLE index);
DbObject* db_of(HANDLE db);

// ---- Entries
Entry& entry(IndexObject& ix, LONG i);
// Appends an empty record (raising the count); its number, -1 when the
// index is full.
LONG append_entry(IndexObject& ix);
// Gives entry i a position, size and name (null or empty: none), keeping
// the hash and the sets right.
void set_entry(IndexObject& ix, LONG i, LONG position, LONG size, LPCSTR name);
// Marks an entry to be written at the next commit (and, with kFreedNow,
// as freed since the last one).
void mark(IndexObject& ix, LONG i, WORD flags = kDirty);
// Called once an entry's record has been written.
void written(IndexObject& ix, LONG i);
// The first entry of a name (ignoring case; the name cut to 127
// characters), -1 when none.
LONG find_name(IndexObject& ix, LPCSTR name);
// Makes room in the hash for count named entries at once.
void reserve_names(IndexObject& ix, LONG count);
// Drops every entry and its lookups.
void clear_entries(IndexObject& ix);
// Frees everything the index holds outside the heap object.
void free_lookups(IndexObject& ix);
// The entries of a set, ascending.
inline const LONG* begin(const EntrySet& set) { return set.items; }
inline const LONG* end(const EntrySet& set) { return set.items + set.count; }

// ---- Records of the index file
void encode_record(BYTE (&out)[kRecordBytes], LONG position, LONG size, const char* name);
struct RawRecord {
    LONG position;
    LONG size;
    char name[kNameBytes];
};
void decode_record(const BYTE (&in)[kRecordBytes], RawRecord& out);
// A load takes the record (else it is rejected).
bool loadable(LONG position, LONG size);
// Whether got bytes read of an index record hold the record: its position,
// its size and a name ended within the bytes. Missing bytes of the name's
// padding are zeros (the bytes are made up to a whole record).
bool record_present(BYTE (&bytes)[kRecordBytes], UINT got);
// Block size for a request: ((size + 128) div 128) x 128.
constexpr LONG rounded_size(LONG size) { return ((size + kBlockUnit) / kBlockUnit) * kBlockUnit; }

// ---- Steps of opening
// Undoes or completes a compaction that was interrupted; false when the
// pair could not be put back in order (it must then not be written).
bool recover_compaction(LPCSTR indexFile, LPCSTR dataFile);
// The repair pass over both files; with dry, only whether it would change
// anything. The data file's length goes to dataLength (0 when missing).
struct RepairResult {
    bool changes = false;  // records emptied, the count lowered, or blocks beyond the data file
    DWORD dataLength = 0;
};
RepairResult repair(LPCSTR indexFile, LPCSTR dataFile, bool dry);
// Copies the pair as the files are into a new folder DAMAGED\n beside the
// index file, once for each state of the files; false (and the database
// read-only) when the copies cannot be made.
bool keep_damaged_copy(DbObject& d);
// Releases named blocks that lie inside others, and drops free blocks that
// overlap used ones; 1 bit: something was released, 2 bit: something
// dropped, 4 bit: free blocks dropped that were exactly a record's block
// (left by a commit cut short, no damage).
int check_blocks(IndexObject& ix);
// Opens the pair the database keeps between operations, unless it is
// open; without create only files that exist are opened. False when the
// pair cannot be kept (the caller then opens the files as it would).
bool take_kept_files(HANDLE db, bool create);
// Closes the pair a database keeps open between operations, if any.
void drop_kept_files(DbObject& d);
// The database's part of library_start for its kept files.
void forget_kept_files();

// Tells the observer, if any.
void report(DbChange change, LONG record, LONG position, LONG size, const char* name, DWORD value = 0);

}  // namespace vtl::support::db

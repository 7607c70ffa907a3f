// The record database: named, variable-size records in a pair of files.
//
// The data file holds the records' blocks, each a multiple of 128 bytes,
// with no header; the index file maps each name to the position and size
// of its block (little-endian: a 16-bit count, then per record a 32-bit
// position, -1 for an empty record, a 32-bit size and a 128-byte
// zero-padded name, empty for free blocks). Names are compared ignoring
// case; at most 127 characters of a name are kept, and longer names are cut
// wherever they are given. The first record of a name in index order is
// the one found.
//
// The database only allocates, frees, names and locates blocks; callers
// read and write the contents through the data file (DB_GETDBFILE) and
// commit afterwards so that the index agrees with the data. Changes to
// the index live in memory until DB_COMMIT. Opening repairs impossible
// index values, and destroying the index compacts both files once enough
// space has been freed.
//
// Between operations the database keeps both files open under a DOS
// process block of the library's own, so that they belong to no task and
// serve every task that calls; it closes them whenever another program
// needs them (to delete, rename or open them exclusively; compaction
// replaces them so) and opens them again at the next operation. A file
// handed out by DB_GETDBFILE is held until DB_RELEASEDBFILE, and with
// DB_HOLDFILES until the database goes.
#pragma once

#include "support/vtlapi.h"

// DB_CREATE flag: both files stay open from creation to destruction.
#define DB_HOLDFILES 0x0001

// Opens a database on a pair of files (the index handle, when not 0, is
// used rather than loading one and stays the caller's); 0 on failure.
VTLAPI HANDLE WINAPI DB_CREATE(LPCSTR indexFile, LPCSTR dataFile, HANDLE index, WORD flags);
// DB_GETDAMAGE bits: damaged files were repaired after a copy of them was
// kept; damaged files could not be copied, so they were left as they were
// and the database takes no changes.
#define DB_DAMAGE_REPAIRED 0x0001
#define DB_DAMAGE_READONLY 0x0002
// What damage the database met since it was opened (DB_DAMAGE_... bits, 0
// for none). Before the database changes anything it would not change in
// sound files (the repair of a damaged index, records dropped at loading,
// blocks released, a damaged settings record removed), it copies both
// files as they are into a new folder DAMAGED\n beside the index file
// (the first n that does not exist); the last such folder goes to folder
// (size bytes) when folder is not null.
VTLAPI WORD WINAPI DB_GETDAMAGE(HANDLE db, LPSTR folder, int size);
// Destroys the owned index, closes held files and frees the database;
// does not commit. 1.
VTLAPI BOOL WINAPI DB_DESTROY(HANDLE db);
// Writes the changed index records and the count, flushes both files and
// sets the data file's length to the end of data. 1, or 0 when the index
// could not be written (the changes then stay to be written later).
VTLAPI BOOL WINAPI DB_COMMIT(HANDLE db);
// The position of a block of at least size + 1 bytes for the name: the
// record's own block when it is large enough, else a free block or a new
// one at the end of data. -1 when no block can be had (DB_GETERROR tells
// why); the record then keeps its block.
VTLAPI LONG WINAPI DB_ALLOC(HANDLE db, LPCSTR name, LONG size);
// Why the last DB_ALLOC (or settings write) of the database got no block:
// 0 when it got one; DB_ERR_FULL when the block would have passed the
// format's limits (positions up to 10,000,000 bytes, 65,535 records) even
// after the free blocks were tried and, when nothing held a file of the
// pair open or a position (every change committed), both files were
// compacted; DB_ERR_REQUEST for a request no block can take (no name, a
// negative size or one above the largest block); DB_ERR_INDEX when the
// index could not be read or may not be changed. A refused request changes
// no record. A compaction moves blocks: positions from DB_GETPOS hold
// until the next DB_ALLOC.
#define DB_ERR_FULL 1
#define DB_ERR_REQUEST 2
#define DB_ERR_INDEX 3
VTLAPI WORD WINAPI DB_GETERROR(HANDLE db);
// Turns the record's block into a free block; 0 when the name is unknown.
VTLAPI BOOL WINAPI DB_FREE(HANDLE db, LPCSTR name);
// Renames a record (a record of the new name is not looked for); 0 when
// the old name is unknown or the new one empty.
VTLAPI BOOL WINAPI DB_RENAME(HANDLE db, LPCSTR oldName, LPCSTR newName);
// The position of the record's block, -1 when the name is unknown; stores
// the block's size when found and size is not null.
VTLAPI LONG WINAPI DB_GETPOS(HANDLE db, LPCSTR name, LONG* size);
// A new string list of the names of all used blocks in index order.
VTLAPI HANDLE WINAPI DB_GETSECTIONS(HANDLE db);
// Opens both files for update (nesting counted; missing files are
// created) and returns the data file's buffered file handle, 0 when they
// cannot be opened (the file error is raised, and neither file changes).
VTLAPI HANDLE WINAPI DB_GETDBFILE(HANDLE db);
// Ends one DB_GETDBFILE, closing both files with the last; 1.
VTLAPI BOOL WINAPI DB_RELEASEDBFILE(HANDLE db);
// The two buffered file handles as they are (0 when closed); 1.
VTLAPI BOOL WINAPI DB_GETFILES(HANDLE db, HANDLE* dataFile, HANDLE* indexFile);

// Loads an index; its handle, 0 on failure.
VTLAPI HANDLE WINAPI INDEX_CREATE(LPCSTR indexFile, LPCSTR dataFile);
// Clears the index, compacts both files when 30 blocks or 70,000 bytes have
// been freed, and frees the index. The index must have been committed.
VTLAPI void WINAPI INDEX_DESTROY(HANDLE index);
// Drops every entry; the end of data becomes 0, the freed counters stay.
VTLAPI void WINAPI INDEX_CLEAR(HANDLE index);

namespace vtl::support {

// A block for a record's new contents that does not overlap the block the
// committed index gives the record: the writer of a record fills it and
// commits, so that until the commit the old contents stay whole. The
// record keeps its place in the index; its old block becomes a free block
// that is reused only after the next commit. A record not yet in the
// index gets its block as from DB_ALLOC. -1 as DB_ALLOC.
LONG allocate_fresh_block(HANDLE db, LPCSTR name, LONG size);
// Before a change that damage calls for (a damaged record removed): keeps
// a copy of the files as they are, unless one was kept since the last
// commit. False when no copy could be kept; the database then takes no
// changes (DB_DAMAGE_READONLY).
bool keep_damaged_files(HANDLE db);

// Reads length bytes at position of the data file into out (got: the
// bytes read). Held files are read where they are; otherwise only the data
// file is opened, for reading, unless it cannot be (then both are opened
// as DB_GETDBFILE opens them). False when the file could not be read.
bool read_data(HANDLE db, LONG position, void* out, DWORD length, DWORD& got);

// Gives up the block allocate_fresh_block last gave the name, when its
// contents could not be written: the record gets its old block back (a
// record that had none is freed), the new block becomes a free block.
void undo_fresh_block(HANDLE db, LPCSTR name);

// The largest record contents DB_ALLOC can place (its block is at most
// the largest block an index accepts).
constexpr LONG kMaxRecordSize = 1000000 - 129;

// What opening (and closing) a database changes, told to an observer as it
// happens (vtldb's check shows it). The record is its index in the file.
enum class DbChange {
    Emptied,     // repair: position beyond the data file or size over the limit
    Recounted,   // repair: the count became value
    Extended,    // repair: the data file was extended to value bytes
    Rejected,    // load: impossible position or size; the later records move up
    Released,    // a named block lay inside another block
    Dropped,     // a free block overlapped a used one, or a record repeated one
    Restored,    // an interrupted compaction was undone or completed
    Compacted,   // both files were packed
};
struct DbChangeInfo {
    DbChange change;
    LONG record;
    LONG position;
    LONG size;
    const char* name;
    DWORD value;
};
using DbObserver = void (*)(const DbChangeInfo& info, void* user);
// Sets the observer (null: none).
void set_database_observer(DbObserver observer, void* user);

// Packs the used blocks of a pair of files from position 0 in index order,
// whatever was freed; true when the files were rewritten.
bool compact_database(LPCSTR indexFile, LPCSTR dataFile);

// What one entry of a loaded index holds, for tools that list it.
struct DbRecordInfo {
    LONG position;
    LONG size;
    const char* name;  // empty for free blocks and empty records
};
// The number of entries of an index, and one of them; false past the end.
int index_entry_count(HANDLE index);
bool index_entry(HANDLE index, int i, DbRecordInfo& out);
// The index of a database.
HANDLE database_index(HANDLE db);

}  // namespace vtl::support

namespace vtl::support::detail {
// The database's part of library_start.
void reset_databases();
}  // namespace vtl::support::detail

// Loading, clearing and destroying an index.
#include <cstring>

#include "support/database_index.h"
#include "support/errors.h"
#include "support/fileio.h"
#include "support/memory.h"

namespace vtl::support::db {

namespace {

constexpr UINT kReadBuffer = 32768;

// Reads the records into entries; raises on a read error.
void load(IndexObject& ix, HANDLE file) {
    FILE_SETBUFFER(file, nullptr, kReadBuffer);
    WORD count = FILE_READWORD(file);
    reserve_names(ix, count);
    bool shifted = false;
    LONG examined = 0;
    for (; examined < count; ++examined) {
        BYTE bytes[kRecordBytes] = {};
        UINT got = FILE_READ(file, bytes, sizeof bytes);
        // A record cut short at the end of the file is taken when its
        // position, size and whole name are there, as the repair takes it.
        if (!record_present(bytes, got)) break;
        bool whole = got == sizeof bytes && std::memchr(bytes + 8, 0, kNameBytes);
        RawRecord r;
        decode_record(bytes, r);
        if (!loadable(r.position, r.size)) {
            // The records after it move up one slot at the next commit.
            report(DbChange::Rejected, examined, r.position, r.size, r.name);
            shifted = true;
            ix.loadDamage = 1;
            continue;
        }
        // A name without a block names nothing: the slot is an empty record.
        bool stray_name = r.position == -1 && r.name[0];
        if (stray_name) r.name[0] = '\0';
        LONG i = append_entry(ix);
        if (i < 0) {
            EXCEPTION_THROW(FILE_ERR_NOBUFFER);
            return;
        }
        set_entry(ix, i, r.position, r.size, r.name);
        Entry& e = entry(ix, i);
        e.diskPosition = r.position;
        e.diskSize = r.size;
        if (r.name[0]) e.flags |= kDiskNamed;
        if (!whole) {
            // Cut short, or a name without its terminator (kept cut to 127
            // characters): the slot is written whole at the next commit.
            ix.loadDamage = 1;
            mark(ix, i, kDiskUnknown);
        }
        if (shifted || stray_name) mark(ix, i, kDiskUnknown);
        if (!r.name[0]) {
            ix.freeBytes += static_cast<DWORD>(r.size);
            ++ix.freeBlocks;
        }
        if (r.position != -1) {
            DWORD end = static_cast<DWORD>(r.position) + static_cast<DWORD>(r.size);
            if (end > ix.endOfData) ix.endOfData = end;
        }
    }
    ix.diskCount = static_cast<WORD>(examined);
}

}  // namespace

}  // namespace vtl::support::db

using namespace vtl::support;
using namespace vtl::support::db;

WINEXPORT HANDLE WINAPI INDEX_CREATE(LPCSTR indexFile, LPCSTR dataFile) {
    HANDLE handle = new_object(sizeof(IndexObject));
    IndexObject* ix = index_of(handle);
    if (!ix) return 0;
    HANDLE file = 0;
    int code = run_guarded([&] {
        if (indexFile && *indexFile) file = FILE_OPEN(indexFile, FILE_MODE_DOSNAME | FILE_MODE_READ);
        if (file) load(*ix, file);
    });
    if (!file) {
        // A missing index is an empty database; one that exists but cannot
        // be read must not be overwritten by a commit of the empty index.
        ix->unreadable = indexFile && FILE_EXISTSDOS(indexFile);
        return handle;
    }
    if (code) {
        clear_entries(*ix);
        ix->unreadable = 1;
    }
    run_guarded([&] { FILE_CLOSE(file); });
    ix->dataFile = pool_strdup(dataFile);
    ix->indexFile = pool_strdup(indexFile);
    return handle;
}

WINEXPORT void WINAPI INDEX_CLEAR(HANDLE index) {
    if (IndexObject* ix = index_of(index)) clear_entries(*ix);
}

WINEXPORT void WINAPI INDEX_DESTROY(HANDLE index) {
    IndexObject* ix = index_of(index);
    if (!ix) return;
    clear_entries(*ix);
    if ((ix->freeBlocks >= kCompactBlocks || ix->freeBytes >= kCompactBytes) && ix->dataFile && ix->indexFile &&
        !ix->unreadable)
        compact_database(ix->indexFile, ix->dataFile);
    free_lookups(*ix);
    free_object(index);
}

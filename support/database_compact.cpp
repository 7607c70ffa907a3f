// Compaction: the used blocks of a database packed into new files, which
// then replace the old pair.
//
// Two files cannot be replaced at once, so the swap goes through names of
// its own beside each file: the new files are written as "<name>.$DN" and
// "<name>.$IN", the old ones moved aside to "<name>.$DO" and "<name>.$IO",
// the new ones given the real names (the index last), and the old ones
// deleted. Whatever moment a crash stops this at, the files left say how
// far it got: an old index set aside without a new index in place is
// undone, one with the new index in place is completed. Opening a database
// does this first (recover_compaction).
#include "support/database_index.h"
#include "support/errors.h"
#include "support/fileio.h"
#include "support/memory.h"

namespace vtl::support::db {

namespace {

constexpr UINT kCopyBuffer = 32768;

// The path with its extension replaced.
void with_extension(LPCSTR path, LPCSTR extension, LPSTR out) {
    char base[kMaxPath + 1];
    lstrcpyn(base, path, sizeof base);
    char* dot = nullptr;
    for (char* p = base; *p; ++p) {
        if (*p == '.') dot = p;
        if (*p == '\\' || *p == '/' || *p == ':') dot = nullptr;
    }
    if (dot) *dot = '\0';
    lstrcpyn(out, base, kMaxPath - 4);
    lstrcat(out, ".");
    lstrcat(out, extension);
}

struct PairNames {
    char index[kMaxPath + 1], data[kMaxPath + 1];
    char newIndex[kMaxPath + 1], newData[kMaxPath + 1];
    char oldIndex[kMaxPath + 1], oldData[kMaxPath + 1];

    PairNames(LPCSTR indexFile, LPCSTR dataFile) {
        lstrcpyn(index, indexFile, sizeof index);
        lstrcpyn(data, dataFile, sizeof data);
        with_extension(indexFile, "$IN", newIndex);
        with_extension(dataFile, "$DN", newData);
        with_extension(indexFile, "$IO", oldIndex);
        with_extension(dataFile, "$DO", oldData);
    }
};

bool exists(LPCSTR name) { return FILE_EXISTSDOS(name); }

// Commits the file, which brings the renames in its directory to the disk.
void commit_directory(LPCSTR file) {
    HANDLE h = 0;
    run_guarded([&] {
        h = FILE_OPEN(file, FILE_MODE_DOSNAME | FILE_MODE_UPDATE);
        if (h) commit_file(h);
    });
    if (h) run_guarded([&] { FILE_CLOSE(h); });
}

// Copies size bytes at position of from to the end of to; bytes the old
// file lacks are written as zeros.
void copy_block(HANDLE from, LONG position, LONG size, HANDLE to, BYTE* buffer) {
    FILE_SEEK(from, position, 0);
    for (LONG done = 0; done < size;) {
        UINT want = static_cast<UINT>(size - done < static_cast<LONG>(kCopyBuffer) ? size - done : kCopyBuffer);
        UINT got = FILE_READ(from, buffer, want);
        for (UINT k = got; k < want; ++k) buffer[k] = 0;
        FILE_WRITE(to, buffer, want);
        done += static_cast<LONG>(want);
    }
}

// Writes the packed pair under the new names; raises on any file error.
void write_packed(HANDLE oldIndex, HANDLE oldData, HANDLE newIndex, HANDLE newData, BYTE* buffer) {
    FILE_SETBUFFER(oldIndex, nullptr, kCopyBuffer);
    FILE_SETBUFFER(newIndex, nullptr, kCopyBuffer);
    FILE_SETBUFFER(newData, nullptr, kCopyBuffer);
    FILE_WRITEWORD(newIndex, 0);
    WORD count = FILE_READWORD(oldIndex);
    LONG total = 0;
    WORD copied = 0;
    for (LONG i = 0; i < count; ++i) {
        BYTE bytes[kRecordBytes];
        if (FILE_READ(oldIndex, bytes, sizeof bytes) != sizeof bytes) break;
        RawRecord r;
        decode_record(bytes, r);
        // Free blocks, empty records and records a load would reject are
        // not part of the database.
        if (!r.name[0] || r.position == -1 || !loadable(r.position, r.size)) continue;
        if (total > kMaxLoadPosition) EXCEPTION_THROW(FILE_ERR_WRITE);
        copy_block(oldData, r.position, r.size, newData, buffer);
        encode_record(bytes, total, r.size, r.name);
        FILE_WRITE(newIndex, bytes, sizeof bytes);
        total += r.size;
        ++copied;
    }
    FILE_SEEK(newIndex, 0, 0);
    FILE_WRITEWORD(newIndex, copied);
}

bool close_all(HANDLE (&files)[4]) {
    bool ok = true;
    for (HANDLE& f : files) {
        HANDLE h = f;
        f = 0;
        if (h && run_guarded([&] { FILE_CLOSE(h); }) != 0) ok = false;
    }
    return ok;
}

// Gives the new files the real names; false (with the old pair back in
// place) when a rename fails.
bool swap_pair(const PairNames& n) {
    if (!FILE_RENAMEDOS(n.index, n.oldIndex)) return false;
    if (!FILE_RENAMEDOS(n.data, n.oldData)) {
        FILE_RENAMEDOS(n.oldIndex, n.index);
        return false;
    }
    if (!FILE_RENAMEDOS(n.newData, n.data)) {
        FILE_RENAMEDOS(n.oldData, n.data);
        FILE_RENAMEDOS(n.oldIndex, n.index);
        return false;
    }
    if (!FILE_RENAMEDOS(n.newIndex, n.index)) {
        FILE_REMOVEDOS(n.data);
        FILE_RENAMEDOS(n.oldData, n.data);
        FILE_RENAMEDOS(n.oldIndex, n.index);
        return false;
    }
    FILE_REMOVEDOS(n.oldIndex);
    FILE_REMOVEDOS(n.oldData);
    return true;
}

}  // namespace

bool recover_compaction(LPCSTR indexFile, LPCSTR dataFile) {
    PairNames n(indexFile, dataFile);
    bool consistent = true;
    if (exists(n.oldIndex)) {
        if (exists(n.index)) {
            // The new index was in place: only the old files were left.
            FILE_REMOVEDOS(n.oldIndex);
            FILE_REMOVEDOS(n.oldData);
        } else {
            if (exists(n.oldData)) {
                if (exists(n.data)) FILE_REMOVEDOS(n.data);
                FILE_RENAMEDOS(n.oldData, n.data);
            }
            FILE_RENAMEDOS(n.oldIndex, n.index);
            consistent = exists(n.index) && !exists(n.oldData);
        }
        report(DbChange::Restored, -1, 0, 0, indexFile, 1);
    } else if (exists(n.oldData)) {
        FILE_REMOVEDOS(n.oldData);
    }
    if (exists(n.newIndex)) FILE_REMOVEDOS(n.newIndex);
    if (exists(n.newData)) FILE_REMOVEDOS(n.newData);
    return consistent;
}

}  // namespace vtl::support::db

namespace vtl::support {

bool compact_database(LPCSTR indexFile, LPCSTR dataFile) {
    using namespace db;
    if (!indexFile || !dataFile || !recover_compaction(indexFile, dataFile)) return false;
    PairNames n(indexFile, dataFile);
    // Files the user has made read-only are left alone, and a pair whose
    // index has gone is not rewritten as an empty one.
    if (!FILE_ACCESSDOS(n.index, 6) || !FILE_ACCESSDOS(n.data, 6)) return false;
    auto* buffer = static_cast<BYTE*>(pool_alloc(kCopyBuffer));
    if (!buffer) return false;
    // oldIndex, oldData, newIndex, newData
    HANDLE files[4] = {};
    int code = run_guarded([&] {
        files[0] = FILE_OPEN(n.index, FILE_MODE_DOSNAME | FILE_MODE_READ);
        files[1] = FILE_OPEN(n.data, FILE_MODE_DOSNAME | FILE_MODE_READ);
        files[2] = FILE_OPEN(n.newIndex, FILE_MODE_DOSNAME | FILE_MODE_UPDATE | FILE_MODE_CREATE);
        files[3] = FILE_OPEN(n.newData, FILE_MODE_DOSNAME | FILE_MODE_UPDATE | FILE_MODE_CREATE);
        write_packed(files[0], files[1], files[2], files[3], buffer);
        // The new pair is on the disk before it takes the old one's names.
        commit_file(files[2]);
        commit_file(files[3]);
    });
    pool_free(buffer);
    bool written = close_all(files) && code == 0;
    if (!written || !swap_pair(n)) {
        FILE_REMOVEDOS(n.newIndex);
        FILE_REMOVEDOS(n.newData);
        return false;
    }
    commit_directory(n.index);
    report(DbChange::Compacted, -1, 0, 0, nullptr, 0);
    return true;
}

}  // namespace vtl::support

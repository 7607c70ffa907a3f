// The repair pass of opening: index records that cannot be right (a block
// that starts at or beyond the end of the data file, a size over the limit)
// become empty records, the count shrinks to the records present, and the
// data file grows to hold every block that remains. A missing data file
// beside an index holds no block at all. The pass can also run dry, to
// tell whether it would change anything (the damaged files are then kept
// before it runs).
#include "support/database_index.h"
#include "support/fileio.h"

namespace vtl::support::db {

namespace {

constexpr UINT kReadBuffer = 32768;

struct Pass {
    bool dry = false;
    DWORD dataLength = 0;
    DWORD endOfData = 0;
    bool emptied = false;
    bool recounted = false;
};

// A block of which the data file holds nothing: it starts at or beyond
// the file's end. (A block that starts exactly at the end was cut off
// whole; a block holds at least 128 bytes.)
bool holds_nothing(const RawRecord& r, DWORD dataLength) {
    return static_cast<DWORD>(r.position) > dataLength || (r.size != 0 && static_cast<DWORD>(r.position) == dataLength);
}

void repair_records(HANDLE file, Pass& pass) {
    FILE_SETBUFFER(file, nullptr, kReadBuffer);
    WORD count = FILE_READWORD(file);
    LONG examined = 0;
    for (; examined < count; ++examined) {
        BYTE bytes[kRecordBytes] = {};
        if (!record_present(bytes, FILE_READ(file, bytes, sizeof bytes))) break;
        RawRecord r;
        decode_record(bytes, r);
        if (r.position != -1 && (holds_nothing(r, pass.dataLength) || static_cast<DWORD>(r.size) > kMaxRepairSize)) {
            if (!pass.dry) {
                report(DbChange::Emptied, examined, r.position, r.size, r.name);
                BYTE empty[9] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0};
                FILE_SEEK(file, record_offset(examined), 0);
                FILE_WRITE(file, empty, sizeof empty);
                FILE_SEEK(file, record_offset(examined + 1), 0);
            }
            pass.emptied = true;
            r.position = -1;
        }
        if (r.position != -1) {
            DWORD end = static_cast<DWORD>(r.position) + static_cast<DWORD>(r.size);
            if (end > pass.endOfData) pass.endOfData = end;
        }
    }
    if (examined == count) return;
    pass.recounted = true;
    if (pass.dry) return;
    report(DbChange::Recounted, -1, 0, 0, nullptr, static_cast<DWORD>(examined));
    FILE_SEEK(file, 0, 0);
    FILE_WRITEWORD(file, static_cast<WORD>(examined));
}

}  // namespace

RepairResult repair(LPCSTR indexFile, LPCSTR dataFile, bool dry) {
    Pass pass;
    pass.dry = dry;
    HANDLE data = 0;
    run_guarded([&] {
        data = FILE_OPEN(dataFile, FILE_MODE_DOSNAME | FILE_MODE_READ);
        if (data) pass.dataLength = static_cast<DWORD>(FILE_GETSIZE(data));
    });
    // A data file that exists but cannot be read is left to the open that
    // follows; a missing one holds no block.
    if (!data && FILE_EXISTSDOS(dataFile)) return {};
    if (data) run_guarded([&] { FILE_CLOSE(data); });
    if (!FILE_EXISTSDOS(indexFile)) return {false, pass.dataLength};
    pass.endOfData = pass.dataLength;
    HANDLE index = 0;
    // An error in the pass leaves the index file as the pass found it so
    // far; it is never deleted.
    int code = run_guarded([&] {
        index = FILE_OPEN(indexFile, FILE_MODE_DOSNAME | (dry ? FILE_MODE_READ : FILE_MODE_UPDATE));
        if (index) repair_records(index, pass);
    });
    if (!index) return {false, pass.dataLength};
    run_guarded([&] { FILE_CLOSE(index); });
    bool extend = pass.endOfData > pass.dataLength;
    RepairResult result{pass.emptied || pass.recounted || extend, pass.dataLength};
    if (dry || code || !extend || !data) return result;
    report(DbChange::Extended, -1, 0, 0, nullptr, pass.endOfData);
    HANDLE grow = 0;
    run_guarded([&] {
        grow = FILE_OPEN(dataFile, FILE_MODE_DOSNAME | FILE_MODE_UPDATE);
        if (grow) FILE_SETSIZE(grow, static_cast<LONG>(pass.endOfData));
    });
    if (grow) run_guarded([&] { FILE_CLOSE(grow); });
    return result;
}

}  // namespace vtl::support::db

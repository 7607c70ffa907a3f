// The repair pass of opening: index records that cannot be right (a block
// beyond the data file, a size over the limit) become empty records, the
// count shrinks to the records present, and the data file grows to hold
// every block that remains.
#include "support/database_index.h"
#include "support/fileio.h"

namespace vtl::support::db {

namespace {

constexpr UINT kReadBuffer = 32768;

struct Pass {
    DWORD dataLength = 0;
    DWORD endOfData = 0;
    bool changed = false;
};

void repair_records(HANDLE file, Pass& pass) {
    FILE_SETBUFFER(file, nullptr, kReadBuffer);
    WORD count = FILE_READWORD(file);
    LONG examined = 0;
    for (; examined < count; ++examined) {
        BYTE bytes[kRecordBytes] = {};
        if (FILE_READ(file, bytes, sizeof bytes) < 8) break;
        RawRecord r;
        decode_record(bytes, r);
        if (r.position != -1 && (static_cast<DWORD>(r.position) > pass.dataLength ||
                                 static_cast<DWORD>(r.size) > kMaxRepairSize)) {
            report(DbChange::Emptied, examined, r.position, r.size, r.name);
            BYTE empty[9] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0};
            FILE_SEEK(file, record_offset(examined), 0);
            FILE_WRITE(file, empty, sizeof empty);
            FILE_SEEK(file, record_offset(examined + 1), 0);
            pass.changed = true;
            r.position = -1;
        }
        if (r.position != -1) {
            DWORD end = static_cast<DWORD>(r.position) + static_cast<DWORD>(r.size);
            if (end > pass.endOfData) pass.endOfData = end;
        }
    }
    if (examined != count) report(DbChange::Recounted, -1, 0, 0, nullptr, static_cast<DWORD>(examined));
    FILE_SEEK(file, 0, 0);
    FILE_WRITEWORD(file, static_cast<WORD>(examined));
}

}  // namespace

void repair(LPCSTR indexFile, LPCSTR dataFile) {
    Pass pass;
    HANDLE data = 0;
    run_guarded([&] {
        data = FILE_OPEN(dataFile, FILE_MODE_DOSNAME | FILE_MODE_READ);
        if (data) pass.dataLength = static_cast<DWORD>(FILE_GETSIZE(data));
    });
    if (!data) return;
    run_guarded([&] { FILE_CLOSE(data); });
    pass.endOfData = pass.dataLength;
    HANDLE index = 0;
    // An error in the pass leaves the index file as the pass found it so
    // far; it is never deleted.
    int code = run_guarded([&] {
        index = FILE_OPEN(indexFile, FILE_MODE_DOSNAME | FILE_MODE_UPDATE);
        if (index) repair_records(index, pass);
    });
    if (!index) return;
    run_guarded([&] { FILE_CLOSE(index); });
    if (code || !pass.changed || pass.endOfData <= pass.dataLength) return;
    report(DbChange::Extended, -1, 0, 0, nullptr, pass.endOfData);
    HANDLE grow = 0;
    run_guarded([&] {
        grow = FILE_OPEN(dataFile, FILE_MODE_DOSNAME | FILE_MODE_UPDATE);
        if (grow) FILE_SETSIZE(grow, static_cast<LONG>(pass.endOfData));
    });
    if (grow) run_guarded([&] { FILE_CLOSE(grow); });
}

}  // namespace vtl::support::db

// Index files as other copies, damage or crashes leave them: opening never
// crashes, leaves lookups agreeing with the index, hands out no block that
// overlaps a record, and a record written and committed afterwards reads
// back whole, also after closing (and compacting) and opening again.
#include <cstring>
#include <string>

#include "database_fuzz_machine.h"

namespace {

constexpr const char* kIndex = "C:\\F.IDX";
constexpr const char* kData = "C:\\F.DB";
const char kProbe[] = "fuzz probe record";

bool overlaps(LONG a, LONG a_size, LONG b, LONG b_size) { return a < b + b_size && b < a + a_size; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& machine = vtl::fuzz::DatabaseMachine::get();
    machine.clear();
    // The first two bytes give the data file's length in units of 16.
    size_t data_length = size >= 2 ? (data[0] | data[1] << 8) * 16u : 0;
    std::string blocks(data_length, 'd');
    machine.write("F.DB", reinterpret_cast<const uint8_t*>(blocks.data()), blocks.size());
    if (size >= 2) machine.write("F.IDX", data + 2, size - 2);

    HANDLE db = DB_CREATE(kIndex, kData, 0, 0);
    if (!db) std::abort();
    HANDLE index = vtl::support::database_index(db);
    int count = vtl::support::index_entry_count(index);
    for (int i = 0; i < count; ++i) {
        vtl::support::DbRecordInfo e;
        vtl::support::index_entry(index, i, e);
        if (!e.name[0]) continue;
        // The first entry of a name is the one found.
        LONG found = DB_GETPOS(db, e.name, nullptr);
        for (int j = 0; j <= i; ++j) {
            vtl::support::DbRecordInfo f;
            vtl::support::index_entry(index, j, f);
            if (f.name[0] && lstrcmpi(f.name, e.name) == 0) {
                if (found != f.position) std::abort();
                break;
            }
        }
    }

    // The probe must be a new record for the checks below; an input that
    // already names it is only opened and closed.
    LONG position = DB_GETPOS(db, kProbe, nullptr) < 0 ? DB_ALLOC(db, kProbe, sizeof kProbe) : -1;
    if (position >= 0) {
        LONG block = 0;
        DB_GETPOS(db, kProbe, &block);
        for (int i = 0; i < vtl::support::index_entry_count(index); ++i) {
            vtl::support::DbRecordInfo e;
            vtl::support::index_entry(index, i, e);
            if (e.name[0] && e.position >= 0 && e.size > 0 && std::strcmp(e.name, kProbe) != 0 &&
                overlaps(position, block, e.position, e.size))
                std::abort();
        }
        HANDLE file = DB_GETDBFILE(db);
        if (!file) std::abort();
        FILE_SEEK(file, position, 0);
        FILE_WRITE(file, kProbe, sizeof kProbe);
        DB_RELEASEDBFILE(db);
        if (!DB_COMMIT(db)) std::abort();
        DB_FREE(db, "no such record");
    }
    DB_DESTROY(db);

    db = DB_CREATE(kIndex, kData, 0, 0);
    if (position >= 0) {
        LONG again = DB_GETPOS(db, kProbe, nullptr);
        if (again < 0) std::abort();
        char back[sizeof kProbe] = {};
        HANDLE file = DB_GETDBFILE(db);
        FILE_SEEK(file, again, 0);
        FILE_READ(file, back, sizeof back);
        DB_RELEASEDBFILE(db);
        if (std::memcmp(back, kProbe, sizeof kProbe) != 0) std::abort();
    }
    DB_DESTROY(db);
    return 0;
}

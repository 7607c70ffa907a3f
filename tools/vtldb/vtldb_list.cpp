// vtldb list: the records of a pair as the system sees them once it has
// opened the database.
#include <cstdio>

#include "support/database.h"
#include "vtldb.h"

namespace vtl::vtldb {

namespace {

// The user pointer is the address of the counter in list, which must live as long as the observer
// is set.
void count_change(const support::DbChangeInfo&, void* user) { ++*static_cast<int*>(user); }

}  // namespace

int list(const Pair& pair) {
    // Works on copies, so what opening the database changes does not reach the user's files.
    Machine machine(pair, false);
    if (!machine.error().empty()) {
        std::fprintf(stderr, "vtldb: %s\n", machine.error().c_str());
        return kNotADatabase;
    }
    int changes = 0;
    // Set only around DB_CREATE, so that the count covers the opening and nothing later.
    support::set_database_observer(count_change, &changes);
    HANDLE db = DB_CREATE(machine.index().c_str(), machine.data().c_str(), 0, 0);
    support::set_database_observer(nullptr, nullptr);
    HANDLE index = support::database_index(db);
    int used = 0, free_blocks = 0, empty = 0;
    long free_bytes = 0;
    std::printf("%10s %10s  %s\n", "position", "size", "name");
    for (int i = 0; i < support::index_entry_count(index); ++i) {
        support::DbRecordInfo e;
        support::index_entry(index, i, e);
        const char* name = e.name;
        // An entry without a name is told apart by its position: -1 is an empty record, anything
        // else a free block. A nameless entry at 400 with size 60 adds one block and 60 bytes.
        if (!name[0]) {
            name = e.position == -1 ? "(empty record)" : "(free block)";
            if (e.position == -1) ++empty;
            else ++free_blocks, free_bytes += e.size;
        } else {
            ++used;
        }
        std::printf("%10ld %10ld  %s\n", static_cast<long>(e.position), static_cast<long>(e.size), name);
    }
    std::printf("%d records in use, %d free blocks (%ld bytes), %d empty records\n", used, free_blocks, free_bytes,
                empty);
    if (changes)
        std::printf("(opening the database changes %d things in these files; \"vtldb check\" tells which)\n", changes);
    // The index handle came from this database, so the loop above must be done with it; the
    // machine itself ends after this, at return.
    DB_DESTROY(db);
    return kOk;
}

}  // namespace vtl::vtldb

// vtldb check and compact: what opening and closing the database would
// change (shown on copies, the files stay as they are), and packing the
// files in place.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "support/database.h"
#include "support/fileio.h"
#include "support/settings.h"
#include "support/strlist.h"
#include "vtldb.h"

namespace vtl::vtldb {

namespace {

// Tells what opening a database pair would do to it, and packs the pair in place. survey opens the
// pair with show_change as the observer, so the library's reports of its repairs become printed
// lines and a count. check runs survey on copies and prints what it finds; compact without force
// runs it silently on copies and goes on only when the pair is not damaged. It then starts a
// second machine on the user's own files, where the database is opened, committed and closed
// before the packing.
void show_change(const support::DbChangeInfo& c, void* user) {
    // user is the change counter in survey; only a count of zero lets survey call the database
    // sound.
    ++*static_cast<int*>(user);
    using support::DbChange;
    switch (c.change) {
        case DbChange::Emptied:
            // As an unsigned number a negative size is huge, so -1 too is reported as over
            // 2,000,000 bytes and not as a block beyond the file.
            std::printf("record %ld (\"%s\", %ld bytes at %ld) becomes an empty record: %s\n",
                        static_cast<long>(c.record), c.name, static_cast<long>(c.size), static_cast<long>(c.position),
                        static_cast<unsigned long>(c.size) > 2000000 ? "its size is over 2,000,000 bytes"
                                                                     : "its block lies beyond the data file");
            break;
        case DbChange::Recounted:
            std::printf("the record count becomes %lu, the records the index file holds\n",
                        static_cast<unsigned long>(c.value));
            break;
        case DbChange::Extended:
            std::printf("the data file grows to %lu bytes to hold every block\n", static_cast<unsigned long>(c.value));
            break;
        case DbChange::Rejected:
            std::printf("record %ld (\"%s\", %ld bytes at %ld) is dropped when the index is loaded: impossible "
                        "position or size; the records after it move up one place\n",
                        static_cast<long>(c.record), c.name, static_cast<long>(c.size), static_cast<long>(c.position));
            break;
        case DbChange::Released:
            std::printf("record %ld (\"%s\", %ld bytes at %ld) lies inside another block and is released\n",
                        static_cast<long>(c.record), c.name, static_cast<long>(c.size), static_cast<long>(c.position));
            break;
        case DbChange::Dropped:
            // An empty name stands for a free block, which is printed without quotes.
            std::printf("entry %ld (%s%s%s, %ld bytes at %ld) is dropped: it would let two records share bytes\n",
                        static_cast<long>(c.record), c.name[0] ? "\"" : "a free block", c.name, c.name[0] ? "\"" : "",
                        static_cast<long>(c.size), static_cast<long>(c.position));
            break;
        case DbChange::Restored:
            std::printf("a compaction that was interrupted is undone or completed\n");
            break;
        case DbChange::Compacted:
            std::printf("both files are compacted when the database is closed (enough space has been freed)\n");
            break;
    }
}

// damaged_records wants only the verdict of the walk, so the entries themselves are passed over.
bool ignore_entry(const support::SettingsEntry&, void*) { return true; }

// The records that are not sound settings records, which the settings
// store removes when it reads them.
int damaged_records(HANDLE db) {
    int damaged = 0;
    HANDLE names = DB_GETSECTIONS(db);
    HANDLE data = DB_GETDBFILE(db);
    for (LPSTR name = MSTR_FIRST(names); name && data; name = MSTR_NEXT(name)) {
        LONG size = 0;
        LONG position = DB_GETPOS(db, name, &size);
        // A negative position gives no block to read, and a name whose second lookup disagrees
        // with the first is left unjudged.
        if (position < 0 || DB_GETPOS(db, name, nullptr) != position) continue;
        std::vector<BYTE> block(static_cast<size_t>(size));
        UINT got = 0;
        // got stays 0 unless the read is reached and returns, so a read that is cut short leaves
        // the record judged as zero bytes against the size the index gives.
        support::run_guarded([&] {
            FILE_SEEK(data, position, 0);
            got = FILE_READ(data, block.data(), static_cast<UINT>(size));
        });
        if (!support::walk_settings_record(block.data(), got, static_cast<DWORD>(size), ignore_entry, nullptr)) {
            std::printf("record \"%s\" is not a sound settings record: the settings store removes it when it reads "
                        "it (vtldb dump shows it)\n",
                        name);
            ++damaged;
        }
    }
    if (data) DB_RELEASEDBFILE(db);
    MSTR_DESTROY(names);
    return damaged;
}


// What opening the pair (copied to the machine's scratch drive) would
// change, and the settings records that are torn, shown when show is set;
// whether opening finds the pair damaged (or, shown, a record torn).
bool survey(const Machine& machine, bool show) {
    int changes = 0;
    // The observer must be in place before DB_CREATE, because the repairs are reported while the
    // database opens. It is taken out straight afterwards, since it holds the address of a local
    // counter.
    support::set_database_observer(show ? show_change : [](const support::DbChangeInfo&, void*) {}, &changes);
    HANDLE db = DB_CREATE(machine.index().c_str(), machine.data().c_str(), 0, 0);
    support::set_database_observer(nullptr, nullptr);
    WORD damage = DB_GETDAMAGE(db, nullptr, 0);
    if (show && damage)
        std::printf("the pair is damaged: before it changes anything, the system keeps a copy of both files in a new "
                    "folder DAMAGED\\n beside the index file\n");
    // Torn settings records are looked for only when showing. The silent survey in compact
    // therefore answers for the pair's damage alone, and a torn record does not make compact ask
    // for --force.
    int damaged = show ? damaged_records(db) : 0;
    DB_DESTROY(db);
    if (show && !changes && !damaged) std::printf("the database is sound: opening and closing it changes nothing\n");
    return damage || damaged;
}

}  // namespace

// The exit code tells only whether the survey could be run: a damaged pair still gives kOk, and
// the findings are in the printed text.
int check(const Pair& pair) {
    Machine machine(pair, false);
    if (!machine.error().empty()) {
        std::fprintf(stderr, "vtldb: %s\n", machine.error().c_str());
        return kNotADatabase;
    }
    survey(machine, true);
    return kOk;
}

int compact(const Pair& pair, bool force) {
    if (!force) {
        // The copy's machine must be gone before the one in place is built, which this block
        // ensures: both use the same scratch directory, named after the process, and the
        // destructor deletes it.
        Machine copy(pair, false);
        if (!copy.error().empty()) {
            std::fprintf(stderr, "vtldb: %s\n", copy.error().c_str());
            return kNotADatabase;
        }
        if (survey(copy, false)) {
            std::fprintf(stderr, "vtldb: the pair is damaged, and compacting it would drop what its index no longer "
                                 "lists (\"vtldb check\" tells what); the files are as they were. \"vtldb compact "
                                 "--force\" keeps a copy of both files in DAMAGED\\n beside the index and compacts "
                                 "what can be read.\n");
            return kDamaged;
        }
    }
    std::error_code ec;
    // A file that is missing or cannot be measured counts as 0 bytes, so a pair without a data
    // file still gets its line of sizes at the end.
    auto size_of = [&](const std::filesystem::path& p) {
        auto n = std::filesystem::file_size(p, ec);
        return ec ? 0ul : static_cast<unsigned long>(n);
    };
    unsigned long index_before = size_of(pair.index), data_before = size_of(pair.data);
    Machine machine(pair, true);
    if (!machine.error().empty()) {
        std::fprintf(stderr, "vtldb: %s\n", machine.error().c_str());
        return kNotADatabase;
    }
    // Opening repairs the index; the commit writes what the repair changed
    // in memory, and compaction then packs what the files hold.
    HANDLE db = DB_CREATE(machine.index().c_str(), machine.data().c_str(), 0, 0);
    char folder[261] = "";
    WORD damage = DB_GETDAMAGE(db, folder, sizeof folder);
    // A pair marked read-only is not committed at all; committed is then false and the packing
    // below is skipped as well.
    bool committed = !(damage & DB_DAMAGE_READONLY) && DB_COMMIT(db);
    // The database is closed before compact_database, which takes the two files by name and not
    // through this handle.
    DB_DESTROY(db);
    if (damage & DB_DAMAGE_REPAIRED) std::printf("copies of the damaged files are kept in %s\n", folder);
    if (!committed || !support::compact_database(machine.index().c_str(), machine.data().c_str())) {
        std::fprintf(stderr, "vtldb: the files could not be compacted (are they read-only or in use?); they are as "
                             "they were\n");
        return kNotADatabase;
    }
    std::printf("index %lu -> %lu bytes, data %lu -> %lu bytes\n", index_before, size_of(pair.index), data_before,
                size_of(pair.data));
    return kOk;
}

}  // namespace vtl::vtldb

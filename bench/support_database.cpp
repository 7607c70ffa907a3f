// The record database against SQLite, the store a developer would pick
// instead: 10,000 settings records of the sizes the system writes (a few
// options, a last directory and a history of paths), and on each side
// opening the store, looking up every record, and rewriting one record with
// a commit, 1,000 times.
//
// The database is used as the core uses it: each lookup is a PARAM_READ of
// the record (which opens and closes the files itself), each rewrite a
// PARAM_WRITE with its commit. SQLite holds one table of name and blob with
// an index on the name, used through prepared statements, the lookups
// inside one read transaction and one transaction per commit, in WAL mode.
// The figures of SQLite's default rollback journal (DELETE) are printed
// beside.
//
// The commits run twice with the same durability on both sides: on a drive
// configured flush=no against SQLite with synchronous=OFF, and on a drive
// whose commits reach the disk against SQLite with synchronous=FULL.
// Prints the file system of the drive: on a memory file system the
// flushed figures mean nothing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/vfs.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "support/database.h"
#include "support/detail/library.h"
#include "support/fileio.h"
#include "support/settings.h"
#include "support/strlist.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 10000;
constexpr int kRewrites = 1000;
// The database is built on the scratch drive (no flushing) and copied to
// drive C:, whose commits are flushed.
constexpr const char* kIndex = "D:\\VTLDB.IDX";
constexpr const char* kData = "D:\\VTLDB.DB";
constexpr const char* kFlushedIndex = "C:\\VTLDB.IDX";
constexpr const char* kFlushedData = "C:\\VTLDB.DB";

// The values of one record: what an application's settings and history
// hold.
struct Record {
    // The settings store reaches these fields through the offsets and sizes in kKeys, so a change
    // of type or length here has to be made there as well.
    WORD running;
    WORD width;
    DWORD position;
    char directory[261];
    HANDLE history;
};

// One row for each field of Record, giving the id it is stored under, its type and where it lies
// in the struct. The row with PARAM_END closes the table and has to stay last.
const PARAMKEY kKeys[] = {
    {.id = 1, .type = PARAM_FLAG, .offset = offsetof(Record, running), .size = 2},
    {.id = 2, .minimum = 0xFFFF, .type = PARAM_NUMBER, .offset = offsetof(Record, width), .size = 2},
    {.id = 3, .minimum = -1, .type = PARAM_LONG, .offset = offsetof(Record, position), .size = 4},
    {.id = 1088, .type = PARAM_TEXT, .offset = offsetof(Record, directory), .size = 261},
    {.id = 1120, .minimum = 260, .maximum = 30, .type = PARAM_STRLIST, .offset = offsetof(Record, history), .size = 2},
    {.type = PARAM_END},
};

// Every third name has the other prefix: 0 gives APP.PROGRAM0, 1 gives DB.List1, 3 gives
// APP.PROGRAM3. The number at the end keeps the names distinct, which the unique index on the
// SQLite side requires.
std::string record_name(int i) { return (i % 3 ? "DB.List" : "APP.PROGRAM") + std::to_string(i); }

// The SQLite stores: one in WAL mode and one with the rollback journal,
// each opened once without and once with synchronous writes.
enum class Journal { Wal, Delete };
struct Peer {
    sqlite3* unsynced = nullptr;
    sqlite3* synced = nullptr;
};

struct Store {
    HANDLE db = 0;
    HANDLE flushed = 0;  // the same records on the drive that flushes
    HANDLE flushedSettings = 0;
    Peer wal;
    Peer rollback;
    std::vector<std::string> names;
    HANDLE settings = 0;
    Record values{};
    fs::path drive;
};

Store g_store;

// Fills a record with a history of 0 to 29 paths of realistic lengths.
void fill(Record& r, std::mt19937& random) {
    // The draws come from one generator in a fixed order, so adding or removing one here changes
    // all the records that follow.
    r.running = random() % 2;
    r.width = static_cast<WORD>(random());
    r.position = random();
    std::snprintf(r.directory, sizeof r.directory, "C:\\PROJECTS\\CLIENT%u\\DOCS", static_cast<unsigned>(random() % 900));
    // The same Record is filled again for each name; without clearing, the paths of earlier
    // records would pile up in the history.
    MSTR_CLEAR(r.history);
    for (unsigned n = random() % 30; n > 0; --n) {
        std::string path = "C:\\WORK\\PROJECT" + std::to_string(random() % 100) + "\\REPORT" +
                           std::to_string(random() % 10000) + ".TXT";
        MSTR_ADD(r.history, path.c_str());
    }
}

// An SQL error is printed and null is returned. The caller owns the statement and finalizes it.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    return s;
}

fs::path peer_file(Journal journal) {
    return g_store.drive / (journal == Journal::Wal ? "peer-wal.sqlite" : "peer-delete.sqlite");
}

sqlite3* open_peer(Journal journal, bool synced) {
    sqlite3* db = nullptr;
    sqlite3_open(peer_file(journal).string().c_str(), &db);
    sqlite3_exec(db, journal == Journal::Wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    return db;
}

// The name of the file system of a host directory, and whether it lives
// in memory.
std::string file_system(const fs::path& dir, bool& in_memory) {
    struct statfs st {};
    in_memory = false;
    if (statfs(dir.c_str(), &st) != 0) return "unknown";
    switch (static_cast<unsigned long>(st.f_type)) {
        case 0xEF53: return "ext2/3/4";
        case 0x58465342: return "xfs";
        case 0x9123683E: return "btrfs";
        case 0x794C7630: return "overlayfs";
        case 0x01021994: in_memory = true; return "tmpfs";
        case 0x858458F6: in_memory = true; return "ramfs";
        default: {
            char hex[32];
            std::snprintf(hex, sizeof hex, "type 0x%lX", static_cast<unsigned long>(st.f_type));
            return hex;
        }
    }
}

// The bytes of one record, as the database holds them.
std::vector<BYTE> stored_bytes(const std::string& name) {
    // DB_GETPOS gives both where the record lies in the data file and how long it is, and the
    // buffer is sized from that. The file handle borrowed from the database is given back before
    // returning.
    LONG size = 0;
    LONG position = DB_GETPOS(g_store.db, name.c_str(), &size);
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    HANDLE data = DB_GETDBFILE(g_store.db);
    FILE_SEEK(data, position, 0);
    FILE_READ(data, bytes.data(), static_cast<UINT>(size));
    DB_RELEASEDBFILE(g_store.db);
    return bytes;
}

// Both stores with the same 10,000 records.
bool build() {
    g_store.db = DB_CREATE(kIndex, kData, 0, 0);
    g_store.settings = PARAM_CREATE(g_store.db, kKeys, &g_store.values, nullptr, nullptr);
    std::mt19937 random(2024);
    for (int i = 0; i < kRecords; ++i) {
        g_store.names.push_back(record_name(i));
        PARAM_SETSECTION(g_store.settings, g_store.names.back().c_str(), nullptr);
        fill(g_store.values, random);
        if (!PARAM_WRITE(g_store.settings)) return false;
    }
    std::error_code ec;
    for (Journal journal : {Journal::Wal, Journal::Delete}) {
        sqlite3* peer = open_peer(journal, false);
        sqlite3_exec(peer, "CREATE TABLE records(name TEXT NOT NULL, data BLOB); "
                           "CREATE UNIQUE INDEX records_name ON records(name COLLATE NOCASE);",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(peer, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = prepare(peer, "INSERT INTO records VALUES(?, ?)");
        for (const std::string& name : g_store.names) {
            std::vector<BYTE> bytes = stored_bytes(name);
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(peer, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        Peer& p = journal == Journal::Wal ? g_store.wal : g_store.rollback;
        p.unsynced = peer;
        p.synced = open_peer(journal, true);
    }
    for (const char* name : {"VTLDB.IDX", "VTLDB.DB"})
        fs::copy_file(g_store.drive / "SCRATCH" / name, g_store.drive / name, fs::copy_options::overwrite_existing, ec);
    g_store.flushed = DB_CREATE(kFlushedIndex, kFlushedData, 0, 0);
    g_store.flushedSettings = PARAM_CREATE(g_store.flushed, kKeys, &g_store.values, nullptr, nullptr);
    return !ec;
}

// Opens the files a second time while g_store.db is still open on them. Closing is kept out of the
// timing, as it is for SQLite.
void open_database(benchmark::State& state) {
    for (auto _ : state) {
        HANDLE db = DB_CREATE(kIndex, kData, 0, 0);
        benchmark::DoNotOptimize(db);
        state.PauseTiming();
        DB_DESTROY(db);
        state.ResumeTiming();
    }
}

void open_peer_on(Journal journal, benchmark::State& state) {
    for (auto _ : state) {
        sqlite3* db = open_peer(journal, false);
        // Ready to look up: the schema read and the statement prepared.
        sqlite3_stmt* s = prepare(db, "SELECT data FROM records WHERE name = ? COLLATE NOCASE");
        benchmark::DoNotOptimize(s);
        state.PauseTiming();
        sqlite3_finalize(s);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
void open_peer(benchmark::State& state) { open_peer_on(Journal::Wal, state); }
void open_rollback_peer(benchmark::State& state) { open_peer_on(Journal::Delete, state); }

// Every record read into the settings object, as the core reads one when
// a dialog or an application starts.
void lookup_database(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : g_store.names) {
            PARAM_SETSECTION(g_store.settings, name.c_str(), nullptr);
            benchmark::DoNotOptimize(PARAM_READ(g_store.settings));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void lookup_on(sqlite3* peer, benchmark::State& state) {
    sqlite3_stmt* select = prepare(peer, "SELECT data FROM records WHERE name = ? COLLATE NOCASE");
    for (auto _ : state) {
        sqlite3_exec(peer, "BEGIN", nullptr, nullptr, nullptr);
        for (const std::string& name : g_store.names) {
            sqlite3_bind_text(select, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
            if (sqlite3_step(select) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_blob(select, 0));
                benchmark::DoNotOptimize(sqlite3_column_bytes(select, 0));
            }
            sqlite3_reset(select);
        }
        sqlite3_exec(peer, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
void lookup_peer(benchmark::State& state) { lookup_on(g_store.wal.unsynced, state); }
void lookup_rollback_peer(benchmark::State& state) { lookup_on(g_store.rollback.unsynced, state); }

void rewrite_with(HANDLE settings, benchmark::State& state) {
    PARAM_SETSECTION(settings, g_store.names[kRecords / 2].c_str(), nullptr);
    PARAM_READ(settings);
    for (auto _ : state) {
        for (int i = 0; i < kRewrites; ++i) {
            g_store.values.position = static_cast<DWORD>(i);
            benchmark::DoNotOptimize(PARAM_WRITE(settings));
        }
    }
}

void rewrite_database(benchmark::State& state) { rewrite_with(g_store.settings, state); }
void rewrite_flushed_database(benchmark::State& state) { rewrite_with(g_store.flushedSettings, state); }

void rewrite_on(sqlite3* peer, benchmark::State& state) {
    const std::string& name = g_store.names[kRecords / 2];
    sqlite3_stmt* update = prepare(peer, "UPDATE records SET data = ? WHERE name = ? COLLATE NOCASE");
    // The record's contents as the settings store makes them, one byte
    // changed for each write.
    std::vector<BYTE> bytes = stored_bytes(name);
    for (auto _ : state) {
        for (int i = 0; i < kRewrites; ++i) {
            bytes[bytes.size() - 1] = static_cast<BYTE>(i);
            sqlite3_exec(peer, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_blob(update, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
            sqlite3_bind_text(update, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
            sqlite3_step(update);
            sqlite3_reset(update);
            sqlite3_exec(peer, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_finalize(update);
}
void rewrite_peer(benchmark::State& state) { rewrite_on(g_store.wal.unsynced, state); }
void rewrite_synced_peer(benchmark::State& state) { rewrite_on(g_store.wal.synced, state); }
void rewrite_rollback_peer(benchmark::State& state) { rewrite_on(g_store.rollback.unsynced, state); }
void rewrite_synced_rollback_peer(benchmark::State& state) { rewrite_on(g_store.rollback.synced, state); }

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("database", true);
    if (!machine.ok()) return 1;
    g_store.drive = machine.drive();
    vtl::support::library_start(0);
    vtl::support::detail::reset_file_layer();
    vtl::support::detail::reset_databases();
    vtl::support::detail::reset_settings();
    FILE_ENABLELFN(0);
    if (!build()) {
        std::fprintf(stderr, "bench: the records could not be written\n");
        return 1;
    }
    struct Case {
        const char* name;
        const char* goal;
        void (*database)(benchmark::State&);
        void (*peer)(benchmark::State&);
        void (*rollback)(benchmark::State&);
    } cases[] = {
        {"open", "", open_database, open_peer, open_rollback_peer},
        {"look up every record (10,000)", "1", lookup_database, lookup_peer, lookup_rollback_peer},
        {"rewrite one record and commit (1,000 times)", "1", rewrite_database, rewrite_peer, rewrite_rollback_peer},
        {"the same, flushed to the disk", "2.5", rewrite_flushed_database, rewrite_synced_peer,
         rewrite_synced_rollback_peer},
    };
    for (auto& c : cases) {
        benchmark::RegisterBenchmark((std::string(c.name) + "/database").c_str(), c.database)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(c.name) + "/sqlite").c_str(), c.peer)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(c.name) + "/sqlite-delete").c_str(), c.rollback)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRecord database / SQLite (time ratio; lower is better), against WAL and, beside, against the "
                "rollback journal (DELETE):\n");
    std::printf("  %-45s %8s %8s %6s\n", "", "WAL", "DELETE", "goal");
    for (auto& c : cases) {
        double ours = reporter.times[std::string(c.name) + "/database"];
        double peer = reporter.times[std::string(c.name) + "/sqlite"];
        double rollback = reporter.times[std::string(c.name) + "/sqlite-delete"];
        if (peer > 0 && rollback > 0)
            std::printf("  %-45s %8.2f %8.2f %6s\n", c.name, ours / peer, ours / rollback, c.goal);
    }
    bool in_memory = false;
    std::string fs_name = file_system(g_store.drive, in_memory);
    std::printf("\nLookups: PARAM_READ of each record against SQLite inside one read transaction.\n"
                "Commits: not flushed (drive flush=no) against SQLite synchronous=OFF, and flushed against SQLite "
                "synchronous=FULL.\nFile system of the drives: %s%s\n",
                fs_name.c_str(),
                in_memory ? " -- a memory file system: flushing costs nothing there, so the flushed figures mean nothing"
                          : "");
    PARAM_DESTROY(g_store.flushedSettings);
    DB_DESTROY(g_store.flushed);
    PARAM_DESTROY(g_store.settings);
    DB_DESTROY(g_store.db);
    for (Peer* p : {&g_store.wal, &g_store.rollback}) {
        sqlite3_close(p->unsynced);
        sqlite3_close(p->synced);
    }
    vtl::support::library_stop();
    return 0;
}

// History lists as a user meets them, against SQLite keeping the same data:
// - recording one file at OK into a full list (1,024 files, 1,024
//   directories) while three other File Open dialogs are open on the same
//   list: the write, event 0 and their re-reading. The recording's cost is
//   OK with recording less OK with Shift held (which records nothing); the
//   peer deletes the oldest row, inserts the newest and moves the
//   directory up in one transaction, in WAL mode at the same durability
//   (synchronous FULL against drive C:, whose commits reach the disk; off
//   against drive D:, flush=no). Goal under 10.
// - the users of a list over 100 and over 400 applications (as many as
//   the list of configured applications holds) with 3 dialogs and 3
//   profiles each (HIST_GETUSERS), against the same question asked of
//   SQLite holding the same profiles. The time must grow linearly: 400
//   applications under 4.8 times 100.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/editor/editor_ids.h"
#include "bench_machine.h"
#include "core/vtllib.h"
#include "support/strlist.h"
#include "vantrel_setup.h"

namespace fs = std::filesystem;
using vtl::bench::Record;

namespace {

// The same number sizes the generated lists and goes into the profiles under 1247 and 1248, so a
// list starts at its limit and a new entry has to push an old one out.
constexpr int kListSize = 1024;
// Also the modulus of the file names in record_once and peer_record, so both sides cycle through
// the numbers 0000 to 0399.
constexpr int kDocuments = 400;
const char* const kDialogs[] = {"Open", "Save As", "Insert File"};
const char* const kProfiles[] = {"Main", "Work", "Home"};
// Four copies of the editor, each a program of its own (instances of one
// program would share its data).
const char* const kEditors[] = {"EDITOR", "EDIT1", "EDIT2", "EDIT3"};

// Gives core and peer identical starting entries: old_entry("f", 7) is "c:\archive\f0007\report
// 0007.txt". Within one kind each i gives a different path, which the UNIQUE column of the peer's
// dirs table depends on.
std::string old_entry(const char* kind, int i) {
    char text[64];
    std::snprintf(text, sizeof text, "c:\\archive\\%s%04d\\report %04d.txt", kind, i, i);
    return text;
}

// The editor with its File Open on list "Shared", which is full.
bool write_recording_database(const std::string& dir) {
    vtl::bench::DatabaseWriter db(dir);
    std::vector<std::string> files, directories;
    for (int i = 0; i < kListSize; ++i) {
        files.push_back(old_entry("f", i));
        directories.push_back(old_entry("d", i));
    }
    std::vector<std::string> apps;
    for (const char* app : kEditors) {
        apps.push_back(std::string(app) + "\tEditor");
        // The names in lists 107 and 207 return as the last two parts of the profile's key: "Open"
        // and "Main" under APP.EDIT1 lead to PROF.EDIT1.Open.Main. Change one and the other must
        // follow.
        db.store(std::string("APP.") + app, Record().text(204, "Main").list(207, {"Main"}).list(107, {"Open"}));
        // All four editors name the same list here, which is what makes a recording in one of them
        // concern the dialogs of the other three.
        db.store(std::string("PROF.") + app + ".Open.Main",
                 Record().text(203, "Shared").number(1247, kListSize).number(1248, kListSize));
    }
    db.store("System Config", Record().list(124, apps).list(203, {"Shared"}).flag(8014, 1));
    db.store("DB.Shared", Record().list(1120, files).list(1013, directories));
    return db.ok();
}

// Applications with 3 dialogs and 3 profiles each; every tenth uses list
// "Shared", the others a list of their own.
bool write_users_database(const std::string& dir, int applications) {
    vtl::bench::DatabaseWriter db(dir);
    std::vector<std::string> apps, lists{"Shared"};
    for (int i = 0; i < applications; ++i) {
        auto [app, list] = vtl::bench::generated_application(i);
        // Only the first kListedApplications go into the system configuration, while the records
        // below are stored for all of them.
        if (i < vtl::bench::kListedApplications) {
            apps.push_back(app + "\t" + list);
            lists.push_back(list);
        }
        db.store(std::string("APP.") + app, Record()
                                                .text(204, "Main")
                                                .list(207, {kProfiles[0], kProfiles[1], kProfiles[2]})
                                                .list(107, {kDialogs[0], kDialogs[1], kDialogs[2]}));
        // Nine profiles for each application, so 900 for 100 applications and 3,600 for 400.
        // Applications 0, 10, 20 and so on name "Shared" in all nine, which makes 10 users of 100
        // and 40 of 400, the number peer_users checks for.
        for (const char* dialog : kDialogs)
            for (const char* profile : kProfiles)
                db.store(std::string("PROF.") + app + "." + dialog + "." + profile,
                         Record().text(128, "C:\\DOCS").text(203, i % 10 == 0 ? "Shared" : list));
    }
    db.store("System Config", Record().list(124, apps).list(203, lists).flag(8014, 1));
    return db.ok();
}

// Loaded once in set_up and stopped at the end of main; in between, each core benchmark points it
// at its own database directory with use().
vtl::bench::CoreRunner g_core;
std::vector<HWND> g_editors;  // three with their dialog open, the fourth records
// Runs on across the benchmarks and is not reset. Six core runs of 60 passes take 360 numbers,
// fewer than kDocuments, so no name comes back in one round of them.
int g_next_document = 0;

// Walks the top-level windows and returns the first visible one owned by the given window, or 0.
// Hidden owned windows are passed over, so a result means a dialog the user could see.
HWND dialog_of(HWND owner) {
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindow(w, GW_OWNER) == owner && IsWindowVisible(w)) return w;
    return 0;
}

// The first run finishes the work of OK and leaves what waits for the clock; moving the clock
// makes that due, and the second run carries it out. Without the last two steps the other dialogs'
// re-reading would fall outside the time record_once measures.
void settle() {
    vtl::host::run_until_idle();
    // Event 0 reaches the other dialogs deferred.
    vtl::host::advance_clock(20);
    vtl::host::run_until_idle();
}

bool open_dialog(HWND editor) {
    // Posted, not sent: a sent message would come back only when the editor's handler does, and
    // the dialog has to be still open when this function looks for it.
    PostMessage(editor, WM_COMMAND, IDM_OPEN, 0);
    vtl::host::run_until_idle();
    return dialog_of(editor) != 0;
}

// An editor without a dialog only gets the idle run, so record can call this for each editor it
// tried, whether or not its dialog came up.
void close_dialog(HWND editor) {
    if (HWND dialog = dialog_of(editor))
        PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
    vtl::host::run_until_idle();
}

// One recording (or, with Shift held, none) timed from OK until every
// dialog is idle again.
bool record_once(HWND editor, bool shift, benchmark::State& state) {
    // Called with the clock running, and returns true with it running again. Opening the dialog
    // and filling in the name are kept out of the time. After false the clock is left paused and
    // the caller must leave its loop.
    state.PauseTiming();
    if (!open_dialog(editor)) {
        state.SkipWithError("the recording dialog did not open");
        return false;
    }
    HWND dialog = dialog_of(editor);
    char name[24];
    std::snprintf(name, sizeof name, "FILE%04d.TXT", g_next_document++ % kDocuments);
    SetDlgItemText(dialog, 1152, name);
    // Shift must be down before OK is posted and stay down until settle has returned, because the
    // message is handled only while the machine runs. The idle run that follows also gets the new
    // file name's messages out of the way before timing starts.
    if (shift) vtl::host::input_key(VK_SHIFT, true);
    vtl::host::run_until_idle();
    state.ResumeTiming();
    // The same message a click on the button makes: the id in wParam, the button's handle and
    // BN_CLICKED packed in lParam.
    PostMessage(dialog, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(dialog, IDOK), BN_CLICKED));
    settle();
    state.PauseTiming();
    if (shift) vtl::host::input_key(VK_SHIFT, false);
    vtl::host::run_until_idle();
    // Asks about the saved handle, so it is this very dialog that must be gone. If it is still
    // there it is cancelled, or the next open_dialog would find it and take it for a new one.
    bool closed = !IsWindow(dialog);
    if (!closed) {
        state.SkipWithError("the dialog did not close at OK");
        close_dialog(editor);
        return false;
    }
    state.ResumeTiming();
    return true;
}

// Editors 0 to others - 1 hold a dialog open and editor 3 records, so others may be 3 at most.
void record(benchmark::State& state, const char* dir, bool shift, int others = 3) {
    g_core.use(dir);
    bool ready = true;
    // The call stands left of && so that each dialog is tried even after one has failed.
    for (int i = 0; i < others; ++i) ready = open_dialog(g_editors[i]) && ready;
    if (!ready) state.SkipWithError("the other dialogs did not open");
    // SkipWithError does not leave a range-based loop by itself, hence the break on either
    // failure.
    for (auto _ : state)
        if (!ready || !record_once(g_editors[3], shift, state)) break;
    // The next benchmark switches the core to another database and expects to start with no dialog
    // open.
    for (int i = 0; i < others; ++i) close_dialog(g_editors[i]);
}

// ---- SQLite keeping the same things

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Deleting the old file first lets the CREATE TABLE statements succeed on a second run and starts
// from empty tables. The caller owns the connection and closes it.
sqlite3* open_peer(const fs::path& file, bool synced) {
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    exec(db, "PRAGMA journal_mode=WAL");
    // In WAL mode FULL syncs the log at each commit, while OFF leaves the writing to the operating
    // system.
    exec(db, synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
    return db;
}

void peer_record(benchmark::State& state, const fs::path& file, bool synced) {
    sqlite3* db = open_peer(file, synced);
    exec(db, "CREATE TABLE files(pos INTEGER PRIMARY KEY, path TEXT)");
    // The UNIQUE path is what lets the INSERT OR REPLACE below find the directory's old row and
    // remove it.
    exec(db, "CREATE TABLE dirs(pos INTEGER PRIMARY KEY, path TEXT UNIQUE)");
    // One transaction for all 2,048 starting rows, so filling costs a single commit. It happens
    // before the timed loop.
    exec(db, "BEGIN");
    sqlite3_stmt* fill = nullptr;
    for (const char* table : {"files", "dirs"}) {
        std::string sql = std::string("INSERT INTO ") + table + " VALUES(?, ?)";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &fill, nullptr);
        for (int i = 0; i < kListSize; ++i) {
            std::string path = old_entry(table[0] == 'f' ? "f" : "d", i);
            // Positions run backwards: entry 0 gets 1024 and entry 1023 gets 1. The highest
            // position is therefore the newest entry and MIN(pos) the oldest.
            sqlite3_bind_int(fill, 1, kListSize - i);
            sqlite3_bind_text(fill, 2, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(fill);
            // A statement must be reset after stepping before new values can be bound to it; the
            // loops below keep to the same order.
            sqlite3_reset(fill);
        }
        sqlite3_finalize(fill);
    }
    exec(db, "COMMIT");
    sqlite3_stmt *drop = nullptr, *add = nullptr, *move = nullptr, *begin = nullptr, *commit = nullptr;
    // Prepared once outside the loop, so the passes measure running the statements and not parsing
    // them.
    sqlite3_prepare_v2(db, "DELETE FROM files WHERE pos = (SELECT MIN(pos) FROM files)", -1, &drop, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO files VALUES(?, ?)", -1, &add, nullptr);
    // The first pass finds no such directory and adds a row, making 1,025; from then on the old
    // row is replaced by one at the new top position.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO dirs VALUES(?, 'c:\\docs')", -1, &move, nullptr);
    sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    // The first pass builds its name from 1024 % 400, "file0224.txt", then raises top and inserts
    // at 1025, above all other rows. As drop has just removed position 1, the table stays at 1,024
    // rows.
    int top = kListSize;
    for (auto _ : state) {
        char path[32];
        std::snprintf(path, sizeof path, "c:\\docs\\file%04d.txt", top % kDocuments);
        ++top;
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_step(drop);
        sqlite3_reset(drop);
        sqlite3_bind_int(add, 1, top);
        sqlite3_bind_text(add, 2, path, -1, SQLITE_TRANSIENT);
        sqlite3_step(add);
        sqlite3_reset(add);
        sqlite3_bind_int(move, 1, top);
        sqlite3_step(move);
        sqlite3_reset(move);
        // With synchronous FULL this is the step that waits for the disk.
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("the peer's commit failed");
        sqlite3_reset(commit);
    }
    // Statements go before the connection, because sqlite3_close refuses while one is still open.
    for (sqlite3_stmt* s : {drop, add, move, begin, commit}) sqlite3_finalize(s);
    sqlite3_close(db);
}

void list_users(benchmark::State& state, const char* dir) {
    g_core.use(dir);
    // Looked up by name once, before the loop; decltype takes the function's type from the header,
    // so a changed declaration is followed here.
    auto users = vtl::bench::library_export<decltype(&HIST_GETUSERS)>("VTLLIB", "HIST_GETUSERS");
    auto destroy = vtl::bench::library_export<decltype(&MSTR_DESTROY)>("VTLLIBS", "MSTR_DESTROY");
    for (auto _ : state) {
        // The returned handle belongs to the caller. Destroying it is part of the timed work and
        // keeps the passes from piling up results.
        HANDLE found = users("Shared");
        if (!found) state.SkipWithError("no users found");
        else destroy(found);
    }
}

void peer_users(benchmark::State& state, const fs::path& file, int applications) {
    // Unsynced for both sizes, as the timed loop only reads.
    sqlite3* db = open_peer(file, false);
    exec(db, "CREATE TABLE apps(name TEXT PRIMARY KEY, description TEXT)");
    exec(db, "CREATE TABLE profiles(app TEXT, dialog TEXT, profile TEXT, list TEXT, PRIMARY KEY(app, dialog, profile))");
    exec(db, "BEGIN");
    sqlite3_stmt *app = nullptr, *profile = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO apps VALUES(?, ?)", -1, &app, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO profiles VALUES(?, ?, ?, ?)", -1, &profile, nullptr);
    for (int i = 0; i < applications; ++i) {
        auto [name, list] = vtl::bench::generated_application(i);
        sqlite3_bind_text(app, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(app, 2, list.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(app);
        sqlite3_reset(app);
        for (const char* dialog : kDialogs)
            for (const char* p : kProfiles) {
                sqlite3_bind_text(profile, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                // Dialog and profile names are literals that outlive the statement, so SQLite may
                // keep the pointer; name and list end with each pass and have to be copied.
                sqlite3_bind_text(profile, 2, dialog, -1, SQLITE_STATIC);
                sqlite3_bind_text(profile, 3, p, -1, SQLITE_STATIC);
                sqlite3_bind_text(profile, 4, i % 10 == 0 ? "Shared" : list.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(profile);
                sqlite3_reset(profile);
            }
    }
    sqlite3_finalize(app);
    sqlite3_finalize(profile);
    exec(db, "COMMIT");
    // The list's name is compared without regard to case, as the core
    // compares it; the users come back once each.
    sqlite3_stmt* query = nullptr;
    // No index starts with list, so each profile has to be looked at and the work grows with their
    // number. DISTINCT folds an application's nine matches into one: 90 matching profiles among
    // 100 applications give 10 rows.
    sqlite3_prepare_v2(db,
                       "SELECT DISTINCT a.description FROM profiles p JOIN apps a ON a.name = p.app "
                       "WHERE p.list = ? COLLATE NOCASE",
                       -1, &query, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(query, 1, "Shared", -1, SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW) ++rows;
        sqlite3_reset(query);
        // Holds for multiples of ten only: 105 applications would have 11 users, but 105 / 10 is
        // 10.
        if (rows != applications / 10) state.SkipWithError("the peer found other users");
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
}

// The order matters: the databases are written before the core is loaded, and the editors start
// last, when the core is there for them to use.
bool set_up(const fs::path& drive) {
    if (!vtl::bench::install_vantrel_and_editor(drive, kDocuments)) return false;
    if (!write_recording_database("C:\\DATAF") || !write_recording_database("D:\\DATA") ||
        !write_users_database("D:\\USERS100", 100) || !write_users_database("D:\\USERS400", 400))
        return false;
    if (!g_core.load()) return false;
    // Current before the editors start; record_once types bare file names, and the peer writes the
    // same directory into its paths.
    _dos_chdir("C:\\DOCS");
    for (const char* editor : kEditors) {
        std::string name = std::string(editor) + ".EXE";
        // The first editor is already in place after the installation; the other three are copies
        // of it under their own names.
        if (name != "EDITOR.EXE") fs::copy_file(drive / "WINDOWS" / "EDITOR.EXE", drive / "WINDOWS" / name, fs::copy_options::overwrite_existing);
        if (WinExec(("C:\\WINDOWS\\" + name).c_str(), SW_SHOWNORMAL) <= 32) return false;
    }
    vtl::host::run_until_idle();
    // The editors are collected in window order, not in the order of kEditors, so which program
    // ends up recording is left open. Exactly four are required because record uses index 3
    // without checking.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassName(w, name, sizeof name);
        if (lstrcmp(name, "Editor") == 0) g_editors.push_back(w);
    }
    return g_editors.size() == 4;
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("core-history", true, true);
    if (!machine.ok()) return 1;
    if (!set_up(machine.drive())) {
        std::fprintf(stderr, "bench: Vantrel and four editors did not come up\n");
        return 1;
    }
    // Static, so that the lambdas below can use them without capturing them.
    static const fs::path drive = machine.drive(), scratch = machine.drive() / "SCRATCH";
    struct Durability {
        const char* name;
        const char* dir;
        bool synced;
    };
    // One row ties the core's database to the peer's setting, so both sides of a ratio have the
    // same durability. The lambdas keep references to these rows and run only after the loop has
    // ended.
    static const Durability kinds[] = {{"flushed", "C:\\DATAF", true}, {"not flushed", "D:\\DATA", false}};
    for (const Durability& d : kinds) {
        std::string k = d.name;
        benchmark::RegisterBenchmark(("OK recording, " + k).c_str(),
                                     [&d](benchmark::State& s) { record(s, d.dir, false); })
            ->Iterations(60);
        benchmark::RegisterBenchmark(("OK with Shift, " + k).c_str(),
                                     [&d](benchmark::State& s) { record(s, d.dir, true); })
            ->Iterations(60);
        benchmark::RegisterBenchmark(("OK recording without other dialogs, " + k).c_str(),
                                     [&d](benchmark::State& s) { record(s, d.dir, false, 0); })
            ->Iterations(60);
        benchmark::RegisterBenchmark(("SQLite recording, " + k).c_str(), [&d](benchmark::State& s) {
            peer_record(s, (d.synced ? drive / "peer-full.sqlite" : scratch / "peer-off.sqlite"), d.synced);
        });
    }
    benchmark::RegisterBenchmark("Users of a list, 100 applications",
                                 [](benchmark::State& s) { list_users(s, "D:\\USERS100"); });
    benchmark::RegisterBenchmark("Users of a list, 400 applications",
                                 [](benchmark::State& s) { list_users(s, "D:\\USERS400"); });
    benchmark::RegisterBenchmark("SQLite users, 100 applications",
                                 [](benchmark::State& s) { peer_users(s, scratch / "users100.sqlite", 100); });
    benchmark::RegisterBenchmark("SQLite users, 400 applications",
                                 [](benchmark::State& s) { peer_users(s, scratch / "users400.sqlite", 400); });
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A run's name, with what the benchmark library appends to it.
    auto t = [&](const std::string& name) {
        // "OK recording, flushed" finds "OK recording, flushed/iterations:60", the first name not
        // sorted before it. A benchmark left out on the command line gives 0, which the checks
        // below use to skip its ratio.
        auto found = reporter.times.lower_bound(name);
        return found != reporter.times.end() && found->first.compare(0, name.size(), name) == 0 ? found->second : 0.0;
    };
    std::printf("\nRecording at OK (OK less OK with Shift) against SQLite (goal < 10):\n");
    for (const Durability& d : kinds) {
        std::string k = d.name;
        // Time with Shift is everything but the recording. If OK took 9, Shift 4 and SQLite 1, the
        // ratio printed would be (9 - 4) / 1 = 5.00.
        double shift = t("OK with Shift, " + k);
        double recording = t("OK recording, " + k) - shift;
        double alone = t("OK recording without other dialogs, " + k) - shift;
        double peer = t("SQLite recording, " + k);
        if (peer > 0)
            std::printf("  %-12s %.2f (%.2f without the three other dialogs)\n", d.name, recording / peer,
                        alone / peer);
    }
    std::printf("\nUsers of a list against SQLite:\n");
    // The names are put together again here and must match the registered ones letter for letter,
    // or the line is silently left out.
    for (int apps : {100, 400}) {
        double peer = t("SQLite users, " + std::to_string(apps) + " applications");
        if (peer > 0)
            std::printf("  %d applications  %.2f\n", apps,
                        t("Users of a list, " + std::to_string(apps) + " applications") / peer);
    }
    // Four times the applications should take 4.0 times as long; the goal of 4.8 leaves a fifth on
    // top.
    double small = t("Users of a list, 100 applications");
    if (small > 0)
        std::printf("  400 against 100 applications: %.2f (goal < 4.8)\n",
                    t("Users of a list, 400 applications") / small);
    // Done by hand while the machine still exists: g_core is global and would outlive it.
    g_core.stop();
    return 0;
}

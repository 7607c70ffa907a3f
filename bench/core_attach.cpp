// The cost of Vantrel's attachment as a user meets it: opening and closing
// the editor's File Open dialog on a directory of 200 files, attached, with
// databases of 10 and of 2,000 applications (3 dialogs and a file list
// each), against the same dialog with the hook switched off
// (VTL_ENABLE(0)). Prints both ratios; goal under 1.3 at 2,000
// applications. Drive C: is configured flush=no, so the figure measures
// the attachment's own work rather than the disk's; the flushed commits
// have their own figure in the database benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/editor/editor_ids.h"
#include "bench_machine.h"
#include "platform/dos.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

const char* const kModules[] = {"VTLLIBS.DLL", "VTLLFN.DLL", "VTLCTRL.DLL", "VTLQDC.DLL", "VTLLIB.DLL"};

template <typename F>
F library_export(const char* module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(GetModuleHandle(module), name));
}

// A settings record in its stored form.
class Record {
public:
    Record& list(unsigned id, const std::vector<std::string>& items) {
        std::vector<std::uint8_t> d;
        put16(d, static_cast<unsigned>(items.size()));
        for (const auto& item : items) {
            put16(d, static_cast<unsigned>(item.size()));
            d.insert(d.end(), item.begin(), item.end());
        }
        return entry(id, 5, d);
    }
    Record& text(unsigned id, const std::string& value) {
        std::vector<std::uint8_t> d;
        put16(d, static_cast<unsigned>(value.size()));
        d.insert(d.end(), value.begin(), value.end());
        return entry(id, 4, d);
    }
    Record& flag(unsigned id, unsigned value) {
        std::vector<std::uint8_t> d;
        put16(d, value);
        return entry(id, 0, d);
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> b;
        put16(b, 0x8000 | count_);
        b.insert(b.end(), body_.begin(), body_.end());
        return b;
    }

private:
    static void put16(std::vector<std::uint8_t>& b, unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    Record& entry(unsigned id, unsigned type, const std::vector<std::uint8_t>& d) {
        std::uint32_t size = static_cast<std::uint32_t>(d.size());
        put16(body_, size & 0xFFFF);
        put16(body_, size >> 16);
        put16(body_, id);
        put16(body_, type);
        body_.insert(body_.end(), d.begin(), d.end());
        ++count_;
        return *this;
    }
    unsigned count_ = 0;
    std::vector<std::uint8_t> body_;
};

// The database of a user with this many configured applications.
bool write_database(const std::string& dir, int applications) {
    using DbCreate = HANDLE(WINAPI*)(LPCSTR, LPCSTR, HANDLE, WORD);
    using DbHandle = BOOL(WINAPI*)(HANDLE);
    using DbAlloc = LONG(WINAPI*)(HANDLE, LPCSTR, LONG);
    using DbFile = HANDLE(WINAPI*)(HANDLE);
    using FileSeek = BOOL(WINAPI*)(HANDLE, LONG, int);
    using FileWrite = BOOL(WINAPI*)(HANDLE, const void*, UINT);
    auto create = library_export<DbCreate>("VTLLIBS", "DB_CREATE");
    auto alloc = library_export<DbAlloc>("VTLLIBS", "DB_ALLOC");
    auto get_file = library_export<DbFile>("VTLLIBS", "DB_GETDBFILE");
    auto release_file = library_export<DbHandle>("VTLLIBS", "DB_RELEASEDBFILE");
    auto commit = library_export<DbHandle>("VTLLIBS", "DB_COMMIT");
    auto destroy = library_export<DbHandle>("VTLLIBS", "DB_DESTROY");
    auto seek = library_export<FileSeek>("VTLLIBS", "FILE_SEEK");
    auto write = library_export<FileWrite>("VTLLIBS", "FILE_WRITE");
    if (!create || !alloc || !get_file || !release_file || !commit || !destroy || !seek || !write) return false;
    _dos_mkdir(dir.c_str());
    HANDLE db = create((dir + "\\VTLDB.IDX").c_str(), (dir + "\\VTLDB.DB").c_str(), 0, 0);
    if (!db) return false;
    auto store = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        LONG at = alloc(db, name.c_str(), static_cast<LONG>(bytes.size()));
        if (at < 0) return false;
        HANDLE file = get_file(db);
        seek(file, at, 0);
        write(file, bytes.data(), static_cast<UINT>(bytes.size()));
        release_file(db);
        return true;
    };
    std::vector<std::string> apps, lists;
    const char* titles[] = {"Open", "Save As", "Insert File"};
    for (int i = 0; i < applications; ++i) {
        char app[16], list[24];
        std::snprintf(app, sizeof app, "APPL%04d", i);
        std::snprintf(list, sizeof list, "Application %04d", i);
        // The global lists of applications and of named lists hold 400
        // items each; the rest of the applications exist only in their own
        // records, and one place stays free for the editor's list.
        if (i < 399) {
            apps.push_back(std::string(app) + "\t" + list);
            lists.push_back(list);
        }
        bool ok = store(std::string("APP.") + app, Record()
                                                     .text(204, "Main")
                                                     .flag(1043, 0)
                                                     .list(207, {"Main"})
                                                     .list(107, {titles[0], titles[1], titles[2]})
                                                     .bytes());
        for (const char* title : titles)
            ok = ok && store(std::string("PROF.") + app + "." + title + ".Main",
                             Record().text(128, "C:\\DOCS").text(132, "*.TXT").text(203, list).bytes());
        ok = ok && store(std::string("DB.") + list, Record().list(1, {"C:\\DOCS\\FILE0001.TXT"}).bytes());
        if (!ok) return false;
    }
    // The user has seen the age warning and switched it off.
    bool ok = store("System Config", Record().list(124, apps).list(203, lists).flag(8014, 1).bytes());
    commit(db);
    destroy(db);
    return ok;
}

struct Core {
    BOOL(WINAPI* init)(HWND, LPCSTR, WORD) = nullptr;
    BOOL(WINAPI* uninit)() = nullptr;
    BOOL(WINAPI* enable)(WORD) = nullptr;
    HWND owner = 0;
    std::string started;  // the data directory of the running core
    void use(const std::string& dir) {
        if (started == dir) return;
        if (!started.empty()) uninit();
        init(owner, dir.c_str(), 1);
        started = dir;
    }
};
Core g_core;
HWND g_editor = 0;

// One File Open dialog opened and closed by the user.
bool open_and_close() {
    PostMessage(g_editor, WM_COMMAND, IDM_OPEN, 0);
    vtl::host::run_until_idle();
    HWND dialog = FindWindow(nullptr, "Open");
    if (!dialog) return false;
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
    vtl::host::run_until_idle();
    return !IsWindow(dialog);
}

void dialog_runs(benchmark::State& state, const char* dir, bool attached) {
    g_core.use(dir);
    g_core.enable(attached ? 1 : 0);
    if (!open_and_close()) state.SkipWithError("the dialog did not open and close");
    for (auto _ : state)
        if (!open_and_close()) state.SkipWithError("the dialog did not open and close");
    g_core.enable(1);
}

bool set_up(const fs::path& drive) {
    fs::create_directories(drive / "VTL");
    for (const char* m : kModules)
        fs::copy_file(fs::path(VTL_MODULE_DIR) / m, drive / "VTL" / m, fs::copy_options::overwrite_existing);
    fs::create_directories(drive / "WINDOWS");
    fs::copy_file(fs::path(VTL_MODULE_DIR) / "EDITOR.EXE", drive / "WINDOWS" / "EDITOR.EXE",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(drive / "DOCS");
    for (int i = 0; i < 200; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "FILE%04d.TXT", i);
        std::ofstream(drive / "DOCS" / name) << "Line one of a document.\r\n";
    }
    if (LoadLibrary("C:\\VTL\\VTLLIB.DLL") <= 32) return false;
    if (!write_database("C:\\DATA10", 10) || !write_database("C:\\DATA2000", 2000)) return false;
    g_core.init = library_export<decltype(g_core.init)>("VTLLIB", "VTL_INIT");
    g_core.uninit = library_export<decltype(g_core.uninit)>("VTLLIB", "VTL_UNINIT");
    g_core.enable = library_export<decltype(g_core.enable)>("VTLLIB", "VTL_ENABLE");
    if (!g_core.init || !g_core.uninit || !g_core.enable) return false;
    g_core.owner = CreateWindow("static", "Vantrel", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    _dos_chdir("C:\\DOCS");
    if (WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL) <= 32) return false;
    vtl::host::run_until_idle();
    g_editor = FindWindow("Editor", nullptr);
    return g_editor != 0;
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("core-attach", false, false);
    if (!machine.ok()) return 1;
    if (!set_up(machine.drive())) {
        std::fprintf(stderr, "bench: Vantrel and the editor did not come up\n");
        return 1;
    }
    const char* plain = "File Open, hook off";
    const char* few = "File Open attached, 10 applications";
    const char* many = "File Open attached, 2000 applications";
    benchmark::RegisterBenchmark(plain, [](benchmark::State& s) { dialog_runs(s, "C:\\DATA10", false); });
    benchmark::RegisterBenchmark(few, [](benchmark::State& s) { dialog_runs(s, "C:\\DATA10", true); });
    benchmark::RegisterBenchmark(many, [](benchmark::State& s) { dialog_runs(s, "C:\\DATA2000", true); });
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double base = reporter.times[plain];
    if (base > 0) {
        std::printf("\nAttached against the hook off (goal < 1.3 at 2,000 applications):\n");
        std::printf("  10 applications     %.2f\n", reporter.times[few] / base);
        std::printf("  2,000 applications  %.2f\n", reporter.times[many] / base);
    }
    g_core.uninit();
    return 0;
}

// The popup menu as a user meets it, against `ls -1` listing the same
// files:
// - the expansion of a pattern entry "$(C:\BIG\*.*)" over a directory of
//   5,000 files (asked by the Last File tip, which expands the list's
//   files), against `ls -1` of that directory. Goal under 1.5.
// - the main menu built, measured and shown, owner-drawn and cascaded by
//   type, for a list of 1,024 files over 40 extensions, 1,024
//   directories and the pattern entry, against the same `ls`. Goal under
//   3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/editor/editor_ids.h"
#include "bench_machine.h"
#include "core/vtllib.h"
#include "vantrel_setup.h"

namespace fs = std::filesystem;
using vtl::bench::Record;

namespace {

constexpr int kListSize = 1024;
constexpr int kExtensions = 40;
// Both the number of files set_up creates and the number of lines ls must print.
constexpr int kBigDirectory = 5000;
// Names the directory that set_up fills as g_big, so the core and ls go through the same files.
constexpr char kPattern[] = "$(C:\\BIG\\*.*)";

vtl::bench::CoreRunner g_core;
HWND g_editor = 0;
HWND g_dialog = 0;
fs::path g_big;

// The pattern comes first in the file list in both databases. Without history it is the only
// entry, so the tip's time is that of the expansion.
bool write_database(const std::string& dir, bool withHistory) {
    vtl::bench::DatabaseWriter db(dir);
    std::vector<std::string> files{kPattern}, directories;
    for (int i = 0; withHistory && i < kListSize; ++i) {
        char file[64], directory[48];
        // The three numbers repeat at different rates: entry 100 becomes
        // "c:\work\project003\report0100.x20", from 100 % 97 and 100 % 40. The report number keeps
        // each path different.
        std::snprintf(file, sizeof file, "c:\\work\\project%03d\\report%04d.x%02d", i % 97, i, i % kExtensions);
        std::snprintf(directory, sizeof directory, "c:\\work\\project%04d", i);
        files.push_back(file);
        directories.push_back(directory);
    }
    db.store("APP.EDITOR", Record().text(204, "Main").list(207, {"Main"}).list(107, {"Open"}));
    // The file limit is one above kListSize to leave room for the pattern beside the 1,024 files.
    db.store("PROF.EDITOR.Open.Main", Record()
                                          .text(203, "History")
                                          .flag(4001, 1)
                                          .flag(104, 1)
                                          .number(1247, kListSize + 1)
                                          .number(1248, kListSize));
    db.store("System Config", Record().list(124, {"EDITOR\tEditor"}).list(203, {"History"}).flag(8014, 1));
    db.store("DB.History", Record().list(1120, files).list(1013, directories));
    return db.ok();
}

// The first visible top-level window owned by the given one, or 0 if there is none.
HWND dialog_of(HWND owner) {
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindow(w, GW_OWNER) == owner && IsWindowVisible(w)) return w;
    return 0;
}

// Searches only the dialog's direct children, by class name. g_dialog must be a live window, which
// open_dialog makes sure of before it calls this.
HWND toolbar_window() {
    HWND found = 0;
    for (HWND w = GetWindow(g_dialog, GW_CHILD); w && !found; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[32] = "";
        GetClassName(w, name, sizeof name);
        if (lstrcmp(name, "VTLMiniWindowClass") == 0) found = w;
    }
    return found;
}

// Closes the dialog of the previous benchmark first, so that the switch of database happens with
// none open and the new dialog starts on the new one. The toolbar is part of success because both
// benchmarks send their messages to it.
bool open_dialog(const char* dir) {
    if (g_dialog && IsWindow(g_dialog))
        PostMessage(g_dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(g_dialog, IDCANCEL), BN_CLICKED));
    vtl::host::run_until_idle();
    g_core.use(dir);
    PostMessage(g_editor, WM_COMMAND, IDM_OPEN, 0);
    vtl::host::run_until_idle();
    g_dialog = dialog_of(g_editor);
    return g_dialog && toolbar_window();
}

// The main menu popped up (built, measured, drawn) and closed again.
void main_menu(benchmark::State& state) {
    if (!open_dialog("C:\\MENU")) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    HWND toolbar = toolbar_window();
    for (auto _ : state) {
        // Posted, because a menu keeps its own message loop until it is closed and a sent message
        // would not return before that. The first idle run ends with the menu on the screen.
        PostMessage(toolbar, WM_USER, 1, MAKELPARAM(10, 10));
        vtl::host::run_until_idle();
        // Escape takes the menu down, and the second idle run completes that before the next pass;
        // both count in the time.
        vtl::host::input_key(VK_ESCAPE, true);
        vtl::host::input_key(VK_ESCAPE, false);
        vtl::host::run_until_idle();
    }
}

// The pattern entry expanded: the Last File tip lists the dialog's files.
void pattern_entry(benchmark::State& state) {
    if (!open_dialog("C:\\PATTERN")) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    HWND window = toolbar_window();
    HWND toolbar = GetDlgItem(window, 4064);
    // Sent, so the call returns only once the command has been handled and the work done in it
    // falls inside the pass.
    for (auto _ : state) SendMessage(window, WM_COMMAND, 434, MAKELPARAM(toolbar, 3));
}

// Reads the listing through a pipe to its end, so ls has to deliver each name. pclose waits for
// the process, which puts its whole life into the measured time.
void ls(benchmark::State& state) {
    std::string command = "ls -1 '" + g_big.string() + "'";
    for (auto _ : state) {
        FILE* out = popen(command.c_str(), "r");
        if (!out) {
            state.SkipWithError("ls did not run");
            break;
        }
        char line[512];
        int lines = 0;
        while (std::fgets(line, sizeof line, out)) ++lines;
        pclose(out);
        // One line for each file: the names have ten characters, far below the buffer's 512, so no
        // line is counted twice.
        if (lines != kBigDirectory) state.SkipWithError("ls listed other files");
    }
}

bool set_up(const fs::path& drive) {
    if (!vtl::bench::install_vantrel_and_editor(drive, 0)) return false;
    g_big = drive / "BIG";
    fs::create_directories(g_big);
    for (int i = 0; i < kBigDirectory; ++i) {
        char name[24];
        // F00000.DAT to F04999.DAT, all within the 8.3 form.
        std::snprintf(name, sizeof name, "F%05d.DAT", i);
        std::ofstream(g_big / name) << "x";
    }
    // Both databases must be on disk before the core is loaded, and the core before the editor
    // starts.
    if (!write_database("C:\\MENU", true) || !write_database("C:\\PATTERN", false) || !g_core.load()) return false;
    _dos_chdir("C:\\DOCS");
    if (WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL) <= 32) return false;
    vtl::host::run_until_idle();
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassName(w, name, sizeof name);
        if (lstrcmp(name, "Editor") == 0) g_editor = w;
    }
    return g_editor != 0;
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("core-popup-menu", false, false);
    if (!machine.ok()) return 1;
    if (!set_up(machine.drive())) {
        std::fprintf(stderr, "bench: Vantrel and the editor did not come up\n");
        return 1;
    }
    benchmark::RegisterBenchmark("Pattern entry over 5,000 files", pattern_entry);
    // A fixed count, where the other two leave the number of passes to the library.
    benchmark::RegisterBenchmark("Main menu, 1,024 files and directories and the pattern", main_menu)->Iterations(20);
    benchmark::RegisterBenchmark("ls -1 of the 5,000 files", ls);
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = [&](const std::string& name) {
        // A prefix is enough: "Main menu, 1,024 files" below finds the longer registered name
        // along with the iteration count added to it. A run that was filtered out gives 0.
        auto found = reporter.times.lower_bound(name);
        return found != reporter.times.end() && found->first.compare(0, name.size(), name) == 0 ? found->second : 0.0;
    };
    double peer = t("ls -1 of the 5,000 files");
    // Both ratios divide by the time of ls, so without that run nothing is printed.
    if (peer > 0) {
        std::printf("\nAgainst ls -1 of the same 5,000 files:\n");
        std::printf("  pattern entry expanded  %.2f (goal < 1.5)\n", t("Pattern entry over 5,000 files") / peer);
        std::printf("  main menu shown         %.2f (goal < 3)\n", t("Main menu, 1,024 files") / peer);
    }
    // Stopped before the local machine is destroyed on return, since the global g_core lives
    // longer.
    g_core.stop();
    return 0;
}

// The file list with long names as a user meets it: in the editor's File
// Open dialog, the time from changing to a directory until the file list
// shows its files by their long names, sorted by them, for directories of
// 500 and 5,000 files (half of them with long names), against the same
// dialog with long names in the file list off (key 1241), and `ls -1` of
// the same host directory for reference. Prints both ratios (goal under 2
// against the dialog without long names) and the growth from 500 to 5,000
// files against n log n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/editor/editor_ids.h"
#include "bench_machine.h"
#include "core/vtllib.h"
#include "platform/dos.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

const char* const kModules[] = {"VTLLIBS.DLL", "VTLLFN.DLL", "VTLCTRL.DLL", "VTLQDC.DLL", "VTLLIB.DLL"};
constexpr int kSizes[] = {500, 5000};
// Noon of 1 June 1998: Vantrel's age warning is not due yet.
constexpr long long kBefore1999 = 896702400;

template <typename F>
F library_export(const char* module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(GetModuleHandle(module), name));
}

// A directory of files with names short enough that 5,000 fit the list;
// every other one has a long name, which sorts it elsewhere than its DOS
// name does.
void make_directory(const fs::path& dir, int files) {
    fs::create_directories(dir);
    std::ofstream descriptions(dir / "DESCRIPT.ION", std::ios::binary);
    for (int i = 0; i < files; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.T", i);
        std::ofstream(dir / name) << "x";
        if (i % 2 == 0) descriptions << name << " Report " << (files - i) << " of the year.txt\r\n";
    }
}

HWND g_dialog = 0;
DLGCONTEXT* g_context = nullptr;

// What the user does: types the directory into the file-name field and
// presses Enter; the machine runs until the lists are painted.
void change_to(const char* directory) {
    SetDlgItemText(g_dialog, 1152, directory);
    PostMessage(g_dialog, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(g_dialog, IDOK), BN_CLICKED));
    vtl::host::run_until_idle();
}

void dialog_runs(benchmark::State& state, int files, bool longNames) {
    std::string big = "C:\\F" + std::to_string(files);
    g_context->profile.longNamesInFiles = longNames ? 1 : 0;
    for (auto _ : state) {
        state.PauseTiming();
        change_to("C:\\EMPTY");
        state.ResumeTiming();
        change_to(big.c_str());
    }
    g_context->profile.longNamesInFiles = 1;
}

void ls_runs(benchmark::State& state, const fs::path& dir) {
    std::string command = "ls -1 '" + dir.string() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
}

// The first item of the file list.
std::string first_item() {
    char text[32] = "";
    SendDlgItemMessage(g_dialog, 1120, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

bool set_up(const fs::path& drive) {
    fs::create_directories(drive / "VTL");
    for (const char* m : kModules)
        fs::copy_file(fs::path(VTL_MODULE_DIR) / m, drive / "VTL" / m, fs::copy_options::overwrite_existing);
    fs::create_directories(drive / "WINDOWS");
    fs::copy_file(fs::path(VTL_MODULE_DIR) / "EDITOR.EXE", drive / "WINDOWS" / "EDITOR.EXE",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(drive / "EMPTY");
    for (int files : kSizes) make_directory(drive / ("F" + std::to_string(files)), files);
    if (LoadLibrary("C:\\VTL\\VTLLIB.DLL") <= 32) return false;
    auto init = library_export<BOOL(WINAPI*)(HWND, LPCSTR, WORD)>("VTLLIB", "VTL_INIT");
    if (!init) return false;
    HWND owner = CreateWindow("static", "Vantrel", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    if (!init(owner, "C:\\VTLDATA", 1)) return false;
    _dos_chdir("C:\\EMPTY");
    if (WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL) <= 32) return false;
    vtl::host::run_until_idle();
    HWND editor = FindWindow("Editor", nullptr);
    if (!editor) return false;
    PostMessage(editor, WM_COMMAND, IDM_OPEN, 0);
    vtl::host::run_until_idle();
    g_dialog = FindWindow(nullptr, "Open");
    auto prop = library_export<LPARAM(WINAPI*)(HWND, LPCSTR)>("VTLLIBS", "PROP_GET");
    g_context = g_dialog && prop ? reinterpret_cast<DLGCONTEXT*>(prop(g_dialog, "VTLAppProp")) : nullptr;
    if (!g_context) return false;
    // Every file listed; and the measured state is the one wanted: sorted by
    // long names.
    change_to("C:\\EMPTY\\*.*");
    change_to("C:\\F500");
    // (0000.t, "Report 500 of the year.txt", goes after the DOS names.)
    if (first_item() != "0001.t") {
        char where[64] = "";
        GetDlgItemText(g_dialog, 1088, where, sizeof where);
        std::fprintf(stderr, "bench: the list in %s does not show long names sorted (%d items, first %s)\n", where,
                     static_cast<int>(SendDlgItemMessage(g_dialog, 1120, LB_GETCOUNT, 0, 0)), first_item().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("core-lists", false, false,
                                     [](vtl::host::MachineConfig& c) { c.start_time = kBefore1999; });
    if (!machine.ok()) return 1;
    if (!set_up(machine.drive())) {
        std::fprintf(stderr, "bench: Vantrel, the editor and its dialog did not come up\n");
        return 1;
    }
    std::string names[2][3];
    for (int i = 0; i < 2; ++i) {
        int files = kSizes[i];
        std::string n = std::to_string(files) + " files";
        names[i][0] = "File list, long names off/" + n;
        names[i][1] = "File list with long names/" + n;
        names[i][2] = "ls -1/" + n;
        fs::path dir = machine.drive() / ("F" + std::to_string(files));
        benchmark::RegisterBenchmark(names[i][0].c_str(), [files](benchmark::State& s) { dialog_runs(s, files, false); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(names[i][1].c_str(), [files](benchmark::State& s) { dialog_runs(s, files, true); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(names[i][2].c_str(), [dir](benchmark::State& s) { ls_runs(s, dir); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nChanging to a directory until the file list shows long names, sorted:\n");
    for (int i = 0; i < 2; ++i) {
        double off = reporter.times[names[i][0]], on = reporter.times[names[i][1]], ls = reporter.times[names[i][2]];
        if (off > 0 && ls > 0)
            std::printf("  %5d files: against long names off %.2f (goal < 2), against ls -1 %.2f\n", kSizes[i],
                        on / off, on / ls);
    }
    double small = reporter.times[names[0][1]], large = reporter.times[names[1][1]];
    auto nlogn = [](double n) { return n * std::log(n); };
    if (small > 0)
        std::printf("  growth 500 -> 5,000 files: %.2f (n log n: %.2f)\n", large / small,
                    nlogn(kSizes[1]) / nlogn(kSizes[0]));
    return 0;
}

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
#include <filesystem>
#include <string>
#include <vector>

#include "apps/editor/editor_ids.h"
#include "bench_machine.h"
#include "vantrel_setup.h"
#include "platform/dos.h"
#include "platform/host.h"

namespace fs = std::filesystem;
using vtl::bench::Record;

namespace {

// The database of a user with this many configured applications.
bool write_database(const std::string& dir, int applications) {
    vtl::bench::DatabaseWriter db(dir);
    std::vector<std::string> apps, lists;
    const char* titles[] = {"Open", "Save As", "Insert File"};
    for (int i = 0; i < applications; ++i) {
        auto [app, list] = vtl::bench::generated_application(i);
        if (i < vtl::bench::kListedApplications) {
            apps.push_back(app + "\t" + list);
            lists.push_back(list);
        }
        db.store(std::string("APP.") + app, Record()
                                                .text(204, "Main")
                                                .flag(1043, 0)
                                                .list(207, {"Main"})
                                                .list(107, {titles[0], titles[1], titles[2]}));
        for (const char* title : titles)
            db.store(std::string("PROF.") + app + "." + title + ".Main",
                     Record().text(128, "C:\\DOCS").text(132, "*.TXT").text(203, list));
        db.store(std::string("DB.") + list, Record().list(1, {"C:\\DOCS\\FILE0001.TXT"}));
    }
    // The user has seen the age warning and switched it off.
    db.store("System Config", Record().list(124, apps).list(203, lists).flag(8014, 1));
    return db.ok();
}

vtl::bench::CoreRunner g_core;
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
    g_core.enable(attached);
    if (!open_and_close()) state.SkipWithError("the dialog did not open and close");
    for (auto _ : state)
        if (!open_and_close()) state.SkipWithError("the dialog did not open and close");
    g_core.enable(true);
}

bool set_up(const fs::path& drive) {
    if (!vtl::bench::install_vantrel_and_editor(drive, 200)) return false;
    if (!write_database("C:\\DATA10", 10) || !write_database("C:\\DATA2000", 2000)) return false;
    if (!g_core.load()) return false;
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
    g_core.stop();
    return 0;
}

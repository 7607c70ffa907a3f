// The cost of painting the whole screen as a user sees it at work: the
// editor with a document, and its File Open dialog over a directory of
// 1,000 files, whose file list is scrolled a line each frame. Prints the
// processor time of a frame against the 1/60 s a frame may take at
// 640 x 480.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench_machine.h"
#include "editor_session.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60;

HWND g_list = 0;

void full_repaint(benchmark::State& state) {
    for (auto _ : state) {
        // Every window, the editor's and the dialog's among them, is painted
        // by its own task before the screen is shown.
        InvalidateRect(0, nullptr, TRUE);
        vtl::host::run_until_idle();
        vtl::host::update_screen();
    }
}

void list_scroll(benchmark::State& state) {
    int top = 0;
    for (auto _ : state) {
        SendMessage(g_list, LB_SETTOPINDEX, static_cast<WPARAM>(top = (top + 1) % 980), 0);
        vtl::host::run_until_idle();
        vtl::host::update_screen();
    }
}

class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs) cpu_ns[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpu_ns;
};

// Puts the editor with a document on the screen and opens its File Open
// dialog over a directory of 1,000 files.
bool open_editor(const fs::path& drive) {
    vtl::bench::make_documents(drive, 1000);
    HWND editor = vtl::bench::start_editor(drive);
    if (!editor) return false;
    HWND dialog = vtl::bench::open_file_dialog(editor);
    if (!dialog) return false;
    g_list = GetDlgItem(dialog, 1120);
    vtl::host::update_screen();
    return g_list && SendMessage(g_list, LB_GETCOUNT, 0, 0) >= 1000;
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("screen");
    if (!machine.ok()) return 1;
    if (!open_editor(machine.drive())) {
        std::fprintf(stderr, "bench: the editor and its File Open dialog did not come up\n");
        return 1;
    }
    // VTL_SCREENSHOT_DIR: where to leave a picture of the screen measured.
    if (const char* dir = std::getenv("VTL_SCREENSHOT_DIR"); dir && *dir) {
        fs::create_directories(dir);
        vtl::host::save_screenshot((fs::path(dir) / "bench_screen_repaint.png").string());
    }
    benchmark::RegisterBenchmark("full repaint, editor and File Open dialog", full_repaint)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("list box of 1000 items, a line a frame", list_scroll)->MeasureProcessCPUTime();
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nProcessor time of a frame against the 1/60 s budget at 640 x 480 (goal < 1):\n");
    for (auto& [name, ns] : reporter.cpu_ns)
        if (ns > 0) std::printf("  %-45s %.3f  (%.2f ms)\n", name.c_str(), ns / kFrameBudgetNs, ns / 1e6);
    return 0;
}

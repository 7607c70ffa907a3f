// Opening the editor's File Open dialog, from the menu command until the
// dialog is painted, over directories of 1,000 and 10,000 files. Prints
// the time per file in the directory for each, which should stay the same
// as the directory grows (goal: within 25 % from 1,000 to 10,000).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_machine.h"
#include "editor_session.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSizes[] = {1000, 10000};

// Each size gets a machine of its own, so that the two directories do not
// share caches.
double per_file_ns(int files, int argc, char** argv) {
    vtl::bench::BenchMachine machine("file-open-" + std::to_string(files));
    if (!machine.ok()) return 0;
    vtl::bench::make_documents(machine.drive(), files);
    HWND editor = vtl::bench::start_editor(machine.drive());
    if (!editor) {
        std::fprintf(stderr, "bench: the editor did not start\n");
        return 0;
    }
    auto open_close = [&](benchmark::State& state) {
        for (auto _ : state) {
            HWND dialog = vtl::bench::open_file_dialog(editor);
            state.PauseTiming();
            if (!dialog) {
                state.SkipWithError("no File Open dialog");
                break;
            }
            vtl::bench::close_file_dialog(dialog);
            state.ResumeTiming();
        }
    };
    std::string name = "File Open dialog, menu command to painted/" + std::to_string(files) + " files";
    benchmark::RegisterBenchmark(name.c_str(), open_close)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    return reporter.times[name + "/process_time"] * 1e6 / files;  // the run's unit is milliseconds
}

}  // namespace

int main(int argc, char** argv) {
    double per[2] = {};
    for (int i = 0; i < 2; ++i) per[i] = per_file_ns(kSizes[i], argc, argv);
    std::printf("\nFile Open dialog, menu command to painted, time per file in the directory:\n");
    for (int i = 0; i < 2; ++i) std::printf("  %6d files  %8.1f ns\n", kSizes[i], per[i]);
    if (per[0] > 0) std::printf("  ratio 10,000 / 1,000: %.2f (goal: at most 1.25)\n", per[1] / per[0]);
    return 0;
}

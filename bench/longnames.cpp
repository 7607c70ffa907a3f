// The long-name library VTLLFN.DLL on a directory of 10,000 files, 5,000
// of them with long names in its DESCRIPT.ION: resolving every long path,
// setting 1,000 new long names and committing them, and listing the
// directory through the file layer with long names against listing it
// without (goal: at most 1.3). A commit writes the description file once
// however many names changed: the commit after 1,000 changes is printed
// against the commit after one (goal: its cost grows with the file's size,
// not with the changes times the size, so the ratio stays near 1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_machine.h"
#include "longnames/lfn.h"
#include "platform/host.h"
#include "platform/win.h"
#include "support/fileio.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 10000;
constexpr int kLong = 5000;
constexpr int kNewNames = 1000;

struct Lfn {
    decltype(&LFN_INIT) init;
    decltype(&LFN_UNINIT) uninit;
    decltype(&LFN_COMMIT) commit;
    decltype(&LFN_FINDSHORT) findShort;
    decltype(&LFN_ADD) add;
    decltype(&LFN_DELETE) remove;
    decltype(&FILE_ENABLELFN) enable;
    decltype(&FILE_FIRST) first;
    decltype(&FILE_NEXT) next;
} g_lfn;

template <typename F>
bool bind(HINSTANCE module, const char* name, F& f) {
    f = reinterpret_cast<F>(GetProcAddress(module, name));
    if (!f) std::fprintf(stderr, "bench: %s is not exported\n", name);
    return f != nullptr;
}

std::string short_name(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%07d.JPG", i);
    return name;
}

std::string long_name(int i, const char* what = "Holiday photo") {
    char name[64];
    std::snprintf(name, sizeof name, "%s %05d from the beach.jpeg", what, i);
    return name;
}

void make_directory(const fs::path& drive) {
    fs::create_directories(drive / "PHOTOS");
    std::ofstream descriptions(drive / "PHOTOS" / "DESCRIPT.ION", std::ios::binary);
    for (int i = 0; i < kFiles; ++i) {
        std::ofstream(drive / "PHOTOS" / short_name(i)) << "x";
        if (i % 2 == 0) descriptions << short_name(i) << ' ' << long_name(i) << "\r\n";
    }
}

void resolve_every_long_path(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kFiles; i += 2)
            benchmark::DoNotOptimize(g_lfn.findShort(("C:\\PHOTOS\\" + long_name(i)).c_str()));
    state.SetItemsProcessed(state.iterations() * kLong);
}

// Names the files without a long name, n of them, and commits; then takes
// the names away again (not timed), so that every round starts alike.
void set_names_and_commit(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int k = 0; k < n; ++k) {
            int i = 2 * k + 1;
            g_lfn.add(("C:\\PHOTOS\\" + short_name(i)).c_str(), ("C:\\PHOTOS\\" + long_name(i, "New name")).c_str());
        }
        g_lfn.commit(TRUE);
        state.PauseTiming();
        for (int k = 0; k < n; ++k) g_lfn.remove(("C:\\PHOTOS\\" + long_name(2 * k + 1, "New name")).c_str());
        g_lfn.commit(TRUE);
        state.ResumeTiming();
    }
}

// Only the commit: n names are set before it, not timed.
void commit_after(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < n; ++k) {
            int i = 2 * k + 1;
            g_lfn.add(("C:\\PHOTOS\\" + short_name(i)).c_str(), ("C:\\PHOTOS\\" + long_name(i, "New name")).c_str());
        }
        state.ResumeTiming();
        g_lfn.commit(TRUE);
        state.PauseTiming();
        for (int k = 0; k < n; ++k) g_lfn.remove(("C:\\PHOTOS\\" + long_name(2 * k + 1, "New name")).c_str());
        g_lfn.commit(TRUE);
        state.ResumeTiming();
    }
}

void list_directory(benchmark::State& state) {
    g_lfn.enable(static_cast<WORD>(state.range(0)));
    FILEFIND found;
    long entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (BOOL more = g_lfn.first("C:\\PHOTOS\\*.*", 0, &found); more; more = g_lfn.next(&found)) {
            benchmark::DoNotOptimize(found.longName[0]);
            ++entries;
        }
    }
    g_lfn.enable(1);
    if (entries < kFiles) state.SkipWithError("the listing is short");
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("longnames");
    if (!machine.ok()) return 1;
    for (const char* module : {"VTLLIBS.DLL", "VTLLFN.DLL"})
        fs::copy_file(fs::path(VTL_MODULE_DIR) / module, machine.drive() / "WINDOWS" / "SYSTEM" / module,
                      fs::copy_options::overwrite_existing);
    make_directory(machine.drive());
    HINSTANCE libs = LoadLibrary("VTLLIBS.DLL"), lfn = LoadLibrary("VTLLFN.DLL");
    if (libs <= 32 || lfn <= 32) {
        std::fprintf(stderr, "bench: the libraries did not load\n");
        return 1;
    }
    if (!bind(lfn, "LFN_INIT", g_lfn.init) || !bind(lfn, "LFN_UNINIT", g_lfn.uninit) ||
        !bind(lfn, "LFN_COMMIT", g_lfn.commit) || !bind(lfn, "LFN_FINDSHORT", g_lfn.findShort) ||
        !bind(lfn, "LFN_ADD", g_lfn.add) || !bind(lfn, "LFN_DELETE", g_lfn.remove) ||
        !bind(libs, "FILE_ENABLELFN", g_lfn.enable) || !bind(libs, "FILE_FIRST", g_lfn.first) ||
        !bind(libs, "FILE_NEXT", g_lfn.next))
        return 1;
    g_lfn.init(366, 0);

    benchmark::RegisterBenchmark("resolve every long path", resolve_every_long_path)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("set names and commit", set_names_and_commit)->Arg(kNewNames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("commit after changes", commit_after)->Arg(1)->Arg(kNewNames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("list through the file layer", list_directory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_lfn.uninit();

    auto& t = reporter.times;  // milliseconds
    std::printf("\nA directory of %d files, %d with long names:\n", kFiles, kLong);
    std::printf("  resolving a long path:            %8.2f us each\n", t["resolve every long path"] * 1e3 / kLong);
    std::printf("  setting a long name (and commit): %8.2f us each, %d names\n",
                t["set names and commit/" + std::to_string(kNewNames)] * 1e3 / kNewNames, kNewNames);
    double one = t["commit after changes/1"], many = t["commit after changes/" + std::to_string(kNewNames)];
    if (one > 0)
        std::printf("  commit after 1 change: %.2f ms, after %d: %.2f ms (ratio %.2f; goal: near 1, far below %d)\n",
                    one, kNewNames, many, many / one, kNewNames);
    double with = t["list through the file layer/1"], without = t["list through the file layer/0"];
    if (without > 0)
        std::printf("  listing with long names %.2f ms, without %.2f ms: ratio %.2f (goal: at most 1.3)\n", with,
                    without, with / without);
    return 0;
}

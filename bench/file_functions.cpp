// The file functions' operations without their dialogs, against the tools
// a person would use instead: the copy of one 256 MB file against
// "cp --reflink=never" (goal: under 1.25), its move to another drive
// against that cp followed by rm (goal: under 1.25), and the deletion of
// 1,000 selected files against rm (goal: under 3). Both sides flush the
// copy to the disk alike (an fsync of the new file after each round).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "core/delete_in_order.h"
#include "core/file_copy.h"
#include "support/detail/library.h"
#include "support/fileio.h"

namespace fs = std::filesystem;

namespace {

// Times three file operations, each as a pair: a library call on DOS paths and a shell command on
// the host files behind them. main sets up the machine, stores the host folders in g_c and g_d and
// writes BIG.DAT, which the copy and move rounds read and leave in place. Each round prepares or
// clears its files while the clock is paused, so that every round starts alike. The reporter keeps
// the times under the benchmarks' names, by which main finds both halves of a pair for the ratio.
constexpr long long kBigSize = 256LL * 1024 * 1024;
constexpr int kFiles = 1000;

fs::path g_c;  // host folders of drives C: and D:
fs::path g_d;

// fsync acts on the file, not on the descriptor that wrote it, so a new read-only descriptor is
// enough to flush what the copy left in the host's cache. A path that cannot be opened is passed
// over silently.
void flush_host(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A failing command is reported but does not end the round. The shell that system() starts is part
// of the time measured for the peer.
void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "bench: %s failed\n", command.c_str());
}

void make_big_file(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    // The bytes run 7, 38, 69 and so on, and the pattern repeats after 256 of them.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + 7);
    // This makes 256 writes of 1 MiB. The test comes before each write, so a size that is no
    // multiple of the block would be rounded up to one.
    for (long long written = 0; written < kBigSize; written += static_cast<long long>(block.size()))
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void copy_vantrel(benchmark::State& state) {
    for (auto _ : state) {
        if (vtl::core::copy_file_content("C:\\BIG.DAT", "C:\\COPY.DAT") != 0) state.SkipWithError("the copy failed");
        // The flush belongs to the timed part: without it a copy could count as done while its
        // data is still in the host's cache. The removal does not, and it makes the next round
        // create the file instead of overwriting it.
        flush_host(g_c / "COPY.DAT");
        state.PauseTiming();
        fs::remove(g_c / "COPY.DAT");
        state.ResumeTiming();
    }
}

void copy_cp(benchmark::State& state) {
    const std::string command = "cp --reflink=never " + (g_c / "BIG.DAT").string() + " " + (g_c / "COPY.DAT").string();
    for (auto _ : state) {
        run(command);
        flush_host(g_c / "COPY.DAT");
        state.PauseTiming();
        fs::remove(g_c / "COPY.DAT");
        state.ResumeTiming();
    }
}

// A move across drives is the copy and the deletion of the source.
void move_vantrel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The move uses up its source, so every round takes a fresh one from BIG.DAT, off the
        // clock.
        fs::copy_file(g_c / "BIG.DAT", g_c / "MOVE.DAT", fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        // The source is deleted only when the copy returned 0; after a failed copy the || stops
        // before FILE_DELETE.
        if (vtl::core::copy_file_content("C:\\MOVE.DAT", "D:\\MOVE.DAT") != 0 || !FILE_DELETE("C:\\MOVE.DAT"))
            state.SkipWithError("the move failed");
        flush_host(g_d / "MOVE.DAT");
        state.PauseTiming();
        fs::remove(g_d / "MOVE.DAT");
        state.ResumeTiming();
    }
}

void move_cp_rm(benchmark::State& state) {
    // The && keeps the same rule as move_vantrel: rm runs only after cp has succeeded.
    const std::string command = "cp --reflink=never " + (g_c / "MOVE.DAT").string() + " " +
                                (g_d / "MOVE.DAT").string() + " && rm " + (g_c / "MOVE.DAT").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(g_c / "BIG.DAT", g_c / "MOVE.DAT", fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        run(command);
        flush_host(g_d / "MOVE.DAT");
        state.PauseTiming();
        fs::remove(g_d / "MOVE.DAT");
        state.ResumeTiming();
    }
}

// Gives eight characters and an extension, so the name fits DOS's 8.3 form: 42 becomes
// F0000042.TXT.
std::string small_name(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%07d.TXT", i);
    return name;
}

// Both delete benchmarks call this before each round, since the round before has emptied the
// directory.
void make_small_files() {
    fs::create_directories(g_c / "MANY");
    for (int i = 0; i < kFiles; ++i) std::ofstream(g_c / "MANY" / small_name(i)) << "x";
}

void delete_vantrel(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i) paths.push_back("C:\\MANY\\" + small_name(i));
    for (auto _ : state) {
        state.PauseTiming();
        make_small_files();
        state.ResumeTiming();
        // A count below the 1,000 paths means that some file was not deleted, and the time would
        // not be comparable.
        if (vtl::core::delete_in_order(paths).deleted != paths.size()) state.SkipWithError("the delete stopped");
    }
}

void delete_rm(benchmark::State& state) {
    // Changing into the directory first lets the names stay short: 1,000 of them at 13 characters,
    // space included, add 13,000 to the command line.
    std::string command = "cd " + (g_c / "MANY").string() + " && rm";
    for (int i = 0; i < kFiles; ++i) command += " " + small_name(i);
    for (auto _ : state) {
        state.PauseTiming();
        make_small_files();
        state.ResumeTiming();
        run(command);
    }
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("filefunc", true, false);
    if (!machine.ok()) return 1;
    g_c = machine.drive();
    g_d = machine.drive() / "SCRATCH";
    vtl::support::library_start(0);
    vtl::support::detail::reset_file_layer();
    FILE_ENABLELFN(0);
    // Must come before the benchmarks run, as four of the six read this file.
    make_big_file(g_c / "BIG.DAT");

    struct Pair {
        const char* name;
        void (*vantrel)(benchmark::State&);
        void (*peer)(benchmark::State&);
        double goal;
    } pairs[] = {
        {"copy of a 256 MB file", copy_vantrel, copy_cp, 1.25},
        {"move of a 256 MB file to another drive", move_vantrel, move_cp_rm, 1.25},
        {"delete of 1,000 files", delete_vantrel, delete_rm, 3},
    };
    for (auto& p : pairs) {
        // A fixed count of three keeps the library from choosing its own number of rounds for such
        // slow operations.
        benchmark::RegisterBenchmark((std::string(p.name) + "/vantrel").c_str(), p.vantrel)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string(p.name) + "/peer").c_str(), p.peer)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (auto& p : pairs) {
        // The library appends "/iterations:3" to the name when the count is fixed, so this key has
        // to change together with the Iterations calls above.
        double ours = reporter.times[std::string(p.name) + "/vantrel/iterations:3"];
        double peer = reporter.times[std::string(p.name) + "/peer/iterations:3"];
        if (peer > 0)
            std::printf("  %-40s %9.1f ms against %9.1f ms: ratio %.2f (goal: under %.2f)\n", p.name, ours, peer,
                        ours / peer, p.goal);
    }
    vtl::support::library_stop();
    return 0;
}

// The archive viewer's listing against `unzip -l` and `zipinfo -1`, on
// archives made with Debian's zip: 10,000 entries, 200,000 entries (a
// ZIP64 archive) and 10,000 entries written through a pipe (sizes in data
// descriptors). The listing reads each archive through the machine's file
// calls and keeps every name, as the plug-in does without the note's
// 16,000-character cut; the peers run as programs with their output
// thrown away. Warm cache: every archive is listed once before timing.
// The names are checked against `zipinfo -1`, lower-cased. Goal: at most
// half the peers' time (ratio 0.5 or less).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "platform/win.h"
#include "viewers/lookarc/archive_file.h"
#include "viewers/lookarc/zip_listing.h"

// Builds the archives with the zip program, checks that the viewer's listing gives the same names
// in the same order as zipinfo, and only then times the two against each other. main sets g_zips
// first, because the helpers form their host paths from it, while the viewer opens the same files
// under C:\ZIPS. Benchmarks are registered under a prefix plus an archive's label, and main looks
// the times up under those same names to form the ratios. A failed build or a differing list ends
// the run with 1 before anything is timed; a missed goal is only printed.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Archive {
    const char* label;
    const char* file;  // in C:\ZIPS
    int entries;
    // When set, zip writes to a pipe, where it cannot seek back to fill in an entry's sizes.
    bool pipe;
};
// The registered benchmarks keep pointers to these elements, so the array has to outlive the run.
const Archive kArchives[] = {
    {"10,000 entries", "E10K.ZIP", 10000, false},
    {"200,000 entries (ZIP64)", "E200K.ZIP", 200000, false},
    {"10,000 entries through a pipe", "PIPE10K.ZIP", 10000, true},
};

fs::path g_zips;

// Finds the program on the PATH, discards its standard output and waits for it. The result is true
// only for a normal exit with code 0; standard error is left alone, so complaints still show.
bool run_quietly(const std::vector<std::string>& args, const fs::path& directory = {}) {
    std::vector<char*> argv;
    // argv borrows the characters of args, so those strings must stay unchanged until the spawn
    // has returned.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The directory changes in the child only; the benchmark's own stays as it was.
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // After a failed spawn there is no child to wait for, and the short circuit skips waitpid.
    return !failed && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A tree of n empty files in directories of 500, zipped with Debian's zip.
bool make_archive(const Archive& a) {
    fs::path tree = g_zips / ("tree" + std::to_string(a.entries));
    // A tree is named by its entry count and reused when present, so the piped 10,000-entry
    // archive is packed from the same files as the plain one.
    if (!fs::exists(tree)) {
        for (int i = 0; i < a.entries; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Folder%03d/Document_%06d.txt", i / 500, i);
            fs::path p = tree / name;
            // Files come in rising order, so the first of each 500 makes the folder for the rest:
            // file 1234 goes into Folder002, made at file 1000.
            if (i % 500 == 0) fs::create_directories(p.parent_path());
            std::ofstream(p).put('x');
        }
    }
    // Both commands run inside the tree, so this path must be absolute. Their -D leaves out
    // entries for directories, which keeps the number of names equal to a.entries, as main
    // requires.
    std::string zip = (g_zips / a.file).string();
    if (a.pipe) {
        std::string command = "cd '" + tree.string() + "' && zip -q -X -D -r - . | cat > '" + zip + "'";
        return std::system(command.c_str()) == 0;
    }
    return run_quietly({"zip", "-q", "-X", "-D", "-r", zip, "."}, tree);
}

std::string dos_path(const Archive& a) { return std::string("C:\\ZIPS\\") + a.file; }

std::vector<std::string> our_names(const Archive& a) {
    vtl::viewers::ArchiveFile file(dos_path(a).c_str());
    std::vector<std::string> names;
    vtl::viewers::list_zip_names(file, [&](const char* name, int length) {
        names.emplace_back(name, static_cast<size_t>(length));
        return true;
    });
    return names;
}

// If zipinfo cannot be started the list stays empty, and the comparison in main then fails on the
// count.
std::vector<std::string> zipinfo_names(const Archive& a) {
    std::vector<std::string> names;
    std::string command = "zipinfo -1 '" + (g_zips / a.file).string() + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return names;
    // A name must fit in one read with its line end; those made here are about 30 characters long.
    char line[1024];
    while (std::fgets(line, sizeof line, out)) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        // The lambda takes an unsigned char because tolower is undefined for negative values other
        // than EOF.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        names.push_back(name);
    }
    pclose(out);
    return names;
}

// Without an archive comment the file ends in a 22-byte end record, and a ZIP64 archive has its
// 20-byte locator just before that. The signature is therefore sought 42 bytes from the end. A
// shorter file leaves the buffer zeroed and gives false.
bool is_zip64(const Archive& a) {
    std::ifstream in(g_zips / a.file, std::ios::binary);
    in.seekg(-(22 + 20), std::ios::end);
    char locator[4] = {};
    in.read(locator, 4);
    return std::string(locator, 4) == std::string("PK\x06\x07", 4);
}

void our_listing(benchmark::State& state, const Archive* a) {
    // Declared outside the loop so that clear can keep the capacity, and later rounds need not
    // grow the buffer again.
    std::string text;
    std::string path = dos_path(*a);
    for (auto _ : state) {
        text.clear();
        // Opened in each round, so the time covers opening and reading the archive as well as
        // listing it.
        vtl::viewers::ArchiveFile file(path.c_str());
        vtl::viewers::list_zip_names(file, [&](const char* name, int length) {
            if (!text.empty()) text += '\n';
            text.append(name, static_cast<size_t>(length));
            return true;
        });
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * a->entries);
}

// The command is taken by value because the archive's path is appended to it; a shared one would
// gain another path at each call. The time includes starting the process.
void peer(benchmark::State& state, const Archive* a, std::vector<std::string> command) {
    command.push_back((g_zips / a->file).string());
    for (auto _ : state)
        if (!run_quietly(command)) state.SkipWithError("the peer failed");
    state.SetItemsProcessed(state.iterations() * a->entries);
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("zip-listing");
    if (!machine.ok()) return 1;
    g_zips = machine.drive() / "ZIPS";
    fs::create_directories(g_zips);
    for (const Archive& a : kArchives) {
        if (!make_archive(a)) {
            std::fprintf(stderr, "bench: zip could not make %s (is the zip package installed?)\n", a.file);
            return 1;
        }
        std::vector<std::string> ours = our_names(a), theirs = zipinfo_names(a);
        // The vectors are compared element by element, so order counts too. The count guards
        // against both lists being short in the same way.
        bool match = ours == theirs && static_cast<int>(ours.size()) == a.entries;
        std::printf("%-32s %7zu names, zipinfo -1 %7zu: %s%s\n", a.label, ours.size(), theirs.size(),
                    match ? "the same" : "DIFFERENT", a.entries > 65535 && !is_zip64(a) ? " (not ZIP64!)" : "");
        if (!match) return 1;
        // Loads the peer program and the archive into the cache before timing; the result does not
        // matter here.
        run_quietly({"unzip", "-l", (g_zips / a.file).string()});
    }
    for (const Archive& a : kArchives) {
        std::string label = a.label;
        benchmark::RegisterBenchmark(("listing/" + label).c_str(), our_listing, &a)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("unzip -l/" + label).c_str(), peer, &a, std::vector<std::string>{"unzip", "-l"})
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("zipinfo -1/" + label).c_str(), peer, &a,
                                     std::vector<std::string>{"zipinfo", "-1"})
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nListing against the peers (ours / theirs; goal 0.5 or less)\n");
    std::printf("%-32s %10s %10s\n", "archive", "unzip -l", "zipinfo -1");
    bool met = true;
    for (const Archive& a : kArchives) {
        std::string label = a.label;
        double ours = reporter.times["listing/" + label];
        double unzip = reporter.times["unzip -l/" + label];
        double zipinfo = reporter.times["zipinfo -1/" + label];
        // A time that is not positive gives no usable ratio, so the archive is left out of the
        // table. Otherwise 40 ms against 100 ms prints 0.400 and meets the goal.
        if (ours <= 0 || unzip <= 0 || zipinfo <= 0) continue;
        std::printf("%-32s %10.3f %10.3f\n", a.label, ours / unzip, ours / zipinfo);
        met = met && ours / unzip <= 0.5 && ours / zipinfo <= 0.5;
    }
    std::printf("goal %s\n", met ? "met" : "NOT met");
    return 0;
}

// Listing trees through DOS find first and next, with every attribute
// asked for (hidden, system, directories), against
// `find -L TREE -printf '%s %T@ %p\n'` on the same tree (-L: DOS follows
// symbolic links to directories inside its drive, and so does find then).
//
// Trees, each the drive C: of its own machine:
// - synthetic: three levels of small files (2,220 directories, 50,000
//   files, one in five under a long name that needs an alias), and about
//   6.5 % relative symbolic links, to files and to directories;
// - glibc: the sources of Debian's glibc-source package, unpacked (the
//   package is installed by ./scripts/deps.sh --bench when missing);
// - one directory of 2,500 to 40,000 names "IMG_nnnnn.JPG", whose aliases
//   share their first characters, and one of 40,000 "fileNNNNN.dat".
// For each it prints both entry counts, the ratio (ours / find) for a tree
// DOS has listed before (its directories carry their records) and for a
// tree never listed, and for the large directories the time per entry,
// which should stay flat as the directory grows. Each DOS walk runs on a
// freshly booted machine; the host's own caches are warm for both sides.
#include <benchmark/benchmark.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "glibc_tree.h"
#include "platform/dos.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;

void make_machine_dirs(const fs::path& root) {
    fs::create_directories(root / "WINDOWS" / "SYSTEM");
    std::ofstream(root / "WINDOWS" / "WIN.INI") << "[windows]\r\n";
}

void make_synthetic(const fs::path& root) {
    constexpr int kTop = 20, kMiddle = 10, kLeaves = 10, kFilesPerLeaf = 25;
    char name[64];
    int serial = 0;
    for (int a = 0; a < kTop; ++a)
        for (int b = 0; b < kMiddle; ++b)
            for (int c = 0; c < kLeaves; ++c) {
                std::snprintf(name, sizeof name, "D%02d/S%02d/L%02d", a, b, c);
                fs::path dir = root / name;
                fs::create_directories(dir);
                for (int f = 0; f < kFilesPerLeaf; ++f, ++serial) {
                    if (f % 5 == 4) std::snprintf(name, sizeof name, "Long document %05d.txt", serial);
                    else std::snprintf(name, sizeof name, "file%04d.dat", f);
                    std::ofstream(dir / name) << std::string(static_cast<size_t>(serial % 97), 'x');
                }
                // Relative links: two to files beside them, and in one leaf
                // of ten a link to a sibling leaf (never to an ancestor).
                fs::create_symlink("file0000.dat", dir / "link0000.dat");
                fs::create_symlink("file0001.dat", dir / "Link to file 1.dat");
                if (c % 10 == 3) {
                    std::snprintf(name, sizeof name, "../L%02d", c + 1);
                    fs::create_symlink(name, dir / "NEXTLEAF");
                }
            }
}

bool make_glibc(const fs::path& root) { return vtl::bench::unpack_glibc_tree(root); }

void make_big_directory(const fs::path& root, int files, const char* format) {
    fs::create_directories(root / "BIG");
    char name[64];
    for (int i = 0; i < files; ++i) {
        std::snprintf(name, sizeof name, format, i);
        std::ofstream(root / "BIG" / name) << "x";
    }
}

struct Count {
    long entries = 0;
    unsigned long long bytes = 0;
};

void walk(const std::string& dir, Count& count) {
    find_t f;
    std::string pattern = dir + "\\*.*";
    for (unsigned r = _dos_findfirst(pattern.c_str(), _A_HIDDEN | _A_SYSTEM | _A_SUBDIR, &f); r == 0;
         r = _dos_findnext(&f)) {
        if (f.name[0] == '.') continue;
        ++count.entries;
        count.bytes += f.size + f.wr_date + f.wr_time + static_cast<unsigned char>(f.attrib);
        if (f.attrib & _A_SUBDIR) walk(dir + "\\" + f.name, count);
    }
}

double seconds_of(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes away what DOS left on the tree: the directories' records (and
// any attributes), and the machine's store of records.
void forget_listings(const fs::path& root, const fs::path& state) {
    std::error_code ec;
    auto strip = [](const fs::path& p) {
        lremovexattr(p.c_str(), "user.dos.directory");
        lremovexattr(p.c_str(), "user.dos.attrib");
    };
    strip(root);
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) strip(it->path());
    fs::remove_all(state, ec);
    fs::create_directories(state, ec);
}

long find_count(const fs::path& root) {
    std::string command = "find -L '" + root.string() + "' -mindepth 1 2>/dev/null | wc -l";
    FILE* p = popen(command.c_str(), "r");
    long n = -1;
    if (p) {
        if (std::fscanf(p, "%ld", &n) != 1) n = -1;
        pclose(p);
    }
    return n;
}

struct Result {
    std::string name;
    long ours_entries = 0, find_entries = 0;
    double never = 1e9, listed = 1e9, again = 1e9, find = 1e9;
    bool ok = false;
};

Result measure(const std::string& name, const fs::path& root, const fs::path& state) {
    Result r;
    r.name = name;
    vtl::host::MachineConfig config;
    config.drives.push_back({'C', root.string(), vtl::host::DriveType::Fixed});
    config.state_directory = state.string();
    std::string find_command = "find -L '" + root.string() + "' -printf '%s %T@ %p\\n' > /dev/null 2>&1";
    Count count;
    auto ours = [&] {
        count = Count{};
        walk("C:", count);
        benchmark::DoNotOptimize(count.bytes);
    };
    auto on_machine = [&](const std::function<void()>& run) {
        std::string error;
        if (!vtl::host::boot(config, &error)) {
            std::fprintf(stderr, "cannot boot: %s\n", error.c_str());
            return false;
        }
        run();
        vtl::host::shutdown();
        return true;
    };
    if (std::system(find_command.c_str()) < 0) return r;  // warms the host's caches
    for (int round = 0; round < kRounds; ++round) {
        forget_listings(root, state);
        if (!on_machine([&] { r.never = std::min(r.never, seconds_of(ours)); })) return r;
        if (!on_machine([&] {
                r.listed = std::min(r.listed, seconds_of(ours));
                r.again = std::min(r.again, seconds_of(ours));
            }))
            return r;
        r.find = std::min(r.find, seconds_of([&] {
            if (std::system(find_command.c_str()) < 0) std::fprintf(stderr, "find failed\n");
        }));
    }
    r.ours_entries = count.entries;
    r.find_entries = find_count(root);
    r.ok = true;
    return r;
}

}  // namespace

// An argument, when given, runs only the trees whose name contains it.
int main(int argc, char** argv) {
    std::string only = argc > 1 ? argv[1] : "";
    fs::path base = fs::temp_directory_path() / ("vtl-dos-find-" + std::to_string(getpid()));
    fs::path state = base / "state";
    fs::remove_all(base);
    std::vector<Result> results;
    auto run = [&](const std::string& name, const std::function<bool(const fs::path&)>& make) {
        if (name.find(only) == std::string::npos) return;
        fs::path root = base / "tree";
        fs::remove_all(root);
        make_machine_dirs(root);
        if (!make(root)) {
            std::fprintf(stderr, "bench: the %s tree could not be made\n", name.c_str());
            return;
        }
        // The new tree reaches the disk before anything is timed, so that
        // neither side meets its write-back.
        sync();
        results.push_back(measure(name, root, state));
        fs::remove_all(root);
    };
    run("synthetic tree with links", [](const fs::path& r) { return make_synthetic(r), true; });
    run("glibc-source tree", make_glibc);
    const int sizes[] = {2500, 5000, 10000, 20000, 40000};
    for (int n : sizes)
        run("one directory, " + std::to_string(n) + " IMG_nnnnn.JPG",
            [n](const fs::path& r) { return make_big_directory(r, n, "IMG_%05d.JPG"), true; });
    run("one directory, 40000 fileNNNNN.dat",
        [](const fs::path& r) { return make_big_directory(r, 40000, "file%05d.dat"), true; });
    fs::remove_all(base);

    std::printf("\nDOS find first/next against find -L -printf (ours / find; lower is better)\n");
    std::printf("%-40s %9s %9s %9s %9s %9s %9s %8s %8s\n", "tree", "entries", "find's", "never ms", "listed ms",
                "again ms", "find ms", "never", "listed");
    for (auto& r : results) {
        if (!r.ok) continue;
        std::printf("%-40s %9ld %9ld %9.1f %9.1f %9.1f %9.1f %8.2f %8.2f\n", r.name.c_str(), r.ours_entries,
                    r.find_entries, r.never * 1e3, r.listed * 1e3, r.again * 1e3, r.find * 1e3, r.never / r.find,
                    r.listed / r.find);
    }
    std::printf("goals: at most 1.5 once listed and 2 never listed on the glibc-source tree\n");
    std::printf("\nTime per entry in one directory of IMG_nnnnn.JPG (listed / never listed):\n");
    double first = 0;
    for (auto& r : results) {
        if (!r.ok || r.name.find("IMG_") == std::string::npos || r.ours_entries <= 0) continue;
        double per = r.listed * 1e9 / static_cast<double>(r.ours_entries);
        double per_never = r.never * 1e9 / static_cast<double>(r.ours_entries);
        if (first == 0) first = per;
        std::printf("  %6ld entries  %7.1f ns  %7.1f ns  (x%.2f of the smallest, listed)\n", r.ours_entries, per,
                    per_never, per / first);
    }
    std::printf("goal: within 25 %% from 2,500 to 40,000 entries\n");
    return 0;
}

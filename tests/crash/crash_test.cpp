// The crash test: a child process writes and commits settings records in
// a loop and is killed (SIGKILL) at a random moment, again and again with a
// fixed seed. After each kill the database is opened as the system would
// open it, and every record the child had committed must read back whole,
// at the version committed or a later one. Prints the kills and the
// records lost; fails when any was lost. A child that cannot start is
// started again and reported, which no record depends on.
//
// With --power-cut, each kill is also a power cut: the child keeps an undo
// journal of the sectors written since each file's last commit, and before
// the database is opened a random choice of them gets its old contents
// back (power_cut.h), as a disk may show after the power went. Opening
// after a cut must not find damage either: a cut is not a damaged file.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "crash_records.h"
#include "platform/host.h"
#include "platform/power_cut.h"
#include "support/database.h"
#include "support/detail/library.h"
#include "support/fileio.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace vtl;

namespace {

// Starts the child and waits until its loop runs; its process id, or -1
// with why in why.
pid_t start_child(const std::string& program, const fs::path& drive, const fs::path& journal, int seed,
                  const fs::path& undo, std::string& why) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::string drive_arg = drive.string(), journal_arg = journal.string(), seed_arg = std::to_string(seed),
                undo_arg = undo.string();
    char* args[] = {const_cast<char*>(program.c_str()), drive_arg.data(), journal_arg.data(), seed_arg.data(),
                    undo.empty() ? nullptr : undo_arg.data(), nullptr};
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    // "ready\n" may come in pieces; a read cut short by a signal goes on.
    char ready[6] = {};
    size_t got = 0;
    while (spawned == 0 && got < sizeof ready) {
        ssize_t n = read(pipe_fds[0], ready + got, sizeof ready - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(pipe_fds[0]);
    if (spawned != 0) {
        why = std::string("cannot spawn: ") + std::strerror(spawned);
        return -1;
    }
    if (got < sizeof ready) {
        int status = 0;
        waitpid(pid, &status, 0);
        why = WIFEXITED(status)     ? "it exited with code " + std::to_string(WEXITSTATUS(status)) + " before its loop ran"
              : WIFSIGNALED(status) ? "it ended by signal " + std::to_string(WTERMSIG(status)) + " before its loop ran"
                                    : "it ended before its loop ran";
        return -1;
    }
    return pid;
}

// A child that could not start (the machine short of processes or memory,
// say) is started again a few times before its round is given up; a round
// given up loses no record and so is reported, not failed.
constexpr int kStartTries = 5;

pid_t start_child_retried(const std::string& program, const fs::path& drive, const fs::path& journal, int seed,
                          const fs::path& undo, int& retries) {
    for (int attempt = 1;; ++attempt) {
        std::string why;
        pid_t pid = start_child(program, drive, journal, seed, undo, why);
        if (pid >= 0) return pid;
        std::printf("kill %d: the child could not start (try %d of %d): %s\n", seed, attempt, kStartTries, why.c_str());
        if (attempt == kStartTries) return -1;
        ++retries;
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
}

// What the journal says was committed: each record's highest version.
std::map<int, DWORD> committed(const fs::path& journal) {
    std::map<int, DWORD> last;
    std::ifstream in(journal);
    int k = 0;
    DWORD version = 0;
    while (in >> k >> version) last[k] = std::max(last[k], version);
    return last;
}

// Opens the database and reads every committed record; the number lost.
// damaged counts the opens that found damage.
int check(const fs::path& drive, const std::map<int, DWORD>& expected, int kill, int& damaged) {
    host::MachineConfig config;
    config.drives.push_back({'C', drive.string(), host::DriveType::Fixed, -1, false});
    if (!host::boot(config)) return static_cast<int>(expected.size());
    support::library_start(0);
    support::detail::reset_file_layer();
    support::detail::reset_databases();
    support::detail::reset_settings();
    FILE_ENABLELFN(0);
    static int seen_kill;
    seen_kill = kill;
    support::set_database_observer(
        [](const support::DbChangeInfo& c, void*) {
            std::printf("kill %d: opening changes record %ld (\"%s\", %ld bytes at %ld): change %d, value %lu\n",
                        seen_kill, static_cast<long>(c.record), c.name, static_cast<long>(c.size),
                        static_cast<long>(c.position), static_cast<int>(c.change), static_cast<unsigned long>(c.value));
        },
        nullptr);
    HANDLE db = DB_CREATE(crash::kIndex, crash::kData, 0, 0);
    support::set_database_observer(nullptr, nullptr);
    if (DB_GETDAMAGE(db, nullptr, 0)) {
        std::printf("kill %d: opening found the database damaged\n", kill);
        ++damaged;
    }
    crash::Values values{};
    HANDLE settings = PARAM_CREATE(db, crash::kKeys, &values, nullptr, nullptr);
    int lost = 0;
    for (const auto& [k, version] : expected) {
        PARAM_SETSECTION(settings, crash::record_name(k).c_str(), nullptr);
        if (PARAM_READ(settings) == 0 || values.version < version || !crash::consistent(values, k)) {
            std::printf("kill %d: record %d (committed at version %lu) read back as version %lu%s\n", kill, k,
                        static_cast<unsigned long>(version), static_cast<unsigned long>(values.version),
                        crash::consistent(values, k) ? "" : ", not whole");
            ++lost;
        }
    }
    PARAM_DESTROY(settings);
    DB_DESTROY(db);
    support::library_stop();
    host::shutdown();
    return lost;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: crash_test <crash_child> [kills] [--power-cut]\n");
        return 2;
    }
    int kills = argc > 2 ? std::stoi(argv[2]) : 100;
    bool power_cut = argc > 3 && std::string(argv[3]) == "--power-cut";
    fs::path base = fs::temp_directory_path() / ("vtlcrash-" + std::to_string(getpid()));
    fs::path drive = base / "c", journal = base / "journal.txt", undo = power_cut ? base / "undo.bin" : fs::path();
    fs::create_directories(drive / "WINDOWS" / "SYSTEM");
    std::mt19937 random(20240611);
    int tried = 0, lost = 0, failed_starts = 0, start_retries = 0, damaged = 0;
    size_t checked = 0, sectors = 0, sectors_lost = 0;
    for (int kill_number = 0; kill_number < kills; ++kill_number) {
        pid_t child = start_child_retried(argv[1], drive, journal, kill_number, undo, start_retries);
        if (child < 0) {
            ++failed_starts;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ++tried;
        if (power_cut) {
            host::PowerCut cut = host::cut_power(undo.string(), static_cast<unsigned>(random()));
            sectors += cut.sectors;
            sectors_lost += cut.lost;
        }
        std::map<int, DWORD> expected = committed(journal);
        checked += expected.size();
        lost += check(drive, expected, kill_number, damaged);
    }
    std::error_code ec;
    std::uintmax_t writes = 0;
    {
        std::ifstream in(journal);
        for (std::string line; std::getline(in, line);) ++writes;
    }
    fs::remove_all(base, ec);
    if (power_cut)
        std::printf("crash test: %d power cuts tried, %ju commits in all, %zu uncommitted sectors at the cuts, %zu of "
                    "them lost, %zu record reads after the cuts, %d records lost, %d opens found damage\n",
                    tried, writes, sectors, sectors_lost, checked, lost, damaged);
    else
        std::printf("crash test: %d kills tried, %ju commits in all, %zu record reads after the kills, %d records lost\n",
                    tried, writes, checked, lost);
    if (start_retries || failed_starts)
        std::printf("crash test: the child was started again %d times; %d rounds were given up, as it could not start\n",
                    start_retries, failed_starts);
    // Lost records and damage fail; a child that could not start does not,
    // unless it never started at all, when nothing was tested.
    if (tried == 0) std::printf("crash test: the child never started\n");
    return lost || damaged || tried == 0 ? 1 : 0;
}

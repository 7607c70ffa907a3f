// The child of the crash test: boots a machine over the host directory it
// is given and writes and commits settings records in a loop until it is
// killed, closing and opening the database now and then (which compacts
// it). After each record's commit it appends "record version" to the
// journal, so that the parent knows what had been committed before the
// kill. It says "ready" on its standard output once the loop runs.
//
// Given an undo journal as well, the drive flushes its commits and the DOS
// layer keeps the journal of what a power cut could lose; without one the
// drive does not flush (a killed program loses nothing the host has).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "crash_records.h"
#include "platform/host.h"
#include "platform/power_cut.h"
#include "support/database.h"
#include "support/detail/library.h"
#include "support/fileio.h"

using namespace vtl;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: crash_child <drive directory> <journal> <seed> [<undo journal>]\n");
        return 2;
    }
    bool power_cut = argc > 4;
    host::MachineConfig config;
    config.drives.push_back({'C', argv[1], host::DriveType::Fixed, -1, power_cut});
    if (!host::boot(config)) return 3;
    if (power_cut && !host::keep_undo_journal(argv[4])) return 6;
    support::library_start(0);
    support::detail::reset_file_layer();
    support::detail::reset_databases();
    support::detail::reset_settings();
    FILE_ENABLELFN(0);

    // Versions go on from what earlier children committed.
    std::map<int, DWORD> last;
    std::ifstream in(argv[2]);
    int k = 0;
    DWORD version = 0;
    while (in >> k >> version) last[k] = std::max(last[k], version);
    int journal = open(argv[2], O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (journal < 0) return 4;

    std::mt19937 random(static_cast<unsigned>(std::stoul(argv[3])));
    HANDLE db = DB_CREATE(crash::kIndex, crash::kData, 0, 0);
    crash::Values values{};
    HANDLE settings = PARAM_CREATE(db, crash::kKeys, &values, nullptr, nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    for (long step = 1;; ++step) {
        k = static_cast<int>(random() % crash::kRecordCount);
        version = last[k] + 1;
        PARAM_SETSECTION(settings, crash::record_name(k).c_str(), nullptr);
        crash::fill(values, k, version);
        if (PARAM_WRITE(settings)) {
            last[k] = version;
            std::string line = std::to_string(k) + " " + std::to_string(version) + "\n";
            if (write(journal, line.data(), line.size()) < 0) return 5;
        }
        if (step % 40 == 0) {
            DB_DESTROY(db);
            db = DB_CREATE(crash::kIndex, crash::kData, 0, 0);
            PARAM_SETDB(settings, db);
        }
    }
}

// What the benchmarks share: a machine over a temporary drive C:, and a
// reporter that keeps each run's time so that a benchmark can print its
// ratios against a peer after the runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/host.h"

namespace vtl::bench {

class BenchMachine {
public:
    // Drive C: flushes its commits unless told not to; with a scratch
    // drive, D: is a folder of C: whose commits are not flushed (flush=no).
    // adjust, when given, changes the configuration before the boot.
    explicit BenchMachine(const std::string& name, bool scratch_drive = false, bool flush_c = true,
                          const std::function<void(host::MachineConfig&)>& adjust = nullptr)
        : drive_(std::filesystem::temp_directory_path() / ("vtlbench-" + name)) {
        std::filesystem::create_directories(drive_ / "WINDOWS" / "SYSTEM");
        host::MachineConfig config;
        // The machine's own state (the short names a directory's extended
        // attribute cannot hold) beside the drive, as a machine file's
        // folder would keep it.
        std::filesystem::create_directories(state_folder());
        config.state_directory = state_folder().string();
        config.drives.push_back({'C', drive_.string(), host::DriveType::Fixed, -1, flush_c});
        if (scratch_drive) {
            std::filesystem::create_directories(drive_ / "SCRATCH");
            config.drives.push_back({'D', (drive_ / "SCRATCH").string(), host::DriveType::Fixed, -1, false});
        }
        if (adjust) adjust(config);
        std::string error;
        ok_ = host::boot(config, &error);
        if (!ok_) std::fprintf(stderr, "bench: %s\n", error.c_str());
    }
    ~BenchMachine() {
        if (ok_) host::shutdown();
        std::error_code ec;
        std::filesystem::remove_all(drive_, ec);
        std::filesystem::remove_all(state_folder(), ec);
    }
    BenchMachine(const BenchMachine&) = delete;
    BenchMachine& operator=(const BenchMachine&) = delete;
    bool ok() const { return ok_; }
    const std::filesystem::path& drive() const { return drive_; }

private:
    std::filesystem::path state_folder() const { return drive_.string() + "-state"; }

    std::filesystem::path drive_;
    bool ok_ = false;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace vtl::bench

// The machine the database and settings fuzz targets share: booted once
// over a temporary drive C: with the support library started, and helpers
// that put the bytes of an input into files of that drive.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/host.h"
#include "support/database.h"
#include "support/detail/library.h"
#include "support/fileio.h"
#include "support/settings.h"

namespace vtl::fuzz {

class DatabaseMachine {
public:
    static DatabaseMachine& get() {
        static DatabaseMachine machine;
        return machine;
    }
    // Writes a host file of drive C:.
    void write(const std::string& name, const uint8_t* data, size_t size) const {
        std::ofstream(drive_ / name, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                              static_cast<std::streamsize>(size));
    }
    void remove(const std::string& name) const {
        std::error_code ec;
        std::filesystem::remove(drive_ / name, ec);
    }
    std::uintmax_t size_of(const std::string& name) const {
        std::error_code ec;
        std::uintmax_t n = std::filesystem::file_size(drive_ / name, ec);
        return ec ? 0 : n;
    }
    // Every file and folder but the machine's own (the copies a damaged
    // pair leaves included).
    void clear() const {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(drive_))
            if (e.path().filename() != "WINDOWS") std::filesystem::remove_all(e.path(), ec);
    }

private:
    DatabaseMachine() : drive_(std::filesystem::temp_directory_path() / ("vtlfuzz-db-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(drive_ / "WINDOWS" / "SYSTEM");
        host::MachineConfig config;
        config.drives.push_back({'C', drive_.string(), host::DriveType::Fixed, -1, false});
        std::string error;
        if (!host::boot(config, &error)) std::abort();
        support::library_start(0);
        support::detail::reset_file_layer();
        support::detail::reset_databases();
        support::detail::reset_settings();
        FILE_ENABLELFN(0);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(get().drive_, ec);
        });
    }
    std::filesystem::path drive_;
};

}  // namespace vtl::fuzz

// What the benchmarks of Vantrel's core share: its modules and the editor
// installed on the machine's drive C:, settings databases written as the
// core stores them, and the core started on one of them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/vtllib.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "support/database.h"
#include "support/fileio.h"

namespace vtl::bench {

template <typename F>
F library_export(const char* module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(GetModuleHandle(module), name));
}

// A settings record in its stored form.
class Record {
public:
    Record& list(unsigned id, const std::vector<std::string>& items) {
        std::vector<std::uint8_t> d;
        put16(d, static_cast<unsigned>(items.size()));
        for (const auto& item : items) {
            put16(d, static_cast<unsigned>(item.size()));
            d.insert(d.end(), item.begin(), item.end());
        }
        return entry(id, 5, d);
    }
    Record& text(unsigned id, const std::string& value) {
        std::vector<std::uint8_t> d;
        put16(d, static_cast<unsigned>(value.size()));
        d.insert(d.end(), value.begin(), value.end());
        return entry(id, 4, d);
    }
    Record& flag(unsigned id, unsigned value) {
        std::vector<std::uint8_t> d;
        put16(d, value);
        return entry(id, 0, d);
    }
    Record& number(unsigned id, unsigned value) {
        std::vector<std::uint8_t> d;
        put16(d, value);
        return entry(id, 2, d);
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> b;
        put16(b, 0x8000 | count_);
        b.insert(b.end(), body_.begin(), body_.end());
        return b;
    }

private:
    static void put16(std::vector<std::uint8_t>& b, unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    Record& entry(unsigned id, unsigned type, const std::vector<std::uint8_t>& d) {
        std::uint32_t size = static_cast<std::uint32_t>(d.size());
        put16(body_, size & 0xFFFF);
        put16(body_, size >> 16);
        put16(body_, id);
        put16(body_, type);
        body_.insert(body_.end(), d.begin(), d.end());
        ++count_;
        return *this;
    }
    unsigned count_ = 0;
    std::vector<std::uint8_t> body_;
};

// The i-th application of a generated database: its module name and the
// name of the file list of its own.
struct GeneratedApplication {
    std::string module, list;
};
inline GeneratedApplication generated_application(int i) {
    char module[16], list[24];
    std::snprintf(module, sizeof module, "APPL%04d", i);
    std::snprintf(list, sizeof list, "Application %04d", i);
    return {module, list};
}
// The global lists of applications and of named lists hold 400 items
// each; one place stays free for the editor's list, so the applications
// after these exist only in their own records.
inline constexpr int kListedApplications = 399;

// A new settings database (VTLDB.IDX and VTLDB.DB in a DOS directory)
// written through VTLLIBS, which must be loaded.
class DatabaseWriter {
public:
    explicit DatabaseWriter(const std::string& dir) {
        create_ = library_export<decltype(create_)>("VTLLIBS", "DB_CREATE");
        alloc_ = library_export<decltype(alloc_)>("VTLLIBS", "DB_ALLOC");
        get_file_ = library_export<decltype(get_file_)>("VTLLIBS", "DB_GETDBFILE");
        release_file_ = library_export<decltype(release_file_)>("VTLLIBS", "DB_RELEASEDBFILE");
        commit_ = library_export<decltype(commit_)>("VTLLIBS", "DB_COMMIT");
        destroy_ = library_export<decltype(destroy_)>("VTLLIBS", "DB_DESTROY");
        seek_ = library_export<decltype(seek_)>("VTLLIBS", "FILE_SEEK");
        write_ = library_export<decltype(write_)>("VTLLIBS", "FILE_WRITE");
        if (!create_ || !alloc_ || !get_file_ || !release_file_ || !commit_ || !destroy_ || !seek_ || !write_) return;
        _dos_mkdir(dir.c_str());
        db_ = create_((dir + "\\VTLDB.IDX").c_str(), (dir + "\\VTLDB.DB").c_str(), 0, 0);
        ok_ = db_ != 0;
    }
    ~DatabaseWriter() {
        if (!db_) return;
        commit_(db_);
        destroy_(db_);
    }
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    bool store(const std::string& name, const Record& record) {
        if (!ok_) return false;
        std::vector<std::uint8_t> bytes = record.bytes();
        LONG at = alloc_(db_, name.c_str(), static_cast<LONG>(bytes.size()));
        if (at < 0) return ok_ = false;
        HANDLE file = get_file_(db_);
        seek_(file, at, 0);
        write_(file, bytes.data(), static_cast<UINT>(bytes.size()));
        release_file_(db_);
        return true;
    }
    // True when the database was created and every record stored.
    bool ok() const { return ok_; }

private:
    decltype(&DB_CREATE) create_ = nullptr;
    decltype(&DB_ALLOC) alloc_ = nullptr;
    decltype(&DB_GETDBFILE) get_file_ = nullptr;
    decltype(&DB_RELEASEDBFILE) release_file_ = nullptr;
    decltype(&DB_COMMIT) commit_ = nullptr;
    decltype(&DB_DESTROY) destroy_ = nullptr;
    decltype(&FILE_SEEK) seek_ = nullptr;
    decltype(&FILE_WRITE) write_ = nullptr;
    HANDLE db_ = 0;
    bool ok_ = false;
};

// Vantrel's modules in C:\VTL (VTLLIB loaded), the editor in C:\WINDOWS,
// and C:\DOCS with files FILE0000.TXT and on. False when a module is
// missing or does not load.
inline bool install_vantrel_and_editor(const std::filesystem::path& drive, int documents) {
    namespace fs = std::filesystem;
    const char* const modules[] = {"VTLLIBS.DLL", "VTLLFN.DLL", "VTLCTRL.DLL", "VTLQDC.DLL", "VTLLIB.DLL"};
    std::error_code ec;
    fs::create_directories(drive / "VTL");
    for (const char* m : modules)
        if (!fs::copy_file(fs::path(VTL_MODULE_DIR) / m, drive / "VTL" / m, fs::copy_options::overwrite_existing, ec))
            return false;
    fs::create_directories(drive / "WINDOWS");
    if (!fs::copy_file(fs::path(VTL_MODULE_DIR) / "EDITOR.EXE", drive / "WINDOWS" / "EDITOR.EXE",
                       fs::copy_options::overwrite_existing, ec))
        return false;
    fs::create_directories(drive / "DOCS");
    for (int i = 0; i < documents; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "FILE%04d.TXT", i);
        std::ofstream(drive / "DOCS" / name) << "Line one of a document.\r\n";
    }
    return LoadLibrary("C:\\VTL\\VTLLIB.DLL") > 32;
}

// The core started (VTL_INIT) on one data directory at a time.
class CoreRunner {
public:
    bool load() {
        init_ = library_export<decltype(init_)>("VTLLIB", "VTL_INIT");
        uninit_ = library_export<decltype(uninit_)>("VTLLIB", "VTL_UNINIT");
        enable_ = library_export<decltype(enable_)>("VTLLIB", "VTL_ENABLE");
        owner_ = CreateWindow("static", "Vantrel", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        return init_ && uninit_ && enable_ && owner_;
    }
    void use(const std::string& dir) {
        if (started_ == dir) return;
        stop();
        init_(owner_, dir.c_str(), 1);
        started_ = dir;
    }
    void stop() {
        if (!started_.empty()) uninit_();
        started_.clear();
    }
    void enable(bool on) { enable_(on ? 1 : 0); }

private:
    decltype(&VTL_INIT) init_ = nullptr;
    decltype(&VTL_UNINIT) uninit_ = nullptr;
    decltype(&VTL_ENABLE) enable_ = nullptr;
    HWND owner_ = 0;
    std::string started_;
};

}  // namespace vtl::bench

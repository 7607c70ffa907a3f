#include "dos/directory_records.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "dos/xattr_store.h"
#include "kernel/component.h"
#include "kernel/machine.h"

namespace vtl::platform::dos {
namespace {

// The store file: "DOSNAMES", a 16-bit version (1), then entries of a
// 32-bit length and the directory's path relative to the drive's root
// ('/' between names, empty for the root), a 32-bit length and the record
// in the attribute's layout. A later entry of a directory replaces an
// earlier one; an empty record says that the directory's record is in its
// attribute again (or gone). All numbers are little-endian.
constexpr char kMagic[] = "DOSNAMES";
constexpr size_t kMagicSize = 8;
constexpr unsigned kVersion = 1;
constexpr size_t kHeaderSize = kMagicSize + 2;

struct Store {
    bool loaded = false;
    bool usable = false;  // a state folder is named and its file is ours to write
    std::string file;
    std::string root;  // the drive's host directory
    std::map<std::string, std::string> records;  // relative path -> record
    size_t file_bytes = 0;
    size_t live_bytes = 0;
};

std::map<char, Store> g_stores;
bool g_reported = false;

void reset() {
    g_stores.clear();
    g_reported = false;
}

const ComponentRegistration g_registration(kOrderDos, "dos directory record stores", reset, reset);

void put_number(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool get_number(const std::string& in, size_t& at, std::uint32_t& v) {
    if (in.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return true;
}

std::string header() {
    std::string h(kMagic, kMagicSize);
    h.push_back(static_cast<char>(kVersion & 0xFF));
    h.push_back(static_cast<char>(kVersion >> 8));
    return h;
}

std::string entry(const std::string& rel, const std::string& record) {
    std::string out;
    put_number(out, static_cast<std::uint32_t>(rel.size()));
    out += rel;
    put_number(out, static_cast<std::uint32_t>(record.size()));
    out += record;
    return out;
}

size_t entry_size(const std::string& rel, const std::string& record) { return 8 + rel.size() + record.size(); }

void load(Store& s) {
    std::ifstream in(s.file, std::ios::binary);
    if (!in) {
        s.usable = true;  // made on the first write
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string bytes = buffer.str();
    s.file_bytes = bytes.size();
    if (bytes.size() < kHeaderSize || bytes.compare(0, kMagicSize, kMagic, kMagicSize) != 0 ||
        (static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8) != kVersion) {
        // Not a store this machine can read: it is left alone.
        std::fprintf(stderr, "machine: %s is not a store of short names this machine reads; it is left as it is\n",
                     s.file.c_str());
        return;
    }
    s.usable = true;
    size_t at = kHeaderSize;
    for (;;) {
        std::uint32_t n = 0, m = 0;
        if (!get_number(bytes, at, n) || bytes.size() - at < n) break;
        std::string rel = bytes.substr(at, n);
        at += n;
        if (!get_number(bytes, at, m) || bytes.size() - at < m) break;  // an entry cut short is not there
        if (m == 0) s.records.erase(rel);
        else s.records[rel] = bytes.substr(at, m);
        at += m;
    }
    for (auto& [rel, record] : s.records) s.live_bytes += entry_size(rel, record);
}

Store& store_of(const Drive& drive) {
    Store& s = g_stores[drive.letter];
    if (s.loaded) return s;
    s.loaded = true;
    const std::string& folder = machine_config().state_directory;
    if (folder.empty() || !drive_root(drive, s.root)) return s;
    s.file = record_store_path(folder, drive.letter);
    load(s);
    return s;
}

bool relative_path(const Store& s, const std::string& host_dir, std::string& rel) {
    if (s.root.empty() || !path_within(s.root, host_dir)) return false;
    rel = host_dir.size() > s.root.size() ? host_dir.substr(s.root.size() + 1) : std::string{};
    return true;
}

// Writes the live records afresh under a temporary name that then takes
// the store's.
bool rewrite(Store& s) {
    std::string bytes = header();
    for (auto& [rel, record] : s.records) bytes += entry(rel, record);
    std::string temp = s.file + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
    }
    if (std::rename(temp.c_str(), s.file.c_str()) != 0) return false;
    s.file_bytes = bytes.size();
    return true;
}

// Keeps a record in the store (an empty one removes it); false when the
// store cannot take it.
bool keep(Store& s, const std::string& rel, const std::string& record) {
    if (!s.usable) return false;
    auto it = s.records.find(rel);
    if (it != s.records.end()) {
        if (it->second == record) return true;
        s.live_bytes -= entry_size(rel, it->second);
    } else if (record.empty()) {
        return true;
    }
    if (record.empty()) s.records.erase(rel);
    else s.live_bytes += entry_size(rel, s.records[rel] = record);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(s.file).parent_path(), ec);
    // The store grows by appending; it is written afresh when most of it is
    // old entries.
    if (s.file_bytes > 2 * (s.live_bytes + kHeaderSize) + 65536) return rewrite(s);
    std::ofstream out(s.file, std::ios::binary | std::ios::app);
    if (!out) return false;
    std::string bytes = s.file_bytes == 0 ? header() : std::string{};
    bytes += entry(rel, record);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
    s.file_bytes += bytes.size();
    return true;
}

void report_unkept(const std::string& host_dir) {
    if (g_reported) return;
    g_reported = true;
    std::fprintf(stderr,
                 "machine: the short names of %s fit neither its extended attribute nor a store in the machine's "
                 "state folder; they may change when the machine starts again\n",
                 host_dir.c_str());
}

}  // namespace

std::string record_store_path(const std::string& state_directory, char drive_letter) {
    return state_directory + "/dos-names-" + static_cast<char>(drive_letter | 0x20) + ".dat";
}

bool read_directory_record(const Drive& drive, const std::string& host_dir, std::string& bytes, int dir_fd) {
    Store& s = store_of(drive);
    std::string rel;
    if (relative_path(s, host_dir, rel)) {
        auto it = s.records.find(rel);
        if (it != s.records.end()) {
            bytes = it->second;
            return true;
        }
    }
    HostFile file(host_dir);
    if (dir_fd >= 0) {
        file.dir_fd = dir_fd;
        file.name = ".";
    }
    return xattr_read(file, kDirectoryXattr, bytes);
}

void write_directory_record(const Drive& drive, const std::string& host_dir, const std::string& bytes, int dir_fd) {
    if (drive_read_only(drive)) return;
    XattrWrite written = dir_fd >= 0 ? xattr_write_at(dir_fd, host_dir, kDirectoryXattr, bytes)
                                     : xattr_write(host_dir, kDirectoryXattr, bytes);
    Store& s = store_of(drive);
    std::string rel;
    bool on_drive = relative_path(s, host_dir, rel);
    if (written == XattrWrite::Done) {
        if (on_drive && s.records.count(rel)) keep(s, rel, {});
        return;
    }
    if (!on_drive || !keep(s, rel, bytes)) report_unkept(host_dir);
}

void move_stored_records(const std::string& from, const std::string& to) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const Drive* d = find_drive(letter);
        if (!d) continue;
        Store& s = store_of(*d);
        std::string rel_from, rel_to;
        if (!relative_path(s, from, rel_from) || !relative_path(s, to, rel_to)) continue;
        std::vector<std::pair<std::string, std::string>> moved;
        for (auto& [rel, record] : s.records)
            if (rel == rel_from || (rel.size() > rel_from.size() && rel.compare(0, rel_from.size(), rel_from) == 0 &&
                                    (rel_from.empty() || rel[rel_from.size()] == '/')))
                moved.emplace_back(rel, record);
        for (auto& [rel, record] : moved) {
            keep(s, rel, {});
            keep(s, rel_to + rel.substr(rel_from.size()), record);
        }
    }
}

void drop_stored_records(const std::string& host_dir) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const Drive* d = find_drive(letter);
        if (!d) continue;
        Store& s = store_of(*d);
        std::string rel;
        if (relative_path(s, host_dir, rel) && s.records.count(rel)) keep(s, rel, {});
    }
}

}  // namespace vtl::platform::dos

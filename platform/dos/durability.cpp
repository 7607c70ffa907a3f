// The commit service, the flushing of directories, and the undo journal of
// power-cut tests.
#include "dos/durability.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "platform/dos.h"
#include "platform/power_cut.h"

namespace vtl::platform::dos {
namespace {

constexpr off_t kSector = 512;

// Directories whose names changed since they were last flushed.
std::set<std::string> g_changed_directories;

// ---- The undo journal. Records: a kind byte, a path (32-bit length and
// bytes), then by kind: 'L' the file's length before its first change
// since its last commit (64 bits); 'S' a sector number (64 bits) and its
// old bytes (32-bit count, at most 512, and the bytes); 'C' nothing (the
// file was committed); 'R' the new path; 'D' nothing (deleted).
struct Pending {
    bool length_noted = false;
    std::set<std::uint64_t> sectors;
};

struct Journal {
    int fd = -1;
    std::map<std::string, Pending> pending;
};

Journal g_journal;

void put(std::vector<char>& out, const void* p, size_t n) {
    out.insert(out.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
}

void put_path(std::vector<char>& out, char kind, const std::string& path) {
    out.push_back(kind);
    auto n = static_cast<std::uint32_t>(path.size());
    put(out, &n, sizeof n);
    put(out, path.data(), path.size());
}

// One record reaches the journal in one write, before the change it undoes.
void append(const std::vector<char>& record) {
    size_t done = 0;
    while (done < record.size()) {
        ssize_t n = write(g_journal.fd, record.data() + done, record.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

off_t length_of(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 ? st.st_size : 0;
}

// Journals the old bytes of sectors first to last of the file, and its
// length when this is its first change since its last commit.
void journal_sectors(int fd, const std::string& host, std::uint64_t first, std::uint64_t last) {
    Pending& p = g_journal.pending[host];
    if (!p.length_noted) {
        std::vector<char> record;
        put_path(record, 'L', host);
        auto length = static_cast<std::uint64_t>(length_of(fd));
        put(record, &length, sizeof length);
        append(record);
        p.length_noted = true;
    }
    for (std::uint64_t s = first; s <= last; ++s) {
        if (!p.sectors.insert(s).second) continue;
        char old[kSector];
        ssize_t got = pread(fd, old, kSector, static_cast<off_t>(s) * kSector);
        auto n = static_cast<std::uint32_t>(got > 0 ? got : 0);
        std::vector<char> record;
        put_path(record, 'S', host);
        put(record, &s, sizeof s);
        put(record, &n, sizeof n);
        put(record, old, n);
        append(record);
    }
}

void flush_directory(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::string parent_of(const std::string& host) {
    size_t slash = host.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
}

}  // namespace

void before_write(const OpenHostFile& f, off_t offset, size_t count) {
    if (g_journal.fd < 0 || count == 0) return;
    journal_sectors(f.fd, f.host, static_cast<std::uint64_t>(offset / kSector),
                    static_cast<std::uint64_t>((offset + static_cast<off_t>(count) - 1) / kSector));
}

void before_resize(int fd, const std::string& host, off_t length) {
    if (g_journal.fd < 0) return;
    off_t now = length_of(fd);
    if (now == length) return;
    off_t low = std::min(now, length), high = std::max(now, length);
    journal_sectors(fd, host, static_cast<std::uint64_t>(low / kSector), static_cast<std::uint64_t>((high - 1) / kSector));
}

void directory_changed(const std::string& host_dir) { g_changed_directories.insert(host_dir); }

void file_renamed(const std::string& from, const std::string& to) {
    if (g_journal.fd < 0) return;
    auto it = g_journal.pending.find(from);
    if (it == g_journal.pending.end()) return;
    std::vector<char> record;
    put_path(record, 'R', from);
    auto n = static_cast<std::uint32_t>(to.size());
    put(record, &n, sizeof n);
    put(record, to.data(), to.size());
    append(record);
    g_journal.pending[to] = std::move(it->second);
    g_journal.pending.erase(from);
}

void file_deleted(const std::string& host) {
    if (g_journal.fd < 0 || !g_journal.pending.erase(host)) return;
    std::vector<char> record;
    put_path(record, 'D', host);
    append(record);
}

unsigned commit_open_file(const OpenHostFile& f) {
    bool flush = f.drive && f.drive->flush;
    // The data and what finding it needs (the length) reach the disk; the
    // modification time, which the data does not need, follows with the
    // host's own write-back, which spares a journal commit per call.
    if (flush && fdatasync(f.fd) != 0) return ERROR_ACCESS_DENIED;
    std::string dir = parent_of(f.host);
    if (g_changed_directories.erase(dir) && flush) flush_directory(dir);
    if (g_journal.fd >= 0 && g_journal.pending.erase(f.host)) {
        std::vector<char> record;
        put_path(record, 'C', f.host);
        append(record);
    }
    return 0;
}

}  // namespace vtl::platform::dos

namespace vtl::host {

using vtl::platform::dos::g_journal;

bool keep_undo_journal(const std::string& journal) {
    if (g_journal.fd >= 0) close(g_journal.fd);
    g_journal.fd = -1;
    g_journal.pending.clear();
    if (journal.empty()) return true;
    g_journal.fd = open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return g_journal.fd >= 0;
}

namespace {

struct Undo {
    bool has_length = false;
    std::uint64_t length = 0;
    std::map<std::uint64_t, std::string> sectors;  // the first old bytes of each
};

struct Reader {
    const std::vector<char>& bytes;
    size_t at = 0;
    bool take(void* out, size_t n) {
        if (bytes.size() - at < n) return false;
        std::memcpy(out, bytes.data() + at, n);
        at += n;
        return true;
    }
    bool take_string(std::string& out) {
        std::uint32_t n = 0;
        if (!take(&n, sizeof n) || bytes.size() - at < n) return false;
        out.assign(bytes.data() + at, n);
        at += n;
        return true;
    }
};

std::map<std::string, Undo> read_journal(const std::string& journal) {
    std::ifstream in(journal, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, Undo> undo;
    Reader r{bytes};
    for (;;) {
        char kind = 0;
        std::string path;
        if (!r.take(&kind, 1) || !r.take_string(path)) break;
        if (kind == 'L') {
            std::uint64_t length = 0;
            if (!r.take(&length, sizeof length)) break;
            Undo& u = undo[path];
            if (!u.has_length) u = Undo{true, length, {}};
        } else if (kind == 'S') {
            std::uint64_t sector = 0;
            std::string old;
            if (!r.take(&sector, sizeof sector) || !r.take_string(old)) break;
            undo[path].sectors.emplace(sector, old);
        } else if (kind == 'C' || kind == 'D') {
            undo.erase(path);
        } else if (kind == 'R') {
            std::string to;
            if (!r.take_string(to)) break;
            auto it = undo.find(path);
            if (it != undo.end()) {
                undo[to] = std::move(it->second);
                undo.erase(path);
            }
        } else {
            break;
        }
    }
    return undo;
}

}  // namespace

PowerCut cut_power(const std::string& journal, unsigned seed) {
    PowerCut result;
    std::mt19937 random(seed);
    const off_t sector_bytes = 512;
    for (auto& [path, u] : read_journal(journal)) {
        int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        ++result.files;
        struct stat st;
        off_t now = fstat(fd, &st) == 0 ? st.st_size : 0;
        bool length_kept = !u.has_length || (random() & 1);
        off_t final_length = length_kept ? now : static_cast<off_t>(u.length);
        if (ftruncate(fd, final_length) != 0) {
            close(fd);
            continue;
        }
        for (auto& [sector, old] : u.sectors) {
            ++result.sectors;
            off_t start = static_cast<off_t>(sector) * sector_bytes;
            // Bytes the file no longer had are the old ones whatever else.
            bool forced = final_length > now && start + sector_bytes > now && start < final_length;
            if (!forced && !(random() & 1)) continue;
            ++result.lost;
            if (start >= final_length) continue;
            std::string bytes = old;
            bytes.resize(static_cast<size_t>(sector_bytes), '\0');
            size_t n = static_cast<size_t>(std::min(sector_bytes, final_length - start));
            if (pwrite(fd, bytes.data(), n, start) != static_cast<ssize_t>(n)) break;
        }
        close(fd);
    }
    unlink(journal.c_str());
    return result;
}

}  // namespace vtl::host

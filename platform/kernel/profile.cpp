// The profile functions: WIN.INI and private INI files.
//
// A private file named without a drive or directory lives in the Windows
// directory, as on Windows 3.1. Files are kept parsed in a cache; before
// each use the cache compares the host file's modification time and size,
// and for a file changed in the last two seconds (when a second change
// could hide behind the same time stamp) its bytes, so that a change made
// on the host or by another machine is seen. Every write goes to the disk
// at once, in place, so the file keeps its identity on the host.
//
// Behaviour as on Windows 3.1:
// - a null key lists the keys of the section, each ended by a null, with
//   one more null at the end; a list that does not fit is cut and ends
//   with two nulls, and the function returns size - 2;
// - a null section lists nothing on Windows 3.1 (the result is 0 and an
//   empty list); machines configured as Windows 95 or NT list the sections;
// - GetProfileInt returns the default when the key does not exist, else the
//   number its value starts with, 0 when it starts with no digit (so also
//   for a negative value);
// - writing a null value deletes the key, a null key deletes the section;
//   deleting what does not exist succeeds and leaves the file alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>

#include "dos/hostpath.h"
#include "kernel/component.h"
#include "kernel/ini_file.h"
#include "kernel/machine.h"

namespace {

namespace dos = vtl::platform::dos;
using vtl::platform::IniFile;

constexpr time_t kRecentChange = 2;  // seconds

struct CachedFile {
    bool exists = false;
    std::string host_path;
    struct timespec time {};
    off_t size = 0;
    bool recent = false;  // changed so recently that the time stamp alone may not tell
    std::string bytes;    // as last read or written
    IniFile ini;
};

using Cache = std::map<std::string, CachedFile>;  // by full DOS path
std::unique_ptr<Cache> g_cache;

vtl::platform::ComponentRegistration g_registration(
    vtl::platform::kOrderProfiles, "profiles", [] { g_cache = std::make_unique<Cache>(); },
    [] { g_cache.reset(); });

// Profiles are read and written through the drive's opener only.
bool read_host_file(const std::string& path, std::string& bytes) {
    dos::DriveOpener opener("");
    dos::HostFd fd;
    if (!dos::host_opener(path, opener) || opener.open(path, O_RDONLY, fd) != 0) return false;
    bytes.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buf, static_cast<size_t>(n));
    }
}

bool write_all(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

bool stat_host_file(const std::string& path, struct timespec& time, off_t& size) {
    dos::DriveOpener opener("");
    struct stat st;
    if (!dos::host_opener(path, opener) || opener.stat(path, st) != 0 || !S_ISREG(st.st_mode)) return false;
    time = st.st_mtim;
    size = st.st_size;
    return true;
}

bool same_time(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

void remember_stamp(CachedFile& f) {
    if (!stat_host_file(f.host_path, f.time, f.size)) return;
    f.recent = std::time(nullptr) - f.time.tv_sec < kRecentChange;
}

// The full DOS path of a profile file.
bool resolve(LPCSTR file, std::string& full) {
    if (!file || !*file) return false;
    std::string name = file;
    if (name.find_first_of(":\\/") == std::string::npos)
        name = vtl::platform::machine_config().windows_directory + "\\" + name;
    return vtl::platform::dos::full_path(name, full);
}

// The cached file, brought up to date with the disk; null when the name is
// not a valid path.
CachedFile* open(LPCSTR file) {
    std::string full;
    if (!g_cache || !resolve(file, full)) return nullptr;
    CachedFile& f = (*g_cache)[full];
    struct timespec time {};
    off_t size = 0;
    // The host path found before still names the file as long as it exists.
    bool same_stamp = false;
    std::string host = f.host_path;
    if (f.exists && stat_host_file(host, time, size)) {
        same_stamp = same_time(time, f.time) && size == f.size;
    } else if (!vtl::platform::dos::host_path_existing(full, host)) {
        f = CachedFile{};
        return &f;
    }
    if (same_stamp && !f.recent) return &f;
    std::string bytes;
    if (!read_host_file(host, bytes)) {
        f = CachedFile{};
        return &f;
    }
    if (!f.exists || bytes != f.bytes) f.ini = IniFile::parse(bytes);
    f.exists = true;
    f.host_path = host;
    f.bytes = std::move(bytes);
    remember_stamp(f);
    return &f;
}

// Rewrites the file in place (so it keeps its identity on the host), or
// makes it; never through a link that leads off the drive.
bool write(LPCSTR file, CachedFile& f) {
    std::string full;
    dos::HostFd out;
    std::string bytes = f.ini.text();
    if (!resolve(file, full) ||
        dos::create_host_file(full, O_WRONLY | O_TRUNC, dos::DriveOpener::Existing::Replace, out) != 0 ||
        !write_all(out.get(), bytes) || !dos::host_path_existing(full, f.host_path)) {
        f = CachedFile{};  // read the disk again next time
        return false;
    }
    out.reset();
    f.exists = true;
    f.bytes = std::move(bytes);
    remember_stamp(f);
    return true;
}

std::string win_ini() { return vtl::platform::machine_config().windows_directory + "\\WIN.INI"; }

int copy_string(const std::string& s, LPSTR buffer, int size) {
    size_t n = s.size() < static_cast<size_t>(size) ? s.size() : static_cast<size_t>(size) - 1;
    s.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Names each ended by a null, and a null after the last.
int copy_list(const std::vector<std::string>& names, LPSTR buffer, int size) {
    std::string all;
    for (auto& n : names) {
        all += n;
        all.push_back('\0');
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    if (all.size() + 1 <= static_cast<size_t>(size)) {
        all.copy(buffer, all.size());
        buffer[all.size()] = '\0';
        if (all.empty()) buffer[1] = '\0';
        return static_cast<int>(all.size());
    }
    all.copy(buffer, static_cast<size_t>(size) - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

bool lists_sections() { return vtl::platform::machine_config().version != vtl::host::WindowsVersion::Win31; }

// Leading decimal digits; 0 when there are none.
UINT leading_number(const std::string& v) {
    UINT n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') break;
        n = n * 10 + static_cast<UINT>(c - '0');
    }
    return n;
}

// A value ends at the first line break: the file holds one line per key.
std::string one_line(LPCSTR value) {
    std::string v = value;
    return v.substr(0, v.find_first_of("\r\n"));
}

}  // namespace

int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                                   LPCSTR file) {
    if (!buffer || size <= 0) return 0;
    CachedFile* f = open(file);
    if (!section) {
        if (!f || !lists_sections()) return copy_list({}, buffer, size);
        return copy_list(f->ini.sections(), buffer, size);
    }
    if (!key) return copy_list(f ? f->ini.keys(section) : std::vector<std::string>{}, buffer, size);
    if (f)
        if (auto v = f->ini.value(section, key)) return copy_string(*v, buffer, size);
    return copy_string(defaultValue ? defaultValue : "", buffer, size);
}

UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
    CachedFile* f = section && key ? open(file) : nullptr;
    if (f)
        if (auto v = f->ini.value(section, key)) return leading_number(*v);
    return static_cast<UINT>(defaultValue);
}

BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    CachedFile* f = open(file);
    if (!f) return FALSE;
    if (!section) return FALSE;  // nothing to flush: every write is on disk already
    bool changed = !key     ? f->ini.erase_section(section)
                   : !value ? f->ini.erase_key(section, key)
                            : f->ini.set(section, key, one_line(value));
    if (!changed) return TRUE;
    return write(file, *f);
}

int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, win_ini().c_str());
}

UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, win_ini().c_str());
}

BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, win_ini().c_str());
}

#include "dos/xattr_store.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>

#include "dos/drive_opener.h"
#include "kernel/component.h"

namespace vtl::platform::dos {
namespace {

bool g_pretend_unsupported = false;
bool g_told = false;

// Clearing the flag lets the notice appear once more after this callback has run; the test switch
// is left as it is.
const ComponentRegistration g_registration(kOrderDos, "dos extended attributes", [] { g_told = false; }, nullptr);

void tell_unsupported(const std::string& path) {
    if (g_told) return;
    g_told = true;
    std::fprintf(stderr,
                 "machine: the host file system of %s keeps no extended attributes; DOS attributes and short names "
                 "there last only while the machine runs\n",
                 path.c_str());
}

// getxattrat (Linux 6.13): an attribute of a file named relative to a
// directory's descriptor. Older kernels answer ENOSYS once, and paths are
// used from then on.
#if defined(SYS_getxattrat)
constexpr long kGetxattrat = SYS_getxattrat;
#elif defined(__x86_64__) || defined(__aarch64__)
constexpr long kGetxattrat = 464;
#else
constexpr long kGetxattrat = -1;
#endif
// With no known call number this starts out false, so reads go straight to the path.
bool g_have_getxattrat = kGetxattrat >= 0;

// The kernel reads this block directly and is told its size, so the order and widths of the fields
// must stay as they are. The buffer's address travels as a 64-bit integer.
struct XattrArgs {
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};

// The entry a host path names on its drive, itself and not a link's target
// (links keep no attributes of their own).
bool entry_of(const std::string& path, HostFd& entry, struct stat& st) {
    DriveOpener opener("");
    if (!drive_opener_for(path, opener) || opener.entry(path, false, entry, st) != 0) {
        errno = ENOENT;
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        errno = ENODATA;
        return false;
    }
    return true;
}

ssize_t get_attribute(const HostFile& f, const char* name, void* buf, size_t size) {
    if (f.dir_fd >= 0 && f.name && g_have_getxattrat) {
        XattrArgs args{reinterpret_cast<std::uintptr_t>(buf), static_cast<std::uint32_t>(size), 0};
        long r = syscall(kGetxattrat, f.dir_fd, f.name, AT_SYMLINK_NOFOLLOW, name, &args, sizeof args);
        if (r >= 0 || errno != ENOSYS) return r;
        g_have_getxattrat = false;
    }
    HostFd entry;
    struct stat st;
    if (!entry_of(f.full_path(), entry, st)) return -1;
    return getxattr(descriptor_path(entry.get()).c_str(), name, buf, size);
}

int set_or_remove(int entry, const char* name, const std::string& value) {
    std::string path = descriptor_path(entry);
    if (value.empty()) {
        int r = removexattr(path.c_str(), name);
        return r != 0 && errno == ENODATA ? 0 : r;
    }
    return setxattr(path.c_str(), name, value.data(), value.size(), 0);
}

XattrWrite write_on(int entry, const struct stat& st, const std::string& path, const char* name,
                    const std::string& value) {
    if (set_or_remove(entry, name, value) == 0) return XattrWrite::Done;
    if (errno == ENOTSUP) {
        tell_unsupported(path);
        return XattrWrite::Unsupported;
    }
    // Without write permission a file takes no user attributes; a file of
    // ours is opened up for the moment.
    std::string at = descriptor_path(entry);
    if (errno == EACCES && st.st_uid == geteuid() && !(st.st_mode & S_IWUSR) &&
        chmod(at.c_str(), st.st_mode | S_IWUSR) == 0) {
        int r = set_or_remove(entry, name, value);
        chmod(at.c_str(), st.st_mode & 07777);
        if (r == 0) return XattrWrite::Done;
    }
    return XattrWrite::Refused;
}

}  // namespace

bool xattr_read(const HostFile& file, const char* name, std::string& value) {
    if (g_pretend_unsupported) return false;
    char buf[256];
    ssize_t n = get_attribute(file, name, buf, sizeof buf);
    if (n >= 0) {
        value.assign(buf, static_cast<size_t>(n));
        return true;
    }
    // ERANGE means the value is longer than the local buffer: ask for its length with a size of
    // zero, then read it again into a string of that length.
    if (errno != ERANGE) return false;
    n = get_attribute(file, name, nullptr, 0);
    if (n < 0) return false;
    value.resize(static_cast<size_t>(n));
    n = get_attribute(file, name, value.data(), value.size());
    if (n < 0) return false;
    // The value may have become shorter since its length was asked, so the string is cut to what
    // was really read.
    value.resize(static_cast<size_t>(n));
    return true;
}

XattrWrite xattr_write(const std::string& path, const char* name, const std::string& value) {
    if (g_pretend_unsupported) {
        tell_unsupported(path);
        return XattrWrite::Unsupported;
    }
    HostFd entry;
    struct stat st;
    if (!entry_of(path, entry, st)) return XattrWrite::Refused;
    return write_on(entry.get(), st, path, name, value);
}

XattrWrite xattr_write_at(int fd, const std::string& path, const char* name, const std::string& value) {
    if (g_pretend_unsupported) {
        tell_unsupported(path);
        return XattrWrite::Unsupported;
    }
    // Straight on the descriptor when it is an open file or directory; the
    // way through its path (an O_PATH descriptor) and the cases that need
    // its status (no permission to write) after.
    int r = value.empty() ? fremovexattr(fd, name) : fsetxattr(fd, name, value.data(), value.size(), 0);
    if (r == 0 || (value.empty() && errno == ENODATA)) return XattrWrite::Done;
    struct stat st;
    if (fstat(fd, &st) != 0) return XattrWrite::Refused;
    return write_on(fd, st, path, name, value);
}

}  // namespace vtl::platform::dos

namespace vtl::host {

using namespace vtl::platform;
using namespace vtl::platform::dos;

void xattr_pretend_unsupported(bool pretend) { g_pretend_unsupported = pretend; }

}  // namespace vtl::host

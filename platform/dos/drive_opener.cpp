/*
 * Finds files and directories beneath a drive's root and opens, creates, renames or removes them,
 * turning the outcome into DOS error codes. Apart from quick_directory_status and a shortcut in
 * open, the operations go through Resolver::resolve, which fills a Reached; they then act on its
 * descriptors, or on a name inside its parent, without resolving the path again. Resolving tries
 * openat2 first and falls back to a walk that takes one component at a time and follows links
 * itself. The roots of fixed drives stay open in g_roots between calls.
 */
#include "dos/drive_opener.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

#include "dos/drives.h"
#include "kernel/component.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

// Counted over the whole walk, so links that lead round in a circle end as OffDrive.
constexpr int kMaxLinks = 40;

// Missing means that only the last component is absent and its directory is held in parent, so it
// can be created; NoPath means that the way there already failed. OffDrive also covers paths the
// resolver refuses, such as one ending in "..".
enum class Reach { Found, Missing, NoPath, OffDrive, NoDescriptors };

// Where a path led: the directory that holds its last component, that
// component's name there, and the entry when it exists.
struct Reached {
    // Stays invalid for the root and when whole found the entry. Code that needs it must resolve
    // with follow off, or use it only after Missing, which whole never reports.
    HostFd parent;
    std::string leaf;   // empty for the root itself
    HostFd object;      // O_PATH; invalid when missing
    struct stat st {};
    bool through_link = false;  // the last component came from a link's target
};

bool g_force_walk = false;

// openat2 is there unless the kernel or a container's filter says no.
bool have_openat2() {
    // The kernel is asked once, on the first call; g_force_walk is looked at on each call, so
    // switching it works at any time.
    static const bool have = [] {
        struct open_how how {};
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH;
        long fd = syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
        if (fd < 0) return false;
        close(static_cast<int>(fd));
        return true;
    }();
    return have && !g_force_walk;
}

// openat2 reports EXDEV when a path would leave the root and ELOOP for a link it refuses to
// follow; both make resolve try the walk before giving up.
Reach failure(int e) {
    if (e == EMFILE || e == ENFILE || e == ENOMEM) return Reach::NoDescriptors;
    if (e == ELOOP || e == EXDEV) return Reach::OffDrive;
    return Reach::NoPath;
}

// Empty parts are dropped, so "a//b/" gives a and b. With front set the parts go before what is
// still to do, in their own order: a link to "x/y" met with "c" left over gives x, y, c.
void split_into(std::string_view path, std::deque<std::string>& out, bool front) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (j > i) parts.emplace_back(path.substr(i, j - i));
        i = j + 1;
    }
    if (front) out.insert(out.begin(), parts.begin(), parts.end());
    else out.insert(out.end(), parts.begin(), parts.end());
}

// The fixed drives' root directories, each opened once for the machine's
// life, so that a path is resolved from a descriptor instead of walking
// the root's own path first.
struct KeptRoot {
    std::string path;
    HostFd fd;
};
std::vector<KeptRoot> g_roots;

// Both callbacks empty the list, so the next use of a root opens it afresh.
const ComponentRegistration g_roots_registration(
    kOrderDos, "dos drive roots", [] { g_roots.clear(); }, [] { g_roots.clear(); });

// The kept descriptor of a root (O_PATH), -1 with errno when it cannot be
// opened.
int kept_root(const std::string& root) {
    // The list owns the descriptor it returns: callers must not close it, and duplicate it when
    // they need one of their own. A failed open is not recorded, so the next call tries again.
    for (const KeptRoot& r : g_roots)
        if (r.path == root) return r.fd.get();
    int fd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    g_roots.push_back(KeptRoot{root, HostFd(fd)});
    return fd;
}

// Holds the root by reference, so the string must outlive the resolver; here it is made for a
// single call from the opener's own members.
class Resolver {
public:
    Resolver(const std::string& root, bool keep_root) : root_(root), keep_root_(keep_root) {}

    // The path relative to the root; false for a host path elsewhere.
    bool relative(std::string_view path, std::string& rel) const {
        // With the root "/srv/c", "/srv/c/DOS/X" becomes "DOS/X" and the root's own path becomes
        // empty. A path without a leading slash is taken as relative already.
        if (root_.empty()) return false;
        if (!path.empty() && path.front() == '/') {
            if (!path_within(root_, std::string(path))) return false;
            path.remove_prefix(root_ == "/" ? 1 : root_.size());
        }
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        rel = path;
        return true;
    }

    // follow concerns the last component only; links in the middle of a path are followed either
    // way. out must come in fresh, because the steps fill in only the fields they learn about.
    Reach resolve(std::string_view path, bool follow, Reached& out) const {
        std::string rel;
        if (!relative(path, rel)) return Reach::OffDrive;
        HostFd opened_root;
        int root = keep_root_ ? kept_root(root_) : ::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) return failure(errno);
        if (!keep_root_) opened_root.reset(root);
        if (rel.empty()) {  // the root itself
            // The result owns its descriptor, so a kept root is duplicated, while one opened for
            // this call is simply handed over.
            out.object = keep_root_ ? HostFd(fcntl(root, F_DUPFD_CLOEXEC, 0)) : std::move(opened_root);
            if (!out.object.valid() || fstat(out.object.get(), &out.st) != 0) return failure(errno);
            return Reach::Found;
        }
        if (have_openat2()) {
            // An existing entry, links that stay beneath the root followed
            // by the kernel, is one call away.
            if (follow && whole(root, rel, out)) return Reach::Found;
            // Any answer but OffDrive is final. After OffDrive, out may already hold the parent
            // and the link itself, which must not leak into the walk's result.
            Reach r = quick(root, rel, follow, out);
            if (r != Reach::OffDrive) return r;
            out = Reached{};  // a link that may or may not stay inside: walk it
        }
        return walk(root, rel, follow, out);
    }

private:
    // The cheapest try, for an entry that exists. A failure gives no reason, since quick and walk
    // find out afterwards whether the entry is missing, off the drive or behind an absolute link.
    // parent is not filled in.
    bool whole(int root, const std::string& rel, Reached& out) const {
        if (rel.empty()) return false;
        struct open_how how {};
        // RESOLVE_BENEATH refuses a link that leads above the root or is
        // absolute (an absolute link inside the drive is left to the walk),
        // so a listing's links cost one call each, not a walk from the root.
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        long fd = syscall(SYS_openat2, root, rel.c_str(), &how, sizeof how);
        if (fd < 0) return false;
        HostFd entry(static_cast<int>(fd));
        if (fstat(entry.get(), &out.st) != 0 || S_ISLNK(out.st.st_mode)) return false;
        out.object = std::move(entry);
        out.leaf = rel.substr(rel.find_last_of('/') + 1);
        return true;
    }

    // The directory in one call; the last component by hand, so that a
    // link there is seen.
    Reach quick(int root, const std::string& rel, bool follow, Reached& out) const {
        // "DOS/EDIT.COM" splits into "DOS" and "EDIT.COM"; a name directly in the root gets "." as
        // its directory. A trailing slash leaves an empty leaf, which goes to the walk, where
        // split_into drops it.
        size_t slash = rel.find_last_of('/');
        std::string dir = slash == std::string::npos ? "." : rel.substr(0, slash);
        std::string leaf = slash == std::string::npos ? rel : rel.substr(slash + 1);
        if (leaf.empty() || leaf == "." || leaf == "..") return Reach::OffDrive;  // left to the walk
        struct open_how how {};
        how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        long fd = syscall(SYS_openat2, root, dir.c_str(), &how, sizeof how);
        // Something absent here is part of the way, hence NoPath; the same errno for the leaf
        // below means Missing.
        if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Reach::NoPath : failure(errno);
        out.parent.reset(static_cast<int>(fd));
        out.leaf = leaf;
        // O_PATH with O_NOFOLLOW yields a descriptor of a link itself instead of failing, so fstat
        // can tell that it is one.
        int obj = openat(out.parent.get(), leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (obj < 0) return errno == ENOENT ? Reach::Missing : failure(errno);
        out.object.reset(obj);
        if (fstat(obj, &out.st) != 0) return failure(errno);
        if (follow && S_ISLNK(out.st.st_mode)) return Reach::OffDrive;  // the walk follows it
        return Reach::Found;
    }

    Reach walk(int root, const std::string& rel, bool follow, Reached& out) const {
        std::deque<std::string> todo;
        split_into(rel, todo, false);
        std::vector<HostFd> dirs;
        // The stack closes what it holds, so it gets a copy and the caller's root stays open.
        int r0 = dup(root);
        if (r0 < 0) return failure(errno);
        dirs.emplace_back(r0);
        int links = 0;
        bool last_from_link = false;
        if (todo.empty()) {
            out.object.reset(dup(root));
            if (!out.object.valid() || fstat(out.object.get(), &out.st) != 0) return failure(errno);
            return Reach::Found;
        }
        while (!todo.empty()) {
            std::string part = std::move(todo.front());
            todo.pop_front();
            bool last = todo.empty();
            if (part == ".") {
                if (last) return Reach::OffDrive;  // a path that ends in "." names no entry
                continue;
            }
            if (part == "..") {
                // A single entry left on the stack is the root, and ".." from there would leave
                // the drive. As the last component ".." gives no name that an operation could act
                // on.
                if (dirs.size() == 1 || last) return Reach::OffDrive;
                dirs.pop_back();
                continue;
            }
            int fd = openat(dirs.back().get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                // Only the last component may be absent and still give Missing. The parent is
                // duplicated because dirs closes its descriptors when the walk returns.
                if (errno != ENOENT || !last) return errno == ENOENT ? Reach::NoPath : failure(errno);
                out.parent.reset(dup(dirs.back().get()));
                out.leaf = part;
                out.through_link = last_from_link;
                return out.parent.valid() ? Reach::Missing : failure(errno);
            }
            HostFd entry(fd);
            struct stat st;
            if (fstat(fd, &st) != 0) return failure(errno);
            if (S_ISLNK(st.st_mode) && (!last || follow)) {
                if (++links > kMaxLinks) return Reach::OffDrive;
                char target[PATH_MAX];
                // The empty name reads the link that fd holds, so it is the same one fstat has
                // just looked at, even if the name was replaced meanwhile.
                ssize_t n = readlinkat(fd, "", target, sizeof target - 1);
                if (n <= 0) return Reach::OffDrive;
                std::string_view to(target, static_cast<size_t>(n));
                if (to.front() == '/') {
                    std::string inside;
                    // An absolute target must lie within the root's path. For the root "/srv/c",
                    // "/srv/c/UTIL" becomes "UTIL" and the walk starts again from the root; a
                    // target elsewhere ends it as OffDrive.
                    if (!relative(to, inside)) return Reach::OffDrive;
                    dirs.resize(1);
                    split_into(inside, todo, true);
                } else {
                    // A relative target counts from the directory holding the link, which is still
                    // the top of the stack.
                    split_into(to, todo, true);
                }
                // Once the last component was a link, all that is left comes from it.
                if (last) last_from_link = true;
                if (todo.empty()) {  // a link to the root itself
                    out.object.reset(dup(dirs.front().get()));
                    if (!out.object.valid() || fstat(out.object.get(), &out.st) != 0) return failure(errno);
                    return Reach::Found;
                }
                continue;
            }
            if (last) {
                out.parent.reset(dup(dirs.back().get()));
                out.leaf = part;
                out.st = st;
                out.object = std::move(entry);
                out.through_link = last_from_link;
                return out.parent.valid() ? Reach::Found : failure(errno);
            }
            if (!S_ISDIR(st.st_mode)) return Reach::NoPath;
            dirs.push_back(std::move(entry));
        }
        return Reach::NoPath;
    }

    const std::string& root_;
    bool keep_root_;
};

// Devices, pipes and sockets have no counterpart here, so callers report them as files that do not
// exist.
bool file_or_directory(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

// Missing and OffDrive both fall to the default: a path that leads off the drive looks like a file
// that is not there.
unsigned open_error(Reach r) {
    switch (r) {
        case Reach::NoPath: return ERROR_PATH_NOT_FOUND;
        case Reach::NoDescriptors: return ERROR_TOO_MANY_OPEN_FILES;
        default: return ERROR_FILE_NOT_FOUND;
    }
}

unsigned errno_error(int e) {
    if (e == EMFILE || e == ENFILE) return ERROR_TOO_MANY_OPEN_FILES;
    if (e == ENOENT) return ERROR_FILE_NOT_FOUND;
    return ERROR_ACCESS_DENIED;
}

// Opens the file an O_PATH descriptor holds, as that very file.
unsigned reopen(const Reached& at, int flags, HostFd& out) {
    // Opening through /proc/self/fd reaches the object already resolved and checked, whatever its
    // name now refers to. O_CREAT and O_EXCL make no sense for a file that exists; O_TRUNC is
    // kept, so a caller passing it empties the file.
    int fd = ::open(descriptor_path(at.object.get()).c_str(), (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno_error(errno);
    out.reset(fd);
    return 0;
}

}  // namespace

// The path is good only while fd stays open in this process.
std::string descriptor_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool opener_uses_openat2() { return have_openat2(); }

unsigned DriveOpener::open(std::string_view path, int flags, HostFd& out, struct stat* st) const {
    // A directory for reading is opened in one call where the kernel keeps
    // the path beneath the root: O_DIRECTORY refuses anything else before
    // it is opened, so nothing can block. What that call cannot take (an
    // absolute link inside the drive) goes the general way.
    if ((flags & O_DIRECTORY) && (flags & O_ACCMODE) == O_RDONLY && have_openat2()) {
        Resolver resolver(root_, keep_root_);
        std::string rel;
        // The root itself has an empty relative path, which openat2 would not accept, so it takes
        // the general way.
        if (resolver.relative(path, rel) && !rel.empty()) {
            HostFd opened_root;
            int root = keep_root_ ? kept_root(root_) : ::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (!keep_root_) opened_root.reset(root);
            struct open_how how {};
            how.flags = static_cast<unsigned>(flags | O_CLOEXEC | O_NOCTTY);
            how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
            // A failure here is not reported: the general way below runs next and determines the
            // error to return.
            long fd = root < 0 ? -1 : syscall(SYS_openat2, root, rel.c_str(), &how, sizeof how);
            if (fd >= 0) {
                HostFd dir(static_cast<int>(fd));
                if (!st || fstat(dir.get(), st) == 0) {
                    out = std::move(dir);
                    return 0;
                }
            }
        }
    }
    // The type is checked on an O_PATH descriptor before the real open, since opening a pipe for
    // reading could block.
    Reached at;
    Reach r = Resolver(root_, keep_root_).resolve(path, true, at);
    if (r != Reach::Found) return open_error(r);
    if (!file_or_directory(at.st)) return ERROR_FILE_NOT_FOUND;
    if (S_ISDIR(at.st.st_mode) && (flags & O_ACCMODE) != O_RDONLY) return ERROR_ACCESS_DENIED;
    if (st) *st = at.st;
    return reopen(at, flags, out);
}

// Follows links, so an existing target is opened in place of the link. replaced is set once an
// existing file is found, before it is reopened, so it can be true although an error is returned.
unsigned DriveOpener::create(std::string_view path, int flags, mode_t mode, Existing existing, HostFd& out,
                             bool* replaced) const {
    if (replaced) *replaced = false;
    Reached at;
    Reach r = Resolver(root_, keep_root_).resolve(path, true, at);
    switch (r) {
        case Reach::Found:
            if (existing == Existing::Refuse) return ERROR_FILE_EXISTS;
            if (!S_ISREG(at.st.st_mode)) return ERROR_ACCESS_DENIED;
            if (replaced) *replaced = true;
            return reopen(at, flags, out);
        case Reach::Missing: {
            if (at.through_link) return ERROR_ACCESS_DENIED;  // a dangling link is left as it is
            // O_EXCL makes a name that appeared since the lookup fail with EEXIST instead of being
            // opened as if it were new. A new file is empty, so O_TRUNC is dropped.
            int fd = openat(at.parent.get(), at.leaf.c_str(),
                            (flags & ~O_TRUNC) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
            if (fd < 0) return errno == EEXIST ? ERROR_ACCESS_DENIED : errno_error(errno);
            out.reset(fd);
            return 0;
        }
        case Reach::NoPath: return ERROR_PATH_NOT_FOUND;
        case Reach::NoDescriptors: return ERROR_TOO_MANY_OPEN_FILES;
        case Reach::OffDrive: break;
    }
    return ERROR_ACCESS_DENIED;
}

unsigned DriveOpener::stat(std::string_view path, struct stat& st) const {
    Reached at;
    Reach r = Resolver(root_, keep_root_).resolve(path, true, at);
    if (r != Reach::Found) return open_error(r);
    if (!file_or_directory(at.st)) return ERROR_FILE_NOT_FOUND;
    st = at.st;
    return 0;
}

// One status call from a kept root, so it answers only for drives whose root is kept. False may
// mean missing, not a directory, a link as the last step or no kept root, so it does not prove
// that the directory is absent.
bool DriveOpener::quick_directory_status(std::string_view path, struct stat& st) const {
    if (!keep_root_) return false;
    std::string rel;
    if (!Resolver(root_, keep_root_).relative(path, rel)) return false;
    int root = kept_root(root_);
    if (root < 0) return false;
    int r = rel.empty() ? fstat(root, &st) : fstatat(root, rel.c_str(), &st, AT_SYMLINK_NOFOLLOW);
    return r == 0 && S_ISDIR(st.st_mode);
}

// With follow off a link is returned as itself, with its own status. The descriptor is an O_PATH
// one: it identifies the entry but cannot be read from.
unsigned DriveOpener::entry(std::string_view path, bool follow, HostFd& out, struct stat& st) const {
    Reached at;
    Reach r = Resolver(root_, keep_root_).resolve(path, follow, at);
    if (r != Reach::Found) return open_error(r);
    if (follow && !file_or_directory(at.st)) return ERROR_FILE_NOT_FOUND;
    st = at.st;
    out = std::move(at.object);
    return 0;
}

// Resolved without following, so a link is removed and its target stays. The empty leaf stands for
// the root.
unsigned DriveOpener::unlink(std::string_view path) const {
    Reached at;
    Reach r = Resolver(root_, keep_root_).resolve(path, false, at);
    if (r != Reach::Found) return open_error(r);
    if (at.leaf.empty() || S_ISDIR(at.st.st_mode)) return ERROR_ACCESS_DENIED;
    return unlinkat(at.parent.get(), at.leaf.c_str(), 0) == 0 ? 0 : ERROR_ACCESS_DENIED;
}

// Neither last component is followed, so a link is renamed as itself and a dangling link at the
// destination counts as existing.
unsigned DriveOpener::rename(std::string_view from, std::string_view to) const {
    Reached src, dst;
    Reach r = Resolver(root_, keep_root_).resolve(from, false, src);
    if (r != Reach::Found) return open_error(r);
    r = Resolver(root_, keep_root_).resolve(to, false, dst);
    if (r == Reach::Found) return ERROR_ACCESS_DENIED;
    if (r == Reach::NoPath) return ERROR_PATH_NOT_FOUND;
    if (r != Reach::Missing || src.leaf.empty()) return ERROR_ACCESS_DENIED;
    // The destination was absent when looked up; RENAME_NOREPLACE makes the kernel refuse if it
    // has appeared since.
    int done = renameat2(src.parent.get(), src.leaf.c_str(), dst.parent.get(), dst.leaf.c_str(), RENAME_NOREPLACE);
    if (done != 0 && errno == EINVAL) {
        // File systems without RENAME_NOREPLACE: look first.
        struct stat st;
        if (fstatat(dst.parent.get(), dst.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return ERROR_ACCESS_DENIED;
        done = renameat(src.parent.get(), src.leaf.c_str(), dst.parent.get(), dst.leaf.c_str());
    }
    if (done == 0) return 0;
    // Can happen beneath a single root when another file system is mounted inside it.
    if (errno == EXDEV) return ERROR_NOT_SAME_DEVICE;
    return errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED;
}

// Only Missing can proceed, since that is when parent and leaf name a free place. A dangling link
// counts as existing and is refused.
unsigned DriveOpener::make_directory(std::string_view path, mode_t mode) const {
    Reached at;
    Reach r = Resolver(root_, keep_root_).resolve(path, false, at);
    if (r == Reach::NoPath) return ERROR_PATH_NOT_FOUND;
    if (r != Reach::Missing) return ERROR_ACCESS_DENIED;
    return mkdirat(at.parent.get(), at.leaf.c_str(), mode) == 0 ? 0
           : errno == ENOENT                                    ? ERROR_PATH_NOT_FOUND
                                                                : ERROR_ACCESS_DENIED;
}

unsigned DriveOpener::remove_directory(std::string_view path) const {
    Reached at;
    Reach r = Resolver(root_, keep_root_).resolve(path, false, at);
    // An absent directory is a path error here, where open_error would call it a file not found.
    if (r != Reach::Found) return r == Reach::Missing ? ERROR_PATH_NOT_FOUND : open_error(r);
    if (at.leaf.empty() || S_ISLNK(at.st.st_mode)) return ERROR_ACCESS_DENIED;  // a link's target stays
    if (!S_ISDIR(at.st.st_mode)) return ERROR_PATH_NOT_FOUND;
    // The host refuses a directory that still has entries, which comes out as ERROR_ACCESS_DENIED.
    return unlinkat(at.parent.get(), at.leaf.c_str(), AT_REMOVEDIR) == 0 ? 0 : ERROR_ACCESS_DENIED;
}

DriveOpener drive_opener(const Drive& drive) {
    std::string root;
    if (!drive_root(drive, root)) return DriveOpener(drive.configured);
    // Only a fixed drive keeps its root open; for other types each call opens the root anew and so
    // sees a directory that was exchanged in between.
    return DriveOpener(root, drive.type == host::DriveType::Fixed);
}

bool drive_opener_for(std::string_view host, DriveOpener& out) {
    std::string path(host), best;
    bool fixed = false;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const Drive* d = find_drive(letter);
        std::string root;
        // The longest root wins: with drives on "/srv/c" and "/srv/c/games", "/srv/c/games/x"
        // belongs to the second. When two letters share a root the first one stays. out is
        // untouched if no drive matches.
        if (d && drive_root(*d, root) && path_within(root, path) && root.size() > best.size()) {
            best = root;
            fixed = d->type == host::DriveType::Fixed;
        }
    }
    if (best.empty()) return false;
    out = DriveOpener(best, fixed);
    return true;
}

}  // namespace vtl::platform::dos

namespace vtl::host {

using namespace vtl::platform;
using namespace vtl::platform::dos;

// Sends later lookups through the walk even where openat2 works; opener_uses_openat2 then answers
// false as well.
void opener_force_walk(bool walk) { g_force_walk = walk; }

}  // namespace vtl::host

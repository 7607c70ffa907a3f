// Deleting, renaming, attributes and directories. Nothing here touches a
// host entry other than the one the path names, and no host entry is
// ever replaced: renames use RENAME_NOREPLACE, directories are removed
// only when empty.
#include "dos/name_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "dos/attributes.h"
#include "dos/disk_space.h"
#include "dos/directory_fds.h"
#include "dos/drive_opener.h"
#include "dos/durability.h"
#include "dos/open_file.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

// Compares whole names rather than text, so that GAMES2 does not count as below GAMES. An empty
// dir is the root, and everything is below it.
bool below_or_at(const std::vector<std::string>& parts, const std::vector<std::string>& dir) {
    if (parts.size() < dir.size()) return false;
    for (size_t i = 0; i < dir.size(); ++i)
        if (parts[i] != dir[i]) return false;
    return true;
}

// Whether some task's current directory on the drive is dir or below it.
bool current_directory_of_a_task(char drive, const std::vector<std::string>& dir) {
    for (TaskDos* t : all_task_dos())
        if (below_or_at(t->cwd[drive - 'A'], dir)) return true;
    // The calling task is tested by itself too, so the answer covers it whether or not the list
    // holds it.
    return below_or_at(task_dos().cwd[drive - 'A'], dir);
}

// The length of the path as text with a backslash before each name: GAMES and DOOM give 1 + 5 + 1
// + 4 = 11, the root gives 0.
size_t directory_length(const std::vector<std::string>& parts) {
    size_t n = 0;
    for (auto& p : parts) n += 1 + p.size();
    return n;
}

// An existing entry that locate found: its status and where its DOS
// attributes are read. An entry its directory's listing has as a plain
// file or directory is looked up through the descriptor the directory's
// searches keep; a link, or one that is not at hand so, through the
// drive's opener.
struct FoundEntry {
    struct stat st {};
    std::string name;  // in its directory
    std::shared_ptr<OpenDirectory> dir;
    // On the quick way this borrows from the members above: its name points into the string and
    // its dir_fd belongs to dir. The FoundEntry must therefore stay where it is, unmoved, while
    // file is used.
    HostFile file;
};

unsigned status_of(const Located& at, FoundEntry& out) {
    out.name = at.host.substr(at.parent_host.size() + 1);
    const DirEntry* listed = kept_entry(at.host);
    dev_t dev;
    ino_t ino;
    // The listing may be out of date, so the entry is looked at again without following links. One
    // that has become a link or a special file fails the type test and goes to the drive's opener.
    if (listed && !listed->link && kept_directory(at.parent_host, dev, ino) &&
        (out.dir = directory_fd(at.parent_host, dev, ino)) &&
        fstatat(out.dir->fd, out.name.c_str(), &out.st, AT_SYMLINK_NOFOLLOW) == 0 &&
        (S_ISREG(out.st.st_mode) || S_ISDIR(out.st.st_mode))) {
        out.file.dir = at.parent_host;
        out.file.dir_fd = out.dir->fd;
        out.file.name = out.name.c_str();
        return 0;
    }
    // The directory may have been opened before a later test failed; its descriptor is let go, as
    // the opener's way does not use it.
    out.dir.reset();
    out.file = HostFile(at.host);
    return drive_opener(*at.drive).stat(at.host, out.st) != 0 ? ERROR_FILE_NOT_FOUND : 0;
}

// The caller chooses the error for a missing entry: removing a directory reports a missing path,
// the other callers a missing file.
unsigned locate_existing(std::string_view path, Names names, Located& at, unsigned missing_error) {
    if (unsigned err = locate(path, names, at)) return err;
    return at.exists ? 0 : missing_error;
}

}  // namespace

// Makes all its checks before the unlink and updates the kept listings and records only after it,
// so that a refused deletion changes nothing.
unsigned delete_file(std::string_view path, Names names, unsigned allowed, unsigned required) {
    Located at;
    if (unsigned err = locate_existing(path, names, at, ERROR_FILE_NOT_FOUND)) return err;
    if (at.is_dir || at.leaf.empty()) return ERROR_ACCESS_DENIED;
    if (drive_read_only(*at.drive)) return ERROR_ACCESS_DENIED;
    FoundEntry found;
    if (status_of(at, found) != 0 || !S_ISREG(found.st.st_mode)) return ERROR_FILE_NOT_FOUND;
    const struct stat& st = found.st;
    BYTE attrib = dos_attributes(*at.drive, found.file, st);
    if (attrib & _A_RDONLY) return ERROR_ACCESS_DENIED;
    // A hidden or system file that the caller did not allow is reported as missing, not as denied:
    // hidden (02h) with allowed 0 leaves 02h. The read-only test above comes first and wins over
    // this one.
    if ((attrib & (_A_HIDDEN | _A_SYSTEM) & ~allowed) || (attrib & required) != required) return ERROR_FILE_NOT_FOUND;
    if (module_in_use(st.st_dev, st.st_ino)) return ERROR_SHARING_VIOLATION;
    if (open_anywhere(st.st_dev, st.st_ino)) return ERROR_ACCESS_DENIED;
    if (drive_opener(*at.drive).unlink(at.host) != 0) return ERROR_ACCESS_DENIED;
    // A file with other names on the host keeps its data.
    if (st.st_nlink == 1) file_size_changed(*at.drive, static_cast<std::uint64_t>(st.st_size), 0);
    // Uses the status taken before the unlink, since the name can no longer be looked up.
    forget_attributes(st);
    entry_removed(*at.drive, at.parent_host, found.name);
    directory_changed(at.parent_host);
    file_deleted(at.host);
    return 0;
}

unsigned rename_entry(std::string_view from, std::string_view to, Names names) {
    Located src;
    if (unsigned err = locate_existing(from, names, src, ERROR_FILE_NOT_FOUND)) return err;
    DosPath to_path;
    if (unsigned err = parse_path(to, to_path)) return err;
    if (to_path.drive != src.drive->letter) return ERROR_NOT_SAME_DEVICE;
    Located dst;
    if (unsigned err = locate(to_path, names, dst)) return err;
    if (src.leaf.empty() || dst.leaf.empty() || drive_read_only(*src.drive)) return ERROR_ACCESS_DENIED;
    // Names are looked up ignoring case, so a rename that changes only the case finds its own
    // source as the destination. That is not a clash.
    bool same_entry = dst.exists && dst.host == src.host;
    if (dst.exists && !same_entry) return ERROR_ACCESS_DENIED;
    std::string new_name;
    if (!host_name_for_new(dst.leaf, names, new_name)) return ERROR_PATH_NOT_FOUND;
    std::string target = dst.parent_host + "/" + new_name;
    // With short names such a rename has nothing to do. With long names it goes on, so that
    // readme.txt can become README.TXT, unless the host name is already exactly the one wanted.
    if (same_entry && (names == Names::Short || target == src.host)) return 0;

    DriveOpener opener = drive_opener(*src.drive);
    struct stat st;
    if (opener.stat(src.host, st) != 0) return ERROR_FILE_NOT_FOUND;
    if (src.is_dir) {
        // Directories are renamed in their place by the DOS services; the
        // long-name services may move them. Never into themselves, never
        // while a task works in them or a file in them is open.
        if (names == Names::Short && dst.parent_host != src.parent_host) return ERROR_ACCESS_DENIED;
        if (path_within(src.host, dst.parent_host)) return ERROR_ACCESS_DENIED;
        // Tasks keep their current directories as short names, so the short parts are compared
        // even when the call came with long names.
        if (current_directory_of_a_task(src.drive->letter, src.short_parts) || open_below(src.host))
            return ERROR_ACCESS_DENIED;
        // Adds the separator and the new name to the destination's length, because
        // change_directory refuses a directory longer than kMaxDirectory.
        if (names == Names::Short && directory_length(dst.short_parts) + 1 + new_name.size() > kMaxDirectory)
            return ERROR_PATH_NOT_FOUND;
    } else if (module_in_use(st.st_dev, st.st_ino)) {
        return ERROR_SHARING_VIOLATION;
    } else if (open_anywhere(st.st_dev, st.st_ino)) {
        return ERROR_ACCESS_DENIED;
    }
    if (unsigned err = opener.rename(src.host, target)) return err;
    // A renamed directory makes the listings of both parents be dropped; for a file the old entry
    // is taken out and the new one put in.
    if (src.is_dir) {
        invalidate_directory(src.parent_host);
        invalidate_directory(dst.parent_host);
    } else {
        entry_removed(*src.drive, src.parent_host, src.host.substr(src.parent_host.size() + 1));
        entry_added(*src.drive, dst.parent_host, new_name);
    }
    directory_changed(src.parent_host);
    directory_changed(dst.parent_host);
    if (!src.is_dir) file_renamed(src.host, target);
    if (src.is_dir) {
        // Host paths below the old name no longer hold, so the records move to the new path and
        // the kept directory descriptors are dropped.
        rename_directory_records(src.host, target);
        forget_directory_fds();
    }
    return 0;
}

unsigned get_attributes(std::string_view path, Names names, unsigned& attrib) {
    Located at;
    if (unsigned err = locate_existing(path, names, at, ERROR_FILE_NOT_FOUND)) return err;
    // A root has no entry of its own to read attributes from, so it is answered as a plain
    // directory.
    if (at.leaf.empty()) {
        attrib = _A_SUBDIR;
        return 0;
    }
    FoundEntry found;
    if (unsigned err = status_of(at, found)) return err;
    attrib = dos_attributes(*at.drive, found.file, found.st);
    return 0;
}

unsigned set_attributes(std::string_view path, Names names, unsigned attrib) {
    Located at;
    if (unsigned err = locate_existing(path, names, at, ERROR_FILE_NOT_FOUND)) return err;
    // Larger values are refused because the cast to BYTE below would silently cut them: 120h would
    // become 20h.
    if (at.leaf.empty() || attrib > 0xFF) return ERROR_ACCESS_DENIED;
    return set_dos_attributes(*at.drive, at.host, static_cast<BYTE>(attrib));
}

unsigned make_directory(std::string_view path, Names names) {
    Located at;
    if (unsigned err = locate(path, names, at)) return err;
    if (at.exists || at.leaf.empty() || drive_read_only(*at.drive)) return ERROR_ACCESS_DENIED;
    std::string host;
    if (unsigned err = host_path_for_new(at, names, host)) return err;
    // The name is taken from the host path, since host_path_for_new decides how the new entry is
    // spelled there.
    std::string name = host.substr(host.rfind('/') + 1);
    if (names == Names::Short && directory_length(at.short_parts) + 1 + name.size() > kMaxDirectory)
        return ERROR_PATH_NOT_FOUND;
    if (unsigned err = drive_opener(*at.drive).make_directory(host)) return err;
    entry_added(*at.drive, at.parent_host, name);
    directory_changed(at.parent_host);
    return 0;
}

unsigned remove_directory(std::string_view path, Names names) {
    Located at;
    if (unsigned err = locate_existing(path, names, at, ERROR_PATH_NOT_FOUND)) return err;
    if (!at.is_dir) return ERROR_PATH_NOT_FOUND;
    if (at.leaf.empty() || current_directory_of_a_task(at.drive->letter, at.short_parts))
        return ERROR_CURRENT_DIRECTORY;
    if (drive_read_only(*at.drive)) return ERROR_ACCESS_DENIED;
    DriveOpener opener = drive_opener(*at.drive);
    struct stat st;
    HostFd entry;
    // The status is read before the removal, because forget_attributes needs it when the directory
    // is gone.
    if (opener.entry(at.host, false, entry, st) != 0) return ERROR_PATH_NOT_FOUND;
    if (unsigned err = opener.remove_directory(at.host)) return err;
    forget_attributes(st);
    invalidate_directory(at.parent_host);
    forget_directory_records(at.host);
    forget_directory_fds();
    return 0;
}

// Sets the current directory of the drive named in the path and leaves the current drive alone:
// D:\WORK given while on C: changes only D:.
unsigned change_directory(std::string_view path, Names names) {
    DosPath parsed;
    if (unsigned err = parse_path(path, parsed)) return err;
    Located at;
    if (unsigned err = locate(parsed, names, at)) return err;
    if (!at.exists || !at.is_dir) return ERROR_PATH_NOT_FOUND;
    if (directory_length(at.short_parts) > kMaxDirectory) return ERROR_PATH_NOT_FOUND;
    // Stored as short names whichever names the call used; current_directory and the tests for
    // directories in use rely on that.
    task_dos().cwd[parsed.drive - 'A'] = at.short_parts;
    return 0;
}

unsigned current_directory(unsigned drive, Names names, std::string& out) {
    TaskDos& t = task_dos();
    // Drive 0 is the task's current drive, 1 is A: and 3 is C:. The range test comes before
    // find_drive, so a letter made from a number over 26 is never looked up.
    char letter = drive == 0 ? t.drive : static_cast<char>('A' + drive - 1);
    if (drive > 26 || !find_drive(letter)) return ERROR_INVALID_DRIVE;
    const auto& parts = t.cwd[letter - 'A'];
    out.clear();
    std::vector<std::string> shown = parts;
    if (names == Names::Long && !parts.empty()) {
        DosPath parsed{letter, parts};
        Located at;
        // The long names are looked up anew at each call. If the directory can no longer be found,
        // the stored short names are shown instead.
        if (locate(parsed, Names::Short, at) == 0 && at.exists) shown = at.long_parts;
    }
    // The result has no drive and no leading backslash: GAMES and DOOM give GAMES\DOOM, and the
    // root gives an empty string.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i) out += '\\';
        out += shown[i];
    }
    return 0;
}

}  // namespace vtl::platform::dos

/*
 * Builds a DOS attribute byte from two sources: the host's permission bits decide read-only for a
 * file, and stored bits supply the rest. A read passes through read_stored and remembered to
 * listed_attributes, which masks the stored bits and adds what the host and the drive impose.
 * Setting adjusts a file's mode first, then stores the other bits in the extended attribute or,
 * where that is unsupported, in g_in_memory. An entry in that map wins over an extended attribute,
 * so a store that succeeds has to erase it.
 */
#include "dos/attributes.h"

#include <grp.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "dos/directory_listing.h"
#include "dos/drive_opener.h"
#include "dos/open_file.h"
#include "dos/xattr_store.h"
#include "kernel/component.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

// Read-only is left out because a file's lives in the host's mode bits; a directory stores it,
// since its mode is not changed here.
constexpr BYTE kFileStored = _A_HIDDEN | _A_SYSTEM | _A_ARCH;
constexpr BYTE kDirStored = _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH;

// Where the host keeps no extended attributes.
std::map<std::pair<dev_t, ino_t>, BYTE> g_in_memory;

const ComponentRegistration g_registration(
    kOrderDos, "dos attributes", [] { g_in_memory.clear(); }, [] { g_in_memory.clear(); });

bool in_group(gid_t gid) {
    static const std::vector<gid_t> groups = [] {
        std::vector<gid_t> g(static_cast<size_t>(getgroups(0, nullptr) + 1));
        int n = getgroups(static_cast<int>(g.size() - 1), g.data());
        g.resize(n < 0 ? 0 : static_cast<size_t>(n));
        // getgroups need not report the effective group, so it is added. The list is made once,
        // and later changes to the process's groups are not seen.
        g.push_back(getegid());
        return g;
    }();
    for (gid_t g : groups)
        if (g == gid) return true;
    return false;
}

BYTE default_stored(bool is_dir) { return is_dir ? 0 : _A_ARCH; }

// The stored bits: from memory where the host refused them, else the
// given ones (-1: none).
int remembered(const struct stat& st, int stored) {
    auto it = g_in_memory.find({st.st_dev, st.st_ino});
    return it != g_in_memory.end() ? it->second : stored;
}

int read_stored(const HostFile& file, const struct stat& st) {
    std::string v;
    if (!xattr_read(file, kAttribXattr, v) || v.size() != 1) return remembered(st, -1);
    // Going through unsigned char keeps a byte of 0x80 or more from turning negative and passing
    // for "none".
    return remembered(st, static_cast<unsigned char>(v[0]));
}

std::string parent_of(const std::string& host) { return host.substr(0, host.rfind('/')); }

// Where the file system keeps no extended attributes, the bits live in
// memory; a file system that could keep them but takes no writes (mounted
// read-only) refuses them.
unsigned store_bits(const Drive& drive, const std::string& host, const struct stat& st, BYTE bits) {
    XattrWrite w = xattr_write(host, kAttribXattr, std::string(1, static_cast<char>(bits)));
    if (w == XattrWrite::Done) {
        g_in_memory.erase({st.st_dev, st.st_ino});
        // The directory's record may note that its entries have no attributes; while that note
        // stands, a new listing may skip reading them.
        note_attributes_stored(drive, parent_of(host));
    } else if (w == XattrWrite::Unsupported) {
        // Listings made earlier still show the new bits, because listed_attributes consults the
        // map on each call.
        g_in_memory[{st.st_dev, st.st_ino}] = bits;
    } else {
        return ERROR_ACCESS_DENIED;
    }
    return 0;
}

}  // namespace

// Only one permission class counts: the owner of a file with mode 0464 is refused although the
// group may write. Root is judged by the owner's bit.
bool host_writable(const struct stat& st) {
    static const uid_t uid = geteuid();
    if (uid == 0 || st.st_uid == uid) return st.st_mode & S_IWUSR;
    if (in_group(st.st_gid)) return st.st_mode & S_IWGRP;
    return st.st_mode & S_IWOTH;
}

BYTE listed_attributes(const Drive& drive, const struct stat& st, int stored) {
    bool is_dir = S_ISDIR(st.st_mode);
    stored = remembered(st, stored);
    // Bits outside the mask are dropped: 0x23 stored for a file gives 0x22, and read-only returns
    // below only if the drive or the mode calls for it.
    BYTE bits = stored < 0 ? default_stored(is_dir) : static_cast<BYTE>(stored) & (is_dir ? kDirStored : kFileStored);
    if (is_dir) return bits | _A_SUBDIR | (drive_read_only(drive) ? _A_RDONLY : 0);
    if (drive_read_only(drive) || !host_writable(st)) bits |= _A_RDONLY;
    return bits;
}

BYTE dos_attributes(const Drive& drive, const HostFile& file, const struct stat& st) {
    return listed_attributes(drive, st, read_stored(file, st));
}

unsigned set_dos_attributes(const Drive& drive, const std::string& host, BYTE attrib) {
    if (attrib & (_A_SUBDIR | _A_VOLID)) return ERROR_ACCESS_DENIED;
    if (drive_read_only(drive)) return ERROR_ACCESS_DENIED;
    struct stat st;
    HostFd entry;
    if (drive_opener(drive).entry(host, true, entry, st) != 0) return ERROR_FILE_NOT_FOUND;
    attributes_set(st.st_dev, st.st_ino);
    bool is_dir = S_ISDIR(st.st_mode);
    BYTE want = attrib & (is_dir ? kDirStored : kFileStored);
    if (!is_dir) {
        bool read_only = attrib & _A_RDONLY;
        // The two values are opposites, so equality means that the mode disagrees with the
        // request.
        if (read_only == host_writable(st)) {
            mode_t mode = st.st_mode & 07777;
            // Read-only removes all three write bits, but clearing it restores just the owner's:
            // 0666 becomes 0444, then 0644.
            mode = read_only ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
            if (chmod(descriptor_path(entry.get()).c_str(), mode) != 0) return ERROR_ACCESS_DENIED;
            invalidate_directory(parent_of(host));
        }
    }
    int stored = read_stored(HostFile(host), st);
    // A file without stored bits has the default ones; it gets an extended
    // attribute only when it needs other bits.
    if (stored < 0 ? want == default_stored(is_dir) : want == stored) return 0;
    return store_bits(drive, host, st, want);
}

void mark_archived(const Drive& drive, const std::string& host, const struct stat& st) {
    if (drive_read_only(drive) || S_ISDIR(st.st_mode)) return;
    int stored = read_stored(HostFile(host), st);
    // A file with nothing stored is archived by default and needs no write; stored bits of 0x02
    // become 0x22. A refused store is not reported.
    if (stored >= 0 && !(stored & _A_ARCH)) store_bits(drive, host, st, static_cast<BYTE>(stored | _A_ARCH));
}

// The host can reuse an inode number, and a new file would then inherit the bits left here.
void forget_attributes(const struct stat& st) { g_in_memory.erase({st.st_dev, st.st_ino}); }

}  // namespace vtl::platform::dos

// Host directories as DOS sees them: every entry with its host name, its
// short name, its long name and the DOS attributes it keeps, looked up
// ignoring case. Listings are kept while the directory's modification
// time stays the same, and follow the files deleted, made and renamed
// through DOS (checked against the host's entries before their next use).
//
// The directory's record (see alias_table.h) says when none of its
// entries had DOS attributes at its present modification time; then the
// entries' extended attributes are not read one by one. Adding, removing
// or renaming an entry changes the modification time, and DOS clears the
// note when it stores attributes there.
//
// Only regular files and directories are listed. A symbolic link is
// listed as what it points to when that lies on the same drive; links
// that lead off the drive, dangle or loop are left out, so no path can
// leave its drive through them. So are links to a directory on the way
// from the drive's root to the listed directory (by the real paths of the
// directories that way passes), so no walk of the tree can loop.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dos/drives.h"

namespace vtl::platform::dos {

struct DirEntry {
    std::string host;        // the host name
    std::string short_name;  // OEM, upper case
    std::string long_name;   // OEM; the short name when the host name has no long form DOS can carry
    bool is_dir = false;
    bool link = false;  // listed as what a symbolic link points to
    short stored = -1;  // the DOS attributes kept in its extended attribute; -1 for none
    ino_t ino = 0;             // the host directory entry as read: its inode
    unsigned char type = 0;    // and its type (DT_*) there
};

class Listing {
public:
    std::string host_dir;
    dev_t dev = 0;  // the directory that was listed
    ino_t ino = 0;
    std::vector<DirEntry> entries;  // in host name order

    // Lookups by upper-case OEM name; null when there is none.
    const DirEntry* find_short(const std::string& upper) const;
    const DirEntry* find_long(const std::string& upper) const;

    void index_short_names();
    // Takes entry i out, or puts e in at i (host name order kept), the
    // lookups following.
    void remove_entry(size_t i);
    void insert_entry(size_t i, DirEntry e);

private:
    std::vector<std::uint32_t> by_short_;  // entry numbers in short name order
    mutable std::vector<std::pair<std::string, std::uint32_t>> by_long_;  // made on first use
    mutable bool long_indexed_ = false;
};

// The listing of a directory of the drive; null when it cannot be read.
// parent, when given, is the listing of the directory holding it, confirmed
// moments ago on the way down from the drive's root (as a path is found):
// the directory is then looked at by its name there.
std::shared_ptr<const Listing> list_directory(const Drive& drive, const std::string& host_dir,
                                              const Listing* parent = nullptr);
// A directory's entry (by its host path) as the kept listing of its parent
// has it, without looking at the host again; null when that listing is not
// kept or has no such entry. For a directory's own facts when its parent
// was listed moments ago, as a walk of the tree does.
const DirEntry* kept_entry(const std::string& host);
// The directory a kept listing was made of; false when none is kept.
bool kept_directory(const std::string& host_dir, dev_t& dev, ino_t& ino);
// Forgets the listing after a change made through DOS.
void invalidate_directory(const std::string& host_dir);
// An entry (by its host name) was removed through DOS: the kept listing
// follows, as a fresh listing would have it, and is checked against the
// host's entries before it is used again.
void entry_removed(const Drive& drive, const std::string& host_dir, const std::string& host_name);
// The same for an entry made through DOS (a file or a directory).
void entry_added(const Drive& drive, const std::string& host_dir, const std::string& host_name);
// A directory renamed through DOS keeps the short names of its contents.
void rename_directory_records(const std::string& from, const std::string& to);
// A directory removed through DOS takes its names with it.
void forget_directory_records(const std::string& host_dir);
// DOS attributes were stored for an entry of the directory.
void note_attributes_stored(const Drive& drive, const std::string& host_dir);

}  // namespace vtl::platform::dos

#include "dos/directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "dos/attributes.h"
#include "dos/directory_listing.h"
#include "dos/drive_opener.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

const std::string kDot = ".";
const std::string kDotDot = "..";

}  // namespace

size_t DirectorySearch::size() const { return (is_root ? 0 : 2) + listing_->entries.size(); }

SearchEntry DirectorySearch::entry(size_t i) const {
    if (!is_root) {
        if (i == 0) return SearchEntry{&kDot, &kDot, nullptr, true, -1};
        if (i == 1) return SearchEntry{&kDotDot, &kDotDot, nullptr, true, -1};
        // With 5 listed entries a subdirectory has size 7, and number 2 is listing entry 0.
        i -= 2;
    }
    const DirEntry& e = listing_->entries[i];
    // These pointers lead into the listing and are good only while it is held.
    return SearchEntry{&e.short_name, &e.long_name, &e.host, e.is_dir, e.stored};
}

bool DirectorySearch::dot_facts(bool self, struct stat& st) const {
    if (!dir_) return false;
    if (self) return fstat(dir_->fd, &st) == 0 && st.st_dev == listing_->dev && st.st_ino == listing_->ino;
    // The host's parent is the drive's only when it is the directory the
    // parent's listing was made of (a link may have led here instead).
    dev_t dev;
    ino_t ino;
    return kept_directory(parent_host_, dev, ino) && fstatat(dir_->fd, "..", &st, 0) == 0 && st.st_dev == dev &&
           st.st_ino == ino;
}

bool DirectorySearch::facts(const SearchEntry& e, struct stat& st, BYTE& attrib) const {
    if (!e.host_name) {
        // "." is the directory itself; ".." its parent on the drive. Both
        // are reached from the listed directory's descriptor, and their
        // stored attributes are the ones their parents' listings hold
        // (which a walk made moments ago), unless those are not at hand.
        bool self = e.short_name->size() == 1;
        const std::string& path = self ? host_dir_ : parent_host_;
        if (!dot_facts(self, st) && drive_opener(*drive).stat(path, st) != 0) return false;
        const DirEntry* listed = kept_entry(path);
        attrib = listed && listed->is_dir ? listed_attributes(*drive, st, listed->stored)
                                          : dos_attributes(*drive, path, st);
        return true;
    }
    // A link is followed only by the drive's opener, which keeps inside.
    int r = dir_ ? fstatat(dir_->fd, e.host_name->c_str(), &st, AT_SYMLINK_NOFOLLOW) : -1;
    if (r != 0 || S_ISLNK(st.st_mode)) r = drive_opener(*drive).stat(host_dir_ + "/" + *e.host_name, st) ? -1 : 0;
    if (r != 0 || (S_ISDIR(st.st_mode) != 0) != e.is_dir) return false;
    attrib = listed_attributes(*drive, st, e.stored);
    return true;
}

bool DirectorySearch::reload() {
    if (!listing_) listing_ = list_directory(*drive, host_dir_);
    if (listing_ && !dir_) dir_ = directory_fd(host_dir_, listing_->dev, listing_->ino);
    return listing_ != nullptr;
}

void split_pattern(std::string_view pattern, std::string& dir, std::string& name) {
    size_t cut = pattern.find_last_of("\\/:");
    if (cut == std::string_view::npos) {
        dir = ".";
        name = pattern;
        return;
    }
    // The separator stays with the directory, so "C:\\*.TXT" gives the root "C:\\" and "C:*.TXT"
    // gives "C:".
    dir = pattern.substr(0, cut + 1);
    name = pattern.substr(cut + 1);
}

unsigned start_search(std::string_view dir, Names names, DirectorySearch& out) {
    Located at;
    if (unsigned err = locate(dir, names, at)) return err;
    if (!at.exists || !at.is_dir) return ERROR_PATH_NOT_FOUND;
    out.drive = at.drive;
    out.is_root = at.leaf.empty();
    out.host_dir_ = at.host;
    out.parent_host_ = at.parent_host;
    out.listing_ = at.parent_listing ? list_directory(*at.drive, at.host, at.parent_listing.get()) : nullptr;
    out.dir_.reset();
    return out.reload() ? 0 : ERROR_PATH_NOT_FOUND;
}

}  // namespace vtl::platform::dos

// One directory as find first and next walk it: in a subdirectory "."
// and ".." first, then the listed entries in host name order.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>

#include "dos/directory_fds.h"
#include "dos/path.h"

namespace vtl::platform::dos {

struct SearchEntry {
    const std::string* short_name;
    const std::string* long_name;
    const std::string* host_name;  // in the searched directory; null for "." and ".."
    bool is_dir;
    short stored;  // the stored DOS attributes as listed, -1 for none
};

class DirectorySearch {
public:
    const Drive* drive = nullptr;
    bool is_root = true;

    const std::string& host_dir() const { return host_dir_; }
    size_t size() const;
    SearchEntry entry(size_t i) const;

    // A search may let go of its listing while it waits and take the
    // directory's listing again when it goes on.
    bool loaded() const { return listing_ != nullptr; }
    void park() {
        listing_.reset();
        dir_.reset();
    }
    bool reload();
    // The host's facts and the DOS attributes of an entry; false when it
    // has gone since the directory was listed.
    bool facts(const SearchEntry& e, struct stat& st, BYTE& attrib) const;

private:
    friend unsigned start_search(std::string_view, Names, DirectorySearch&);
    // The status of "." (self) or ".." through the listed directory's
    // descriptor; false when it cannot be had that way.
    bool dot_facts(bool self, struct stat& st) const;
    std::string host_dir_;
    std::string parent_host_;
    std::shared_ptr<const Listing> listing_;
    std::shared_ptr<OpenDirectory> dir_;  // for lookups of the entries; may be null
};

// Splits a search pattern into its directory and its last part
// ("C:\\DOS\\*.EXE" gives "C:\\DOS\\" and "*.EXE").
void split_pattern(std::string_view pattern, std::string& dir, std::string& name);
// Starts on the directory (a DOS path). ERROR_PATH_NOT_FOUND when it is
// not an existing directory.
unsigned start_search(std::string_view dir, Names names, DirectorySearch& out);

}  // namespace vtl::platform::dos

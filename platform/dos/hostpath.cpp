// The DOS name layer for the parts of the platform that read and write
// files themselves (the loader, profiles): the same drives, current
// directories, short names and aliases that DOS programs see.
#include "dos/hostpath.h"

#include "dos/oem_text.h"
#include "dos/path.h"

namespace vtl::platform::dos {

bool full_path(const std::string& dos_path, std::string& full) {
    DosPath parsed;
    if (parse_path(dos_path, parsed) != 0) return false;
    full = oem_upper(dos_path_string(parsed.drive, parsed.parts));
    return true;
}

bool host_path_existing(const std::string& dos_path, std::string& host) {
    Located at;
    if (locate(dos_path, Names::Short, at) != 0 || !at.exists) return false;
    host = at.host;
    return true;
}

bool host_path_for_create(const std::string& dos_path, std::string& host) {
    Located at;
    if (locate(dos_path, Names::Short, at) != 0 || at.leaf.empty()) return false;
    if (at.exists) {
        if (at.is_dir) return false;
        host = at.host;
        return true;
    }
    return host_path_for_new(at, Names::Short, host) == 0;
}

}  // namespace vtl::platform::dos

// The drive table is made from the machine configuration at every boot.
#include "dos/drives.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>

#include "kernel/component.h"
#include "kernel/machine.h"

namespace vtl::platform::dos {
namespace {

// Keeps one optional slot per letter, index 0 for A up to 25 for Z, which one registered callback
// fills from the configuration and the other empties. Lookups return pointers into these slots, so
// a caller's pointer is good only until the table is next loaded or reset. A drive's host
// directory is resolved on first use, not at load.
std::array<std::optional<Drive>, 26> g_drives;

void load_drives() {
    for (auto& d : g_drives) d.reset();
    for (auto& c : machine_config().drives) {
        int letter = std::toupper(static_cast<unsigned char>(c.letter));
        if (letter < 'A' || letter > 'Z') continue;
        Drive d;
        d.letter = static_cast<char>(letter);
        d.type = c.type;
        d.configured = c.host_path;
        d.free_bytes = c.free_bytes;
        d.free_left = c.free_bytes;
        d.flush = c.flush;
        // A letter configured twice keeps its later entry. The root is still empty here;
        // drive_root fills it.
        g_drives[letter - 'A'] = d;
    }
}

const ComponentRegistration g_registration(
    kOrderDos, "dos drives", [] { load_drives(); }, [] {
        for (auto& d : g_drives) d.reset();
    });

}  // namespace

const Drive* find_drive(char letter) {
    int l = std::toupper(static_cast<unsigned char>(letter));
    if (l < 'A' || l > 'Z' || !g_drives[l - 'A']) return nullptr;
    return &*g_drives[l - 'A'];
}

bool drive_root(const Drive& drive, std::string& root) {
    // A drive's directory may come and go (a removable disk), so a drive
    // that was not there is looked at again on every use.
    if (drive.root.empty()) {
        char buf[PATH_MAX];
        struct stat st;
        // On failure the root stays empty, so the next call tries again.
        if (!realpath(drive.configured.c_str(), buf) || stat(buf, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        drive.root = buf;
    }
    root = drive.root;
    return true;
}

const Drive* first_fixed_drive() {
    for (auto& d : g_drives)
        if (d && d->type == host::DriveType::Fixed) return &*d;
    return find_drive('C');
}

std::string volume_label(const Drive& drive) {
    std::string name = drive.configured;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    // A directory of "/" leaves an empty name; without a slash, npos + 1 wraps to 0 and the whole
    // name stays.
    name = name.substr(name.find_last_of('/') + 1);
    std::string label;
    for (char c : name) {
        if (label.size() == 11) break;
        unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
        if (std::isalnum(u) || u == '_' || u == '-') label.push_back(static_cast<char>(u));
    }
    return label;
}

bool path_within(const std::string& root, const std::string& path) {
    if (path.compare(0, root.size(), root) != 0) return false;
    // The next character must be a slash: "/srv/c" is a prefix of "/srv/cd" but does not hold it.
    return path.size() == root.size() || path[root.size()] == '/' || root == "/";
}

}  // namespace vtl::platform::dos

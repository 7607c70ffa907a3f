// A first, plain translation of DOS paths: drive letters to host
// directories, names looked up ignoring case.
#include "dos/hostpath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <vector>

#include "kernel/machine.h"

namespace vtl::platform::dos {
namespace {

const host::DriveConfig* drive(char letter) {
    for (auto& d : machine_config().drives)
        if (d.letter == letter) return &d;
    return nullptr;
}

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Finds the entry of dir whose name matches name ignoring case.
bool find_entry(const std::string& dir, const std::string& name, std::string& found) {
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    bool ok = false;
    std::string want = upper(name);
    while (dirent* e = readdir(d)) {
        if (upper(e->d_name) == want) {
            found = e->d_name;
            ok = true;
            break;
        }
    }
    closedir(d);
    return ok;
}

bool split(const std::string& dos_path, char& letter, std::vector<std::string>& parts) {
    std::string full;
    if (!full_path(dos_path, full)) return false;
    letter = full[0];
    parts.clear();
    std::string cur;
    for (size_t i = 3; i <= full.size(); ++i) {
        if (i == full.size() || full[i] == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(full[i]);
        }
    }
    return true;
}

}  // namespace

bool full_path(const std::string& dos_path, std::string& full) {
    std::string p = dos_path;
    for (auto& c : p)
        if (c == '/') c = '\\';
    char letter = 'C';
    if (p.size() >= 2 && p[1] == ':') {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
        p = p.substr(2);
    }
    if (!drive(letter)) return false;
    std::vector<std::string> parts;
    std::string cur;
    for (size_t i = 0; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '\\') {
            if (cur == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
            } else if (!cur.empty() && cur != ".") {
                parts.push_back(upper(cur));
            }
            cur.clear();
        } else {
            cur.push_back(p[i]);
        }
    }
    full = std::string(1, letter) + ":\\";
    for (size_t i = 0; i < parts.size(); ++i) full += (i ? "\\" : "") + parts[i];
    return true;
}

bool host_path_existing(const std::string& dos_path, std::string& host) {
    char letter;
    std::vector<std::string> parts;
    if (!split(dos_path, letter, parts)) return false;
    std::string h = drive(letter)->host_path;
    for (auto& part : parts) {
        std::string found;
        if (!find_entry(h, part, found)) return false;
        h += "/" + found;
    }
    host = h;
    return true;
}

bool host_path_for_create(const std::string& dos_path, std::string& host) {
    char letter;
    std::vector<std::string> parts;
    if (!split(dos_path, letter, parts) || parts.empty()) return false;
    std::string h = drive(letter)->host_path;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::string found;
        if (!find_entry(h, parts[i], found)) return false;
        h += "/" + found;
    }
    std::string found;
    host = h + "/" + (find_entry(h, parts.back(), found) ? found : parts.back());
    return true;
}

}  // namespace vtl::platform::dos

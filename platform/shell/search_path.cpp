/*
 * Looks for a file in a list of directories and returns the first match as a full DOS path. The
 * list is built afresh for each search, since PATH belongs to the current task.
 */
#include "shell/search_path.h"

#include <cstring>

#include "dos/hostpath.h"
#include "kernel/machine.h"
#include "kernel/task.h"
#include "shell/dos_names.h"

namespace vtl::platform::shell {
namespace {

std::vector<std::string> path_directories() {
    std::vector<std::string> dirs;
    Task* t = current_task();
    if (!t) return dirs;
    // The environment is a run of zero-ended strings closed by an empty one. Empty parts of PATH
    // are dropped: "PATH=C:\DOS;;C:\BIN" gives C:\DOS and C:\BIN.
    for (const char* env = t->environment.c_str(); *env; env += std::strlen(env) + 1) {
        if (std::strncmp(env, "PATH=", 5) != 0) continue;
        std::string part;
        for (const char* p = env + 5;; ++p) {
            if (*p == ';' || *p == '\0') {
                if (!part.empty()) dirs.push_back(part);
                part.clear();
                if (!*p) break;
            } else {
                part.push_back(*p);
            }
        }
    }
    return dirs;
}

}  // namespace

bool dos_file_exists(const std::string& dos_path, std::string* full) {
    std::string f, host;
    if (!dos::full_path(dos_path, f) || !dos::host_path_existing(f, host)) return false;
    if (full) *full = f;
    return true;
}

bool find_on_search_path(const std::string& name, const std::vector<std::string>& first, std::string& dos_path) {
    if (name.empty()) return false;
    if (has_directory(name)) return dos_file_exists(name, &dos_path);
    std::vector<std::string> dirs = first;
    dirs.push_back(".");
    dirs.push_back(machine_config().windows_directory);
    dirs.push_back(machine_config().system_directory);
    for (auto& d : path_directories()) dirs.push_back(d);
    // dos_path is written only on a match, so after a failed search the caller still has its old
    // value.
    for (auto& d : dirs)
        if (!d.empty() && dos_file_exists(join_path(d, name), &dos_path)) return true;
    return false;
}

}  // namespace vtl::platform::shell

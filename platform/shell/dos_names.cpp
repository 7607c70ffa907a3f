/*
 * Splits and joins DOS path strings as plain text, without asking whether a file exists;
 * extension_of works on the result of file_name_of, so the dot in "C:\\A.B\\NAME" is not taken for
 * the start of an extension.
 */
#include "shell/dos_names.h"
#include "kernel/ansi_text.h"

#include "platform/win.h"

namespace vtl::platform::shell {

std::string file_name_of(const std::string& path) {
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directory_of(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return "";
    // Keep the backslash of a root ("C:\\").
    if (slash == 2 && path.size() > 1 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, slash);
}

std::string extension_of(const std::string& path) {
    std::string name = file_name_of(path);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

bool has_directory(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    char last = dir.back();
    // A bare drive such as "C:" gets no backslash, which would turn the drive's current directory
    // into its root.
    return last == '\\' || last == '/' || last == ':' ? dir + name : dir + "\\" + name;
}

}  // namespace vtl::platform::shell

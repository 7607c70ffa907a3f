// FindExecutable over WIN.INI's [windows] Programs=, [Extensions] and
// [programs].
#include <sstream>

#include "platform/shell.h"
#include "shell/associations.h"
#include "shell/dos_names.h"
#include "shell/search_path.h"

namespace vtl::platform::shell {
namespace {

constexpr UINT kFound = 33;  // any value above 32 means success
constexpr int kResultSize = MAX_PATH;

std::string profile_string(LPCSTR section, const std::string& key, LPCSTR fallback = "") {
    char buf[kResultSize];
    GetProfileString(section, key.c_str(), fallback, buf, sizeof buf);
    return buf;
}

}  // namespace

bool is_program_file(const std::string& path) {
    std::string ext = extension_of(path);
    if (ext.empty()) return false;
    // The built-in list applies when WIN.INI has no Programs entry. Extensions are separated by
    // white space and compared without regard to case.
    std::istringstream programs(profile_string("windows", "Programs", "com exe bat pif"));
    std::string word;
    while (programs >> word)
        if (equal_ignoring_case(word, ext)) return true;
    return false;
}

std::string associated_program_name(const std::string& path) {
    std::string ext = extension_of(path);
    if (ext.empty()) return "";
    std::istringstream value(profile_string("Extensions", ext));
    std::string program;
    // Extraction stops at white space, so "notepad.exe ^.txt" gives "notepad.exe"; an empty value
    // leaves program empty.
    value >> program;
    return program;
}

UINT find_program_for(const std::string& file, const std::string& directory, std::string& program) {
    program.clear();
    std::string full;
    // The directory is used only for a bare name; one that has a drive or directory of its own is
    // taken as it stands.
    std::string name = has_directory(file) || directory.empty() ? file : join_path(directory, file);
    if (!dos_file_exists(name, &full)) {
        std::string dir = directory_of(name);
        // 2 says the file is missing, 3 that its directory is. For an absent "C:\\DOC\\A.TXT" the
        // result is 2 if C:\DOC exists and 3 if not; a bare name gives 2.
        return dir.empty() || dos_file_exists(dir) ? 2 : 3;
    }
    if (is_program_file(full)) {
        program = full;
        return kFound;
    }
    std::string associated = associated_program_name(full);
    if (associated.empty()) return SE_ERR_NOASSOC;
    std::vector<std::string> first;
    if (!directory.empty()) first.push_back(directory);
    if (find_on_search_path(associated, first, program)) return kFound;
    // The last resort is looked up by file name alone: an association with "C:\\APPS\\EDIT.EXE"
    // reads the key EDIT.EXE, and the path found there counts only if that file exists.
    std::string listed = profile_string("programs", file_name_of(associated));
    if (!listed.empty() && dos_file_exists(listed, &program)) return kFound;
    // The lookups above were handed program to fill, so it is emptied to keep a failure from
    // returning a path.
    program.clear();
    return 2;
}

}  // namespace vtl::platform::shell

HINSTANCE WINAPI FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result) {
    // Emptied before the checks, so that each failure leaves an empty string. On success up to
    // MAX_PATH characters are written, terminator included.
    if (result) result[0] = '\0';
    if (!file || !*file) return 2;
    std::string program;
    UINT r = vtl::platform::shell::find_program_for(file, directory ? directory : "", program);
    if (result && r > 32) lstrcpyn(result, program.c_str(), MAX_PATH);
    return static_cast<HINSTANCE>(r);
}

// What the launcher reads at start: its options from the variable "VTL"
// and the command line, and where Vantrel keeps its data.
#include <cstring>

#include "launcher.h"
#include "support/fileio.h"
#include "platform/dosrt.h"

namespace vtl::launcher {
namespace {

constexpr int kOptionTextSize = 260;

// Copies text cut to the buffer and upper-cases its ASCII letters, so that
// options are found in any case and wherever they stand.
void upper_copy(const char* text, char (&out)[kOptionTextSize]) {
    lstrcpyn(out, text ? text : "", sizeof out);
    for (char* p = out; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

bool has_option(const char (&text)[kOptionTextSize], const char* option) {
    return std::strstr(text, option) != nullptr;
}

}  // namespace

bool environment_value(const char* name, char* buffer, int size) {
    if (size > 0) buffer[0] = '\0';
    int length = lstrlen(name);
    for (LPCSTR entry = GetDOSEnvironment(); entry && *entry; entry += lstrlen(entry) + 1) {
        if (lstrlen(entry) <= length || entry[length] != '=') continue;
        char entry_name[kOptionTextSize];
        lstrcpyn(entry_name, entry, length + 1 < kOptionTextSize ? length + 1 : kOptionTextSize);
        if (lstrcmpi(entry_name, name) != 0) continue;
        if (size > 0) lstrcpyn(buffer, entry + length + 1, size);
        return true;
    }
    return false;
}

Options read_options(LPCSTR command_line) {
    Options options;
    char variable[kOptionTextSize];
    char upper[kOptionTextSize];
    environment_value("VTL", variable, sizeof variable);
    upper_copy(variable, upper);
    options.hide = has_option(upper, "/HIDE");
    options.no3d = has_option(upper, "/NO3D");
    upper_copy(command_line, upper);
    options.hide = options.hide || has_option(upper, "/HIDE");
    return options;
}

void find_data_directory(char (&directory)[kPathSize]) {
    if (environment_value("VTL_PATH", directory, sizeof directory) && directory[0]) return;
    GetProfileString("Vantrel", "VTL_Path", "", directory, sizeof directory);
    if (directory[0]) return;
    GetModuleFileName(launcher().instance, directory, sizeof directory);
    if (char* slash = std::strrchr(directory, '\\')) *slash = '\0';
}

void make_absolute(char (&directory)[kPathSize]) {
    char letter = directory[0];
    bool has_drive = ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && directory[1] == ':';
    if (has_drive && (directory[2] == '\\' || directory[2] == '/')) return;
    // Once made current, a relative directory would be looked for inside
    // itself at the next start, and the data of the earlier starts lost.
    char full[kPathSize];
    if (FILE_FULLPATHDOS(full, directory, sizeof full)) lstrcpyn(directory, full, sizeof directory);
}

void enter_directory(const char* directory) {
    char letter = directory[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    // Only a path that names its drive changes the drive: the first letter
    // of a relative path is no drive.
    if (letter >= 'A' && letter <= 'Z' && directory[1] == ':') _chdrive(letter - 'A' + 1);
    char oem[kPathSize];
    lstrcpyn(oem, directory, sizeof oem);
    AnsiToOem(oem, oem);
    _chdir(oem);
}

}  // namespace vtl::launcher

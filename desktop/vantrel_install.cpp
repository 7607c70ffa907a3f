/*
 * Completes a set-up in four steps joined by &&, so the first failure stops the rest, while what
 * earlier steps wrote stays on disk and in done. Each step looks for its own result first and
 * returns true without writing when it is there, so running it again is harmless to settings
 * already made. The two INI steps read, parse, change and write back a whole file; the other two
 * copy from the template.
 */
#include "vantrel_install.h"

#include "drive_files.h"

#include <fstream>
#include <sstream>

#include "platform/host_text.h"

namespace fs = std::filesystem;

namespace vtl::desktop {
namespace {

constexpr const char* kLauncher = "C:\\VTL\\VTL.EXE";
constexpr const char* kLauncherFile = "VTL.EXE";

bool read_text(const fs::path& p, std::string& text) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool write_text(const fs::path& p, const std::string& text, std::string& error) { return replace_file(p, text, error); }

// The casts matter: toupper is undefined for negative values, which bytes above 127 would be where
// char is signed.
bool equal_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whether a command line of a group item starts the launcher.
bool starts_launcher(const std::string& command) {
    // Arguments are cut off at the first space and quotes removed: "C:\VTL\VTL.EXE" -x becomes
    // C:\VTL\VTL.EXE.
    std::string program = command.substr(0, command.find(' '));
    if (!program.empty() && program.front() == '"') program = program.substr(1, program.find('"', 1) - 1);
    // For a bare VTL.EXE find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is
    // compared.
    std::string file = program.substr(program.find_last_of("\\:") + 1);
    return equal_ignoring_case(file, kLauncherFile);
}

bool add_data_directory_setting(const fs::path& win_ini, std::vector<std::string>& done, std::string& error) {
    std::string text;
    // A WIN.INI that cannot be opened counts as nothing to do, not as a failure, and none is
    // created.
    if (!read_text(win_ini, text)) return true;
    host::IniFile ini = host::IniFile::parse(text);
    if (ini.value("Vantrel", "VTL_Path")) return true;
    ini.set("Vantrel", "VTL_Path", "C:\\VTL\\DATA");
    if (!write_text(win_ini, ini.text(), error)) return false;
    done.push_back("Set [Vantrel] VTL_Path=C:\\VTL\\DATA in WIN.INI.");
    return true;
}

// The launcher as the last item of the shell's StartUp group, unless an
// item of that group starts it already.
bool add_startup_item(const fs::path& progman_ini, std::vector<std::string>& done, std::string& error) {
    std::string text;
    if (!read_text(progman_ini, text)) return true;
    host::IniFile ini = host::IniFile::parse(text);
    // The group is matched by its name, which [Settings] may change from the usual StartUp.
    std::string startup = ini.value("Settings", "StartUp").value_or("StartUp");
    std::istringstream order(ini.value("Groups", "Order").value_or(""));
    // Order holds group numbers separated by blanks; 3 leads to the section Group3.
    for (std::string number; order >> number;) {
        std::string section = "Group" + number;
        if (!equal_ignoring_case(ini.value(section, "Name").value_or(""), startup)) continue;
        size_t n = 1;
        // Stops at the first missing number, which is where the new item goes: after Item1 to
        // Item4, n is 5.
        for (; ini.value(section, "Item" + std::to_string(n)); ++n)
            if (starts_launcher(ini.value(section, "Command" + std::to_string(n)).value_or(""))) return true;
        ini.set(section, "Item" + std::to_string(n), "Vantrel");
        ini.set(section, "Command" + std::to_string(n), kLauncher);
        ini.set(section, "Directory" + std::to_string(n), "C:\\VTL");
        if (!write_text(progman_ini, ini.text(), error)) return false;
        done.push_back("Added Vantrel to the " + startup + " group.");
        return true;
    }
    // Without a group of that name nothing is added, and the set-up still goes on.
    return true;
}

bool copy_when_missing(const fs::path& from, const fs::path& to, const std::string& dos_name,
                       std::vector<std::string>& done, std::string& error) {
    if (entry_exists(to)) return true;
    std::string why;
    if (!replace_with_copy(from, to, why)) {
        error = "cannot install " + dos_name + ": " + why;
        return false;
    }
    done.push_back("Installed " + dos_name + ".");
    return true;
}

}  // namespace

bool add_vantrel_setup(const fs::path& template_c, const fs::path& c, std::vector<std::string>& done,
                       std::string& error) {
    return add_data_directory_setting(c / "WINDOWS" / "WIN.INI", done, error) &&
           add_startup_item(c / "WINDOWS" / "PROGMAN.INI", done, error) &&
           copy_when_missing(template_c / "VTL" / "DATA" / "looktext.des", c / "VTL" / "DATA" / "looktext.des",
                             "C:\\VTL\\DATA\\looktext.des", done, error) &&
           copy_when_missing(template_c / "VTL" / "MORVANE.HTM", c / "VTL" / "MORVANE.HTM", "C:\\VTL\\MORVANE.HTM",
                             done, error);
}

}  // namespace vtl::desktop

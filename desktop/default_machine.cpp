/*
 * Prepares the machine's folder in the user's data directory and starts its shell.
 * prepare_default_machine settles the paths and leaves the work to prepare_machine, which lays out
 * the template if machine.ini is missing, brings the modules in line with the build, and adds
 * Vantrel's set-up last. The presence of machine.ini stands for a finished layout, so nothing may
 * write it earlier. start_shell is a separate step that works on the running machine.
 */
#include "default_machine.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "drive_files.h"
#include "platform/host.h"
#include "vantrel_install.h"
#include "vantrel_modules.h"

namespace fs = std::filesystem;

namespace vtl::desktop {
namespace {

// Empty folders of the template carry this file so that they exist in the
// sources; the machine does not get it.
constexpr const char* kFolderMarker = ".keep";

// A missing b counts as different. Sizes are compared first, so the contents are read only when
// they could be equal.
bool same_contents(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (!fs::exists(b, ec) || fs::file_size(a, ec) != fs::file_size(b, ec)) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// Copies the template; machine.ini comes last, so that a layout cut short
// is done again at the next start.
bool lay_out(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The path below the template is kept: from/c/WINDOWS becomes to/c/WINDOWS. A file already
        // standing there is left alone, so a repeated layout only fills the gaps.
        fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory()) {
            fs::create_directories(target, ec);
        } else if (it->path().filename() != kFolderMarker && it->path() != from / "machine.ini" &&
                   !entry_exists(target)) {
            if (!replace_with_copy(it->path(), target, error)) return false;
        }
        // Must come before it.increment, which clears ec when it succeeds and would hide a folder
        // that could not be made.
        if (ec) break;
    }
    if (ec) {
        error = "cannot lay out the machine in " + to.string() + ": " + ec.message();
        return false;
    }
    return entry_exists(to / "machine.ini") || replace_with_copy(from / "machine.ini", to / "machine.ini", error);
}

// Whether the machine has CTL3D (it is installed, or removed when not).
bool wants_ctl3d(const fs::path& machine_ini) {
    // A configuration that cannot be loaded counts as having CTL3D, so a damaged machine.ini does
    // not get the library removed.
    host::MachineConfig config;
    std::string ignored;
    return !host::load_machine_config(machine_ini.string(), config, ignored) || config.ctl3d;
}

// The programs and libraries of the machine itself, Vantrel's among them,
// by Windows file name, and the folder of drive C: each goes to.
struct MachineModule {
    const char* file;
    const char* directory;
};

// Built once, at the first call. The directories are written with forward slashes because they are
// joined to host paths.
const std::vector<MachineModule>& machine_modules() {
    static const std::vector<MachineModule> modules = [] {
        std::vector<MachineModule> m = {
            {"CTL3D.DLL", "WINDOWS/SYSTEM"},
            {"PROGMAN.EXE", "WINDOWS"},
            {"PROGMAN.HLP", "WINDOWS"},
            {"EDITOR.EXE", "WINDOWS"},
            {"OLDFILE.EXE", "WINDOWS"},
        };
        for (const char* file : build::kVantrelModules) m.push_back({file, build::kVantrelDirectory});
        return m;
    }();
    return modules;
}

// For messages only: "WINDOWS/SYSTEM" becomes "C:\WINDOWS\SYSTEM".
std::string dos_directory(const char* directory) {
    std::string d = std::string("C:\\") + directory;
    std::replace(d.begin(), d.end(), '/', '\\');
    return d;
}

bool prepare_machine(const fs::path& template_dir, const fs::path& machine_dir, const fs::path& module_dir,
                     std::vector<std::string>& done, std::string& error) {
    std::error_code ec;
    fs::path ini = machine_dir / "machine.ini";
    if (!fs::exists(ini, ec)) {
        if (!lay_out(template_dir, machine_dir, error)) return false;
        done.push_back("Laid out the default machine in " + machine_dir.string() + ".");
    }
    // Read only now, since a new machine has its machine.ini from the layout just above.
    bool ctl3d = wants_ctl3d(ini);
    fs::path c = machine_dir / "c";
    // A machine without the launcher gets Vantrel's set-up with it, once,
    // as from its installer; afterwards the set-up is the user's.
    bool installs_vantrel = !fs::exists(c / "VTL" / "VTL.EXE", ec) && fs::exists(module_dir / "VTL.EXE", ec);
    // installs_vantrel has to be settled before this loop, which may put VTL.EXE in place itself
    // and so change the answer.
    for (const MachineModule& m : machine_modules()) {
        fs::path target = c / m.directory / m.file;
        if (std::string(m.file) == "CTL3D.DLL" && !ctl3d) {
            // remove is true only when a file was really there, so the line is not reported again
            // at every start.
            if (fs::remove(target, ec))
                done.push_back(std::string("Removed ") + m.file + " (the machine has no CTL3D).");
            continue;
        }
        fs::path built = module_dir / m.file;
        // A module the build did not produce is skipped, and the machine keeps the copy it has.
        if (!fs::exists(built, ec) || same_contents(built, target)) continue;
        std::string why;
        if (!replace_with_copy(built, target, why)) {
            error = std::string("cannot install ") + m.file + ": " + why;
            return false;
        }
        done.push_back(std::string("Installed ") + m.file + " in " + dos_directory(m.directory) + ".");
    }
    return !installs_vantrel || add_vantrel_setup(template_dir / "c", c, done, error);
}

}  // namespace

fs::path data_directory() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/d the result is
    // /d/vantrel, and the machine lies in /d/vantrel/machine.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "vantrel";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "vantrel";
    return fs::temp_directory_path() / "vantrel";
}

bool prepare_default_machine(std::string& config_path, std::string& error, std::vector<std::string>* done) {
    std::vector<std::string> lines;
    fs::path root = data_directory() / "machine";
    if (!prepare_machine(fs::path(VTL_SOURCE_DIR) / "machine", root, VTL_MODULE_DIR, lines, error)) return false;
    // The caller's list and config_path are set only on success; after a failure they are
    // unchanged, though some files may already have been installed.
    if (done) *done = std::move(lines);
    config_path = (root / "machine.ini").string();
    return true;
}

HTASK start_shell(std::string& message) {
    const char* shell = "C:\\WINDOWS\\PROGMAN.EXE";
    // WinExec reports success by a value above 32; smaller values are error codes. The shell must
    // then run until idle, so that its window exists when FindWindow looks for it.
    UINT started = WinExec(shell, SW_SHOWNORMAL);
    host::run_until_idle();
    HWND frame = started > 32 ? FindWindow("Progman", nullptr) : 0;
    if (!frame) {
        message = std::string("The shell ") + shell + " did not start (" + std::to_string(started) +
                  "); the machine runs without it.";
        return 0;
    }
    message = std::string("Started the shell ") + shell + " and its StartUp group.";
    return GetWindowTask(frame);
}

}  // namespace vtl::desktop

/*
 * Carries out script commands through the machine's own Windows and DOS calls. Starting a program
 * finds its directory, makes that current just for the WinExec call and then lets the machine run;
 * choosing a menu item walks the window's menu by the texts it shows and posts the command of the
 * last one. Both return false with a reason that quotes the caller's text in the character set it
 * came in.
 */
#include "script_actions.h"

#include <cctype>
#include <vector>

#include "platform/dos.h"
#include "platform/host.h"
#include "session.h"
#include "platform/host_text.h"
#include "window_texts.h"

namespace vtl::desktop {
namespace {

// A menu item's text as it shows: without its '&' marks and without the
// accelerator's text after a tab.
std::string item_text(const char* text) {
    // "&Save", a tab and "Ctrl+S" become "Save"; without a tab the whole text is kept.
    std::string t = text;
    return without_marks(t.substr(0, t.find('\t')));
}

// "File>Save As..." gives two parts and a path without '>' gives one, so the result is not empty.
// Blanks around '>' stay in the parts and would spoil the match.
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '>') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(cur);
    return parts;
}

bool exists(const std::string& dos_path) {
    // OF_EXIST closes the file again after the test, so no handle is left to close.
    OFSTRUCT of{};
    return OpenFile(dos_path.c_str(), &of, OF_EXIST) != HFILE_ERROR;
}

// The directory of the program a command line starts: the one it names,
// else the Windows or the system directory where the program lies there;
// empty when it is neither.
std::string program_directory(const std::string& command_line) {
    host::CommandLine parsed;
    if (!host::split_command_line(command_line, parsed)) return "";
    std::string program = parsed.program;
    size_t slash = program.find_last_of("\\:");
    // "C:\APPS\EDIT.EXE" gives "C:\APPS". After a drive letter alone the colon is kept, as "C"
    // would not name a drive.
    if (slash != std::string::npos) return program.substr(0, program[slash] == ':' ? slash + 1 : slash);
    // A bare name stands for an .EXE, so NOTEPAD is looked for as NOTEPAD.EXE.
    if (program.find('.') == std::string::npos) program += ".EXE";
    char dir[MAX_PATH];
    for (auto get : {GetWindowsDirectory, GetSystemDirectory}) {
        get(dir, sizeof dir);
        if (exists(std::string(dir) + "\\" + program)) return dir;
    }
    return "";
}

// Makes a directory current for the host while it lives, as the directory
// that a program started from here inherits.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& dir) {
        unsigned count = 0;
        // Saved before the test of dir, because the destructor restores the drive and directory
        // even when nothing was changed.
        _dos_getdrive(&drive_);
        _dos_getcwd(0, cwd_, sizeof cwd_);
        if (dir.size() < 2 || dir[1] != ':') return;
        // DOS numbers drives from 1 here: 'c' becomes 'C' - 'A' + 1 = 3.
        _dos_setdrive(static_cast<unsigned>(std::toupper(static_cast<unsigned char>(dir[0])) - 'A' + 1), &count);
        // "C:" alone would not lead to the root, so a bare drive is turned into "\".
        _dos_chdir(dir.size() == 2 ? "\\" : dir.c_str());
    }
    ~CurrentDirectory() {
        unsigned count = 0;
        // The drive goes first, since the saved path has no drive letter and applies to the
        // current drive. It also lacks its leading backslash, which is added below.
        _dos_setdrive(drive_, &count);
        _dos_chdir((std::string("\\") + cwd_).c_str());
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    unsigned drive_ = 0;
    char cwd_[80] = "";
};

}  // namespace

bool start_program(const std::string& command_line, std::string& error) {
    UINT r = 0;
    {
        CurrentDirectory in(program_directory(command_line));
        r = WinExec(command_line.c_str(), SW_SHOWNORMAL);
    }
    run_machine();
    // WinExec reports success by a value above 32; lower ones are error codes.
    if (r > 32) return true;
    host::CommandLine parsed;
    std::string program = host::split_command_line(command_line, parsed) ? parsed.program : command_line;
    switch (r) {
        case 2:
        case 3: error = "cannot start " + program + ": no such program"; break;
        case 11: error = "cannot start " + program + ": not a Windows program"; break;
        case 0:
        case 8: error = "cannot start " + program + ": not enough memory"; break;
        default: error = "cannot start " + program + " (error " + std::to_string(r) + ")"; break;
    }
    return false;
}

bool choose_menu(const std::string& window_title, const std::string& path, std::string& error) {
    HWND w = FindWindow(nullptr, window_title.c_str());
    if (!w) {
        error = "no window titled \"" + window_title + "\"";
        return false;
    }
    HMENU menu = GetMenu(w);
    auto parts = split_path(path);
    for (size_t level = 0; level < parts.size(); ++level) {
        int found = -1;
        for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
            char buf[MAX_PATH];
            GetMenuString(menu, static_cast<UINT>(i), buf, sizeof buf, MF_BYPOSITION);
            // The search goes on after a match, so of two items with the same text the later one
            // is taken.
            if (item_text(buf) == parts[level]) found = i;
        }
        if (found < 0) {
            error = "no menu item \"" + parts[level] + "\" in " + path;
            return false;
        }
        if (level + 1 < parts.size()) {
            menu = GetSubMenu(menu, found);
            continue;
        }
        // Posted rather than sent, so the program handles it in its own message loop and a dialog
        // it opens does not hold up this call.
        PostMessage(w, WM_COMMAND, static_cast<WPARAM>(GetMenuItemID(menu, found)), 0);
        run_machine();
    }
    return true;
}

}  // namespace vtl::desktop

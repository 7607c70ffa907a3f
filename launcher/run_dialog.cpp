// Run...: a file chosen in an Open dialog is run, a document with the
// program associated with it.
#include <string>
#include <vector>

#include "core/vtllib.h"
#include "launcher.h"
#include "platform/commdlg.h"
#include "platform/shell.h"
#include "vtl.h"

namespace vtl::launcher {
namespace {

constexpr char kFilter[] = "Programs\0*.exe;*.pif;*.com;*.bat\0All Files\0*.*\0";

UINT CALLBACK centre_on_screen(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return 0;
    RECT r;
    GetWindowRect(dialog, &r);
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - (r.right - r.left) / 2;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - (r.bottom - r.top) / 2;
    SetWindowPos(dialog, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

// A name with blanks stays one argument.
std::string quoted(const std::string& name) {
    return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

// The files of a dialog result: one full path, or with several chosen
// Windows 3.1's "directory name1 name2 ...".
std::vector<std::string> chosen_files(const std::string& result) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < result.size()) {
        size_t blank = result.find(' ', at);
        if (blank == std::string::npos) blank = result.size();
        if (blank > at) words.push_back(result.substr(at, blank - at));
        at = blank + 1;
    }
    if (words.size() < 2) return words;
    std::string directory = words.front();
    if (directory.back() != '\\') directory += '\\';
    std::vector<std::string> files;
    for (size_t i = 1; i < words.size(); ++i) files.push_back(directory + words[i]);
    return files;
}

// Runs one file: a program as it is, a document with its program. Stops
// at the first failure, which it reports.
bool run_file(const std::string& file) {
    char program[kPathSize] = "";
    if (FindExecutable(file.c_str(), ".", program) <= 32) {
        show_message(0, IDS_NO_ASSOCIATION, MB_TASKMODAL);
        return false;
    }
    std::string command = quoted(program);
    if (lstrcmpi(program, file.c_str()) != 0) command += " " + quoted(file);
    if (WinExec(command.c_str(), SW_SHOW) < 32) {
        show_message(0, IDS_PROGRAM_NOT_FOUND, MB_TASKMODAL);
        return false;
    }
    return true;
}

}  // namespace

void run_program_dialog(HWND window) {
    char file[kPathSize] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_WIN16;
    ofn.hwndOwner = window;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 0;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Run";
    ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK;
    if (GetAsyncKeyState('M') & 0x8000) ofn.Flags |= OFN_ALLOWMULTISELECT;
    ofn.lpfnHook = centre_on_screen;
    {
        ToolRunning tool;
        if (!VTL_GETOPENFILENAME(&ofn, 0)) return;
    }
    for (const std::string& chosen : chosen_files(file))
        if (!run_file(chosen)) return;
}

}  // namespace vtl::launcher

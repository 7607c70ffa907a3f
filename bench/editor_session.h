// The editor of the machine as benchmarks use it: installed on the drive
// with a document, started maximised, and its File Open dialog opened
// from the menu command over a directory of many files.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "apps/editor/editor_ids.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/win.h"

namespace vtl::bench {

// C:\DOCS with files FILE0000.TXT ... and LETTER.TXT, the document.
inline void make_documents(const std::filesystem::path& drive, int files) {
    namespace fs = std::filesystem;
    fs::create_directories(drive / "DOCS");
    for (int i = 0; i < files; ++i) {
        char name[24];  // room for any int, though the names stop at FILE9999
        std::snprintf(name, sizeof name, "FILE%04d.TXT", i);
        std::ofstream(drive / "DOCS" / name) << "Line one of a document.\r\n";
    }
    std::ofstream letter(drive / "DOCS" / "LETTER.TXT");
    for (int n = 1; n <= 40; ++n) letter << "Line " << n << " of a letter with words that fill the width\r\n";
}

// Installs and starts the editor on C:\DOCS\LETTER.TXT; its window or 0.
inline HWND start_editor(const std::filesystem::path& drive) {
    namespace fs = std::filesystem;
    fs::create_directories(drive / "WINDOWS");
    fs::copy_file(fs::path(VTL_MODULE_DIR) / "EDITOR.EXE", drive / "WINDOWS" / "EDITOR.EXE",
                  fs::copy_options::overwrite_existing);
    _dos_chdir("C:\\DOCS");
    if (WinExec("C:\\WINDOWS\\EDITOR.EXE C:\\DOCS\\LETTER.TXT", SW_SHOWMAXIMIZED) <= 32) return 0;
    host::run_until_idle();
    return FindWindow("Editor", nullptr);
}

// A top-level window titled "Open": the dialog, which holds the file list
// (1120), or else its message box.
inline HWND find_open_window(bool dialog) {
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char title[16] = "";
        GetWindowText(w, title, sizeof title);
        if (lstrcmp(title, "Open") == 0 && (GetDlgItem(w, 1120) != 0) == dialog) return w;
    }
    return 0;
}

// Chooses File Open and lets the machine run until the dialog is painted;
// the dialog or 0. A note that the directory is too large for the list is
// answered on the way.
inline HWND open_file_dialog(HWND editor) {
    PostMessage(editor, WM_COMMAND, IDM_OPEN, 0);
    host::run_until_idle();
    for (HWND note; (note = find_open_window(false));) {
        PostMessage(note, WM_COMMAND, IDOK, 0);
        host::run_until_idle();
    }
    return find_open_window(true);
}

inline void close_file_dialog(HWND dialog) {
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    host::run_until_idle();
}

}  // namespace vtl::bench

// Viewing a file: with its plug-in library or its program from the viewer
// table, or, when it has none, running it after asking.
#include <cstring>

#include "core/command_line.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "core/viewer_table.h"
#include "core/vtllib.h"
#include "platform/shell.h"
#include "resources/vtllib.h"

namespace vtl::core {

namespace {

using ViewerShow = BOOL(WINAPI*)(LPCSTR);

// A library that cannot be loaded or lacks the export is passed over
// without a word. The library is freed once the viewer has closed.
void show_with_library(LPCSTR library, LPCSTR name) {
    HINSTANCE instance = LoadLibrary(library);
    if (instance <= 32) return;
    if (auto show = reinterpret_cast<ViewerShow>(GetProcAddress(instance, "Viewer_Show"))) show(name);
    FreeLibrary(instance);
}

void run(LPCSTR program, LPCSTR argument) {
    char command[2 * kPathSize + 8];
    if (build_command_line(command, sizeof command, program, argument)) WinExec(command, SW_SHOWNORMAL);
}

bool has_exe_extension(LPCSTR name) {
    const char* slash = std::strrchr(name, '\\');
    const char* dot = std::strrchr(slash ? slash + 1 : name, '.');
    return dot && lstrcmpi(dot, ".exe") == 0;
}

// A program runs itself; any other file runs with its associated program,
// and a file associated with nothing is left alone.
void run_as_application(LPCSTR name) {
    char file[kPathSize];
    lstrcpyn(file, name, sizeof file);
    AnsiLower(file);
    if (has_exe_extension(file)) {
        run(file, nullptr);
        return;
    }
    char program[kPathSize] = "";
    if (FindExecutable(file, ".", program) <= 32) return;
    run(program, lstrcmpi(program, file) == 0 ? nullptr : file);
}

}  // namespace

BOOL view_file(LPCSTR name) {
    if (!name || !*name) return TRUE;
    char viewer[kPathSize] = "";
    switch (find_viewer(name, viewer, sizeof viewer)) {
        case ViewerKind::Library: show_with_library(viewer, name); break;
        case ViewerKind::Program: run(viewer, name); break;
        case ViewerKind::None:
            if (message_box(IDS_NOVIEWER, MB_YESNOCANCEL) == IDYES) run_as_application(name);
            break;
    }
    return TRUE;
}

}  // namespace vtl::core

BOOL WINAPI VTL_VIEWFILE(LPCSTR name) { return vtl::core::view_file(name); }

// The maker's web page: the page file of the program directory opened in
// the browser associated with ".HTM" files, and the address the launcher
// shows.
#include <cstring>

#include "core/command_line.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "core/vtllib.h"
#include "platform/shell.h"
#include "resources/vtllib.h"

using namespace vtl::core;

namespace {

constexpr char kPageFile[] = "MORVANE.HTM";
constexpr char kWebKey[] = "VTL_Web";
constexpr char kDefaultWebAddress[] = "http://www.vantrel.example/";

}  // namespace

void WINAPI VTL_WEB(HWND) {
    char page[kPathSize];
    lstrcpyn(page, g.programDirectory, sizeof page);
    if (std::strlen(page) + sizeof kPageFile > sizeof page) {
        message_box(IDS_NOBROWSER, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    lstrcat(page, kPageFile);
    char browser[kPathSize] = "";
    char command[2 * kPathSize + 8];
    if (FindExecutable(page, ".", browser) > 32 && build_command_line(command, sizeof command, browser, page)) {
        WinExec(command, SW_SHOW);
    } else {
        message_box(IDS_NOBROWSER, MB_OK | MB_ICONEXCLAMATION);
    }
}

int WINAPI VTL_GETWEBADDRESS(LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    return GetProfileString("Vantrel", kWebKey, kDefaultWebAddress, buffer, size);
}

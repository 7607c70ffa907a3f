// The version of Windows and DOS the machine reports, its mode flags, the
// error mode of a task, and the debugging helpers.
#include <cstdio>
#include <cstdlib>

#include "kernel/machine.h"

namespace {

using vtl::host::WindowsVersion;

// Low word: major version in the low byte, minor in the high byte. High
// word: the DOS version, major in the high byte. Windows NT reports 3.10
// on DOS 5.0 to 16-bit programs; Windows 95 reports 3.95 on DOS 7.0.
DWORD version_of(WindowsVersion v) {
    switch (v) {
        case WindowsVersion::Win95: return 0x07005F03;
        case WindowsVersion::Win31:
        case WindowsVersion::WinNT: break;
    }
    return 0x05000A03;
}

// The error mode when no task runs (before boot).
UINT g_error_mode_outside_tasks = 0;

}  // namespace

DWORD WINAPI GetVersion() { return version_of(vtl::platform::machine_config().version); }

DWORD WINAPI GetWinFlags() {
    DWORD flags = WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87;
    if (vtl::platform::machine_config().version == WindowsVersion::WinNT) flags |= WF_WINNT;
    return flags;
}

UINT WINAPI SetErrorMode(UINT mode) {
    vtl::platform::Task* t = vtl::platform::current_task();
    UINT& slot = t ? t->error_mode : g_error_mode_outside_tasks;
    UINT previous = slot;
    slot = mode;
    return previous;
}

// Debug strings go to the host's standard error when VTL_DEBUGSTRINGS is set
// in the host's environment, and nowhere otherwise.
void WINAPI OutputDebugString(LPCSTR text) {
    if (!text || !std::getenv("VTL_DEBUGSTRINGS")) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void WINAPI DebugBreak() {}

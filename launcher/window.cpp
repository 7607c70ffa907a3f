// The launcher window: an icon on the desktop whose system menu is the
// user's way to Vantrel, and the window the core posts its requests to.
#include "core/vtllib.h"
#include "launcher.h"
#include "transdial/qdc.h"

namespace vtl::launcher {
namespace {

// Opening the icon pops its menu up at the cursor instead.
void pop_up_system_menu(HWND window) {
    POINT at{};
    GetCursorPos(&at);
    TrackPopupMenu(GetSystemMenu(window, FALSE), TPM_LEFTBUTTON, at.x, at.y, 0, window, nullptr);
}

void show_about(HWND window) {
    HWND active = GetActiveWindow();
    {
        ToolRunning tool;
        VTL_ABOUT(window, 1, 0);
    }
    if (active && IsWindow(active)) SetActiveWindow(active);
}

}  // namespace

bool run_command(HWND window, UINT id) {
    switch (id) {
        case SC_CLOSE: quit_command(window); return true;
        case kCmdAbout: show_about(window); return true;
        case kCmdTransdialWizard: {
            ToolRunning tool;
            QDC_NEWDIALOG(window);
            return true;
        }
        case kCmdHide: ShowWindow(window, SW_HIDE); return true;
        case kCmdRun: run_program_dialog(window); return true;
        case kCmdConfigureTransdial: {
            ToolRunning tool;
            QDC_UPDATE(window);
            return true;
        }
        case kCmdConfigure: {
            ToolRunning tool;
            MAIN_PREFERENCECONFIG(0, 0, window);
            return true;
        }
        case kCmdWeb: VTL_WEB(window); return true;
    }
    return false;
}

LRESULT CALLBACK launcher_window_proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (handle_request(window, msg, wParam, lParam, result)) return result;
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_CLOSE: quit_command(window); return 0;
        // Only a question: Vantrel shuts down when the session really ends,
        // so that a session that goes on keeps it working.
        case WM_QUERYENDSESSION: return VTL_QUERYEXIT() ? 1 : 0;
        case WM_ENDSESSION:
            if (wParam) VTL_UNINIT();
            return 0;
        case WM_QUERYOPEN: pop_up_system_menu(window); return 0;
        case WM_COMMAND:
            // The system menu popped up by hand sends its commands here; the
            // system's own items work as they do from the icon's menu.
            if (!run_command(window, wParam & 0xFFF0) && wParam >= 0xF000)
                DefWindowProc(window, WM_SYSCOMMAND, wParam, lParam);
            return 0;
        case WM_SYSCOMMAND:
            if (!run_command(window, wParam & 0xFFF0)) DefWindowProc(window, msg, wParam, lParam);
            return 0;
    }
    return DefWindowProc(window, msg, wParam, lParam);
}

}  // namespace vtl::launcher

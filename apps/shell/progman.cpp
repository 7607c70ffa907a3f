// The machine's shell: a Program Manager with program groups kept in
// PROGMAN.INI, a StartUp group started with it, and the "PROGMAN" DDE
// service. Leaving it ends the Windows session.
#include "dde_service.h"
#include "frame.h"
#include "group_window.h"
#include "item_icons.h"
#include "shell.h"

using namespace progman;

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    // One shell a session: a second start brings the first one forward.
    if (previous) {
        if (HWND first = FindWindow("Progman", nullptr)) {
            if (IsIconic(first)) ShowWindow(first, SW_RESTORE);
            BringWindowToTop(first);
        }
        return 0;
    }
    Shell& s = shell();
    s = Shell{};
    s.instance = instance;
    if (!register_frame_class(instance) || !register_group_class(instance)) return 1;
    s.store.load(s.groups, s.settings);
    if (!create_frame()) return 1;
    for (auto& g : s.groups.all()) create_group_window(g);
    update_window_menu();
    // The first group is the one in front, with the focus.
    if (!s.groups.all().empty()) s.active_group = s.groups.all().front().section;
    show_frame(show);
    start_dde_service();
    PostMessage(s.frame, kRunStartUp, 0, 0);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    stop_dde_service();
    free_item_icons();
    return static_cast<int>(msg.wParam);
}

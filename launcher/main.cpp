// The launcher's entry: one launcher runs at a time; it starts the core
// with its window and the data directory, shows its icon and runs the
// message loop until the quit command or the end of Windows.
#include "core/vtllib.h"
#include "launcher.h"
#include "support/dialogs.h"
#include "vtl.h"

using namespace vtl::launcher;

namespace {

// A second start shows the running launcher's icon (it may be hidden).
void show_running_launcher() {
    HWND running = FindWindow(kClassName, kTitle);
    if (!running) return;
    ShowWindow(running, SW_SHOW);
    SetActiveWindow(running);
}

bool register_class(HINSTANCE instance, HICON icon) {
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.lpfnWndProc = launcher_window_proc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_DESKTOP + 1);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

int end_failed_start(Launcher& l) {
    if (l.window) DestroyWindow(l.window);
    if (l.icon) DestroyIcon(l.icon);
    l = Launcher{};
    return -1;
}

}  // namespace

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int) {
    if (previous) {
        show_running_launcher();
        return 0;
    }
    Launcher& l = launcher();
    l = Launcher{};
    l.instance = instance;
    l.icon = LoadIcon(instance, MAKEINTRESOURCE(IDI_VTL));
    if (!register_class(instance, l.icon)) return end_failed_start(l);
    l.window = CreateWindow(kClassName, kTitle, WS_MINIMIZE | WS_SYSMENU, 0, 0, 0, 0, 0, 0, instance, nullptr);
    if (!l.window) return end_failed_start(l);

    find_data_directory(l.data_directory);
    make_absolute(l.data_directory);
    enter_directory(l.data_directory);
    if (!VTL_INIT(l.window, l.data_directory, 1)) return end_failed_start(l);

    extend_system_menu(l.window);
    Options options = read_options(command_line);
    if (!options.hide) {
        ShowWindow(l.window, SW_SHOWNA);
        UpdateWindow(l.window);
    }
    if (!options.no3d && !ISWIN95(0)) l.ctl3d = CTL3DREGISTER(instance) != 0;

    l.running = true;
    if (l.quit_pending) quit_command(l.window);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (l.running) DestroyWindow(l.window);
    DestroyIcon(l.icon);
    if (l.ctl3d) CTL3DUNREGISTER(instance);
    l = Launcher{};
    return 0;
}

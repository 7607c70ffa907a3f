// The messages of showing a window, in the Windows order: the window becomes
// active and gets the focus inside the SetWindowPos that shows it, so its
// WM_WINDOWPOSCHANGED comes after WM_NCACTIVATE, WM_ACTIVATE and WM_SETFOCUS
// (and after the window active before lets go).
#include "harness/machine_fixture.h"
#include "harness/test_windows.h"

namespace vtl::test {
namespace {

using ShowOrder = MachineTest;

Handler show_logger(EventLog& log, const std::string& name) {
    return [&log, name](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        switch (msg) {
            case WM_SHOWWINDOW: case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED: case WM_ACTIVATEAPP:
            case WM_NCACTIVATE: case WM_ACTIVATE: case WM_SETFOCUS: case WM_KILLFOCUS:
                log.add(name + " " + message_name(msg));
        }
        return {};
    };
}

TEST_F(ShowOrder, AWindowShownIsActivatedBeforeItsPositionChangeIsReported) {
    boot();
    EventLog log;
    HWND first = 0, second = 0;
    host::start_task("C:\\SHOW.EXE", [&](HINSTANCE, HINSTANCE) {
        first = create_test_window("First", show_logger(log, "first"), WS_OVERLAPPEDWINDOW);
        second = create_test_window("Second", show_logger(log, "second"), WS_OVERLAPPEDWINDOW, 0, 0, 60, 60);
        return run_message_loop();
    });
    host::run_until_idle();
    log.clear();
    ShowWindow(first, SW_SHOWNORMAL);
    host::run_until_idle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"first WM_SHOWWINDOW", "first WM_WINDOWPOSCHANGING",
                                                    "first WM_ACTIVATEAPP", "second WM_ACTIVATEAPP",  // every window of the task
                                                    "first WM_NCACTIVATE", "first WM_ACTIVATE", "first WM_SETFOCUS",
                                                    "first WM_WINDOWPOSCHANGED"}));

    log.clear();
    ShowWindow(second, SW_SHOWNORMAL);
    host::run_until_idle();
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"second WM_SHOWWINDOW", "second WM_WINDOWPOSCHANGING", "first WM_NCACTIVATE",
                                        "first WM_ACTIVATE", "second WM_NCACTIVATE", "second WM_ACTIVATE",
                                        "first WM_KILLFOCUS", "second WM_SETFOCUS", "second WM_WINDOWPOSCHANGED"}));
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(GetTopWindow(0), second) << "the window shown comes to the top";
}

}  // namespace
}  // namespace vtl::test

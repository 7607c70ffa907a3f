// A dialog box or a message box shown while a toolbar-like window holds the
// mouse: the window with the focus and then the window holding the capture
// hear WM_CANCELMODE before the box shows, and the capture is released.
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using CancelMode = DialogTest;

// Each kind of box gets a full pass on its own booted machine. The focus stays in main while the
// toolbar holds the capture, so the log can tell which window heard WM_CANCELMODE first.
TEST_F(CancelMode, AMessageBoxOrADialogShownDuringADragTakesTheCaptureFromTheToolbar) {
    const char* const kinds[] = {"message box", "dialog box"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        boot();
        EventLog log;
        HWND main = 0, toolbar = 0;
        bool message_box = std::string(kind) == "message box";
        // The task and both window procedures use the log and the handles by reference, so
        // shut_down() has to come before these locals go out of scope at the end of the pass.
        host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
            main = create_test_window("App", [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (msg == WM_CANCELMODE) log.add("main WM_CANCELMODE");
                if (msg == WM_USER) {
                    // Logged before the modal call, so it marks the request and precedes the
                    // cancel messages; "box gone" follows when the call returns.
                    log.add("box shown");
                    if (message_box) {
                        MessageBox(hwnd, "Stop?", "App", MB_OK);
                    } else {
                        DialogBuilder d("Options", 120, 60);
                        d.button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 30);
                        HGLOBAL t = d.global();
                        DialogBoxIndirect(0, t, hwnd, [](HWND dlg, UINT m, WPARAM w, LPARAM) -> BOOL {
                            if (m == WM_COMMAND && w == IDOK) EndDialog(dlg, IDOK);
                            return m == WM_INITDIALOG;
                        });
                        GlobalFree(t);
                    }
                    log.add("box gone");
                    return 0;
                }
                return {};
            }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 60, 300, 200);
            // A toolbar: a popup that never takes the focus and drags with
            // the mouse captured.
            toolbar = create_test_window("Toolbar", [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                switch (msg) {
                    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
                    case WM_LBUTTONDOWN: SetCapture(hwnd); log.add("toolbar captures"); return 0;
                    // The empty result leaves the message to DefWindowProc, which releases the
                    // capture. Returning 0 here would keep the capture and fail the GetCapture
                    // check below.
                    case WM_CANCELMODE: log.add("toolbar WM_CANCELMODE"); return {};
                }
                return {};
            }, WS_POPUP | WS_BORDER | WS_VISIBLE, main, 0, 10, 20, 300, 30);
            SetFocus(main);
            return run_message_loop();
        });
        host::run_until_idle();
        ASSERT_EQ(GetFocus(), main);
        // The button stays down until the box is up, so the drag is still under way when WM_USER
        // arrives.
        mouse_down(centre_of(toolbar));
        move_mouse(POINT{centre_of(toolbar).x + 20, centre_of(toolbar).y});
        ASSERT_EQ(GetCapture(), toolbar);
        host::post(main, WM_USER, 0, 0);
        host::run_until_idle();
        EXPECT_EQ(GetCapture(), HWND{0}) << "DefWindowProc released the toolbar's capture";
        // Comparing the whole log checks the order as well, and the absence of "box gone" shows
        // that the modal call has not returned yet.
        EXPECT_EQ(log.events, (std::vector<std::string>{"toolbar captures", "box shown", "main WM_CANCELMODE",
                                                        "toolbar WM_CANCELMODE"}));
        HWND box = active_dialog();
        ASSERT_TRUE(box);
        mouse_up(centre_of(toolbar));
        click(GetDlgItem(box, IDOK));
        EXPECT_EQ(log.events.back(), "box gone");
        shut_down();
    }
}

}  // namespace
}  // namespace vtl::test

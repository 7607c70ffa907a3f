// Hooks as a module that enhances other programs' windows uses them.
#include "harness/machine_fixture.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"

namespace vtl::test {
namespace {

using Hooks = MachineTest;

template <class F>
F proc(HINSTANCE lib, const char* name) {
    auto p = reinterpret_cast<F>(GetProcAddress(lib, name));
    EXPECT_TRUE(p) << name;
    return p;
}

TEST_F(Hooks, SystemCallWndProcHookSeesCreationInTheSendersTaskAndSubclassesInFlight) {
    install_module(c_drive(), "HOOKLIB.DLL", "C:\\WINDOWS\\SYSTEM");
    boot();
    HINSTANCE lib = LoadLibrary("HOOKLIB.DLL");
    ASSERT_GT(lib, 32);
    ASSERT_TRUE(proc<BOOL (*)()>(lib, "hooklib_install")());

    HWND top = 0, list = 0, other = 0;
    int init_seen_by_window = 0;
    HTASK app = host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        register_test_class("TestList");
        top = create_test_window("App", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_INITDIALOG) ++init_seen_by_window;
            return {};
        });
        list = create_test_window_of("TestList", "", nullptr, WS_CHILD | WS_VSCROLL | 0x1000, top, 1120);
        other = create_test_window_of("TestWindow", "", nullptr, WS_CHILD, top, 7);
        SendMessage(top, WM_INITDIALOG, 0, 0);
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(top && list && other);

    auto count = proc<int (*)()>(lib, "HOOKLIB_LOGCOUNT");
    auto entry = proc<DWORD (*)(int)>(lib, "HOOKLIB_LOGENTRY");
    auto task = proc<HTASK (*)(int)>(lib, "HOOKLIB_LOGTASK");
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(entry(0), static_cast<DWORD>(MAKELONG(top, WM_NCCREATE)));
    EXPECT_EQ(entry(1), static_cast<DWORD>(MAKELONG(list, WM_NCCREATE)));
    EXPECT_EQ(entry(2), static_cast<DWORD>(MAKELONG(other, WM_NCCREATE)));
    EXPECT_EQ(entry(3), static_cast<DWORD>(MAKELONG(top, WM_INITDIALOG)));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(task(i), app);

    // The style set during WM_NCCREATE holds; other children keep theirs.
    LPARAM style = GetWindowLong(list, GWL_STYLE);
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_FALSE(style & 0x1000);
    EXPECT_FALSE(GetWindowLong(other, GWL_STYLE) & WS_HSCROLL);
    // The subclass made inside the hook received the message in flight, and
    // passed it on to the window's own procedure.
    EXPECT_EQ(proc<int (*)()>(lib, "HOOKLIB_SUBCLASSSAWINIT")(), 1);
    EXPECT_EQ(init_seen_by_window, 1);

    // A message sent from another task passes the hook in the sender's task.
    host::send(other, WM_INITDIALOG, 0, 0);
    ASSERT_EQ(count(), 5);
    EXPECT_EQ(task(4), host::host_task());

    EXPECT_TRUE(proc<BOOL (*)()>(lib, "HOOKLIB_REMOVE")());
    host::send(other, WM_INITDIALOG, 0, 0);
    EXPECT_EQ(count(), 5);
}

// A hook that removes itself and installs another from inside its own call.
HHOOK g_self_removing = 0;
HHOOK g_installed_inside = 0;
int g_first_calls = 0, g_second_calls = 0;

LRESULT CALLBACK second_hook(int code, WPARAM wParam, LPARAM lParam) {
    ++g_second_calls;
    return CallNextHookEx(g_installed_inside, code, wParam, lParam);
}

LRESULT CALLBACK self_removing_hook(int code, WPARAM wParam, LPARAM lParam) {
    ++g_first_calls;
    HHOOK me = g_self_removing;
    UnhookWindowsHookEx(me);
    g_installed_inside = SetWindowsHookEx(WH_CALLWNDPROC, second_hook, 0, 0);
    return CallNextHookEx(me, code, wParam, lParam);
}

TEST_F(Hooks, AHookMayRemoveItselfAndInstallAnotherWhileItRuns) {
    boot();
    g_first_calls = g_second_calls = 0;
    HWND w = create_test_window("W", nullptr, WS_OVERLAPPED);
    g_self_removing = SetWindowsHookEx(WH_CALLWNDPROC, self_removing_hook, 0, 0);
    SendMessage(w, WM_USER, 0, 0);
    SendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(g_first_calls, 1);
    EXPECT_EQ(g_second_calls, 1);
    UnhookWindowsHookEx(g_installed_inside);
}

TEST_F(Hooks, GetMessageHookSeesRetrievedMessagesNewestFirst) {
    boot();
    static std::vector<int> order;
    order.clear();
    static HHOOK h1, h2;
    h1 = SetWindowsHookEx(WH_GETMESSAGE, [](int c, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(1);
        return CallNextHookEx(h1, c, w, l);
    }, 0, 0);
    h2 = SetWindowsHookEx(WH_GETMESSAGE, [](int c, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(2);
        reinterpret_cast<MSG*>(l)->wParam = 99;
        return CallNextHookEx(h2, c, w, l);
    }, 0, 0);
    HWND w = create_test_window("W", nullptr, WS_OVERLAPPED);
    PostMessage(w, WM_USER, 1, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, w, WM_USER, WM_USER, PM_NOREMOVE | PM_NOYIELD));
    EXPECT_TRUE(order.empty()) << "a message left in the queue is not retrieved";
    ASSERT_TRUE(GetMessage(&m, w, WM_USER, WM_USER));
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    EXPECT_EQ(m.wParam, 99);
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// A library that subclassed another program's window goes: the window
// keeps working, with the default procedure where the library's was.
TEST_F(Hooks, AWindowSubclassedByALibraryThatWentGetsTheDefaultProcedure) {
    install_module(c_drive(), "HOOKLIB.DLL", "C:\\WINDOWS\\SYSTEM");
    boot();
    HINSTANCE lib = LoadLibrary("HOOKLIB.DLL");
    ASSERT_GT(lib, 32);
    ASSERT_TRUE(proc<BOOL (*)()>(lib, "hooklib_install")());
    HWND top = 0;
    HTASK app = host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        top = create_test_window("App", nullptr);
        SendMessage(top, WM_INITDIALOG, 0, 0);
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(top);
    ASSERT_EQ(proc<int (*)()>(lib, "HOOKLIB_SUBCLASSSAWINIT")(), 1);
    proc<BOOL (*)()>(lib, "HOOKLIB_REMOVE")();
    FreeLibrary(lib);
    EXPECT_FALSE(GetModuleHandle("HOOKLIB"));
    EXPECT_EQ(GetWindowLong(top, GWL_WNDPROC), reinterpret_cast<LPARAM>(DefWindowProc));
    EXPECT_TRUE(SetWindowText(top, "Still here"));
    EXPECT_EQ(window_text(top), "Still here");
    host::post(top, WM_CLOSE, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(IsWindow(top)) << "closed by the default procedure";
    EXPECT_TRUE(host::task_alive(app));
}

}  // namespace
}  // namespace vtl::test

// Hooks as a module that enhances other programs' windows uses them.
#include <algorithm>

#include "harness/machine_fixture.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"

namespace vtl::test {
namespace {

using Hooks = MachineTest;

// The tests install message hooks, send or post messages through them, and check who was called,
// in which task and in what order. The first takes its hook from a library module, whose exports
// are looked up by name and cast to the caller's function type, and reads the module's log. The
// others use hook procedures of their own, which keep their handles in globals or statics because
// a plain function pointer can carry no captured state.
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
    // The hook goes in before the program starts, otherwise the creation of its windows would pass
    // unseen.
    ASSERT_TRUE(proc<BOOL (*)()>(lib, "hooklib_install")());

    HWND top = 0, list = 0, other = 0;
    int init_seen_by_window = 0;
    HTASK app = host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        register_test_class("TestList");
        top = create_test_window("App", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_INITDIALOG) ++init_seen_by_window;
            return {};
        });
        // The list starts with 0x1000 and without WS_HSCROLL; the checks below expect the reverse,
        // a change that has to come from the hook.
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
    // Creation sends other messages too, but the log holds just three WM_NCCREATE entries and the
    // one WM_INITDIALOG.
    ASSERT_EQ(count(), 4);
    // An entry packs the window in its low word and the message in its high word.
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

// The handle is copied first because it is still passed to CallNextHookEx after the hook is gone.
// The replacement must not see the message already under way, only later ones.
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
    // The window is made before the hook is set, so its creation messages do not count as calls.
    HWND w = create_test_window("W", nullptr, WS_OVERLAPPED);
    g_self_removing = SetWindowsHookEx(WH_CALLWNDPROC, self_removing_hook, 0, 0);
    SendMessage(w, WM_USER, 0, 0);
    SendMessage(w, WM_USER, 0, 0);
    // The first message reaches only the original hook and the second only its replacement, giving
    // one call each; running the new hook for the first message too would make its count 2.
    EXPECT_EQ(g_first_calls, 1);
    EXPECT_EQ(g_second_calls, 1);
    UnhookWindowsHookEx(g_installed_inside);
}

// A chain of WH_CALLWNDPROC hooks that change things while a send passes
// them: B, then A installed after it (so A runs first), and in some cases T,
// a hook of the sending task, in front of both. Each hook logs the messages
// from WM_USER on ("A:0" for WM_USER) and calls what the case gives it
// before it chains; the target logs what it receives ("w:0") and answers
// 100 + the message's number.
EventLog g_chain_log;
HWND g_target = 0, g_bystander = 0;
HHOOK g_chain[4] = {};  // A, B, C (set by a case), T
void (*g_inside)(char hook, UINT n) = nullptr;

template <int N>
LRESULT CALLBACK chain_hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto& cwp = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (cwp.message >= WM_USER) {
        char name = "ABCT"[N];
        g_chain_log.add(std::string(1, name) + ":" + std::to_string(cwp.message - WM_USER));
        g_inside(name, cwp.message - WM_USER);
    }
    return CallNextHookEx(g_chain[N], code, wParam, lParam);
}
constexpr HOOKPROC kChainHooks[] = {chain_hook<0>, chain_hook<1>, chain_hook<2>, chain_hook<3>};

void set_chain_hook(int n, HTASK task) { g_chain[n] = SetWindowsHookEx(WH_CALLWNDPROC, kChainHooks[n], 0, task); }

struct ChainCase {
    const char* name;
    bool task_hook;
    void (*inside)(char hook, UINT n);
    // The log and the result of the first send of WM_USER, then of the
    // second.
    const char* first;
    LRESULT first_result;
    const char* second;
    LRESULT second_result;
};

const ChainCase kChainCases[] = {
    {"SendsItself", false, [](char h, UINT n) { if (h == 'A' && n == 0) SendMessage(g_target, WM_USER + 1, 0, 0); },
     "A:0 A:1 B:1 w:1 B:0 w:0", 100, "A:0 A:1 B:1 w:1 B:0 w:0", 100},
    {"TaskHookSendsItself", true, [](char h, UINT n) { if (h == 'T' && n == 0) SendMessage(g_target, WM_USER + 1, 0, 0); },
     "T:0 T:1 A:1 B:1 w:1 A:0 B:0 w:0", 100, "T:0 T:1 A:1 B:1 w:1 A:0 B:0 w:0", 100},
    {"RemovesTheLastHook", false, [](char h, UINT) { if (h == 'A') UnhookWindowsHookEx(g_chain[1]); },
     "A:0 w:0", 100, "A:0 w:0", 100},
    {"TaskHookRemovesTheNextHook", true, [](char h, UINT) { if (h == 'T') UnhookWindowsHookEx(g_chain[0]); },
     "T:0 B:0 w:0", 100, "T:0 B:0 w:0", 100},
    {"SetsAHookInFront", false, [](char h, UINT) { if (h == 'A' && !g_chain[2]) set_chain_hook(2, 0); },
     "A:0 B:0 w:0", 100, "C:0 A:0 B:0 w:0", 100},
    {"DestroysTheTarget", false, [](char h, UINT) { if (h == 'A') DestroyWindow(g_target); },
     "A:0 B:0", 0, "", 0},
    {"DestroysAnotherWindow", false, [](char h, UINT) { if (h == 'A') DestroyWindow(g_bystander); },
     "A:0 B:0 w:0", 100, "A:0 B:0 w:0", 100},
};

class HookChainChanges : public MachineTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(HookChainChanges, TheSendPassesTheHooksAsTheyStandWhenEachIsCalled) {
    const ChainCase& c = GetParam();
    boot();
    g_chain_log.clear();
    std::fill(std::begin(g_chain), std::end(g_chain), 0);
    g_inside = c.inside;
    g_target = create_test_window("Target", [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg < WM_USER) return {};
        g_chain_log.add("w:" + std::to_string(msg - WM_USER));
        return 100 + (msg - WM_USER);
    });
    g_bystander = create_test_window("Bystander", nullptr);
    set_chain_hook(1, 0);
    set_chain_hook(0, 0);
    if (c.task_hook) set_chain_hook(3, GetCurrentTask());
    auto send = [] {
        g_chain_log.clear();
        LRESULT r = SendMessage(g_target, WM_USER, 0, 0);
        std::string text;
        for (auto& e : g_chain_log.events) text += (text.empty() ? "" : " ") + e;
        return std::make_pair(text, r);
    };
    EXPECT_EQ(send(), std::make_pair(std::string(c.first), c.first_result));
    EXPECT_EQ(send(), std::make_pair(std::string(c.second), c.second_result));
    g_inside = [](char, UINT) {};
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookChainChanges, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hooks, GetMessageHookSeesRetrievedMessagesNewestFirst) {
    boot();
    // Statics outlive a run of the test, so the list is cleared before use.
    static std::vector<int> order;
    order.clear();
    static HHOOK h1, h2;
    h1 = SetWindowsHookEx(WH_GETMESSAGE, [](int c, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(1);
        return CallNextHookEx(h1, c, w, l);
    }, 0, 0);
    h2 = SetWindowsHookEx(WH_GETMESSAGE, [](int c, WPARAM w, LPARAM l) -> LRESULT {
        order.push_back(2);
        // The hook changes the message itself, so the posted wParam of 1 reaches the caller of
        // GetMessage as 99.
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

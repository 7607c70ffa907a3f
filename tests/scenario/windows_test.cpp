// The window manager: creation and destruction order, styles, extra
// bytes, activation and focus, geometry, timers and the clock.
#include "harness/machine_fixture.h"
#include "harness/test_windows.h"

namespace vtl::test {
namespace {

using Windows = MachineTest;

// Builds a handler that writes the name and message to the log before it does anything else, so
// the order of entries is the order of delivery. Windows given the same log are interleaved in it.
// The log is captured by reference and has to outlive the window, while the name is copied.
// Without an answer function the handler returns an empty optional, so it gives no answer of its
// own.
Handler logging(EventLog& log, const std::string& name, std::optional<LRESULT> (*answer)(UINT) = nullptr) {
    return [&log, name, answer](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        log.add(name + " " + message_name(msg));
        if (answer) return answer(msg);
        return {};
    };
}

TEST_F(Windows, CreationSendsItsMessagesInTheWindowsOrder) {
    boot();
    EventLog log;
    HWND top = create_test_window("Top", logging(log, "top"), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(top);
    auto& e = log.events;
    // Stops the test if the log is short, because the next check forms begin() + 7. The eighth
    // entry stands for the activation traffic that follows the seven fixed messages.
    ASSERT_GE(e.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + 7),
              (std::vector<std::string>{"top WM_GETMINMAXINFO", "top WM_NCCREATE", "top WM_NCCALCSIZE", "top WM_CREATE",
                                        "top WM_SIZE", "top WM_MOVE", "top WM_SHOWWINDOW"}));
    EXPECT_NE(std::find(e.begin(), e.end(), "top WM_ACTIVATE"), e.end());
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);

    log.clear();
    // This window lacks WS_VISIBLE, so no WM_SHOWWINDOW is expected. Parent and child write to one
    // log, which shows that the parent is notified only after the child has finished its own
    // creation. The 5 is the child's id and is read back through GWW_ID.
    HWND child = create_test_window("", logging(log, "child"), WS_CHILD, top, 5);
    EXPECT_EQ(log.events, (std::vector<std::string>{"child WM_NCCREATE", "child WM_NCCALCSIZE", "child WM_CREATE",
                                                    "child WM_SIZE", "child WM_MOVE", "top WM_PARENTNOTIFY"}));
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 5);
}

TEST_F(Windows, CreationFailsWhenNcCreateRefusesOrCreateAnswersMinusOne) {
    boot();
    struct Case {
        UINT refuse;
        LRESULT answer;
        std::vector<std::string> expected;
    };
    // A refused WM_NCCREATE stops before WM_CREATE, so only WM_NCDESTROY follows. After -1 from
    // WM_CREATE the window has come far enough to get WM_DESTROY as well.
    std::vector<Case> cases = {
        {WM_NCCREATE, 0, {"w WM_NCCREATE", "w WM_NCDESTROY"}},
        {WM_CREATE, -1, {"w WM_NCCREATE", "w WM_NCCALCSIZE", "w WM_CREATE", "w WM_DESTROY", "w WM_NCDESTROY"}},
    };
    for (auto& c : cases) {
        EventLog log;
        // The parent has no handler, so what it receives cannot enter the log. The lambda refers
        // to this round's log and case, which works because the failed window is gone before the
        // round ends.
        HWND h = create_test_window("W", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            log.add("w " + message_name(msg));
            if (msg == c.refuse) return c.answer;
            return {};
        }, WS_CHILD, create_test_window("P", nullptr, WS_OVERLAPPED));
        EXPECT_EQ(h, 0);
        EXPECT_EQ(log.events, c.expected);
    }
}

TEST_F(Windows, DestructionTakesOwnedWindowsFirstThenDestroyParentFirstAndNcDestroyChildrenFirst) {
    boot();
    EventLog log;
    HWND top = create_test_window("Top", logging(log, "top"), WS_OVERLAPPEDWINDOW);
    HWND child = create_test_window("", logging(log, "child"), WS_CHILD, top, 1);
    HWND grandchild = create_test_window("", logging(log, "grandchild"), WS_CHILD, child, 2);
    HWND owned = create_test_window("Owned", logging(log, "owned"), WS_POPUP, top);
    EXPECT_EQ(GetParent(owned), top);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    // Drops the creation messages, so that what follows comes from DestroyWindow alone.
    log.clear();
    ASSERT_TRUE(DestroyWindow(top));
    // The owned popup is finished completely before the top window hears anything. WM_DESTROY then
    // runs down the tree, so a parent gets it while its children still exist, and WM_NCDESTROY
    // runs back up, so a parent gets it last.
    std::vector<std::string> wanted = {"owned WM_DESTROY", "owned WM_NCDESTROY", "top WM_DESTROY", "child WM_DESTROY",
                                       "grandchild WM_DESTROY", "grandchild WM_NCDESTROY", "child WM_NCDESTROY",
                                       "top WM_NCDESTROY"};
    std::vector<std::string> got;
    for (auto& e : log.events)
        if (e.find("DESTROY") != std::string::npos) got.push_back(e);
    EXPECT_EQ(got, wanted);
    for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
    // Handles are not given out again at once.
    HWND next = create_test_window("Next", nullptr, WS_OVERLAPPED);
    for (HWND h : {top, child, grandchild, owned}) EXPECT_NE(next, h);
}

TEST_F(Windows, ExtraBytesKeepPointersAndWordsAtTheirOffsets) {
    boot();
    register_test_class("Extra", 0, 8);
    HWND w = create_test_window_of("Extra", "", nullptr, WS_OVERLAPPED, 0, 0);
    static int target = 5;
    // The cast carries a whole address through the long. Where pointers are wider than four bytes
    // it still has to come back complete, even after a word is stored at offset 4.
    SetWindowLong(w, 0, reinterpret_cast<LPARAM>(&target));
    EXPECT_EQ(reinterpret_cast<int*>(GetWindowLong(w, 0)), &target);
    SetWindowWord(w, 4, 0xBEEF);
    EXPECT_EQ(GetWindowWord(w, 4), 0xBEEF);
    EXPECT_EQ(reinterpret_cast<int*>(GetWindowLong(w, 0)), &target) << "a word elsewhere leaves the long alone";
    // This word covers the low half of the long at offset 0, so the stored pointer is overwritten
    // and the next long read has 0x1234 in its low 16 bits.
    SetWindowWord(w, 0, 0x1234);
    EXPECT_EQ(GetWindowWord(w, 0), 0x1234);
    EXPECT_EQ(GetWindowLong(w, 0) & 0xFFFF, 0x1234) << "the long now reads its bytes";
    // A long at offset 6 would need bytes 6 to 9, but the class has only bytes 0 to 7, so the read
    // answers 0.
    EXPECT_EQ(GetWindowLong(w, 6), 0) << "beyond the extra bytes";
}

TEST_F(Windows, ActivationAndFocusMessagesComeInTheWindowsOrder) {
    boot();
    EventLog log;
    // Both handles are filled in by the tasks and read here, so they are declared outside the task
    // bodies, which capture them by reference.
    HWND a = 0, b = 0;
    HTASK ta = host::start_task("C:\\A.EXE", [&](HINSTANCE, HINSTANCE) {
        a = create_test_window("A", logging(log, "a"), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        return run_message_loop();
    });
    host::start_task("C:\\B.EXE", [&](HINSTANCE, HINSTANCE) {
        b = create_test_window("B", logging(log, "b"), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        return run_message_loop();
    });
    // Lets both tasks create their windows and settle in their message loops. The window of the
    // second task ends up active, which makes the later switch cross from one task to another.
    host::run_until_idle();
    EXPECT_EQ(GetActiveWindow(), b);
    log.clear();
    SetActiveWindow(a);
    host::run_until_idle();
    std::vector<std::string> relevant;
    // "ACTIVATE" also matches WM_NCACTIVATE and WM_ACTIVATEAPP, so two substrings pick out the
    // whole sequence and leave painting and position messages aside.
    for (auto& e : log.events)
        if (e.find("ACTIVATE") != std::string::npos || e.find("FOCUS") != std::string::npos) relevant.push_back(e);
    // The window losing activation gets its three messages first, with WM_ACTIVATEAPP last; the
    // one gaining it gets WM_ACTIVATEAPP first. The focus moves only after both are done.
    EXPECT_EQ(relevant, (std::vector<std::string>{"b WM_NCACTIVATE", "b WM_ACTIVATE", "b WM_ACTIVATEAPP",
                                                  "a WM_ACTIVATEAPP", "a WM_NCACTIVATE", "a WM_ACTIVATE",
                                                  "b WM_KILLFOCUS", "a WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetTopWindow(0), a);
    EXPECT_EQ(GetWindowTask(a), ta);
}

TEST_F(Windows, SetWindowPosNegotiatesAndReportsMovesAndSizes) {
    boot();
    EventLog log;
    HWND w = create_test_window("W", [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_WINDOWPOSCHANGING) {
            // lParam points to the position still under negotiation, so a change written here
            // alters what is applied. The 500 asked for below becomes 300.
            auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
            if (wp->cx > 300) wp->cx = 300;  // the window keeps itself narrow
        }
        if (msg == WM_SIZE) log.add("size " + std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)));
        if (msg == WM_MOVE) log.add("move " + std::to_string(LOWORD(lParam)) + "," + std::to_string(HIWORD(lParam)));
        return {};
    }, WS_POPUP | WS_BORDER);
    log.clear();
    SetWindowPos(w, 0, 20, 30, 500, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.right - r.left, 300);
    GetClientRect(w, &r);
    // The client area loses a pixel on each side: 300 - 2 = 298 wide and 100 - 2 = 98 high.
    EXPECT_EQ(r.right, 298) << "a one-pixel border on each side";
    // WM_SIZE carries the client size and WM_MOVE the client origin on the screen, not the window
    // corner: 20 + 1 and 30 + 1.
    EXPECT_EQ(log.events, (std::vector<std::string>{"size 298x98", "move 21,31"}));
    POINT p{0, 0};
    ClientToScreen(w, &p);
    EXPECT_EQ(p.x, 21);
    EXPECT_EQ(p.y, 31);
    log.clear();
    // SWP_NOSIZE makes the two zeros for width and height count for nothing, so only a move is
    // reported and the size stays.
    SetWindowPos(w, 0, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(log.events, (std::vector<std::string>{"move 41,31"}));
}

TEST_F(Windows, AnIconAsksBeforeItOpens) {
    boot();
    // Captured by reference, so the same window can refuse at first and agree later.
    bool allow = false;
    HWND w = create_test_window("Icon", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_QUERYOPEN) return allow ? 1 : 0;
        return {};
    }, WS_OVERLAPPEDWINDOW | WS_MINIMIZE);
    ShowWindow(w, SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(IsIconic(w));
    ShowWindow(w, SW_SHOWNORMAL);
    EXPECT_TRUE(IsIconic(w)) << "WM_QUERYOPEN answered 0";
    allow = true;
    ShowWindow(w, SW_SHOWNORMAL);
    EXPECT_FALSE(IsIconic(w));
}

TEST_F(Windows, TimersFollowTheVirtualClockAndRestartWhenSetAgain) {
    boot();
    std::vector<DWORD> fired;
    HWND w = 0;
    host::start_task("C:\\T.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("T", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Records the clock at the moment of delivery. A timer handled only at the end of a
            // long advance would show the wrong time here.
            if (msg == WM_TIMER) fired.push_back(GetTickCount());
            return {};
        });
        SetTimer(w, 1, 50, nullptr);
        return run_message_loop();
    });
    host::advance_clock(30);
    EXPECT_TRUE(fired.empty());
    // Setting the same id again replaces the running timer: the first tick moves from 50 to 30 +
    // 50 = 80.
    SetTimer(w, 1, 50, nullptr);  // restarts at 30
    // The clock now stands at 70, past the old due time of 50 but short of 80.
    host::advance_clock(40);
    EXPECT_TRUE(fired.empty());
    // The clock reaches 200, which takes in the ticks at 80, 130 and 180; the next would be at
    // 230. One advance has to deliver each tick at its own time.
    host::advance_clock(130);
    EXPECT_EQ(fired, (std::vector<DWORD>{80, 130, 180}));
    KillTimer(w, 1);
    host::advance_clock(500);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(Windows, RegisteredMessagesAreSharedByTextIgnoringCase) {
    boot();
    UINT a = RegisterWindowMessage("commdlg_FileNameOK");
    UINT b = 0;
    host::start_task("C:\\R.EXE", [&](HINSTANCE, HINSTANCE) {
        b = RegisterWindowMessage("COMMDLG_FILENAMEOK");
        return 0;
    });
    host::run_until_idle();
    // Registered messages are numbered from 0xC000 up, above the ranges for window classes and
    // WM_USER.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RegisterWindowMessage("commdlg_LBSelChangedNotify"));
}

}  // namespace
}  // namespace vtl::test

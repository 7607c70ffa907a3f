// Tasks: sends between tasks, modal loops living side by side, the order
// in which a queue gives its messages, and shutting down a busy machine.
#include "harness/machine_fixture.h"
#include "harness/test_windows.h"

namespace vtl::test {
namespace {

using Tasks = MachineTest;

// A posted message makes A send to B, whose handler sends back to A before it answers. The log
// shows the order and the task of each step.
TEST_F(Tasks, SendToAnotherTaskRunsThereWhileTheSenderWaitsAndMaySendBack) {
    boot();
    EventLog log;
    HWND a_wnd = 0, b_wnd = 0;
    HTASK a = 0, b = 0;
    // The window procedures capture the handles by reference and compare them when a message
    // arrives, by which time both start_task calls have returned.
    b = host::start_task("C:\\B.EXE", [&](HINSTANCE, HINSTANCE) {
        b_wnd = create_test_window("B", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_USER) return {};
            log.add("B handles in task " + std::string(GetCurrentTask() == b ? "B" : "?"));
            // A is itself waiting in its SendMessage to B at this point. It must still take this
            // send, or both tasks would wait for each other.
            LRESULT back = SendMessage(a_wnd, WM_USER + 1, 0, 0);
            // A answers 41 and B adds 1, so the 42 that A gets proves the value passed through
            // both handlers.
            return back + 1;
        });
        return run_message_loop();
    });
    a = host::start_task("C:\\A.EXE", [&](HINSTANCE, HINSTANCE) {
        a_wnd = create_test_window("A", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_USER + 1) {
                log.add("A answers in task " + std::string(GetCurrentTask() == a ? "A" : "?"));
                return 41;
            }
            if (msg == WM_USER + 2) {
                LRESULT r = SendMessage(b_wnd, WM_USER, 0, 0);
                log.add("A got " + std::to_string(r));
                return 0;
            }
            return {};
        });
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(a_wnd && b_wnd);
    // The message is posted, so the exchange starts from A's own message loop and not from the
    // test.
    PostMessage(a_wnd, WM_USER + 2, 0, 0);
    host::run_until_idle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"B handles in task B", "A answers in task A", "A got 42"}));
    // A send from outside runs in the window's task too.
    log.clear();
    EXPECT_EQ(host::send(b_wnd, WM_USER, 0, 0), 42);
    // Only the first entry is compared, since B again asks A, which adds its own line.
    EXPECT_EQ(log.events.front(), "B handles in task B");
}

// Each task enters a modal loop of its own from a posted message; the loops
// then end in the order the test gives.
class ModalLoops : public MachineTest, public ::testing::WithParamInterface<bool> {};

// Both tasks sit in a nested loop at the same time. Ending either one must not depend on the other
// having ended first.
TEST_P(ModalLoops, LiveAtOnceAndEndInEitherOrder) {
    boot();
    EventLog log;
    HWND wnd[2] = {0, 0};
    bool done[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        std::string name = i == 0 ? "A" : "B";
        // The index and name are captured by value, because they go out of scope with each pass of
        // the loop while the task lives on.
        host::start_task("C:\\" + name + ".EXE", [&, i, name](HINSTANCE, HINSTANCE) {
            wnd[i] = create_test_window(name.c_str(), [&, i, name](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (msg == WM_USER) {
                    log.add(name + " enters");
                    MSG m;
                    while (!done[i] && GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
                    log.add(name + " leaves");
                    return 0;
                }
                // Reached through DispatchMessage in the nested loop, which tests the flag before
                // it fetches another message and so ends right after this.
                if (msg == WM_USER + 1) done[i] = true;
                return {};
            });
            return run_message_loop();
        });
    }
    host::run_until_idle();
    PostMessage(wnd[0], WM_USER, 0, 0);
    PostMessage(wnd[1], WM_USER, 0, 0);
    host::run_until_idle();
    // Two entries mean that both tasks have entered and neither has left.
    ASSERT_EQ(log.events.size(), 2u);
    // With the parameter true, first is 1 and second 0, so B ends before A; with false, A ends
    // before B.
    int first = GetParam() ? 1 : 0, second = 1 - first;
    PostMessage(wnd[first], WM_USER + 1, 0, 0);
    // The machine runs to idle between the two posts, so the first loop has left before the second
    // is told to.
    host::run_until_idle();
    PostMessage(wnd[second], WM_USER + 1, 0, 0);
    host::run_until_idle();
    std::string f = first == 0 ? "A" : "B", s = second == 0 ? "A" : "B";
    EXPECT_EQ(log.events, (std::vector<std::string>{"A enters", "B enters", f + " leaves", s + " leaves"}));
}

// Bool() supplies false and true, which runs the test once for each order.
INSTANTIATE_TEST_SUITE_P(Order, ModalLoops, ::testing::Bool());

// One handler sets up a timer, a paint, posted messages and a send from another task; the log then
// shows the order in which they are given.
TEST_F(Tasks, QueueGivesSentThenPostedThenPaintThenTimer) {
    boot();
    EventLog log;
    HWND a_wnd = 0, b_wnd = 0;
    host::start_task("C:\\B.EXE", [&](HINSTANCE, HINSTANCE) {
        b_wnd = create_test_window("B", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_USER) {
                // Posted before the send below, yet expected after it in the log: a sent message
                // does not wait its turn among the posted ones.
                PostMessage(a_wnd, WM_USER + 3, 0, 0);
                SendMessage(a_wnd, WM_USER + 9, 0, 0);
                return 0;
            }
            return {};
        });
        return run_message_loop();
    });
    host::start_task("C:\\A.EXE", [&](HINSTANCE, HINSTANCE) {
        a_wnd = create_test_window("A", [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            switch (msg) {
                case WM_USER + 1:
                    log.add("posted 1");
                    // The timer is asked for first, then the paint, then the post, the reverse of
                    // the expected order, so delivery by order of request would fail.
                    SetTimer(hwnd, 1, 0, nullptr);
                    InvalidateRect(hwnd, nullptr, TRUE);
                    PostMessage(hwnd, WM_USER + 2, 0, 0);
                    // While A waits here, B's handler queues "posted 3" behind "posted 2" and
                    // sends "sent", which A handles before it returns to its loop.
                    SendMessage(b_wnd, WM_USER, 0, 0);
                    return 0;
                case WM_USER + 2: log.add("posted 2"); return 0;
                case WM_USER + 3: log.add("posted 3"); return 0;
                case WM_USER + 9: log.add("sent"); return 0;
                // The paint is logged but left unanswered. Returning 0 without validating the
                // window would leave it marked for painting, and WM_PAINT would come again.
                case WM_PAINT: log.add("paint"); return {};
                // The timer is stopped at its first message, since a running one would keep adding
                // entries.
                case WM_TIMER: log.add("timer"); KillTimer(hwnd, 1); return 0;
            }
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        return run_message_loop();
    });
    host::run_until_idle();
    // Drops what was logged while the visible window was being created, such as its first paint.
    log.clear();
    PostMessage(a_wnd, WM_USER + 1, 0, 0);
    host::run_until_idle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"posted 1", "sent", "posted 2", "posted 3", "paint", "timer"}));
}

// Shuts the machine down twice while a task is inside a nested loop, and checks that the handler's
// stack frame is left each time.
TEST_F(Tasks, ShutdownInTheMiddleOfAModalLoopEndsEverything) {
    // Static because the destructor of the local struct Guard cannot use an automatic variable of
    // the test. The assignment below resets it if the test runs again in the same process.
    static int unwound = 0;
    unwound = 0;
    for (int round = 0; round < 2; ++round) {
        boot();
        HWND wnd = 0;
        HTASK t = host::start_task("C:\\A.EXE", [&](HINSTANCE, HINSTANCE) {
            wnd = create_test_window("A", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (msg == WM_USER) {
                    struct Guard {
                        // Runs however the frame is left, by return or by unwinding, so the
                        // counter shows that the handler did not just stay suspended.
                        ~Guard() { ++unwound; }
                    } guard;
                    MSG m;
                    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
                    return 0;
                }
                return {};
            });
            return run_message_loop();
        });
        host::run_until_idle();
        PostMessage(wnd, WM_USER, 0, 0);
        host::run_until_idle();
        EXPECT_TRUE(host::task_alive(t));
        shut_down();
        EXPECT_FALSE(host::is_booted());
        // The counter is not reset between rounds: 1 after the first, 2 after the second.
        EXPECT_EQ(unwound, round + 1);
    }
}

// The writer has run to its end before the reader starts, so the value cannot depend on the writer
// still being alive. Section and key are read in another case than they were written.
TEST_F(Tasks, WinIniWrittenByOneTaskIsReadByAnother) {
    boot();
    host::start_task("C:\\WRITER.EXE", [](HINSTANCE, HINSTANCE) {
        WriteProfileString("Vantrel", "VTL_Path", "C:\\VTL\\DATA");
        return 0;
    });
    host::run_until_idle();
    char value[64] = "";
    host::start_task("C:\\READER.EXE", [&](HINSTANCE, HINSTANCE) {
        GetProfileString("vantrel", "vtl_path", "", value, sizeof value);
        return 0;
    });
    host::run_until_idle();
    EXPECT_STREQ(value, "C:\\VTL\\DATA");
}

// PeekMessage returns even when there is no message, so this loop never blocks by itself.
// run_until_idle must come back all the same, with the task alive.
TEST_F(Tasks, PollingTaskDoesNotKeepTheMachineBusy) {
    boot();
    bool stop = false;
    HTASK t = host::start_task("C:\\POLL.EXE", [&](HINSTANCE, HINSTANCE) {
        MSG m;
        while (!stop) PeekMessage(&m, 0, 0, 0, PM_REMOVE);
        return 3;
    });
    host::run_until_idle();
    EXPECT_TRUE(host::task_alive(t));
    stop = true;
    // The flag is set first, so the loop finds it once this message lets the task run. The post
    // goes to the task because it has no window.
    PostAppMessage(t, WM_USER, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(host::task_alive(t));
    EXPECT_EQ(host::task_exit_code(t), 3);
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// Asks to end the session twice: the first time Other refuses and all goes on, the second time it
// agrees and both tasks end.
TEST_F(Tasks, ExitWindowsAsksEveryTaskAndEndsThemAllWhenTheyAgree) {
    boot();
    bool refuse = true;
    // The start value -1 tells "not told" apart from FALSE and TRUE.
    int ended_told = -1;
    HWND other = 0;
    HTASK other_task = host::start_task("C:\\OTHER.EXE", [&](HINSTANCE, HINSTANCE) {
        other = create_test_window("Other", [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_QUERYENDSESSION) return refuse ? 0 : 1;
            if (msg == WM_ENDSESSION) ended_told = wParam;
            return {};
        });
        return run_message_loop();
    });
    // Starts as TRUE, so the FALSE expected later must come from the refused ExitWindows call.
    BOOL first = TRUE;
    HWND shell = 0;
    HTASK shell_task = host::start_task("C:\\SHELL.EXE", [&](HINSTANCE, HINSTANCE) {
        shell = create_test_window("Shell", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_USER) first = ExitWindows(0, 0);
            if (msg == WM_USER + 1) ExitWindows(0, 5);
            return {};
        });
        return run_message_loop();
    });
    host::run_until_idle();
    PostMessage(shell, WM_USER, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(first);
    // The refusing task is told the outcome too: WM_ENDSESSION reaches it with FALSE.
    EXPECT_EQ(ended_told, FALSE);
    EXPECT_FALSE(host::session_ended());
    refuse = false;
    PostMessage(shell, WM_USER + 1, 0, 0);
    host::run_until_idle();
    int code = 0;
    EXPECT_TRUE(host::session_ended(&code));
    // The second argument of ExitWindows, 5, comes out as the code of the ended session.
    EXPECT_EQ(code, 5);
    EXPECT_EQ(ended_told, TRUE);
    EXPECT_FALSE(host::task_alive(other_task));
    EXPECT_FALSE(host::task_alive(shell_task));
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// A task sends to a window of the test itself, which must answer from within run_until_idle;
// otherwise the task would wait in SendMessage.
TEST_F(Tasks, TheHostsOwnWindowsAnswerSendsWhileTheHostWaitsForIdleness) {
    boot();
    // Created directly by the test and not inside a started task, so the window belongs to the
    // host.
    HWND host_window = create_test_window("Host", [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) return 77;
        return {};
    }, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    LRESULT answer = 0;
    HTASK t = host::start_task("C:\\ASKER.EXE", [&](HINSTANCE, HINSTANCE) {
        answer = SendMessage(host_window, WM_USER, 0, 0);
        // Activating a window of its own sends to the host's active window too.
        HWND mine = create_test_window("Mine", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        return mine ? 0 : 1;
    });
    host::run_until_idle();
    EXPECT_EQ(answer, 77);
    EXPECT_FALSE(host::task_alive(t));
    // Exit code 0 means that the task's own window was created as well, after the answer had
    // arrived.
    EXPECT_EQ(host::task_exit_code(t), 0);
}

}  // namespace
}  // namespace vtl::test
